#include "controls/numedit.h"
#include "controls/numedit_rules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QHBoxLayout>
#include <QImage>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

using karvo::TNumEdit;

using karvo::controls::readValue;

// The numeric edit in the Brazilian locale: "," decimal, "." thousands.
class TestNumEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void valueFromText_data();
    void valueFromText();
    void pastedText_data();
    void pastedText();
    void refusedTextKeepsTheFocus();
    void escapeDropsRefusedText();
    void contextMenuPasteFollowsTheRule();
    void droppedTextFollowsTheRule();
    void unfocusedDisplay_data();
    void unfocusedDisplay();
    void focusGainedRewritesAndSelectsAll();
    void clickIntoUnfocusedBoxSelectsAll();
    void rangeCheckOnLeaving_data();
    void rangeCheckOnLeaving();
    void outOfRangeNeverReachesTheNextControl_data();
    void outOfRangeNeverReachesTheNextControl();
    void typingStopsAtTheBoxWidth();
    void decimalsRewriteTheText();
    void centredPageFieldPaintsInTheMiddle();

private:
    // A window with the box and a plain edit after it, shown and active.
    struct Window {
        QWidget top;
        TNumEdit *box = nullptr;
        QLineEdit *next = nullptr;
    };
    std::unique_ptr<Window> window;
    void typeKeys(const QString &keys);
};

void TestNumEdit::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCOMPARE(TNumEdit::decimalSeparator(), QChar(u','));
    QCOMPARE(TNumEdit::thousandsSeparator(), QChar(u'.'));
}

void TestNumEdit::init()
{
    window = std::make_unique<Window>();
    auto *layout = new QHBoxLayout(&window->top);
    window->box = new TNumEdit(&window->top);
    window->box->setObjectName("NumEdit1");
    window->next = new QLineEdit(&window->top);
    layout->addWidget(window->box);
    layout->addWidget(window->next);
    window->top.show();
    window->top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window->top));
    window->next->setFocus();
    QVERIFY(!window->box->hasFocus());
}

void TestNumEdit::cleanup() { window.reset(); }

// Keys as characters; "\b" is Backspace, "^V" Ctrl+V, "^X" Ctrl+X.
void TestNumEdit::typeKeys(const QString &keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == u'^' && i + 1 < keys.size()) {
            const QChar letter = keys.at(++i);
            QTest::keyClick(window->box, Qt::Key(Qt::Key_A + (letter.unicode() - u'A')), Qt::ControlModifier);
        } else {
            QTest::keyClick(window->box, char(c.unicode()));
        }
    }
}

void TestNumEdit::typing_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<int>("beeps");

    // The keys rewrite no digit: more decimals than kept go in as typed, and leaving refuses them.
    QTest::newRow("digit at the end of a full decimal part goes in as typed")
        << 2 << "12,34" << 5 << 0 << "5" << "12,345" << 6 << 0;
    QTest::newRow("digit inside a full decimal part pushes no digit out")
        << 2 << "12,34" << 4 << 0 << "9" << "12,394" << 5 << 0;
    QTest::newRow("comma inside the digits cuts nothing")
        << 2 << "12345" << 2 << 0 << "," << "12,345" << 3 << 0;
    QTest::newRow("full stop stays: a group separator or a keypad's point")
        << 2 << "12345" << 2 << 0 << "." << "12.345" << 3 << 0;
    QTest::newRow("a grouped amount typed over the selected zero")
        << 2 << "0,00" << 0 << 4 << "1.234,56" << "1.234,56" << 8 << 0;
    QTest::newRow("comma with enough room cuts nothing")
        << 2 << "123" << 1 << 0 << "," << "1,23" << 2 << 0;
    QTest::newRow("second comma jumps behind the existing one")
        << 2 << "12,34" << 0 << 0 << "," << "12,34" << 3 << 0;
    QTest::newRow("minus puts the sign in front and keeps the caret among the digits")
        << 2 << "5,00" << 2 << 0 << "-" << "-5,00" << 3 << 0;
    QTest::newRow("second minus takes the sign away again")
        << 2 << "5,00" << 2 << 0 << "--" << "5,00" << 2 << 0;
    QTest::newRow("minus on zero changes nothing")
        << 2 << "0,00" << 1 << 0 << "-" << "0,00" << 1 << 0;
    QTest::newRow("nothing may be typed in front of the minus sign")
        << 2 << "-5,00" << 0 << 0 << "3" << "-5,00" << 0 << 1;
    QTest::newRow("minus in front of a negative number removes the sign")
        << 2 << "-5,00" << 0 << 0 << "-" << "5,00" << 0 << 0;
    QTest::newRow("letters, blanks and plus are refused")
        << 2 << "12" << 2 << 0 << "a +" << "12" << 2 << 3;
    QTest::newRow("no comma without decimals, the full stop may group")
        << 0 << "12" << 2 << 0 << ",." << "12." << 3 << 1;
    QTest::newRow("whole number typed from empty, the third decimal kept to be refused")
        << 2 << "" << 0 << 0 << "1234,567" << "1234,567" << 8 << 0;
    QTest::newRow("minus over the whole selected text replaces it")
        << 2 << "12,34" << 0 << 5 << "-7" << "-7" << 2 << 0;
    QTest::newRow("comma over the whole selected text replaces it")
        << 2 << "12,34" << 0 << 5 << ",5" << ",5" << 2 << 0;
    QTest::newRow("digit over a selection inside a full decimal part replaces only it")
        << 2 << "12,34" << 3 << 1 << "9" << "12,94" << 4 << 0;
    QTest::newRow("Backspace at the end of a full decimal part deletes one digit")
        << 2 << "12,34" << 5 << 0 << "\b" << "12,3" << 4 << 0;
    QTest::newRow("Backspace inside a full decimal part deletes only the digit before the caret")
        << 2 << "12,34" << 4 << 0 << "\b" << "12,4" << 3 << 0;
    QTest::newRow("paste at the end of a full decimal part is kept and refused")
        << 2 << "12,34" << 5 << 0 << "^V" << "12,349" << 6 << 1;
    QTest::newRow("cut of the whole selected text empties the box")
        << 2 << "12,34" << 0 << 5 << "^X" << "" << 0 << 0;
}

