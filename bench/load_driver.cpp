// Many budget controllers at once, headless: N processes, each a session set up as the module's
// (the host's session with its parameter rows, read and deleted as DBSync does), doing what the
// windows do in a working day's proportions with the windows' own statements; the server's
// backends are killed at random meanwhile. At the end the invariants are checked on the server.
//
//   bench_load USERS SECONDS DATABASE [KILL_EVERY_MS]     (PGHOST names the socket folder)
//
// Each controller prints what it did, one line an event; the driver adds them up.
#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "db/update_sql.h"
#include "host/host_session.h"
#include "session/u_karvo.h"
#include "statements/budget_statements.h"
#include "statements/distribution_statements.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include <unistd.h>

using namespace karvo;

namespace {

const QString kConnection = QStringLiteral("Data_Base");

db::ConnectionOptions controllerOptions(const QString &database)
{
    db::ConnectionOptions options;
    options.host = qEnvironmentVariable("PGHOST");
    options.databaseName = database;
    options.userName = QStringLiteral("karvo_demo");
    return options;
}

struct Line {
    double budget;
    double line;
    QString type;
};

// A working day of a budget controller, by weight: mostly reading lists and distributions,
// writing amounts, sometimes adding or removing commitments, rarely printing or copying.
struct Action {
    const char *name;
    int weight;
};
constexpr Action kActions[] = {
    {"list", 25}, {"detail", 25}, {"amounts", 22}, {"add", 10}, {"delete", 8}, {"report", 8}, {"copy", 2},
};

QString errorKind(const db::DatabaseError &error)
{
    if (db::isConnectionLost(error))
        return QStringLiteral("lost_connection");
    if (error.code() == QLatin1String("23505"))
        return QStringLiteral("unique_conflict");
    if (error.code() == QLatin1String("40P01"))
        return QStringLiteral("deadlock");
    if (error.code() == QLatin1String("P0001"))
        return QStringLiteral("refused_by_rule");
    // The update object's own refusal when the row it read is no longer as it was (another
    // controller wrote the same item first): the layer's message, which has no server code.
    if (error.code().isEmpty() && error.message().contains(u"alterado ou excluído por outro usuário"))
        return QStringLiteral("changed_by_another");
    return QStringLiteral("other_") + (error.code().isEmpty() ? QStringLiteral("nocode") : error.code());
}

void bindLine(db::Query &q, const Line &line)
{
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), line.budget);
    q.setParamNumber(QStringLiteral("ID_ORCAMENTO_DETALHE"), line.line);
}

int readAll(db::Query &q)
{
    int rows = 0;
    for (q.first(); !q.eof(); q.next()) {
        for (int f = 0; f < q.fieldCount(); ++f)
            (void)q.field(f).asString();
        ++rows;
    }
    return rows;
}

class Controller {
public:
    Controller(int id, QTextStream &out) : id_(id), out_(out), random_(quint32(id) * 7919u + 17u) {}

