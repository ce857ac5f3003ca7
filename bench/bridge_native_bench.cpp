// What the dialect bridge's Oracle-exact operators cost the server: each of the module's large
// statements as the bridge sends it, against the same text with PostgreSQL's own "||" and "/",
// rounds alternating, rows compared by md5. The native text is the same text on a second session
// whose search path finds, ahead of the bridge's operators, twins of them bound to PostgreSQL's
// own functions (schema karvo_bench_native, made by bridge_native.sh): the same parse, the same
// precedence, the same plan but for the operators. See README.md.
//
// Usage: bench_bridge_native [ROUNDS] [CASE...]   (PGHOST names the cluster; KARVO_BENCH_DATABASE
// the database loaded with database/volume.sql; cases: list, first-screen (the
// first page before its totals), first-page (with them), rest, detail, report;
// KARVO_BENCH_EXPLAIN set: each statement's plans, both ways, in place of the rounds)
#include "db/dialect/dialect.h"
#include "statements/budget_statements.h"
#include "statements/distribution_statements.h"
#include "bench_session.h"
#include "psql_coprocess.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace karvo::bench;

struct Case {
    QString name;
    QStringList oracle;
    QHash<QString, QString> binds;  // literal per bind name
};

// TEXT with every bind written in as its literal.
QString withLiterals(const QString &text, const QStringList &bindNames, const QHash<QString, QString> &binds)
{
    QString result = text;
    for (qsizetype i = bindNames.size(); i >= 1; --i)
        result.replace(QStringLiteral("$%1").arg(i), binds.value(bindNames.at(i - 1)));
    return result;
}

// A session of the bench login on DATABASE, set up as the host sets up its own.
QSqlDatabase openSession(const QString &name, const QString &databaseName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(qEnvironmentVariable("PGHOST"));
    db.setDatabaseName(databaseName);
    db.setUserName(QString::fromLatin1(kBenchLogin));
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    for (const QString &statement : psqlSessionSetUp().split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
        QSqlQuery setUp(db);
        if (!setUp.exec(statement))
            throw std::runtime_error(setUp.lastError().text().toStdString());
    }
    return db;
}

struct Run {
    double ms;
    QByteArray md5;
    int rows;
};

