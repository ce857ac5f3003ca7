#pragma once

#include <QMetaType>
#include <QVariant>

namespace karvo::db {

// Whether values of this type are numbers: the integer and floating-point types the drivers
// and the module use, and amounts (karvo::Money). A boolean is not a number.
bool isNumericType(int typeId);
inline bool isNumeric(const QVariant &value) { return isNumericType(value.typeId()); }

// Whether a number of this type carries a fraction (double or float).
bool isFloatingType(int typeId);

}  // namespace karvo::db