void TestNumEdit::typing()
{
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, keys);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedCaret);
    QFETCH(int, beeps);

    QGuiApplication::clipboard()->setText("9");
    TNumEdit *box = window->box;
    box->setDecimals(decimals);
    box->setFocus();
    QVERIFY(box->hasFocus());
    box->setText(text);
    if (selected > 0)
        box->setSelection(caret, selected);
    else
        box->setCursorPosition(caret);

    QSignalSpy refused(box, &TNumEdit::keyRefused);
    typeKeys(keys);

    QCOMPARE(box->text(), expectedText);
    QCOMPARE(box->cursorPosition(), expectedCaret);
    QCOMPARE(refused.count(), beeps);
}

void TestNumEdit::valueFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("grouped by three") << "1.234,56" << 1234.56;
    QTest::newRow("leading separator") << ",5" << 0.5;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative with decimals") << "-0,5" << -0.5;
    // Text that is no number stands for nothing: never for the digits picked out of it.
    QTest::newRow("minus inside the digits is no number") << "12-3" << 0.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("second separator is no number") << "1,2,3" << 0.0;
    QTest::newRow("a lone full stop before two digits is a keypad's point") << "12.34" << 12.34;
    QTest::newRow("a full stop beside the comma is a group") << "12.34,5" << 0.0;
}

void TestNumEdit::valueFromText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(readValue(text, u',', u'.'), value);
    window->box->setText(text);
    QCOMPARE(window->box->Value(), value);
}

void TestNumEdit::pastedText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");     // -1: the whole text selected
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");
    QTest::newRow("grouped number replaces the selection") << "5,00" << -1 << "1.234,5" << "1234,5" << false;
    QTest::newRow("digits at the caret") << "12" << 2 << "34" << "1234" << false;
    QTest::newRow("a keypad's point goes in as the separator") << "5,00" << -1 << "12.34" << "12,34" << false;
    QTest::newRow("the American way") << "5,00" << -1 << "1,234.56" << "1,234.56" << true;
    QTest::newRow("currency and words") << "5,00" << -1 << "R$ 1.234,56 abc" << "R$ 1.234,56 abc" << true;
    QTest::newRow("a third decimal") << "5,00" << -1 << "3,145" << "3,145" << true;
    QTest::newRow("a second separator with the text around") << "1,5" << 3 << "2,5" << "1,52,5" << true;
    QTest::newRow("wider than the box") << "0" << -1 << "1234567890" << "0" << true;
}

