// No text of any window is cut where the window has room for it, at the scale the test runs
// with (QT_SCALE_FACTOR 1, 1.5 and 2: one run each): labels, buttons, fields and list boxes at
// least as wide as their texts, a grid's cells and titles as wide as theirs and its columns
// within its width. Screenshots of each window are saved beside the test.
#include "appearance/text_checks.h"
#include "appearance/window_tour.h"
#include "budget/budget_session.h"
#include "support/window_test_support.h"

#include "framework/messages.h"
#include "session/data_module.h"
#include "session/language_dispatcher.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace karvo::appearance;

namespace {

karvo::test::BudgetSession session;

QString scaleTag()
{
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    return QString(scale).replace(u'.', u'_');
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        session.setUp(QStringLiteral("text_fit"));
        arrangeTour(session);
    }
    void cleanupTestCase()
    {
        karvo::DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
        session.tearDown();
    }

    void everyTextFits_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("pt") << 1;
        QTest::newRow("es") << 2;
        QTest::newRow("en") << 3;
    }

    void everyTextFits()
    {
        QFETCH(int, language);
        karvo::DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
        const auto portuguese = qScopeGuard([] { karvo::DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1); });
        QStringList cut;
        int windows = 0;
        tourWindows([&](QWidget *window, const QString &name) {
            ++windows;
            window->grab().save(karvo::test::screenshotPath(
                QStringLiteral("fit_%1_%2_%3.png").arg(scaleTag(), QString::fromLatin1(QTest::currentDataTag()), name)));
            for (const QString &text : cutTexts(window))
                cut << name + QStringLiteral(": ") + text;
        });
        QVERIFY2(windows >= 11, qPrintable(QString::number(windows)));
        QVERIFY2(cut.isEmpty(), qPrintable(QLatin1Char('\n') + cut.join(QLatin1Char('\n'))));
    }

    // A question box is as wide as its title, so that the window manager shows it whole.
    void questionTitleFits()
    {
        const QString title = QStringLiteral("Detalle Ítem Presupuesto");
        int width = 0;
        QTimer::singleShot(0, qApp, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                width = box->width();
                box->grab().save(karvo::test::screenshotPath(QStringLiteral("fit_%1_question.png").arg(scaleTag())));
                box->done(QMessageBox::No);
            }
        });
        karvo::messages::show(nullptr, {QMessageBox::Question, title, QStringLiteral("¿Desea excluir?"),
                                        QMessageBox::Yes | QMessageBox::No});
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QString shown = title + QStringLiteral(" \u2014 ") + QApplication::applicationDisplayName();
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(shown),
                 qPrintable(QStringLiteral("%1 wide for \"%2\"").arg(width).arg(shown)));
    }
};

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Karvo"));
    TextFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_text_fit.moc"
