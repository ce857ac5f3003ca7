#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace karvo::host {

// What --select picks in the budget item window: parameter, year, month (1 to 12) and budget.
struct Selection {
    qint64 parameter = 0;
    int year = 0;
    int month = 1;
    qint64 budget = 0;
    int line = 0;  // --open-line: the list's line (1-based) whose distribution opens; 0 none
    int chartLine = 0;  // --chart-line: the list's line (1-based) whose year chart opens; 0 none
};

// "PARAMETER,YEAR,MONTH,BUDGET" as given on the command line; empty when the text is not four
// whole numbers with a month from 1 to 12 and no negative identifier. ERROR says why.
std::optional<Selection> parseSelection(const QString &text, QString *error);

// Picks SELECTION in the budget item window WINDOW as a user does with the keyboard: types the
// parameter and leaves the field, types the year and leaves it, chooses the month with the
// arrow keys, types the budget and leaves it. Each field's own checks run as they would for a
// user. Returns false when the window lacks one of the fields.
bool typeSelection(QWidget *window, const Selection &selection);

// Makes line LINE (1-based) of the window's list current with the keyboard and presses
// "&Altera", which opens the line's distribution. Returns false when the list has no such line.
bool openLine(QWidget *window, int line);

// Makes line LINE (1-based) current the same way and presses "&Gráfico", which opens the line's
// year chart. Returns false when the list has no such line.
bool chartLine(QWidget *window, int line);

// What the selection asks for once the budget is picked: the line's distribution or its chart.
// Says on standard error when the list has no such line.
void actOnLine(QWidget *window, const Selection &selection);

// Picks SELECTION in the budget item window the first time it shows (without --screenshot;
// with it, the capture does the picking before it saves the window).
class SelectOnFirstShow : public QObject {
    Q_OBJECT
public:
    explicit SelectOnFirstShow(const Selection &selection);
    ~SelectOnFirstShow() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Selection selection_;
    bool done_ = false;
};

}  // namespace karvo::host
