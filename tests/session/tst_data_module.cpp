#include "session/tst_session.h"

#include "session/data_module.h"
#include "session/host_connection.h"
#include "session/installation_settings.h"
#include "session/message_recorder.h"
#include "support/test_database.h"
#include "session/u_karvo.h"

#include "db/database.h"
#include "db/query.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <memory>

using karvo::TDataModule_Library;

using karvo::settings::kRolePasswordEnv;
using karvo::settings::kSettingsEnv;

namespace {

struct SessionState {
    QString role;
    QString nlsLanguage;
    QVariant company;
};

// What the module's own session looks like, read through the module's connection.
SessionState sessionState()
{
    karvo::db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("select current_user papel, current_setting('karvo.nls_language', true) nls "
                                "from dual"));
    q.open();
    return {q.field(QStringLiteral("PAPEL")).asString(), q.field(QStringLiteral("NLS")).asString(), EmpresaAtual()};
}

}  // namespace

void DataModuleTest::initTestCase()
{
    QVERIFY(folder_.isValid());
    database_ = karvo::test::createDatabase(QStringLiteral("datamodule"));
}

void DataModuleTest::cleanupTestCase()
{
    karvo::test::dropDatabase(database_);
    qunsetenv(kSettingsEnv);
}

void DataModuleTest::init()
{
    qunsetenv(kRolePasswordEnv);
    writeSettings();
}

void DataModuleTest::cleanup()
{
    QFile::remove(catalogueBesideHost());
    QDir().rmdir(catalogueBesideHost());
}

// The module's own connection goes to this test's database as the demo login.
void DataModuleTest::writeSettings()
{
    const QString path = folder_.filePath(QStringLiteral("karvo.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("host=%1\ndatabase=%2\nuser=karvo_demo\n")
                   .arg(karvo::test::pgHost(), database_)
                   .toUtf8());
    file.close();
    qputenv(kSettingsEnv, path.toUtf8());
}

QString DataModuleTest::catalogueBesideHost() const
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QString::fromLatin1(TDataModule_Library::kControlCatalogue));
}

void DataModuleTest::startsWithTheDefaultParameters()
{
    MessageRecorder messages;
    TDataModule_Library module;
    const QStringList params = module.Database1->params();
    QCOMPARE(params.size(), 21);
    QCOMPARE(params.first(), QStringLiteral("SERVER NAME=") + database_);
    QVERIFY(params.contains(QStringLiteral("USER NAME=karvo_demo")));
    QVERIFY(params.contains(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")));
    QCOMPARE(params.last(), QStringLiteral("DEFAULT COMPANY=1"));
    QCOMPARE(module.Database1->param(QStringLiteral("PASSWORD")), QString());
    QCOMPARE(karvo::db::Database::find(QStringLiteral("data_base")), module.Database1);
    QVERIFY(!module.Database1->isConnected());
    QCOMPARE(module.siLangDispatcher_Main->activeLanguage(), 1);
    QVERIFY(messages.boxes.isEmpty());
}

void DataModuleTest::companyFromParam_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("company");
    QTest::newRow("a whole number") << "7" << 7.0;
    QTest::newRow("blanks around it") << " 7 " << 7.0;
    QTest::newRow("the locale's decimal comma") << "7,5" << 7.5;
    QTest::newRow("a lone point is a keypad's decimal point in pt_BR") << "7.5" << 7.5;
    QTest::newRow("the American way is no number in pt_BR") << "7,500.5" << 1.0;
    QTest::newRow("absent") << "" << 1.0;
    QTest::newRow("not a number") << "sete" << 1.0;
}

void DataModuleTest::companyFromParam()
{
    QFETCH(QString, value);
    QTEST(karvo::companyFromParam(value), "company");
}

void DataModuleTest::ownConnectionIsSetUp_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QByteArray>("rolePassword");
    QTest::addColumn<int>("company");

    QTest::newRow("DEFAULT COMPANY 7") << QStringList{QStringLiteral("DEFAULT COMPANY=7")} << QByteArray() << 7;
    QTest::newRow("no DEFAULT COMPANY: company 1") << QStringList{QStringLiteral("LANGUAGE=1")} << QByteArray() << 1;
    QTest::newRow("DEFAULT COMPANY not a number: company 1")
        << QStringList{QStringLiteral("DEFAULT COMPANY=sete")} << QByteArray() << 1;
    QTest::newRow("a role password is accepted and never reaches PostgreSQL")
        << QStringList{QStringLiteral("DEFAULT COMPANY=2")} << QByteArray("ROLEPASSWORD0123456789ABCDEFG") << 2;
}

