#include "session/tst_session.h"

#include "session/host_connection.h"
#include "session/message_recorder.h"
#include "support/test_database.h"
#include "session/u_karvo.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/field.h"
#include "db/query.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QTest>
#include <QTimeZone>
#include <QWidget>

#include <memory>

using karvo::db::Query;

namespace {
constexpr auto kHost = "ukarvo_host";
constexpr auto kAdmin = "ukarvo_admin";
}  // namespace

void UKarvoTest::initTestCase()
{
    database_ = karvo::test::createDatabase(QStringLiteral("ukarvo"));
    host_ = karvo::test::openHostSession(QString::fromLatin1(kHost), database_);
    admin_ = karvo::test::connect(QString::fromLatin1(kAdmin), database_);
    dataBase_ = new karvo::db::Database(QStringLiteral("Data_Base"));
    dataBase_->adopt(&host_);
}

void UKarvoTest::cleanupTestCase()
{
    delete dataBase_;
    host_ = admin_ = QSqlDatabase();
    karvo::test::closeConnection(QString::fromLatin1(kHost));
    karvo::test::closeConnection(QString::fromLatin1(kAdmin));
    karvo::test::dropDatabase(database_);
}

void UKarvoTest::setCompany(const QString &value)
{
    karvo::test::exec(host_, QStringLiteral("SELECT pkg_karvo.set_empresa(%1)").arg(value));
}

void UKarvoTest::nomeEmpresa_data()
{
    QTest::addColumn<double>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("zero is every company") << 0.0 << "<Todas>";
    QTest::newRow("a negative code is every company") << -3.0 << "<Todas>";
    QTest::newRow("an unknown code gives the empty text") << 999.0 << "";
    QTest::newRow("a to z in capitals, accented letters as stored")
        << 2.0 << QStringLiteral("DISTRIBUIDORA SãO PAULO COMERCIAL S.A.");
    QTest::newRow("company 1") << 1.0 << QStringLiteral("METALúRGICA VALE DO PARAíBA LTDA");
}

void UKarvoTest::nomeEmpresa()
{
    QFETCH(double, code);
    QTEST(NomeEmpresa(code), "name");
}

void UKarvoTest::nomeEmpresaOfAllCompaniesReadsNothing()
{
    dataBase_->release();
    const QString name = NomeEmpresa(0);
    dataBase_->adopt(&host_);
    QCOMPARE(name, QStringLiteral("<Todas>"));
}

void UKarvoTest::logotipoEmpresa_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QByteArray>("content2");  // what company 2 holds; empty: as the demo has it
    QTest::addColumn<QSize>("size");            // invalid: no picture

    QTest::newRow("the current company's logo") << "1" << QByteArray() << QSize(48, 16);
    QTest::newRow("a company without logo") << "2" << QByteArray() << QSize();
    QTest::newRow("no company set") << "NULL" << QByteArray() << QSize();
    QTest::newRow("content that is no picture") << "2" << QByteArray("not a picture") << QSize();
}

void UKarvoTest::logotipoEmpresa()
{
    QFETCH(QString, company);
    QFETCH(QByteArray, content2);
    QFETCH(QSize, size);

    if (!content2.isEmpty())
        karvo::test::exec(admin_, QStringLiteral("UPDATE karvo_fis.empresa SET logotipo = '\\x%1' WHERE codigo_empresa = 2")
                                      .arg(QString::fromLatin1(content2.toHex())));
    setCompany(company);
    MessageRecorder messages;
    const QImage logo = LogotipoEmpresa();
    setCompany(QStringLiteral("1"));
    karvo::test::exec(admin_, QStringLiteral("UPDATE karvo_fis.empresa SET logotipo = NULL WHERE codigo_empresa = 2"));

    QCOMPARE(logo.isNull(), !size.isValid());
    if (size.isValid())
        QCOMPARE(logo.size(), size);
    QVERIFY(messages.boxes.isEmpty());
}

