/*
 * Loads what an import is checked against and sends the accepted rows back in one call.
 * readImportContext runs its queries in a fixed order: the lines are kept first, then the items
 * are attached to the kept lines, and last the commitments fill a map by code. judgeImport works
 * on that context between the two steps, without touching the database. applyImport then passes
 * the judged rows as a single text parameter inside a transaction.
 */
#include "budget/item_import.h"

#include "db/database.h"
#include "db/field.h"
#include "db/query.h"
#include "db/transaction.h"
#include "statements/import_statements.h"

#include <QFileInfo>

#include <cmath>

namespace karvo::budget {

namespace {

const QString kConnection = QStringLiteral("Data_Base");

// An amount column's cents: numeric(15,2) holds at most 10^15 of them, well inside Cents.
Cents centsOf(const karvo::db::Field &field) { return Cents(field.asMoney().cents()); }

}  // namespace

ImportContext readImportContext(double budget, double line, bool mayChange, bool mayInsert)
{
    ImportContext context;
    context.mayChange = mayChange;
    context.mayInsert = mayInsert;
    karvo::db::Query lines(kConnection);
    lines.setSqlLines(importLinesStatement());
    lines.setParamNumber(QStringLiteral("ID_ORCAMENTO"), budget);
    lines.open();
    for (; !lines.eof(); lines.next()) {
        ImportLine read;
        read.id = qint64(lines.field(0).asFloat());
        // A line left out here also loses its items, because the item loop below finds no owner
        // for them.
        if (line != 0 && read.id != qint64(line))
            continue;
        read.type = lines.field(1).asString();
        read.budgeted = centsOf(lines.field(2));
        read.costObject = qint64(lines.field(3).asFloat());
        read.costObjectName = lines.field(4).asString();
        context.lines << read;
    }
    karvo::db::Query items(kConnection);
    items.setSqlLines(importItemsStatement());
    items.setParamNumber(QStringLiteral("ID_ORCAMENTO"), budget);
    items.open();
    for (; !items.eof(); items.next()) {
        const qint64 owner = qint64(items.field(0).asFloat());
        for (ImportLine &read : context.lines) {
            if (read.id == owner)
                read.items.insert(qint64(items.field(1).asFloat()), centsOf(items.field(2)));
        }
    }
    karvo::db::Query commitments(kConnection);
    commitments.setSqlLines(everyCommitmentStatement());
    commitments.open();
    for (; !commitments.eof(); commitments.next()) {
        // Keyed by code, so that judgeImport can look up directly the number a file's cell holds.
        context.commitments.insert(qint64(commitments.field(0).asFloat()),
                                   ImportCommitment{commitments.field(1).asString(), commitments.field(2).asString(),
                                                    commitments.field(3).asFloat() == 1});
    }
    return context;
}

void applyImport(double budget, const QString &fileName, const ImportJudgement &judgement)
{
    // A missing connection becomes an exception here, since the transaction below needs a database
    // to refer to.
    karvo::db::Database *database = karvo::db::Database::find(kConnection);
    if (!database)
        throw std::runtime_error("no connection named Data_Base");
    karvo::db::Transaction work(*database);
    karvo::db::Query import(kConnection);
    import.setSqlLines(importDistributionStatement());
    import.setParamNumber(QStringLiteral("p_id_orcamento"), budget);
    import.setParamText(QStringLiteral("p_arquivo"), QFileInfo(fileName).fileName());
    import.setParamText(QStringLiteral("p_itens"), importItemsText(judgement));
    import.execSql();
    // Reached only when execSql returned; if it throws, the work is left uncommitted and the error
    // goes to the caller.
    work.commit();
}

}  // namespace karvo::budget
