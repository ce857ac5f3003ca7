// The module's entry points as a host calls them: the three exports, on a session set up as a
// host sets it up, with the module started as loading it starts it.
#include "module/module_application.h"
#include "module/module_entry.h"

#include "session/host_connection.h"
#include "session/message_recorder.h"

#include "budget/u_item_orcamento.h"
#include "errors/u_erro.h"
#include "db/database.h"
#include "db/field.h"
#include "db/query.h"
#include "search/pesquisa_global.h"
#include "search/pesquisa_global2.h"
#include "search/pesquisa_global5.h"
#include "session/data_module.h"
#include "session/date_format.h"
#include "session/session_clock.h"
#include "session/u_karvo.h"
#include "support/test_database.h"
#include "support/window_test_support.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QLocale>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>

using karvo::TF_Erro;
using karvo::DataModule_Library;
using karvo::F_Item_Orcamento;

extern "C" {
void DBSync(void *, QSqlDatabase *handle, void *);
void Ex_F_Item_Orcamento(void *, unsigned int modal);
void LibExit();
}

namespace {

constexpr auto kHost = "module_host";
constexpr double kMinute = 1.0 / (24 * 60);

QWidget *moduleWindow(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

double backendPid(QSqlDatabase db)
{
    return karvo::test::scalar(db, QStringLiteral("SELECT pg_backend_pid()")).toDouble();
}

// The backend the module's statements run on.
double modulePid()
{
    karvo::db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("select pg_backend_pid() pid from dual"));
    q.open();
    return q.field(QStringLiteral("PID")).asFloat();
}

// Watches for the budget window being shown; closes it once the modal loop runs.
class WindowCloser : public QObject {
public:
    WindowCloser() { qApp->installEventFilter(this); }
    ~WindowCloser() override { qApp->removeEventFilter(this); }
    bool shown = false;
    bool wasModal = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("F_Item_Orcamento")) {
            auto *window = static_cast<QWidget *>(watched);
            shown = true;
            wasModal = window->isModal();
            QTimer::singleShot(0, window, &QWidget::close);
        }
        return false;
    }
};

}  // namespace

class ModuleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void startMakesTheModuleWideObjects();
    void dbSyncWithoutRows();
    void dbSyncReadsTheHostsParameters();
    void dbSyncLanguage_data();
    void dbSyncLanguage();
    void secondDbSyncAdoptsTheNewHandle();
    void dbSyncRefusesABadHandle_data();
    void dbSyncRefusesABadHandle();
    void clocksAgree_data();
    void clocksAgree();
    void modalWindow_data();
    void modalWindow();
    void nonModalWindowIgnoresTheClocks_data();
    void nonModalWindowIgnoresTheClocks();
    void serverClockUnreadable();
    void libExitFreesEverything();
    void failedStartRefusesEveryEntryPoint();

private:
    void sync();

    QString database_;
    QSqlDatabase host_;
};

void ModuleTest::initTestCase()
{
    database_ = karvo::test::createDatabase(QStringLiteral("module"));
    host_ = karvo::test::openHostSession(QString::fromLatin1(kHost), database_);
    MessageRecorder messages;
    karvo::ModuleApplication::start();
    QVERIFY(messages.boxes.isEmpty());
}

void ModuleTest::cleanupTestCase()
{
    karvo::clock::setSource({});
    LibExit();
    host_ = QSqlDatabase();
    karvo::test::closeConnection(QString::fromLatin1(kHost));
    karvo::test::closeConnection(QStringLiteral("module_second"));
    karvo::test::closeConnection(QStringLiteral("module_lost"));
    karvo::test::dropDatabase(database_);
}

void ModuleTest::sync()
{
    MessageRecorder messages;
    DBSync(nullptr, &host_, nullptr);
    QVERIFY2(messages.boxes.isEmpty(), messages.boxes.isEmpty() ? "" : qPrintable(messages.boxes.first().text));
}

