#pragma once

#include <QSqlDatabase>
#include <QString>

namespace karvo::db {
class Query;
}

// The report tests' rows: a table of numbered rows with a text and an amount, filled per test
// on the private database copy, read through the connection "Data_Base".
namespace karvo::test {

inline constexpr auto kRowsTable = "KARVO_GER.RELATORIO_TESTE";

// Made by the cluster's superuser on ADMIN, open to every role.
void createRowsTable(QSqlDatabase admin);
// Replaces the table's rows by COUNT rows numbered from 1, text "Linha n" (or TEXT when given),
// amount n * 10.5 with the sign of SIGN.
void fillRows(int count, const QString &text = QString(), double sign = 1);
// Opens QUERY on the table ordered by the row number.
void openRows(karvo::db::Query &query);

}  // namespace karvo::test
