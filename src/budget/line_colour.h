#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The text colour of a cell of the budget list: the focused cell in the theme's highlighted text;
// a balanced line black, blue or green by its type (expense, revenue, investment); a divergent
// line red whatever its type. A balanced line of another type keeps the grid's own colour (no
// value). On a dark background (a dark theme) each colour has a light variant of the same hue.
namespace karvo::budget {

inline const QColor kExpenseColour{0, 0, 0};
inline const QColor kRevenueColour{0, 0, 255};
inline const QColor kInvestmentColour{0, 128, 0};
inline const QColor kDivergentColour{255, 0, 0};
inline const QColor kFocusedCellColour{255, 255, 255};

inline const QColor kExpenseOnDark{230, 230, 230};
inline const QColor kRevenueOnDark{140, 180, 255};
inline const QColor kInvestmentOnDark{100, 210, 100};
inline const QColor kDivergentOnDark{255, 150, 150};

// What a line's colour says, as the legend names it: balanced expense, revenue or investment,
// or divergent whatever the type; Other is a balanced line of another type.
enum class LineMeaning { Other, Expense, Revenue, Investment, Divergent };

// What the cell's text stands on: its background, and the theme's text for a highlighted cell.
struct CellBackdrop {
    QColor background{255, 255, 255};
    QColor highlightedText = kFocusedCellColour;
};

// TIPO and SALDO as the list read them; SALDO is compared with 0 exactly (the list rounds it).
LineMeaning lineMeaning(const QString &tipo, double saldo);
std::optional<QColor> lineColour(bool focusedCell, const QString &tipo, double saldo, const CellBackdrop &cell = {});
// The colour of MEANING on BACKGROUND (the legend's); none for Other.
std::optional<QColor> meaningColour(LineMeaning meaning, const QColor &background);

// What the colour says, in words, for a screen reader: the type and whether the line is
// balanced ("Despesa, equilibrada", "Receita, divergente"); a line of another type only its state.
QString lineReading(const QString &tipo, double saldo);

}  // namespace karvo::budget
