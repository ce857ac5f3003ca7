#include "db/field.h"

#include "db/database_error.h"
#include "db/number_text.h"
#include "db/query_impl.h"
#include "db/value_types.h"

#include "db/layer_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QSqlField>

#include <cmath>

namespace karvo::db {

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kMsecsPerDay = 86400000.0;

bool isNullValue(const QVariant &value) { return !value.isValid() || value.isNull(); }

QString dateText(const QDateTime &dateTime)
{
    return dateTime.time() == QTime(0, 0) ? dateTime.date().toString(QStringLiteral("dd/MM/yyyy"))
                                          : dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// A number held as text in a column: the C form, or else the user's locale.
bool parseStoredNumber(const QString &text, double *number)
{
    auto reading = numbers::read(text, {u'.', QChar()});
    if (!reading.value)
        reading = numbers::read(text, numbers::syntaxOf(QLocale()));
    *number = reading.value.value_or(0);
    return reading.value.has_value();
}

}  // namespace

QString Field::name() const
{
    query_->d->requireColumn(index_);
    return query_->d->names.at(index_);
}

QMetaType::Type Field::dataType() const
{
    query_->d->requireColumn(index_);
    return QMetaType::Type(query_->d->store.record().field(index_).metaType().id());
}

bool Field::isBlob() const { return dataType() == QMetaType::QByteArray; }

QString Field::asString() const
{
    const QVariant value = query_->d->currentValue(index_);
    if (isNullValue(value))
        return {};
    if (isNumeric(value))
        return numberText(value, QLocale());
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return dateText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

karvo::Money Field::asMoney() const
{
    const QVariant value = query_->d->currentValue(index_);
    if (isNullValue(value))
        return {};
    if (const auto money = karvo::Money::fromVariant(value))
        return *money;
    if (value.typeId() == QMetaType::QString) {
        const numbers::Reading reading = numbers::read(value.toString(), numbers::syntaxOf(QLocale()), 2);
        if (const auto money = numbers::amountOf(reading))
            return *money;
    }
    throw DatabaseError(QString(), DataLayer::tr("\"%1\" não é um número válido (campo %2)").arg(value.toString(), name()));
}

double Field::asFloat() const
{
    const QVariant value = query_->d->currentValue(index_);
    if (isNullValue(value))
        return 0;
    if (isNumeric(value) || value.typeId() == QMetaType::Bool)
        return value.toDouble();
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return toDayCount(value.toDateTime());
    double number = 0;
    if (!parseStoredNumber(value.toString(), &number))
        throw DatabaseError(QString(), DataLayer::tr("\"%1\" não é um número válido (campo %2)").arg(value.toString(), name()));
    return number;
}

qint64 Field::asInteger() const
{
    return std::llround(asFloat());
}

double Field::asDateTime() const
{
    const QVariant value = query_->d->currentValue(index_);
    if (isNullValue(value))
        return 0;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return toDayCount(value.toDateTime());
    default:
        if (isNumeric(value))
            return value.toDouble();
        const QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (!parsed.isValid())
            throw DatabaseError(QString(), DataLayer::tr("\"%1\" não é uma data válida (campo %2)").arg(value.toString(), name()));
        return toDayCount(parsed);
    }
}

QVariant Field::asVariant() const
{
    const QVariant value = query_->d->currentValue(index_);
    return isNullValue(value) ? QVariant() : value;
}

bool Field::isNull() const { return isNullValue(query_->d->currentValue(index_)); }

QVariant Field::oldValue() const
{
    const QVariant value = query_->d->originalValue(index_);
    return isNullValue(value) ? QVariant() : value;
}

QVariant Field::newValue() const { return asVariant(); }

bool Field::blobModified() const
{
    query_->d->requireColumn(index_);
    return query_->d->editing() && query_->d->blobChanged.at(index_);
}

void Field::setValue(const QVariant &value)
{
    Query::Impl &d = *query_->d;
    d.requireColumn(index_);
    if (!d.editing())
        throw DatabaseError(QString(), DataLayer::tr("O registro não está em edição (campo %1)").arg(name()));
    d.buffer[index_] = value;
    d.bufferModified = true;
    if (isBlob())
        d.blobChanged[index_] = true;
    if (d.controlsDisabled)
        d.viewsStale = true;
    else
        emit query_->valueChanged(query_, d.current, index_);
}

void Field::setAsString(const QString &value)
{
    const int type = dataType();
    if (isNumericType(type)) {
        if (value.trimmed().isEmpty()) {
            setValue(QVariant());
            return;
        }
        const QLocale locale;
        const numbers::Reading reading = numbers::read(value, numbers::syntaxOf(locale));
        if (!reading.value)
            throw DatabaseError(QString(), DataLayer::tr("%1 (campo %2)")
                                               .arg(numbers::problemMessage(value.trimmed(), reading.problem, locale), name()));
        // An amount keeps every cent it was written with; other numbers go as doubles.
        const auto money = numbers::amountOf(reading);
        setValue(money ? money->toVariant() : QVariant(*reading.value));
        return;
    }
    if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
        if (value.trimmed().isEmpty()) {
            setValue(QVariant());
            return;
        }
        QDateTime parsed = QDateTime::fromString(value.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!parsed.isValid())
            parsed = QDateTime(QDate::fromString(value.trimmed(), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        if (!parsed.isValid())
            throw DatabaseError(QString(), DataLayer::tr("\"%1\" não é uma data válida (campo %2)").arg(value, name()));
        setValue(parsed);
        return;
    }
    setValue(value);
}

void Field::setAsFloat(double value) { setValue(value); }

QString Field::displayFormat() const
{
    return query_->d->displayFormats.value(name().toUpper());
}

void Field::setDisplayFormat(const QString &format)
{
    query_->d->displayFormats.insert(name().toUpper(), format);
}

QString Field::displayText() const
{
    return displayTextOf(query_->d->currentValue(index_), displayFormat());
}

QString displayTextOf(const QVariant &value, const QString &format)
{
    if (isNullValue(value))
        return {};
    if (karvo::Money::holds(value))
        return formatNumber(value.value<karvo::Money>(), format, QLocale());
    if (isNumeric(value))
        return formatNumber(value.toDouble(), format, QLocale());
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return dateText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QString numberText(const QVariant &number, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    if (karvo::Money::holds(number)) {
        QString text = number.value<karvo::Money>().shortText();
        return text.replace(u'.', plain.decimalPoint());
    }
    if (isFloatingType(number.typeId())) {
        const double value = number.toDouble();
        if (std::isnan(value) || std::isinf(value))
            return plain.toString(value);
        // 'f' with the shortest precision: every digit that tells the value apart, never an exponent
        return plain.toString(value, 'f', QLocale::FloatingPointShortest);
    }
    if (number.typeId() == QMetaType::ULongLong || number.typeId() == QMetaType::ULong)
        return plain.toString(number.toULongLong());
    return plain.toString(number.toLongLong());
}

bool parseTypedNumber(const QString &text, const QLocale &locale, double *number)
{
    const numbers::Reading reading = numbers::read(text, numbers::syntaxOf(locale));
    *number = reading.value.value_or(0);
    return reading.value.has_value();
}

double toDayCount(const QDateTime &dateTime)
{
    return double(kDayZero.daysTo(dateTime.date())) + dateTime.time().msecsSinceStartOfDay() / kMsecsPerDay;
}

QDateTime fromDayCount(double days)
{
    double whole = std::floor(days);
    qint64 msecs = std::llround((days - whole) * kMsecsPerDay);
    if (msecs >= qint64(kMsecsPerDay)) {
        whole += 1;
        msecs = 0;
    }
    return QDateTime(kDayZero.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

}  // namespace karvo::db
