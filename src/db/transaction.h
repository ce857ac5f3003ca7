#pragma once

namespace karvo::db {

class Database;

// A unit of work on one connection: begins a transaction unless one is already open, commits
// on commit(), and rolls back in its destructor when the work did not get that far. Every save
// of the windows goes through it; none commits or rolls back by hand:
//
//     Transaction work(database);
//     ...statements...
//     work.commit();
class Transaction {
public:
    // What becomes of a transaction that is open when the guard starts.
    enum class IfOpen {
        Join,      // the guard joins it and leaves the outcome to whoever opened it
        TakeOver,  // the guard makes it its own: committed with the work, rolled back if it fails
    };

    explicit Transaction(Database &database, IfOpen ifOpen = IfOpen::Join);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Commits what this guard began; a joined transaction is left open for its owner.
    void commit();
    // Rolls back now what this guard began (no-op when joined or already ended).
    void rollback();

    // True when this guard began the transaction or took it over; false when it joined one.
    bool ownsTransaction() const { return owner_; }

private:
    Database &database_;
    bool owner_;
    bool finished_ = false;
};

}  // namespace karvo::db
