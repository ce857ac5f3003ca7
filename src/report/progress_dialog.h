#pragma once

#include "report/report.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>

class QProgressDialog;
class QWidget;

namespace karvo::report {

// The progress of a long generation or print: nothing for the first half second, then a modal
// dialog with the pages and rows done and "Cancelar". Events are let through a few times a
// second while it shows, so that it paints and its button answers; the work stays on this
// thread.
class ProgressDialog : public QObject, public Progress {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget *parent);
    ~ProgressDialog() override;

    // How long a run goes before the dialog shows.
    static constexpr int kShowAfterMs = 500;

    bool generating(int pages, int rows, int rowCount) override;
    bool printing(int page, int pageCount) override;

    bool cancelled() const { return cancelled_; }
    // The dialog while it shows (for a test or a screenshot).
    QProgressDialog *dialog() const { return dialog_.get(); }

private:
    template <typename Text>
    bool update(int value, int maximum, const QString &title, Text text);

    QPointer<QWidget> parent_;
    QElapsedTimer clock_;
    qint64 nextLook_ = 0;
    bool cancelled_ = false;
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace karvo::report
