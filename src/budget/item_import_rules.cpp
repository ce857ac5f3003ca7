/*
 * Turns the rows of a read table into a judgement, with a verdict for each row, and the accepted
 * ones into the text the database call takes. titleRowOf and columnsByTitle find where the data
 * starts and which columns matter; judgeImport then works in two passes. The first checks each row
 * by itself and against the rows before it, the second adds up each line's amounts against its
 * budget. Amounts are whole cents from parsing to output, and a row keeps the first reason found
 * against it, except that a missing permission to change replaces an unknown or ambiguous line.
 */
#include "budget/item_import_rules.h"

#include "db/number_text.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace karvo::budget {

using karvo::sheet::NumberConvention;
using karvo::sheet::ReadCell;
using karvo::sheet::ReadRow;
using karvo::sheet::ReadTable;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a verdict is added. The empty text at the end is for a value outside the enumeration.
QString ImportTexts::verdict(ImportVerdict verdict)
{
    switch (verdict) {
    case ImportVerdict::Accepted:
        return tr("Pode ser importada");
    case ImportVerdict::UnknownLine:
        return tr("Linha não encontrada no orçamento");
    case ImportVerdict::AmbiguousLine:
        return tr("Mais de uma linha do orçamento com este objeto de custo");
    case ImportVerdict::UnknownCommitment:
        return tr("Empenho não encontrado");
    case ImportVerdict::CommitmentNotAllowed:
        return tr("Empenho inativo ou que não recebe orçamento");
    case ImportVerdict::CommitmentOfOtherType:
        return tr("Empenho de outro tipo que o da linha");
    case ImportVerdict::NotANumber:
        return tr("Valor que não é um número");
    case ImportVerdict::MoreDecimalsThanCents:
        return tr("Valor com mais casas decimais que centavos");
    case ImportVerdict::OutOfRange:
        return tr("Valor fora do limite");
    case ImportVerdict::Duplicate:
        return tr("Empenho repetido na linha");
    case ImportVerdict::OverBalance:
        return tr("Valor maior que o Saldo disponível!");
    case ImportVerdict::NoPermission:
        return tr("Sem permissão para alterar a distribuição");
    }
    return {};
}

namespace {

// Titles compared without letter case, accents kept, a colon at the end dropped.
QString titleKey(const QString &title)
{
    // simplified() also joins inner runs of blanks, and the last trim removes a blank left before
    // the colon: "Objeto  de Custo :" becomes "objeto de custo". Names given to titleIn must
    // therefore be in lower case and without a colon.
    QString key = title.simplified().toLower();
    if (key.endsWith(u':'))
        key.chop(1);
    return key.trimmed();
}

bool titleIn(const QString &title, std::initializer_list<const char16_t *> names)
{
    const QString key = titleKey(title);
    for (const char16_t *name : names) {
        if (key == QString::fromUtf16(name))
            return true;
    }
    return false;
}

}  // namespace

int titleRowOf(const ReadTable &table)
{
    // Blank rows above the titles are passed over; a table with nothing but blanks gives -1, on
    // which judgeImport returns an empty judgement.
    for (int row = 0; row < table.rows.size(); ++row) {
        for (const ReadCell &cell : table.rows.at(row)) {
            if (!cell.text.trimmed().isEmpty())
                return row;
        }
    }
    return -1;
}

ImportColumns columnsByTitle(const ReadRow &titles)
{
    // A negative index means not found yet, and the first matching title from the left wins. With
    // "Orçado" in column 2 and "Valor" in column 4, the amount is column 2 and column 4 is
    // ignored.
    ImportColumns columns;
    for (int column = 0; column < titles.size(); ++column) {
        const QString &title = titles.at(column).text;
        if (columns.commitment < 0 && titleIn(title, {u"código", u"codigo", u"code", u"código empenho", u"commitment code"}))
            columns.commitment = column;
        else if (columns.amount < 0 && titleIn(title, {u"orçado", u"orcado", u"presupuestado", u"budgeted", u"valor", u"amount"}))
            columns.amount = column;
        else if (columns.line < 0 && titleIn(title, {u"objeto de custo", u"objeto de costo", u"cost object"}))
            columns.line = column;
    }
    return columns;
}

QString centsText(Cents cents)
{
    const bool negative = cents < 0;
    // Adding 1 before negating keeps the smallest int64 from overflowing, as its positive
    // counterpart does not fit. For -5 this is 4 + 1 = 5, and the text becomes "-0.05", with the
    // cents padded to two digits.
    const quint64 size = negative ? quint64(-(cents + 1)) + 1 : quint64(cents);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(size / 100)
        .arg(int(size % 100), 2, 10, QChar(u'0'));
}

