/*
 * Imports budget amounts from a spreadsheet file, showing them for approval before anything is
 * written. ImportCommand::run gets the target budget and line, asks for the file and opens the
 * dialog once load has succeeded. load reads the sheet names and the import context, readSheet
 * fills table_ and the column choices, and judge turns both into judgement_, which the preview
 * grid, the summary and the import button all follow. Choosing another column judges again, and
 * choosing another sheet reads it first. importRows hands the current judgement_ to applyImport,
 * and run then calls the follow-up given by the window.
 */
#include "budget/u_item_orcamento_importa.h"

#include "budget/item_import.h"

#include "db/field.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/wait_cursor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace karvo {

using karvo::budget::Cents;
using karvo::budget::ImportJudgement;
using karvo::budget::ImportRow;
using karvo::budget::ImportTexts;
using karvo::budget::ImportVerdict;

namespace {

const QColor kRefusedText(176, 0, 0);

// Cents as the grids show amounts.
QString amountText(Cents cents)
{
    return karvo::db::formatNumber(karvo::Money::fromCents(cents), QStringLiteral("##,###,#0.00"), QLocale());
}

// The order is that of the columns on screen when Line is shown. Columns comes last and so holds
// their count, 6; a new column goes before it.
enum PreviewColumn { FileRow, Line, Code, Name, Amount, Verdict, Columns };

}  // namespace

// --- The preview's rows ----------------------------------------------------------------------

void ImportPreviewModel::setJudgement(const ImportJudgement &judgement, bool withLine)
{
    // A full reset, because the number of columns can change along with the rows.
    beginResetModel();
    judgement_ = judgement;
    withLine_ = withLine;
    endResetModel();
}

int ImportPreviewModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no rows below them.
    return parent.isValid() ? 0 : int(judgement_.rows.size());
}

int ImportPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : (withLine_ ? Columns : Columns - 1);
}

QVariant ImportPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= judgement_.rows.size())
        return {};
    const ImportRow &row = judgement_.rows.at(index.row());
    // Without the Line column, the view's columns from 1 on stand one place further in the enum:
    // view column 1 is Code (2) and view column 4 is Verdict (5), while column 0 stays FileRow.
    const int column = withLine_ || index.column() < Line ? index.column() : index.column() + 1;
    const bool refused = row.verdict != ImportVerdict::Accepted;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (column) {
        case FileRow:
            return row.fileRow;
        case Line:
            return row.lineText;
        case Code:
            return row.commitmentText;
        case Name:
            return row.commitmentName;
        case Amount:
            // A refused row whose amount is 0 shows the file's own text, so the user sees what was
            // written there and not a plain zero. An accepted zero is formatted like other
            // amounts.
            return refused && row.amount == 0 ? row.amountText : amountText(row.amount);
        case Verdict:
            return ImportTexts::verdict(row.verdict);
        default:
            return {};
        }
    }
    if (role == Qt::ForegroundRole && refused)
        return kRefusedText;
    if (role == Qt::TextAlignmentRole)
        return column == FileRow || column == Code || column == Amount ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                                      : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The same shift as in data(); if the two differed, titles would stand over the wrong columns.
    const int column = withLine_ || section < Line ? section : section + 1;
    switch (column) {
    case FileRow:
        // The titles use the dialog's tr, so their translations are looked up under the dialog's
        // class and not the model's.
        return TF_Item_Orcamento_Importa::tr("Linha do Arquivo");
    case Line:
        return TF_Item_Orcamento_Importa::tr("Objeto de Custo");
    case Code:
        return TF_Item_Orcamento_Importa::tr("Código");
    case Name:
        return TF_Item_Orcamento_Importa::tr("Empenho");
    case Amount:
        return TF_Item_Orcamento_Importa::tr("Valor");
    case Verdict:
        return TF_Item_Orcamento_Importa::tr("Situação");
    default:
        return {};
    }
}

// --- The dialog --------------------------------------------------------------------------------

