#include "budget/budget_session.h"

#include "support/test_database.h"
#include "support/test_locale.h"

#include "host/host_session.h"
#include "module/module_application.h"
#include "module/module_entry.h"

#include <QDir>
#include <QSqlDatabase>

using namespace karvo;

namespace karvo::test {

namespace {
constexpr auto kAdminConnection = "budget_admin";
}

BudgetSession::BudgetSession() = default;
BudgetSession::~BudgetSession() = default;

void BudgetSession::setUp(const QString &tag, const QString &login)
{
    // No installation settings of the machine's user reach the tests.
    qputenv("KARVO_SETTINGS", QDir::temp().filePath(QStringLiteral("karvo-budget-tests-none.conf")).toUtf8());
    qputenv("PGOPTIONS", "-c client_min_messages=warning");
    databaseName_ = createDatabase(tag);
    connect(QString::fromLatin1(kAdminConnection), databaseName_);

    ModuleApplication::start();
    db::ConnectionOptions options;
    options.host = pgHost();
    options.databaseName = databaseName_;
    options.userName = login.isEmpty() ? QString::fromLatin1(kDemoLogin) : login;
    host_ = std::make_unique<host::HostSession>(options, 1);
    // As the host does: the module's language is the one of the user's locale.
    host_->writeModuleParameters(testLanguage());
    module::DBSync(host_->handle());
}

void BudgetSession::tearDown()
{
    module::LibExit();
    host_.reset();
    QSqlDatabase::database(QString::fromLatin1(kAdminConnection)).close();
    QSqlDatabase::removeDatabase(QString::fromLatin1(kAdminConnection));
    dropDatabase(databaseName_);
}

void BudgetSession::admin(const QString &sql) const
{
    exec(QSqlDatabase::database(QString::fromLatin1(kAdminConnection)), sql);
}

QVariant BudgetSession::adminValue(const QString &sql) const
{
    return scalar(QSqlDatabase::database(QString::fromLatin1(kAdminConnection)), sql);
}

void BudgetSession::arrangeLine(qint64 line, double budgeted, const QString &type,
                                const QList<QPair<int, double>> &items) const
{
    QString sql = QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1;"
                                 "UPDATE karvo_ger.orcamento_detalhe SET valor_objeto_custo = %2, tipo = '%3'"
                                 " WHERE id_orcamento_detalhe = %1;")
                      .arg(line)
                      .arg(budgeted, 0, 'f', 2)
                      .arg(type);
    for (const auto &item : items)
        sql += QStringLiteral("INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho,"
                              " valor_empenho) VALUES (10101, %1, %2, %3);")
                   .arg(line)
                   .arg(item.first)
                   .arg(item.second, 0, 'f', 2);
    admin(sql);
}

}  // namespace karvo::test
