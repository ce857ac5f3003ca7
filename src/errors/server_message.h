#pragma once

#include <QString>

// The database's message function answers in Portuguese (its texts belong to the server and
// are kept as the server writes them). Its fixed answers, one per kind of error (lost
// connection, duplicate, reference, check, not null, permission), are shown in the user's
// language; any other text (a routine's own message, a raw error) is shown as it came.
namespace karvo::errors {

// SHOWN in the active language when it is one of the fixed answers; otherwise SHOWN.
QString serverMessageInLanguage(const QString &shown);

// Whether SHOWN is one of the fixed answers that the module translates.
bool isKnownServerMessage(const QString &shown);

}  // namespace karvo::errors
