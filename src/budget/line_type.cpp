#include "budget/line_type.h"

#include <QCoreApplication>

#include <iterator>

namespace karvo::budget {

namespace {

struct LineType {
    const char *code;
    const char *name;
};

constexpr const char *kContext = "karvo::budget::LineType";

constexpr LineType kTypes[] = {
    {"D", QT_TRANSLATE_NOOP("karvo::budget::LineType", "Despesa")},
    {"R", QT_TRANSLATE_NOOP("karvo::budget::LineType", "Receita")},
    {"I", QT_TRANSLATE_NOOP("karvo::budget::LineType", "Investimento")},
};

constexpr int kCount = int(std::size(kTypes));

}  // namespace

QString lineTypeCode(int index)
{
    return index >= 0 && index < kCount ? QString::fromLatin1(kTypes[index].code) : QString();
}

int lineTypeIndex(const QString &code)
{
    const QString trimmed = code.trimmed();
    for (int index = 0; index < kCount; ++index)
        if (trimmed == QLatin1String(kTypes[index].code))
            return index;
    return -1;
}

QString lineTypeName(const QString &code)
{
    const int index = lineTypeIndex(code);
    return index < 0 ? QString() : QCoreApplication::translate(kContext, kTypes[index].name);
}

QString lineTypeNameOf(const QString &portugueseName)
{
    for (const LineType &type : kTypes)
        if (portugueseName == QLatin1String(type.name))
            return QCoreApplication::translate(kContext, type.name);
    return portugueseName;
}

}  // namespace karvo::budget
