// karvo-host: its options, and whole runs through the real module on a copy of the demo
// database, without a display.
#include "host/host_options.h"
#include "host/session_opening.h"
#include "db/field.h"
#include "db/query.h"

#include "report/pdf_reader.h"
#include "export/read_back.h"
#include "support/test_database.h"
#include "support/test_locale.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

using karvo::host::parseOptions;

class HostTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void options_data();
    void options();
    void wrongOptions_data();
    void wrongOptions();
    void run_data();
    void run();
    void versionAndQtOptions_data();
    void versionAndQtOptions();
    void missingModule();
    void unreachableDatabase();
    void sessionOpensBesideALibraryStart();
    void withoutDisplay_data();
    void withoutDisplay();
    void selectPicksABudget();
    void openLineShowsTheDistribution();
    void chartLineShowsTheYear();
    void printLine_data();
    void printLine();
    void exportList_data();
    void exportList();
    void importSheet_data();
    void importSheet();

private:
    QProcessEnvironment environment(const QString &zone) const;

    QString database_;
    QTemporaryDir folder_;
};

void HostTest::initTestCase()
{
    QVERIFY(folder_.isValid());
    database_ = karvo::test::createDatabase(QStringLiteral("host"));
}

void HostTest::cleanupTestCase()
{
    karvo::test::dropDatabase(database_);
}

void HostTest::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("company");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QString>("screenshot");

    QTest::newRow("defaults: Portuguese, company 1, modal") << QStringList{} << 1 << 1 << true << "";
    QTest::newRow("English, company 2, non-modal")
        << QStringList{"--language", "3", "--company", "2", "--non-modal"} << 3 << 2 << false << "";
    QTest::newRow("screenshot") << QStringList{"--screenshot", "shot.png", "--modal"} << 1 << 1 << true << "shot.png";
    QTest::newRow("a budget picked") << QStringList{"--select", "1,2026,1,10101"} << 1 << 1 << true << "";
    QTest::newRow("a line opened") << QStringList{"--select", "1,2026,1,10101", "--open-line", "3"} << 1 << 1 << true << "";
    QTest::newRow("a line's chart") << QStringList{"--select", "1,2026,1,10101", "--chart-line", "4"} << 1 << 1 << true << "";
}

void HostTest::options()
{
    QFETCH(QStringList, arguments);
    arguments.prepend(QStringLiteral("karvo-host"));
    const auto parsed = parseOptions(arguments);
    QVERIFY2(parsed.options, qPrintable(parsed.error));
    QTEST(parsed.options->language, "language");
    QTEST(parsed.options->company, "company");
    QTEST(parsed.options->modal, "modal");
    QTEST(parsed.options->screenshotPath, "screenshot");
    const int select = arguments.indexOf(QStringLiteral("--select"));
    QCOMPARE(parsed.options->selection.has_value(), select >= 0);
    if (select >= 0) {
        const QStringList values = arguments.at(select + 1).split(u',');
        QCOMPARE(parsed.options->selection->parameter, values.at(0).toLongLong());
        QCOMPARE(parsed.options->selection->year, values.at(1).toInt());
        QCOMPARE(parsed.options->selection->month, values.at(2).toInt());
        QCOMPARE(parsed.options->selection->budget, values.at(3).toLongLong());
        const int line = arguments.indexOf(QStringLiteral("--open-line"));
        QCOMPARE(parsed.options->selection->line, line >= 0 ? arguments.at(line + 1).toInt() : 0);
        const int chart = arguments.indexOf(QStringLiteral("--chart-line"));
        QCOMPARE(parsed.options->selection->chartLine, chart >= 0 ? arguments.at(chart + 1).toInt() : 0);
    }
}

