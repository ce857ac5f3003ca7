/*
 * Shows a report in a window with a tool bar, a page viewer, a status line and a context menu.
 * Execute() gives the viewer the report and opens the window; showing it sets the zoom and then
 * focuses the page box, and that first focus starts the generation of the pages. Buttons, menu
 * commands and keys in the page box act on the viewer, which answers through its page and status
 * signals, and these update the box and the status line. Closing stops the generation first.
 */
#include "report/u_preview.h"

#include "report/page_viewer.h"
#include "report/preview_rules.h"

#include "controls/numedit.h"
#include "framework/colour_rules.h"
#include "framework/toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace karvo {

namespace {

// Without a focus policy a click leaves the focus in the page box, so paging by button does not
// count as leaving the box and NumEdit1Exit() is not run by it.
QToolButton *pageButton(QWidget *parent, const char *name, QStyle::StandardPixmap picture)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(25, 25);
    button->setIcon(parent->style()->standardIcon(picture));
    return button;
}

QToolButton *toolButton(QWidget *parent, const char *name, const char *iconName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    karvo::framework::setSpeedButtonLook(button);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(karvo::framework::icon(QString::fromLatin1(iconName)));
    button->setIconSize(QSize(32, 32));
    button->setFocusPolicy(Qt::NoFocus);
    // 65 wide, or the caption's width in a language or a font that needs more.
    button->setMinimumSize(65, 50);
    // Fixed holds the button at its size hint, so the bar's spare width goes to Panel4, the one
    // item added with a stretch.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// The label is handed back through CAPTION, still without text: retranslateUi() fills it in. The
// panel has no layout, so the caller places what it puts inside.
QFrame *group(QWidget *parent, const char *name, int width, QLabel *&caption, const char *captionName)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedSize(width, 49);
    caption = new QLabel(panel);
    caption->setObjectName(QString::fromLatin1(captionName));
    karvo::framework::setTextColour(caption, karvo::framework::kNavy, karvo::framework::kNavyOnDark);
    return panel;
}

}  // namespace

