#include "support/test_locale.h"

#include <QByteArray>
#include <QString>

namespace karvo::test {

QLocale testLocale()
{
    const QByteArray name = qgetenv("KARVO_TEST_LOCALE");
    if (name.isEmpty())
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return QLocale(QString::fromLatin1(name.left(name.indexOf('.'))));
}

int testLanguage()
{
    switch (testLocale().language()) {
    case QLocale::Spanish: return 2;
    case QLocale::English: return 3;
    default: return 1;
    }
}

}  // namespace karvo::test
