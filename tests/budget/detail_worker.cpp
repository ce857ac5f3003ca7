#include "budget/detail_worker.h"

#include "statements/distribution_statements.h"
#include "support/test_database.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "db/update_sql.h"
#include "host/host_session.h"

#include <QTextStream>

#include <cstdio>

using namespace karvo;

int runDetailWorker(const QStringList &arguments)
{
    QTextStream out(stdout);
    if (arguments.size() < 3) {
        std::fputs("usage: --detail-worker SESSION DATABASE LINE...\n", stderr);
        return 2;
    }
    const int session = arguments.at(0).toInt();
    try {
        karvo::db::ConnectionOptions options;
        options.host = karvo::test::pgHost();
        options.databaseName = arguments.at(1);
        options.userName = QString::fromLatin1(karvo::test::kDemoLogin);
        karvo::host::HostSession host(options, 1);
        karvo::db::Database database(QStringLiteral("Data_Base"));
        database.adopt(host.handle());

        for (const QString &lineText : arguments.mid(2)) {
            const double line = lineText.toDouble();
            auto bindLine = [&](karvo::db::Query &query) {
                query.setParamNumber(QStringLiteral("ID_ORCAMENTO"), 10101);
                query.setParamNumber(QStringLiteral("ID_ORCAMENTO_DETALHE"), line);
            };
            karvo::db::Query type(QStringLiteral("Data_Base"));
            type.setSqlLines({QStringLiteral("SELECT TIPO FROM KARVO_GER.ORCAMENTO_DETALHE WHERE ID_ORCAMENTO_DETALHE = :ID")});
            type.setParamNumber(QStringLiteral("ID"), line);
            type.open();
            const QString lineType = type.field(QStringLiteral("TIPO")).asString();

            // What the search offers; neighbouring sessions pick overlapping commitments.
            karvo::db::Query offered(QStringLiteral("Data_Base"));
            offered.setSqlLines(karvo::budget::commitmentSearchStatement());
            bindLine(offered);
            offered.setParamText(QStringLiteral("TIPO"), lineType);
            offered.open();
            const int count = offered.recordCountReadingAll();
            QList<double> picked;
            for (int i = 0; i < 3 && count > 0; ++i) {
                offered.moveTo((session * 2 + i) % count);
                picked << offered.field(QStringLiteral("CODIGO_EMPENHO")).asFloat();
            }

            karvo::db::Query insert(QStringLiteral("Data_Base"));
            insert.setSqlLines(karvo::budget::commitmentInsertStatement());
            QList<double> mine;
            for (double code : picked) {
                bindLine(insert);
                insert.setParamNumber(QStringLiteral("CODIGO_EMPENHO"), code);
                try {
                    insert.execSql();
                    mine << code;
                    out << "item " << qint64(line) << ' ' << qint64(code) << '\n';
                } catch (const karvo::db::DatabaseError &) {
                    // Another session was first with this commitment, or the posting refused it.
                }
            }

            // Amounts written as the detail writes a posted row.
            karvo::db::UpdateSql updates;
            updates.modifySql = karvo::budget::lineItemUpdateStatement();
            karvo::db::Query items(QStringLiteral("Data_Base"));
            items.setSqlLines(karvo::budget::lineItemsStatement());
            items.setCachedUpdates(true);
            items.setUpdateSql(&updates);
            for (int round = 1; round <= 2; ++round) {
                for (double code : mine) {
                    items.close();
                    bindLine(items);
                    items.setParamText(QStringLiteral("TIPO"), lineType);
                    items.open();
                    if (!items.locate(QStringLiteral("CODIGO_EMPENHO"), code))
                        throw std::runtime_error("an item this session committed is gone");
                    const double amount = session * 100 + round * 10 + mine.indexOf(code);
                    items.edit();
                    items.field(QStringLiteral("VALOR_EMPENHO")).setAsFloat(amount);
                    items.post();
                    items.saveUpdates();
                    out << "amount " << qint64(line) << ' ' << qint64(code) << ' ' << qint64(amount) << '\n';
                }
            }
            items.close();
            items.setUpdateSql(nullptr);
        }
        out.flush();
        database.release();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "session %d: %s\n", session, error.what());
        return 1;
    }
    return 0;
}
