#pragma once

#include "budget/item_import_rules.h"

#include <QString>

// Importing a distribution: what the rows are checked against, read from the database, and
// the one call that writes them. No widgets.
namespace karvo::budget {

// What an import into budget BUDGET is checked against: the lines the list shows (only LINE
// when it is not 0, the distribution detail's own) with their items, and every commitment.
// MAY_CHANGE and MAY_INSERT are the window's permission flags.
ImportContext readImportContext(double budget, double line, bool mayChange, bool mayInsert);

// Writes the accepted rows of JUDGEMENT into BUDGET in one call, as FILE_NAME's import: all of
// them or, on any error (which is thrown), none.
void applyImport(double budget, const QString &fileName, const ImportJudgement &judgement);

}  // namespace karvo::budget
