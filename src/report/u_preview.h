#pragma once

#include "framework/form.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace karvo::report {
class PageViewer;
class Report;
}  // namespace karvo::report

namespace karvo {

class TNumEdit;

// The report preview "Visualização": one page at a time with page navigation, a page number box,
// a zoom list, printing and a status line. The report is generated once per showing, when the
// page box first takes the focus (as the window opens).
class TF_Preview : public karvo::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);

    // Attaches REPORT to the viewer and shows the window modally; returns when it closes.
    void Execute(karvo::report::Report &Report);

    bool Executed = false;

    // The zoom item the window opens with: the first ("Largura da Página") unless a report's
    // own preview asks for another.
    void setStartZoomItem(int index) { startZoomItem_ = index; }

    karvo::report::PageViewer *ppViewer1 = nullptr;  // the page shown, with its zoom and scroll bars
    QFrame *Panel1 = nullptr;                        // the status line under the page
    QLabel *L_Status = nullptr;                      // the viewer's status text
    QWidget *ToolBar1 = nullptr;                     // "&Sair" and "&Imprime"
    QToolButton *B_Sair = nullptr;
    QToolButton *B_Imprime = nullptr;
    QFrame *Panel2 = nullptr;                        // page navigation
    QLabel *Label2 = nullptr;                        // "Paginação"
    QToolButton *SpeedButton3 = nullptr;             // first page
    QToolButton *SpeedButton4 = nullptr;             // previous page
    TNumEdit *NumEdit1 = nullptr;                    // the page number box (Ctrl+G)
    QToolButton *SpeedButton5 = nullptr;             // next page
    QToolButton *SpeedButton6 = nullptr;             // last page
    QFrame *Panel3 = nullptr;                        // zoom
    QLabel *Label3 = nullptr;                        // "Zoom"
    QComboBox *ZoomComboBox1 = nullptr;              // the zoom list (Ctrl+Z)
    QMenu *PopupMenu1 = nullptr;                     // the page's context menu: the items below
    QAction *Imprime1 = nullptr;
    QAction *Irparapgina1 = nullptr;                 // "Ir para página ...": focus to NumEdit1
    QAction *Zoom1 = nullptr;                        // "Zoom": focus to ZoomComboBox1
    QAction *Sair1 = nullptr;

    // Handlers, bound by name; each runs guarded.
    void FormShow() override;
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int &key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();
    void ZoomComboBox1Change();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();

    void done(int result) override;

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int startZoomItem_ = 0;
};

}  // namespace karvo
