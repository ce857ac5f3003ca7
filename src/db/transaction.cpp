#include "db/transaction.h"

#include "db/database.h"
#include "db/database_error.h"

namespace karvo::db {

Transaction::Transaction(Database &database)
    : database_(database), owner_(!database.inTransaction())
{
    if (owner_)
        database_.startTransaction();
}

Transaction::~Transaction()
{
    try {
        rollback();
    } catch (const DatabaseError &) {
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
