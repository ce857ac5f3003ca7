#pragma once

#include <QChar>
#include <QString>

// The typing rules of the numeric edit box, free of widgets so that they can be tested and fuzzed
// alone. The widget feeds every typed character through applyKeyRules and then hands what is
// left of it to the line edit.
namespace karvo::controls {

// Character codes of the control keys that reach the rules as typed characters.
inline constexpr char16_t kCtrlC = 3;
inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kCtrlV = 22;
inline constexpr char16_t kCtrlX = 24;

struct EditState {
    QString text;
    int caret = 0;      // insertion point, from 0; the start of the selection when there is one
    int selLength = 0;  // selected characters from the caret on
};

struct KeyOutcome {
    EditState state;  // the text and caret after the rules, before the key reaches the edit
    QChar key;        // what is left of the key; null when it was swallowed or refused
    bool beep = false;
};

// The value the edit's text stands for, read by the one number rule with SEPARATOR and, when
// given, GROUP between groups of three digits; an empty text, a lone sign and a text that is no
// number stand for 0 (the edit does not let the last one be left).
double readValue(const QString &text, QChar separator, QChar group = QChar());

// The value in fixed notation with DECIMALS digits after SEPARATOR, no thousands separators.
// With a GROUP character, the whole part is grouped by three with it.
QString formatFixed(double value, int decimals, QChar separator, QChar group = QChar());

// Runs the rules for one typed KEY on STATE.
KeyOutcome applyKeyRules(const EditState &state, QChar key, int decimals, QChar separator);

// What a plain line edit does with a key the rules let through (inserting over the selection,
// Backspace); the clipboard keys change nothing here. Used by tests and the fuzzer to replay key
// sequences without a widget.
EditState deliverKey(const EditState &state, QChar key);

}  // namespace karvo::controls