// Widgets first, then the menu, then the handlers, and the texts last: retranslateUi() writes to
// the buttons, labels, actions and viewer made here, so it can't run before they exist.
TF_Preview::TF_Preview(QWidget *parent) : karvo::Form(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(979, 692);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The page box first: it is first in the focus order and takes the focus as the window opens.
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(0, 2, 0, 2);
    bar->setSpacing(0);

    Panel2 = group(ToolBar1, "Panel2", designWidth(155), Label2, "Label2");
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setValue(1);
    NumEdit1->setFixedSize(designWidth(34), 24);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    bold.setPointSize(10);
    NumEdit1->setFont(bold);

    B_Sair = toolButton(ToolBar1, "B_Sair", "system-log-out");
    B_Imprime = toolButton(ToolBar1, "B_Imprime", "document-print");
    bar->addWidget(B_Sair);
    bar->addWidget(B_Imprime);
    auto *divider = new QWidget(ToolBar1);
    divider->setObjectName(QStringLiteral("ToolButton7"));
    divider->setFixedWidth(8);
    bar->addWidget(divider);

    SpeedButton3 = pageButton(Panel2, "SpeedButton3", QStyle::SP_MediaSkipBackward);
    SpeedButton4 = pageButton(Panel2, "SpeedButton4", QStyle::SP_MediaSeekBackward);
    SpeedButton5 = pageButton(Panel2, "SpeedButton5", QStyle::SP_MediaSeekForward);
    SpeedButton6 = pageButton(Panel2, "SpeedButton6", QStyle::SP_MediaSkipForward);
    Label2->move(6, 3);
    SpeedButton3->move(6, 20);
    SpeedButton4->move(32, 20);
    NumEdit1->move(60, 20);
    // Placed from the box's real width. QRect::right() is left + width - 1, so a box 34 wide at 60
    // ends at 93 and this button starts at 97; the next one starts at 123 and ends at 147, which
    // makes the panel 154 wide.
    SpeedButton5->move(NumEdit1->geometry().right() + 4, 20);
    SpeedButton6->move(SpeedButton5->geometry().right() + 2, 20);
    // Replaces the width given to group(), which was set before the contents were known.
    Panel2->setFixedWidth(SpeedButton6->geometry().right() + 7);

    Panel3 = group(ToolBar1, "Panel3", designWidth(138), Label3, "Label3");
    ZoomComboBox1 = new QComboBox(Panel3);
    ZoomComboBox1->setObjectName(QStringLiteral("ZoomComboBox1"));
    ZoomComboBox1->setEditable(false);
    ZoomComboBox1->setFixedWidth(designWidth(124));
    for (const QString &item : karvo::report::zoomItems())
        ZoomComboBox1->addItem(item, item);  // the rule reads the Portuguese text kept as data
    Label3->move(6, 3);
    Label3->setBuddy(ZoomComboBox1);
    ZoomComboBox1->move(6, 20);

    auto *panel4 = new QWidget(ToolBar1);
    panel4->setObjectName(QStringLiteral("Panel4"));
    auto *groups = new QHBoxLayout(panel4);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(4);
    groups->addWidget(Panel2);
    groups->addWidget(Panel3);
    groups->addStretch(1);
    bar->addWidget(panel4, 1);
    column->addWidget(ToolBar1);

    auto *edge = new QFrame(this);
    edge->setFrameShape(QFrame::HLine);
    edge->setFrameShadow(QFrame::Sunken);
    column->addWidget(edge);

    ppViewer1 = new karvo::report::PageViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    column->addWidget(ppViewer1, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15 + 4);
    auto *statusRow = new QHBoxLayout(Panel1);
    statusRow->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont statusFont = L_Status->font();
    statusFont.setBold(true);
    L_Status->setFont(statusFont);
    statusRow->addWidget(L_Status);
    column->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Makes a menu command with its shortcut and handler. The text stays empty until
    // retranslateUi(), and the object name is what identifies the action until then.
    auto item = [this](const char *name, const QKeySequence &key, std::function<void()> handler) {
        QAction *action = PopupMenu1->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        // Added to the window as well: a context menu that is closed does not make its actions'
        // shortcuts work by itself.
        addAction(action);
        bind(action, &QAction::triggered, std::move(handler));
        return action;
    };
    Imprime1 = item("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Imprime1Click(); });
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Irparapgina1 = item("Irparapgina1", QKeySequence(Qt::CTRL | Qt::Key_G), [this] { Irparapgina1Click(); });
    Zoom1 = item("Zoom1", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Zoom1Click(); });
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Sair1 = item("Sair1", QKeySequence(Qt::Key_Escape), [this] { Sair1Click(); });

    bind(B_Sair, &QToolButton::clicked, [this] { B_SairClick(); });
    bind(B_Imprime, &QToolButton::clicked, [this] { B_ImprimeClick(); });
    bind(SpeedButton3, &QToolButton::clicked, [this] { SpeedButton3Click(); });
    bind(SpeedButton4, &QToolButton::clicked, [this] { SpeedButton4Click(); });
    bind(SpeedButton5, &QToolButton::clicked, [this] { SpeedButton5Click(); });
    bind(SpeedButton6, &QToolButton::clicked, [this] { SpeedButton6Click(); });
    bind(NumEdit1, &TNumEdit::entered, [this] { NumEdit1Enter(); });
    bind(NumEdit1, &TNumEdit::exited, [this] { NumEdit1Exit(); });
    // A plain callback and not a signal, so it does not go through bind(); the handler is wrapped
    // in guarded() here instead.
    NumEdit1->OnKeyDown = [this](TNumEdit *, int &key, Qt::KeyboardModifiers shift) {
        karvo::guarded([&] { NumEdit1KeyDown(key, shift); });
    };
    // The menu's shortcuts come before the boxes' own keys (Ctrl+Z is not the page box's undo).
    NumEdit1->installEventFilter(this);
    ZoomComboBox1->installEventFilter(this);
    // Bound only after the list is filled: adding the first item moves the index from -1 to 0,
    // which would call the handler before ppViewer1 exists.
    bind(ZoomComboBox1, &QComboBox::currentIndexChanged, [this] { ZoomComboBox1Change(); });
    bind(ppViewer1, &karvo::report::PageViewer::OnPageChange, [this] { ppViewer1PageChange(); });
    bind(ppViewer1, &karvo::report::PageViewer::OnStatusChange, [this] { ppViewer1StatusChange(); });

    retranslateUi();
}

