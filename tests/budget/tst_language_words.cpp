// A Spanish or an English user meets no Portuguese word of the module: not on screen (titles,
// captions, tips, menus, grid titles and cells, message boxes), not in an exported file (read
// back by an independent reader), not in a printed report (read back with pdftotext).
//
// The module's Portuguese words are the words of the catalogues' source texts, less the words
// that the language's own translations also use ("Total", "Zoom", names kept by the suite's
// tables). The demo data is data, not the module's text: its values are taken out of a text
// before its words are looked at.
#include "budget/budget_session.h"
#include "budget/detail_support.h"
#include "budget/item_window_driver.h"

#include "budget/rb_relatorio.h"
#include "budget/u_item_orcamento.h"
#include "budget/u_itemorcamentodetalhe.h"
#include "budget/u_itemorcamentopesquisaempenho.h"
#include "errors/inconsistency_report.h"
#include "errors/u_erro.h"
#include "errors/u_processar_contabilizacao_inconsistencia.h"
#include "export/export_command.h"
#include "export/export_file.h"
#include "framework/guard.h"
#include "db/database_error.h"
#include "db/query.h"
#include "report/u_listagem5.h"
#include "report/u_preview.h"
#include "search/c_filtroglobal2.h"
#include "search/pesquisa_global5.h"
#include "session/data_module.h"
#include "session/language_dispatcher.h"
#include "support/window_test_support.h"
#include "export/read_back.h"
#include "report/pdf_reader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>

#include <algorithm>

using namespace karvo;

