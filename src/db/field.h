#pragma once

#include "db/money.h"

#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace karvo::db {

class Query;

// A column of the current row of a Query: a small handle, valid while the query keeps its
// columns. Reading a closed query's field throws DatabaseError.
class Field {
public:
    Field(const Query *query, int index) : query_(const_cast<Query *>(query)), index_(index) {}

    QString name() const;
    int index() const { return index_; }
    QMetaType::Type dataType() const;
    bool isBlob() const;

    QString asString() const;     // empty when null
    double asFloat() const;       // 0 when null
    // An amount exactly as the database holds it; 0 when null; a value that is no amount (a
    // fraction of a cent, a text that is no number) throws DatabaseError.
    karvo::Money asMoney() const;
    qint64 asInteger() const;     // 0 when null
    double asDateTime() const;    // days since 1899-12-30, time as the fraction; 0 when null
    QVariant asVariant() const;   // invalid/null QVariant when null
    bool isNull() const;

    QVariant oldValue() const;    // value before the current edit (null on an inserted row)
    QVariant newValue() const;    // value in the edit buffer
    bool blobModified() const;

    // Writes into the edit buffer; the query must be in Edit or Insert state.
    void setValue(const QVariant &value);
    void setAsString(const QString &value);
    void setAsFloat(double value);

    // Display format mask for numbers ("##,###,#0.00", "0000000"), kept by the query per column.
    QString displayFormat() const;
    void setDisplayFormat(const QString &format);
    // The value as a grid shows it: the display format applied with the locale's separators.
    QString displayText() const;

private:
    Query *query_;
    int index_;
};

// NUMBER (any numeric type) as text in LOCALE: its decimal separator, no group separators and
// never an exponent (100000 stays "100000"), with every digit that tells the value apart.
QString numberText(const QVariant &number, const QLocale &locale);

// Reads TEXT as a user typed it in LOCALE, and only in LOCALE ("1.234" under pt_BR is 1234,
// "1,5" is 1.5); false when it is not a finite number of that locale.
bool parseTypedNumber(const QString &text, const QLocale &locale, double *number);

// Days since 1899-12-30 with the time of day as the fraction, and back.
double toDayCount(const QDateTime &dateTime);
QDateTime fromDayCount(double days);

// Formats VALUE by a numeric mask of '#', '0', ',' and '.' with sections split by ';'
// (positive;negative), using LOCALE's separators.
QString formatNumber(double value, const QString &mask, const QLocale &locale);
// The same for an amount, from its exact digits.
QString formatNumber(karvo::Money value, const QString &mask, const QLocale &locale);

// VALUE as a grid shows it: numbers by FORMAT (or plainly) with the user's locale, dates as
// dd/MM/yyyy (and the time when there is one), null as the empty text.
QString displayTextOf(const QVariant &value, const QString &format);

}  // namespace karvo::db
