#pragma once

#include <QString>

// The three types of a budget line, by the code that TIPO holds: "D" expense, "R" revenue,
// "I" investment. Widget-free; one translation context for every window that names them.
namespace karvo::budget {

// The code at INDEX in the order the windows list the types (0 "D", 1 "R", 2 "I"); empty past them.
QString lineTypeCode(int index);

// The position of CODE (blanks around it ignored) in that order; -1 for another code.
int lineTypeIndex(const QString &code);

// The type's name in the active language ("Despesa", "Receita", "Investimento" in Portuguese);
// empty for another code.
QString lineTypeName(const QString &code);

// The name of a type given by its Portuguese name (as statements spell it) in the active
// language; another text comes back as it is.
QString lineTypeNameOf(const QString &portugueseName);

}  // namespace karvo::budget
