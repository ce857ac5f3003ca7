#pragma once

#include "framework/u_karvo_forms.h"  // the shared form variables, kept by the window templates

#include <QImage>
#include <QString>
#include <QVariant>

class QWidget;

namespace karvo::db {
class Query;
}

// Small routines that windows of several areas share. Each one that reads the database makes
// its own statement on the connection "Data_Base", uses it once and frees it; database errors
// pass to the caller (only LogotipoEmpresa swallows them).

// The company's name with a to z in capitals (accented letters as stored); "<Todas>" for a
// code of 0 or less; empty when no company has that code.
QString NomeEmpresa(double codigoEmpresa);

// The current company's logo; a null image when there is none or it cannot be read.
QImage LogotipoEmpresa();

// First column of "SELECT campo FROM tabela WHERE chave = :1 [AND (condicao)]" with the key
// bound as text; null when no row. Table, columns and condition are the caller's own names,
// never text a user typed.
QVariant BuscaValor(const QString &tabela, const QString &campo, const QString &chave,
                    const QString &condicao, const QVariant &valor);

// One setting (a column) of KARVO.CONFIG_KARVO; null when the table has no row.
QVariant LeConfiguracao(const QString &campo);

// The session's current company as an integer (0 when none is set).
QVariant EmpresaAtual();

// The server's date and time: days since 1899-12-30, the time as the fraction.
double DataHoraServidor();

// Whether the current row of QUERY holds a change not yet posted.
bool DataSetAlterado(const karvo::db::Query *query);

// Tag of a tool bar control, kept as the dynamic property "tag" (-1 when absent).
inline constexpr auto kTagProperty = "tag";
int TagOf(const QWidget *control);

// Puts the visible controls of TOOLBAR side by side from the left in the order of their tags,
// without gaps where controls are hidden: moved to the start of the bar's row layout when it
// has one, else placed by position.
void OrganizaToolBar(QWidget *toolBar);

// Reads and deletes the host's "*BDE*" rows of karvo.karvo_session; returns "NAME=value" lines
// in n_value order, each ended by a line break.
QString CarregaParametrosSessao();

// SE_VERDADEIRO when CONDICAO is true, else SE_FALSO. A condition that is not a Boolean, a
// number or the text of one throws std::invalid_argument.
QVariant IIF(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);
