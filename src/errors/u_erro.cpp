#include "errors/u_erro.h"

#include "errors/server_message.h"

#include "framework/messages.h"
#include "framework/toolbar.h"
#include "db/database_error.h"
#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "errors/u_processar_contabilizacao_inconsistencia.h"
#include "statements/error_statements.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QToolButton>

namespace karvo {

TF_Erro *F_Erro = nullptr;

namespace {

constexpr auto kConnection = "Data_Base";
const QColor kBlue(0x1f, 0x4e, 0x9a);

// The backdrop: a white card with a thin blue frame and, on its left third, a blue band with
// the suite's word mark.
QPixmap backdrop(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect band(0, 0, size.width() / 3, size.height());
    p.fillRect(band, kBlue);
    p.setPen(QPen(kBlue, 2));
    p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    QFont mark(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    mark.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(mark);
    p.setPen(Qt::white);
    p.drawText(band.adjusted(0, 0, 0, -30), Qt::AlignCenter, QStringLiteral("KARVO"));
    QFont line(QStringLiteral("DejaVu Sans"), 7);
    p.setFont(line);
    p.drawText(band.adjusted(0, 40, 0, 0), Qt::AlignCenter, QStringLiteral("Sistemas Corporativos"));
    return pixmap;
}

// A blue circular sign with a white exclamation mark.
QPixmap exclamationSign(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = qMin(size.width(), size.height()) - 4;
    const QRectF circle((size.width() - d) / 2.0, (size.height() - d) / 2.0, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(circle);
    p.setBrush(Qt::white);
    const QPointF c = circle.center();
    QPainterPath bar;
    bar.addRoundedRect(QRectF(c.x() - d * 0.07, circle.top() + d * 0.18, d * 0.14, d * 0.44), 3, 3);
    p.drawPath(bar);
    p.drawEllipse(QPointF(c.x(), circle.top() + d * 0.76), d * 0.08, d * 0.08);
    return pixmap;
}

// Runs a PL/SQL block of the given lines on the shared connection.
void runBlock(const QStringList &lines)
{
    karvo::db::Query block(QString::fromLatin1(kConnection));
    block.setSqlLines(lines);
    block.execSql();
}

}  // namespace

TF_Erro::TF_Erro(QWidget *parent) : karvo::Form(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    // White whatever the theme, and so with a white window's texts.
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::white);
    look.setColor(QPalette::WindowText, Qt::black);
    look.setColor(QPalette::Button, QColor(0xef, 0xef, 0xef));
    look.setColor(QPalette::ButtonText, Qt::black);
    setPalette(look);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette navy = Memo1->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 0x80));
    navy.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(navy);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    karvo::framework::setSpeedButtonLook(SpeedButton1);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    bind(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    bind(Copiarinformaestcnicas1, &QAction::triggered, [this] { Copiarinformaestcnicas1Click(); });
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Fechar1);
    bind(Fechar1, &QAction::triggered, [this] { SpeedButton1Click(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });

    Memo1->setFocus();
    retranslateUi();
}

// The pictures are drawn when the dialog is first shown: the dialog is made at module start and
// most sessions never show it.
bool TF_Erro::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && Image1->pixmap().isNull()) {
        Image1->setPixmap(backdrop(size()));
        Image2->setPixmap(exclamationSign(Image2->size()));
    }
    return karvo::Form::event(event);
}

void TF_Erro::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::Translate(const std::exception &error)
{
    // A lost connection (or one refused on a standby) is told in the client's own words: the
    // message lookup would need the connection, and would open it again behind the user's back.
    if (const auto *database = dynamic_cast<const karvo::db::DatabaseError *>(&error);
        database && karvo::db::isClientMessage(*database)) {
        showTranslated(QString::fromUtf8(error.what()), database->message());
        return;
    }
    Translate(QString::fromUtf8(error.what()));
}

void TF_Erro::Translate(const QString &message)
{
    if (message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive))
        listAccountingInconsistencies();
    else
        showTranslated(message);
}

void TF_Erro::showTranslated(const QString &message, const QString &known)
{
    // An error raised while the dialog is up (its own modal loop runs timers) cannot open it a
    // second time: a plain box shows that one.
    if (isVisible()) {
        karvo::messages::error(message);
        return;
    }
    sMensagemTecnica = message;
    QString shown = known;
    if (shown.isEmpty()) {
        try {
            karvo::db::Query q(QString::fromLatin1(kConnection));
            q.setSqlText(karvo::errors::errorMessageStatement());
            q.setParamText(QStringLiteral("1"), message);
            q.open();
            shown = q.field(QStringLiteral("mensagem")).asString();
        } catch (const std::exception &) {
            // Without the message function (the connection may be what failed) the raw text is
            // still the best there is to show.
            shown = message;
        }
    }
    Memo1->setPlainText(karvo::errors::serverMessageInLanguage(shown));
    Memo1->setFocus();
    exec();
}

void TF_Erro::listAccountingInconsistencies()
{
    // Recorded, read into the list's memory and emptied in one transaction, before the list is
    // shown: nothing waits in the server between two transactions (behind a pooler each may run
    // on another server session) nor while the user reads. After a failure the list is emptied
    // all the same, and the failure goes on.
    auto cleanUp = [] { runBlock(karvo::errors::clearInconsistenciesStatement()); };
    F_ProcessarContabilizacaoInconsistencia = nullptr;
    bool empty = true;
    try {
        karvo::db::Transaction work(karvo::db::Database::byName(QString::fromLatin1(kConnection)));
        runBlock(karvo::errors::recordInconsistenciesStatement());
        F_ProcessarContabilizacaoInconsistencia =
            karvo::makeForm<TF_ProcessarContabilizacaoInconsistencia>(parentWidget());
        TF_ProcessarContabilizacaoInconsistencia *list = F_ProcessarContabilizacaoInconsistencia;
        list->Q_Inconsistencia->close();
        list->Q_Inconsistencia->open();
        empty = list->Q_Inconsistencia->isEmpty();
        cleanUp();
        work.commit();
    } catch (...) {
        if (F_ProcessarContabilizacaoInconsistencia)
            F_ProcessarContabilizacaoInconsistencia->release();
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        cleanUp();
        throw;
    }
    try {
        if (!empty)
            F_ProcessarContabilizacaoInconsistencia->exec();
    } catch (...) {
        F_ProcessarContabilizacaoInconsistencia->release();
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        throw;
    }
    F_ProcessarContabilizacaoInconsistencia->release();
    F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

QString TF_Erro::technicalText() const
{
    const QString lineBreak = QStringLiteral("\n");
    // The memo's text ends with its own line break, so an empty line follows it.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText() + lineBreak,
                            QString(), QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    for (const QString &line : lines)
        text += line + lineBreak;
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click() { QGuiApplication::clipboard()->setText(technicalText()); }

}  // namespace karvo
