#include "db/transaction.h"

#include "db/database.h"
#include "db/database_error.h"

#include <exception>

namespace karvo::db {

Transaction::Transaction(Database &database, IfOpen ifOpen)
    : database_(database), owner_(true)
{
    if (!database_.inTransaction())
        database_.startTransaction();
    else
        owner_ = ifOpen == IfOpen::TakeOver;
}

Transaction::~Transaction()
{
    try {
        rollback();
    } catch (const std::exception &) {
        // Already unwinding from the failure that matters; a lost connection ends the
        // transaction on the server anyway.
    }
}

void Transaction::commit()
{
    if (finished_)
        return;
    finished_ = true;
    if (owner_)
        database_.commit();
}

void Transaction::rollback()
{
    if (finished_)
        return;
    finished_ = true;
    if (owner_ && database_.inTransaction())
        database_.rollback();
}

}  // namespace karvo::db