TF_Item_Orcamento_Importa::TF_Item_Orcamento_Importa(double budget, double line, bool mayChange, bool mayInsert,
                                                     QWidget *parent)
    : QDialog(parent), budget_(budget), line_(line), mayChange_(mayChange), mayInsert_(mayInsert)
{
    // A line_ of 0 means the import covers the whole budget and the file names the line of each
    // row; any other value is the one line that receives all rows.
    setObjectName(QStringLiteral("F_Item_Orcamento_Importa"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    L_Arquivo = new QLabel(this);
    L_Arquivo->setObjectName(QStringLiteral("L_Arquivo"));
    L_Arquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    CB_Planilha = new QComboBox(this);
    CB_Planilha->setObjectName(QStringLiteral("CB_Planilha"));
    CB_ObjetoCusto = new QComboBox(this);
    CB_ObjetoCusto->setObjectName(QStringLiteral("CB_ObjetoCusto"));
    CB_Empenho = new QComboBox(this);
    CB_Empenho->setObjectName(QStringLiteral("CB_Empenho"));
    CB_Valor = new QComboBox(this);
    CB_Valor->setObjectName(QStringLiteral("CB_Valor"));
    for (QComboBox *choice : {CB_Planilha, CB_ObjetoCusto, CB_Empenho, CB_Valor})
        choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The labels start empty; retranslateUi finds them through their fields and gives them text
    // and buddy.
    form->addRow(new QLabel(this), L_Arquivo);
    form->addRow(new QLabel(this), CB_Planilha);
    form->addRow(new QLabel(this), CB_ObjetoCusto);
    form->addRow(new QLabel(this), CB_Empenho);
    form->addRow(new QLabel(this), CB_Valor);
    layout->addLayout(form);
    // With the line fixed there is no line column to choose, and judge passes -1 for it.
    if (line_ != 0)
        form->setRowVisible(CB_ObjetoCusto, false);

    model_ = new ImportPreviewModel(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(model_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the grid for the next control instead of walking through its cells.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 8);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    L_Resumo = new QLabel(this);
    L_Resumo->setObjectName(QStringLiteral("L_Resumo"));
    L_Resumo->setWordWrap(true);
    layout->addWidget(L_Resumo);

    auto *buttons = new QDialogButtonBox(this);
    // The role places the button but does not close the dialog, as the box's accepted signal is
    // not connected. A click closes it when importRows reaches accept().
    B_Importa = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    B_Importa->setObjectName(QStringLiteral("B_Importa"));
    B_Cancelar = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    B_Importa->setDefault(true);
    layout->addWidget(buttons);
    connect(B_Importa, &QPushButton::clicked, this, [this] { karvo::guarded([this] { importRows(); }); });
    connect(B_Cancelar, &QPushButton::clicked, this, &QDialog::reject);

    // activated comes from the user's choice and not from changes made by code, so filling the
    // lists does not start a reading or a judgement.
    connect(CB_Planilha, &QComboBox::activated, this, [this](int sheet) {
        karvo::guarded([&] {
            if (readSheet(sheet))
                judge();
        });
    });
    for (QComboBox *choice : {CB_ObjetoCusto, CB_Empenho, CB_Valor}) {
        connect(choice, &QComboBox::activated, this, [this] { karvo::guarded([this] { judge(); }); });
    }
    retranslateUi();
    resize(760, 480);
}

void TF_Item_Orcamento_Importa::retranslateUi()
{
    setWindowTitle(tr("Importa"));
    // Relies on the form being the first item added to the outer layout; a widget put above it in
    // the constructor would break this lookup.
    auto *form = qobject_cast<QFormLayout *>(static_cast<QVBoxLayout *>(layout())->itemAt(0)->layout());
    const QStringList captions = {tr("Arquivo:"), tr("&Planilha:"), tr("&Objeto de Custo:"), tr("&Código do Empenho:"),
                                  tr("&Valor:")};
    // Captions and fields are paired by position, so both lists keep the same order.
    const QList<QWidget *> fields = {L_Arquivo, CB_Planilha, CB_ObjetoCusto, CB_Empenho, CB_Valor};
    for (int i = 0; i < fields.size(); ++i) {
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(fields.at(i)))) {
            label->setText(captions.at(i));
            label->setBuddy(fields.at(i));
        }
    }
    B_Importa->setText(tr("&Importa"));
    B_Cancelar->setText(tr("&Cancelar"));
    showSummary();
}

void TF_Item_Orcamento_Importa::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Returns an empty string when the user cancels, which run takes as the end of the import.
QString TF_Item_Orcamento_Importa::askFileName(QWidget *parent)
{
    QFileDialog dialog(parent, tr("Importa"));
    dialog.setObjectName(QStringLiteral("ImportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Planilhas (*.xlsx *.csv)"), tr("Pasta de trabalho do Excel (*.xlsx)"),
                           tr("Valores separados (*.csv)")});
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents folder is unknown or does not exist.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Runs before the dialog is shown, so messages take the parent window as theirs. False means the
// file could not be read or the user cancelled the check, and run then leaves without opening the
// dialog.
bool TF_Item_Orcamento_Importa::load(const QString &path)
{
    path_ = path;
    L_Arquivo->setText(QDir::toNativeSeparators(path));
    {
        karvo::WaitCursor busy;
        QStringList sheets;
        try {
            sheets = karvo::sheet::sheetNamesOfFile(path);
        } catch (const karvo::sheet::ReadError &error) {
            karvo::messages::error(error.message(), parentWidget());
            return false;
        }
        filling_ = true;
        CB_Planilha->clear();
        CB_Planilha->addItems(sheets);
        // With a single sheet there is nothing to choose.
        CB_Planilha->setEnabled(sheets.size() > 1);
        filling_ = false;
        // Read once per file; later judgements with other columns or another sheet use this same
        // context.
        context_ = karvo::budget::readImportContext(budget_, line_, mayChange_, mayInsert_);
    }
    return readSheet(0) && judge();
}

// Replaces table_ and the column choices but does not judge, so judge has to follow for the
// preview to match. When reading fails the assignment does not happen and the former table stays.
bool TF_Item_Orcamento_Importa::readSheet(int sheet)
{
    karvo::WaitCursor busy;
    const QLocale locale;
    try {
        // The decimal and group signs come from the user's locale: a comma and a point in Brazil,
        // as in 1.234,56.
        table_ = karvo::sheet::readSheetFile(path_, sheet, {locale.decimalPoint().front(), locale.groupSeparator().front()});
    } catch (const karvo::sheet::ReadError &error) {
        karvo::messages::error(error.message(), isVisible() ? this : parentWidget());
        return false;
    }
    fillColumnChoices();
    return true;
}

// Each field's choice: one of the sheet's columns by its title, the one whose title names the
// field at first.
void TF_Item_Orcamento_Importa::fillColumnChoices()
{
    const int titleRow = karvo::budget::titleRowOf(table_);
    // Without a title row the titles are empty and each list offers just "(nenhuma)", so judge
    // finds no columns and the summary asks for them.
    const karvo::sheet::ReadRow titles = titleRow >= 0 ? table_.rows.at(titleRow) : karvo::sheet::ReadRow{};
    const karvo::budget::ImportColumns found = karvo::budget::columnsByTitle(titles);
    filling_ = true;
    const QList<QPair<QComboBox *, int>> choices = {
        {CB_ObjetoCusto, found.line}, {CB_Empenho, found.commitment}, {CB_Valor, found.amount}};
    for (const auto &[choice, column] : choices) {
        choice->clear();
        choice->addItem(tr("(nenhuma)"), -1);
        for (int c = 0; c < titles.size(); ++c) {
            // "B: Código": the column's letter as the spreadsheet shows it, and its title.
            QString letter;
            // Letters count from 1 with no zero digit, hence the n - 1. For c = 27, n is 28: 27 %
            // 26 = 1 gives B, then n = 27 / 26 = 1 gives A, and the result is AB.
            for (int n = c + 1; n > 0; n = (n - 1) / 26)
                letter.prepend(QChar(u'A' + (n - 1) % 26));
            // The entry carries the column's index from 0 as its data, which judge reads back; -1
            // stands for no column.
            choice->addItem(QStringLiteral("%1: %2").arg(letter, titles.at(c).text), c);
        }
        // A column of -1 matches "(nenhuma)" itself. One that is not in the list makes findData
        // return -1, which qMax raises to 0, the same entry.
        choice->setCurrentIndex(qMax(0, choice->findData(column)));
    }
    filling_ = false;
}

// Returns false just when the user cancels. An incomplete choice of columns is no failure: the
// preview is emptied and the result is true, so the dialog still opens and the user can choose.
bool TF_Item_Orcamento_Importa::judge()
{
    if (filling_)
        return true;
    karvo::budget::ImportColumns columns;
    columns.line = line_ != 0 ? -1 : CB_ObjetoCusto->currentData().toInt();
    columns.commitment = CB_Empenho->currentData().toInt();
    columns.amount = CB_Valor->currentData().toInt();
    // Emptied first, so that rows judged with the former columns cannot stay behind when the new
    // choice is incomplete.
    judgement_ = {};
    if (columns.commitment >= 0 && columns.amount >= 0 && (line_ != 0 || columns.line >= 0)) {
        QProgressDialog progress(tr("Verificando as linhas do arquivo..."), tr("Cancelar"), 0,
                                 int(table_.rows.size()), isVisible() ? this : parentWidget());
        progress.setObjectName(QStringLiteral("ImportProgress"));
        progress.setWindowModality(Qt::WindowModal);
        // Short files finish without the progress window appearing: it is held back for half a
        // second.
        progress.setMinimumDuration(500);
        // The callback returns false to stop the work. For a window-modal progress dialog,
        // setValue also processes events, which is how a click on Cancel is noticed.
        judgement_ = karvo::budget::judgeImport(table_, columns, context_, [&progress](int done, int) {
            progress.setValue(done);
            return !progress.wasCanceled();
        });
        if (judgement_.cancelled)
            return false;
    }
    model_->setJudgement(judgement_, line_ == 0);
    DBGrid1->resizeColumnsToContents();
    // The first refused row in sight, as the summary names it.
    const auto first = std::find_if(judgement_.rows.cbegin(), judgement_.rows.cend(),
                                    [](const ImportRow &row) { return row.verdict != ImportVerdict::Accepted; });
    // Without a refused row the first row becomes the current one.
    const int current = first == judgement_.rows.cend() ? 0 : int(first - judgement_.rows.cbegin());
    if (model_->rowCount() > 0) {
        DBGrid1->setCurrentIndex(model_->index(current, 0));
        DBGrid1->scrollTo(model_->index(current, 0), QAbstractItemView::PositionAtCenter);
    }
    showSummary();
    return true;
}

void TF_Item_Orcamento_Importa::showSummary()
{
    if (!L_Resumo)
        return;
    QString text;
    // This case has to come before the empty one: missing columns leave the judgement without rows
    // too, and the user would be told that the file is empty.
    if (CB_Empenho->currentData().toInt() < 0 || CB_Valor->currentData().toInt() < 0
        || (line_ == 0 && CB_ObjetoCusto->currentData().toInt() < 0)) {
        text = tr("Escolha as colunas do arquivo que trazem cada campo.");
    } else if (judgement_.rows.isEmpty()) {
        text = tr("O arquivo não tem linhas para importar.");
    } else if (judgement_.refused == 0) {
        text = tr("Todas as %n linha(s) podem ser importadas.", nullptr, int(judgement_.rows.size()));
    } else {
        // Relies on refused counting rows that are in the list: above 0, the search finds one and
        // first can be read.
        const auto first = std::find_if(judgement_.rows.cbegin(), judgement_.rows.cend(),
                                        [](const ImportRow &row) { return row.verdict != ImportVerdict::Accepted; });
        text = tr("%1 de %2 linha(s) recusada(s); nada será gravado. Primeira recusada: linha %3 do arquivo, %4.")
                   .arg(judgement_.refused)
                   .arg(judgement_.rows.size())
                   .arg(first->fileRow)
                   .arg(ImportTexts::verdict(first->verdict).toLower());
    }
    L_Resumo->setText(text);
    // One refused row blocks the whole import, as the summary says; the button follows canApply()
    // and is set anew after each completed judgement.
    B_Importa->setEnabled(judgement_.canApply());
}

void TF_Item_Orcamento_Importa::importRows()
{
    // Checked here as well as on the button, so a direct call cannot write a judgement that may
    // not be applied.
    if (!judgement_.canApply())
        return;
    {
        karvo::WaitCursor busy;
        karvo::budget::applyImport(budget_, path_, judgement_);
    }
    // Reached when applyImport returns without throwing. After an exception imported_ keeps its
    // value and the dialog stays open, with the exception going to the guard around the click.
    imported_ = true;
    accept();
}

// --- The menu item -------------------------------------------------------------------------------

ImportCommand::ImportCommand(QWidget *window, QMenu *menu, QAction *before,
                             std::function<std::optional<Target>()> target, std::function<void()> after)
    : QObject(window), window_(window), target_(std::move(target)), after_(std::move(after))
{
    // The menu owns the action, while this object belongs to the window and is deleted with it.
    action_ = new QAction(menu);
    action_->setObjectName(QStringLiteral("Importa1"));
    menu->insertAction(before, action_);
    action_->setShortcut(key());
    action_->setShortcutContext(Qt::WindowShortcut);
    // Added to the window as well as to the menu, so that the shortcut belongs to the window and
    // not just to its menu.
    window->addAction(action_);
    connect(action_, &QAction::triggered, this, [this] { karvo::guarded([this] { run(); }); });
    // The window's events are watched for a change of language, since this object is no widget and
    // gets no such event itself.
    window->installEventFilter(this);
    retranslate();
}

// I for the word in the three languages, with Ctrl and Shift, as "Exporta" has E.
QKeySequence ImportCommand::key() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I); }

