#pragma once

// What the budget item report's benchmarks share: the line of 5,000 items
// (bench/item_report_items.sql), the floor they measure the report against, and their figures.

#include <QList>
#include <QString>

namespace karvo::db {
class Query;
}

namespace karvo::bench {

inline constexpr double kReportBudget = 10101;
inline constexpr double kReportLine = 1010110;        // 5,000 items (its cost object inactive: not listed)
inline constexpr double kReportWindowLine = 1010105;  // 5,000 items, listed (item_report_window_items.sql)
inline constexpr int kReportItems = 5000;

// The items statement (the report's own) opened on LINE of the budget with its binds.
void openReportItems(karvo::db::Query &items, double line = kReportLine);

// What the report's header shows, set at print time.
struct ReportHeader {
    QString budget;
    QString costObject;
};

struct FloorTimes {
    double statement = 0;  // the items statement opened
    double drawn = 0;      // the rows read, formatted and drawn, the file written
};

// The floor: the report's pages (header, shaded rows with their four texts, totals, footer with
// the date and the page number; the same fonts, places and page breaks) drawn the plain way from
// the same statement: each row's values read and formatted as the report formats them, and
// QPainter's drawText, fillRect and drawLine straight onto a 1200 dpi QPdfWriter at PATH. No
// bands, no record, no replay. ITEMS holds the report's statement. Returns the pages written.
int straightReportToPdf(karvo::db::Query &items, const ReportHeader &header, const QString &path,
                        FloorTimes *times = nullptr, double line = kReportLine);

double median(QList<double> values);
QString spread(const QList<double> &values, int decimals = 1);  // "low-high"
QString loadAverage();                                         // over the last minute
double elapsedMs(qint64 nanoseconds);

}  // namespace karvo::bench
