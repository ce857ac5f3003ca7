#pragma once

#include <QString>

// Read-only work (the report's items, the year chart, the history) may run on a standby: the
// installation settings' [read_only] connection. Writes never do: they stay on "Data_Base".
namespace karvo::session {

inline constexpr auto kReadOnlyConnection = "Data_Base_Leitura";

// The connection read-only work runs on: the read-only one, opened (and set up as the main one)
// on first use; the main connection when the settings name none or it cannot be opened now.
QString readOnlyWork();

// "Dados de HH:MM:SS (réplica atrasada N s)" when CONNECTION is the read-only one and its server
// replays the primary's changes more than the settings' lag_warning seconds late; else empty.
QString replicaLagNote(const QString &connection);

// TITLE, with the note above after it when there is one.
QString withReplicaLag(const QString &title, const QString &connection);

}  // namespace karvo::session