void TestNumEdit::pastedText()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(bool, refused);
    TNumEdit *box = window->box;
    if (QByteArray(QTest::currentDataTag()) == "wider than the box")
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("12345")) + 12);
    box->setFocus();
    box->setText(before);
    if (caret < 0)
        box->selectAll();
    else
        box->setCursorPosition(caret);
    QSignalSpy messages(box, &TNumEdit::textRefused);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), after);
    QCOMPARE(box->hasNumber(), !refused || after == before);
    QTRY_COMPARE(messages.count(), refused ? 1 : 0);
    if (refused)
        QVERIFY2(messages.first().first().toString().contains(pasted.trimmed()), qPrintable(messages.first().first().toString()));
}

void TestNumEdit::refusedTextKeepsTheFocus()
{
    TNumEdit *box = window->box;
    box->setFocus();
    box->selectAll();
    QSignalSpy messages(box, &TNumEdit::textRefused);
    QGuiApplication::clipboard()->setText("1,234.56");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(messages.count(), 1);
    window->next->setFocus();
    QVERIFY2(box->hasFocus(), "the box keeps the focus while it holds no number");
    QCOMPARE(box->text(), QString("1,234.56"));
    QTRY_COMPARE(messages.count(), 2);
    // Put right, it lets go.
    box->selectAll();
    QTest::keyClicks(box, "12,34");
    window->next->setFocus();
    QVERIFY(window->next->hasFocus());
    QCOMPARE(box->Value(), 12.34);
}

// Esc takes refused text back out, as it came: the text before it is back, the box lets go,
// and the key is the box's, not a window's shortcut; with a number in the box Esc is the window's.
void TestNumEdit::escapeDropsRefusedText()
{
    TNumEdit *box = window->box;
    int windowEscapes = 0;
    auto *close = new QAction(&window->top);
    close->setShortcut(Qt::Key_Escape);
    close->setShortcutContext(Qt::WindowShortcut);
    window->top.addAction(close);
    connect(close, &QAction::triggered, [&windowEscapes] { ++windowEscapes; });
    box->setFocus();
    box->setValue(7.5);
    box->selectAll();
    QSignalSpy messages(box, &TNumEdit::textRefused);
    QGuiApplication::clipboard()->setText("1,234.56");  // the other convention: refused in Brazil
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(box->text(), QStringLiteral("1,234.56"));

    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(box->text(), QStringLiteral("7,50"));
    QVERIFY(box->hasNumber());
    QCOMPARE(windowEscapes, 0);
    window->next->setFocus();
    QVERIFY(window->next->hasFocus());
    QCOMPARE(box->Value(), 7.5);
    QTest::qWait(50);
    QCOMPARE(messages.count(), 1);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(windowEscapes, 1);
}

void TestNumEdit::contextMenuPasteFollowsTheRule()
{
    TNumEdit *box = window->box;
    box->setFocus();
    box->selectAll();
    QSignalSpy messages(box, &TNumEdit::textRefused);
    QGuiApplication::clipboard()->setText("1,234.56");
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, box->rect().center(), box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &menuEvent);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QAction *paste = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().startsWith(QLineEdit::tr("&Paste")))
            paste = action;
    QVERIFY2(paste, "the menu has its paste entry");
    paste->trigger();
    menu->close();
    QCOMPARE(box->text(), QString("1,234.56"));
    QTRY_COMPARE(messages.count(), 1);
}

void TestNumEdit::droppedTextFollowsTheRule()
{
    TNumEdit *box = window->box;
    box->setFocus();
    box->setText("7");
    QSignalSpy messages(box, &TNumEdit::textRefused);
    // Dropped behind the digits: the box aligns its text to the right.
    auto drop = [box](const QString &text) {
        const QPoint behind(box->width() - 3, box->height() / 2);
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(behind, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent event(QPointF(behind), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &event);
    };
    drop("1,234.56");
    QCOMPARE(box->text(), QString("71,234.56"));
    QTRY_COMPARE(messages.count(), 1);
    box->setText("7");
    drop("1.000");
    QCOMPARE(box->text(), QString("71000"));
    QCOMPARE(messages.count(), 1);
}

void TestNumEdit::unfocusedDisplay_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QString>("shown");
    QTest::newRow("grouped") << 1234567.5 << 2 << true << "1.234.567,50";
    QTest::newRow("not grouped") << 1234567.5 << 2 << false << "1234567,50";
    QTest::newRow("negative grouped") << -123456.0 << 0 << true << "-123.456";
    QTest::newRow("three digits get no separator") << 999.0 << 0 << true << "999";
    QTest::newRow("rounded to the decimals") << 2.675 << 1 << true << "2,7";
}

