#include "templates/tst_templates.h"

#include "templates/c_entrygrid5.h"
#include "report/page_viewer.h"
#include "report/u_listagem5.h"
#include "report/u_preview.h"
#include "search/c_filtroglobal2.h"
#include "search/clause_markers.h"
#include "search/criteria.h"
#include "db/dataset_model.h"
#include "db/field.h"
#include "session/language_dispatcher.h"
#include "db/query.h"
#include "support/test_database.h"
#include "framework/u_karvo_forms.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using karvo::TF_EntryGrid5;
using karvo::TF_FiltroGlobal2;

using namespace karvo;

namespace {

// A list window made from the template, as the budget window is: its statement, its grid, its
// own handler on B_Novo and on B_ExcluiClick.
class TF_Empenhos : public TF_EntryGrid5 {
public:
    explicit TF_Empenhos(int grupo)
    {
        setObjectName("F_Empenhos");
        MainTable->setSqlLines({"SELECT * FROM (SELECT CODIGO_EMPENHO, DESCRICAO, ATIVO FROM KARVO_GER.EMPENHO",
                                "                WHERE CODIGO_GRUPO_EMPENHO = :GRUPO) V"});
        MainTable->setParamNumber("GRUPO", grupo);
        auto column = [](const char *field, const char *title) {
            db::GridColumn c;
            c.field = field;
            c.title = title;
            return c;
        };
        DS_MainTable->setColumns({column("CODIGO_EMPENHO", "Código"), column("DESCRICAO", "Descrição"),
                                  column("ATIVO", "Ativo")});
        auto *body = new QWidget(this);
        auto *layout = new QVBoxLayout(body);
        Edit1 = new QLineEdit(body);
        DBGrid1 = new QTableView(body);
        DBGrid1->setObjectName("DBGrid1");
        DBGrid1->setModel(DS_MainTable);
        layout->addWidget(Edit1);
        layout->addWidget(DBGrid1);
        setBody(body);
        bindTitleClicks(DBGrid1);
        connect(B_Novo, &QToolButton::clicked, this, [this] { ++novoClicks; });
        retranslateUi();
    }
    void retranslateUi() override
    {
        TF_EntryGrid5::retranslateUi();
        setWindowTitle("Empenhos");
    }
    void clickCxGridTitle() { CliqueTituloCxGrid(DBGrid1, 0); }

    QLineEdit *Edit1;
    QTableView *DBGrid1;
    int novoClicks = 0;
    int excluiClicks = 0;

protected:
    void B_ExcluiClick() override
    {
        TF_EntryGrid5::B_ExcluiClick();
        ++excluiClicks;
    }
};

std::unique_ptr<TF_Empenhos> showList(int grupo = 12)
{
    std::unique_ptr<TF_Empenhos> form(makeForm<TF_Empenhos>(grupo));
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("window not active");
    return form;
}

void setPermissions(QSqlDatabase admin, const QString &insert, const QString &remove)
{
    test::exec(admin, "DELETE FROM karvo.usuario_permissao WHERE usuario = 'KARVO_DEMO'");
    if (!insert.isEmpty())
        test::exec(admin, QString("INSERT INTO karvo.usuario_permissao (usuario, no_insert, no_update, no_delete)"
                                  " VALUES ('KARVO_DEMO', %1, 0, %2)")
                              .arg(insert, remove));
}

QStringList kept(const search::CriteriaTable &table)
{
    QStringList rows;
    for (const search::Criterion &c : table.rows())
        rows << QStringList{c.conector, c.campo, c.operador, c.valor1, c.valor2}.join('|');
    return rows;
}

}  // namespace

void EntryGridTest::initTestCase() { session = std::make_unique<test::DemoSession>("entrygrid", test::kDemoLogin); }

void EntryGridTest::cleanupTestCase() { session.reset(); }

void EntryGridTest::init() { setPermissions(session->admin(), {}, {}); }

void EntryGridTest::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(test::visibleWindows().isEmpty());
}