void HostTest::wrongOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("language 4") << QStringList{"--language", "4"} << "--language must be 1, 2 or 3";
    QTest::newRow("language in words") << QStringList{"--language", "english"} << "--language must be 1, 2 or 3";
    QTest::newRow("company 0") << QStringList{"--company", "0"} << "--company must be a positive whole number";
    QTest::newRow("both modes") << QStringList{"--modal", "--non-modal"} << "exclude each other";
    QTest::newRow("an unknown option") << QStringList{"--colour"} << "colour";
    QTest::newRow("a stray argument") << QStringList{"extra"} << "Unexpected argument: extra";
    QTest::newRow("select with three values") << QStringList{"--select", "1,2026,1"} << "PARAMETER,YEAR,MONTH,BUDGET";
    QTest::newRow("select with a word") << QStringList{"--select", "1,2026,jan,10101"} << "four whole numbers";
    QTest::newRow("select month 13") << QStringList{"--select", "1,2026,13,10101"} << "the month is 1 to 12";
    QTest::newRow("select a negative budget") << QStringList{"--select", "1,2026,1,-5"} << "not negative";
    QTest::newRow("import without a budget") << QStringList{"--import", "x.csv"} << "--import needs --select";
    QTest::newRow("import of another kind") << QStringList{"--select", "1,2026,1,10101", "--import", "x.ods"}
                                            << "ending in .xlsx or .csv";
    QTest::newRow("import with an export") << QStringList{"--select", "1,2026,1,10101", "--import", "x.csv", "--export", "y.csv"}
                                           << "--import goes after --select or --open-line alone";
    QTest::newRow("open-line without a budget") << QStringList{"--open-line", "2"} << "needs --select";
    QTest::newRow("open-line zero") << QStringList{"--select", "1,2026,1,10101", "--open-line", "0"} << "line number from 1";
    QTest::newRow("chart-line without a budget") << QStringList{"--chart-line", "2"} << "--chart-line needs --select";
    QTest::newRow("chart-line zero") << QStringList{"--select", "1,2026,1,10101", "--chart-line", "0"}
                                     << "line number from 1";
    QTest::newRow("a chart and a distribution at once")
        << QStringList{"--select", "1,2026,1,10101", "--open-line", "2", "--chart-line", "2"} << "exclude each other";
    QTest::newRow("a chart and a report at once")
        << QStringList{"--select", "1,2026,1,10101", "--chart-line", "2", "--print-line", "2"} << "exclude each other";
    QTest::newRow("print a line without a selection") << QStringList{"--print-line", "1"} << "needs --select";
    QTest::newRow("print line 0") << QStringList{"--select", "1,2026,1,10101", "--print-line", "0"}
                                  << "a line number from 1";
    QTest::newRow("print from the non-modal launcher")
        << QStringList{"--select", "1,2026,1,10101", "--print-line", "1", "--non-modal"} << "a modal window";
    QTest::newRow("a PDF without a line") << QStringList{"--select", "1,2026,1,10101", "--pdf", "x.pdf"}
                                          << "--pdf needs --print-line";
    QTest::newRow("export without a selection") << QStringList{"--export", "x.xlsx"} << "--export needs --select";
    QTest::newRow("export to another kind of file") << QStringList{"--select", "1,2026,1,10101", "--export", "x.pdf"}
                                                    << "ending in .xlsx or .csv";
    QTest::newRow("export and print at once")
        << QStringList{"--select", "1,2026,1,10101", "--export", "x.csv", "--print-line", "1"} << "--export goes alone";
}

void HostTest::wrongOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    arguments.prepend(QStringLiteral("karvo-host"));
    const auto parsed = parseOptions(arguments);
    QVERIFY(!parsed.options);
    QVERIFY2(parsed.error.contains(error), qPrintable(parsed.error));
}

// The demo database of ./run is this test's copy; no installation settings apply.
QProcessEnvironment HostTest::environment(const QString &zone) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KARVO_DEMO_PGHOST"), karvo::test::sessionHost());
    env.insert(QStringLiteral("KARVO_DEMO_DATABASE"), database_);
    env.insert(QStringLiteral("KARVO_SETTINGS"), folder_.filePath(QStringLiteral("none.conf")));
    env.insert(QStringLiteral("TZ"), zone);
    return env;
}