void TestNumEdit::unfocusedDisplay()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, separator);
    QFETCH(QString, shown);
    TNumEdit *box = window->box;
    box->setDecimals(decimals);
    box->setShowSeparator(separator);
    box->setValue(value);
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->paintedText(), shown);
    box->resize(160, box->height());
    if (QByteArray(QTest::currentDataTag()) == "grouped")
        QVERIFY(box->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("karvo_numedit_unfocused.png")));
}

void TestNumEdit::focusGainedRewritesAndSelectsAll()
{
    TNumEdit *box = window->box;
    box->setText("1234,5");
    QSignalSpy entered(box, &TNumEdit::entered);
    box->setFocus(Qt::OtherFocusReason);
    QCOMPARE(box->text(), QString("1234,50"));
    QCOMPARE(box->selectedText(), QString("1234,50"));
    QCOMPARE(entered.count(), 1);
}

void TestNumEdit::clickIntoUnfocusedBoxSelectsAll()
{
    TNumEdit *box = window->box;
    box->setValue(42);
    window->next->setFocus();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QVERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QString("42,00"));
    // A second click into the focused box only places the caret.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
    QVERIFY(!box->hasSelectedText());
}

void TestNumEdit::rangeCheckOnLeaving_data()
{
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inRange");
    QTest::newRow("above the range") << 1.0 << 10.0 << 11.0 << false;
    QTest::newRow("upper bound is included") << 10.0 << 10.0 << 10.0 << true;
    QTest::newRow("lower bound is included") << 1.0 << 10.0 << 1.0 << true;
    QTest::newRow("zero upper bound still checks") << -5.0 << 0.0 << 1.0 << false;
    QTest::newRow("zero upper bound allows the range up to it") << -5.0 << 0.0 << -5.0 << true;
    QTest::newRow("both bounds zero: no range") << 0.0 << 0.0 << 1e9 << true;
}

void TestNumEdit::rangeCheckOnLeaving()
{
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, value);
    QFETCH(bool, inRange);
    TNumEdit *box = window->box;
    box->setMinValue(minValue);
    box->setMaxValue(maxValue);
    QSignalSpy outOfRange(box, &TNumEdit::OnOutOfRange);
    QSignalSpy exited(box, &TNumEdit::exited);
    box->setFocus();
    box->setValue(value);
    QTest::keyClick(&window->top, Qt::Key_Tab);
    QCoreApplication::processEvents();

    QCOMPARE(outOfRange.count(), inRange ? 0 : 1);
    QCOMPARE(exited.count(), inRange ? 1 : 0);
    QCOMPARE(box->hasFocus(), !inRange);
    if (!inRange) {
        QCOMPARE(outOfRange.first().first().value<TNumEdit *>(), box);
        QCOMPARE(box->selectedText(), box->text());
    }
}

namespace {

// A window the test can move the focus on in, as a form's Enter rule does.
class FocusWindow : public QWidget {
public:
    using QWidget::focusNextChild;
};

// Counts the focus events a widget receives.
class FocusEvents : public QObject {
public:
    explicit FocusEvents(QWidget *widget) { widget->installEventFilter(this); }
    int in = 0;
    int out = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        in += event->type() == QEvent::FocusIn ? 1 : 0;
        out += event->type() == QEvent::FocusOut ? 1 : 0;
        return false;
    }
};

}  // namespace

void TestNumEdit::outOfRangeNeverReachesTheNextControl_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab") << "tab";
    QTest::newRow("Shift+Tab") << "backtab";
    QTest::newRow("mouse click into the next box") << "click";
    QTest::newRow("the window moves the focus on (Enter)") << "next child";
}

