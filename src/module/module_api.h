#pragma once

class QSqlDatabase;

// The module's exports, as a host resolves them from libkarvo_item_orcamento.so. The host
// creates its QApplication before loading the module, then calls DBSync, Ex_F_Item_Orcamento
// (as often as the user opens the window) and LibExit, in that order, and unloads it.
namespace karvo::module_api {

inline constexpr auto kLibraryName = "karvo_item_orcamento";

// Adopts the host's open connection (its QSqlDatabase, which stays the host's), reads and
// deletes the host's "*BDE*" rows of karvo.karvo_session and sets the language.
using DBSyncFunction = void (*)(void *unused, QSqlDatabase *handle, void *unused2);
inline constexpr auto kDBSync = "DBSync";

// Opens the budget item window; modal when the low byte of MODAL is not 0.
using ExFItemOrcamentoFunction = void (*)(void *unused, unsigned int modal);
inline constexpr auto kExFItemOrcamento = "Ex_F_Item_Orcamento";

// Frees everything the module made; nothing may be called after it.
using LibExitFunction = void (*)();
inline constexpr auto kLibExit = "LibExit";

}  // namespace karvo::module_api
