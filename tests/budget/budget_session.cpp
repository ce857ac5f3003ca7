#include "budget/budget_session.h"

#include "support/test_database.h"
#include "support/test_locale.h"

#include "host/host_session.h"
#include "module/module_application.h"
#include "module/module_entry.h"

#include <QDir>
#include <QSqlDatabase>

#include <stdexcept>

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
    options.host = sessionHost();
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

void BudgetSession::addLinesAtTheLimit() const
{
    admin(QStringLiteral(
        "INSERT INTO karvo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, codigo_conta_contabil)"
        " SELECT 880000 + n, 'Empenho no limite ' || n, e.codigo_grupo_empenho, e.codigo_conta_contabil"
        "   FROM generate_series(1, 48) AS n, (SELECT * FROM karvo_ger.empenho WHERE codigo_empenho = 1001) e"));
    // One statement a call: the driver reports the first statement's error only.
    admin(QStringLiteral(
        "INSERT INTO karvo_ger.orcamento_detalhe (id_orcamento_detalhe, id_orcamento, codigo_objeto_custo,"
        " valor_objeto_custo, tipo)"
        " SELECT %1 + n, 10101, d.codigo_objeto_custo, 9999999999999.99, 'D'"
        "   FROM generate_series(0, 99) AS n,"
        "        (SELECT codigo_objeto_custo FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe = 1010105) d")
              .arg(kLimitLine));
    admin(QStringLiteral(
        "INSERT INTO karvo_ger.item_orcamento (id_orcamento, id_orcamento_detalhe, codigo_empenho, valor_empenho)"
        " SELECT 10101, %1, 880000 + n, 9999999999999.99 FROM generate_series(1, 48) AS n")
              .arg(kLimitLine));
}

void BudgetSession::removeLinesAtTheLimit() const
{
    // Runs from scope guards: a failure is told, never thrown.
    try {
        admin(QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = %1").arg(kLimitLine));
        admin(QStringLiteral("DELETE FROM karvo_ger.orcamento_detalhe WHERE id_orcamento_detalhe BETWEEN %1 AND %1 + 99")
                  .arg(kLimitLine));
        admin(QStringLiteral("DELETE FROM karvo_ger.empenho WHERE codigo_empenho BETWEEN 880001 AND 880048"));
    } catch (const std::exception &error) {
        qWarning("the lines at the limit stay: %s", error.what());
    }
}

}  // namespace karvo::test
