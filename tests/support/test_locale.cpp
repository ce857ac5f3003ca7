/*
 * Reads the test's locale from the environment, turns it into the module's language number and
 * back into a locale name, and lets LocaleScope switch the C library to that name for a while.
 */
#include "support/test_locale.h"

#include <QString>
#include <QtGlobal>

#include <clocale>

namespace karvo::test {

QLocale testLocale()
{
    const QByteArray name = qgetenv("KARVO_TEST_LOCALE");
    if (name.isEmpty())
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    // The encoding is cut off: "es_ES.UTF-8" becomes "es_ES", which QLocale reads as Spanish.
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

QByteArray localeOfLanguage(int language)
{
    switch (language) {
    case 2: return QByteArrayLiteral("es_ES.UTF-8");
    case 3: return QByteArrayLiteral("en_US.UTF-8");
    default: return QByteArrayLiteral("pt_BR.UTF-8");
    }
}

// With a null name setlocale() only reports the current locale. before_ copies the text, because a
// later setlocale() may overwrite it.
LocaleScope::LocaleScope(int language) : before_(std::setlocale(LC_ALL, nullptr))
{
    const QByteArray wanted = localeOfLanguage(language);
    inForce_ = std::setlocale(LC_ALL, wanted.constData()) != nullptr;
    if (!inForce_)
        qWarning("the locale %s is not compiled on this machine; ./test compiles it", wanted.constData());
}

LocaleScope::~LocaleScope() { std::setlocale(LC_ALL, before_.constData()); }

}  // namespace karvo::test
