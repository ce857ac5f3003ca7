#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The text colour of a cell of the budget list: the focused cell white; a balanced line black,
// blue or green by its type (expense, revenue, investment); a divergent line red whatever its
// type. A balanced line of another type keeps the grid's own colour (no value).
namespace karvo::budget {

inline const QColor kExpenseColour{0, 0, 0};
inline const QColor kRevenueColour{0, 0, 255};
inline const QColor kInvestmentColour{0, 128, 0};
inline const QColor kDivergentColour{255, 0, 0};
inline const QColor kFocusedCellColour{255, 255, 255};

// What a line's colour says, as the legend names it: balanced expense, revenue or investment,
// or divergent whatever the type; Other is a balanced line of another type.
enum class LineMeaning { Other, Expense, Revenue, Investment, Divergent };

// TIPO and SALDO as the list read them; SALDO is compared with 0 exactly (the list rounds it).
LineMeaning lineMeaning(const QString &tipo, double saldo);
std::optional<QColor> lineColour(bool focusedCell, const QString &tipo, double saldo);

// What the colour says, in words, for a screen reader: the type and whether the line is
// balanced ("Despesa, equilibrada", "Receita, divergente"); a line of another type only its state.
QString lineReading(const QString &tipo, double saldo);

}  // namespace karvo::budget
