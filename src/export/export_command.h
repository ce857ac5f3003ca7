#pragma once

#include "export/sheet.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QTableView;

namespace karvo::sheet {

// "Exporta" of a list window: an item of the window's context menu, and its key, that writes
// the rows of the window's grid to a spreadsheet file the user names in a save dialog, XLSX or
// CSV by the name's extension. A file that cannot be written is told in a message box and
// nothing is reported as done.
class ExportCommand : public QObject {
    Q_OBJECT
public:
    // Adds the item to MENU before BEFORE (at the end without it); its key works anywhere in
    // GRID's window.
    ExportCommand(QTableView *grid, QMenu *menu, QAction *before = nullptr);

    QAction *action() const { return action_; }

    // The key of every window's "Exporta": E for the word in the three languages, with Ctrl and
    // Shift, which no window, field or grid of the module takes.
    static QKeySequence key();

    // What each row's colour means: its look in the sheet, and the legend that names the looks
    // (asked for at each export, so that it is in the language of that moment).
    using LegendSource = std::function<QList<LegendEntry>()>;
    void setRowLooks(std::function<RowLook(int row)> rowLook, LegendSource legend);

    // The grid as it is now: titles, formats, widths and rows.
    Sheet sheet() const;

    // Asks for the file and writes it; false when nothing was written (cancelled, no rows, a
    // name of another kind, a failure, each told to the user but the cancel).
    bool run();

    // The save dialog, proposing the window's title as name in the documents folder; the
    // chosen name, with the chosen kind's extension when it has none; empty on cancel.
    // CONVENTION, when given, comes in as the CSV convention to propose and goes out as the
    // one chosen.
    static QString askFileName(QWidget *parent, const QString &title, CsvConvention *convention = nullptr);

    // The CSV convention of the user's language: ';' and the decimal comma in Portuguese and
    // Spanish, ',' and the point in English.
    static CsvConvention usersCsvConvention();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();

    QPointer<QTableView> grid_;
    QAction *action_ = nullptr;
    std::function<RowLook(int row)> rowLook_;
    LegendSource legend_;
};

}  // namespace karvo::sheet
