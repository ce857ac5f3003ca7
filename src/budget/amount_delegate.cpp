#include "budget/amount_delegate.h"

#include <QDoubleValidator>
#include <QLineEdit>

#include <cmath>

namespace karvo::budget {

namespace {

// Accepts a number of the locale, with or without group separators, up to two decimals.
class AmountValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        const QString text = input.trimmed();
        if (text.isEmpty() || text == locale().negativeSign())
            return Intermediate;
        bool ok = false;
        AmountDelegate::parse(text, locale(), &ok);
        if (ok)
            return Acceptable;
        // Still being typed: only digits, signs and the locale's separators so far.
        for (const QChar c : text) {
            if (!c.isDigit() && QString(c) != locale().decimalPoint() && QString(c) != locale().groupSeparator()
                && QString(c) != locale().negativeSign())
                return Invalid;
        }
        return Intermediate;
    }
};

}  // namespace

double AmountDelegate::parse(const QString &text, const QLocale &locale, bool *ok)
{
    QString plain = text.trimmed();
    const int decimal = plain.indexOf(locale.decimalPoint());
    // Group separators only before the decimal point.
    if (plain.indexOf(locale.groupSeparator(), decimal < 0 ? 0 : decimal) >= 0 && decimal >= 0) {
        *ok = false;
        return 0;
    }
    plain.remove(locale.groupSeparator());
    const double value = locale.toDouble(plain, ok);
    if (*ok && !std::isfinite(value))
        *ok = false;
    return *ok ? value : 0;
}

QWidget *AmountDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("AmountEditor"));
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *validator = new AmountValidator(editor);
    validator->setLocale(editor->locale());
    editor->setValidator(validator);
    QFont font = editor->font();
    font.setBold(true);
    editor->setFont(font);
    return editor;
}

void AmountDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    const QVariant value = index.data(Qt::EditRole);
    line->setText(value.isNull() ? QString() : line->locale().toString(value.toDouble(), 'f', 2));
    line->selectAll();
}

void AmountDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    bool ok = false;
    const double value = parse(line->text(), line->locale(), &ok);
    if (ok)
        model->setData(index, value, Qt::EditRole);
}

void AmountDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->font.setBold(true);
    option->font.setPointSizeF(option->font.pointSizeF() + 1);
    option->palette.setColor(QPalette::Text, Qt::black);
}

}  // namespace karvo::budget
