#include "host/display.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <mutex>
#include <cstdlib>
#include <utility>

namespace karvo::host {

namespace {

bool environmentHas(const char *name) { return !qEnvironmentVariableIsEmpty(name); }

QtMessageHandler previousHandler = nullptr;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    QString text;
};
QList<HeldMessage> *heldMessages = nullptr;
std::mutex heldMessagesLock;  // other threads of the host may log meanwhile

// While the platform starts: its complaints are held back; when it gives up (a fatal message)
// the host says in one line what is wrong and ends with its own status instead of an abort.
void startupMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "karvo-host: %s\n", qPrintable(noDisplayMessage()));
        std::fflush(stderr);
        std::_Exit(kNoDisplayExitCode);
    }
    {
        const std::lock_guard<std::mutex> lock(heldMessagesLock);
        if (heldMessages) {
            heldMessages->append({type, context.category, context.file, context.function, text});
            return;
        }
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

}  // namespace

bool displayNamed(const QStringList &arguments)
{
    // Qt takes its options with one dash or two.
    const bool platformOption = arguments.contains(QLatin1String("-platform")) || arguments.contains(QLatin1String("--platform"));
    return platformOption || environmentHas("QT_QPA_PLATFORM") || environmentHas("DISPLAY") || environmentHas("WAYLAND_DISPLAY");
}

QString noDisplayMessage()
{
    return QStringLiteral("no display found: run it in a desktop session, or save the window as a picture "
                          "with --screenshot PATH");
}

bool prepareDisplay(const QStringList &arguments)
{
    const bool named = displayNamed(arguments);
    if (!named)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    heldMessages = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(startupMessages);
    return named;
}

void startupDone()
{
    qInstallMessageHandler(previousHandler);
    QList<HeldMessage> *held = nullptr;
    {
        const std::lock_guard<std::mutex> lock(heldMessagesLock);
        held = std::exchange(heldMessages, nullptr);
    }
    if (!held)
        return;
    for (const HeldMessage &message : *held) {
        const QMessageLogContext context(message.file.constData(), 0, message.function.constData(),
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    delete held;
}

}  // namespace karvo::host
