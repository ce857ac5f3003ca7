/*
 * Runs a modal dialog where criteria are edited row by row, then rewrites the WHERE section of a
 * query from them. Q_Criterio holds the criteria; the panels are a window onto it starting at
 * top_, so tableRowOf matches a control to its criterion at the moment of use. Edits go through
 * writeBack into the table, and refreshRows copies the table back into the controls, with
 * refreshing_ marking changes made by code. Filtro loads the field names, CampoDefault and
 * ParametersValues before the dialog opens. After OK, apply tests the new text on QryTeste before
 * it touches the caller's query.
 */
#include "search/c_filtroglobal2.h"

#include "search/clause_markers.h"
#include "search/result_text.h"
#include "db/field.h"
#include "framework/colour_rules.h"
#include "framework/messages.h"
#include "db/query.h"
#include "framework/toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace karvo {

using karvo::search::CriteriaTable;

namespace {

// Column numbers handed to Q_Criterio's value, setValue and width. They have to follow the table's
// own column layout, since nothing here looks a column up by name.
constexpr int kConector = 0;
constexpr int kCampo = 1;
constexpr int kOperador = 2;
constexpr int kValor1 = 3;
constexpr int kValor2 = 4;

// Starting widths in pixels. For the first three columns they are also the lower limit in
// fitCriteriaColumns; the value boxes stay at kValorWidth.
constexpr int kConectorWidth = 56;
constexpr int kCampoWidth = 150;
constexpr int kOperadorWidth = 120;
constexpr int kValorWidth = 108;

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent) : karvo::Form(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    Q_Criterio = new CriteriaTable(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    connect(Q_Criterio, &CriteriaTable::afterInsert, this, [this](int row) {
        karvo::guarded([&] { Q_CriterioAfterInsert(row); });
    });
    // While refreshing_ is set the repaint is skipped: writeBack raises the flag around its own
    // table changes and repaints once at the end.
    connect(Q_Criterio, &CriteriaTable::changed, this, [this] {
        if (!refreshing_)
            refreshRows();
    });
    QryTeste = new karvo::db::Query(QStringLiteral("Data_Base"), this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    karvo::framework::ToolBarStrip strip(this, layout);
    strip.addDivider(QStringLiteral("Panel_Separator_1"), 1);
    B_OK = strip.addButton(QStringLiteral("B_OK"), QStringLiteral("go-next"));
    B_Cancela = strip.addButton(QStringLiteral("B_Cancela"), QStringLiteral("process-stop"));
    bind(B_OK, &QToolButton::clicked, [this] { B_OK1Click(); });
    bind(B_Cancela, &QToolButton::clicked, [this] { B_Cancela1Click(); });
    setCancelButton(B_Cancela);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *header = new QVBoxLayout(Panel2);
    header->setContentsMargins(8, 6, 8, 2);
    auto *titleRow = new QHBoxLayout;
    title_ = new QLabel(Panel2);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    titleRow->addWidget(title_);
    titleRow->addStretch(1);
    DBNavigator1 = new QWidget(Panel2);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->setSpacing(2);
    NavigatorInsert = new QToolButton(DBNavigator1);
    NavigatorInsert->setObjectName(QStringLiteral("NavigatorInsert"));
    NavigatorInsert->setIcon(karvo::framework::icon(QStringLiteral("list-add")));
    NavigatorDelete = new QToolButton(DBNavigator1);
    NavigatorDelete->setObjectName(QStringLiteral("NavigatorDelete"));
    NavigatorDelete->setIcon(karvo::framework::icon(QStringLiteral("list-remove")));
    // Without focus of their own, the buttons leave it in the criterion being edited when they are
    // clicked.
    for (QToolButton *b : {NavigatorInsert, NavigatorDelete}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        navigator->addWidget(b);
    }
    bind(NavigatorInsert, &QToolButton::clicked, [this] { InsertClick(); });
    bind(NavigatorDelete, &QToolButton::clicked, [this] { DeleteClick(); });
    // The navigator's keys, as the grids of the suite have them: Ins adds a criterion, Ctrl+Del
    // removes the current one.
    for (const auto &[button, key] : {std::pair{NavigatorInsert, QKeySequence(Qt::Key_Insert)},
                                      std::pair{NavigatorDelete, QKeySequence(Qt::CTRL | Qt::Key_Delete)}}) {
        auto *action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        // The shortcut goes through the button's click(), which does nothing on a disabled button,
        // so Ctrl+Del obeys the enabling done in refreshRows.
        connect(action, &QAction::triggered, button, &QToolButton::click);
    }
    titleRow->addWidget(DBNavigator1);
    header->addLayout(titleRow);
    auto *labels = new QHBoxLayout;
    labels->setSpacing(4);
    // Over the connectors: as wide as they are, with the row's margin and spacing.
    conectorGap_ = new QWidget(Panel2);
    // The extra 4 pixels survive later resizing, because fitCriteriaColumns adds a difference to
    // the caption's width and does not set it afresh.
    conectorGap_->setFixedWidth(kConectorWidth + 4);
    labels->addWidget(conectorGap_);
    campoLabel_ = new QLabel(Panel2);
    campoLabel_->setFixedWidth(kCampoWidth);
    operadorLabel_ = new QLabel(Panel2);
    operadorLabel_->setFixedWidth(kOperadorWidth);
    valorLabel_ = new QLabel(Panel2);
    labels->addWidget(campoLabel_);
    labels->addWidget(operadorLabel_);
    labels->addWidget(valorLabel_, 1);
    header->addLayout(labels);
    layout->addWidget(Panel2);

    DBCtrlGrid1 = new QFrame(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setFrameShape(QFrame::StyledPanel);
    auto *gridRow = new QHBoxLayout(DBCtrlGrid1);
    gridRow->setContentsMargins(2, 2, 2, 2);
    gridRow->setSpacing(2);
    auto *panels = new QVBoxLayout;
    panels->setSpacing(0);
    gridRow->addLayout(panels, 1);
    // The panels are built once and reused: scrolling changes which criteria they show, not the
    // widgets themselves.
    for (int i = 0; i < kVisibleRows; ++i) {
        buildRow(i);
        panels->addWidget(rows_[i].panel);
    }
    scroll_ = new QScrollBar(Qt::Vertical, DBCtrlGrid1);
    scroll_->setObjectName(QStringLiteral("DBCtrlGrid1ScrollBar"));
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) { scrollTo(value); });
    gridRow->addWidget(scroll_);
    layout->addWidget(DBCtrlGrid1, 1);

    // The texts come first because they decide the column widths, and the size hint taken below
    // depends on both. The window is then fixed at that hint, but at no less than 602 by 309.
    retranslateUi();
    refreshRows();
    const QSize hint = sizeHint();
    setFixedSize(qMax(602, hint.width()), qMax(309, hint.height()));
}

void TF_FiltroGlobal2::buildRow(int index)
{
    Row &r = rows_[index];
    r.panel = new QFrame(DBCtrlGrid1);
    r.panel->setObjectName(QStringLiteral("Panel_%1").arg(index));
    // The panel has to fill its own background, or the tint that refreshRows puts in its palette
    // would not be painted.
    r.panel->setAutoFillBackground(true);
    // A hidden panel keeps its space in the layout, so the visible ones stay at the same height
    // and place when there are fewer than eight criteria.
    QSizePolicy keepPlace = r.panel->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    r.panel->setSizePolicy(keepPlace);
    auto *line = new QHBoxLayout(r.panel);
    line->setContentsMargins(4, 1, 4, 1);
    line->setSpacing(4);

    r.DBComboBox3 = new QComboBox(r.panel);
    r.DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    // Connectors and operators shown in the user's language; the criteria keep the suite's words.
    for (const QString &word : {QStringLiteral("E"), QStringLiteral("OU")})
        r.DBComboBox3->addItem(karvo::search::operatorTitle(word), word);
    r.DBComboBox3->setFixedWidth(kConectorWidth);
    r.DBComboBox1 = new QComboBox(r.panel);
    r.DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    r.DBComboBox1->setFixedWidth(kCampoWidth);

    r.DBComboBox2 = new QComboBox(r.panel);
    r.DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    for (const QString &word : karvo::search::operatorWords())
        r.DBComboBox2->addItem(karvo::search::operatorTitle(word), word);
    r.DBComboBox2->setFixedWidth(kOperadorWidth);
    r.DBEdit1 = new QLineEdit(r.panel);
    r.DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // The length limit is that of the table column, so the box accepts no more characters than the
    // criterion's column is declared to hold.
    r.DBEdit1->setMaxLength(CriteriaTable::width(kValor1));
    r.DBEdit1->setFixedWidth(kValorWidth);
    r.DBEdit2 = new QLineEdit(r.panel);
    r.DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    r.DBEdit2->setMaxLength(CriteriaTable::width(kValor2));
    r.DBEdit2->setFixedWidth(kValorWidth);
    r.DBEdit2->setCursor(Qt::ForbiddenCursor);
    // Their hints follow the names they are given, in the window's language (fitCriteriaColumns).
    for (QComboBox *box : {r.DBComboBox3, r.DBComboBox1, r.DBComboBox2})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (QWidget *w : {static_cast<QWidget *>(r.DBComboBox3), static_cast<QWidget *>(r.DBComboBox1),
                       static_cast<QWidget *>(r.DBComboBox2), static_cast<QWidget *>(r.DBEdit1),
                       static_cast<QWidget *>(r.DBEdit2)}) {
        line->addWidget(w);
        w->installEventFilter(this);
    }
    line->addStretch(1);

    // The handlers capture the widget and not a table row, because the row behind a panel changes
    // with scrolling. The combo boxes also signal changes made by code, which writeBack filters
    // out by refreshing_; the edits use textEdited, which setText does not emit.
    connect(r.DBComboBox3, &QComboBox::currentIndexChanged, this,
            [this, w = r.DBComboBox3] { writeBack(w, kConector, w->currentData().toString()); });
    connect(r.DBComboBox1, &QComboBox::currentIndexChanged, this,
            [this, w = r.DBComboBox1] { writeBack(w, kCampo, w->currentData().toString()); });
    connect(r.DBComboBox2, &QComboBox::currentIndexChanged, this, [this, w = r.DBComboBox2] {
        // The check is needed here although writeBack makes it too: without it a mere repaint
        // would go on to DBComboBox2Change, which can clear values.
        if (refreshing_)
            return;
        writeBack(w, kOperador, w->currentData().toString());
        // The row is looked up after writeBack, since that call may just have appended the
        // criterion on an empty grid.
        const int row = tableRowOf(w);
        karvo::guarded([&] { DBComboBox2Change(row); });
    });
    connect(r.DBEdit1, &QLineEdit::textEdited, this,
            [this, w = r.DBEdit1](const QString &text) { writeBack(w, kValor1, text); });
    connect(r.DBEdit2, &QLineEdit::textEdited, this,
            [this, w = r.DBEdit2](const QString &text) { writeBack(w, kValor2, text); });
}

void TF_FiltroGlobal2::retranslateUi()
{
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    title_->setText(tr("Critério de Seleção"));
    campoLabel_->setText(tr("Campo"));
    operadorLabel_->setText(tr("Operador"));
    valorLabel_->setText(tr("Valor"));
    NavigatorInsert->setToolTip(tr("Inserir registro"));
    NavigatorDelete->setToolTip(tr("Excluir registro"));
    // Only the shown text is replaced. The item data keeps the suite's word, by which refreshRows
    // finds the entry and which writeBack stores, so a language change leaves the criteria alone.
    for (Row &r : rows_)
        for (QComboBox *words : {r.DBComboBox3, r.DBComboBox2})
            for (int i = 0; words && i < words->count(); ++i)
                words->setItemText(i, karvo::search::operatorTitle(words->itemData(i).toString()));
    // The captions stand over the columns, not beside each control: a screen reader reads these.
    for (const Row &r : rows_) {
        r.DBComboBox3->setAccessibleName(tr("Conector"));
        r.DBComboBox1->setAccessibleName(campoLabel_->text());
        r.DBComboBox2->setAccessibleName(operadorLabel_->text());
        r.DBEdit1->setAccessibleName(valorLabel_->text());
        r.DBEdit2->setAccessibleName(tr("Segundo valor"));
    }
    NavigatorInsert->setAccessibleName(NavigatorInsert->toolTip());
    NavigatorDelete->setAccessibleName(NavigatorDelete->toolTip());
    // Must come after the item texts are set, as the widths are measured from them.
    fitCriteriaColumns();
}

// The table row that the control's panel shows; -1 for a blank panel.
int TF_FiltroGlobal2::tableRowOf(QObject *control) const
{
    // Panel i shows table row top_ + i. With top_ 3 and 5 criteria, panel 1 gives row 4 and panel
    // 2 gives -1. Panel 0 is the exception: on an empty grid it gives top_, which is 0 and equals
    // recordCount(), and writeBack takes that as the sign to append.
    for (int i = 0; i < kVisibleRows; ++i) {
        const Row &r = rows_[i];
        if (control == r.panel || control == r.DBComboBox3 || control == r.DBComboBox1 || control == r.DBComboBox2
            || control == r.DBEdit1 || control == r.DBEdit2)
            return top_ + i < Q_Criterio->recordCount() ? top_ + i : (i == 0 ? top_ : -1);
    }
    return -1;
}

// A control's change goes into its criterion; typing into the empty grid starts the first one.
void TF_FiltroGlobal2::writeBack(QObject *control, int column, const QString &value)
{
    if (refreshing_)
        return;
    int row = tableRowOf(control);
    if (row < 0)
        return;
    // The flag holds back the repaint from the changed signal until both the append and the value
    // are in. It does not stop the afterInsert handler, which pays no heed to it. The append has
    // to precede setValue, which needs the row it returns.
    refreshing_ = true;
    if (row >= Q_Criterio->recordCount()) {
        row = Q_Criterio->append();
        current_ = row;
    }
    Q_Criterio->setValue(row, column, value);
    refreshing_ = false;
    refreshRows();
}

void TF_FiltroGlobal2::refreshRows()
{
    refreshing_ = true;
    const int count = Q_Criterio->recordCount();
    // The range is set before the value because a scroll bar clamps its value to the range in
    // force. With 10 criteria the range is 0 to 2; with 8 or fewer it is 0 to 0.
    scroll_->setRange(0, qMax(0, count - kVisibleRows));
    scroll_->setValue(top_);
    for (int i = 0; i < kVisibleRows; ++i) {
        Row &r = rows_[i];
        const int tableRow = top_ + i;
        // An empty grid still shows its first panel, so that there is something to type into.
        const bool shown = tableRow < count || (count == 0 && i == 0);
        r.panel->setVisible(shown);
        auto pick = [&](QComboBox *combo, int column) {
            // A value that is not in the list makes findData return -1, which leaves the box with
            // no selection. Values are trimmed so that padding does not prevent a match.
            combo->setCurrentIndex(combo->findData(Q_Criterio->value(tableRow, column).trimmed()));
        };
        pick(r.DBComboBox3, kConector);
        pick(r.DBComboBox1, kCampo);
        pick(r.DBComboBox2, kOperador);
        // setText moves the cursor to the end, so it is called only on a real difference.
        // Otherwise each key typed in the middle of a value would throw the cursor out of place,
        // since writeBack repaints after every edit.
        if (r.DBEdit1->text() != Q_Criterio->value(tableRow, kValor1))
            r.DBEdit1->setText(Q_Criterio->value(tableRow, kValor1));
        if (r.DBEdit2->text() != Q_Criterio->value(tableRow, kValor2))
            r.DBEdit2->setText(Q_Criterio->value(tableRow, kValor2));
        // The current criterion's panel is tinted, with a text that reads on the tint.
        QPalette look = r.panel->palette();
        const QColor tint = tableRow == current_ ? QColor(0xdd, 0xe6, 0xf4) : palette().color(QPalette::Window);
        look.setColor(QPalette::Window, tint);
        look.setColor(QPalette::WindowText, tableRow == current_ ? karvo::framework::textFor(tint) : palette().color(QPalette::WindowText));
        r.panel->setPalette(look);
    }
    NavigatorDelete->setEnabled(count > 0);
    refreshing_ = false;
}

void TF_FiltroGlobal2::scrollTo(int top)
{
    // The highest top row is the one that still fills the grid: 10 criteria and 8 panels give 2.
    // The equality test below ends the circle in which refreshRows sets the scroll bar and the
    // scroll bar calls back here.
    top = qBound(0, top, qMax(0, Q_Criterio->recordCount() - kVisibleRows));
    if (top == top_)
        return;
    top_ = top;
    refreshRows();
}

void TF_FiltroGlobal2::setCurrentRow(int row)
{
    // Out-of-range rows are brought to the nearest criterion, and an empty table gives -1. The
    // view then moves just far enough: going to row 9 with top_ 0 sets top_ to 2, so rows 2 to 9
    // are shown.
    current_ = Q_Criterio->recordCount() == 0 ? -1 : qBound(0, row, Q_Criterio->recordCount() - 1);
    if (current_ >= 0 && current_ < top_)
        top_ = current_;
    else if (current_ >= top_ + kVisibleRows)
        top_ = current_ - kVisibleRows + 1;
    refreshRows();
}

bool TF_FiltroGlobal2::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // The row is taken before setCurrentRow runs. It belongs to a visible panel, so making it
        // current does not scroll, and the number stays right for the calls below.
        const int row = tableRowOf(watched);
        if (row >= 0 && row < Q_Criterio->recordCount() && row != current_ && type == QEvent::FocusIn)
            setCurrentRow(row);
        for (const Row &r : rows_) {
            // The filter runs before the edit sees the event, so the read-only state is already
            // settled when the box reacts. DBEdit2 is checked on focus too, which covers reaching
            // it with Tab.
            if (watched == r.DBEdit2)
                karvo::guarded([&] { DBEdit2Click(row); });
            else if (watched == r.DBEdit1 && type != QEvent::FocusIn)
                karvo::guarded([&] { DBEdit1Click(row); });
        }
    }
    // The event is passed on, so the controls still handle the click or focus themselves.
    return karvo::Form::eventFilter(watched, event);
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(int row)
{
    Q_Criterio->setValue(row, kConector, QStringLiteral("E"));
    Q_Criterio->setValue(row, kOperador,
                         QLatin1String(karvo::search::operatorRule(karvo::search::CriteriaOperator::Igual).word));
    // A field already present in the new row is kept; otherwise it gets CampoDefault, the first
    // column of the query given to Filtro.
    if (Q_Criterio->value(row, kCampo).trimmed().isEmpty())
        Q_Criterio->setValue(row, kCampo, CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change(int row)
{
    // Values the operator does not take are cleared.
    const int values = karvo::search::operatorRule(Q_Criterio->value(row, kOperador)).values;
    if (values < 1)
        Q_Criterio->setValue(row, kValor1, QString());
    if (values < 2)
        Q_Criterio->setValue(row, kValor2, QString());
}

void TF_FiltroGlobal2::DBEdit1Click(int row)
{
    const bool nulo = karvo::search::operatorRule(Q_Criterio->value(row, kOperador)).values < 1;
    for (const Row &r : rows_) {
        if (tableRowOf(r.DBEdit1) != row)
            continue;
        // Read-only and not disabled: the box goes on receiving clicks, and it is through them
        // that eventFilter comes back here and unlocks it after the operator has changed.
        r.DBEdit1->setReadOnly(nulo);
        r.DBEdit1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    }
}

void TF_FiltroGlobal2::DBEdit2Click(int row)
{
    // The second value is open just for operators that take exactly two. As with DBEdit1Click, the
    // panel is found by the table row it shows at this moment.
    const bool entre = karvo::search::operatorRule(Q_Criterio->value(row, kOperador)).values == 2;
    for (const Row &r : rows_) {
        if (tableRowOf(r.DBEdit2) != row)
            continue;
        r.DBEdit2->setReadOnly(!entre);
        r.DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
    }
}

void TF_FiltroGlobal2::InsertClick()
{
    // With no current criterion the new one goes in at row 0. setCurrentRow must run before the
    // panel is worked out, as it may change top_: a new row 9 with top_ 0 scrolls to 2 and lands
    // in panel 7.
    const int row = Q_Criterio->insert(current_ >= 0 ? current_ : 0);
    setCurrentRow(row);
    if (const int visible = row - top_; visible >= 0 && visible < kVisibleRows)
        rows_[visible].DBComboBox1->setFocus();
}

void TF_FiltroGlobal2::DeleteClick()
{
    if (current_ < 0)
        return;
    Q_Criterio->remove(current_);
    // Keeps the grid filled after the removal: from 10 criteria with top_ 2, deleting one lowers
    // top_ to 1. Passing the old current_ on then selects the criterion that moved up into its
    // place, the new last one if the last was removed, or -1 if none is left.
    top_ = qMin(top_, qMax(0, Q_Criterio->recordCount() - kVisibleRows));
    setCurrentRow(current_);
}

// Just closes the dialog. The criteria are checked afterwards, when exec() returns to Filtro, so
// an error message from apply does not bring this window back.
void TF_FiltroGlobal2::B_OK1Click() { accept(); }

void TF_FiltroGlobal2::B_Cancela1Click() { reject(); }

bool TF_FiltroGlobal2::TestaCriterio(karvo::db::Query &query)
{
    const QStringList names = query.paramNames();
    // Parameters are matched by position, not by name, and the shorter of the two lists sets the
    // limit. The statement must already be in the query and ParametersValues filled by Filtro.
    for (int i = 0; i < names.size() && i < ParametersValues.size(); ++i)
        query.setParamVariant(names.at(i), ParametersValues.at(i));
    try {
        query.open();
    } catch (const std::exception &) {
        // A refused statement is the answer itself: the criteria do not run.
    }
    // Read before close(), which would lose the answer. The query is closed whether or not it
    // opened.
    const bool runs = query.isOpen();
    query.close();
    return runs;
}

// The criteria's boxes as wide as their longest entry (a field name, a connector or an operator
// in the window's language), never narrower than designed; the captions over them follow, and
// the window grows or shrinks by as much.
void TF_FiltroGlobal2::fitCriteriaColumns()
{
    if (!conectorGap_ || !rows_[0].DBComboBox3)
        return;
    struct Column {
        // A pointer to a member of Row lets a single loop handle the same box in all the panels,
        // one column at a time.
        QComboBox *Row::*box;
        QWidget *caption;
        int designWidth;
    };
    const Column columns[] = {{&Row::DBComboBox3, conectorGap_, kConectorWidth},
                              {&Row::DBComboBox1, campoLabel_, kCampoWidth},
                              {&Row::DBComboBox2, operadorLabel_, kOperadorWidth}};
    int wider = 0;
    for (const Column &column : columns) {
        int width = column.designWidth;
        for (const Row &r : rows_)
            width = qMax(width, (r.*column.box)->sizeHint().width());
        // The panels share one width per column, so the first stands for all. If a box is 150 wide
        // and the longest hint is 190, the boxes, the caption and the window each gain 40; when
        // the hint later falls to 120, the design width of 150 applies and the 40 are taken back.
        const int now = (rows_[0].*column.box)->width();
        if (width == now)
            continue;
        for (Row &r : rows_)
            (r.*column.box)->setFixedWidth(width);
        column.caption->setFixedWidth(column.caption->width() + width - now);
        wider += width - now;
    }
    if (wider != 0)
        setFixedSize(this->width() + wider, height());
}

void TF_FiltroGlobal2::Filtro(karvo::db::Query &MTable)
{
    const QStringList columns = MTable.fieldNames();
    for (Row &r : rows_) {
        // Filling a combo box changes its current index. Without the blocker that would reach
        // writeBack, which would overwrite the criterion's field or start a criterion on an empty
        // grid.
        const QSignalBlocker quiet(r.DBComboBox1);
        r.DBComboBox1->clear();
        for (const QString &column : columns)
            r.DBComboBox1->addItem(column, column);
    }
    fitCriteriaColumns();
    // A query with no columns gives an empty name here, without an error.
    CampoDefault = columns.value(0);
    // The values are saved now because apply replaces the query's text and has to bind them again,
    // in the order of paramNames().
    ParametersValues.clear();
    for (const QString &name : MTable.paramNames())
        ParametersValues << MTable.paramValue(name);
    const QStringList lines = MTable.sqlLines();

    // Criteria from an earlier call on this window stay in the table; just the view and the
    // current row go back to the start.
    top_ = 0;
    setCurrentRow(0);
    OK = false;
    // On cancel the query keeps its text and its open state, and OK stays false.
    if (exec() != QDialog::Accepted)
        return;
    apply(MTable, lines);
    ParametersValues.clear();
}

void TF_FiltroGlobal2::apply(karvo::db::Query &MTable, const QStringList &lines)
{
    QStringList where;
    try {
        where = karvo::search::criteriaWhereLines(Q_Criterio->rows(), [&MTable](const QString &column) {
            // The field's type decides how a criterion's value is treated: date and date-time
            // columns as Date, the others as Literal. A column the query does not have counts as
            // text, and so as Literal.
            const int index = MTable.fieldIndex(column);
            const QMetaType::Type type = index >= 0 ? MTable.field(index).dataType() : QMetaType::QString;
            return type == QMetaType::QDate || type == QMetaType::QDateTime ? karvo::search::ValueKind::Date
                                                                             : karvo::search::ValueKind::Literal;
        });
    } catch (const karvo::search::InvalidDate &) {
        // The query has not been touched yet at this point, nor when the test below fails; in both
        // cases OK remains false.
        karvo::messages::error(tr("Data Inválida!") + QStringLiteral("\n\r") + tr("Formato válido : DD/MM/AAAA"), this);
        return;
    }
    QryTeste->setSqlLines(karvo::search::filterTestStatement(lines, where));
    if (!TestaCriterio(*QryTeste)) {
        karvo::messages::error(tr("Erro no Critério de Seleção!"), this);
        return;
    }
    // From here on the caller's query changes. The text is built from the lines saved before the
    // dialog, and the parameters are bound after it is set and before open(), which needs them.
    MTable.close();
    MTable.setSqlLines(karvo::search::withWhereSection(lines, where));
    const QStringList names = MTable.paramNames();
    for (int i = 0; i < names.size() && i < ParametersValues.size(); ++i)
        MTable.setParamVariant(names.at(i), ParametersValues.at(i));
    MTable.open();
    // Set last, so an exception from open() leaves it false.
    OK = true;
}

}  // namespace karvo
