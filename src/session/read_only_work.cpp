#include "session/read_only_work.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "session/data_module.h"

#include <QCoreApplication>

#include <cmath>

namespace karvo::session {

QString readOnlyWork()
{
    const QString main = QStringLiteral("Data_Base");
    db::Database *readOnly = db::Database::find(QString::fromLatin1(kReadOnlyConnection));
    if (!readOnly)
        return main;
    if (readOnly->isConnected())
        return readOnly->name();
    try {
        readOnly->open();
        return readOnly->name();
    } catch (const db::DatabaseError &) {
        // No standby now: the work is read on the primary, as without the setting.
        readOnly->close();
        return main;
    }
}

QString replicaLagNote(const QString &connection)
{
    if (connection.compare(QLatin1String(kReadOnlyConnection), Qt::CaseInsensitive) != 0 || !DataModule_Library)
        return {};
    // Caught up when everything received is replayed: the last replay's time then says only
    // how long the primary has been idle.
    db::Query lag(connection);
    lag.setSqlText(QStringLiteral(
        "SELECT CASE WHEN NOT pg_is_in_recovery() OR pg_last_wal_receive_lsn() = pg_last_wal_replay_lsn() THEN 0 "
        "ELSE COALESCE(EXTRACT(EPOCH FROM clock_timestamp() - pg_last_xact_replay_timestamp()), 0) END ATRASO, "
        "TO_CHAR(COALESCE(pg_last_xact_replay_timestamp(), clock_timestamp()), 'HH24:MI:SS') DADOS_DE FROM DUAL"));
    lag.open();
    const double seconds = lag.field(QStringLiteral("ATRASO")).asFloat();
    if (seconds <= DataModule_Library->readOnlyLagWarningSeconds())
        return {};
    return QCoreApplication::translate("ReadOnlyWork", "Dados de %1 (réplica atrasada %2 s)")
        .arg(lag.field(QStringLiteral("DADOS_DE")).asString())
        .arg(qint64(std::floor(seconds)));
}

QString withReplicaLag(const QString &title, const QString &connection)
{
    const QString note = replicaLagNote(connection);
    return note.isEmpty() ? title : title + QStringLiteral(" — ") + note;
}

}  // namespace karvo::session
