#include "report/tst_report.h"

#include "report/pdf_reader.h"
#include "report/report_fixture.h"

#include "db/dataset_model.h"
#include "db/query.h"
#include "report/page_output.h"
#include "report/u_listagem5.h"

#include <QPainter>
#include <QTableView>
#include <QTest>

using namespace karvo;

using namespace karvo::report;

Q_DECLARE_METATYPE(karvo::report::GridKind)

namespace {

// A grid over the test rows: "Número" (N), "Texto" (TEXTO), "Valor" (VALOR), "Número 2" (N).
struct ListedGrid {
    karvo::db::Query data{QStringLiteral("Data_Base")};
    karvo::db::DataSetModel model{&data};
    QTableView view;

    ListedGrid(const QList<int> &widths, int hiddenColumn = -1)
    {
        karvo::test::openRows(data);
        const QStringList fields{QStringLiteral("N"), QStringLiteral("TEXTO"), QStringLiteral("VALOR"), QStringLiteral("N")};
        const QStringList titles{QStringLiteral("Número"), QStringLiteral("Texto"), QStringLiteral("Valor"),
                                 QStringLiteral("Número 2")};
        QList<karvo::db::GridColumn> columns;
        for (int i = 0; i < widths.size(); ++i) {
            karvo::db::GridColumn column;
            column.field = fields.at(i);
            column.title = titles.at(i);
            column.width = widths.at(i);
            columns << column;
        }
        model.setColumns(columns);
        view.setModel(&model);
        for (int i = 0; i < widths.size(); ++i)
            view.setColumnWidth(i, widths.at(i));
        if (hiddenColumn >= 0)
            view.setColumnHidden(hiddenColumn, true);
    }

    void listInto(TF_Listagem5 &listing, GridKind kind)
    {
        switch (kind) {
        case GridKind::DataGrid:
            listing.CriaRelatorio(DataGrid{&view});
            break;
        case GridKind::TableView:
            listing.CriaRelatorio(GridTableView{&view});
            break;
        case GridKind::BandedTableView:
            listing.CriaRelatorio(BandedGridTableView{&view});
            break;
        }
    }
};

QStringList captions(const Band &band)
{
    QStringList result;
    for (const auto &e : band.elements())
        result << e->caption;
    return result;
}

int pixels(double mm) { return qRound(mm / kMmPerPixel); }

}  // namespace

void ListingTest::columns_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<GridKind>("kind");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QList<int>>("lefts");

    QTest::newRow("columns that fit stay portrait, 10 apart")
        << QList<int>{100, 300, 100} << -1 << GridKind::DataGrid << false
        << QStringList{"Número", "Texto", "Valor"} << QList<int>{0, 110, 420};
    QTest::newRow("exactly 718 pixels still fit in portrait")
        << QList<int>{200, 508} << -1 << GridKind::DataGrid << false << QStringList{"Número", "Texto"}
        << QList<int>{0, 210};
    QTest::newRow("one pixel more turns the page to landscape")
        << QList<int>{200, 509} << -1 << GridKind::DataGrid << true << QStringList{"Número", "Texto"}
        << QList<int>{0, 210};
    QTest::newRow("too wide even for landscape: dropped, a narrower one after it kept")
        << QList<int>{100, 1000, 200} << -1 << GridKind::TableView << true << QStringList{"Número", "Valor"}
        << QList<int>{0, 110};
    QTest::newRow("a hidden column of a data grid prints")
        << QList<int>{100, 300, 100} << 1 << GridKind::DataGrid << false
        << QStringList{"Número", "Texto", "Valor"} << QList<int>{0, 110, 420};
    QTest::newRow("a hidden column of a table view prints")
        << QList<int>{100, 300, 100} << 1 << GridKind::TableView << false
        << QStringList{"Número", "Texto", "Valor"} << QList<int>{0, 110, 420};
    QTest::newRow("a hidden column of a banded view does not")
        << QList<int>{100, 300, 100} << 1 << GridKind::BandedTableView << false << QStringList{"Número", "Valor"}
        << QList<int>{0, 110};
}

void ListingTest::columns()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, hidden);
    QFETCH(GridKind, kind);
    QFETCH(bool, landscape);
    QFETCH(QStringList, printed);
    QFETCH(QList<int>, lefts);

    karvo::test::fillRows(3);
    ListedGrid grid(widths, hidden);
    TF_Listagem5 listing;
    const int pageNumberLeft = pixels(listing.QRLabel6->rect.left());
    grid.listInto(listing, kind);
    QCOMPARE(listing.QuickRep.orientation() == QPageLayout::Landscape, landscape);
    QCOMPARE(captions(*listing.ColumnHeaderBand1), printed);
    QCOMPARE(listing.DetailBand1->elements().size(), size_t(printed.size()));
    for (int i = 0; i < lefts.size(); ++i) {
        QCOMPARE(pixels(listing.ColumnHeaderBand1->elements().at(i)->rect.left()), lefts.at(i));
        QCOMPARE(pixels(listing.DetailBand1->elements().at(i)->rect.left()), lefts.at(i));
    }
    QCOMPARE(pixels(listing.QRLabel6->rect.left()), pageNumberLeft + (landscape ? 328 : 0));
    QCOMPARE(pixels(listing.QRLabel5->rect.left()), 393 + (landscape ? 328 : 0));
    QCOMPARE(pixels(listing.QRSysData1->rect.left()), 451 + (landscape ? 328 : 0));
    QCOMPARE(listing.QuickRep.bandWidthPixels(), landscape ? 1046 : 718);
}

