#include "export/export_command.h"

#include "export/export_file.h"

#include "db/dataset_model.h"
#include "db/query.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/wait_cursor.h"
#include "session/data_module.h"
#include "session/language_dispatcher.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>

namespace karvo::sheet {

namespace {

QString xlsxFilter() { return ExportCommand::tr("Pasta de trabalho do Excel (*.xlsx)"); }
QString commaCsvFilter() { return ExportCommand::tr("CSV, separado por vírgulas (*.csv)"); }
QString semicolonCsvFilter() { return ExportCommand::tr("CSV, separado por ponto e vírgula (*.csv)"); }

QString filterOf(const CsvConvention &convention)
{
    return convention == kSemicolonCsv ? semicolonCsvFilter() : commaCsvFilter();
}

// The login, as the suite names it: the workbook's author.
QString loginName()
{
    try {
        karvo::db::Query user(QStringLiteral("Data_Base"));
        user.setSqlLines({QStringLiteral("SELECT USER FROM DUAL")});
        user.open();
        return user.isEmpty() ? QString() : user.field(0).asString();
    } catch (const std::exception &) {
        return {};  // a workbook without an author rather than no workbook
    }
}

}  // namespace

CsvConvention ExportCommand::usersCsvConvention()
{
    const int language = DataModule_Library && DataModule_Library->siLangDispatcher_Main
                             ? DataModule_Library->siLangDispatcher_Main->activeLanguage()
                             : int(LanguageDispatcher::Portuguese);
    return language == LanguageDispatcher::English ? kCommaCsv : kSemicolonCsv;
}

ExportCommand::ExportCommand(QTableView *grid, QMenu *menu, QAction *before) : QObject(grid), grid_(grid)
{
    action_ = new QAction(menu);
    action_->setObjectName(QStringLiteral("Exporta1"));
    menu->insertAction(before, action_);
    action_->setShortcut(key());
    action_->setShortcutContext(Qt::WindowShortcut);
    grid->window()->addAction(action_);  // the key acts without the menu open
    connect(action_, &QAction::triggered, this, [this] { karvo::guarded([this] { run(); }); });
    grid->window()->installEventFilter(this);
    retranslate();
}

QKeySequence ExportCommand::key() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E); }

void ExportCommand::setRowLooks(std::function<RowLook(int row)> rowLook, LegendSource legend)
{
    rowLook_ = std::move(rowLook);
    legend_ = std::move(legend);
}

void ExportCommand::retranslate() { action_->setText(tr("Expo&rta")); }

bool ExportCommand::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && grid_ && watched == grid_->window())
        retranslate();
    return false;
}

Sheet ExportCommand::sheet() const
{
    const auto *model = grid_ ? qobject_cast<const karvo::db::DataSetModel *>(grid_->model()) : nullptr;
    if (!model)
        return {};
    QList<int> widths;
    for (int column = 0; column < model->columnCount(); ++column)
        widths << grid_->columnWidth(column);
    Sheet sheet = sheetOf(*model, widths, grid_->window()->windowTitle());
    sheet.rowLook = rowLook_;
    if (legend_) {
        sheet.legend = legend_();
        sheet.legendName = tr("Legenda");
    }
    return sheet;
}

bool ExportCommand::run()
{
    if (!grid_)
        return false;
    QWidget *window = grid_->window();
    const Sheet rows = sheet();
    if (!rows.rows || rows.rowCount() == 0) {
        karvo::messages::inform(tr("Não há linhas para exportar."), window);
        return false;
    }
    CsvConvention convention = usersCsvConvention();
    const QString path = askFileName(window, window->windowTitle(), &convention);
    if (path.isEmpty())
        return false;
    const std::optional<FileFormat> format = formatOfFile(path);
    if (!format) {
        karvo::messages::warn(tr("O nome do arquivo deve terminar em .xlsx (planilha) ou .csv (valores separados "
                                 "por vírgulas): %1").arg(QDir::toNativeSeparators(path)),
                              window);
        return false;
    }
    try {
        karvo::WaitCursor busy;
        Sheet file = rows;
        file.csv = convention;
        file.author = loginName();
        writeSheet(file, path, *format);
    } catch (const ExportError &error) {
        karvo::messages::error(error.message(), window);
        return false;
    }
    return true;
}

QString ExportCommand::askFileName(QWidget *parent, const QString &title, CsvConvention *convention)
{
    const CsvConvention usual = convention ? *convention : usersCsvConvention();
    const CsvConvention other = usual == kSemicolonCsv ? kCommaCsv : kSemicolonCsv;
    QFileDialog dialog(parent, tr("Exporta"));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    // The module's own dialog, the same on every desktop (and one a script can fill in).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The user's own CSV convention first; the other one on request.
    dialog.setNameFilters({xlsxFilter(), filterOf(usual), filterOf(other)});
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(filter == xlsxFilter() ? QStringLiteral("xlsx") : QStringLiteral("csv"));
    });
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString name = QString(title).remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]"))).trimmed();
    dialog.setDirectory(folder);
    dialog.selectFile((name.isEmpty() ? QStringLiteral("Lista") : name) + QStringLiteral(".xlsx"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (convention)
        *convention = dialog.selectedNameFilter() == filterOf(other) ? other : usual;
    return dialog.selectedFiles().constFirst();
}

}  // namespace karvo::sheet
