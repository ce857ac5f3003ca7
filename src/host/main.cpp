// karvo-host: the host program. Opens its own database session, writes the parameters the
// module reads, loads libkarvo_item_orcamento.so and calls DBSync, Ex_F_Item_Orcamento and
// LibExit in that order.
#include "host/display.h"
#include "host/export_driver.h"
#include "host/import_driver.h"
#include "host/host_options.h"
#include "host/host_session.h"
#include "host/session_opening.h"
#include "host/launcher_window.h"
#include "module/module_api.h"
#include "host/print_driver.h"
#include "host/window_capture.h"
#include "host/window_selection.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace karvo;

void fail(const QString &text, bool quiet)
{
    std::fprintf(stderr, "karvo-host: %s\n", qPrintable(text));
    if (!quiet)
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
}

QString modulePath(const QString &given)
{
    if (!given.isEmpty())
        return given;
    const QDir here(QCoreApplication::applicationDirPath());
    const QString file = QStringLiteral("lib%1.so").arg(QString::fromLatin1(module_api::kLibraryName));
    for (const QString &candidate : {here.filePath(file), here.filePath(QStringLiteral("../module/") + file)}) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return here.filePath(file);
}

struct Exports {
    module_api::DBSyncFunction dbSync = nullptr;
    module_api::ExFItemOrcamentoFunction exFItemOrcamento = nullptr;
    module_api::LibExitFunction libExit = nullptr;
};

std::optional<Exports> resolve(QLibrary &library)
{
    Exports e;
    e.dbSync = reinterpret_cast<module_api::DBSyncFunction>(library.resolve(module_api::kDBSync));
    e.exFItemOrcamento =
        reinterpret_cast<module_api::ExFItemOrcamentoFunction>(library.resolve(module_api::kExFItemOrcamento));
    e.libExit = reinterpret_cast<module_api::LibExitFunction>(library.resolve(module_api::kLibExit));
    if (!e.dbSync || !e.exFItemOrcamento || !e.libExit)
        return std::nullopt;
    return e;
}

// The arguments as main receives them, before the application object takes Qt's own out.
QStringList commandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

