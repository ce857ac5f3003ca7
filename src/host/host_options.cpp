#include "host/host_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace karvo::host {

QString versionText() { return QStringLiteral("karvo-host " KARVO_VERSION); }

ParsedOptions parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Opens the budget item window (\"Item Orçamento\") of libkarvo_item_orcamento.so on the configured\n"
        "database, or on the demo database that ./run starts."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the program's version."));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("Language of the windows: 1 Portuguese (default), 2 Spanish, 3 English."),
                                      QStringLiteral("1|2|3"), QStringLiteral("1"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Company of the session (default 1)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("Opens the window modally (default)."));
    const QCommandLineOption nonModal(QStringLiteral("non-modal"),
                                      QStringLiteral("Shows a small launcher that opens the window again and again."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Saves the first window shown as a PNG at PATH, then closes it "
                                                       "(needs no display)."),
                                        QStringLiteral("PATH"));
    const QCommandLineOption module(QStringLiteral("module"),
                                    QStringLiteral("The module library to load (default: beside the host)."),
                                    QStringLiteral("PATH"));
    const QCommandLineOption select(QStringLiteral("select"),
                                    QStringLiteral("Picks a budget in the window as a user would, typing into its fields "
                                                   "(before --screenshot is taken)."),
                                    QStringLiteral("PARAMETER,YEAR,MONTH,BUDGET"));
    const QCommandLineOption openLine(QStringLiteral("open-line"),
                                      QStringLiteral("After --select, makes line N (1-based) of the list current and "
                                                     "presses \"&Altera\", opening the line's distribution (which "
                                                     "--screenshot then saves)."),
                                      QStringLiteral("N"));
    const QCommandLineOption chartLine(QStringLiteral("chart-line"),
                                       QStringLiteral("After --select, makes line N (1-based) of the list current and "
                                                      "presses \"&Gráfico\", opening the line's year chart (which "
                                                      "--screenshot then saves)."),
                                       QStringLiteral("N"));
    const QCommandLineOption printLine(QStringLiteral("print-line"),
                                       QStringLiteral("After --select, makes line N (1-based) current and presses "
                                                      "\"&Imprime\": --screenshot then saves the preview."),
                                       QStringLiteral("N"));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QStringLiteral("With --print-line, prints the report to the PDF file PATH through "
                                                "the print dialog, as a user prints to a file, and closes."),
                                 QStringLiteral("PATH"));
    const QCommandLineOption exportList(QStringLiteral("export"),
                                        QStringLiteral("After --select, chooses \"Exporta\" and saves the budget item "
                                                       "list to PATH as a user saves it: XLSX or CSV by the file's "
                                                       "extension."),
                                        QStringLiteral("PATH"));
    const QCommandLineOption importSheet(QStringLiteral("import"),
                                         QStringLiteral("After --select (every line of the budget) or --open-line (that "
                                                        "line), chooses \"Importa\" and imports the sheet PATH (XLSX or "
                                                        "CSV) as a user does: written when every row holds, else each "
                                                        "refused row is printed, nothing is written and the status is 1."),
                                         QStringLiteral("PATH"));
    parser.addOptions({help, version, language, company, modal, nonModal, screenshot, module, select, openLine, chartLine, printLine, pdf,
                       exportList, importSheet});

    ParsedOptions result;
    // Without an application object (a test) the parser cannot name the program.
    result.helpText = parser.helpText().replace(QLatin1String("<executable_name>"),
                                                arguments.isEmpty() ? QStringLiteral("karvo-host") : arguments.constFirst());
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().constFirst());
        return result;
    }

    HostOptions options;
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    bool ok = false;
    options.language = parser.value(language).toInt(&ok);
    if (!ok || options.language < 1 || options.language > 3) {
        result.error = QStringLiteral("--language must be 1, 2 or 3, not \"%1\".").arg(parser.value(language));
        return result;
    }
    options.company = parser.value(company).toInt(&ok);
    if (!ok || options.company < 1) {
        result.error = QStringLiteral("--company must be a positive whole number, not \"%1\".").arg(parser.value(company));
        return result;
    }
    if (parser.isSet(modal) && parser.isSet(nonModal)) {
        result.error = QStringLiteral("--modal and --non-modal exclude each other.");
        return result;
    }
    options.modal = !parser.isSet(nonModal);
    options.screenshotPath = parser.value(screenshot);
    options.modulePath = parser.value(module);
    if (parser.isSet(select)) {
        options.selection = parseSelection(parser.value(select), &result.error);
        if (!options.selection)
            return result;
    }
    if (parser.isSet(openLine)) {
        const int line = parser.value(openLine).toInt(&ok);
        if (!options.selection) {
            result.error = QStringLiteral("--open-line needs --select.");
            return result;
        }
        if (!ok || line < 1) {
            result.error = QStringLiteral("--open-line must be a line number from 1, not \"%1\".").arg(parser.value(openLine));
            return result;
        }
        options.selection->line = line;
    }
    if (parser.isSet(chartLine)) {
        const int line = parser.value(chartLine).toInt(&ok);
        if (!options.selection) {
            result.error = QStringLiteral("--chart-line needs --select.");
            return result;
        }
        if (!ok || line < 1) {
            result.error = QStringLiteral("--chart-line must be a line number from 1, not \"%1\".").arg(parser.value(chartLine));
            return result;
        }
        if (options.selection->line > 0) {
            result.error = QStringLiteral("--chart-line and --open-line exclude each other.");
            return result;
        }
        options.selection->chartLine = line;
    }
    if (parser.isSet(printLine)) {
        options.printLine = parser.value(printLine).toInt(&ok);
        if (!ok || options.printLine < 1) {
            result.error = QStringLiteral("--print-line must be a line number from 1, not \"%1\".").arg(parser.value(printLine));
            return result;
        }
        if (!options.selection || !options.modal) {
            result.error = QStringLiteral("--print-line needs --select and a modal window.");
            return result;
        }
        if (options.selection->chartLine > 0) {
            result.error = QStringLiteral("--chart-line and --print-line exclude each other.");
            return result;
        }
    }
    options.pdfPath = parser.value(pdf);
    if (parser.isSet(pdf) && (options.printLine == 0 || options.pdfPath.isEmpty())) {
        result.error = QStringLiteral("--pdf needs --print-line and a file name.");
        return result;
    }
    if (parser.isSet(exportList)) {
        options.exportPath = parser.value(exportList);
        const QString suffix = options.exportPath.section(u'.', -1).toLower();
        if (!options.selection || !options.modal) {
            result.error = QStringLiteral("--export needs --select and a modal window.");
            return result;
        }
        if (options.exportPath.isEmpty() || !options.exportPath.contains(u'.') || (suffix != u"xlsx" && suffix != u"csv")) {
            result.error = QStringLiteral("--export needs a file name ending in .xlsx or .csv, not \"%1\".").arg(options.exportPath);
            return result;
        }
        if (options.printLine > 0 || options.selection->line > 0 || !options.screenshotPath.isEmpty()) {
            result.error = QStringLiteral("--export goes alone after --select: not with --open-line, --print-line or --screenshot.");
            return result;
        }
    }
    if (parser.isSet(importSheet)) {
        options.importPath = parser.value(importSheet);
        const QString suffix = options.importPath.section(u'.', -1).toLower();
        if (!options.selection || !options.modal) {
            result.error = QStringLiteral("--import needs --select and a modal window.");
            return result;
        }
        if (options.importPath.isEmpty() || !options.importPath.contains(u'.') || (suffix != u"xlsx" && suffix != u"csv")) {
            result.error = QStringLiteral("--import needs a file name ending in .xlsx or .csv, not \"%1\".").arg(options.importPath);
            return result;
        }
        if (options.printLine > 0 || options.selection->chartLine > 0 || !options.screenshotPath.isEmpty()
            || !options.exportPath.isEmpty()) {
            result.error = QStringLiteral("--import goes after --select or --open-line alone: not with --chart-line, "
                                          "--print-line, --export or --screenshot.");
            return result;
        }
    }
    result.options = options;
    return result;
}

}  // namespace karvo::host