    void run(int seconds)
    {
        std::unique_ptr<host::HostSession> opened;
        for (int attempt = 1; !opened; ++attempt) {
            try {
                opened = std::make_unique<host::HostSession>(controllerOptions(qEnvironmentVariable("KARVO_LOAD_DATABASE")), 1);
            } catch (const db::DatabaseError &error) {
                if (attempt == 5)
                    throw;
                out_ << "E connect " << errorKind(error) << '\n';
            }
        }
        host::HostSession &host = *opened;
        db::Database database(kConnection);
        database.adopt(host.handle());
        // A backend killed during the set-up: the next statement opens and sets up a new one.
        for (int attempt = 1;; ++attempt) {
            try {
                host.writeModuleParameters(1);
                CarregaParametrosSessao();  // what DBSync reads and deletes
                loadLines();
                break;
            } catch (const db::DatabaseError &error) {
                if (attempt == 5 || !db::isConnectionLost(error))
                    throw;
                out_ << "E setup " << errorKind(error) << '\n';
            }
        }

        // All controllers begin together, once every session is open and set up.
        const QString go = qEnvironmentVariable("KARVO_LOAD_GO");
        while (!go.isEmpty() && !QFile::exists(go))
            QThread::msleep(50);
        QElapsedTimer clock;
        clock.start();
        int total = 0;
        for (const Action &a : kActions)
            total += a.weight;
        while (clock.elapsed() < seconds * 1000LL) {
            // A person reads before the next click; here a tenth of a second to half a second.
            QThread::msleep(100 + random_.bounded(400));
            int pick = int(random_.bounded(total));
            const Action *action = kActions;
            while (pick >= action->weight) {
                pick -= action->weight;
                ++action;
            }
            QElapsedTimer timer;
            timer.start();
            try {
                perform(action->name);
                out_ << "A " << action->name << ' ' << timer.nsecsElapsed() / 1000 << '\n';
            } catch (const db::DatabaseError &error) {
                out_ << "E " << action->name << ' ' << errorKind(error) << '\n';
                // An error without a code says nothing by its kind: its text goes to the report.
                if (error.code().isEmpty())
                    out_ << "M " << action->name << ' ' << error.message().simplified() << '\n';
            }
        }
        database.release();
        out_.flush();
    }

private:
    void loadLines()
    {
        lines_.clear();
        db::Query q(kConnection);
        q.setSqlText(QStringLiteral("SELECT D.ID_ORCAMENTO, D.ID_ORCAMENTO_DETALHE, D.TIPO "
                                    "FROM KARVO_GER.ORCAMENTO_DETALHE D, KARVO_GER.ORCAMENTO O "
                                    "WHERE O.ID_ORCAMENTO = D.ID_ORCAMENTO AND O.ID_PARAMETRO_ORCAMENTO = 1 "
                                    "ORDER BY D.ID_ORCAMENTO_DETALHE"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            lines_.append({q.field(0).asFloat(), q.field(1).asFloat(), q.field(2).asString()});
        QSet<double> budgets;
        for (const Line &l : lines_)
            budgets.insert(l.budget);
        budgets_ = QList<double>(budgets.cbegin(), budgets.cend());
        std::sort(budgets_.begin(), budgets_.end());
        if (lines_.isEmpty())
            throw std::runtime_error("no budget lines visible to karvo_demo");
    }

    const Line &anyLine() { return lines_.at(int(random_.bounded(quint32(lines_.size())))); }

    void perform(const QString &action)
    {
        if (action == QLatin1String("list"))
            list();
        else if (action == QLatin1String("detail"))
            items(anyLine(), nullptr);
        else if (action == QLatin1String("amounts"))
            amounts();
        else if (action == QLatin1String("add"))
            add();
        else if (action == QLatin1String("delete"))
            remove();
        else if (action == QLatin1String("report"))
            report();
        else
            copy();
    }

    void list()
    {
        db::Query q(kConnection);
        q.setSqlLines(budget::budgetListStatement());
        q.setParamNumber(QStringLiteral("ID_ORCAMENTO"), budgets_.at(int(random_.bounded(quint32(budgets_.size())))));
        q.open();
        readAll(q);
    }

    // Opens the line's distribution; with EDIT, runs it on the open items.
    void items(const Line &line, const std::function<void(db::Query &)> &edit)
    {
        db::UpdateSql updates;
        updates.modifySql = budget::lineItemUpdateStatement();
        db::Query q(kConnection);
        q.setSqlLines(budget::lineItemsStatement());
        q.setCachedUpdates(true);
        q.setUpdateSql(&updates);
        bindLine(q, line);
        q.setParamText(QStringLiteral("TIPO"), line.type);
        q.open();
        readAll(q);
        if (edit)
            edit(q);
        q.close();
        q.setUpdateSql(nullptr);
    }

    void amounts()
    {
        items(anyLine(), [this](db::Query &q) {
            if (q.isEmpty())
                return;
            q.moveTo(int(random_.bounded(quint32(q.recordCountReadingAll()))));
            q.edit();
            q.field(QStringLiteral("VALOR_EMPENHO")).setAsFloat(double(1 + random_.bounded(5000)) / 100.0);
            q.post();
            q.saveUpdates();
        });
    }

    void add()
    {
        const Line line = anyLine();
        db::Query offered(kConnection);
        offered.setSqlLines(budget::commitmentSearchStatement());
        bindLine(offered, line);
        offered.setParamText(QStringLiteral("TIPO"), line.type);
        offered.open();
        if (offered.isEmpty())
            return;
        offered.moveTo(int(random_.bounded(quint32(offered.recordCountReadingAll()))));
        const double code = offered.field(QStringLiteral("CODIGO_EMPENHO")).asFloat();
        offered.close();
        db::Query insert(kConnection);
        insert.setSqlLines(budget::commitmentInsertStatement());
        bindLine(insert, line);
        insert.setParamNumber(QStringLiteral("CODIGO_EMPENHO"), code);
        try {
            insert.execSql();
        } catch (const db::DatabaseError &error) {
            if (db::isConnectionLost(error))  // committed or not: the reply never came
                out_ << "U " << qint64(line.line) << ' ' << qint64(code) << '\n';
            throw;
        }
        out_ << "I " << qint64(line.line) << ' ' << qint64(code) << '\n';
        mine_.append({line, code});
    }

    // Deletes an item this controller added (so that its record of what is on the server holds).
    void remove()
    {
        if (mine_.isEmpty())
            return;
        const int which = int(random_.bounded(quint32(mine_.size())));
        const auto [line, code] = mine_.at(which);
        double id = 0;
        items(line, [&](db::Query &q) {
            if (q.locate(QStringLiteral("CODIGO_EMPENHO"), code))
                id = q.field(QStringLiteral("ID_ITEM_ORCAMENTO")).asFloat();
        });
        if (id == 0) {
            mine_.removeAt(which);  // an insert whose reply was lost and that did not commit
            return;
        }
        db::Query del(kConnection);
        del.setSqlLines(budget::lineItemDeleteStatement());
        del.setParamNumber(QStringLiteral("ID_ITEM_ORCAMENTO"), id);
        try {
            del.execSql();
        } catch (const db::DatabaseError &error) {
            if (db::isConnectionLost(error))
                out_ << "U " << qint64(line.line) << ' ' << qint64(code) << '\n';
            throw;
        }
        mine_.removeAt(which);
        out_ << "D " << qint64(line.line) << ' ' << qint64(code) << '\n';
    }

    void report()
    {
        const Line line = anyLine();
        db::Query q(kConnection);
        q.setSqlLines(budget::reportItemsStatement());
        bindLine(q, line);
        q.open();
        readAll(q);
    }

    // Copies a budget to a period of this controller's own (years 2200 onwards, a month each).
    void copy()
    {
        const double source = budgets_.at(int(random_.bounded(quint32(budgets_.size()))));
        ++copies_;
        const int year = 2200 + id_ * 4 + (copies_ - 1) / 12;
        const int month = (copies_ - 1) % 12 + 1;
        db::Query check(kConnection);
        check.setSqlLines(budget::copyPeriodCheckStatement());
        check.setParamText(QStringLiteral("ANO"), QString::number(year));
        check.setParamText(QStringLiteral("MES"), QString::number(month));
        check.open();
        check.close();
        db::Query objectOf(kConnection);
        objectOf.setSqlText(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM KARVO_GER.ORCAMENTO WHERE ID_ORCAMENTO = :ID"));
        objectOf.setParamNumber(QStringLiteral("ID"), source);
        objectOf.open();
        const double object = objectOf.field(0).asFloat();
        db::Query copy(kConnection);
        copy.setSqlLines(budget::copyDistributionStatement());
        copy.setParamNumber(QStringLiteral("p_id_parametro_orcamento"), 1);
        copy.setParamText(QStringLiteral("p_ano"), QString::number(year));
        copy.setParamText(QStringLiteral("p_mes"), QString::number(month));
        copy.setParamNumber(QStringLiteral("p_codigo_objeto_custo"), object);
        copy.setParamNumber(QStringLiteral("p_id_orcamento"), source);
        copy.execSql();
        out_ << "C " << qint64(source) << ' ' << year << ' ' << month << '\n';
    }

    int id_;
    QTextStream &out_;
    QRandomGenerator random_;
    QList<Line> lines_;
    QList<double> budgets_;
    QList<std::pair<Line, double>> mine_;
    int copies_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The driver

QSqlDatabase admin(const QString &database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("load_admin"));
    db.setHostName(qEnvironmentVariable("PGHOST"));
    db.setDatabaseName(database);
    db.setUserName(QStringLiteral("karvo_admin"));
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    return db;
}

QVariant value(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
    return q.next() ? q.value(0) : QVariant();
}

// Proportional set size of the server's processes (postmaster and every backend), in KiB: the
// shared buffers counted once, split among those that touch them.
qint64 serverMemoryKiB(QSqlDatabase db)
{
    const qint64 postmaster = value(db, QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    QFile status(QStringLiteral("/proc/%1/status").arg(postmaster));
    qint64 parent = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &l : status.readAll().split('\n'))
            if (l.startsWith("PPid:"))
                parent = l.mid(5).trimmed().toLongLong();
    }
    qint64 total = 0;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pid : proc.entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 p = pid.toLongLong(&number);
        if (!number)
            continue;
        QFile st(QStringLiteral("/proc/%1/status").arg(p));
        if (!st.open(QIODevice::ReadOnly))
            continue;
        qint64 pp = 0;
        for (const QByteArray &l : st.readAll().split('\n'))
            if (l.startsWith("PPid:"))
                pp = l.mid(5).trimmed().toLongLong();
        if (p != parent && pp != parent)
            continue;
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(p));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &l : rollup.readAll().split('\n'))
            if (l.startsWith("Pss:"))
                total += l.mid(4).trimmed().split(' ').first().toLongLong();
    }
    return total;
}

