// The shared routines that need no database.
#include "session/u_karvo.h"

#include "db/value_types.h"

#include <QBoxLayout>
#include <QWidget>

#include <stdexcept>

int TagOf(const QWidget *control)
{
    bool ok = false;
    const int tag = control->property(kTagProperty).toInt(&ok);
    return ok ? tag : -1;
}

void OrganizaToolBar(QWidget *toolBar)
{
    QList<QWidget *> controls;
    for (QObject *child : toolBar->children()) {
        if (child->isWidgetType())
            controls.append(static_cast<QWidget *>(child));
    }
    // A bar that lays its buttons out in a row gets them first in that row, in tag order (hidden
    // ones take no room there); a bar without a layout gets them placed from the left.
    auto *row = qobject_cast<QBoxLayout *>(toolBar->layout());
    int left = 0;
    int slot = 0;
    for (int tag = 0; tag < controls.size(); ++tag) {
        for (QWidget *control : std::as_const(controls)) {
            if (TagOf(control) != tag)
                continue;
            // Visible as a property: shown whenever the bar is, even before the bar is shown.
            if (control->isVisibleTo(toolBar)) {
                if (row) {
                    row->removeWidget(control);
                    row->insertWidget(slot++, control);
                } else {
                    control->move(left, control->y());
                    left += control->width();
                }
            }
            break;
        }
    }
}

namespace {

bool toBoolean(const QVariant &value)
{
    if (!value.isNull() && karvo::db::isNumeric(value))
        return value.toDouble() != 0;
    switch (value.isNull() ? QMetaType::UnknownType : value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok)
            return number != 0;
        break;
    }
    default:
        break;
    }
    throw std::invalid_argument(
        QStringLiteral("Não é possível converter o valor \"%1\" em verdadeiro ou falso.")
            .arg(value.isNull() ? QStringLiteral("Null") : value.toString())
            .toStdString());
}

}  // namespace

QVariant IIF(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    return toBoolean(condicao) ? seVerdadeiro : seFalso;
}
