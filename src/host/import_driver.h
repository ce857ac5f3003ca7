#pragma once

#include "host/window_driver.h"
#include "host/window_selection.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace karvo::host {

// What --import asks for: after the selection (and --open-line's distribution, when given),
// "Importa" is chosen in that window and PATH given to its open dialog, as a user imports a
// sheet. When every row of the preview holds, "&Importa" writes them and the windows close;
// otherwise each refused row is printed with its verdict and nothing is written.
struct ImportRequest {
    Selection selection;
    QString path;
};

class ImportDriver : public WindowDriver {
    Q_OBJECT
public:
    explicit ImportDriver(ImportRequest request);

protected:
    void windowShown(QWidget *window) override;

private:
    void driveBudgetWindow(QWidget *window);
    void importInto(QWidget *window);
    void fillOpenDialog(QWidget *dialog);
    void judgePreview(QWidget *preview);
    void refuse(QWidget *window);

    ImportRequest request_;
    QPointer<QWidget> budgetWindow_;
    QPointer<QWidget> detail_;
    QPointer<QWidget> openDialog_;
    QPointer<QWidget> preview_;
    bool detailSeen_ = false;
    bool dialogSeen_ = false;
    bool previewSeen_ = false;
};

}  // namespace karvo::host
