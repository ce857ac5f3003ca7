#pragma once

// The user's record permissions, as the suite's package reports them for the session: a flag is
// set exactly when its function answers 1 (0, null or any other number allow).
namespace karvo::framework {

struct Permissions {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs on "Data_Base"; a failure of the statement propagates.
Permissions LePermissoes();

}  // namespace karvo::framework