namespace {

// Shared by the fixture and the helpers: initTestCase sets it up, dataValues queries through it,
// cleanupTestCase tears it down. Being global it outlives the QApplication in main, so the
// tear-down belongs in cleanupTestCase, while the application still exists.
karvo::test::BudgetSession session;

// Words of three letters or more, in small letters; a mnemonic's & taken out.
QSet<QString> wordsOf(QString text)
{
    // The class takes letters of any alphabet, so "orçamento" stays one word, while digits, blanks
    // and punctuation end a word. "R$ 10 de orçamento" gives only "orçamento", as "de" is too
    // short.
    static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
    // Must come before the matching: "Impri&mir" would otherwise be cut into "impri" and "mir",
    // and neither is the word to look for.
    text.remove(u'&');
    QSet<QString> words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.insert(it.next().captured().toLower());
    return words;
}

// The catalogues: the source words, and the words of each language's translations.
struct Catalogue {
    // Words of the source texts from all the catalogue files together, whatever language a file
    // translates to.
    QSet<QString> sources;
    QHash<QString, QSet<QString>> translated;  // by language suffix (es, en)
};

Catalogue readCatalogue()
{
    Catalogue catalogue;
    const QDir folder(QStringLiteral(KARVO_TRANSLATIONS_DIR));
    for (const QString &name : folder.entryList({QStringLiteral("*.ts")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The language is what stands between the last underscore and the next dot of the file
        // name: "budget_es.ts" gives "es.ts", then "es". The result must equal the tag column of
        // the test's rows, which is the key used to look the translations up.
        const QString language = name.section(u'_', -1).section(u'.', 0, 0);
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            // Only opening tags matter. readElementText then moves the reader on to the closing
            // tag, so the loop goes on behind the text it has just taken.
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source"))
                catalogue.sources.unite(wordsOf(xml.readElementText()));
            else if (xml.name() == QLatin1String("translation"))
                catalogue.translated[language].unite(wordsOf(xml.readElementText()));
        }
    }
    return catalogue;
}

// The demo data's texts, longest first, so that a name is taken out before a shorter one in it.
QStringList dataValues()
{
    // The server joins all the values into one text, a value per line, with repeated ones dropped
    // by DISTINCT. The test on '' leaves out NULL as well as empty values. The doubled backslash
    // reaches the server as \n inside an E'' string, which is a line break.
    const QString all = session
                            .adminValue(QStringLiteral(
                                "SELECT string_agg(DISTINCT v, E'\\n') FROM ("
                                " SELECT descricao v FROM karvo_ger.objeto_custo"
                                " UNION ALL SELECT descricao FROM karvo_ger.parametro_orcamento"
                                " UNION ALL SELECT descricao FROM karvo_ger.empenho"
                                " UNION ALL SELECT descricao FROM karvo_ger.grupo_empenho"
                                " UNION ALL SELECT razao_social FROM karvo_fis.empresa"
                                " UNION ALL SELECT nome_fantasia FROM karvo_fis.empresa) d WHERE v <> ''"))
                            .toString();
    QStringList values = all.split(u'\n', Qt::SkipEmptyParts);
    std::sort(values.begin(), values.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return values;
}

// What a user reads, each text with where it was seen.
struct Seen {
    // The first half is more than a hint for the failure message: the test ends by looking for
    // certain exact labels, such as "F_Erro/Memo1", so changing how a label is put together means
    // changing that list too.
    QList<QPair<QString, QString>> texts;  // where, text
    QStringList data;                      // values the server wrote as data, met on the way
    void add(const QString &where, const QString &text)
    {
        // Blank texts are never stored, so an output that gave nothing readable leaves no entry
        // and is noticed by the check on labels at the end of the test.
        if (!text.trimmed().isEmpty())
            texts.append({where, text});
    }
};

void collectView(Seen &seen, const QString &where, QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    if (!model)
        return;
    // Titles are read before and apart from the rows, so an empty list still has its column titles
    // checked.
    for (int column = 0; column < model->columnCount(); ++column)
        seen.add(where + QStringLiteral(" title"), model->headerData(column, Qt::Horizontal).toString());
    // At most the first 200 rows are read, which bounds the time spent on a long list.
    for (int row = 0; row < std::min(model->rowCount(), 200); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            // data() without a role gives the display text, the one drawn in the cell, and not the
            // value behind it.
            const QModelIndex index = model->index(row, column);
            seen.add(where + QStringLiteral(" cell"), index.data().toString());
            seen.add(where + QStringLiteral(" cell tip"), index.data(Qt::ToolTipRole).toString());
        }
}

// Every text WINDOW shows, or shows on a hover or through its menus.
void collectWindow(Seen &seen, QWidget *window)
{
    const QString name = window->objectName();
    seen.add(name + QStringLiteral(" title"), window->windowTitle());
    // The search goes down through all levels, so widgets inside panels and group boxes are found
    // too.
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // isVisibleTo asks whether the widget would show if WINDOW did, so it also works for a
        // window that is not on screen. A menu counts as hidden until it is opened, hence its
        // exemption.
        if (!w->isVisibleTo(window) && !qobject_cast<QMenu *>(w))
            continue;
        const QString where = name + u'/' + w->objectName();
        seen.add(where + QStringLiteral(" tip"), w->toolTip());
        seen.add(where + QStringLiteral(" accessible name"), w->accessibleName());
        seen.add(where + QStringLiteral(" accessible description"), w->accessibleDescription());
        // Each widget is read by the first kind it matches. Check boxes, radio buttons and tool
        // buttons all come under QAbstractButton. A table's headers are item views on the table's
        // own model, so its texts may be collected again under a header's name.
        if (auto *label = qobject_cast<QLabel *>(w))
            seen.add(where, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            seen.add(where, button->text());
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            seen.add(where, box->title());
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            seen.add(where, memo->toPlainText());
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // The filter's field choices are the list's column names, the statement's own.
            if (!combo->objectName().startsWith(QLatin1String("DBComboBox1")))
                for (int i = 0; i < combo->count(); ++i)
                    seen.add(where + QStringLiteral(" item"), combo->itemText(i));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w))
            collectView(seen, where, view);
    }
    // Menu entries are read from their actions, without opening the menu. No visibility is asked
    // here, so hidden actions are read too.
    for (QAction *action : window->findChildren<QAction *>()) {
        seen.add(name + u'/' + action->objectName(), action->text());
        // Qt makes up a missing tip from the action's text. A tip equal to the text without its &
        // adds nothing and is handed on as an empty string, which add drops.
        seen.add(name + u'/' + action->objectName() + QStringLiteral(" tip"),
                 action->toolTip() == QString(action->text()).remove(u'&') ? QString() : action->toolTip());
    }
}

// A chart's texts are drawn in a graphics scene and are not child widgets, so collectWindow does
// not meet them and they have to be asked from the chart itself.
void collectChart(Seen &seen, const QString &where, QChart *chart)
{
    seen.add(where + QStringLiteral(" title"), chart->title());
    for (QLegendMarker *marker : chart->legend()->markers())
        seen.add(where + QStringLiteral(" legend"), marker->label());
    // Only the two axis kinds with worded labels give label texts; any other axis gives just its
    // title. Labels are joined with a blank so that neighbouring ones stay separate words.
    for (QAbstractAxis *axis : chart->axes()) {
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            seen.add(where + QStringLiteral(" axis"), categories->categories().join(u' '));
        else if (auto *amounts = qobject_cast<QCategoryAxis *>(axis))
            seen.add(where + QStringLiteral(" axis"), amounts->categoriesLabels().join(u' '));
        seen.add(where + QStringLiteral(" axis title"), axis->titleText());
    }
}

// Walks the value to any depth and puts every string under the same label. Object keys, numbers
// and booleans are passed over, so the reader's own key names are not taken for text of the
// exported file.
void collectJson(Seen &seen, const QString &where, const QJsonValue &value)
{
    if (value.isString())
        seen.add(where, value.toString());
    else if (value.isArray())
        for (const QJsonValue &item : value.toArray())
            collectJson(seen, where, item);
    else if (value.isObject())
        for (const QJsonValue &item : value.toObject())
            collectJson(seen, where, item);
}

// The sheets as the reader read them, each a table under its name, saved as NAME to be looked at.
void pictureOfSheets(const QJsonObject &book, const QString &name)
{
    // The page owns the layout, labels and tables created below, and frees them when the function
    // returns.
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    for (const QJsonValue &sheet : book.value(QStringLiteral("sheets")).toArray()) {
        const QJsonArray rows = sheet.toObject().value(QStringLiteral("rows")).toArray();
        // The first row sets the number of columns; a sheet without rows becomes a table of no
        // columns, and at(0) is not called on an empty array.
        auto *table = new QTableWidget(rows.size(), rows.isEmpty() ? 0 : int(rows.at(0).toArray().size()), &page);
        for (int row = 0; row < rows.size(); ++row) {
            const QJsonArray cells = rows.at(row).toArray();
            for (int column = 0; column < cells.size(); ++column) {
                const QJsonObject cell = cells.at(column).toObject();
                // Going through QVariant turns numbers into text as well; QJsonValue::toString
                // alone would give an empty string for them.
                auto *item = new QTableWidgetItem(cell.value(QStringLiteral("v")).toVariant().toString());
                // Only the last six digits are kept, so a colour written with a leading alpha pair
                // loses it: "FF00CC66" becomes "#00CC66". A cell without a fill keeps the table's
                // default.
                if (const QString fill = cell.value(QStringLiteral("fill")).toString(); !fill.isEmpty())
                    item->setBackground(QColor(u'#' + fill.right(6)));
                if (const QString font = cell.value(QStringLiteral("font")).toString(); !font.isEmpty())
                    item->setForeground(QColor(u'#' + font.right(6)));
                table->setItem(row, column, item);
            }
        }
        table->resizeColumnsToContents();
        // The vertical header's length is the height of all rows together, so with the 30 pixels
        // added the rows fit without scrolling and all come into the picture.
        table->setMinimumHeight(table->verticalHeader()->length() + 30);
        layout->addWidget(new QLabel(sheet.toObject().value(QStringLiteral("name")).toString(), &page));
        layout->addWidget(table);
    }
    page.resize(1000, 560);
    // grab paints the widget into a pixmap without its ever being shown.
    page.grab().save(karvo::test::screenshotPath(name));
}

}  // namespace

