#pragma once

#include <QtGlobal>

class QSqlDatabase;

// What the three exports do, callable from C++. Each throws on failure; the exports hand the
// error to the exception hook, so none escapes into the host.
namespace karvo::module {

void DBSync(QSqlDatabase *handle);
void Ex_F_Item_Orcamento(bool modal);
void LibExit();

// Whether the server's and the local clock (day counts) agree for a modal window: they may
// differ by 3 hours at most, exactly 3 hours included.
bool clocksAgree(double server, double local);

// The clock refusal, in Portuguese; shown through QCoreApplication::translate with kClockContext.
inline constexpr auto kClockContext = "ModuleEntry";
inline constexpr auto kClockMessage =
    QT_TRANSLATE_NOOP("ModuleEntry", "Data/hora do servidor é muito diferente do computador local.");

}  // namespace karvo::module