// The host loads the module while its session opens on a thread of its own. A library's start
// runs inside the dynamic loader's lock: once the driver is loaded, opening and setting up the
// session must not need that lock, or it waits out the module's whole start.
void HostTest::sessionOpensBesideALibraryStart()
{
    const QProcessEnvironment env = environment(QStringLiteral("America/Sao_Paulo"));
    for (const char *name : {"KARVO_DEMO_PGHOST", "KARVO_DEMO_DATABASE", "KARVO_SETTINGS"})
        qputenv(name, env.value(QString::fromLatin1(name)).toLocal8Bit());
    int word[2], entered[2];
    QVERIFY(pipe(word) == 0 && pipe(entered) == 0);
    qputenv("KARVO_TEST_START_GATE", QByteArray::number(word[0]) + ' ' + QByteArray::number(entered[1]));

    karvo::host::SessionOpening opening(1, 1);
    opening.waitForDriver();
    void *library = nullptr;
    std::thread loading([&library] { library = dlopen(KARVO_SLOW_START_LIBRARY, RTLD_NOW); });
    char signal = 0;
    QCOMPARE(read(entered[0], &signal, 1), 1);  // its start has begun

    // Lets the library's start end after the session came, or after a long while without it.
    QSemaphore taken;
    std::atomic<bool> letGoFirst{false};
    std::thread release([&] {
        if (!taken.tryAcquire(1, 20000))
            letGoFirst = true;
        (void)!write(word[1], "x", 1);
    });
    std::unique_ptr<karvo::host::HostSession> session;
    QString failure;
    try {
        session = opening.take();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    const bool waited = letGoFirst;
    taken.release();
    release.join();
    loading.join();
    qunsetenv("KARVO_TEST_START_GATE");
    if (library)
        dlclose(library);
    for (int fd : {word[0], word[1], entered[0], entered[1]})
        close(fd);

    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(!waited, "the session's opening waited for the library's start to end");
    // Set up and written: the module's parameter rows are there for DBSync.
    karvo::db::Query rows(QStringLiteral("Host_Session"));  // the host's connection, by its name
    rows.setSqlText(QStringLiteral("select count(*) as n from karvo.karvo_session where name like '*BDE*%'"));
    rows.open();
    QCOMPARE(rows.field(QStringLiteral("n")).asInteger(), 4);
}

void HostTest::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QSize>("size");  // of the picture saved

    // The demo server's clock is in America/Sao_Paulo.
    QTest::newRow("modal, in English") << QStringList{"--language", "3"} << "America/Sao_Paulo" << 0 << QSize(1008, 609);
    QTest::newRow("non-modal, in Spanish, company 2")
        << QStringList{"--non-modal", "--language", "2", "--company", "2"} << "America/Sao_Paulo" << 0
        << QSize(1008, 609);
    // Qt's standard options are Qt's: the application object takes them, the host's parser never sees them.
    QTest::newRow("Qt's own options") << QStringList{"-style", "Fusion", "-reverse", "-platform", "offscreen", "--language", "3"}
                                      << "America/Sao_Paulo" << 0 << QSize(1008, 609);
    // 12 hours apart: the module refuses and the host saves its warning instead.
    QTest::newRow("local clock far from the server's") << QStringList{} << "Asia/Tokyo" << 1 << QSize();
}

void HostTest::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, zone);
    QFETCH(int, exitCode);
    QFETCH(QSize, size);

    const QString shot = folder_.filePath(QStringLiteral("%1.png").arg(QTest::currentDataTag()).replace(u' ', u'_'));
    QProcess host;
    host.setProcessEnvironment(environment(zone));
    host.start(QStringLiteral(KARVO_HOST), QStringList{QStringLiteral("--screenshot"), shot} + arguments);
    QVERIFY(host.waitForFinished(120000));
    const QByteArray errors = host.readAllStandardError();
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QVERIFY2(host.exitCode() == exitCode, errors.constData());

    const QImage picture(shot);
    QVERIFY2(!picture.isNull(), errors.constData());
    if (size.isValid())
        QCOMPARE(picture.size(), size);
    else
        QVERIFY(errors.contains("the budget item window did not open"));
}

