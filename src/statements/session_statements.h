#pragma once

#include <QString>
#include <QStringList>

// The statements that set a session up and the shared routines' lookups, in the suite's Oracle
// dialect. Used by the module's data module, its shared routines and the host alike.
namespace karvo::session {

// Takes the role KARVO_USER, with PASSWORD when one is configured. SET ROLE takes no bind, so
// the password is written into the text: the caller never logs it (the trace masks it).
QString setRoleStatement(const QString &password);

// The suite's national-language settings for the session.
QString setNlsParametersStatement();

// Makes bind :empresa the session's company.
QString setCompanyStatement();

// The session's company, as "EMPRESA".
QString currentCompanyStatement();

// The company's name (bind :empresa) as "NOME".
QString companyNameStatement();

// The session company's logo, as "LOGOTIPO".
QStringList companyLogoStatement();

// CAMPO of TABELA where CHAVE equals bind :1, and CONDICAO when not empty (the caller's own text).
QStringList valueLookupStatement(const QString &tabela, const QString &campo, const QString &chave,
                                 const QString &condicao);

// One column of the suite's configuration row.
QString configurationStatement(const QString &campo);

// The server's clock, as "Data".
QString serverClockStatement();

// The module parameters the host wrote for this session ("*BDE*" rows), in their order, and
// their removal once read.
QString moduleParametersStatement();
QString deleteModuleParametersStatement();

// COUNT module parameter rows in one statement (one server round trip and one run of the table's
// clean-up, where a statement a row would take COUNT): row N binds :nameN (with its "*BDE*"
// prefix) and :valorN, and is read in the order N.
QString insertModuleParametersStatement(int count);

}  // namespace karvo::session
