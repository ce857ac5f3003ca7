// The generic listing of a long list on the test X server: Ctrl+P on a window of 100,000 rows
// shows the preview with its first page while the rest are laid out; Escape there closes it and
// leaves the window as it was; in the next preview the keys answer while the pages come, Ctrl+End
// waits for the last page, and Ctrl+P prints every page to PDF.
#include "budget/budget_session.h"
#include "report/pdf_reader.h"
#include "support/run_tests.h"
#include "support/scenario_input.h"

#include "db/dataset_model.h"
#include "db/query.h"
#include "framework/form.h"
#include "report/page_output.h"
#include "report/page_viewer.h"
#include "report/u_listagem5.h"
#include "report/u_preview.h"
#include "controls/numedit.h"
#include "templates/c_entrygrid5.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

using namespace karvo;
using namespace karvo::scenario;
using karvo::report::PageViewer;

namespace {

karvo::test::BudgetSession session;
// Enough rows for the pages to be still coming while the keys are pressed, now that they are made fast.
constexpr int kRows = 100000;

// A list window made from the template, as the module's windows are, over the commitments of
// group 90, with its grid registered for the listing.
class TF_LongList : public TF_EntryGrid5 {
public:
    TF_LongList()
    {
        setObjectName(QStringLiteral("F_LongList"));
        MainTable->setSqlLines({QStringLiteral("SELECT CODIGO_EMPENHO, DESCRICAO FROM KARVO_GER.EMPENHO"),
                                QStringLiteral(" WHERE CODIGO_GRUPO_EMPENHO = 90 ORDER BY CODIGO_EMPENHO")});
        auto column = [](const char *field, const char *title) {
            db::GridColumn c;
            c.field = QString::fromLatin1(field);
            c.title = QString::fromUtf8(title);
            return c;
        };
        DS_MainTable->setColumns({column("CODIGO_EMPENHO", "Código"), column("DESCRICAO", "Descrição")});
        auto *body = new QWidget(this);
        auto *layout = new QVBoxLayout(body);
        DBGrid1 = new QTableView(body);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setModel(DS_MainTable);
        DBGrid1->setColumnWidth(0, 100);
        DBGrid1->setColumnWidth(1, 300);
        layout->addWidget(DBGrid1);
        setBody(body);
        Grid = DBGrid1;
        // The grid's current row is the list's, as in the module's windows.
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
            if (current.isValid() && MainTable->isOpen() && MainTable->currentRow() != current.row())
                MainTable->moveTo(current.row());
        });
        retranslateUi();
    }
    void retranslateUi() override
    {
        TF_EntryGrid5::retranslateUi();
        setWindowTitle(QStringLiteral("Empenhos do volume"));
    }

    QTableView *DBGrid1;
};

// The preview once its first page is shown.
bool isPreviewWithAPage(QWidget *modal)
{
    auto *preview = qobject_cast<TF_Preview *>(modal);
    return preview && preview->ppViewer1->pageCount() > 0;
}

bool focusOn(QWidget *widget) { return waitForFocus(widget) && QApplication::focusWidget() == widget; }

}  // namespace

class ListingScenario : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void longListingFirstPageWhileTheRestCome();
};

void ListingScenario::initTestCase()
{
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    session.setUp(QStringLiteral("scenario_listing"));
    session.admin(QStringLiteral(
        "INSERT INTO karvo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES (90, 'Volume', 'D');"
        "INSERT INTO karvo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho)"
        " SELECT 9000000 + n, 'Empenho volume ' || lpad(n::text, 6, '0'), 90 FROM generate_series(1, %1) n")
                      .arg(kRows));
}

void ListingScenario::cleanupTestCase() { session.tearDown(); }