void ListingTest::alignments_data()
{
    QTest::addColumn<GridKind>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("right");

    const std::pair<const char *, GridKind> kinds[] = {{"data grid", GridKind::DataGrid},
                                                       {"table view", GridKind::TableView},
                                                       {"banded view", GridKind::BandedTableView}};
    for (const auto &[name, kind] : kinds) {
        const bool view = kind != GridKind::DataGrid;
        QTest::addRow("%s: number", name) << kind << int(QMetaType::Double) << true;
        QTest::addRow("%s: integer", name) << kind << int(QMetaType::Int) << true;
        QTest::addRow("%s: large integer", name) << kind << int(QMetaType::LongLong) << true;
        QTest::addRow("%s: text", name) << kind << int(QMetaType::QString) << view;
        QTest::addRow("%s: date and time", name) << kind << int(QMetaType::QDateTime) << view;
        QTest::addRow("%s: Boolean", name) << kind << int(QMetaType::Bool) << false;
        QTest::addRow("%s: binary", name) << kind << int(QMetaType::QByteArray) << false;
    }
}

void ListingTest::alignments()
{
    QFETCH(GridKind, kind);
    QFETCH(int, type);
    QFETCH(bool, right);
    QCOMPARE(listingAlignsRight(kind, QMetaType::Type(type)), right);

    // On a real grid: the number column right in header and rows, the text column by the kind.
    karvo::test::fillRows(2);
    ListedGrid grid({80, 200});
    TF_Listagem5 listing;
    grid.listInto(listing, kind);
    const auto &header = listing.ColumnHeaderBand1->elements();
    const auto &detail = listing.DetailBand1->elements();
    QCOMPARE(header.at(0)->alignment, Qt::Alignment(Qt::AlignRight));
    QCOMPARE(detail.at(0)->alignment, Qt::Alignment(Qt::AlignRight));
    const Qt::Alignment text = kind == GridKind::DataGrid ? Qt::AlignLeft : Qt::AlignRight;
    QCOMPARE(header.at(1)->alignment, text);
    QCOMPARE(detail.at(1)->alignment, text);
    QVERIFY(header.at(1)->bold);
}

void ListingTest::gridWithoutDataSet()
{
    QTableView view;
    TF_Listagem5 listing;
    listing.CriaRelatorio(DataGrid{&view});
    QVERIFY(listing.ColumnHeaderBand1->elements().empty());
    listing.QRLabel1->caption = QStringLiteral("Listagem Vazia");
    const QString pdf = karvo::test::pdfPath(QStringLiteral("listing_empty.pdf"));
    karvo::test::writePdf(listing.QuickRep.generate(), pdf);
    QCOMPARE(karvo::test::pdfPageCount(pdf), 1);
    QVERIFY(karvo::test::inOrder(karvo::test::pdfText(pdf), {QStringLiteral("Listagem Vazia"),
                                                            QStringLiteral("KARVO - Sistemas Corporativos"),
                                                            QStringLiteral("Emissão:"), QStringLiteral("Página:")}));
}

void ListingTest::logoReadOncePerReport()
{
    karvo::test::fillRows(200);
    ListedGrid grid({80, 200, 100});
    int reads = 0;
    QImage logo(145, 47, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 128));
    TF_Relatorio_Default5::setLogoReader([&] {
        ++reads;
        return logo;
    });
    TF_Listagem5 listing;
    grid.listInto(listing, GridKind::DataGrid);
    const Document document = listing.QuickRep.generate();
    TF_Relatorio_Default5::setLogoReader(nullptr);
    QVERIFY(document.pageCount() >= 3);
    QCOMPARE(reads, 1);
    QVERIFY(!listing.QRImage1->picture.isNull());

    // The real company logo, read from the database, or none: printing goes on either way.
    TF_Listagem5 second;
    grid.listInto(second, GridKind::DataGrid);
    QVERIFY(second.QuickRep.generate().pageCount() >= 3);
    QCOMPARE(second.QRImage1->tag, 1);
}

void ListingTest::landscapePdfWithDroppedColumn()
{
    karvo::test::fillRows(60, QString(), -1);
    ListedGrid grid({90, 1000, 120, 500});
    TF_Listagem5 listing;
    grid.listInto(listing, GridKind::DataGrid);
    listing.QRLabel1->caption = QStringLiteral("Listagem Item Orçamento");
    const QString pdf = karvo::test::pdfPath(QStringLiteral("listing_landscape.pdf"));
    const Document document = listing.QuickRep.generate();
    karvo::test::writePdf(document, pdf);
    // The first page as the preview draws it, zoomed to the page's width, to be looked at.
    QImage shown(QSize(1200, 848), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintPage(painter, document, 0, QRectF(QPointF(0, 0), QSizeF(shown.size())));
    }
    shown.save(karvo::test::pdfPath(QStringLiteral("listing_landscape_shown.png")));
    const QSizeF size = karvo::test::pdfPageSize(pdf);
    QVERIFY2(qAbs(size.width() - 841.9) < 1 && qAbs(size.height() - 595.3) < 1, "A4 landscape");
    const QStringList pages = karvo::test::pdfPages(pdf);
    QVERIFY(pages.size() >= 2);
    QVERIFY(karvo::test::inOrder(pages.at(0), {QStringLiteral("Listagem Item Orçamento"), QStringLiteral("Número"),
                                               QStringLiteral("Valor"), QStringLiteral("Número 2"),
                                               QStringLiteral("-10,5"), QStringLiteral("Página:")}));
    // The text column did not fit even in landscape.
    QVERIFY(!pages.at(0).contains(QStringLiteral("Texto")));
    QVERIFY(!pages.at(0).contains(QStringLiteral("Linha 1")));
    karvo::test::pdfPagePicture(pdf, 1, karvo::test::pdfPath(QStringLiteral("listing_landscape-1")));
}
