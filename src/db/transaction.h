#pragma once

namespace karvo::db {

class Database;

// A unit of work on one connection: begins a transaction unless one is already open (then it
// joins it and leaves the outcome to whoever opened it), commits on commit(), and rolls back
// in its destructor when the work did not get that far. Saves of the windows go through it:
//
//     Transaction work(database);
//     ...statements...
//     work.commit();
class Transaction {
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Commits what this guard began; a joined transaction is left open for its owner.
    void commit();
    // Rolls back now what this guard began (no-op when joined or already ended).
    void rollback();

    // True when this guard began the transaction; false when it joined an open one.
    bool ownsTransaction() const { return owner_; }

private:
    Database &database_;
    bool owner_;
    bool finished_ = false;
};

}  // namespace karvo::db
