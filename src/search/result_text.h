#pragma once

#include <QString>

// What a search list shows for what its statement sends. The statements are the suite's SQL and
// stay as written: their column aliases ("Código") and the values they build ("Ativo", a month
// name, "01/01/2026 à 31/12/2026") are Portuguese, so they are put in the user's language only
// on the way to the screen. Sorting, searching and the chosen value still use what was sent.
namespace karvo::search {

// The title of the column the statement names ALIAS; an alias it does not know stays as written.
QString columnTitle(const QString &alias);

// The name of a search operator ("Contendo", "Iniciado", "Finalizado"), or of the filter's
// connectors and operators ("E", "OU", "ENTRE", …); a sign stays as it is.
QString operatorTitle(const QString &operador);

// The text of a value the statement built from the module's Portuguese words; other values
// (names, descriptions, numbers) stay as read.
QString valueText(const QString &value);

}  // namespace karvo::search
