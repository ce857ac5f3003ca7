#pragma once

#include "export/sheet_reader.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// What an imported sheet of a distribution means, row by row, before anything is written: each
// row's budget line, commitment and amount, and its verdict. Widget-free; the database checks
// the same again when the rows are written (database/item_import.sql).
namespace karvo::budget {

// Amounts in cents: a sheet's numbers come in as text and are kept exact.
using Cents = qint64;

// The digits before the decimals that an amount of the distribution holds (numeric(15,2)).
inline constexpr int kAmountDigits = 13;

enum class ImportVerdict {
    Accepted,
    UnknownLine,
    AmbiguousLine,
    UnknownCommitment,
    CommitmentNotAllowed,     // inactive, or not one that budgets take
    CommitmentOfOtherType,    // of a group of another type than the line's
    NotANumber,
    MoreDecimalsThanCents,
    OutOfRange,
    Duplicate,                // the same commitment on the same line again
    OverBalance,              // the line's items would add up to more than its budget
    NoPermission,
};

// The texts of the verdicts and of the import's messages, in the user's language.
class ImportTexts {
    Q_DECLARE_TR_FUNCTIONS(karvo::budget::ImportTexts)
public:
    static QString verdict(ImportVerdict verdict);
};

// Where the fields are among the sheet's columns (-1: not found).
struct ImportColumns {
    int line = -1;        // the line's cost object, by code or name (a whole budget's import)
    int commitment = -1;  // the commitment's code
    int amount = -1;
};

// The first row with any text: the titles.
int titleRowOf(const karvo::sheet::ReadTable &table);

// The columns whose titles name the fields, in Portuguese, Spanish or English as the export
// writes them ("Código"/"Code", "Orçado"/"Presupuestado"/"Budgeted", "Objeto de Custo"...),
// in any letter case.
ImportColumns columnsByTitle(const karvo::sheet::ReadRow &titles);

// A cell of the sheet as an amount: a workbook's number cell as the file stores it, a text as
// the user types an amount (karvo::numbers::read) with CONVENTION's separators. Exact, never
// through a binary fraction; more than two decimals are refused, not rounded.
struct ParsedAmount {
    Cents cents = 0;
    ImportVerdict verdict = ImportVerdict::Accepted;
};
ParsedAmount parseImportedAmount(const karvo::sheet::ReadCell &cell, const karvo::sheet::NumberConvention &convention);

// "1234.56", "-0.05": cents as the database reads them.
QString centsText(Cents cents);

// What the import is checked against, as read before the preview.
struct ImportLine {
    qint64 id = 0;
    QString type;             // D, R or I
    Cents budgeted = 0;
    qint64 costObject = 0;
    QString costObjectName;
    QHash<qint64, Cents> items;  // by commitment
};

struct ImportCommitment {
    QString name;
    QString groupType;
    bool usable = true;  // active, and one that budgets take
};

struct ImportContext {
    QList<ImportLine> lines;  // one: the line's own import, which needs no line column
    QHash<qint64, ImportCommitment> commitments;
    bool mayChange = true;
    bool mayInsert = true;
};

struct ImportRow {
    int fileRow = 0;
    QString lineText;
    QString commitmentText;
    QString amountText;
    qint64 line = 0;
    qint64 commitment = 0;
    QString commitmentName;
    Cents amount = 0;
    ImportVerdict verdict = ImportVerdict::Accepted;
};

struct ImportJudgement {
    QList<ImportRow> rows;
    int refused = 0;
    bool cancelled = false;
    bool canApply() const { return !cancelled && refused == 0 && !rows.isEmpty(); }
};

// Every row under the titles that holds a commitment or an amount, judged in the file's order.
// PROGRESS, when given, hears of the rows done now and then and answers false to stop.
ImportJudgement judgeImport(const karvo::sheet::ReadTable &table, const ImportColumns &columns,
                            const ImportContext &context, const std::function<bool(int done, int all)> &progress = {});

// The accepted rows as the database's import reads them: the file's row, the line, the
// commitment and the amount, by tabs, one row a line.
QString importItemsText(const ImportJudgement &judgement);

}  // namespace karvo::budget
