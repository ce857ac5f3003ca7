#pragma once

#include "framework/messages.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace karvo::db {
class Database;
}

// Helpers for window tests: a recorder that answers message boxes, actions run on the next
// modal window, screenshots beside the test binary, and a demo session behind "Data_Base".
namespace karvo::test {

// Answers every message box with ANSWER (Ok by default) and records it; restores real boxes
// when it goes.
class MessageLog {
public:
    explicit MessageLog(QMessageBox::StandardButton answer = QMessageBox::Ok);
    ~MessageLog();
    const QList<karvo::messages::Box> &boxes() const { return *boxes_; }
    QStringList texts() const;

private:
    std::shared_ptr<QList<karvo::messages::Box>> boxes_;
};

// Runs ACT on the next modal window as soon as it shows (the modal loop keeps running). ACT
// must end the window; one it leaves open (a check failed) is closed.
void whenModal(std::function<void(QWidget *modal)> act);

// Where screenshots go: beside the test binary.
QString screenshotPath(const QString &name);

// The top-level windows still visible: a test leaves none behind.
QList<QWidget *> visibleWindows();

// A session on a private copy of the demo database, adopted by the connection "Data_Base".
class DemoSession {
public:
    // TAG names the database copy; LOGIN is the session's user.
    DemoSession(const QString &tag, const QString &login);
    ~DemoSession();
    QString databaseName() const { return databaseName_; }
    karvo::db::Database &database() { return *database_; }
    // The host's own session that "Data_Base" adopted; adopt() takes it up again after a test
    // closed the connection.
    QSqlDatabase host() const;
    void adopt();
    // A separate admin session on the same database, to arrange and read rows.
    QSqlDatabase admin() const;

private:
    QString databaseName_;
    QString hostConnection_;
    QString adminConnection_;
    std::unique_ptr<karvo::db::Database> database_;
};

}  // namespace karvo::test