// Qt Test runs initTestCase once, then noPortugueseWordLeft once for each row of its _data slot,
// then cleanupTestCase. Both language rows share the session, the catalogue and the folder, so the
// files they write carry the language tag in their names.
class LanguageWordsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void noPortugueseWordLeft_data();
    void noPortugueseWordLeft();

private:
    Catalogue catalogue_;
    QStringList data_;
    // Removed with its contents when the test object goes. Files meant to be looked at afterwards
    // go to pdfPath or screenshotPath instead.
    QTemporaryDir folder_;
};

// The session comes first because dataValues queries through it. The minimum sizes guard the
// test's meaning: with no source words nothing would count as foreign and every text would pass,
// while with no translations or data values, shared words and demo names would be reported as left
// over.
void LanguageWordsTest::initTestCase()
{
    session.setUp(QStringLiteral("language_words"));
    catalogue_ = readCatalogue();
    QVERIFY(catalogue_.sources.size() > 300);
    QVERIFY(catalogue_.translated.value(QStringLiteral("es")).size() > 300);
    data_ = dataValues();
    QVERIFY(data_.size() > 10);
}

void LanguageWordsTest::cleanupTestCase()
{
    // Puts back language 1 and the locale that main starts with, before the session is torn down.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    session.tearDown();
}

