// Replays arbitrary key sequences through the numeric edit's typing rules and checks what the box
// promises: only digits, the separators and a leading "-" in the text, one decimal separator at
// most, a caret inside the text, refused keys changing nothing, no key rewriting the digits, and
// the rule at leaving agreeing with the rewrite of focus gained and with the value's own text, to
// the digit. Pasting is left out: pasted text is free and read by the same rule as a whole.
#include "controls/numedit_rules.h"

#include <cstdint>
#include <cstdlib>

using namespace karvo::controls;
namespace numbers = karvo::numbers;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkCharacters(const EditState &s, QChar separator, QChar group)
{
    check(s.caret >= 0 && s.caret <= s.text.size());
    check(s.selLength >= 0 && s.caret + s.selLength <= s.text.size());
    int separators = 0;
    for (qsizetype i = 0; i < s.text.size(); ++i) {
        const QChar c = s.text.at(i);
        check((c >= u'0' && c <= u'9') || (c == u'-' && i == 0) || c == separator || (!group.isNull() && c == group));
        separators += c == separator;
    }
    check(separators <= 1);
}

// The only text a key changes before it reaches the edit is the sign in front.
void checkNoDigitRewritten(const QString &before, const QString &after)
{
    check(after == before || after == u'-' + before || u'-' + after == before);
}

// Leaving and entering agree: a number keeps its digits through the rewrite of focus gained, and
// the value's own fixed text is that same text.
void checkLeavingAndEntering(const QString &text, int decimals, QChar separator, QChar group)
{
    const numbers::Reading reading = readOnLeaving(text, decimals, separator, group);
    if (!reading.value) {
        check(reading.problem != numbers::Problem::None);
        check(textOnEntering(text, decimals, separator, group) == text);
        return;
    }
    const QString entered = textOnEntering(text, decimals, separator, group);
    const numbers::Reading again = readOnLeaving(entered, decimals, separator, group);
    check(again.value.has_value());
    check(*again.value == *reading.value);
    check(textOnEntering(entered, decimals, separator, group) == entered);
    check(formatFixed(*reading.value, decimals, separator) == entered);
    check(readValue(entered, separator, group) == *reading.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int decimals = data[0] % 5;
    // Brazil's "," and ".", the United States' "." and ",", or a separator without groups.
    const bool comma = data[1] & 1;
    const QChar separator = comma ? QChar(u',') : QChar(u'.');
    const QChar group = (data[1] & 2) ? QChar() : comma ? QChar(u'.') : QChar(u',');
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
        if (b == 0xBF) {
            // Focus gained.
            state = {textOnEntering(state.text, decimals, separator, group), 0, 0};
            state.selLength = int(state.text.size());
            continue;
        }
        const QChar key(keys[b % (sizeof keys / sizeof keys[0])]);
        const KeyOutcome outcome = applyKeyRules(state, key, decimals, separator, group);
        if (outcome.beep) {
            check(outcome.key.isNull());
            check(outcome.state.text == state.text);
        }
        checkNoDigitRewritten(state.text, outcome.state.text);
        state = deliverKey(outcome.state, outcome.key);
        checkCharacters(state, separator, group);
        checkLeavingAndEntering(state.text, decimals, separator, group);
    }
    return 0;
}