void HostTest::versionAndQtOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");  // the start of what it prints

    const QByteArray version = "karvo-host " KARVO_VERSION "\n";
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("-v") << QStringList{"-v"} << version;
    QTest::newRow("after Qt's options") << QStringList{"-style", "Fusion", "-reverse", "--version"} << version;
    QTest::newRow("Qt's options with two dashes and '='")
        << QStringList{"--style=Fusion", "-stylesheet", "/dev/null", "--reverse", "-v"} << version;
    QTest::newRow("the help after Qt's options")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "--help"} << QByteArray("Usage: ");
}

// --version prints the project's version; Qt's standard options, anywhere on the line, do not
// count as the host's (Qt 6 takes one dash or two).
void HostTest::versionAndQtOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    QCOMPARE(QByteArray(KARVO_VERSION), QByteArray("1.0"));  // CMake's project version reaches the host
    QProcess host;
    host.setProcessEnvironment(environment(QStringLiteral("America/Sao_Paulo")));
    host.start(QStringLiteral(KARVO_HOST), arguments);
    QVERIFY(host.waitForFinished(60000));
    const QByteArray errors = host.readAllStandardError();
    const QByteArray printed = host.readAllStandardOutput();
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QVERIFY2(host.exitCode() == 0, errors.constData());
    QVERIFY2(printed.startsWith(output), printed.constData());
    if (output.startsWith("karvo-host"))
        QCOMPARE(printed, output);
}

void HostTest::missingModule()
{
    QProcess host;
    host.setProcessEnvironment(environment(QStringLiteral("America/Sao_Paulo")));
    host.start(QStringLiteral(KARVO_HOST),
               {QStringLiteral("--module"), folder_.filePath(QStringLiteral("nothing.so")), QStringLiteral("--screenshot"),
                folder_.filePath(QStringLiteral("never.png"))});
    QVERIFY(host.waitForFinished(120000));
    QCOMPARE(host.exitCode(), 1);
    QVERIFY(host.readAllStandardError().contains("cannot load the module"));
    QVERIFY(!QFile::exists(folder_.filePath(QStringLiteral("never.png"))));
}

// The session opens while the module loads: a failed opening still ends the module cleanly.
void HostTest::unreachableDatabase()
{
    if (karvo::test::sessionHost() != karvo::test::pgHost())
        QSKIP("a pooler answers for a database it cannot open only after its wait, and without its name");
    QProcessEnvironment env = environment(QStringLiteral("America/Sao_Paulo"));
    env.insert(QStringLiteral("KARVO_DEMO_DATABASE"), QStringLiteral("karvo_no_such_database"));
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(KARVO_HOST), {QStringLiteral("--screenshot"), folder_.filePath(QStringLiteral("unreached.png"))});
    QVERIFY(host.waitForFinished(120000));
    const QByteArray errors = host.readAllStandardError();
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 1);
    QVERIFY2(errors.contains("cannot set up the database session") && errors.contains("karvo_no_such_database"),
             errors.constData());
    QVERIFY(!QFile::exists(folder_.filePath(QStringLiteral("unreached.png"))));
}

void HostTest::withoutDisplay_data()
{
    QTest::addColumn<QString>("display");  // DISPLAY, or empty for none
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    // No X server listens on this display number (checked below).
    const QString deadDisplay = QStringLiteral(":93");
    QTest::newRow("no display named") << QString() << QStringList{} << 3;
    QTest::newRow("a display whose server is gone") << deadDisplay << QStringList{} << 3;
    QTest::newRow("non-modal without a display") << QString() << QStringList{"--non-modal"} << 3;
    QTest::newRow("a picture needs no display") << QString() << QStringList{"--screenshot", "SHOT"} << 0;
    QTest::newRow("the help needs no display") << QString() << QStringList{"--help"} << 0;
    QTest::newRow("the version needs no display") << QString() << QStringList{"--version"} << 0;
}

