#pragma once

#include <QStringList>

// One of the sessions of the concurrency test, run as a process of its own:
//     tst_budget --detail-worker SESSION DATABASE LINE...
// On its own connection it adds commitments to each LINE (of budget 10101) and writes their
// amounts, through the statements and the update object of the distribution windows; it prints
// "item LINE CODE" for each insert that committed and "amount LINE CODE VALUE" for each amount
// write that committed. Returns the process's exit code.
int runDetailWorker(const QStringList &arguments);