void UKarvoTest::buscaValor_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QVariant>("expected");

    const QVariant metalurgica(QStringLiteral("Metalúrgica Vale do Paraíba Ltda"));
    const QVariant distribuidora(QStringLiteral("Distribuidora São Paulo Comercial S.A."));
    QTest::newRow("no condition: found by key") << "" << QVariant(1) << metalurgica;
    QTest::newRow("a number key goes as text") << "" << QVariant(2.0) << distribuidora;
    QTest::newRow("no row gives null") << "" << QVariant(999) << QVariant();
    QTest::newRow("a condition that holds") << "RAZAO_SOCIAL LIKE 'Metal%'" << QVariant(1) << metalurgica;
    QTest::newRow("a condition that fails") << "RAZAO_SOCIAL LIKE 'Distrib%'" << QVariant(1) << QVariant();
    // Unwrapped, the OR would find company 2 whatever the key.
    QTest::newRow("the condition is wrapped in parentheses")
        << "1 = 0 OR CODIGO_EMPRESA = 2" << QVariant(1) << QVariant();
}

void UKarvoTest::buscaValor()
{
    QFETCH(QString, condition);
    QFETCH(QVariant, key);
    QFETCH(QVariant, expected);
    const QVariant value = BuscaValor(QStringLiteral("KARVO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("CODIGO_EMPRESA"), condition, key);
    QCOMPARE(value.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(value.toString(), expected.toString());
}

void UKarvoTest::leConfiguracao()
{
    QCOMPARE(LeConfiguracao(QStringLiteral("plano_contas_unificado")).toDouble(), 0.0);
    karvo::test::exec(admin_, QStringLiteral("UPDATE karvo.config_karvo SET plano_contas_unificado = 1"));
    const QVariant unified = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO"));
    karvo::test::exec(admin_, QStringLiteral("UPDATE karvo.config_karvo SET plano_contas_unificado = 0"));
    QCOMPARE(unified.toDouble(), 1.0);
}

void UKarvoTest::leConfiguracaoOfAMissingColumnFails()
{
    QVERIFY_THROWS_EXCEPTION(karvo::db::DatabaseError, LeConfiguracao(QStringLiteral("coluna_que_nao_existe")));
}

void UKarvoTest::leConfiguracaoWithoutRowIsNull()
{
    karvo::test::exec(admin_, QStringLiteral("CREATE TEMP TABLE guardada AS SELECT * FROM karvo.config_karvo"));
    karvo::test::exec(admin_, QStringLiteral("DELETE FROM karvo.config_karvo"));
    const QVariant value = LeConfiguracao(QStringLiteral("plano_contas_unificado"));
    karvo::test::exec(admin_, QStringLiteral("INSERT INTO karvo.config_karvo SELECT * FROM guardada"));
    karvo::test::exec(admin_, QStringLiteral("DROP TABLE guardada"));
    QVERIFY(value.isNull());
}

void UKarvoTest::empresaAtual_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<int>("expected");
    QTest::newRow("company 2") << "2" << 2;
    QTest::newRow("none set reads 0") << "NULL" << 0;
}

void UKarvoTest::empresaAtual()
{
    QFETCH(QString, company);
    setCompany(company);
    const QVariant value = EmpresaAtual();
    setCompany(QStringLiteral("1"));
    QCOMPARE(value.typeId(), QMetaType::Int);
    QTEST(value.toInt(), "expected");
}

void UKarvoTest::dataHoraServidorIsTheServerZonesClock()
{
    // The session's own zone does not matter: the clock is the database's (America/Sao_Paulo).
    karvo::test::exec(host_, QStringLiteral("SET TIME ZONE 'Asia/Tokyo'"));
    const double server = DataHoraServidor();
    karvo::test::exec(host_, QStringLiteral("SET TIME ZONE 'UTC'"));
    const QDateTime wall = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("America/Sao_Paulo"));
    const double expected = karvo::db::toDayCount(QDateTime(wall.date(), wall.time()));
    QVERIFY2(qAbs(server - expected) < 60.0 / 86400, qPrintable(QString::number(server - expected)));
    // Whole seconds.
    QCOMPARE(karvo::db::fromDayCount(server).time().msec(), 0);
}

void UKarvoTest::dataSetAlteradoWithoutRows()
{
    QVERIFY(!DataSetAlterado(nullptr));
    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("select codigo_empresa from karvo_fis.empresa where 1 = 0"));
    QVERIFY(!DataSetAlterado(&q));  // not open
    q.open();
    QVERIFY(!DataSetAlterado(&q));  // no row
}