// A machine without a display: the host says so in one line and ends with its own status, not
// with Qt's plugin message and an abort; what needs no window still works.
void HostTest::withoutDisplay()
{
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/.X11-unix/X93")));
    const QString shot = folder_.filePath(QStringLiteral("headless.png"));
    QFile::remove(shot);
    arguments.replaceInStrings(QStringLiteral("SHOT"), shot);

    QProcessEnvironment env = environment(QStringLiteral("America/Sao_Paulo"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(KARVO_HOST), arguments);
    QVERIFY(host.waitForFinished(120000));
    const QByteArray errors = host.readAllStandardError();
    const QByteArray output = host.readAllStandardOutput();
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QVERIFY2(host.exitCode() == exitCode, errors.constData());
    if (exitCode == 3) {
        QCOMPARE(errors,
                 QByteArray("karvo-host: no display found: run it in a desktop session, or save the window as a "
                            "picture with --screenshot PATH\n"));
    } else if (arguments.contains(QStringLiteral("--version"))) {
        QCOMPARE(output, QByteArray("karvo-host " KARVO_VERSION "\n"));
    } else if (arguments.contains(QStringLiteral("--help"))) {
        QVERIFY(output.contains("--screenshot"));
        // read before the application object exists, the usage line still names the program
        QVERIFY2(output.startsWith("Usage: " + QByteArray(KARVO_HOST) + " [options]"), output.constData());
    } else {
        QVERIFY2(!QImage(shot).isNull(), errors.constData());
    }
}

// The picture shows the budget that --select typed in: its lines in the colours of their kinds.
void HostTest::selectPicksABudget()
{
    const QString shot = folder_.filePath(QStringLiteral("selected.png"));
    const QString selection = QStringLiteral("1,%1,1,10101").arg(QDate::currentDate().year());
    QProcess host;
    host.setProcessEnvironment(environment(QStringLiteral("America/Sao_Paulo")));
    host.start(QStringLiteral(KARVO_HOST), {QStringLiteral("--select"), selection, QStringLiteral("--screenshot"), shot});
    QVERIFY(host.waitForFinished(120000));
    const QByteArray errors = host.readAllStandardError();
    QVERIFY2(host.exitCode() == 0, errors.constData());

    const QImage picture(shot);
    QVERIFY(!picture.isNull());
    // Text pixels of each colour of the rule, above the legend (which shows each colour too).
    int red = 0, blue = 0, green = 0;
    for (int y = 0; y < picture.height() - 19; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            red += pixel.red() > 200 && pixel.green() < 90 && pixel.blue() < 90;
            blue += pixel.blue() > 200 && pixel.red() < 90 && pixel.green() < 90;
            green += pixel.green() > 100 && pixel.red() < 60 && pixel.blue() < 60;
        }
    }
    QVERIFY2(red > 300, qPrintable(QStringLiteral("red %1").arg(red)));
    QVERIFY2(blue > 100, qPrintable(QStringLiteral("blue %1").arg(blue)));
    QVERIFY2(green > 100, qPrintable(QStringLiteral("green %1").arg(green)));
}

// With --open-line the picture is the distribution window of that line, not the list.
void HostTest::openLineShowsTheDistribution()
{
    const QString shot = folder_.filePath(QStringLiteral("line.png"));
    const QString selection = QStringLiteral("1,%1,1,10101").arg(QDate::currentDate().year());
    QProcess host;
    host.setProcessEnvironment(environment(QStringLiteral("America/Sao_Paulo")));
    host.start(QStringLiteral(KARVO_HOST), {QStringLiteral("--select"), selection, QStringLiteral("--open-line"),
                                            QStringLiteral("3"), QStringLiteral("--screenshot"), shot});
    QVERIFY(host.waitForFinished(120000));
    const QByteArray errors = host.readAllStandardError();
    QVERIFY2(host.exitCode() == 0, errors.constData());
    QVERIFY2(!errors.contains("karvo-host:"), errors.constData());
    const QImage picture(shot);
    QVERIFY(!picture.isNull());
    // The distribution window is the smaller of the two.
    QVERIFY2(picture.width() < 900, qPrintable(QString::number(picture.width())));
}

