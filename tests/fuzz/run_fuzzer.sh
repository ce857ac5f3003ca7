#!/bin/sh
# run_fuzzer.sh FUZZER SEEDS WORK MAX_LEN: a libFuzzer target over its seeds, then fuzzed for
# KARVO_FUZZ_SECONDS (45 by default). An input that fails is left in SEEDS as a seed (and so a
# test of every later run) and shown here; the run fails.
set -eu
fuzzer=$1 seeds=$2 work=$3 max_len=$4
seconds=${KARVO_FUZZ_SECONDS:-45}
if [ ! -x "$fuzzer" ]; then
    echo "no fuzzer at $fuzzer: ./test builds it (clang, build-fuzz)" >&2
    exit 1
fi
mkdir -p "$work/corpus" "$work/artifacts"
rm -f "$work/artifacts/"*

# show_failure [keep]: the input libFuzzer wrote for a failure, shown; with "keep", also kept
# among the seeds.
show_failure() {
    found=0
    for input in "$work/artifacts/"*; do
        [ -f "$input" ] || continue
        found=1
        if [ "${1:-}" = keep ]; then
            cp "$input" "$seeds/"
            echo "the failing input is kept as the seed $seeds/$(basename "$input"):" >&2
        else
            echo "a seed fails:" >&2
        fi
        od -A d -t x1 -v "$input" | head -n 20 >&2
    done
    [ $found = 1 ] || echo "the fuzzer failed without an input (see above)" >&2
}

# The seeds first, each once: a failure found before shows on its own.
echo "== $(basename "$fuzzer"): the seeds in $seeds"
if ! "$fuzzer" -runs=0 -max_len="$max_len" -artifact_prefix="$work/artifacts/" "$seeds"; then
    show_failure
    exit 1
fi

# New inputs go to the work corpus in the build folder, never into the repository.
echo "== $(basename "$fuzzer"): $seconds s of fuzzing"
if ! "$fuzzer" -max_total_time="$seconds" -timeout=25 -max_len="$max_len" -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"; then
    show_failure keep
    exit 1
fi
