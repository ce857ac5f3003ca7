#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace karvo::db {
class Database;
}

// Installation settings: the file, the connection it names, the role's password.
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void pathFollowsTheEnvironment();
    void missingFileNamesNoConnection();
    void load_data();
    void load();
    void unknownDialectIsRefused();
    void unusableHostChoiceIsRefused_data();
    void unusableHostChoiceIsRefused();
    void readOnlyConnection_data();
    void readOnlyConnection();
    void rolePassword_data();
    void rolePassword();
    void passwordFileNamedInSettings();

private:
    QTemporaryDir folder_;
};

// The language switch: the module's catalogues, Qt's own, and open windows.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void switches_data();
    void switches();
    void openWindowsRetranslateAtOnce();
    void monthNames_data();
    void monthNames();
};

// The data module: its connection, the set-up of a session it opens, the control texts file.
class DataModuleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void startsWithTheDefaultParameters();
    void companyFromParam_data();
    void companyFromParam();
    void ownConnectionIsSetUp_data();
    void ownConnectionIsSetUp();
    void failingSetUpLeavesTheConnectionOpen();
    void setEmpresa();
    void controlCatalogue_data();
    void controlCatalogue();

private:
    void writeSettings();
    QString catalogueBesideHost() const;

    QString database_;
    QTemporaryDir folder_;
};

// The shared routines of U_KARVO on an adopted host session.
class UKarvoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void nomeEmpresa_data();
    void nomeEmpresa();
    void nomeEmpresaOfAllCompaniesReadsNothing();
    void logotipoEmpresa_data();
    void logotipoEmpresa();
    void buscaValor_data();
    void buscaValor();
    void leConfiguracao();
    void leConfiguracaoOfAMissingColumnFails();
    void leConfiguracaoWithoutRowIsNull();
    void empresaAtual_data();
    void empresaAtual();
    void dataHoraServidorIsTheServerZonesClock();
    void dataSetAlteradoWithoutRows();
    void dataSetAlteradoOnEdit_data();
    void dataSetAlteradoOnEdit();
    void dataSetAlteradoOnInsert();
    void organizaToolBar_data();
    void organizaToolBar();
    void organizaToolBarInARow();
    void carregaParametrosSessao();
    void iif_data();
    void iif();

private:
    void setCompany(const QString &value);

    QString database_;
    QSqlDatabase host_;
    QSqlDatabase admin_;
    karvo::db::Database *dataBase_ = nullptr;
};