// With --chart-line the picture is the line's year chart: the line's type colour in its bars.
void HostTest::chartLineShowsTheYear()
{
    const QString shot = folder_.filePath(QStringLiteral("chart.png"));
    const QString selection = QStringLiteral("1,%1,1,10101").arg(QDate::currentDate().year());
    QProcess host;
    host.setProcessEnvironment(environment(QStringLiteral("America/Sao_Paulo")));
    // The 10th line in the order of the names is "Vendas Mercado Interno", a revenue: blue bars.
    host.start(QStringLiteral(KARVO_HOST), {QStringLiteral("--select"), selection, QStringLiteral("--chart-line"),
                                            QStringLiteral("10"), QStringLiteral("--screenshot"), shot});
    QVERIFY(host.waitForFinished(120000));
    const QByteArray errors = host.readAllStandardError();
    QVERIFY2(host.exitCode() == 0, errors.constData());
    QVERIFY2(!errors.contains("karvo-host:"), errors.constData());
    const QImage picture(shot);
    QVERIFY(!picture.isNull());
    int blue = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            blue += picture.pixelColor(x, y) == QColor(0, 0, 255);
    }
    QVERIFY2(blue > 2000, qPrintable(QStringLiteral("blue %1").arg(blue)));

    // A line the budget does not have: said, and no chart.
    QProcess missing;
    missing.setProcessEnvironment(environment(QStringLiteral("America/Sao_Paulo")));
    missing.start(QStringLiteral(KARVO_HOST), {QStringLiteral("--select"), selection, QStringLiteral("--chart-line"),
                                               QStringLiteral("99"), QStringLiteral("--screenshot"), shot});
    QVERIFY(missing.waitForFinished(120000));
    QCOMPARE(missing.exitCode(), 1);
    QVERIFY(missing.readAllStandardError().contains("the list has no line 99"));
}

void HostTest::printLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");

    // The lines in the order of their cost objects' names: the 3rd is "Contabilidade", the 6th
    // "Marketing", which has no items.
    QTest::newRow("line 3: the preview, then the PDF") << 3 << 0 << "";
    QTest::newRow("line 6 has no items: the message instead")
        << 6 << 1 << "Não há dados para a Impressão do Relatório!";
    QTest::newRow("a line the budget does not have") << 99 << 1 << "there is no line 99";
}

