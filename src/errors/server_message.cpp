/*
 * Looks a text up among the server's fixed answers by exact comparison and uses the table's own
 * entry as the translation key. Both public functions rest on that one lookup, so they agree on
 * what counts as known.
 */
#include "errors/server_message.h"

#include <QCoreApplication>

namespace karvo::errors {

namespace {

// Must equal the context written in the table's QT_TRANSLATE_NOOP entries; with another one the
// lookup finds nothing and the Portuguese text comes back.
constexpr const char *kContext = "karvo::errors::ServerMessage";

// As karvo.pkg_erro.mensagem_erro writes them, letter for letter.
constexpr const char *kAnswers[] = {
    QT_TRANSLATE_NOOP("karvo::errors::ServerMessage",
                      "Conexão com o banco de dados perdida. Feche a janela e entre novamente no sistema."),
    QT_TRANSLATE_NOOP("karvo::errors::ServerMessage", "Registro já cadastrado: já existe um registro com estes dados."),
    QT_TRANSLATE_NOOP("karvo::errors::ServerMessage", "Exclusão não permitida: há outros registros que dependem deste."),
    QT_TRANSLATE_NOOP("karvo::errors::ServerMessage", "Registro relacionado não cadastrado: informe um código existente."),
    QT_TRANSLATE_NOOP("karvo::errors::ServerMessage",
                      "Operação não permitida: ela quebraria a ligação entre registros relacionados."),
    QT_TRANSLATE_NOOP("karvo::errors::ServerMessage",
                      "Valor não permitido: um dos dados informados está fora dos valores aceitos."),
    QT_TRANSLATE_NOOP("karvo::errors::ServerMessage", "Campo obrigatório não informado."),
    QT_TRANSLATE_NOOP("karvo::errors::ServerMessage", "Acesso negado: o usuário não tem permissão para esta operação."),
};

// Outer white space is ignored, but a missing final full stop or a change of case already makes
// the text unknown, which gives null.
const char *answerOf(const QString &shown)
{
    const QString text = shown.trimmed();
    for (const char *answer : kAnswers)
        if (text == QString::fromUtf8(answer))
            return answer;
    return nullptr;
}

}  // namespace

QString serverMessageInLanguage(const QString &shown)
{
    // A known answer loses its outer white space, while an unknown text is returned untouched,
    // white space included.
    const char *answer = answerOf(shown);
    return answer ? QCoreApplication::translate(kContext, answer) : shown;
}

bool isKnownServerMessage(const QString &shown) { return answerOf(shown) != nullptr; }

}  // namespace karvo::errors