void ModuleTest::startMakesTheModuleWideObjects()
{
    QWidget *owner = karvo::ModuleApplication::instance()->ownerWindow();
    for (QWidget *dialog : std::initializer_list<QWidget *>{karvo::F_PesquisaGlobal, karvo::F_PesquisaGlobal2, karvo::F_PesquisaGlobal5}) {
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), owner);
        QVERIFY(dialog->isWindow());
        QVERIFY(!dialog->isVisible());
    }
    QVERIFY(!owner->isVisible());
    QVERIFY(DataModule_Library);
    QCOMPARE(DataModule_Library->parent(), karvo::ModuleApplication::instance());
    QVERIFY(!DataModule_Library->Database1->isConnected());  // waits for DBSync
    QCOMPARE(karvo::shortDateFormat(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(karvo::dateToText(QDate(2024, 3, 7)), QStringLiteral("07/03/2024"));
}

void ModuleTest::dbSyncWithoutRows()
{
    sync();
    QCOMPARE(DataModule_Library->Database1->params(), QStringList());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    QCOMPARE(modulePid(), backendPid(host_));
}

void ModuleTest::dbSyncReadsTheHostsParameters()
{
    using karvo::test::writeSessionRow;
    writeSessionRow(host_, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("1"), 2);
    writeSessionRow(host_, QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("3"), 1);
    writeSessionRow(host_, QStringLiteral("*BDE*SERVER NAME"), QStringLiteral("karvo"), 3);
    sync();
    QCOMPARE(DataModule_Library->Database1->params(),
             (QStringList{QStringLiteral("DEFAULT COMPANY=3"), QStringLiteral("LANGUAGE=1"),
                          QStringLiteral("SERVER NAME=karvo")}));
    QCOMPARE(karvo::test::clientScalar(host_, QStringLiteral("SELECT count(*) FROM karvo.karvo_session")).toInt(), 0);
    // Adopting never runs the module's own set-up: the host's company stays.
    QCOMPARE(EmpresaAtual(), QVariant(1));
}

void ModuleTest::dbSyncLanguage_data()
{
    QTest::addColumn<QVariant>("value");  // invalid: no LANGUAGE row
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("yes");

    QTest::newRow("3 is English") << QVariant(QStringLiteral("3")) << 3 << "&Yes";
    QTest::newRow("2 is Spanish") << QVariant(QStringLiteral("2")) << 2 << "&Sí";
    QTest::newRow("no row is Portuguese") << QVariant() << 1 << "&Sim";
    QTest::newRow("not a whole number is Portuguese") << QVariant(QStringLiteral("2.5")) << 1 << "&Sim";
    QTest::newRow("a word is Portuguese") << QVariant(QStringLiteral("English")) << 1 << "&Sim";
    QTest::newRow("an empty value is Portuguese") << QVariant(QString()) << 1 << "&Sim";
}

void ModuleTest::dbSyncLanguage()
{
    QFETCH(QVariant, value);
    if (value.isValid())
        karvo::test::writeSessionRow(host_, QStringLiteral("*BDE*LANGUAGE"), value, 1);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
    sync();
    QTEST(DataModule_Library->siLangDispatcher_Main->activeLanguage(), "language");
    QTEST(QCoreApplication::translate("QPlatformTheme", "&Yes"), "yes");
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
}

void ModuleTest::secondDbSyncAdoptsTheNewHandle()
{
    karvo::test::writeSessionRow(host_, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    sync();
    QCOMPARE(DataModule_Library->Database1->params().size(), 1);

    QSqlDatabase second = karvo::test::openHostSession(QStringLiteral("module_second"), database_,
                                                       QString::fromLatin1(karvo::test::kNarrowLogin));
    MessageRecorder messages;
    DBSync(nullptr, &second, nullptr);
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(DataModule_Library->Database1->params(), QStringList());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    QCOMPARE(modulePid(), backendPid(second));
    // The first host's session goes on.
    QVERIFY(host_.isOpen());
    QCOMPARE(karvo::test::scalar(host_, QStringLiteral("SELECT 1")).toInt(), 1);
    sync();
    QCOMPARE(modulePid(), backendPid(host_));
}

void ModuleTest::dbSyncRefusesABadHandle_data()
{
    QTest::addColumn<bool>("null");
    QTest::addColumn<QString>("message");
    QTest::newRow("no handle") << true << "nulo";
    QTest::newRow("a handle that is not open") << false << "não está conectado";
}

void ModuleTest::dbSyncRefusesABadHandle()
{
    QFETCH(bool, null);
    QFETCH(QString, message);
    {
        QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("module_closed"));
        // DBSync hooks the error dialog in before it adopts the handle, so the refusal reaches it.
        MessageRecorder messages;
        QString shown;
        karvo::test::whenModal([&shown](QWidget *modal) {
            if (auto *dialog = qobject_cast<TF_Erro *>(modal))
                shown = dialog->Memo1->toPlainText();
            modal->close();
        });
        DBSync(nullptr, null ? nullptr : &closed, nullptr);
        QVERIFY(messages.boxes.isEmpty());
        QVERIFY2(shown.contains(message), qPrintable(shown));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("module_closed"));
    sync();
}

void ModuleTest::clocksAgree_data()
{
    QTest::addColumn<double>("server");
    QTest::addColumn<double>("local");
    QTest::addColumn<bool>("agree");

    // A day count with seconds, as the server gives it: 15/05/2024 14:30:17.
    const double server = karvo::db::toDayCount(QDateTime(QDate(2024, 5, 15), QTime(14, 30, 17)));
    auto hoursAway = [&](int hours, int minutes) {
        return karvo::db::toDayCount(QDateTime(QDate(2024, 5, 15), QTime(14, 30, 17)).addSecs(hours * 3600 + minutes * 60));
    };
    QTest::newRow("equal") << server << server << true;
    QTest::newRow("server 2 h 59 min ahead") << server << hoursAway(-2, -59) << true;
    QTest::newRow("server 2 h 59 min behind") << server << hoursAway(2, 59) << true;
    QTest::newRow("server exactly 3 h ahead") << server << hoursAway(-3, 0) << true;
    QTest::newRow("server exactly 3 h behind") << server << hoursAway(3, 0) << true;
    QTest::newRow("server 3 h 1 min ahead") << server << hoursAway(-3, -1) << false;
    QTest::newRow("server 3 h 1 min behind") << server << hoursAway(3, 1) << false;
    QTest::newRow("a day apart") << server << server + 1 << false;
}

void ModuleTest::clocksAgree()
{
    QFETCH(double, server);
    QFETCH(double, local);
    QTEST(karvo::module::clocksAgree(server, local), "agree");
}

void ModuleTest::modalWindow_data()
{
    QTest::addColumn<double>("serverAhead");  // minutes the server is ahead of the local clock
    QTest::addColumn<unsigned int>("flag");
    QTest::addColumn<bool>("opens");

    QTest::newRow("server 2 h 59 min ahead: opens") << 179.0 << 1u << true;
    QTest::newRow("server 2 h 59 min behind: opens") << -179.0 << 1u << true;
    QTest::newRow("server 3 h 1 min ahead: refused") << 181.0 << 1u << false;
    QTest::newRow("server 3 h 1 min behind: refused") << -181.0 << 1u << false;
    QTest::newRow("any low byte but 0 is modal") << 0.0 << 0x2A01u << true;
}

void ModuleTest::modalWindow()
{
    QFETCH(double, serverAhead);
    QFETCH(unsigned int, flag);
    QFETCH(bool, opens);
    sync();
    // The server clock read inside the call is at most a second later than this one.
    const double local = DataHoraServidor() - serverAhead * kMinute;
    karvo::clock::setSource([local] { return karvo::db::fromDayCount(local); });

    WindowCloser closer;
    MessageRecorder messages;
    Ex_F_Item_Orcamento(nullptr, flag);
    karvo::clock::setSource({});

    QCOMPARE(closer.shown, opens);
    if (opens) {
        QVERIFY(closer.wasModal);
        QVERIFY(messages.boxes.isEmpty());
    } else {
        QCOMPARE(messages.boxes.size(), 1);
        QCOMPARE(messages.boxes.first().text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        QCOMPARE(messages.boxes.first().icon, QMessageBox::Warning);
        QCOMPARE(messages.boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // Freed before the call returned, in either case.
    QVERIFY(!F_Item_Orcamento);
    QVERIFY(!moduleWindow(QStringLiteral("F_Item_Orcamento")));
}

void ModuleTest::nonModalWindowIgnoresTheClocks_data()
{
    QTest::addColumn<unsigned int>("flag");
    QTest::newRow("flag 0") << 0u;
    QTest::newRow("only the low byte counts") << 0x100u;
}

void ModuleTest::nonModalWindowIgnoresTheClocks()
{
    QFETCH(unsigned int, flag);
    sync();
    const double local = DataHoraServidor() + 1;  // a day apart
    karvo::clock::setSource([local] { return karvo::db::fromDayCount(local); });
    MessageRecorder messages;
    Ex_F_Item_Orcamento(nullptr, flag);
    karvo::clock::setSource({});

    QVERIFY(messages.boxes.isEmpty());
    QVERIFY(F_Item_Orcamento);
    QWidget *window = moduleWindow(QStringLiteral("F_Item_Orcamento"));
    QCOMPARE(window, F_Item_Orcamento);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("Item Orçamento"));

    // Closing ends it; the reference lets go of it.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!moduleWindow(QStringLiteral("F_Item_Orcamento")));
    QVERIFY(!F_Item_Orcamento);
}

void ModuleTest::serverClockUnreadable()
{
    {
        QSqlDatabase lost = karvo::test::openHostSession(QStringLiteral("module_lost"), database_);
        sync();
        MessageRecorder syncing;
        DBSync(nullptr, &lost, nullptr);
        QVERIFY(syncing.boxes.isEmpty());
        lost.close();
    }
    WindowCloser closer;
    MessageRecorder messages;
    bool errorShown = false;
    karvo::test::whenModal([&errorShown](QWidget *modal) {
        errorShown = qobject_cast<TF_Erro *>(modal) != nullptr;
        modal->close();
    });
    Ex_F_Item_Orcamento(nullptr, 1);
    QVERIFY(errorShown);
    QVERIFY(!closer.shown);
    // Neither shown nor freed: it stays with the module until LibExit.
    QVERIFY(F_Item_Orcamento);
    QVERIFY(!F_Item_Orcamento->isVisible());
    delete F_Item_Orcamento;
    sync();
}

void ModuleTest::libExitFreesEverything()
{
    sync();
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    Ex_F_Item_Orcamento(nullptr, 0);
    QVERIFY(moduleWindow(QStringLiteral("F_Item_Orcamento")));

    LibExit();
    QVERIFY(!karvo::ModuleApplication::instance());
    QVERIFY(!DataModule_Library);
    QVERIFY(!karvo::F_PesquisaGlobal);
    QVERIFY(!karvo::F_PesquisaGlobal2);
    QVERIFY(!karvo::F_PesquisaGlobal5);
    QVERIFY(!F_Item_Orcamento);
    QVERIFY(!moduleWindow(QStringLiteral("F_Item_Orcamento")));
    QVERIFY(!moduleWindow(QStringLiteral("ApplicationOwner")));
    QVERIFY(!karvo::db::Database::find(QStringLiteral("Data_Base")));
    QVERIFY(!karvo::hasExceptionHook());
    // The module's catalogues are gone with it; the host's session is untouched.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    QVERIFY(host_.isOpen());

    // Nothing may be called after LibExit; a call that comes anyway is refused, not a crash.
    MessageRecorder messages;
    DBSync(nullptr, &host_, nullptr);
    QCOMPARE(messages.boxes.size(), 1);
}

// A start that fails half-way (here the data module cannot make its connection, since one of
// that name exists) is shown, leaves nothing half-made, and every entry point after it says the
// module did not start instead of taking the host down.
void ModuleTest::failedStartRefusesEveryEntryPoint()
{
    QVERIFY(!karvo::ModuleApplication::instance());
    const QString notStarted = QStringLiteral("O módulo não foi iniciado ou já foi encerrado.");
    {
        karvo::db::Database taken(QStringLiteral("Data_Base"));
        MessageRecorder start;
        QVERIFY(!karvo::guarded([] { karvo::ModuleApplication::start(); }));
        QCOMPARE(start.boxes.size(), 1);
        QCOMPARE(start.boxes.first().text, QStringLiteral("Já existe uma conexão chamada \"Data_Base\""));
        QVERIFY(!karvo::ModuleApplication::instance());
        QVERIFY(!DataModule_Library);
        QVERIFY(!karvo::F_PesquisaGlobal);
        QVERIFY(!karvo::F_PesquisaGlobal2);
        QVERIFY(!karvo::F_PesquisaGlobal5);
        QVERIFY(!karvo::F_Erro);
        QVERIFY(!moduleWindow(QStringLiteral("ApplicationOwner")));

        MessageRecorder calls;
        DBSync(nullptr, &host_, nullptr);
        Ex_F_Item_Orcamento(nullptr, 1);
        Ex_F_Item_Orcamento(nullptr, 0);
        QCOMPARE(calls.boxes.size(), 3);
        // The host's close-down has nothing to free and nothing to say.
        LibExit();
        QCOMPARE(calls.boxes.size(), 3);
        for (const auto &box : calls.boxes)
            QCOMPARE(box.text, notStarted);
        QVERIFY(!moduleWindow(QStringLiteral("F_Item_Orcamento")));
        QVERIFY(host_.isOpen());
    }
    // Once the cause is gone the module starts and works.
    MessageRecorder again;
    karvo::ModuleApplication::start();
    QVERIFY(again.boxes.isEmpty());
    QVERIFY(DataModule_Library);
    sync();
    QCOMPARE(backendPid(host_), modulePid());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ModuleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_module.moc"
