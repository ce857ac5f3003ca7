#pragma once

#include "host/window_selection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace karvo::host {

struct HostOptions {
    int language = 1;       // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;
    bool modal = true;
    QString screenshotPath; // save the first window shown as PNG, then close it
    QString modulePath;     // empty: beside the host, or the build's module folder
    std::optional<Selection> selection;  // picked in the budget item window once it shows
    int printLine = 0;      // after the selection: this line (1-based) is made current and printed
    QString pdfPath;        // with printLine: the report printed to this PDF file
    QString exportPath;     // after the selection: the list saved to this file, XLSX or CSV by its extension
    QString importPath;     // after the selection (and --open-line): this sheet imported, XLSX or CSV
    bool help = false;
    bool version = false;   // print versionText() and end
};

struct ParsedOptions {
    std::optional<HostOptions> options;  // empty when the arguments are wrong
    QString error;                       // why
    QString helpText;
};

// ARGUMENTS as the application object leaves them (program name first): Qt's own options
// (-style, -platform, -reverse...) are taken out of the command line by the application object,
// so the host reads the rest after it is made.
ParsedOptions parseOptions(const QStringList &arguments);

// "karvo-host" and the project's version.
QString versionText();

}  // namespace karvo::host