// DBSync never ran: the first statement opens the connection, and the three set-up statements
// run before it.
void DataModuleTest::ownConnectionIsSetUp()
{
    QFETCH(QStringList, params);
    QFETCH(QByteArray, rolePassword);
    QFETCH(int, company);
    if (!rolePassword.isEmpty())
        qputenv(kRolePasswordEnv, rolePassword);

    MessageRecorder messages;
    TDataModule_Library module;
    module.Database1->setParams(params);
    const SessionState state = sessionState();
    QCOMPARE(state.role, QStringLiteral("karvo_user"));
    QCOMPARE(state.nlsLanguage, QStringLiteral("BRAZILIAN PORTUGUESE"));
    QCOMPARE(state.company, QVariant(company));
    QVERIFY(messages.boxes.isEmpty());
}

void DataModuleTest::failingSetUpLeavesTheConnectionOpen()
{
    qputenv(kRolePasswordEnv, "not a password");
    MessageRecorder messages;
    TDataModule_Library module;
    module.Database1->setParams({QStringLiteral("DEFAULT COMPANY=7")});
    QVERIFY_THROWS_EXCEPTION(std::exception, EmpresaAtual());
    QVERIFY(module.Database1->isConnected());
    // The statements after the failing one did not run.
    QCOMPARE(EmpresaAtual(), QVariant(0));
}

void DataModuleTest::setEmpresa()
{
    MessageRecorder messages;
    TDataModule_Library module;
    QCOMPARE(EmpresaAtual(), QVariant(1));
    module.SetEmpresa(2);
    QCOMPARE(EmpresaAtual(), QVariant(2));
}

void DataModuleTest::controlCatalogue_data()
{
    QTest::addColumn<QString>("kind");  // what lies beside the host executable
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("message");

    QTest::newRow("no file: Qt's own texts, no message") << "none" << "Cancelar" << "";
    QTest::newRow("a catalogue overrides Qt's texts") << "catalogue" << "Desistir" << "";
    QTest::newRow("a file that cannot be read is reported, start goes on")
        << "folder" << "Cancelar" << "Não foi possível abrir o arquivo";
    QTest::newRow("a file that is no catalogue is reported")
        << "garbage" << "Cancelar" << "não é um catálogo de tradução";
}

void DataModuleTest::controlCatalogue()
{
    QFETCH(QString, kind);
    QFETCH(QString, cancel);
    QFETCH(QString, message);

    const QString path = catalogueBesideHost();
    if (kind == QLatin1String("catalogue")) {
        QVERIFY(QFile::copy(QStringLiteral(KARVO_CONTROL_CATALOGUE), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Language]\nnot a catalogue\n");
    }

    MessageRecorder messages;
    {
        TDataModule_Library module;
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), cancel);
        QCOMPARE(module.cxLocalizer != nullptr, kind == QLatin1String("catalogue"));
        // The file's texts hold in every language.
        module.siLangDispatcher_Main->setActiveLanguage(3);
        if (kind == QLatin1String("catalogue"))
            QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), cancel);
        else
            QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    }
    if (message.isEmpty()) {
        QVERIFY(messages.boxes.isEmpty());
    } else {
        QCOMPARE(messages.boxes.size(), 1);
        QVERIFY2(messages.boxes.first().text.contains(message), qPrintable(messages.boxes.first().text));
        QVERIFY(messages.boxes.first().text.contains(QString::fromLatin1(TDataModule_Library::kControlCatalogue)));
    }
    // Freed with the data module: Qt's texts are back.
    QDialogButtonBox after(QDialogButtonBox::Cancel);
    QCOMPARE(after.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}
