#pragma once

#include "session/installation_settings.h"
#include "session/language_dispatcher.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QTranslator;

namespace karvo::db {
class Database;
}

namespace karvo {

// The module's one non-visual container: the connection "Data_Base" that every statement uses,
// the language switch of the windows and the translator of Qt's own control texts.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // Optional catalogue of control texts (a Qt .qm catalogue) beside the host executable; it
    // overrides Qt's own catalogues in every language.
    static constexpr auto kControlCatalogue = "traducaodevexpress.ini";

    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    // The parameter list the connection starts with; replaced by the host's at DBSync. No
    // password: the driver finds it by its own conventions.
    static QStringList defaultParams(const karvo::settings::Installation &installation);

    // Makes CODIGO_EMPRESA the session's current company.
    void SetEmpresa(double codigo_empresa);

    karvo::LanguageDispatcher *siLangDispatcher_Main = nullptr;
    karvo::db::Database *Database1 = nullptr;
    // The read-only connection of the settings ([read_only]), set up as Database1; null
    // without one.
    karvo::db::Database *readOnlyDatabase = nullptr;
    int readOnlyLagWarningSeconds() const { return installation_.readOnly ? installation_.readOnly->lagWarningSeconds : 0; }
    QTranslator *cxLocalizer = nullptr;  // set once the catalogue file was loaded

    // Run once by the constructor: loads the catalogue of control texts, when there is one.
    void DataModuleCreate(QObject *sender);
    // Sets up a session the module opened by itself: role, national-language settings, company.
    // Not run when the connection adopts the host's session, but run when a lost session (its
    // own or the host's) is opened again: the company is then the one SetEmpresa made current.
    void Database1AfterConnect(karvo::db::Database *sender);

    // The company for a session set up now: the one SetEmpresa made current, else the default.
    double sessionCompany(const karvo::db::Database &database) const;

private:
    karvo::settings::Installation installation_;
    QByteArray controlCatalogue_;  // the translator reads it in place
    double currentCompany_ = 0;
    bool hasCurrentCompany_ = false;
};

// The company in a DEFAULT COMPANY value: a decimal number in the locale's notation, else 1.
double companyFromParam(const QString &value);

extern TDataModule_Library *DataModule_Library;

}  // namespace karvo
