#pragma once

#include <QString>
#include <QStringList>

// The texts the search dialogs build from what the user typed and chose. Widget-free, so each
// rule can be checked alone.
namespace karvo::search {

// Removes leading and trailing characters of code 32 and below (blanks, tabs, line breaks and
// other control characters), as the suite's own trimming does.
QString trimControls(const QString &text);

// Case changes of every letter, one character for one as the server's Upper and Lower do them
// ("orç" becomes "ORÇ"; a letter without a single-character counterpart, such as "ß", stays).
QString upperLetters(const QString &text);
QString lowerLetters(const QString &text);

// --- Predicate search dialogs ---------------------------------------------------------------

// How the typed value is compared with the column.
enum class CaseMode { Upper, Lower, Exact };

// The right-hand side of the predicate for OPERADOR ("Contendo", "Iniciado", "Finalizado" or a
// comparison sign) and VALOR. The value is trimmed and always written as one string literal:
// every single quote in it is doubled, so nothing typed can end the literal.
QString predicado(const QString &operador, const QString &valor);

// The WHERE line of a predicate search: "WHERE ", the column expression for MODE, one blank and
// the predicate of OPERADOR and the value changed for MODE.
QString predicateWhereLine(const QString &column, const QString &operador, const QString &valor,
                           CaseMode mode);

// The statement a predicate search dialog runs: the caller's SELECT wrapped in an outer SELECT
// with both clause markers, and, when ORDERFIELD is not blank, an ORDER BY on that column.
QStringList predicateSearchStatement(const QString &sql, const QString &orderField = {});

// --- Global search dialog -------------------------------------------------------------------

// Where the typed text must occur in the compared column.
enum class WordMode { Content, Start, End };

// The value of the bind parameter WordSearch: the text upper-cased, trimmed,
// with the wildcard "%" where MODE needs it.
QString wordSearchPattern(const QString &text, WordMode mode);

}  // namespace karvo::search
