#pragma once

#include "db/number_text.h"

#include <QChar>
#include <QString>

// The typing rules of the numeric edit box, free of widgets so that they can be tested and fuzzed
// alone. The widget feeds every typed character through applyKeyRules and then hands what is
// left of it to the line edit. The keys only filter characters, switch the sign and place the
// caret: they never rewrite the digits, so the text holds what the user typed, and the one number
// rule (numbers::read) decides when the box is left whether it is a number.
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
// The amount TEXT holds, exactly as written (an empty text and a lone sign are 0); nullopt when
// it holds no number or one with a fraction of a cent.
std::optional<karvo::Money> readAmount(const QString &text, QChar separator, QChar group = QChar());

// The text read as the box is left, with at most DECIMALS digits after the separator: a number,
// or why it is none. An empty text and a lone sign, where the keys pass on the way to a number,
// stand for 0.
numbers::Reading readOnLeaving(const QString &text, int decimals, QChar separator, QChar group = QChar());

// What focus gained makes of TEXT: its number in the fixed format, written from its digits; TEXT
// itself when it is no number, so that it can be put right.
QString textOnEntering(const QString &text, int decimals, QChar separator, QChar group = QChar());

// The value in fixed notation with DECIMALS digits after SEPARATOR, no thousands separators.
// With a GROUP character, the whole part is grouped by three with it.
QString formatFixed(double value, int decimals, QChar separator, QChar group = QChar());

// FIXED (fixed notation with SEPARATOR) with the whole part grouped by three with GROUP.
QString withGroups(QString fixed, QChar separator, QChar group);

struct PasteOutcome {
    // A number: the text with it in place of the selection, the caret behind it. Refused: the
    // text with what came in as it came, selected.
    EditState state;
    numbers::Problem problem = numbers::Problem::None;
    QString problemText;  // the text the message quotes
};

// INCOMING (a paste or a drop) put in place of STATE's selection by the one number rule: a number
// goes in as the keys would type it (no group separators, no plus sign, SEPARATOR for its
// decimals), anything else goes in as it came and is refused.
PasteOutcome applyPaste(const EditState &state, const QString &incoming, int decimals, QChar separator,
                        QChar group = QChar());

// Runs the rules for one typed KEY on STATE. GROUP is the locale's group separator: typed, it
// stays as it is (1.234,56 in Brazil); the other of "," and "." becomes SEPARATOR.
KeyOutcome applyKeyRules(const EditState &state, QChar key, int decimals, QChar separator, QChar group = QChar());

// What a plain line edit does with a key the rules let through (inserting over the selection,
// Backspace); the clipboard keys change nothing here. Used by tests and the fuzzer to replay key
// sequences without a widget.
EditState deliverKey(const EditState &state, QChar key);

}  // namespace karvo::controls
