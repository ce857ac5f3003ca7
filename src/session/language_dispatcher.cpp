/*
 * Swaps the application's translators as one set: the old ones are removed and deleted, those of
 * the new language are loaded, and the windows are told before languageChanged goes out. Qt
 * searches the most recently installed translator first, so installation order decides which text
 * wins: Qt's own catalogue goes in first, the compiled ones next, the keepOnTop one last. The
 * dispatcher owns what installed_ lists, while top_ only refers to a translator owned elsewhere.
 */
#include "session/language_dispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace karvo {

namespace {

// Where the module's catalogues are compiled in, and the file suffix of each language.
constexpr auto kCatalogueFolder = ":/i18n";

// An empty suffix means that the source texts serve as they are and no compiled catalogue is
// looked for.
QString suffixOf(int language)
{
    switch (language) {
    case LanguageDispatcher::Spanish: return QStringLiteral("es");
    case LanguageDispatcher::English: return QStringLiteral("en");
    default: return {};
    }
}

QLocale localeOf(int language)
{
    switch (language) {
    case LanguageDispatcher::Spanish: return QLocale(QLocale::Spanish, QLocale::Spain);
    case LanguageDispatcher::English: return QLocale(QLocale::English, QLocale::UnitedStates);
    default: return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

}  // namespace

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent)
{
    // Needed because Portuguese is already active: setActiveLanguage(Portuguese) would return
    // early and Qt's own texts would stay English.
    install();
}

LanguageDispatcher::~LanguageDispatcher()
{
    uninstall();
}

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("Spanish");
    case English: return QStringLiteral("English");
    default: return QStringLiteral("Portuguese");
    }
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    // The catalogues in place already are this language's: loading them again and sending every
    // window a language change would only slow the start (DBSync sets the language each time).
    if (language == active_)
        return;
    uninstall();
    // Changed before install(), which picks the catalogues by this value.
    active_ = language;
    install();
    // Windows retranslate now, not whenever the event loop next runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    emit languageChanged(active_);
}

void LanguageDispatcher::keepOnTop(QTranslator *translator)
{
    // Passing null just takes the present translator away. The QPointer reads null once the owner
    // has deleted the translator.
    if (top_)
        QCoreApplication::removeTranslator(top_);
    top_ = translator;
    if (top_)
        QCoreApplication::installTranslator(top_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void LanguageDispatcher::install()
{
    auto load = [this](auto &&loader) {
        auto *translator = new QTranslator(this);
        // Only a loaded translator enters installed_; a catalogue that cannot be loaded is skipped
        // without a message.
        if (loader(*translator)) {
            QCoreApplication::installTranslator(translator);
            installed_.append(translator);
        } else {
            delete translator;
        }
    };

    load([&](QTranslator &t) {
        return t.load(localeOf(active_), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });
    if (const QString suffix = suffixOf(active_); !suffix.isEmpty()) {
        const QDir folder(QString::fromLatin1(kCatalogueFolder));
        // For Spanish the filter is "*_es.qm". Files are installed in name order, so the later
        // name wins where two translate the same text.
        const QStringList files = folder.entryList({QStringLiteral("*_") + suffix + QStringLiteral(".qm")},
                                                   QDir::Files, QDir::Name);
        for (const QString &file : files)
            load([&](QTranslator &t) { return t.load(folder.filePath(file)); });
    }
    // Installed last, searched first.
    if (top_) {
        // Taken out first, because installing it again would otherwise list it twice.
        QCoreApplication::removeTranslator(top_);
        QCoreApplication::installTranslator(top_);
    }
}

void LanguageDispatcher::uninstall()
{
    for (QTranslator *translator : std::as_const(installed_)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed_.clear();
}

}  // namespace karvo