void LanguageWordsTest::noPortugueseWordLeft_data()
{
    // The number is what the language dispatcher is given, the tag picks the translations and
    // names the output files, and the locale becomes Qt's default for numbers and dates.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("locale");
    QTest::newRow("Spanish") << 2 << "es" << "es_ES";
    QTest::newRow("English") << 3 << "en" << "en_US";
}

void LanguageWordsTest::noPortugueseWordLeft()
{
    QFETCH(int, language);
    QFETCH(QString, tag);
    QFETCH(QString, locale);
    // Locale and language are both set before any window is opened. A new default reaches only
    // QLocale objects made after it, and processEvents lets work queued by the language change
    // finish first.
    QLocale::setDefault(QLocale(locale));
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
    QApplication::processEvents();

    // The words a user of LANGUAGE would find foreign; the suite's name is no word of it.
    QSet<QString> foreign = catalogue_.sources;
    // Only this language's own translations excuse a word. "total" is dropped for Spanish if a
    // Spanish translation uses it; its use in an English translation alone would not count.
    foreign.subtract(catalogue_.translated.value(tag));
    foreign.subtract(wordsOf(QStringLiteral("Karvo Sistemas Corporativos")));
    // Proves that the subtraction left something to look for, and that accented letters came
    // through the catalogue reading intact.
    QVERIFY(foreign.contains(QStringLiteral("orçamento")));

    Seen seen;
    karvo::test::ItemWindow window = karvo::test::openItemWindow();
    karvo::test::pickBudget(window.get(), 10101);
    // Row index 2 is made current further down, so the list must be long enough to have it.
    QVERIFY(window->DBGrid1->model()->rowCount() > 3);
    collectWindow(seen, window.get());
    window->grab().save(karvo::test::screenshotPath(QStringLiteral("language_item_window_%1.png").arg(tag)));

    // The parameter and the budget searches, with their lists.
    for (QToolButton *button : {window->SpeedButton1, window->SpeedButton2}) {
        bool shown = false;
        // The handler has to be in place before the click, since a modal dialog holds click()
        // until it is closed. The handler therefore closes the dialog itself, and the flag tells
        // afterwards whether one opened at all.
        karvo::test::whenModal([&](QWidget *modal) {
            shown = true;
            collectWindow(seen, modal);
            modal->grab().save(karvo::test::screenshotPath(
                QStringLiteral("language_%1_%2.png").arg(button->objectName(), tag)));
            modal->close();
        });
        button->click();
        QVERIFY2(shown, qPrintable(button->objectName()));
    }

    // The filter.
    {
        bool shown = false;
        karvo::test::whenModal([&](QWidget *modal) {
            shown = true;
            collectWindow(seen, modal);
            // Done after the texts are collected, so it only changes the picture. The entry is
            // found by its data, which does not depend on the language of the text shown.
            if (auto *operators = modal->findChild<QComboBox *>(QStringLiteral("DBComboBox2")))
                operators->setCurrentIndex(operators->findData(QStringLiteral("MAIOR IGUAL")));
            modal->grab().save(karvo::test::screenshotPath(QStringLiteral("language_filter_%1.png").arg(tag)));
            modal->close();
        });
        window->B_Filtro->click();
        QVERIFY(shown);
    }

    // The distribution of line 1 and its commitment search.
    {
        bool shown = false;
        // The cast below relies on the window name asked for here. The handler for the commitment
        // search is set from inside this one, just before the button that opens it is clicked.
        karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoDetalhe"), [&](QWidget *modal) {
            shown = true;
            auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
            collectWindow(seen, detail);
            detail->grab().save(karvo::test::screenshotPath(QStringLiteral("language_detail_%1.png").arg(tag)));
            karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoPesquisaEmpenho"), [&](QWidget *search) {
                collectWindow(seen, search);
                static_cast<TF_ItemOrcamentoPesquisaEmpenho *>(search)->B_Sair->click();
            });
            detail->SpeedButton4->click();
            detail->B_Sair->click();
        });
        // Makes the third row current. The history block further down clicks B_Altera without
        // choosing a row again and so relies on this one.
        window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(2, 1));
        window->B_Altera->click();
        QVERIFY(shown);
    }

    // The line's history, from its distribution.
    {
        bool shown = false;
        karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoDetalhe"), [&](QWidget *modal) {
            auto *detail = static_cast<TF_ItemOrcamentoDetalhe *>(modal);
            karvo::test::whenWindow(QStringLiteral("F_ItemOrcamentoHistorico"), [&](QWidget *history) {
                // Set in the inner handler, so the check fails if either the distribution or the
                // history behind it does not open.
                shown = true;
                collectWindow(seen, history);
                history->close();
            });
            detail->B_Historico->click();
            detail->B_Sair->click();
        });
        window->B_Altera->click();
        QVERIFY(shown);
    }

    // The line's year chart.
    {
        bool shown = false;
        karvo::test::whenModal([&](QWidget *modal) {
            shown = true;
            collectWindow(seen, modal);
            // The label built here ends up as "F_Item_Orcamento_Grafico/chart axis", which the
            // check at the end asks for by name.
            if (auto *view = modal->findChild<QChartView *>())
                collectChart(seen, modal->objectName() + QStringLiteral("/chart"), view->chart());
            modal->close();
        });
        window->B_Grafico->click();
        QVERIFY(shown);
    }

    // The copy of a distribution to another period.
    {
        bool shown = false;
        karvo::test::whenModal([&](QWidget *modal) {
            shown = true;
            collectWindow(seen, modal);
            modal->close();
        });
        window->B_Novo->click();
        QVERIFY(shown);
    }

    // The line's report: the preview, then the same pages as a PDF.
    window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(2, 1));
    {
        bool shown = false;
        karvo::test::whenModal([&](QWidget *modal) {
            shown = true;
            collectWindow(seen, modal);
            modal->grab().save(karvo::test::screenshotPath(QStringLiteral("language_preview_%1.png").arg(tag)));
            modal->close();
        });
        window->B_Print->click();
        QVERIFY(shown);
    }
    const QString reportPdf = folder_.filePath(QStringLiteral("report_%1.pdf").arg(tag));
    // The pages are generated anew from the window's report object, not taken from the preview,
    // which is closed by now. Reading the PDF's text back shows the words as they were printed.
    karvo::test::writePdf(window->RB_Relatorio->RB_Relatorio.generate(), reportPdf);
    seen.add(QStringLiteral("item report"), karvo::test::pdfText(reportPdf));
    karvo::test::pdfPagePicture(reportPdf, 1, karvo::test::pdfPath(QStringLiteral("language_report_%1").arg(tag)));

    // The generic listing of the list.
    {
        // The listing is built directly on the grid instead of through a button. Its caption must
        // be set before generate, which makes the pages.
        TF_Listagem5 listing;
        listing.CriaRelatorio(karvo::report::GridTableView{window->DBGrid1});
        listing.QRLabel1->caption = window->windowTitle();
        const QString listingPdf = folder_.filePath(QStringLiteral("listing_%1.pdf").arg(tag));
        karvo::test::writePdf(listing.QuickRep.generate(), listingPdf);
        seen.add(QStringLiteral("listing"), karvo::test::pdfText(listingPdf));
    }

    // The list exported as the user exports it, read back.
    auto *exporting = window->findChild<karvo::sheet::ExportCommand *>();
    QVERIFY(exporting);
    // Both formats are written from the same command's sheet. The kind serves as file extension,
    // as choice of reader and as part of the label, "exported xlsx" or "exported csv", awaited at
    // the end.
    for (const auto &[kind, format] : {QPair<QString, karvo::sheet::FileFormat>{QStringLiteral("xlsx"), karvo::sheet::FileFormat::Xlsx},
                                       {QStringLiteral("csv"), karvo::sheet::FileFormat::Csv}}) {
        // Kept beside the test, to be looked at.
        const QString file = karvo::test::pdfPath(QStringLiteral("language_list_%1.%2").arg(tag, kind));
        karvo::sheet::writeSheet(exporting->sheet(), file, format);
        const QJsonObject read = karvo::test::readBack(kind, file);
        collectJson(seen, QStringLiteral("exported ") + kind, read);
        if (kind == QLatin1String("xlsx"))
            pictureOfSheets(read, QStringLiteral("language_list_%1_xlsx.png").arg(tag));
    }

    // A write refused by the server, as the error dialog shows it.
    {
        karvo::test::whenModal([&](QWidget *modal) {
            collectWindow(seen, modal);
            // The error dialog is dismissed through its own button's handler; any other dialog is
            // just closed, so that the test does not stay waiting in it.
            if (auto *dialog = qobject_cast<TF_Erro *>(modal))
                dialog->SpeedButton1Click();
            else
                modal->close();
        });
        // The error is thrown by hand, so no statement reaches the server. 23505 is PostgreSQL's
        // code for a unique violation.
        guarded([] { throw karvo::db::DatabaseError(QStringLiteral("23505"),
                                                     QStringLiteral("ERROR:  duplicate key value violates unique constraint \"pk\"")); });
    }

    // A fault the data layer itself finds, told in its own words.
    {
        // Only the memo is taken, under a label of its own, so that this message can be told from
        // the previous one in the same dialog. If another dialog came up, nothing would be
        // collected and the check on labels would fail.
        karvo::test::whenModal([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<TF_Erro *>(modal)) {
                seen.add(QStringLiteral("data layer message"), dialog->Memo1->toPlainText());
                dialog->SpeedButton1Click();
            } else {
                modal->close();
            }
        });
        guarded([] {
            karvo::db::Query q(QStringLiteral("Data_Base"));
            q.setSqlText(QStringLiteral("SELECT 1 X FROM DUAL"));
            q.open();
            // The statement returns the single column X, so asking for this name makes the data
            // layer report the fault itself.
            q.field(QStringLiteral("NO_SUCH_FIELD"));
        });
    }
    // A posting the accounting refuses: the inconsistency list, its preview and its report.
    {
        bool shown = false;
        karvo::test::whenModal([&](QWidget *modal) {
            auto *list = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(modal);
            // Some other dialog, an error for example, is closed and the flag stays false, so the
            // check after the insert fails instead of the test hanging.
            if (!list) {
                modal->close();
                return;
            }
            shown = true;
            // What the posting recorded is the server's data.
            for (int row = 0; row < list->Q_Inconsistencia->recordCountReadingAll(); ++row)
                for (const char *field : {"ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"})
                    seen.data << list->Q_Inconsistencia->value(row, list->Q_Inconsistencia->fieldIndex(QLatin1String(field)))
                                     .toString();
            collectWindow(seen, list);
            list->grab().save(karvo::test::screenshotPath(QStringLiteral("language_inconsistencies_%1.png").arg(tag)));
            karvo::test::whenModal([&](QWidget *preview) {
                collectWindow(seen, preview);
                preview->close();
            });
            list->B_Imprime->click();
            const QString pdf = folder_.filePath(QStringLiteral("inconsistencies_%1.pdf").arg(tag));
            karvo::test::writePdf(list->Relatorio->Relatorio.generate(), pdf);
            seen.add(QStringLiteral("inconsistency report"), karvo::test::pdfText(pdf));
            karvo::test::pdfPagePicture(pdf, 1, karvo::test::pdfPath(QStringLiteral("language_inconsistency_report_%1").arg(tag)));
            list->close();
        });
        // The insert runs inside guarded, with the handler above already waiting. 10101 is the
        // same budget that was picked for the item window.
        guarded([] {
            karvo::db::Query insert(QStringLiteral("Data_Base"));
            // A commitment without an accounting account: the on-line posting refuses it.
            insert.setSqlText(QStringLiteral(
                "INSERT INTO KARVO_GER.ITEM_ORCAMENTO (ID_ITEM_ORCAMENTO, ID_ORCAMENTO, CODIGO_EMPENHO, VALOR_EMPENHO,"
                " ID_ORCAMENTO_DETALHE) VALUES (KARVO_GER.SQ_ITEM_ORCAMENTO.NEXTVAL, 10101, 1207, 0, 1010105)"));
            insert.execSql();
        });
        QVERIFY(shown);
    }

    // The window goes before the comparison. What was collected are copies of the texts, but
    // pointers obtained from the window, such as exporting, must not be used from here on.
    window->close();
    window.reset();
    // What was read reaches every kind of output.
    QVERIFY(seen.texts.size() > 500);
    // An output that was never reached would otherwise pass unnoticed, having no text to find
    // fault with. Each label must match a collected one exactly.
    for (const QString &kind : {QStringLiteral("item report"), QStringLiteral("listing"), QStringLiteral("exported xlsx"),
                                QStringLiteral("exported csv"), QStringLiteral("F_Erro/Memo1"),
                                QStringLiteral("data layer message"),
                                QStringLiteral("inconsistency report"), QStringLiteral("F_Item_Orcamento_Grafico/chart axis")})
        QVERIFY2(std::any_of(seen.texts.cbegin(), seen.texts.cend(), [&](const auto &t) { return t.first == kind; }),
                 qPrintable(kind));

    // Compared with their blanks made single: a report wraps a long value over its lines.
    QStringList data;
    // Blank values must be left out: QString::replace with an empty search text inserts the blank
    // around every character, which would break up all words and let any text pass.
    for (const QString &value : data_ + seen.data)
        if (!value.simplified().isEmpty())
            data << value.simplified();
    // Sorted again because the server's values were added behind the sorted demo data. With "Obra"
    // taken out before "Obra Norte", the word "Norte" would be left behind and might be reported.
    std::sort(data.begin(), data.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QStringList found;
    // Each pair is copied, so the text can be changed here while seen.texts stays as collected.
    for (auto [where, text] : seen.texts) {
        text = text.simplified();
        // A value gives way to a blank, not to nothing, so the words on either side of it do not
        // run together into a new one.
        for (const QString &value : std::as_const(data))
            text.replace(value, QStringLiteral(" "));
        QStringList words;
        for (const QString &w : wordsOf(text))
            if (foreign.contains(w))
                words << w;
        // The quoted text is what remains after the data was taken out, cut to 120 characters,
        // followed by the offending words.
        if (!words.isEmpty())
            found << QStringLiteral("%1: \"%2\" (%3)").arg(where, text.simplified().left(120), words.join(u' '));
    }
    // The same text in many cells of a list is reported once. All findings come out in a single
    // failure message, so one run shows everything left to translate for that language.
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
}

// The default locale is set before the application and any window exist, so the program starts out
// Portuguese. The test object is destroyed before the application, and qExec's result, the number
// of failures, becomes the exit code.
int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    LanguageWordsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language_words.moc"
