/*
 * Reports progress and polls for a cancel at a limited rate. Both public calls go through update,
 * whose false result tells the caller to stop and which, once cancelled, keeps returning false.
 * The label is passed as a callable, so its formatting is skipped on calls that do not refresh the
 * dialog.
 */
#include "report/progress_dialog.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>

#include <algorithm>

namespace karvo::report {

namespace {

// Between two looks at the clock's answer: often enough for the dialog to feel live, seldom
// enough to cost nothing beside the pages.
constexpr qint64 kLookEveryMs = 40;

}  // namespace

// The delay before the dialog shows counts from construction, not from the first progress call.
ProgressDialog::ProgressDialog(QWidget *parent) : parent_(parent) { clock_.start(); }

// Defined here because unique_ptr needs the full QProgressDialog type to delete it, and the header
// only declares it.
ProgressDialog::~ProgressDialog() = default;

bool ProgressDialog::generating(int pages, int rows, int rowCount)
{
    return update(rows, rowCount, tr("Gerando o relatório"), [&] {
        const QLocale locale;
        return tr("Página %1\n%2 de %3 linhas")
            .arg(locale.toString(pages), locale.toString(rows), locale.toString(rowCount));
    });
}

bool ProgressDialog::printing(int page, int pageCount)
{
    return update(page, pageCount, tr("Imprimindo o relatório"), [&] {
        const QLocale locale;
        return tr("Página %1 de %2").arg(locale.toString(page), locale.toString(pageCount));
    });
}

template <typename Text>
bool ProgressDialog::update(int value, int maximum, const QString &title, Text text)
{
    if (cancelled_)
        return false;
    const qint64 now = clock_.elapsed();
    if (now < nextLook_)
        return true;
    // After a look at 600 ms, calls before 640 ms return true without touching the dialog.
    nextLook_ = now + kLookEveryMs;
    if (!dialog_) {
        if (now < kShowAfterMs)
            return true;
        dialog_ = std::make_unique<QProgressDialog>(parent_);
        dialog_->setObjectName(QStringLiteral("ReportProgress"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        // Otherwise reaching the maximum would reset and hide the dialog.
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        dialog_->setCancelButtonText(tr("Cancelar"));
        dialog_->setMinimumWidth(320);
    }
    dialog_->setWindowTitle(title);
    // A maximum of 0 would turn the bar into a busy indicator.
    dialog_->setMaximum(std::max(1, maximum));
    dialog_->setValue(std::min(value, std::max(1, maximum)));
    dialog_->setLabelText(text());
    if (!dialog_->isVisible())
        dialog_->show();
    // A click on the button is handled while events run, so the flag is read afterwards.
    QCoreApplication::processEvents();
    cancelled_ = dialog_->wasCanceled();
    return !cancelled_;
}

}  // namespace karvo::report
