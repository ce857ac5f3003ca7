// What the search lists show for their statements' Portuguese aliases and built values.
#include "search/tst_search.h"

#include "search/result_text.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

enum Kind { Title, Value, Operator };

}  // namespace

void ResultTextTest::inTheUserLanguage_data()
{
    QTest::addColumn<QString>("language");  // suffix of the catalogues; empty: Portuguese
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("shown");

    QTest::newRow("es: an alias") << "es" << int(Title) << "Situação" << "Situación";
    QTest::newRow("en: an alias") << "en" << int(Title) << "Código" << "Code";
    QTest::newRow("en: a name the module does not know stays") << "en" << int(Title) << "ID_ORCAMENTO" << "ID_ORCAMENTO";
    QTest::newRow("es: a state") << "es" << int(Value) << "Encerrado" << "Cerrado";
    QTest::newRow("en: a state") << "en" << int(Value) << "Ativo" << "Active";
    QTest::newRow("en: a description that begins with a state word stays")
        << "en" << int(Value) << "Ativo Imobilizado" << "Ativo Imobilizado";
    QTest::newRow("es: the period of a budget")
        << "es" << int(Value) << "0001100 - Diretoria Administrativa - Março/2027"
        << "0001100 - Diretoria Administrativa - Marzo/2027";
    QTest::newRow("en: the period of a budget")
        << "en" << int(Value) << "0001100 - Diretoria - Setembro/2027" << "0001100 - Diretoria - September/2027";
    QTest::newRow("en: a month name alone is data") << "en" << int(Value) << "Setembro" << "Setembro";
    QTest::newRow("en: a parameter's dates")
        << "en" << int(Value) << "Orçamento Anual 2027 (01/01/2027 à 31/12/2027)"
        << "Orçamento Anual 2027 (01/01/2027 to 31/12/2027)";
    QTest::newRow("es: a parameter's dates")
        << "es" << int(Value) << "Orçamento (01/01/2027 à 31/12/2027)" << "Orçamento (01/01/2027 a 31/12/2027)";
    QTest::newRow("es: a predicate search operator") << "es" << int(Operator) << "Iniciado" << "Empieza por";
    QTest::newRow("en: a filter operator") << "en" << int(Operator) << "MAIOR IGUAL" << "AT LEAST";
    QTest::newRow("en: a filter connector") << "en" << int(Operator) << "OU" << "OR";
    QTest::newRow("en: a sign stays") << "en" << int(Operator) << "=" << "=";
    QTest::newRow("pt: everything as sent") << "" << int(Value) << "0001100 - X - Março/2027" << "0001100 - X - Março/2027";
    QTest::newRow("pt: an alias as sent") << "" << int(Title) << "Descrição" << "Descrição";
}

void ResultTextTest::inTheUserLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(QString, sent);
    QFETCH(QString, shown);

    std::vector<std::unique_ptr<QTranslator>> catalogues;
    if (!language.isEmpty()) {
        for (const QString &area : {QStringLiteral("search_dialogs"), QStringLiteral("month_names")}) {
            auto translator = std::make_unique<QTranslator>();
            QVERIFY(translator->load(QStringLiteral(":/i18n/%1_%2.qm").arg(area, language)));
            QCoreApplication::installTranslator(translator.get());
            catalogues.push_back(std::move(translator));
        }
    }
    const QString result = kind == Title ? karvo::search::columnTitle(sent)
                           : kind == Value ? karvo::search::valueText(sent)
                                           : karvo::search::operatorTitle(sent);
    for (const auto &translator : catalogues)
        QCoreApplication::removeTranslator(translator.get());
    QCOMPARE(result, shown);
}