int main(int argc, char *argv[])
{
    const bool displayNamed = host::prepareDisplay(commandLine(argc, argv));

    // Takes Qt's own options (-style, -platform, -reverse...) out of argv, as in every Qt program.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("karvo-host"));
    QApplication::setApplicationDisplayName(QStringLiteral("Karvo"));
    QApplication::setApplicationVersion(QStringLiteral(KARVO_VERSION));

    const host::ParsedOptions parsed = host::parseOptions(QCoreApplication::arguments());
    if (!parsed.options) {
        std::fprintf(stderr, "karvo-host: %s\n\n%s", qPrintable(parsed.error), qPrintable(parsed.helpText));
        return 2;
    }
    const host::HostOptions &options = *parsed.options;
    if (options.help) {
        std::fputs(qPrintable(parsed.helpText), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", qPrintable(host::versionText()));
        return 0;
    }
    // A picture, a PDF file or an exported list is made without a user: no message box waits for one.
    const bool quiet = !options.screenshotPath.isEmpty() || !options.pdfPath.isEmpty() || !options.exportPath.isEmpty()
                       || !options.importPath.isEmpty();
    if (!quiet && !displayNamed) {
        std::fprintf(stderr, "karvo-host: %s\n", qPrintable(host::noDisplayMessage()));
        return host::kNoDisplayExitCode;
    }
    host::startupDone();

    // The session opens (and the parameter rows are written) on a thread of its own while the
    // module loads; both are done before DBSync. Not before the application object: loading the
    // driver reads the library paths that the application object sets. Once the module's loading
    // has begun, no other library loads until it ends: the session's driver goes first.
    host::SessionOpening opening(options.company, options.language);
    opening.waitForDriver();
    QLibrary library(modulePath(options.modulePath));
    const bool loaded = library.load();
    const std::optional<Exports> exports = loaded ? resolve(library) : std::nullopt;

    std::unique_ptr<host::HostSession> session;
    try {
        session = opening.take();
    } catch (const std::exception &error) {
        if (exports)
            exports->libExit();
        if (loaded)
            library.unload();
        fail(QStringLiteral("cannot set up the database session: %1").arg(QString::fromUtf8(error.what())), quiet);
        return 1;
    }
    if (!loaded) {
        fail(QStringLiteral("cannot load the module: %1").arg(library.errorString()), quiet);
        return 1;
    }
    if (!exports) {
        fail(QStringLiteral("%1 lacks the module's exports").arg(library.fileName()), quiet);
        library.unload();
        return 1;
    }

    std::unique_ptr<host::LauncherWindow> launcher;
    if (!options.modal) {
        launcher = std::make_unique<host::LauncherWindow>([&] { exports->exFItemOrcamento(nullptr, 0); });
    }
    std::unique_ptr<host::PrintDriver> printer;
    if (options.printLine > 0) {
        printer = std::make_unique<host::PrintDriver>(
            host::PrintRequest{*options.selection, options.printLine, options.screenshotPath, options.pdfPath});
    }
    std::unique_ptr<host::ExportDriver> exporter;
    if (!options.exportPath.isEmpty())
        exporter = std::make_unique<host::ExportDriver>(host::ExportRequest{*options.selection, options.exportPath});
    std::unique_ptr<host::ImportDriver> importer;
    if (!options.importPath.isEmpty())
        importer = std::make_unique<host::ImportDriver>(host::ImportRequest{*options.selection, options.importPath});
    std::unique_ptr<host::WindowCapture> capture;
    if (!options.screenshotPath.isEmpty() && !printer) {
        capture = std::make_unique<host::WindowCapture>(options.screenshotPath, launcher.get(), [&] {
            if (launcher)
                QTimer::singleShot(0, launcher.get(), &QWidget::close);
        });
        if (options.selection) {
            capture->setPreparation([selection = *options.selection](QWidget *window) {
                if (!host::typeSelection(window, selection))
                    std::fprintf(stderr, "karvo-host: the window shown has no selection fields\n");
                else
                    host::actOnLine(window, selection);
            });
        }
    }
    std::unique_ptr<host::SelectOnFirstShow> selector;
    if (options.selection && !capture && !printer && !exporter && !importer)
        selector = std::make_unique<host::SelectOnFirstShow>(*options.selection);

    exports->dbSync(nullptr, session->handle(), nullptr);
    if (options.modal) {
        exports->exFItemOrcamento(nullptr, 1);
    } else {
        launcher->show();
        if (capture)
            QTimer::singleShot(0, launcher.get(), [&] { exports->exFItemOrcamento(nullptr, 0); });
        app.exec();
        launcher.reset();
    }
    exports->libExit();
    library.unload();

    if (exporter && !exporter->succeeded()) {
        fail(exporter->error(), quiet);
        return 1;
    }
    if (importer && !importer->succeeded()) {
        fail(importer->error(), quiet);
        return 1;
    }
    if (printer && !printer->succeeded()) {
        fail(printer->error(), quiet);
        return 1;
    }
    if (capture) {
        if (!capture->saved()) {
            fail(QStringLiteral("no window was saved to %1").arg(options.screenshotPath), quiet);
            return 1;
        }
        // With --open-line the picture is the line's distribution, with --chart-line its chart.
        const bool openLine = options.selection && options.selection->line > 0;
        const bool chartLine = options.selection && options.selection->chartLine > 0;
        const QLatin1String expected = openLine    ? QLatin1String("F_ItemOrcamentoDetalhe")
                                       : chartLine ? QLatin1String("F_Item_Orcamento_Grafico")
                                                   : QLatin1String("F_Item_Orcamento");
        if (capture->capturedName() != expected) {
            fail(QStringLiteral("the %1 window did not open; %2 holds what was shown instead")
                     .arg(openLine    ? QStringLiteral("distribution")
                          : chartLine ? QStringLiteral("chart")
                                      : QStringLiteral("budget item"),
                          options.screenshotPath),
                 quiet);
            return 1;
        }
    }
    return 0;
}
