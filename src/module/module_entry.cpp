#include "module/module_entry.h"

#include "module/module_application.h"

#include "budget/u_item_orcamento.h"
#include "db/database.h"
#include "db/database_error.h"
#include "db/field.h"
#include "framework/form.h"
#include "framework/messages.h"
#include "session/data_module.h"
#include "session/session_clock.h"
#include "session/u_karvo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include <cmath>

namespace karvo::module {

namespace {

// The started module; a start that failed, or LibExit, leaves none (and no data module).
ModuleApplication &application()
{
    ModuleApplication *app = ModuleApplication::instance();
    if (!app || !DataModule_Library)
        throw db::DatabaseError(QString(), QStringLiteral("O módulo não foi iniciado ou já foi encerrado."));
    return *app;
}

// Shows WINDOW modally and returns once it is hidden (not minimised), closed or destroyed.
void runModal(QWidget *window)
{
    class Watch : public QObject {
    public:
        Watch(QWidget *window, QEventLoop *loop) : window_(window), loop_(loop) { window->installEventFilter(this); }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // A window minimised gets a spontaneous hide: it is still being shown.
            if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous())
                loop_->quit();
            return false;
        }

    private:
        QWidget *window_;
        QEventLoop *loop_;
    };

    QEventLoop loop;
    Watch watch(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> alive(window);
    window->show();
    // The window's show handlers may pump events (the hourglass cursor does), so it can already
    // be closed here; waiting then would never end.
    if (alive && window->isVisible())
        loop.exec(QEventLoop::DialogExec);
}

}  // namespace

void DBSync(QSqlDatabase *handle)
{
    ModuleApplication &app = application();
    app.ownerWindow();
    app.installErrorHook();

    db::Database &connection = *DataModule_Library->Database1;
    connection.close();
    connection.adopt(handle);
    const QString lines = CarregaParametrosSessao();
    // The host's parameters replace the module's defaults, also when it wrote none.
    connection.release();
    connection.setParams(lines.split(u'\n', Qt::SkipEmptyParts));
    connection.adopt(handle);

    bool isNumber = false;
    const int language = connection.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&isNumber);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(isNumber ? language : 1);
}

void Ex_F_Item_Orcamento(bool modal)
{
    ModuleApplication &app = application();
    auto *window = makeForm<TF_Item_Orcamento>(app.ownerWindow());
    F_Item_Orcamento = window;
    QObject::connect(window, &QObject::destroyed, [window] {
        if (F_Item_Orcamento == window)
            F_Item_Orcamento = nullptr;
    });

    const double server = DataHoraServidor();
    const double local = db::toDayCount(clock::now());

    if (!modal) {
        // Closing frees it; the host's own event loop goes on.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    QPointer<TF_Item_Orcamento> guard(window);
    if (!clocksAgree(server, local))
        messages::warn(QCoreApplication::translate(kClockContext, kClockMessage));
    else
        runModal(window);
    delete guard.data();
}

void LibExit()
{
    ModuleApplication::finish();
}

bool clocksAgree(double server, double local)
{
    // Compared in whole milliseconds, so that exactly 3 hours is not lost to rounding.
    constexpr long long limit = 3LL * 60 * 60 * 1000;
    const long long difference = std::llround((server - local) * 86'400'000.0);
    return std::llabs(difference) <= limit;
}

}  // namespace karvo::module
