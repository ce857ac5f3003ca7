// The shared routines that read the database, each on a statement of its own.
#include "session/u_karvo.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "statements/session_statements.h"

namespace {

constexpr auto kConnection = "Data_Base";

// Only a to z: accented letters stay as stored.
QString asciiUpper(QString text)
{
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return text;
}

}  // namespace

QString NomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    karvo::db::Query q(QString::fromLatin1(kConnection));
    q.setSqlText(karvo::session::companyNameStatement());
    q.setParamNumber(QStringLiteral("empresa"), codigoEmpresa);
    q.open();
    return q.isEmpty() ? QString() : asciiUpper(q.field(QStringLiteral("NOME")).asString());
}

QImage LogotipoEmpresa()
{
    try {
        karvo::db::Query q(QString::fromLatin1(kConnection));
        q.setSqlLines(karvo::session::companyLogoStatement());
        q.open();
        if (q.isEmpty() || q.field(QStringLiteral("LOGOTIPO")).isNull())
            return {};
        return QImage::fromData(q.field(QStringLiteral("LOGOTIPO")).asVariant().toByteArray());
    } catch (const std::exception &) {
        // A missing or unreadable logo leaves the header without a picture; nothing to tell.
        return {};
    }
}

QVariant BuscaValor(const QString &tabela, const QString &campo, const QString &chave,
                    const QString &condicao, const QVariant &valor)
{
    karvo::db::Query q(QString::fromLatin1(kConnection));
    q.setSqlLines(karvo::session::valueLookupStatement(tabela, campo, chave, condicao));
    // The key goes as it came: a number stays a number, whatever the locale would make of it as text.
    q.setParamVariant(QStringLiteral("1"), valor);
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).asVariant();
}

QVariant LeConfiguracao(const QString &campo)
{
    karvo::db::Query q(QString::fromLatin1(kConnection));
    q.setSqlText(karvo::session::configurationStatement(campo));
    q.open();
    return q.isEmpty() ? QVariant() : q.field(campo).asVariant();
}

QVariant EmpresaAtual()
{
    karvo::db::Query q(QString::fromLatin1(kConnection));
    q.setSqlText(karvo::session::currentCompanyStatement());
    q.open();
    return QVariant::fromValue(static_cast<int>(q.field(QStringLiteral("EMPRESA")).asInteger()));
}

double DataHoraServidor()
{
    karvo::db::Query q(QString::fromLatin1(kConnection));
    q.setSqlText(karvo::session::serverClockStatement());
    q.open();
    const double now = q.field(QStringLiteral("Data")).asDateTime();
    q.close();
    return now;
}

bool DataSetAlterado(const karvo::db::Query *query)
{
    using State = karvo::db::Query::State;
    if (!query || !query->isOpen() || query->isEmpty())
        return false;
    const State state = query->state();
    auto text = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    for (int i = 0; i < query->fieldCount(); ++i) {
        const karvo::db::Field field = query->field(i);
        if (field.isBlob()) {
            if (field.blobModified())
                return true;
        } else if (state == State::Edit) {
            if (text(field.newValue()) != text(field.oldValue()))
                return true;
        } else if (state == State::Insert) {
            if (!field.isNull())
                return true;
        }
    }
    return false;
}

QString CarregaParametrosSessao()
{
    // Read and deleted in one transaction: two round trips fewer than each in one of its own,
    // and no other statement of the client sees the rows read but not yet gone.
    karvo::db::Transaction work(karvo::db::Database::byName(QString::fromLatin1(kConnection)));
    karvo::db::Query q(QString::fromLatin1(kConnection));
    q.setSqlText(karvo::session::moduleParametersStatement());
    q.open();
    QString lines;
    for (q.first(); !q.eof(); q.next()) {
        lines += q.field(QStringLiteral("name")).asString().remove(QStringLiteral("*BDE*"))
                 + u'=' + q.field(QStringLiteral("c_value")).asString() + u'\n';
    }
    q.setSqlText(karvo::session::deleteModuleParametersStatement());
    q.execSql();
    work.commit();
    return lines;
}