void EntryGridTest::permissions_data()
{
    QTest::addColumn<QString>("noInsert");
    QTest::addColumn<QString>("noDelete");
    QTest::addColumn<bool>("canInsert");
    QTest::addColumn<bool>("canDelete");
    QTest::newRow("NO_INSERT 1 disables new and its Ins shortcut") << "1" << "0" << false << true;
    QTest::newRow("NO_INSERT 2 counts as allowed") << "2" << "0" << true << true;
    QTest::newRow("null flags count as allowed") << "NULL" << "NULL" << true << true;
    QTest::newRow("no permission row at all allows everything") << "" << "" << true << true;
    QTest::newRow("NO_DELETE 1 disables delete and Ctrl+Del though rows are shown") << "0" << "1" << true << false;
}

void EntryGridTest::permissions()
{
    QFETCH(QString, noInsert);
    QFETCH(QString, noDelete);
    QFETCH(bool, canInsert);
    QFETCH(bool, canDelete);
    setPermissions(session->admin(), noInsert, noDelete);

    auto form = showList();
    QVERIFY(form->MainTable->recordCountReadingAll() > 0);
    QCOMPARE(form->NO_Insert, !canInsert);
    QCOMPARE(form->NO_Delete, !canDelete);
    QCOMPARE(form->B_Novo->isEnabled(), canInsert);
    QCOMPARE(form->Novo1->isEnabled(), canInsert);
    QCOMPARE(form->B_Exclui->isEnabled(), canDelete);
    QCOMPARE(form->Exclui1->isEnabled(), canDelete);
    QVERIFY(form->B_Altera->isEnabled());

    form->Edit1->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_Insert);
    QTest::keyClick(form->windowHandle(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(form->novoClicks, canInsert ? 1 : 0);
    QCOMPARE(form->excluiClicks, canDelete ? 1 : 0);
    form->close();
}

void EntryGridTest::emptyListDisablesTheRecordCommandsUntilARowAppears()
{
    auto form = showList(-1);
    QCOMPARE(form->MainTable->recordCountReadingAll(), 0);
    for (QToolButton *b : {form->B_Altera, form->B_Exclui, form->B_Print})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    for (QAction *a : {form->Altera1, form->Exclui1, form->Imprime1})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(form->B_Novo->isEnabled());
    QVERIFY(form->B_Filtro->isEnabled() && form->B_Localiza->isEnabled() && form->B_Sair->isEnabled());

    // A row posted into the list (cached until a detail window applies it) enables them.
    form->MainTable->append();
    form->MainTable->field("CODIGO_EMPENHO").setValue(9999);
    form->MainTable->field("DESCRICAO").setValue("Novo empenho");
    form->MainTable->post();
    for (QToolButton *b : {form->B_Altera, form->B_Exclui, form->B_Print})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(form->Imprime1->isEnabled());
    form->MainTable->cancelUpdates();
    form->close();
}

void EntryGridTest::hiddenButtonsKeepTheirState()
{
    std::unique_ptr<TF_Empenhos> form(makeForm<TF_Empenhos>(-1));
    form->B_Exclui->hide();  // enabled, and the list will be empty
    form->B_Print->setEnabled(false);
    form->show();
    QVERIFY(form->B_Exclui->isEnabled());
    QVERIFY(form->Exclui1->isEnabled());
    QVERIFY(!form->B_Altera->isEnabled());

    std::unique_ptr<TF_Empenhos> full(makeForm<TF_Empenhos>(12));
    full->B_Print->setEnabled(false);
    full->B_Print->hide();  // disabled, and the list will have rows
    full->show();
    QVERIFY(full->B_Altera->isEnabled());
    QVERIFY(!full->B_Print->isEnabled());
    QVERIFY(!full->Imprime1->isEnabled());
    form->close();
    full->close();
}

void EntryGridTest::filterCriteriaAreKeptWhileTheWindowLives()
{
    auto form = showList();
    const int all = form->MainTable->recordCountReadingAll();

    // Confirmed: the criteria are kept and the list is filtered.
    test::whenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<TF_FiltroGlobal2 *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->Q_Criterio->recordCount(), 0);
        dialog->NavigatorInsert->click();
        dialog->Q_Criterio->setValue(0, 2, "INICIADO");
        dialog->Q_Criterio->setValue(0, 1, "DESCRICAO");
        dialog->Q_Criterio->setValue(0, 3, "F");
        dialog->B_OK->click();
    });
    form->B_Filtro->click();
    QCOMPARE(kept(*form->Q_Criterio_Filtro2), QStringList{"E|DESCRICAO|INICIADO|F|"});
    const int filtered = form->MainTable->recordCountReadingAll();
    QVERIFY(filtered > 0 && filtered < all);
    QVERIFY(form->F_FiltroGlobal2 == nullptr);

    // Cancelled: the dialog showed the kept criteria, and they stay as they were.
    test::whenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<TF_FiltroGlobal2 *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->Q_Criterio->recordCount(), 1);
        dialog->Q_Criterio->setValue(0, 3, "Z");
        dialog->B_Cancela->click();
    });
    // The shortcut reaches only the active window: the dialog closed before has given it back.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(kept(*form->Q_Criterio_Filtro2), QStringList{"E|DESCRICAO|INICIADO|F|"});
    QCOMPARE(form->MainTable->recordCountReadingAll(), filtered);

    // Closing forgets them; the window starts again without criteria.
    form->close();
    QCOMPARE(form->Q_Criterio_Filtro2->recordCount(), 0);
    form->show();
    QCOMPARE(form->Q_Criterio_Filtro2->recordCount(), 0);
    form->close();
}

