#pragma once

#include "host/window_driver.h"
#include "host/window_selection.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace karvo::host {

// What --export asks for: after the selection, the budget item window's "Exporta" is chosen and
// the save dialog given PATH, as a user saves the list (XLSX or CSV by the name's extension);
// a question whether to replace a file already there is answered yes. Then the window closes.
struct ExportRequest {
    Selection selection;
    QString path;
};

class ExportDriver : public WindowDriver {
    Q_OBJECT
public:
    explicit ExportDriver(ExportRequest request);

protected:
    void windowShown(QWidget *window) override;

private:
    void driveWindow(QWidget *window);
    void fillSaveDialog(QWidget *dialog);
    void answer(QWidget *window);

    ExportRequest request_;
    QPointer<QWidget> budgetWindow_;
    QPointer<QWidget> saveDialog_;
    bool windowSeen_ = false;
    bool dialogSeen_ = false;
};

}  // namespace karvo::host