// Sets texts only, so it can run again on a living window. The first three zoom items are renamed
// by position and must keep their order in zoomItems(); setItemText() leaves the item's data
// alone, so zoomForItem() still gets the text it knows.
void TF_Preview::retranslateUi()
{
    setWindowTitle(tr("Visualização"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    Label2->setText(tr("Paginação"));
    // The label is placed by move(), not by a layout, so it has to be resized by hand or a longer
    // translation would be cut off.
    Label2->adjustSize();
    Label3->setText(tr("Zoom"));
    Label3->adjustSize();
    SpeedButton3->setToolTip(tr("Primeira página"));
    SpeedButton4->setToolTip(tr("Página anterior"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    SpeedButton5->setToolTip(tr("Próxima página"));
    SpeedButton6->setToolTip(tr("Última página"));
    ZoomComboBox1->setToolTip(tr("Zoom"));
    // The percentages read the same in every language.
    ZoomComboBox1->setItemText(0, tr("Largura da Página"));
    ZoomComboBox1->setItemText(1, tr("Página Inteira"));
    ZoomComboBox1->setItemText(2, tr("Tamanho Normal"));
    Imprime1->setText(tr("Imprime"));
    Irparapgina1->setText(tr("Ir para página ..."));
    Zoom1->setText(tr("Zoom"));
    Sair1->setText(tr("Sair"));
    // Icon buttons and boxes without a caption of their own: what a screen reader names them.
    for (QToolButton *button : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        button->setAccessibleName(button->toolTip());
    NumEdit1->setAccessibleName(tr("Página"));
    ZoomComboBox1->setAccessibleName(tr("Zoom"));
    ppViewer1->setAccessibleName(tr("Páginas do relatório"));
}

// The viewer is given the report's address, so Report must stay alive until exec() returns. It is
// set before exec() because showing the window leads to the generation.
void TF_Preview::Execute(karvo::report::Report &Report)
{
    ppViewer1->setReport(&Report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

// The order matters: FormShow() clears Executed, then the focus enters the box and NumEdit1Enter()
// generates. With the focus first, the flag would be cleared after the generation and the next
// focus would start another.
void TF_Preview::showEvent(QShowEvent *event)
{
    karvo::Form::showEvent(event);  // runs FormShow
    NumEdit1->setFocus();
}

void TF_Preview::FormShow()
{
    // Each run of this method allows one new generation.
    Executed = false;
    // The signal is held back because its handler would also move the focus. The zoom is set
    // directly below, which also covers the case where the index is already startZoomItem_ and no
    // signal would come.
    const QSignalBlocker quiet(ZoomComboBox1);
    ZoomComboBox1->setCurrentIndex(startZoomItem_);
    if (const auto zoom = karvo::report::zoomForItem(ZoomComboBox1->currentData().toString()))
        ppViewer1->setZoom(*zoom);
}

// Runs whenever the box gets the focus, also on returning from the zoom box or by Ctrl+G; the flag
// lets only the first one through.
void TF_Preview::NumEdit1Enter()
{
    if (Executed)
        return;
    // Set first: a failed generation is not tried again on every focus.
    Executed = true;
    ppViewer1->PrintToDevices();
}

// Serves both leaving the box and the Typed move of NumEdit1KeyDown(). While there are no pages
// the typed number is left alone, as there is no current page to put back.
void TF_Preview::NumEdit1Exit()
{
    ppViewer1->GotoPage(int(NumEdit1->Value()));
    // A page outside the report leaves the viewer where it was: the box shows that page again.
    // A page not made yet keeps its number in the box until it comes.
    if (ppViewer1->pageCount() > 0 && !ppViewer1->waitingForPage())
        NumEdit1->setValue(ppViewer1->AbsolutePageNo());
}

// previewKeyEffect() decides from the key and the two scroll bars' state; this method only carries
// the result out. The page moves first and the scrolling follows, so the scroll position is
// applied to the page then shown.
void TF_Preview::NumEdit1KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    QScrollBar *v = ppViewer1->verticalScrollBar();
    QScrollBar *h = ppViewer1->horizontalScrollBar();
    const auto effect = karvo::report::previewKeyEffect(key, shift, {v->value(), v->maximum(), v->singleStep()},
                                                        {h->value(), h->maximum(), h->singleStep()});
    using karvo::report::PageMove;
    switch (effect.page) {
    case PageMove::None:
        break;
    case PageMove::First:
        ppViewer1->FirstPage();
        break;
    case PageMove::Prior:
        ppViewer1->PriorPage();
        break;
    case PageMove::Next:
        ppViewer1->NextPage();
        break;
    case PageMove::Last:
        ppViewer1->LastPage();
        break;
    case PageMove::Typed:
        NumEdit1Exit();
        break;
    }
    // Tests whether there is a value, not whether it differs from zero: a scroll to position 0 is
    // carried out too.
    if (effect.vertical)
        v->setValue(*effect.vertical);
    // The maximum is read again here, since the one given to the rule was taken before the page
    // move and the new page may scroll further or less.
    if (effect.toBottom)
        v->setValue(v->maximum());
    if (effect.horizontal)
        h->setValue(*effect.horizontal);
}

// Keeps the box in step with the viewer, so the methods that move the page need not write the
// number themselves.
void TF_Preview::ppViewer1PageChange() { NumEdit1->setValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->Status());
    // The page box is read with the page count: "Página 2 de 5" (the status line reads its text).
    NumEdit1->setAccessibleDescription(ppViewer1->Status());
}

void TF_Preview::SpeedButton3Click() { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click() { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click() { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click() { ppViewer1->LastPage(); }

void TF_Preview::B_ImprimeClick() { ppViewer1->Print(); }

void TF_Preview::B_SairClick() { close(); }

void TF_Preview::done(int result)
{
    // Closed while the pages come: no slice runs after the window is gone.
    ppViewer1->stopGeneration();
    karvo::Form::done(result);
}

// An item without a zoom leaves the viewer's zoom as it is. The focus goes back to the page box
// either way, so that the paging and scrolling keys reach NumEdit1KeyDown() again.
void TF_Preview::ZoomComboBox1Change()
{
    if (const auto zoom = karvo::report::zoomForItem(ZoomComboBox1->currentData().toString()))
        ppViewer1->setZoom(*zoom);
    NumEdit1->setFocus();
}

// Goes through the button's click(), which does nothing while the button is disabled, so the menu
// command follows the button's state.
void TF_Preview::Imprime1Click() { B_Imprime->click(); }
void TF_Preview::Irparapgina1Click() { NumEdit1->setFocus(); }
void TF_Preview::Zoom1Click() { ZoomComboBox1->setFocus(); }
void TF_Preview::Sair1Click() { B_Sair->click(); }

void TF_Preview::contextMenuEvent(QContextMenuEvent *event) { PopupMenu1->popup(event->globalPos()); }

// Qt sends ShortcutOverride to the focused widget before it looks for a shortcut; a widget that
// accepts it gets the key as ordinary input. With Ctrl+Z in the page box, the loop finds Zoom1,
// and returning true keeps the box from seeing the event, so the focus moves to the zoom box
// instead.
bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The combination includes the modifiers, so a plain Z does not match Ctrl+Z and stays
        // with the box.
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *action : PopupMenu1->actions()) {
            if (!action->isSeparator() && action->shortcut() == pressed) {
                event->ignore();  // not claimed by the box: the window's shortcut runs
                return true;
            }
        }
    }
    return karvo::Form::eventFilter(watched, event);
}

}  // namespace karvo