void UKarvoTest::dataSetAlteradoOnEdit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");  // invalid: leave the row untouched
    QTest::addColumn<bool>("changed");

    QTest::newRow("browsing") << "" << QVariant() << false;
    QTest::newRow("a null that became the empty text is no change")
        << "OBSERVACAO" << QVariant(QString()) << false;
    QTest::newRow("the same value written again") << "RAZAO_SOCIAL"
                                                  << QVariant(QStringLiteral("Distribuidora São Paulo Comercial S.A."))
                                                  << false;
    QTest::newRow("a text changed") << "RAZAO_SOCIAL" << QVariant(QStringLiteral("Outra")) << true;
    QTest::newRow("a null given a value") << "OBSERVACAO" << QVariant(QStringLiteral("x")) << true;
    QTest::newRow("a picture changed") << "LOGOTIPO" << QVariant(QByteArray("\x89PNG")) << true;
}

void UKarvoTest::dataSetAlteradoOnEdit()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    Query q(QStringLiteral("Data_Base"));
    q.setCachedUpdates(true);
    q.setSqlText(QStringLiteral("select codigo_empresa, razao_social, cast(null as varchar(20)) observacao, logotipo "
                                "from karvo_fis.empresa where codigo_empresa = 2"));
    q.open();
    if (!field.isEmpty()) {
        q.edit();
        q.field(field).setValue(value);
    }
    QTEST(DataSetAlterado(&q), "changed");
    if (q.state() != Query::State::Browse)
        q.cancel();
}

void UKarvoTest::dataSetAlteradoOnInsert()
{
    Query q(QStringLiteral("Data_Base"));
    q.setCachedUpdates(true);
    q.setSqlText(QStringLiteral("select codigo_empresa, razao_social from karvo_fis.empresa where codigo_empresa = 2"));
    q.open();
    q.insert();
    QVERIFY(!DataSetAlterado(&q));
    // Only a default filled in, as a new-record handler does.
    q.field(QStringLiteral("CODIGO_EMPRESA")).setValue(3);
    QVERIFY(DataSetAlterado(&q));
    q.cancel();
}

void UKarvoTest::organizaToolBar_data()
{
    QTest::addColumn<QList<int>>("tags");       // per child, in the bar's order
    QTest::addColumn<QList<bool>>("hidden");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("lefts");      // expected; 500 is where every child starts

    QTest::newRow("a hidden button leaves no gap")
        << QList<int>{0, 1, 2} << QList<bool>{false, true, false} << QList<int>{65, 65, 65}
        << QList<int>{0, 500, 65};
    QTest::newRow("tags give the order, not the children")
        << QList<int>{2, 0, 1} << QList<bool>{false, false, false} << QList<int>{10, 20, 30}
        << QList<int>{50, 0, 20};
    QTest::newRow("a second control with the same tag keeps its place")
        << QList<int>{0, 0, 1} << QList<bool>{false, false, false} << QList<int>{8, 65, 65}
        << QList<int>{0, 500, 8};
    QTest::newRow("tags below 0 or not below the count keep their place")
        << QList<int>{-1, 0, 3} << QList<bool>{false, false, false} << QList<int>{65, 65, 65}
        << QList<int>{500, 0, 500};
    QTest::newRow("untagged controls keep their place")
        << QList<int>{-2, 1, 0} << QList<bool>{false, false, false} << QList<int>{65, 5, 65}
        << QList<int>{500, 65, 0};
}