// --print-line previews the line's report (the screenshot) and --pdf prints it to a file
// through the print dialog, the path a user takes to print to a file.
void HostTest::printLine()
{
    QFETCH(int, line);
    QFETCH(int, exitCode);
    QFETCH(QString, error);

    const QString shot = folder_.filePath(QStringLiteral("preview_%1.png").arg(line));
    const QString pdf = folder_.filePath(QStringLiteral("line_%1.pdf").arg(line));
    const QString selection = QStringLiteral("1,%1,1,10101").arg(QDate::currentDate().year());
    // A user in Brazil: amounts as 1.234,56.
    QProcessEnvironment env = environment(QStringLiteral("America/Sao_Paulo"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8"));
    env.remove(QStringLiteral("LC_ALL"));
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(KARVO_HOST), {QStringLiteral("--select"), selection, QStringLiteral("--print-line"),
                                            QString::number(line), QStringLiteral("--screenshot"), shot,
                                            QStringLiteral("--pdf"), pdf});
    QVERIFY(host.waitForFinished(120000));
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    QVERIFY2(host.exitCode() == exitCode, qPrintable(errors));
    if (exitCode != 0) {
        QVERIFY2(errors.contains(error), qPrintable(errors));
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    const QImage picture(shot);
    QVERIFY2(!picture.isNull(), qPrintable(errors));
    QVERIFY(picture.width() > 600);
    QCOMPARE(karvo::test::pdfPageCount(pdf), 1);
    QVERIFY2(karvo::test::inOrder(karvo::test::pdfText(pdf),
                                  {QStringLiteral("Orçamento"),
                                   QStringLiteral("0001100 - Diretoria Administrativa"),
                                   QStringLiteral("Contabilidade"), QStringLiteral("INSS Patronal"),
                                   QStringLiteral("2.700,00"), QStringLiteral("Salários e Ordenados"),
                                   QStringLiteral("9.800,00"), QStringLiteral("Totais"), QStringLiteral("12.500,00")}),
             qPrintable(karvo::test::pdfText(pdf)));
}

void HostTest::exportList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("error");
    QTest::newRow("XLSX, in Portuguese") << "lista.xlsx" << "1" << "";
    QTest::newRow("the same file again: replaced") << "lista.xlsx" << "1" << "";
    QTest::newRow("CSV, in English") << "lista.csv" << "3" << "";
    QTest::newRow("a folder that does not exist") << "nenhuma/lista.xlsx" << "1"
                                                  << "Não foi possível gravar o arquivo";
}

// --export saves the list through "Exporta" and the save dialog; the file read back holds the
// budget's lines as the database has them.
void HostTest::exportList()
{
    QFETCH(QString, name);
    QFETCH(QString, language);
    QFETCH(QString, error);
    QVERIFY(karvo::test::canReadBack());

    const QString file = folder_.filePath(name);
    const QString selection = QStringLiteral("1,%1,1,10101").arg(QDate::currentDate().year());
    QProcessEnvironment env = environment(QStringLiteral("America/Sao_Paulo"));
    // The host runs in the locale of a user of that language.
    const QString locale = QString::fromLatin1(karvo::test::localeOfLanguage(language.toInt()));
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(KARVO_HOST), {QStringLiteral("--language"), language, QStringLiteral("--select"), selection,
                                            QStringLiteral("--export"), file});
    QVERIFY(host.waitForFinished(120000));
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    if (!error.isEmpty()) {
        QCOMPARE(host.exitCode(), 1);
        QVERIFY2(errors.contains(error) && errors.contains(file), qPrintable(errors));
        QVERIFY(!QFile::exists(file));
        return;
    }
    QVERIFY2(host.exitCode() == 0, qPrintable(errors));

    const QString checks = QStringLiteral("export_check");
    QSqlDatabase admin = QSqlDatabase::contains(checks) ? QSqlDatabase::database(checks)
                                                        : karvo::test::connect(checks, database_);
    // The lines the window lists: those whose cost object is active.
    const QString listed = QStringLiteral("SELECT %1 FROM karvo_ger.orcamento_detalhe o JOIN karvo_ger.objeto_custo oc"
                                          "  ON oc.codigo_objeto_custo = o.codigo_objeto_custo"
                                          " WHERE o.id_orcamento = 10101 AND oc.ativo = 1");
    const int lines = karvo::test::scalar(admin, listed.arg(QStringLiteral("count(*)"))).toInt();
    const double budgeted = karvo::test::scalar(admin, listed.arg(QStringLiteral("sum(o.valor_objeto_custo)"))).toDouble();
    QStringList titles;
    double sum = 0;
    int rows = 0;
    if (name.endsWith(QLatin1String(".csv"))) {
        const QJsonArray read = karvo::test::readBack(QStringLiteral("csv"), file).value(QStringLiteral("rows")).toArray();
        rows = int(read.size()) - 1;
        for (const QJsonValue &title : read.at(0).toArray())
            titles << title.toString();
        for (int row = 1; row < read.size(); ++row)
            sum += read.at(row).toArray().at(3).toString().toDouble();
    } else {
        const QJsonArray read = karvo::test::readBack(QStringLiteral("xlsx"), file)
                                    .value(QStringLiteral("sheets")).toArray().at(0).toObject()
                                    .value(QStringLiteral("rows")).toArray();
        rows = int(read.size()) - 1;
        for (const QJsonValue &title : read.at(0).toArray())
            titles << title.toObject().value(QStringLiteral("v")).toString();
        for (int row = 1; row < read.size(); ++row)
            sum += read.at(row).toArray().at(3).toObject().value(QStringLiteral("v")).toDouble();
    }
    QCOMPARE(rows, lines);
    QVERIFY2(qAbs(sum - budgeted) < 0.005, qPrintable(QString::number(sum)));
    QCOMPARE(titles.value(3), language == u"3" ? QStringLiteral("Budgeted") : QStringLiteral("Orçado"));
}

