#!/usr/bin/env python3
"""Every text the sources translate has its Spanish and English translation.

Usage: check_catalogues.py LUPDATE SOURCE_DIR TRANSLATIONS_DIR

lupdate extracts the texts of SOURCE_DIR (tr(), QT_TR_NOOP, QT_TRANSLATE_NOOP, translate()
with a literal context) into a catalogue of its own; each (context, source) must have a
finished, non-empty translation in TRANSLATIONS_DIR/*_es.ts and *_en.ts. A translation that no
source uses any more is reported too: it would hide a text changed in the code.
"""
import glob
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Kept on purpose: lookups in Qt's own catalogues (their contexts start with Q), the templates'
# window titles (every window sets its own), and the template's search button, which the
# translation table leaves in Portuguese and no window shows.
KEPT = {
    ("karvo::TF_DetailGrid5", "F_DetailGrid5"),
    ("karvo::TF_EntryGrid5", "EntryGrid5"),
    ("karvo::TF_EntryGrid5", "&Pesquisa"),
}


def messages(path):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            done = translation is not None and translation.get("type") not in ("unfinished", "obsolete", "vanished")
            yield (name, message.findtext("source")), (translation.text if done else None)


def main():
    lupdate, sources, folder = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as temp:
        extracted = os.path.join(temp, "all.ts")
        run = subprocess.run([lupdate, "-silent", "-locations", "none", "-extensions", "cpp,h", sources,
                              "-ts", extracted], capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(extracted):
            print("lupdate failed:", run.stdout, run.stderr)
            return 1
        wanted = {key for key, _ in messages(extracted)
                  if not key[0].startswith("Q") and key not in KEPT}
    if len(wanted) < 200:
        print(f"lupdate found only {len(wanted)} texts in {sources}")
        return 1
    problems = []
    for language in ("es", "en"):
        have = {}
        for path in sorted(glob.glob(os.path.join(folder, f"*_{language}.ts"))):
            for key, text in messages(path):
                have[key] = text
        for key in sorted(wanted):
            if not have.get(key):
                problems.append(f"{language}: no translation of {key[0]} \"{key[1]}\"")
        for key in sorted(set(have) - wanted - KEPT):
            problems.append(f"{language}: {key[0]} \"{key[1]}\" is translated but no source uses it")
    for problem in problems:
        print(problem)
    print(f"{len(wanted)} texts, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