namespace {

// Digits with an optional sign and decimal point, as the file stores a number: exact.
ParsedAmount exactDecimal(const QString &sign, const QString &whole, const QString &fraction)
{
    ParsedAmount parsed;
    QString decimals = fraction;
    // Zeros past the second decimal carry no value: "12.500" is reduced to "50" and accepted,
    // while "12.505" keeps three decimals and is refused.
    while (decimals.size() > 2 && decimals.endsWith(u'0'))
        decimals.chop(1);
    if (decimals.size() > 2) {
        parsed.verdict = ImportVerdict::MoreDecimalsThanCents;
        return parsed;
    }
    QString digits = whole;
    // Leading zeros go before the length is checked, so that "000000000000012" counts as two
    // digits. The length check must stay ahead of toLongLong and the multiplication by 100, which
    // it keeps in range.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > kAmountDigits) {
        parsed.verdict = ImportVerdict::OutOfRange;
        return parsed;
    }
    const Cents units = digits.isEmpty() ? 0 : digits.toLongLong();
    // Padding on the right makes a single decimal tenths: "1.5" gives 50 cents and 150 in all, not
    // 105.
    const Cents cents = decimals.isEmpty() ? 0 : decimals.leftJustified(2, u'0').toLongLong();
    parsed.cents = units * 100 + cents;
    if (sign == u"-")
        parsed.cents = -parsed.cents;
    return parsed;
}