void HostTest::importSheet_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("error");
    QTest::newRow("every line of the budget, lines by their cost object's name")
        << QStringList{} << "orcamento.csv"
        << QByteArray("Objeto de Custo;C\xc3\xb3" "digo;Or\xc3\xa7" "ado\r\nContabilidade;1001;9.000,00\r\n"
                      "Contabilidade;1005;3500\r\n")
        << 0 << "1001:9000.00 1005:3500.00" << "";
    QTest::newRow("one line's items, in English") << QStringList{"--language", "3", "--open-line", "3"} << "linha.csv"
                                                  << QByteArray("Code,Commitment,Budgeted\r\n1001,x,100.50\r\n") << 0
                                                  << "1001:100.50 1005:2700.00" << "";
    QTest::newRow("a refused row writes nothing") << QStringList{"--open-line", "3"} << "recusada.csv"
                                                  << QByteArray("C\xc3\xb3" "digo;Or\xc3\xa7" "ado\r\n1001;1,00\r\n9999;2,00\r\n")
                                                  << 1 << "1001:9800.00 1005:2700.00"
                                                  << "karvo-host: row 3: Empenho não encontrado";
}

// --import reads the sheet through "Importa" and its preview as a user does: written when every
// row holds, else the refused rows told and nothing written.
void HostTest::importSheet()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QFETCH(QByteArray, sheet);
    QFETCH(int, status);
    QFETCH(QString, items);
    QFETCH(QString, error);
    const QString checks = QStringLiteral("import_check");
    QSqlDatabase admin = QSqlDatabase::contains(checks) ? QSqlDatabase::database(checks)
                                                        : karvo::test::connect(checks, database_);
    QSqlQuery reset(admin);
    QVERIFY(reset.exec(QStringLiteral("DELETE FROM karvo_ger.item_orcamento WHERE id_orcamento_detalhe = 1010101")));
    QVERIFY(reset.exec(QStringLiteral("INSERT INTO karvo_ger.item_orcamento (id_item_orcamento, id_orcamento,"
                                      " codigo_empenho, valor_empenho, id_orcamento_detalhe) VALUES (nextval('karvo_ger.sq_item_orcamento'), 10101, 1001, 9800, 1010101),"
                                      " (nextval('karvo_ger.sq_item_orcamento'), 10101, 1005, 2700, 1010101)")));
    const QString file = folder_.filePath(name);
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(sheet);
    }
    QProcess host;
    QProcessEnvironment env = environment(QStringLiteral("America/Sao_Paulo"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8"));
    env.remove(QStringLiteral("LC_ALL"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(KARVO_HOST), QStringList{QStringLiteral("--select"),
                                                       QStringLiteral("1,%1,1,10101").arg(QDate::currentDate().year())}
                                               + arguments + QStringList{QStringLiteral("--import"), file});
    QVERIFY(host.waitForFinished(120000));
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    QVERIFY2(host.exitCode() == status, qPrintable(errors));
    if (!error.isEmpty())
        QVERIFY2(errors.contains(error), qPrintable(errors));
    QCOMPARE(karvo::test::scalar(admin, QStringLiteral("SELECT string_agg(codigo_empenho || ':' || valor_empenho, ' '"
                                                       " ORDER BY codigo_empenho) FROM karvo_ger.item_orcamento"
                                                       " WHERE id_orcamento_detalhe = 1010101"))
                 .toString(),
             items);
}

QTEST_GUILESS_MAIN(HostTest)
#include "tst_host.moc"
