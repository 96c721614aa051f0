/*
 * Builds the widgets that the lock dialogs have in common and decides whether unlocking without
 * the password can be offered. Widgets get their parent on creation and belong to it; placing them
 * in a layout is up to the caller, except for the button row, which adds itself.
 */
#include "locking/widgets/LockDialogParts.h"

#include "lock/DeviceOwner.h"
#include "platform/Keychain.h"
#include "platform/widgets/SymbolIcon.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace LockDialogParts {

QWidget* heading(const QString& symbol, const QString& text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(text, row);
    QFont font = label->font();
    // Scales the point size of the inherited font: 10 pt becomes 12.5 pt.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    const QIcon icon = SymbolIcon::icon(symbol);
    if (!icon.isNull()) {
        auto* image = new QLabel(row);
        // The icon is as tall as a line of the enlarged text, so it is measured with the new font.
        const int side = QFontMetrics(font).height();
        image->setPixmap(icon.pixmap(side, side));
        layout->addWidget(image);
    }
    layout->addWidget(label, 1);
    return row;
}

QLabel* caption(const QString& text, QWidget* parent, const QString& color, bool callout)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Plain text keeps markup characters in the text from being interpreted.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // An ordinary caption shrinks, for example from 10 pt to 9 pt; a callout keeps the full size.
    if (!callout)
        font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     color.isEmpty() ? palette.color(QPalette::PlaceholderText) : QColor(color));
    label->setPalette(palette);
    return label;
}

void wipe(QLineEdit* field)
{
    field->setText(QString(field->text().size(), QLatin1Char(' ')));
    field->clear();
}

bool rememberOffered()
{
    // The lookup only probes the store: any status except unavailable counts, so the entry itself
    // need not exist.
    return DeviceOwner::available() &&
           Keychain::lookup(QStringLiteral("zamek-probe")).status != KeychainStatus::unavailable;
}

QCheckBox* rememberToggle(const QString& prefix, QWidget* parent, QLabel** unavailable)
{
    // Exactly one of the two results is set: the caption with a null return, or the toggle with a
    // null caption. Callers must check before use.
    if (!rememberOffered()) {
        *unavailable =
            caption(QCoreApplication::translate(
                        "LockDialogParts", "Odemykání bez hesla zamčených listů tu není k dispozici: chybí "
                                           "ověření uživatele (polkit) nebo úložiště hesel."),
                    parent);
        return nullptr;
    }
    *unavailable = nullptr;
    auto* toggle = new QCheckBox(prefix + DeviceOwner::methodName(), parent);
    toggle->setChecked(true);
    return toggle;
}

void addButtonRow(QDialog* dialog, QPushButton* cancel, QPushButton* action)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    action->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(action);
    // The cast is unchecked, so the dialog must already have a box layout, such as the QVBoxLayout
    // the lock dialogs install first.
    static_cast<QBoxLayout*>(dialog->layout())->addLayout(buttons);
}

QProgressBar* busyBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    // An equal minimum and maximum of 0 make Qt show a moving bar without a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(8);
    bar->hide();
    return bar;
}

} // namespace LockDialogParts
