#include "session/data_module.h"

#include "db/database.h"
#include "db/number_text.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "session/read_only_work.h"
#include "session/session_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTranslator>

namespace karvo {

TDataModule_Library *DataModule_Library = nullptr;

double companyFromParam(const QString &value)
{
    return numbers::read(value, numbers::syntaxOf(QLocale())).value.value_or(1);
}

TDataModule_Library::TDataModule_Library(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main = new karvo::LanguageDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));

    // Settings that cannot be read leave the module's own connection unconfigured; the host's
    // session, adopted at DBSync, does not need them.
    karvo::guarded([this] { installation_ = karvo::settings::load(); });

    Database1 = new karvo::db::Database(QStringLiteral("Data_Base"), this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setConnectionOptions(installation_.connection);
    Database1->setDialect(installation_.connection.dialect);
    Database1->setParams(defaultParams(installation_));
    connect(Database1, &karvo::db::Database::afterConnect, this, &TDataModule_Library::Database1AfterConnect);
    if (installation_.readOnly) {
        readOnlyDatabase = new karvo::db::Database(QString::fromLatin1(karvo::session::kReadOnlyConnection), this);
        readOnlyDatabase->setConnectionOptions(installation_.readOnly->connection);
        readOnlyDatabase->setDialect(installation_.readOnly->connection.dialect);
        connect(readOnlyDatabase, &karvo::db::Database::afterConnect, this, [this](karvo::db::Database *opened) {
            karvo::session::setUpSession(opened->name(), karvo::settings::rolePassword(installation_),
                                         sessionCompany(*Database1));
        });
    }

    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library()
{
    // Lets go of an adopted host session without ending it.
    try {
        if (readOnlyDatabase)
            readOnlyDatabase->close();
        Database1->close();
    } catch (const std::exception &) {
        // The connection is going away with the module; a failing close changes nothing.
    }
}

QStringList TDataModule_Library::defaultParams(const karvo::settings::Installation &installation)
{
    return {
        QStringLiteral("SERVER NAME=") + karvo::settings::serverName(installation),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + installation.connection.userName,
        QStringLiteral("PASSWORD="),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

void TDataModule_Library::DataModuleCreate(QObject *)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kControlCatalogue));
    if (!QFile::exists(path))
        return;
    // The error dialog is not installed yet: problems go to the plain message box, and the
    // control texts stay Qt's own.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        karvo::messages::error(QStringLiteral("Não foi possível abrir o arquivo \"%1\".\n%2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    controlCatalogue_ = file.readAll();
    auto *translator = new QTranslator(this);
    if (!translator->load(reinterpret_cast<const uchar *>(controlCatalogue_.constData()),
                          static_cast<int>(controlCatalogue_.size()))) {
        delete translator;
        controlCatalogue_.clear();
        karvo::messages::error(QStringLiteral("O arquivo \"%1\" não é um catálogo de tradução.")
                                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    cxLocalizer = translator;
    siLangDispatcher_Main->keepOnTop(cxLocalizer);
}

void TDataModule_Library::Database1AfterConnect(karvo::db::Database *sender)
{
    // After a lost connection the session comes back with the company it had, not the default.
    karvo::session::setUpSession(sender->name(), karvo::settings::rolePassword(installation_), sessionCompany(*sender));
}

double TDataModule_Library::sessionCompany(const karvo::db::Database &database) const
{
    return hasCurrentCompany_ ? currentCompany_ : companyFromParam(database.param(QStringLiteral("DEFAULT COMPANY")));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    karvo::session::setCompany(QStringLiteral("Data_Base"), codigo_empresa);
    currentCompany_ = codigo_empresa;
    hasCurrentCompany_ = true;
    // The read-only session reads the same company's data; one not open yet takes it when set up.
    if (readOnlyDatabase && readOnlyDatabase->isConnected() && !readOnlyDatabase->connectionLost())
        karvo::session::setCompany(readOnlyDatabase->name(), codigo_empresa);
}

}  // namespace karvo
