/*
 * Shared building blocks for the inspector's sections: dimmed labels and flat buttons, plus
 * helpers that fold refreshes together, empty a layout and switch the followed sheet.
 */
#include "inspector/widgets/SectionParts.h"

#include "inspector/widgets/ElidedButton.h"

#include "library/LibrarySheet.h"
#include "shell/widgets/CapitalHeading.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace SectionParts {

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text.toUpper(), parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    CapitalHeading::keepAccents(label);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QFont captionFont(QFont font)
{
    // Scales the font it is given: 20 points become 17.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    QLabel* label = hint(text, parent);
    label->setFont(captionFont(label->font()));
    return label;
}

QLabel* hint(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Plain text keeps titles and other inserted words from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QPushButton* plainButton(const QString& text, QWidget* parent)
{
    auto* button = new ElidedButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Rows are rebuilt by their own clicks; a focused row vanishing would move the focus, and
    // with it the scrolled overview, to the first field of the column.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 2px 0; border: none; }"));
    return button;
}

// Many signals in one pass of the event loop cause one refresh. The flag is held by reference and
// must live as long as the owner, so it is best a member of it; Qt drops the queued call if the
// owner is destroyed.
void refreshLater(QObject* owner, bool& pending, std::function<void()> refresh)
{
    if (pending)
        return;
    pending = true;
    QMetaObject::invokeMethod(
        owner,
        [&pending, refresh = std::move(refresh)] {
            // Reset before the refresh, so a change signalled during it queues another one.
            pending = false;
            refresh();
        },
        Qt::QueuedConnection);
}

// takeAt() hands over the item, so it is deleted here; nested layouts are emptied first, as
// deleting a layout does not delete its widgets.
void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout())
            clear(inner);
        if (QWidget* widget = item->widget()) {
            // Later: the widget may be the button whose click is rebuilding the section.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// Returns true when the sheet changed, and the caller then connects the new one. Disconnecting
// covers every signal from the old sheet to the owner.
bool switchSheet(QObject* owner, QPointer<LibrarySheet>& current, LibrarySheet* sheet)
{
    if (current == sheet)
        return false;
    if (current)
        QObject::disconnect(current, nullptr, owner, nullptr);
    current = sheet;
    return true;
}

} // namespace SectionParts
