#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTranslator;

namespace karvo {

// The module's language switch: 1 Portuguese (the source texts), 2 Spanish, 3 English.
// Setting a language installs, on the application, the module's compiled catalogues of that
// language (every translations/<area>_<es|en>.ts) and Qt's own catalogue (qtbase_*) for its
// standard buttons and dialogs, then delivers QEvent::LanguageChange to every open window at
// once; windows retranslate in changeEvent. Translators given to keepOnTop stay above them.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    explicit LanguageDispatcher(QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    int activeLanguage() const { return active_; }
    // "Portuguese", "Spanish", "English".
    static QString languageName(int language);
    // A number outside 1 to 3 selects Portuguese.
    void setActiveLanguage(int language);

    // A translator that overrides the catalogues of every language (the installation's own
    // catalogue of control texts). The dispatcher does not own it.
    void keepOnTop(QTranslator *translator);

signals:
    void languageChanged(int language);

private:
    void install();
    void uninstall();

    int active_ = Portuguese;
    QList<QTranslator *> installed_;
    QPointer<QTranslator> top_;
};

}  // namespace karvo
