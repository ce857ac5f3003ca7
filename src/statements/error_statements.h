#pragma once

#include <QString>
#include <QStringList>

// The error dialog's statements and the accounting inconsistency list's, in the suite's Oracle
// dialect.
namespace karvo::errors {

// The short message for a server error text (bind :1), as "mensagem".
QString errorMessageStatement();

// Records the accounting inconsistencies of the session, then, once they were shown, clears
// them. Each is one anonymous block, given line by line.
QStringList recordInconsistenciesStatement();
QStringList clearInconsistenciesStatement();

// The recorded inconsistencies, by date and kind.
QStringList inconsistencyListStatement();

}  // namespace karvo::errors
