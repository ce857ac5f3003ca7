#pragma once

#include <QByteArray>
#include <QLocale>

// The locale that ctest runs this test program under (KARVO_TEST_LOCALE, see CMakeLists.txt):
// pt_BR when the program runs by hand.
namespace karvo::test {

QLocale testLocale();

// The module's language for that locale, as the host hands it over: 1 Portuguese, 2 Spanish,
// 3 English.
int testLanguage();

// The compiled locale a user of LANGUAGE (1, 2, 3) works in: "pt_BR.UTF-8", "es_ES.UTF-8",
// "en_US.UTF-8".
QByteArray localeOfLanguage(int language);

// For a test case in another of the users' languages: the C library's locale of LANGUAGE until
// the end of the scope, then the program's own again. inForce() is false, with a warning, when
// that locale is not compiled (the C library would go on in the one before).
class LocaleScope {
public:
    explicit LocaleScope(int language);
    ~LocaleScope();
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

    bool inForce() const { return inForce_; }

private:
    QByteArray before_;
    bool inForce_ = false;
};

}  // namespace karvo::test