void ListingScenario::longListingFirstPageWhileTheRestCome()
{
    QPointer<TF_LongList> window = makeForm<TF_LongList>();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(800, 600);
    window->show();
    QVERIFY(waitForActiveWindow(window));
    QCOMPARE(window->MainTable->recordCountReadingAll(), kRows);
    clickAt(window->DBGrid1->viewport(),
            window->DBGrid1->visualRect(window->DS_MainTable->index(3, 1)).center());
    settle();
    QCOMPARE(window->MainTable->recNo(), 4);

    // The first page shows while the rest are laid out; Escape closes the preview at once.
    {
        QString status;
        bool complete = true;
        bool focused = false;
        int pagesAtClose = 0;
        QPointer<PageViewer> viewer;
        whenModal(
            [&](QWidget *modal) {
                auto *preview = qobject_cast<TF_Preview *>(modal);
                viewer = preview->ppViewer1;
                complete = viewer->pagesComplete();
                status = preview->L_Status->text();
                focused = focusOn(preview->NumEdit1);
                screenshot(QStringLiteral("scenario-listing-first-page.png"));
                pagesAtClose = viewer->pageCount();
                pressKeys(QStringLiteral("Escape"));
            },
            isPreviewWithAPage);
        pressKeys(QStringLiteral("ctrl+p"));
        settle();
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 60000);
        QVERIFY(!complete);
        QVERIFY2(QRegularExpression(QStringLiteral("^Página 1 de [0-9]+…$")).match(status).hasMatch(), qPrintable(status));
        QVERIFY(focused);
        QVERIFY(pagesAtClose < 300);
        QVERIFY(!viewer);  // the preview and its pages are gone with the listing
        QVERIFY(!F_Listagem5);
    }
    QVERIFY(waitForActiveWindow(window));
    QVERIFY(focusOn(window->DBGrid1));
    QCOMPARE(window->MainTable->recordCountReadingAll(), kRows);
    QCOMPARE(window->MainTable->recNo(), 4);
    QCOMPARE(window->DBGrid1->currentIndex().row(), 3);
    QVERIFY(unexpectedModals().isEmpty());

    // Again: the keys while the pages come, the print of every page to PDF from Ctrl+P.
    const QString pdf = karvo::test::pdfPath(QStringLiteral("scenario_long_listing.pdf"));
    QFile::remove(pdf);
    report::setPrintDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    int pages = 0;
    QStringList steps;  // what went wrong, step by step
    {
        ProgressWatcher progress;
        whenModal(
            [&](QWidget *modal) {
                auto *preview = qobject_cast<TF_Preview *>(modal);
                PageViewer *viewer = preview->ppViewer1;
                const QScrollBar *v = viewer->verticalScrollBar();
                const auto check = [&](const QString &step, bool ok) {
                    if (!ok)
                        steps << step + QStringLiteral(" (page %1, %2, focus on %3)")
                                            .arg(viewer->AbsolutePageNo())
                                            .arg(preview->L_Status->text(),
                                                 QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                             : QStringLiteral("none"));
                };
                check(QStringLiteral("opened while the pages come"), !viewer->pagesComplete());
                check(QStringLiteral("focus on the page box"), focusOn(preview->NumEdit1));
                // The listing opens on the whole page: Page Down turns to the next one.
                check(QStringLiteral("the whole page shown"), v->maximum() == 0);
                pressKeys(QStringLiteral("Next"));
                settle();
                check(QStringLiteral("Page Down on page 2"), viewer->AbsolutePageNo() == 2 && v->value() == 0);
                check(QStringLiteral("focus after Page Down"), focusOn(preview->NumEdit1));
                const bool comingBeforeEnd = !viewer->pagesComplete();
                pressKeys(QStringLiteral("ctrl+End"));
                settle();
                check(QStringLiteral("Ctrl+End waits for the last page"),
                      !comingBeforeEnd || viewer->pagesComplete() || (viewer->waitingForPage() && viewer->AbsolutePageNo() == 2));
                check(QStringLiteral("focus after Ctrl+End"), focusOn(preview->NumEdit1));
                pressKeys(QStringLiteral("ctrl+Home"));
                settle();
                check(QStringLiteral("Ctrl+Home on the first page"), viewer->AbsolutePageNo() == 1 && !viewer->waitingForPage());
                check(QStringLiteral("focus after Ctrl+Home"), focusOn(preview->NumEdit1));
                // Printed while the pages may still come: the print waits for them all.
                pressKeys(QStringLiteral("ctrl+p"));
                settle();
                check(QStringLiteral("every page made for the print"), viewer->pagesComplete());
                check(QStringLiteral("focus after the print"), focusOn(preview->NumEdit1));
                pages = viewer->pageCount();
                pressKeys(QStringLiteral("ctrl+End"));
                settle();
                check(QStringLiteral("Ctrl+End on the last page"), viewer->AbsolutePageNo() == pages);
                check(QStringLiteral("the final count"),
                      preview->L_Status->text() == QStringLiteral("Página %1 de %1").arg(pages));
                check(QStringLiteral("the box on the last page"), int(preview->NumEdit1->Value()) == pages);
                screenshot(QStringLiteral("scenario-listing-preview.png"));
                pressKeys(QStringLiteral("Escape"));
                settle();
            },
            isPreviewWithAPage);
        pressKeys(QStringLiteral("ctrl+p"));
        settle();
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 120000);
    }
    report::setPrintDialog(nullptr);
    QVERIFY2(steps.isEmpty(), qPrintable(steps.join(QStringLiteral("; "))));
    QVERIFY(pages > 300);
    QCOMPARE(karvo::test::pdfPageCount(pdf), pages);
    const QString text = karvo::test::pdfText(pdf);
    QVERIFY(karvo::test::inOrder(text, {QStringLiteral("Empenho volume 000001"), QStringLiteral("Empenho volume 050000"),
                                        QStringLiteral("Empenho volume 100000")}));
    QVERIFY(unexpectedModals().isEmpty());
    QVERIFY(waitForActiveWindow(window));
    QVERIFY(focusOn(window->DBGrid1));
    QCOMPARE(window->MainTable->recNo(), 4);
    window->close();
}

int main(int argc, char **argv)
{
    karvo::scenario::useTestDisplay();
    QApplication app(argc, argv);
    if (!karvo::scenario::start())
        return 1;
    return karvo::test::runTests<ListingScenario>(argc, argv);
}

#include "tst_listing_scenario.moc"