// A workbook's number as another program wrote it: "1234.5", "1.2345E3", "179.19000000000001"
// (a binary fraction written with every digit). Up to 15 significant digits it is the decimal
// it reads as; past that it is the binary fraction's nearest cents, when it is that close.
ParsedAmount workbookNumber(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^([-+]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = plain.match(text);
    if (match.hasMatch() && !(match.captured(2).isEmpty() && match.captured(3).isEmpty())) {
        QString significant = match.captured(2) + match.captured(3);
        // Only significant digits are counted, so zeros at either end do not push a number onto
        // the inexact path: "0.10" counts as one digit. A long whole number such as 12 followed by
        // eighteen zeros counts as two, and exactDecimal refuses it by its length.
        while (significant.startsWith(u'0'))
            significant.remove(0, 1);
        while (significant.endsWith(u'0'))
            significant.chop(1);
        if (significant.size() <= 15)
            return exactDecimal(match.captured(1) == u"-" ? QStringLiteral("-") : QString(), match.captured(2),
                                match.captured(3));
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    ParsedAmount parsed;
    if (!ok || !std::isfinite(value)) {
        parsed.verdict = ImportVerdict::NotANumber;
        return parsed;
    }
    // Checked before the conversion to Cents, because converting a double beyond the integer's
    // range is undefined.
    if (std::fabs(value) >= 1e13) {  // kAmountDigits
        parsed.verdict = ImportVerdict::OutOfRange;
        return parsed;
    }
    // "1.2345E3" has an exponent, so it comes this way: 1234.5 times 100 is 123450, already whole
    // cents.
    const double scaled = value * 100;
    const double nearest = std::nearbyint(scaled);
    if (std::fabs(scaled - nearest) > 1e-6 * std::max(1.0, std::fabs(scaled))) {
        parsed.verdict = ImportVerdict::MoreDecimalsThanCents;
        return parsed;
    }
    parsed.cents = Cents(nearest);
    return parsed;
}

}  // namespace

ParsedAmount parseImportedAmount(const ReadCell &cell, const NumberConvention &convention)
{
    QString text = cell.text;
    // Blanks used as thousands separators, the no-break and narrow no-break ones included, are
    // removed before either reading: "1 234,56" goes on as "1234,56".
    text.remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(u' ');
    if (cell.number)
        return workbookNumber(text);
    // A text as the user types an amount, by the file's conventions: the one rule of typing.
    const karvo::numbers::Reading reading = karvo::numbers::read(text, {convention.decimal, convention.group}, 2);
    // The problems are mapped to the verdicts exactDecimal uses, so text cells and number cells
    // get the same messages. What remains is split at its point and goes through exactDecimal too,
    // without passing through a double.
    switch (reading.problem) {
    case karvo::numbers::Problem::None:
        break;
    case karvo::numbers::Problem::TooManyDecimals:
        return {0, ImportVerdict::MoreDecimalsThanCents};
    case karvo::numbers::Problem::TooLarge:
        return {0, ImportVerdict::OutOfRange};
    default:
        return {0, ImportVerdict::NotANumber};
    }
    const QString plain = reading.plain;
    const bool negative = plain.startsWith(u'-');
    const QString digits = negative ? plain.mid(1) : plain;
    const qsizetype point = digits.indexOf(u'.');
    return exactDecimal(negative ? QStringLiteral("-") : QString(), point < 0 ? digits : digits.left(point),
                        point < 0 ? QString() : digits.mid(point + 1));
}

namespace {

bool cellIsEmpty(const ReadRow &row, int column)
{
    // A column that was not found (-1) or lies past the end of a short row counts as empty; cellAt
    // answers the same cases with a blank cell, so callers need no bounds checks.
    return column < 0 || column >= row.size() || row.at(column).text.trimmed().isEmpty();
}

ReadCell cellAt(const ReadRow &row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column) : ReadCell{};
}

// A code in a cell: digits (leading zeros as the grid shows them), or a whole workbook number.
bool codeOf(const ReadCell &cell, qint64 *code)
{
    QString text = cell.text.trimmed();
    // Only a number cell may drop ".0": a number "340.0" is code 340, while the text "340.0" is no
    // code. The limit of 15 digits lets toLongLong succeed without overflow.
    if (cell.number && text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    if (!digits.match(text).hasMatch())
        return false;
    *code = text.toLongLong();
    return true;
}

// The line a row names: by its cost object's code, or its name in any letter case.
const ImportLine *lineOf(const ReadCell &cell, const ImportContext &context, ImportVerdict *verdict)
{
    qint64 code = 0;
    // A cell made up of digits is compared with codes only, so a cost object whose name is a
    // number cannot be found by that name.
    const bool byCode = codeOf(cell, &code);
    const QString name = cell.text.simplified().toCaseFolded();
    const ImportLine *found = nullptr;
    for (const ImportLine &line : context.lines) {
        const bool matches = byCode ? line.costObject == code : line.costObjectName.simplified().toCaseFolded() == name;
        if (!matches)
            continue;
        // The search goes on after a match, since a second one means the row cannot be placed. The
        // verdict is written only when null is returned, and a found line leaves the caller's
        // value untouched.
        if (found) {
            *verdict = ImportVerdict::AmbiguousLine;
            return nullptr;
        }
        found = &line;
    }
    if (!found)
        *verdict = ImportVerdict::UnknownLine;
    return found;
}

}  // namespace

ImportJudgement judgeImport(const ReadTable &table, const ImportColumns &columns, const ImportContext &context,
                            const std::function<bool(int done, int all)> &progress)
{
    ImportJudgement judgement;
    const int titles = titleRowOf(table);
    if (titles < 0)
        return judgement;
    // Without a line column, rows can be placed only when the context holds a single line, which
    // then takes them all. With several lines and no such column, lineOf receives a blank cell.
    const bool oneLine = context.lines.size() == 1 && columns.line < 0;
    QSet<QPair<qint64, qint64>> seen;
    // What each line holds so far: its items that the file leaves alone, then the file's rows.
    // Per line: a file may give one line many rows, whose sum outgrows int64 cents.
    QHash<qint64, karvo::Money> distributed;
    QHash<qint64, QSet<qint64>> named;  // commitments the file gives each line
    const int all = int(table.rows.size());
    for (int row = titles + 1; row < all; ++row) {
        const ReadRow &cells = table.rows.at(row);
        // A row is skipped only when both cells are blank; a code without an amount, or the
        // reverse, is still judged and reported.
        if (cellIsEmpty(cells, columns.commitment) && cellIsEmpty(cells, columns.amount))
            continue;
        ImportRow judged;
        // Where the table has no number for the row, its position counted from 1 is used.
        judged.fileRow = table.rowNumbers.value(row, row + 1);
        judged.lineText = oneLine ? QString() : cellAt(cells, columns.line).text.trimmed();
        judged.commitmentText = cellAt(cells, columns.commitment).text.trimmed();
        judged.amountText = cellAt(cells, columns.amount).text.trimmed();
        ImportVerdict verdict = ImportVerdict::Accepted;
        const ImportLine *line = nullptr;
        if (oneLine)
            line = context.lines.isEmpty() ? nullptr : &context.lines.constFirst();
        else
            line = lineOf(cellAt(cells, columns.line), context, &verdict);
        if (!line && verdict == ImportVerdict::Accepted)
            verdict = ImportVerdict::UnknownLine;
        if (line)
            judged.line = line->id;
        if (!context.mayChange)
            verdict = ImportVerdict::NoPermission;
        // From here on Accepted implies that line is not null, which the checks below rely on when
        // they dereference it.
        if (verdict == ImportVerdict::Accepted) {
            qint64 code = 0;
            const auto commitment = codeOf(cellAt(cells, columns.commitment), &code) ? context.commitments.constFind(code)
                                                                                      : context.commitments.constEnd();
            if (commitment == context.commitments.constEnd()) {
                verdict = ImportVerdict::UnknownCommitment;
            } else {
                judged.commitment = code;
                judged.commitmentName = commitment->name;
                if (!commitment->usable)
                    verdict = ImportVerdict::CommitmentNotAllowed;
                else if (commitment->groupType != line->type)
                    verdict = ImportVerdict::CommitmentOfOtherType;
            }
        }
        if (verdict == ImportVerdict::Accepted) {
            const ParsedAmount amount = parseImportedAmount(cellAt(cells, columns.amount), table.numbers);
            verdict = amount.verdict;
            judged.amount = amount.cents;
        }
        // Only accepted rows enter seen. If the first row for commitment 340 has an unreadable
        // amount, a later good row for 340 on that line is accepted; if the first was good, the
        // later one is the duplicate.
        if (verdict == ImportVerdict::Accepted && seen.contains({line->id, judged.commitment}))
            verdict = ImportVerdict::Duplicate;
        // Changing an item the line already has needs only mayChange; a commitment new to the line
        // needs mayInsert as well.
        if (verdict == ImportVerdict::Accepted && !line->items.contains(judged.commitment) && !context.mayInsert)
            verdict = ImportVerdict::NoPermission;
        if (verdict == ImportVerdict::Accepted) {
            seen.insert({line->id, judged.commitment});
            // A refused row is not recorded, so the item stored for its commitment still counts in
            // the balance.
            named[line->id].insert(judged.commitment);
        }
        judged.verdict = verdict;
        judgement.rows << judged;
        // A judgement cancelled here has had no balance check and no count of refusals, so a
        // caller must look at cancelled before using its rows.
        if (progress && (row & 255) == 0 && !progress(row, all)) {
            judgement.cancelled = true;
            return judgement;
        }
    }
    // The balance, once every row is known: the items the file leaves alone count first.
    for (const ImportLine &line : context.lines) {
        // Items the file replaces are left out, or they would count twice. With 1000.00 budgeted,
        // A stored at 600.00 and B at 300.00, a file giving B 350.00 and C 100.00 starts at
        // 600.00, reaches 950.00 with B, and refuses C at 1050.00.
        karvo::Money kept;
        for (auto item = line.items.constBegin(); item != line.items.constEnd(); ++item) {
            if (!named.value(line.id).contains(item.key()))
                kept += karvo::Money::fromCents(item.value());
        }
        distributed.insert(line.id, kept);
    }
    for (ImportRow &row : judgement.rows) {
        if (row.verdict != ImportVerdict::Accepted)
            continue;
        const karvo::Money total = distributed.value(row.line) + karvo::Money::fromCents(row.amount);
        // The total is stored before it is compared, so a row over the balance stays in it: in
        // that example, a further 10.00 brings 1060.00 and is refused too.
        distributed.insert(row.line, total);
        const auto line = std::find_if(context.lines.cbegin(), context.lines.cend(),
                                       [&](const ImportLine &l) { return l.id == row.line; });
        if (line != context.lines.cend() && total > karvo::Money::fromCents(line->budgeted))
            row.verdict = ImportVerdict::OverBalance;
    }
    // Counted last, because the balance pass can still turn accepted rows into refused ones.
    for (const ImportRow &row : judgement.rows) {
        if (row.verdict != ImportVerdict::Accepted)
            ++judgement.refused;
    }
    return judgement;
}

QString importItemsText(const ImportJudgement &judgement)
{
    QString text;
    for (const ImportRow &row : judgement.rows) {
        if (row.verdict != ImportVerdict::Accepted)
            continue;
        // One line per accepted row, with tabs between file row, line id, commitment code and
        // amount. centsText writes a point and two decimals whatever the file's number convention,
        // so 123450 cents go out as 1234.50.
        text += QStringLiteral("%1\t%2\t%3\t%4\n").arg(row.fileRow).arg(row.line).arg(row.commitment).arg(centsText(row.amount));
    }
    return text;
}

}  // namespace karvo::budget
