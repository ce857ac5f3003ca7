#include "controls/numedit_rules.h"

#include "db/number_text.h"

#include <QLocale>

#include <cmath>

namespace karvo::controls {

namespace {

constexpr int kSignificantDigits = 17;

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

}  // namespace

double readValue(const QString &text, QChar separator, QChar group)
{
    return numbers::read(text, {separator, group}).value.value_or(0);
}

QString formatFixed(double value, int decimals, QChar separator, QChar group)
{
    if (value == 0)
        value = 0;  // no "-0"
    // Digits beyond what a double holds are noise: write zeros for them.
    const int wholeDigits = std::abs(value) >= 1 ? int(std::floor(std::log10(std::abs(value)))) + 1 : 0;
    const int precision = qMin(decimals, qMax(0, kSignificantDigits - wholeDigits));
    QString text = QLocale::c().toString(value, 'f', precision);
    if (decimals > precision) {
        if (precision == 0)
            text += u'.';
        text += QString(decimals - precision, u'0');
    }
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text[point] = separator;
    if (!group.isNull()) {
        const qsizetype wholeStart = text.startsWith(u'-') ? 1 : 0;
        qsizetype wholeEnd = point >= 0 ? point : text.size();
        for (qsizetype i = wholeEnd - 3; i > wholeStart; i -= 3)
            text.insert(i, group);
    }
    return text;
}

KeyOutcome applyKeyRules(const EditState &state, QChar key, int decimals, QChar separator)
{
    KeyOutcome out{state, key, false};
    EditState &s = out.state;
    auto refuse = [&out] {
        out.key = QChar();
        out.beep = true;
    };
    auto wholeTextSelected = [&s] { return s.selLength == s.text.size(); };

    if (key.isNull())
        return out;

    // Filter.
    if (key == u',' || key == u'.')
        out.key = separator;
    if (!isAllowedKey(out.key, separator)) {
        refuse();
        return out;
    }
    // Nothing may be typed in front of the minus sign.
    if (readValue(s.text, separator) < 0 && s.caret == 0 && s.selLength == 0 && out.key != u'-') {
        refuse();
        return out;
    }
    if (out.key == separator && decimals == 0) {
        refuse();
        return out;
    }

    // Minus switches the sign, keeping the caret among the same digits.
    if (out.key == u'-' && !wholeTextSelected()) {
        const double value = readValue(s.text, separator);
        if (value != 0) {
            const int oldLength = int(s.text.size());
            if (value > 0)
                s.text.prepend(u'-');
            else
                s.text.remove(0, 1);
            s.caret = qMax(0, s.caret + int(s.text.size()) - oldLength);
            s.selLength = 0;
        }
        out.key = QChar();
        return out;
    }

    // Separator: jump behind an existing one, or cut the text so that at most DECIMALS
    // characters follow the new one.
    if (out.key == separator && !wholeTextSelected()) {
        const int p = separatorPosition(s.text, separator);
        if (p > 0) {
            s.caret = p;
            s.selLength = 0;
            out.key = QChar();
            return out;
        }
        if (s.caret + decimals < s.text.size()) {
            s.text.truncate(s.caret + decimals);
            s.selLength = 0;
        }
    }

    // Decimal limit: a digit typed inside a full decimal part pushes the last digit out; at the
    // end of it, only Backspace goes on. Control keys inside it do not push a digit out.
    const int p = separatorPosition(s.text, separator);
    const int length = int(s.text.size());
    if (p > 0 && s.caret >= p && length - p >= decimals && s.selLength == 0) {
        if (s.caret < length) {
            if (!isControlKey(out.key))
                s.text.chop(1);
        } else if (out.key != QChar(kBackspace)) {
            refuse();
        }
    }
    return out;
}

EditState deliverKey(const EditState &state, QChar key)
{
    EditState s = state;
    s.caret = qBound(0, s.caret, int(s.text.size()));
    s.selLength = qBound(0, s.selLength, int(s.text.size()) - s.caret);
    if (key.isNull() || key == QChar(kCtrlC) || key == QChar(kCtrlV))
        return s;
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