Run run(QSqlDatabase &db, const QString &text)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(text))
        throw std::runtime_error(query.lastError().text().toStdString());
    QCryptographicHash md5(QCryptographicHash::Md5);
    int rows = 0;
    const int columns = query.record().count();
    while (query.next()) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            const QVariant v = query.value(c);
            md5.addData(v.isNull() ? QByteArrayLiteral("\\N") : v.toString().toUtf8());
            md5.addData(QByteArrayLiteral("|"));
        }
        md5.addData(QByteArrayLiteral("\n"));
    }
    return {timer.nsecsElapsed() / 1e6, md5.result().toHex(), rows};
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QStringList wanted;
    for (int i = 2; i < argc; ++i)
        wanted << QString::fromLocal8Bit(argv[i]);
    const QString databaseName = qEnvironmentVariable("KARVO_BENCH_DATABASE", QStringLiteral("karvo_bench"));
    QTextStream out(stdout);
    try {
        QSqlDatabase db = openSession(QStringLiteral("bridge"), databaseName);
        QSqlDatabase nativeDb = openSession(QStringLiteral("native"), databaseName);
        {
            QSqlQuery path(nativeDb);
            if (!path.exec(QStringLiteral("SELECT set_config('search_path', replace(current_setting('search_path'),"
                                          " 'karvo_oracle', 'karvo_bench_native, karvo_oracle'), false)"))
                || !path.next() || !path.value(0).toString().contains(QLatin1String("karvo_bench_native")))
                throw std::runtime_error("no native search path: " + path.lastError().text().toStdString());
        }

        const QHash<QString, QString> list = {{QStringLiteral("ID_ORCAMENTO"), QStringLiteral("900001")}};
        const QHash<QString, QString> line = {{QStringLiteral("ID_ORCAMENTO"), QStringLiteral("900002")},
                                              {QStringLiteral("ID_ORCAMENTO_DETALHE"), QStringLiteral("90020001")},
                                              {QStringLiteral("TIPO"), QStringLiteral("'D'")}};
        const QStringList page = karvo::budget::budgetListPageStatement();
        QList<Case> cases = {
            {QStringLiteral("list"), karvo::budget::budgetListStatement(), list},
            {QStringLiteral("first-screen"), karvo::budget::budgetListFirstPageTotalsLater(page, 100), list},
            {QStringLiteral("first-page"), karvo::budget::budgetListPage(page, 0, 100), list},
            {QStringLiteral("rest"), {}, list},
            {QStringLiteral("detail"), karvo::budget::lineItemsStatement(), line},
            {QStringLiteral("report"), karvo::budget::reportItemsStatement(), line},
        };

        out << "bridge against native operators, " << databaseName << ", median of " << rounds << " rounds\n";
        for (Case &c : cases) {
            if (!wanted.isEmpty() && !wanted.contains(c.name))
                continue;
            if (c.name == QLatin1String("rest")) {
                // The rest after the first page, with that page's totals as the window passes them.
                const auto &first = karvo::db::translate(karvo::budget::budgetListPage(page, 0, 1).join(u'\n'),
                                                         karvo::db::Dialect::PostgreSQL);
                QSqlQuery totals(db);
                if (!totals.exec(withLiterals(first.statements.first().text, first.bindNames, list)) || !totals.next())
                    throw std::runtime_error("no first page");
                QList<QVariant> known;
                for (const QString &name : karvo::budget::budgetListTotalNames())
                    known << totals.value(totals.record().indexOf(name.toLower()));
                c.oracle = karvo::budget::budgetListPage(page, 100, -1, known);
            }
            const auto &translation = karvo::db::translate(c.oracle.join(u'\n'), karvo::db::Dialect::PostgreSQL);
            const QString bridge = withLiterals(translation.statements.first().text, translation.bindNames, c.binds);
            if (qEnvironmentVariableIsSet("KARVO_BENCH_EXPLAIN")) {
                // the plans with their times and the functions called, in place of the rounds
                out << "-- " << c.name << "\n" << bridge << "\n";
                for (QSqlDatabase *session : {&db, &nativeDb}) {
                    QSqlQuery plan(*session);
                    if (!plan.exec(QStringLiteral("EXPLAIN (ANALYZE, VERBOSE, BUFFERS) ") + bridge))
                        throw std::runtime_error(plan.lastError().text().toStdString());
                    out << "-- " << c.name << (session == &db ? " through the bridge\n" : " native\n");
                    while (plan.next())
                        out << plan.value(0).toString() << "\n";
                }
                continue;
            }
            // warms the caches; a short statement runs several times a round, so that a round
            // lasts about 300 ms a side and one scheduling hiccup weighs less
            const Run warm = run(db, bridge);
            run(nativeDb, bridge);
            const int repeats = std::clamp(int(300.0 / std::max(warm.ms, 1.0)), 1, 20);
            QList<double> bridgeMs, nativeMs, ratios;
            QByteArray bridgeMd5, nativeMd5;
            int rows = 0;
            for (int round = 0; round < rounds; ++round) {
                double b = 0, n = 0;
                for (int r = 0; r < repeats; ++r) {
                    const Run bridgeRun = run(db, bridge);
                    const Run nativeRun = run(nativeDb, bridge);
                    b += bridgeRun.ms;
                    n += nativeRun.ms;
                    bridgeMd5 = bridgeRun.md5;
                    nativeMd5 = nativeRun.md5;
                    rows = bridgeRun.rows;
                }
                bridgeMs << b / repeats;
                nativeMs << n / repeats;
                ratios << b / n;
            }
            std::sort(ratios.begin(), ratios.end());
            out << QStringLiteral("  %1: %2 rows, %9 run(s) a round, bridge %3 ms, native %4 ms, ratio %5 (%6 to %7), md5 %8\n")
                       .arg(c.name, -10)
                       .arg(rows)
                       .arg(median(bridgeMs), 0, 'f', 1)
                       .arg(median(nativeMs), 0, 'f', 1)
                       .arg(median(ratios), 0, 'f', 2)
                       .arg(ratios.first(), 0, 'f', 2)
                       .arg(ratios.last(), 0, 'f', 2)
                       .arg(bridgeMd5 == nativeMd5 ? QStringLiteral("same") : QStringLiteral("DIFFERENT"))
                       .arg(repeats);
            out.flush();
        }
    } catch (const std::exception &error) {
        out << "failed: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