// A value out of range keeps the focus, and the control the user was going to (here another
// numeric edit, whose entering and leaving run window handlers) sees nothing of it: no focus-in,
// no focus-out, no entering, no leaving.
void TestNumEdit::outOfRangeNeverReachesTheNextControl()
{
    QFETCH(QString, how);
    FocusWindow top;
    auto *layout = new QHBoxLayout(&top);
    auto *box = new TNumEdit(&top);
    auto *other = new TNumEdit(&top);
    layout->addWidget(box);
    layout->addWidget(other);
    top.show();
    top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&top));
    box->setMinValue(1);
    box->setMaxValue(10);
    box->setFocus();
    box->setValue(11);
    QVERIFY(box->hasFocus());

    FocusEvents otherEvents(other);
    QSignalSpy otherEntered(other, &TNumEdit::entered);
    QSignalSpy otherExited(other, &TNumEdit::exited);
    QSignalSpy boxEntered(box, &TNumEdit::entered);
    QSignalSpy boxExited(box, &TNumEdit::exited);
    QSignalSpy outOfRange(box, &TNumEdit::OnOutOfRange);
    if (how == QLatin1String("tab"))
        QTest::keyClick(box, Qt::Key_Tab);
    else if (how == QLatin1String("backtab"))
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (how == QLatin1String("click"))
        QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, other->height() / 2));
    else
        top.focusNextChild();
    QCoreApplication::processEvents();

    QCOMPARE(outOfRange.count(), 1);
    QVERIFY(box->hasFocus());
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), box->text());
    QCOMPARE(boxExited.count(), 0);
    QCOMPARE(boxEntered.count(), 0);
    QCOMPARE(otherEvents.in, 0);
    QCOMPARE(otherEvents.out, 0);
    QCOMPARE(otherEntered.count(), 0);
    QCOMPARE(otherExited.count(), 0);

    // Corrected, the box is left the same way, and the next box is entered as usual.
    box->setValue(10);
    top.focusNextChild();
    QVERIFY(other->hasFocus());
    QCOMPARE(boxExited.count(), 1);
    QCOMPARE(otherEvents.in, 1);
    QCOMPARE(otherEntered.count(), 1);
}

// The box scrolls nothing: typing stops, with a beep, at the last character that fits its width,
// and a paste that would run past it is refused whole.
void TestNumEdit::typingStopsAtTheBoxWidth()
{
    TNumEdit *box = window->box;
    box->setDecimals(0);
    box->setFixedWidth(60);
    QCoreApplication::processEvents();
    box->setFocus();
    box->setText(QString());
    QSignalSpy refused(box, &TNumEdit::keyRefused);
    typeKeys(QString(30, u'8'));
    const QString full = box->text();
    QVERIFY2(full.size() >= 3 && full.size() < 30, qPrintable(full));
    QCOMPARE(refused.count(), 30 - full.size());
    QCOMPARE(full, QString(full.size(), u'8'));
    // All of it is in view: nothing scrolled out on the left.
    QVERIFY(box->fontMetrics().horizontalAdvance(full) < box->contentsRect().width());
    QVERIFY(box->fontMetrics().horizontalAdvance(full + u'8') > box->width() - 12);
    QVERIFY(box->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("karvo_numedit_full.png")));

    // A deleted digit makes room for one again.
    typeKeys("\b1");
    QCOMPARE(box->text(), full.left(full.size() - 1) + u'1');
    QCOMPARE(refused.count(), 30 - full.size());

    // Narrower characters still fit where wider ones did not: the rule is the width, not a count.
    box->setText(QString());
    typeKeys(QString(30, u'1'));
    QVERIFY(box->text().size() >= full.size());

    box->selectAll();
    QGuiApplication::clipboard()->setText(QString(40, u'5'));
    typeKeys("^V");
    QCOMPARE(box->text(), QString(box->text().size(), u'1'));
    QCOMPARE(box->selectedText(), box->text());
}

void TestNumEdit::decimalsRewriteTheText()
{
    TNumEdit *box = window->box;
    box->setValue(12.5);
    QCOMPARE(box->text(), QString("12,50"));
    box->setDecimals(0);
    QCOMPARE(box->text(), QString("13"));
    box->setDecimals(3);
    QCOMPARE(box->text(), QString("13,000"));
}

// The page field of the report preview: centred, no decimals, value 1.
void TestNumEdit::centredPageFieldPaintsInTheMiddle()
{
    TNumEdit *box = window->box;
    box->setAlignment(Qt::AlignHCenter);
    box->setDecimals(0);
    box->setValue(1);
    box->setFixedSize(60, 24);
    QFont font = box->font();
    font.setBold(true);
    font.setPointSize(10);
    box->setFont(font);
    window->next->setFocus();
    QCoreApplication::processEvents();

    const QImage image = box->grab().toImage();
    QVERIFY(image.save(QDir(QCoreApplication::applicationDirPath()).filePath("karvo_numedit_page.png")));
    // Columns where the digit's dark pixels are, away from the frame.
    int left = image.width(), right = -1;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY2(right >= left, "no digit painted");
    const double middle = (left + right) / 2.0;
    QVERIFY2(qAbs(middle - image.width() / 2.0) <= 3, qPrintable(QString("digit centred at %1").arg(middle)));
}

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
