/*
 * Turns typed keys, pasted text and focus changes into new edit states and readings of a number,
 * holding no state between calls. A key passes through applyKeyRules, which returns a changed copy
 * of the state plus what is left of the key; deliverKey then performs the insertion or deletion on
 * that copy. Keys are filtered without parsing, so half-typed text can exist; parsing happens in
 * the read functions. Entering, leaving and pasting share readOnLeaving, so they agree on what
 * counts as a number.
 */
#include "controls/numedit_rules.h"

#include "db/number_text.h"

namespace karvo::controls {

namespace {

// Compares code points because QChar::isDigit would also accept the digits of other scripts.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isControlKey(QChar c)
{
    return c == QChar(kCtrlC) || c == QChar(kBackspace) || c == QChar(kCtrlV) || c == QChar(kCtrlX);
}

bool isAllowedKey(QChar c, QChar separator)
{
    return isControlKey(c) || c == u',' || c == u'-' || c == u'.' || c == separator || isAsciiDigit(c);
}

// 1-based position of the separator, 0 when the text has none.
int separatorPosition(const QString &text, QChar separator) { return int(text.indexOf(separator)) + 1; }

// Guards the minus key: "0,00" gives false, so a zero never gets a sign put in front of it.
bool hasDigitOtherThanZero(const QString &text)
{
    for (const QChar c : text)
        if (c >= u'1' && c <= u'9')
            return true;
    return false;
}

// An empty text and a lone sign are what the keys leave on the way to a number.
bool standsForZero(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == u"-";
}

}  // namespace

double readValue(const QString &text, QChar separator, QChar group)
{
    return numbers::read(text, {separator, group}).value.value_or(0);
}

std::optional<karvo::Money> readAmount(const QString &text, QChar separator, QChar group)
{
    // Tested before reading, so that an empty box gives an amount of zero rather than nullopt.
    if (standsForZero(text))
        return karvo::Money();
    return numbers::amountOf(numbers::read(text, {separator, group}));
}

numbers::Reading readOnLeaving(const QString &text, int decimals, QChar separator, QChar group)
{
    // The plain text "0" goes along with the value because textOnEntering writes its result from
    // the reading, not from a double.
    if (standsForZero(text))
        return {0.0, numbers::Problem::None, QStringLiteral("0")};
    return numbers::read(text, {separator, group}, decimals);
}

QString textOnEntering(const QString &text, int decimals, QChar separator, QChar group)
{
    const numbers::Reading reading = readOnLeaving(text, decimals, separator, group);
    return reading.value ? numbers::fixedText(reading, decimals, separator) : text;
}

QString formatFixed(double value, int decimals, QChar separator, QChar group)
{
    return withGroups(numbers::fixedText(value, decimals, separator), separator, group);
}

QString withGroups(QString text, QChar separator, QChar group)
{
    if (!group.isNull()) {
        const qsizetype point = text.indexOf(separator);
        const qsizetype wholeStart = text.startsWith(u'-') ? 1 : 0;
        const qsizetype wholeEnd = point >= 0 ? point : text.size();
        // Works from the right so that the positions still to come are not shifted: "1234567,89"
        // gets a group at 4, then at 1, giving "1.234.567,89". Stopping above wholeStart keeps
        // "-123456" from becoming "-.123.456".
        for (qsizetype i = wholeEnd - 3; i > wholeStart; i -= 3)
            text.insert(i, group);
    }
    return text;
}

KeyOutcome applyKeyRules(const EditState &state, QChar key, int decimals, QChar separator, QChar group)
{
    KeyOutcome out{state, key, false};
    EditState &s = out.state;
    auto refuse = [&out] {
        out.key = QChar();
        out.beep = true;
    };
    // Also true for an empty text, which is how a first minus gets typed into an empty box.
    auto wholeTextSelected = [&s] { return s.selLength == s.text.size(); };
    // With "." as group and "," as separator, a typed "." stays; if the group is a space, both ","
    // and "." become the separator.
    const bool typedGroup = (group == u',' || group == u'.') && key == group;

    if (key.isNull())
        return out;

    // Filter.
    if ((key == u',' || key == u'.') && !typedGroup)
        out.key = separator;
    if (!isAllowedKey(out.key, separator)) {
        refuse();
        return out;
    }
    // Nothing may be typed in front of the minus sign.
    if (s.text.startsWith(u'-') && s.caret == 0 && s.selLength == 0 && out.key != u'-') {
        // A selection starting at the sign is let through, since the key then replaces the sign.
        refuse();
        return out;
    }
    if (out.key == separator && !typedGroup && decimals == 0) {
        refuse();
        return out;
    }

    // Minus switches the sign, keeping the caret among the same digits.
    if (out.key == u'-' && !wholeTextSelected()) {
        const int oldLength = int(s.text.size());
        if (s.text.startsWith(u'-'))
            s.text.remove(0, 1);
        else if (hasDigitOtherThanZero(s.text))
            s.text.prepend(u'-');
        if (s.text.size() != oldLength) {
            // The caret moves with the digits: "12" with the caret at 1 becomes "-12" with the
            // caret at 2. The floor of 0 covers removing the sign while the caret stands before
            // it.
            s.caret = qMax(0, s.caret + int(s.text.size()) - oldLength);
            s.selLength = 0;
        }
        out.key = QChar();
        return out;
    }

    // A second separator jumps behind the one there is. The digits after a new one stay as they
    // are: more than the box keeps are refused when it is left, never cut or pushed out.
    if (out.key == separator && !typedGroup && !wholeTextSelected()) {
        // The 1-based position doubles as the caret behind the separator: in "12,5" it is 3.
        const int p = separatorPosition(s.text, separator);
        if (p > 0) {
            s.caret = p;
            s.selLength = 0;
            out.key = QChar();
        }
    }
    return out;
}

PasteOutcome applyPaste(const EditState &state, const QString &incoming, int decimals, QChar separator, QChar group)
{
    const int start = qBound(0, state.caret, int(state.text.size()));
    const int length = qBound(0, state.selLength, int(state.text.size()) - start);
    numbers::Reading reading = numbers::read(incoming, {separator, group}, decimals);
    QString problemText = incoming.trimmed();
    if (reading.value) {
        QString piece = reading.plain;
        piece.replace(u'.', separator);
        const QString candidate = QString(state.text).replace(start, length, piece);
        // Read a second time because a piece that is a number alone may not make one together with
        // the text around it.
        reading = readOnLeaving(candidate, decimals, separator, group);
        if (reading.value)
            return {{candidate, start + int(piece.size()), 0}, numbers::Problem::None, {}};
        problemText = candidate;
    }
    // Puts in the raw incoming text, not the normalized piece, and selects exactly that stretch.
    return {{QString(state.text).replace(start, length, incoming), start, int(incoming.size())}, reading.problem,
            problemText};
}

EditState deliverKey(const EditState &state, QChar key)
{
    EditState s = state;
    s.caret = qBound(0, s.caret, int(s.text.size()));
    s.selLength = qBound(0, s.selLength, int(s.text.size()) - s.caret);
    if (key.isNull() || key == QChar(kCtrlC) || key == QChar(kCtrlV))
        return s;
    // Ctrl+X without a selection changes nothing, while Backspace then removes the character
    // before the caret.
    if (key == QChar(kBackspace) || key == QChar(kCtrlX)) {
        if (s.selLength > 0) {
            s.text.remove(s.caret, s.selLength);
        } else if (key == QChar(kBackspace) && s.caret > 0) {
            s.text.remove(s.caret - 1, 1);
            --s.caret;
        }
        s.selLength = 0;
        return s;
    }
    s.text.replace(s.caret, s.selLength, key);
    ++s.caret;
    s.selLength = 0;
    return s;
}

}  // namespace karvo::controls