double percentile(QList<qint64> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype index = std::min<qsizetype>(values.size() - 1, qsizetype(p * double(values.size())));
    return double(values.at(index)) / 1000.0;
}

int drive(int users, int seconds, const QString &database, int killEveryMs)
{
    QTextStream out(stdout);
    QSqlDatabase db = admin(database);
    QSqlQuery(db).exec(QStringLiteral("SELECT pg_stat_reset()"));
    const qint64 commitsBefore = value(db, QStringLiteral("SELECT xact_commit + xact_rollback FROM pg_stat_database "
                                                          "WHERE datname = current_database()"))
                                     .toLongLong();
    const QString itemsBefore = QStringLiteral("CREATE TEMP TABLE antes AS SELECT id_orcamento_detalhe, codigo_empenho "
                                               "FROM karvo_ger.item_orcamento");
    QSqlQuery(db).exec(itemsBefore);

    qputenv("KARVO_LOAD_DATABASE", database.toUtf8());
    const QString go = QDir::temp().filePath(QStringLiteral("karvo-load-go-%1").arg(QCoreApplication::applicationPid()));
    QFile::remove(go);
    qputenv("KARVO_LOAD_GO", go.toUtf8());
    QList<std::shared_ptr<QProcess>> controllers;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < users; ++i) {
        auto p = std::make_shared<QProcess>();
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({QStringLiteral("--controller"), QString::number(i), QString::number(seconds)});
        // In a deployment each controller's program runs on its own desk; here they share the cores
        // with the server and this driver, whose kills and samples must keep to their schedule.
        p->setChildProcessModifier([] { (void)::nice(10); });
        p->start();
        controllers << p;
    }
    // Every session open, then all begin.
    auto sessions = [&db] {
        return value(db, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = 'karvo_demo'")).toInt();
    };
    while (sessions() < users && clock.elapsed() < 300000)
        QThread::msleep(250), QCoreApplication::processEvents();
    const double startUp = double(clock.elapsed()) / 1000.0;
    QFile(go).open(QIODevice::WriteOnly);
    clock.restart();
    // While they work: a backend of a controller killed now and then, on a thread and a session of
    // its own so that the kills keep their pace while the samples below walk /proc.
    std::atomic<int> kills = 0;
    std::atomic<bool> working = true;
    std::thread killer([&] {
        if (killEveryMs <= 0)
            return;
        {
            QSqlDatabase kdb = QSqlDatabase::cloneDatabase(db, QStringLiteral("load_killer"));
            if (!kdb.open())
                return;
            QRandomGenerator random(4242);
            QElapsedTimer since;
            since.start();
            while (working) {
                QThread::msleep(50);
                if (since.elapsed() < killEveryMs)
                    continue;
                since.restart();
                try {
                    const QVariant pid = value(kdb, QStringLiteral("SELECT pid FROM pg_stat_activity WHERE usename = "
                                                                    "'karvo_demo' ORDER BY random() LIMIT 1"));
                    if (pid.isValid()
                        && value(kdb, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.toInt())).toBool())
                        ++kills;
                } catch (const std::exception &error) {
                    std::fprintf(stderr, "kill: %s\n", error.what());
                }
            }
            kdb.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("load_killer"));
    });
    qint64 peakConnections = 0, peakMemory = 0;
    // Until the last controller ends (200 processes take a while to start on a busy machine).
    auto running = [&controllers] {
        return std::any_of(controllers.cbegin(), controllers.cend(),
                           [](const auto &p) { return p->state() != QProcess::NotRunning; });
    };
    while (running() && clock.elapsed() < (seconds + 180) * 1000LL) {
        QThread::msleep(250);
        QCoreApplication::processEvents();
        peakConnections = std::max(peakConnections,
                                   value(db, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE backend_type = "
                                                            "'client backend'"))
                                       .toLongLong());
        peakMemory = std::max(peakMemory, serverMemoryKiB(db));
    }
    working = false;
    killer.join();
    // Per action: durations; per kind: errors; and what each controller committed.
    QMap<QString, QList<qint64>> durations;
    QMap<QString, int> errors;
    QMap<QString, int> messages;  // texts of the errors without a code
    // Only the controller that added an item deletes it, and a line takes a commitment once: an
    // item touched by any controller is on the server at the end exactly when some controller's
    // own record still holds it (another controller may have added it again after a delete).
    QSet<QString> inserted, touched, uncertain;
    int insertsReported = 0, deletesReported = 0;
    QList<QStringList> copies;
    int failedControllers = 0;
    for (auto &p : controllers) {
        if ((p->state() != QProcess::NotRunning && !p->waitForFinished(120000)) || p->exitStatus() != QProcess::NormalExit
            || p->exitCode() != 0) {
            ++failedControllers;
            std::fprintf(stderr, "controller failed: %s\n", p->readAllStandardError().constData());
        }
        QSet<QString> mine;
        for (const QByteArray &raw : p->readAllStandardOutput().split('\n')) {
            const QStringList f = QString::fromUtf8(raw).split(u' ');
            if (f.size() < 2)
                continue;
            if (f[0] == QLatin1String("A"))
                durations[f[1]] << f[2].toLongLong();
            else if (f[0] == QLatin1String("E"))
                ++errors[f[1] + u'/' + f[2]];
            else if (f[0] == QLatin1String("I"))
                mine.insert(f[1] + u' ' + f[2]), touched.insert(f[1] + u' ' + f[2]), ++insertsReported;
            else if (f[0] == QLatin1String("D"))
                mine.remove(f[1] + u' ' + f[2]), touched.insert(f[1] + u' ' + f[2]), ++deletesReported;
            else if (f[0] == QLatin1String("U"))
                uncertain.insert(f[1] + u' ' + f[2]);
            else if (f[0] == QLatin1String("C"))
                copies << f.mid(1);
            else if (f[0] == QLatin1String("M") && f.size() > 2)
                ++messages[f[1] + QStringLiteral(": ") + f.mid(2).join(u' ')];
        }
        inserted.unite(mine);
    }
    const double elapsed = double(clock.elapsed()) / 1000.0;
    QFile::remove(go);
    const qint64 transactions = value(db, QStringLiteral("SELECT xact_commit + xact_rollback FROM pg_stat_database "
                                                         "WHERE datname = current_database()"))
                                    .toLongLong()
                                - commitsBefore;

    out << "users " << users << ", " << seconds << " s together (" << QString::number(startUp, 'f', 1)
        << " s to open and set up the sessions first), a backend killed every " << killEveryMs << " ms (" << kills.load()
        << " killed)\n";
    int actions = 0;
    for (auto it = durations.cbegin(); it != durations.cend(); ++it)
        actions += int(it->size());
    // Outside a save each statement commits on its own: the server's transactions are about its statements.
    out << "actions " << actions << " (" << QString::number(actions / elapsed, 'f', 1) << "/s), server transactions "
        << QString::number(transactions / elapsed, 'f', 1) << "/s\n";
    out << "p95 ms per action:";
    for (auto it = durations.cbegin(); it != durations.cend(); ++it)
        out << ' ' << it.key() << ' ' << QString::number(percentile(*it, 0.95), 'f', 1) << " (" << it->size() << ')';
    out << "\nerrors:";
    for (auto it = errors.cbegin(); it != errors.cend(); ++it)
        out << ' ' << it.key() << ' ' << *it;
    for (auto it = messages.cbegin(); it != messages.cend(); ++it)
        out << "\n  without a code, " << *it << "x: " << it.key();
    out << "\npeak client connections " << peakConnections << ", peak server memory (PSS) "
        << QString::number(double(peakMemory) / 1024.0, 'f', 0) << " MiB\n";

    // Invariants, on the server.
    int broken = failedControllers;
    auto check = [&](const QString &what, bool ok) {
        out << (ok ? "held:   " : "BROKEN: ") << what << '\n';
        broken += ok ? 0 : 1;
    };
    QSqlQuery q(db);
    QSet<QString> present;
    q.exec(QStringLiteral("SELECT id_orcamento_detalhe::bigint || ' ' || codigo_empenho::bigint FROM karvo_ger.item_orcamento"));
    while (q.next())
        present.insert(q.value(0).toString());
    int lost = 0, doubled = 0, undeleted = 0;
    for (const QString &item : std::as_const(touched)) {
        if (uncertain.contains(item))
            continue;
        lost += inserted.contains(item) && !present.contains(item);
        undeleted += !inserted.contains(item) && present.contains(item);
    }
    doubled = value(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM karvo_ger.item_orcamento "
                                       "GROUP BY id_orcamento_detalhe, codigo_empenho HAVING count(*) > 1) d"))
                  .toInt();
    check(QStringLiteral("no item lost (nor a deleted one back): %1 inserts reported, %2 deletes, %3 whose reply was lost")
              .arg(insertsReported).arg(deletesReported).arg(uncertain.size()),
          lost == 0 && undeleted == 0);
    check(QStringLiteral("no item doubled"), doubled == 0);
    // The distributed amount of every line as the list shows it to a controller, against the
    // items summed apart by the administrator.
    QHash<qint64, double> sums;
    q.exec(QStringLiteral("SELECT id_orcamento_detalhe::bigint, sum(valor_empenho)::float8 FROM karvo_ger.item_orcamento "
                          "GROUP BY 1"));
    while (q.next())
        sums.insert(q.value(0).toLongLong(), q.value(1).toDouble());
    int wrongTotals = 0, listedLines = 0;
    {
        host::HostSession viewer(controllerOptions(database), 1);
        db::Database session(kConnection);
        session.adopt(viewer.handle());
        QSqlQuery budgets(db);
        budgets.exec(QStringLiteral("SELECT id_orcamento FROM karvo_ger.orcamento WHERE id_parametro_orcamento = 1"));
        while (budgets.next()) {
            db::Query list(kConnection);
            list.setSqlLines(budget::budgetListStatement());
            list.setParamNumber(QStringLiteral("ID_ORCAMENTO"), budgets.value(0).toDouble());
            list.open();
            double listed = 0;
            for (list.first(); !list.eof(); list.next()) {
                const double distributed = list.field(QStringLiteral("DISTRIBUIDO")).asFloat();
                listed += distributed;
                ++listedLines;
                wrongTotals += std::abs(distributed - sums.value(qint64(list.field(QStringLiteral("ID_ORCAMENTO_DETALHE")).asFloat()))) > 0.005;
            }
            if (!list.isEmpty()) {
                list.first();
                wrongTotals += std::abs(list.field(QStringLiteral("TOTAL_DISTRIBUIDO")).asFloat() - listed) > 0.005;
            }
        }
        session.release();
    }
    check(QStringLiteral("every line's distributed total is the sum of its items (%1 lines listed)").arg(listedLines),
          wrongTotals == 0 && listedLines > 0);
    int partial = 0;
    for (const QStringList &c : std::as_const(copies)) {
        const QString target = QStringLiteral("FROM karvo_ger.orcamento o WHERE o.id_parametro_orcamento = 1 AND o.ano = %1 "
                                              "AND o.mes = %2 AND o.codigo_objeto_custo = (SELECT codigo_objeto_custo "
                                              "FROM karvo_ger.orcamento WHERE id_orcamento = %3)")
                                   .arg(c[1], c[2], c[0]);
        const int lines = value(db, QStringLiteral("SELECT count(*) FROM karvo_ger.orcamento_detalhe WHERE id_orcamento IN "
                                                   "(SELECT o.id_orcamento %1)").arg(target)).toInt();
        const int source = value(db, QStringLiteral("SELECT count(*) FROM karvo_ger.orcamento_detalhe WHERE id_orcamento = %1")
                                         .arg(c[0])).toInt();
        partial += lines != source;
    }
    // Copies whose reply was lost or that failed: their target holds all lines or none.
    const int halfCopies = value(db, QStringLiteral(
        "SELECT count(*) FROM karvo_ger.orcamento t WHERE t.ano >= 2200 AND NOT EXISTS ("
        "  SELECT 1 FROM karvo_ger.orcamento s WHERE s.id_parametro_orcamento = t.id_parametro_orcamento "
        "     AND s.codigo_objeto_custo = t.codigo_objeto_custo AND s.ano < 2200 "
        "     AND (SELECT count(*) FROM karvo_ger.orcamento_detalhe WHERE id_orcamento = s.id_orcamento) = "
        "         (SELECT count(*) FROM karvo_ger.orcamento_detalhe WHERE id_orcamento = t.id_orcamento))")).toInt();
    check(QStringLiteral("every copy complete or absent: %1 copies reported").arg(copies.size()),
          partial == 0 && halfCopies == 0);
    // The clean-up runs when session rows are written: one row written and removed by the checker.
    QSqlQuery(db).exec(QStringLiteral("INSERT INTO karvo.karvo_session (name) VALUES ('verificacao')"));
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM karvo.karvo_session WHERE name = 'verificacao'"));
    const int leftRows = value(db, QStringLiteral("SELECT count(*) FROM karvo.karvo_session_dados")).toInt();
    check(QStringLiteral("no session row left behind"), leftRows == 0);
    if (failedControllers > 0)
        out << "BROKEN: " << failedControllers << " controllers ended with an error\n";
    out.flush();
    db.close();
    return broken == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() >= 4 && args.at(1) == QLatin1String("--controller")) {
            QTextStream out(stdout);
            Controller(args.at(2).toInt(), out).run(args.at(3).toInt());
            return 0;
        }
        if (args.size() < 4) {
            std::fputs("usage: bench_load USERS SECONDS DATABASE [KILL_EVERY_MS]\n", stderr);
            return 2;
        }
        const int result = drive(args.at(1).toInt(), args.at(2).toInt(), args.at(3),
                                 args.size() > 4 ? args.at(4).toInt() : 1000);
        QSqlDatabase::removeDatabase(QStringLiteral("load_admin"));
        return result;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
