// The yardstick of the start-up figure: a bare Qt program that shows a table window the size of
// the budget item window, with six titled columns and ten rows, saves it as a PNG once it is up
// and ends, as `karvo-host --screenshot PATH` does with the budget item window.
//
// With --with-session it also opens a plain PostgreSQL session (the demo database named by
// KARVO_DEMO_PGHOST and KARVO_DEMO_DATABASE, one "SELECT 1") on a thread of its own while the
// window is made, and waits for it before showing: the least any host that brings its own
// session pays, before its set-up statements and the module's work.
#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <thread>

namespace {

bool openSession()
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("yardstick"));
        db.setHostName(qEnvironmentVariable("KARVO_DEMO_PGHOST"));
        db.setDatabaseName(qEnvironmentVariable("KARVO_DEMO_DATABASE"));
        db.setUserName(QStringLiteral("karvo_demo"));
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(QStringLiteral("SELECT 1")) && query.next();
        }
        if (!ok)
            std::fprintf(stderr, "session: %s\n", qPrintable(db.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("yardstick"));
    return ok;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool withSession = argc == 3 && std::strcmp(argv[1], "--with-session") == 0;
    if (argc != 2 && !withSession) {
        std::fprintf(stderr, "usage: %s [--with-session] PATH.png\n", argv[0]);
        return 2;
    }
    bool sessionOk = true;
    std::thread session;
    if (withSession)
        session = std::thread([&] { sessionOk = openSession(); });

    QStandardItemModel model(10, 6);
    model.setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Objeto de Custo"),
                                     QStringLiteral("Tipo"), QStringLiteral("Orçado"),
                                     QStringLiteral("Distribuido"), QStringLiteral("Saldo")});
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            model.setItem(row, column, new QStandardItem(QString::number(row * 1000.5 + column, 'f', 2)));
    QTableView view;
    view.setModel(&model);
    view.resize(1008, 609);
    if (session.joinable())
        session.join();
    view.show();
    bool saved = false;
    QTimer::singleShot(0, &view, [&] {
        saved = view.grab().save(QString::fromLocal8Bit(argv[argc - 1]), "PNG");
        view.close();
    });
    app.exec();
    return saved && sessionOk ? 0 : 1;
}
