// The generic listing of a long list on the test X server: Ctrl+P on a window of 100,000 rows
// shows the progress of the pages with "Cancelar"; Escape there stops it and leaves the window as
// it was; the next Ctrl+P goes through to the preview, whose Ctrl+P prints every page to PDF.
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
#include "templates/c_entrygrid5.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QProgressDialog>
#include <QTableView>
#include <QTest>
#include <QItemSelectionModel>
#include <QVBoxLayout>

using namespace karvo;
using namespace karvo::scenario;

namespace {

karvo::test::BudgetSession session;
// Enough rows for the pages to take well over the half second after which the progress shows.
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

bool isProgress(QWidget *modal) { return qobject_cast<QProgressDialog *>(modal) != nullptr; }

// The preview once its pages are made (they are made under the progress dialog when it shows).
bool isFinishedPreview(QWidget *modal)
{
    auto *preview = qobject_cast<TF_Preview *>(modal);
    return preview && preview->ppViewer1->pageCount() > 0;
}

}  // namespace

class ListingScenario : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void longListingShowsProgressCancelsAndPrints();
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

void ListingScenario::longListingShowsProgressCancelsAndPrints()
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

    // Cancelled while the pages are made: no preview, the window as it was.
    {
        ProgressWatcher progress;
        QString shown;
        whenModal(
            [&](QWidget *modal) {
                auto *dialog = qobject_cast<QProgressDialog *>(modal);
                shown = dialog->windowTitle() + QLatin1Char('|') + dialog->labelText();
                screenshot(QStringLiteral("scenario-listing-progress.png"));
                pressKeys(QStringLiteral("Escape"));
            },
            isProgress);
        pressKeys(QStringLiteral("ctrl+p"));
        settle();
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 60000);
        QVERIFY2(shown.startsWith(QStringLiteral("Gerando o relatório|Página ")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral(" de 100.000 linhas")), qPrintable(shown));
        QVERIFY(!F_Listagem5);
    }
    QVERIFY(waitForActiveWindow(window));
    QCOMPARE(window->MainTable->recordCountReadingAll(), kRows);
    QCOMPARE(window->MainTable->recNo(), 4);
    QCOMPARE(window->DBGrid1->currentIndex().row(), 3);
    QVERIFY(unexpectedModals().isEmpty());

    // Left to finish: the preview with every row, printed to PDF from its own Ctrl+P.
    const QString pdf = karvo::test::pdfPath(QStringLiteral("scenario_long_listing.pdf"));
    QFile::remove(pdf);
    report::setPrintDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    int pages = 0;
    {
        ProgressWatcher progress;
        whenModal(
            [&](QWidget *modal) {
                auto *preview = qobject_cast<TF_Preview *>(modal);
                pages = preview->ppViewer1->pageCount();
                screenshot(QStringLiteral("scenario-listing-preview.png"));
                pressKeys(QStringLiteral("ctrl+p"));
                settle();
                pressKeys(QStringLiteral("Escape"));
                settle();
            },
            isFinishedPreview);
        pressKeys(QStringLiteral("ctrl+p"));
        settle();
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 120000);
        QVERIFY2(!progress.seen().isEmpty(), "no progress shown for 100,000 rows");
    }
    report::setPrintDialog(nullptr);
    QVERIFY(pages > 100);
    QCOMPARE(karvo::test::pdfPageCount(pdf), pages);
    const QString text = karvo::test::pdfText(pdf);
    QVERIFY(karvo::test::inOrder(text, {QStringLiteral("Empenho volume 000001"), QStringLiteral("Empenho volume 050000"),
                                        QStringLiteral("Empenho volume 100000")}));
    QVERIFY(unexpectedModals().isEmpty());
    QVERIFY(waitForActiveWindow(window));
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
