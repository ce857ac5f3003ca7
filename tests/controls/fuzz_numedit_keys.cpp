// Replays arbitrary key sequences through the numeric edit's typing rules and checks that the
// text stays a number the box can hold: only digits, one separator, "-", at most Decimals digits
// after the separator, none when Decimals is 0, a caret inside the text, refused keys changing
// nothing. Pasting is left out: pasted text is free and only read by the value rules.
#include "controls/numedit_rules.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace karvo::controls;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkHoldsNumber(const EditState &s, int decimals, QChar separator)
{
    check(s.caret >= 0 && s.caret <= s.text.size());
    check(s.selLength >= 0 && s.caret + s.selLength <= s.text.size());
    int separators = 0;
    for (QChar c : s.text) {
        check((c >= u'0' && c <= u'9') || c == u'-' || c == separator);
        separators += c == separator;
    }
    check(separators <= 1);
    const qsizetype p = s.text.indexOf(separator);
    if (p >= 0) {
        check(decimals > 0);
        check(s.text.size() - p - 1 <= decimals);
    }
    check(std::isfinite(readValue(s.text, separator)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int decimals = data[0] % 5;
    const QChar separator = (data[1] & 1) ? QChar(u',') : QChar(u'.');
    static const char16_t keys[] = {u'0', u'1', u'5', u'9', u',', u'.', u'-', kBackspace, kCtrlC,
                                    kCtrlX, u'a', u' ', u'+', u'e'};
    EditState state;
    for (size_t i = 2; i < size; ++i) {
        const uint8_t b = data[i];
        if (b >= 0xC0) {
            // Move the caret or select, as the mouse and arrow keys would.
            const int length = int(state.text.size());
            state.caret = (b & 0x1F) % (length + 1);
            state.selLength = (b & 0x20) ? (b >> 1) % (length - state.caret + 1) : 0;
            continue;
        }
        const QChar key(keys[b % (sizeof keys / sizeof keys[0])]);
        const KeyOutcome outcome = applyKeyRules(state, key, decimals, separator);
        if (outcome.beep) {
            check(outcome.key.isNull());
            check(outcome.state.text == state.text);
        }
        state = deliverKey(outcome.state, outcome.key);
        checkHoldsNumber(state, decimals, separator);
        // Focus gained rewrites the text in the fixed format: the value must survive that.
        const double value = readValue(state.text, separator);
        const double rewritten = readValue(formatFixed(value, decimals, separator), separator);
        check(std::abs(rewritten - value) <= 1e-9 * (1 + std::abs(value)));
    }
    return 0;
}