void ImportCommand::retranslate() { action_->setText(TF_Item_Orcamento_Importa::tr("Im&porta")); }

bool ImportCommand::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == window_)
        retranslate();
    // False lets the window handle the event as well, which it needs for its own texts.
    return false;
}

// Returns true when rows were written, and false for every way out before that, be it a missing
// target, a refusal, a cancelled dialog or an unreadable file.
bool ImportCommand::run()
{
    if (!window_ || !action_->isEnabled())
        return false;
    // Asked anew at each run, so the import goes to what the window shows as its target now. No
    // target ends the run without a message.
    const std::optional<Target> target = target_();
    if (!target)
        return false;
    // Refused before the file is asked for, sparing the user a choice that could lead nowhere.
    // mayInsert is not tested here but passed on to the judgement of the rows.
    if (!target->mayChange) {
        karvo::messages::warn(ImportTexts::verdict(ImportVerdict::NoPermission), window_);
        return false;
    }
    const QString path = TF_Item_Orcamento_Importa::askFileName(window_);
    if (path.isEmpty())
        return false;
    TF_Item_Orcamento_Importa preview(target->budget, target->line, target->mayChange, target->mayInsert, window_);
    if (!preview.load(path))
        return false;
    preview.exec();
    // The follow-up is optional and runs after the dialog has closed, when rows were imported.
    // target_ has no such test and must be given.
    if (preview.imported() && after_)
        after_();
    return preview.imported();
}

}  // namespace karvo