void UKarvoTest::organizaToolBar()
{
    QFETCH(QList<int>, tags);
    QFETCH(QList<bool>, hidden);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, lefts);

    QWidget bar;
    QList<QWidget *> controls;
    for (int i = 0; i < tags.size(); ++i) {
        auto *control = new QWidget(&bar);
        if (tags[i] != -2)
            control->setProperty(kTagProperty, tags[i]);
        control->setGeometry(500, 7, widths[i], 26);
        control->setHidden(hidden[i]);
        controls.append(control);
    }
    OrganizaToolBar(&bar);
    for (int i = 0; i < controls.size(); ++i) {
        QCOMPARE(controls[i]->x(), lefts[i]);
        QCOMPARE(controls[i]->y(), 7);
    }
}

// The framework's tool bars lay their buttons out in a row.
void UKarvoTest::organizaToolBarInARow()
{
    QWidget bar;
    auto *row = new QHBoxLayout(&bar);
    QList<QWidget *> controls;
    for (const int tag : {2, -1, 0, 1}) {
        auto *control = new QWidget(&bar);
        control->setProperty(kTagProperty, tag);
        row->addWidget(control);
        controls.append(control);
    }
    row->addStretch();
    controls[3]->hide();
    OrganizaToolBar(&bar);
    QCOMPARE(row->indexOf(controls[2]), 0);  // tag 0
    QCOMPARE(row->indexOf(controls[0]), 1);  // tag 2, since tag 1 is hidden
    QCOMPARE(row->indexOf(controls[1]), 2);  // untagged, after the tagged ones
    QCOMPARE(row->count(), 5);
}

void UKarvoTest::carregaParametrosSessao()
{
    using karvo::test::writeSessionRow;
    writeSessionRow(host_, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 2);
    writeSessionRow(host_, QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("3"), 1);
    writeSessionRow(host_, QStringLiteral("*BDE*SERVER*BDE* NAME"), QStringLiteral("karvo"), 3);
    writeSessionRow(host_, QStringLiteral("*BDE*EMPTY"), QVariant(QMetaType::fromType<QString>()), 4);
    writeSessionRow(host_, QStringLiteral("*bde*SMALL LETTERS"), QStringLiteral("x"), 0);
    writeSessionRow(host_, QStringLiteral("OTHER"), QStringLiteral("y"), 5);

    QCOMPARE(CarregaParametrosSessao(),
             QStringLiteral("DEFAULT COMPANY=3\nLANGUAGE=3\nSERVER NAME=karvo\nEMPTY=\n"));
    // The rows read are gone; the others stay.
    QCOMPARE(karvo::test::clientScalar(host_, QStringLiteral("SELECT string_agg(name, ',' ORDER BY name) "
                                                             "FROM karvo.karvo_session")).toString(),
             QStringLiteral("*bde*SMALL LETTERS,OTHER"));
    karvo::test::clientExec(host_, QStringLiteral("DELETE FROM karvo.karvo_session"));
    QCOMPARE(CarregaParametrosSessao(), QString());
}

void UKarvoTest::iif_data()
{
    QTest::addColumn<QVariant>("condition");
    QTest::addColumn<QString>("result");  // "throws" when the condition is no Boolean

    QTest::newRow("true") << QVariant(true) << "sim";
    QTest::newRow("false") << QVariant(false) << "nao";
    QTest::newRow("a number other than 0") << QVariant(-2) << "sim";
    QTest::newRow("zero") << QVariant(0.0) << "nao";
    QTest::newRow("the text True") << QVariant(QStringLiteral("True")) << "sim";
    QTest::newRow("the text false") << QVariant(QStringLiteral("false")) << "nao";
    QTest::newRow("a number as text") << QVariant(QStringLiteral("1")) << "sim";
    QTest::newRow("null cannot be converted") << QVariant() << "throws";
    QTest::newRow("a word cannot be converted") << QVariant(QStringLiteral("talvez")) << "throws";
}

void UKarvoTest::iif()
{
    QFETCH(QVariant, condition);
    QFETCH(QString, result);
    const QVariant yes(QStringLiteral("sim"));
    const QVariant no(QStringLiteral("nao"));
    if (result == QLatin1String("throws"))
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, IIF(condition, yes, no));
    else
        QCOMPARE(IIF(condition, yes, no).toString(), result);
}
