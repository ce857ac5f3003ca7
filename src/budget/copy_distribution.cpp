#include "budget/copy_distribution.h"

#include "budget/copy_period.h"
#include "budget/u_item_orcamento.h"
#include "budget/u_item_orcamento_copia.h"

#include "controls/numedit.h"
#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "db/transaction.h"
#include "framework/messages.h"
#include "statements/distribution_statements.h"

#include <QPointer>

#include <exception>
#include <memory>

namespace karvo::budget {

namespace {

const QString kConnection = QStringLiteral("Data_Base");

// What the user reads of a failed copy: the procedure's own message.
QString errorText(const std::exception &error)
{
    if (const auto *database = dynamic_cast<const karvo::db::DatabaseError *>(&error))
        return procedureMessage(database->message());
    return QString::fromUtf8(error.what());
}

// The period check and the copy itself, once the dialog closed with OK. A failure of the check
// goes on to the caller; one of the copy is rolled back and shown here.
void copyTo(TF_Item_Orcamento &window, const TF_Item_Orcamento_Copia &dialog)
{
    const QString year = dialog.anoDestino();
    const QString month = QString::number(dialog.mesDestino());

    karvo::db::Query check(kConnection);
    check.setSqlLines(copyPeriodCheckStatement());
    check.setParamText(QStringLiteral("ANO"), year);
    check.setParamText(QStringLiteral("MES"), month);
    check.open();
    if (check.field(QStringLiteral("N")).asInteger() > 0) {
        karvo::messages::warn(DistributionCopy::periodTakenMessage(year, dialog.nomeMesDestino()), &window);
        return;
    }
    check.close();

    // At 100 % the copy is the one the suite always made.
    const double percentage = dialog.percentualDestino();
    karvo::db::Query call(kConnection);
    call.setSqlLines(percentage == 100 ? copyDistributionStatement() : copyDistributionWithFactorStatement());
    if (percentage != 100)
        call.setParamNumber(QStringLiteral("p_percentual"), percentage);
    karvo::db::Query &line = *window.MainTable;
    call.setParamNumber(QStringLiteral("p_id_parametro_orcamento"), window.NumEdit1->Value());
    call.setParamText(QStringLiteral("p_ano"), year);
    call.setParamText(QStringLiteral("p_mes"), month);
    call.setParamNumber(QStringLiteral("p_codigo_objeto_custo"),
                        line.field(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO")).asFloat());
    call.setParamNumber(QStringLiteral("p_id_orcamento"), line.field(QStringLiteral("ID_ORCAMENTO")).asFloat());
    try {
        karvo::db::Transaction work(karvo::db::Database::byName(kConnection), karvo::db::Transaction::IfOpen::TakeOver);
        call.execSql();
        work.commit();
    } catch (const std::exception &error) {
        karvo::messages::warn(errorText(error), &window);
        return;
    }
    karvo::messages::inform(DistributionCopy::doneMessage(), &window);
}

}  // namespace

QString DistributionCopy::periodTakenMessage(const QString &year, const QString &monthName)
{
    return tr("Atenção! Já existe distribuição Orçamentária para o período ") + year + u'/' + monthName + u'.';
}

QString DistributionCopy::doneMessage() { return tr("Cópia realizada com sucesso."); }

void DistributionCopy::run(TF_Item_Orcamento &window)
{
    karvo::db::Query &list = *window.MainTable;
    if (!list.isOpen() || list.isEmpty())
        return;
    const int position = list.recNo();
    // Where the user was: the re-read takes the focus away, and a window activated without a
    // focused control would give it to the parameter field, whose exit check then runs on the
    // next click.
    const QPointer<QWidget> focused = window.focusWidget();

    std::unique_ptr<TF_Item_Orcamento_Copia> dialog(karvo::makeForm<TF_Item_Orcamento_Copia>(&window));
    F_Item_Orcamento_Copia = dialog.get();
    const bool confirmed = dialog->exec() == QDialog::Accepted;

    // The grid shows nothing of what follows until the list is back on its line.
    list.disableControls();
    std::exception_ptr failure;
    if (confirmed) {
        try {
            copyTo(window, *dialog);
        } catch (...) {
            failure = std::current_exception();
        }
    }

    // In every case: the dialog goes, the list is read again on the same line, the grid shows it.
    F_Item_Orcamento_Copia = nullptr;
    dialog.reset();
    try {
        window.B_LocalizaClick();
        // Reads the pages up to that line only, and stops at the last line there is.
        if (list.hasRows())
            list.moveTo(qMax(0, position - 1));
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    list.enableControls();
    if (focused && focused->isVisible() && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace karvo::budget