void EntryGridTest::printWithoutAGridDoesNothing()
{
    test::MessageLog messages;
    QString printed;
    TF_EntryGrid5::setListingPrinter([&printed](TF_EntryGrid5 &, QTableView *grid, const QString &title) {
        printed = grid->objectName() + ": " + title;
    });
    auto form = showList();
    form->B_Print->click();
    QCOMPARE(printed, QString());
    form->Grid = form->DBGrid1;
    QTest::keyClick(form->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(printed, QString("DBGrid1: Listagem Empenhos"));
    TF_EntryGrid5::setListingPrinter(nullptr);
    QVERIFY(messages.boxes().isEmpty());
    form->close();
}

// The listing of the registered grid, previewed with "Listagem" and the window's caption as its
// title; the listing report lives only while the preview shows.
void EntryGridTest::printPreviewsTheGridsListing()
{
    auto form = showList();
    form->Grid = form->DBGrid1;
    QString title;
    QStringList columns;
    int pages = 0;
    test::whenModal([&](QWidget *modal) {
        auto *preview = qobject_cast<TF_Preview *>(modal);
        QVERIFY(preview);
        QTRY_VERIFY(preview->ppViewer1->pageCount() > 0);
        pages = preview->ppViewer1->pageCount();
        QVERIFY(F_Listagem5);
        title = F_Listagem5->QRLabel1->caption;
        for (const auto &label : F_Listagem5->ColumnHeaderBand1->elements())
            columns << label->caption;
        // The listing's own preview opens on the whole page.
        QCOMPARE(preview->ZoomComboBox1->currentIndex(), 1);
        preview->grab().save(test::screenshotPath("entry_grid_listing.png"));
        preview->B_Sair->click();
    });
    form->B_Print->click();
    QCOMPARE(title, QString("Listagem Empenhos"));
    QCOMPARE(columns.first(), QString("Código"));
    QCOMPARE(columns.at(1), QString("Descrição"));
    QVERIFY(pages >= 1);
    QVERIFY(!F_Listagem5);
    form->close();
}

void EntryGridTest::enterOnTheLastGridColumnGoesToTheFirst()
{
    auto form = showList();
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentIndex(form->DS_MainTable->index(2, 2));
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(form->DBGrid1->currentIndex().row(), 2);
    QCOMPARE(form->DBGrid1->currentIndex().column(), 0);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(form->DBGrid1->currentIndex().column(), 1);

    form->Edit1->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QVERIFY(!form->Edit1->hasFocus());
    QVERIFY(form->Edit1->text().isEmpty());
    form->close();
}

void EntryGridTest::titleClickSortsOnTheServer()
{
    auto form = showList();
    const int rows = form->MainTable->recordCountReadingAll();
    QTest::mouseClick(form->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(form->DBGrid1->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    QCOMPARE(form->MainTable->sqlLines().mid(2),
             (QStringList{search::kWhereMarker, search::kOrderByMarker, "ORDER BY \"DESCRICAO\""}));
    QCOMPARE(form->MainTable->recordCountReadingAll(), rows);
    QStringList names;
    for (int row = 0; row < rows; ++row)
        names << form->DS_MainTable->data(form->DS_MainTable->index(row, 1)).toString();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(names, sorted);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(form->B_Altera->isEnabled());
    QVERIFY(form->grab().save(test::screenshotPath("karvo_entrygrid5.png")));
    form->close();
}

void EntryGridTest::gridViewTitleClickAlternatesTheDirection()
{
    auto form = showList();
    form->DBGrid1->setCurrentIndex(form->DS_MainTable->index(0, 0));
    form->clickCxGridTitle();
    QCOMPARE(form->MainTable->sqlLines().last(), QString("ORDER BY \"CODIGO_EMPENHO\" ASC"));
    const int first = int(form->DS_MainTable->data(form->DS_MainTable->index(0, 0), Qt::EditRole).toDouble());
    form->DBGrid1->setCurrentIndex(form->DS_MainTable->index(0, 0));
    form->clickCxGridTitle();
    QCOMPARE(form->MainTable->sqlLines().last(), QString("ORDER BY \"CODIGO_EMPENHO\" DESC"));
    QVERIFY(int(form->DS_MainTable->data(form->DS_MainTable->index(0, 0), Qt::EditRole).toDouble()) > first);
    QCOMPARE(form->MainTable->sqlLines().count(search::kOrderByMarker), 1);
    form->close();
}

void EntryGridTest::texts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("listing");
    QTest::newRow("Portuguese") << 1
                                << QStringList{"&Novo", "&Altera", "&Exclui", "&Localiza", "&Pesquisa", "&Filtro",
                                               "&Imprime", "&Sair"}
                                << "Listagem";
    QTest::newRow("Spanish, an empty cell keeps the Portuguese text")
        << 2 << QStringList{"&Nuevo", "&Edita", "&Borra", "Enc&ontra", "&Pesquisa", "&Filtro", "&Imprime", "&Salir"}
        << "Listado";
    QTest::newRow("English") << 3
                             << QStringList{"&New", "&Edit", "&Delete", "&Find", "&Pesquisa", "F&ilter", "&Print",
                                            "E&xit"}
                             << "Report";
}

void EntryGridTest::texts()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    QFETCH(QString, listing);
    LanguageDispatcher dispatcher;
    auto form = showList();
    dispatcher.setActiveLanguage(language);
    QCoreApplication::processEvents();
    const QList<QToolButton *> buttons{form->B_Novo, form->B_Altera, form->B_Exclui, form->B_Localiza,
                                       form->B_Pesquisa_Principal, form->B_Filtro, form->B_Print, form->B_Sair};
    QStringList shown;
    for (QToolButton *b : buttons)
        shown << b->text();
    QCOMPARE(shown, captions);
    QCOMPARE(form->Novo1->text(), captions.first());
    QCOMPARE(form->Sair1->text(), captions.last());
    QCOMPARE(form->IDS_0(), listing);
    // The tips follow the language too.
    QCOMPARE(form->B_Novo->toolTip(), language == 2   ? QString("Crea un nuevo registro")
                                      : language == 3 ? QString("Create a new record")
                                                      : QString("Cria um novo registro"));
    if (language == 3)
        QVERIFY(form->grab().save(test::screenshotPath("karvo_entrygrid5_en.png")));
    form->close();
    dispatcher.setActiveLanguage(1);
}
