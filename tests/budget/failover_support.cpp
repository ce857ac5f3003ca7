/*
 * Reads and writes the commitments of one line of budget 10101 over a connection named by the
 * caller, and collects the errors raised by work run as an event handler. distribute() takes codes
 * from the commitment search, inserts them, and then hands each one to setAmount(), which edits it
 * through a cached-update query. Each function opens its own queries on the connection, so the
 * only state kept between calls is the error hook and the texts that UserActions gathers.
 */
#include "failover_support.h"

#include "db/query.h"
#include "db/update_sql.h"
#include "framework/guard.h"
#include "module/module_application.h"
#include "statements/distribution_statements.h"

#include <stdexcept>

namespace karvo::test::failover {

using db::Query;

namespace {

// The list and search statements take the line's type as a parameter, so it is read from the line
// itself for each call.
QString lineType(const char *connection, double line)
{
    Query type(QString::fromLatin1(connection));
    type.setSqlText(QStringLiteral("SELECT TIPO FROM KARVO_GER.ORCAMENTO_DETALHE WHERE ID_ORCAMENTO_DETALHE = :ID"));
    type.setParamNumber(QStringLiteral("ID"), line);
    type.open();
    return type.field(QStringLiteral("TIPO")).asString();
}

// The budget is fixed, so LINE has to be a line of budget 10101, as those in kLines are.
void bindLine(Query &query, double line)
{
    query.setParamNumber(QStringLiteral("ID_ORCAMENTO"), 10101);
    query.setParamNumber(QStringLiteral("ID_ORCAMENTO_DETALHE"), line);
}

}  // namespace

QMap<qint64, double> lineItems(const char *connection, double line)
{
    Query items(QString::fromLatin1(connection));
    items.setSqlLines(budget::lineItemsStatement());
    bindLine(items, line);
    items.setParamText(QStringLiteral("TIPO"), lineType(connection, line));
    items.open();
    QMap<qint64, double> result;
    // Keyed by commitment: were a code listed twice, its last amount would replace the earlier
    // one.
    for (items.first(); !items.eof(); items.next())
        result.insert(qint64(items.field(QStringLiteral("CODIGO_EMPENHO")).asFloat()),
                      items.field(QStringLiteral("VALOR_EMPENHO")).asFloat());
    return result;
}

QMap<qint64, double> distribute(const char *connection, double line, int count, double base)
{
    const QString type = lineType(connection, line);
    Query offered(QString::fromLatin1(connection));
    offered.setSqlLines(budget::commitmentSearchStatement());
    bindLine(offered, line);
    offered.setParamText(QStringLiteral("TIPO"), type);
    offered.open();
    QList<double> codes;
    // Ends at COUNT codes or at the end of the search, so the result can hold fewer than COUNT.
    for (offered.first(); !offered.eof() && codes.size() < count; offered.next())
        codes << offered.field(QStringLiteral("CODIGO_EMPENHO")).asFloat();
    offered.close();

    Query insert(QString::fromLatin1(connection));
    insert.setSqlLines(budget::commitmentInsertStatement());
    for (double code : codes) {
        bindLine(insert, line);
        insert.setParamNumber(QStringLiteral("CODIGO_EMPENHO"), code);
        insert.execSql();
    }

    QMap<qint64, double> written;
    // With BASE 10 and three codes the amounts are 10, 11 and 12. Each is saved by a call of its
    // own, and an exception from one ends the loop before the map is returned.
    for (int i = 0; i < codes.size(); ++i) {
        setAmount(connection, line, qint64(codes.at(i)), base + i);
        written.insert(qint64(codes.at(i)), base + i);
    }
    return written;
}

void setAmount(const char *connection, double line, qint64 code, double amount)
{
    // Declared before the query that points to it, so it is destroyed after that query even when
    // an exception leaves early.
    db::UpdateSql updates;
    updates.modifySql = budget::lineItemUpdateStatement();
    Query items(QString::fromLatin1(connection));
    items.setSqlLines(budget::lineItemsStatement());
    items.setCachedUpdates(true);
    items.setUpdateSql(&updates);
    bindLine(items, line);
    items.setParamText(QStringLiteral("TIPO"), lineType(connection, line));
    items.open();
    if (!items.locate(QStringLiteral("CODIGO_EMPENHO"), double(code)))
        throw std::runtime_error("the item is not listed");
    items.edit();
    items.field(QStringLiteral("VALOR_EMPENHO")).setAsFloat(amount);
    items.post();
    items.saveUpdates();
    items.close();
    items.setUpdateSql(nullptr);
}

// One string, so that two states compare at once. INSTR asks for the second 'C' of 'ABCABC', which
// is at position 6.
QString sessionState(const char *connection)
{
    Query q(QString::fromLatin1(connection));
    q.setSqlText(QStringLiteral("SELECT current_user u, current_setting('karvo.nls_language') l, "
                                "KARVO.PKG_KARVO.Get_Empresa e, INSTR('ABCABC', 'C', 1, 2) i, "
                                "current_setting('cluster_name') c FROM DUAL"));
    q.open();
    return QStringList{q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString(),
                       q.field(4).asString()}
        .join(u'|');
}

// Identifies the server process behind the connection, so a changed number shows that a new
// session was opened.
int backendPid(const char *connection)
{
    Query q(QString::fromLatin1(connection));
    q.setSqlText(QStringLiteral("SELECT pg_backend_pid() p FROM DUAL"));
    q.open();
    return int(q.field(0).asInteger());
}

UserActions::UserActions()
{
    setExceptionHook([this](const std::exception &e) { shown_ << QString::fromUtf8(e.what()); });
}

// The hook holds a pointer to this object and must be replaced before the object goes.
UserActions::~UserActions()
{
    if (ModuleApplication *app = ModuleApplication::instance())
        app->installErrorHook();
    else
        clearExceptionHook();
}

bool UserActions::run(const std::function<void()> &work)
{
    return guarded(work);
}

}  // namespace karvo::test::failover
