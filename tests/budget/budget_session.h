#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

namespace karvo::host {
class HostSession;
}

// The module as the host runs it, on a private copy of the demo database: module start, a host
// session of LOGIN set up as the suite sets it up (role, national-language settings, company 1),
// and DBSync adopting it, so that the connection "Data_Base" is the host's session.
namespace karvo::test {

class BudgetSession {
public:
    BudgetSession();
    ~BudgetSession();

    // LOGIN: the demo login the host's session uses (karvo_demo unless a test says otherwise).
    void setUp(const QString &tag, const QString &login = QString());
    void tearDown();

    QString databaseName() const { return databaseName_; }

    // Runs SQL as the cluster's superuser on the test database (fixtures of a test).
    void admin(const QString &sql) const;
    // The first column of the first row of SQL, run as the superuser; invalid when no row.
    QVariant adminValue(const QString &sql) const;

    // Budget 10101's line LINE set to BUDGETED and TYPE, with exactly the items (commitment,
    // amount); the other lines keep the demo's figures.
    void arrangeLine(qint64 line, double budgeted, const QString &type, const QList<QPair<int, double>> &items) const;

    // Budget 10101 with lines at the amount columns' limit: line kLimitLine (the cost object of
    // line 1010105) of 9.999.999.999.999,99 over 48 items of as much each, and 99 more lines of as
    // much, so that the budget totals 1.000.000.000.138.299,00 in more lines than a page. Gone
    // again with removeLinesAtTheLimit.
    static constexpr qint64 kLimitLine = 7780000;
    void addLinesAtTheLimit() const;
    void removeLinesAtTheLimit() const;

private:
    QString databaseName_;
    std::unique_ptr<karvo::host::HostSession> host_;
};

}  // namespace karvo::test
