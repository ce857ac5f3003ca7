#pragma once

#include <QString>

// The statements of the framework's forms, in the suite's Oracle dialect.
namespace karvo::framework {

// The session's insert, update and delete refusals as "NO_INSERT", "NO_UPDATE", "NO_DELETE"
// (1 refuses, 0 or nothing allows).
QString permissionFlagsStatement();

}  // namespace karvo::framework
