/*
 * Shows a sheet's tags as chips, with a field and suggestion buttons for adding more. A click or
 * Return builds a new list from the sheet's present tags and hands it to the library through
 * setTags, which draws nothing itself. The widgets are replaced by rebuild, which runs when the
 * library's sheet list changes or a watched sheet signals a change. The sheet is held weakly, so
 * an edit does nothing once it is gone.
 */
#include "navigation/widgets/TagEditor.h"

#include "library/LibraryStore.h"
#include "navigation/MenuText.h"
#include "navigation/widgets/FlowLayout.h"
#include "platform/widgets/SymbolIcon.h"
#include "text/TextTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

TagChip::TagChip(const QString& text, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), m_text(text)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->setSpacing(4);
    const QColor accent = palette().color(QPalette::Highlight);
    // Only the text roles take the accent; Highlight stays as it was, since paintEvent reads it
    // for the fill.
    QPalette inked = palette();
    inked.setColor(QPalette::WindowText, accent);
    inked.setColor(QPalette::ButtonText, accent);
    setPalette(inked);
    auto* icon = new QLabel(this);
    icon->setPixmap(SymbolIcon::icon(QStringLiteral("tag.fill")).pixmap(9, 9));
    layout->addWidget(icon);
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    // Without a callback m_remove stays null, and removeButton() returns null.
    if (onRemove) {
        m_remove = new QToolButton(this);
        m_remove->setAutoRaise(true);
        m_remove->setIcon(SymbolIcon::icon(QStringLiteral("xmark"), QStringLiteral("window-close")));
        m_remove->setIconSize(QSize(9, 9));
        m_remove->setToolTip(tr("Odebrat štítek"));
        connect(m_remove, &QToolButton::clicked, this, [onRemove = std::move(onRemove)] { onRemove(); });
        layout->addWidget(m_remove);
    }
}

void TagChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Highlight);
    fill.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Half a pixel is taken off each side so the smoothed edge stays inside the widget. A radius
    // of half the height makes the ends round: a chip 21 high gives bounds of 20 and a radius of
    // 10.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
}

TagEditor::TagEditor(LibraryStore& library, LibrarySheet* sheet, QWidget* parent)
    : QWidget(parent), m_library(library), m_sheet(sheet)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_chips = new QWidget(this);
    new FlowLayout(6, m_chips);
    layout->addWidget(m_chips);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(tr("Přidat štítek…"));
    connect(m_field, &QLineEdit::returnPressed, this, &TagEditor::addTyped);
    layout->addWidget(m_field);
    m_suggestions = new QWidget(this);
    new FlowLayout(6, m_suggestions);
    layout->addWidget(m_suggestions);

    connect(&library, &LibraryStore::sheetsChanged, this, [this] {
        watchSheets();
        rebuild();
    });
    watchSheets();
    rebuild();
}

QStringList TagEditor::suggestions(const QStringList& allTags, const QStringList& sheetTags)
{
    QStringList result;
    for (const QString& tag : allTags) {
        // The comparison is by exact case: with the library tags Work and home and a sheet tagged
        // work, both are offered.
        if (!sheetTags.contains(tag, Qt::CaseSensitive))
            result.append(tag);
        if (result.size() == maxSuggestions)
            break;
    }
    return result;
}

QList<TagChip*> TagEditor::chips() const
{
    return m_chips->findChildren<TagChip*>(Qt::FindDirectChildrenOnly);
}

QList<QToolButton*> TagEditor::suggestionButtons() const
{
    return m_suggestions->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
}

void TagEditor::watchSheets()
{
    // Any sheet's tags, or its move to or from the trash, change the suggestions.
    for (LibrarySheet* sheet : m_library.sheets()) {
        // This runs again at each change of the sheet list; the unique connection keeps a sheet
        // already watched from calling rebuild twice per signal. That works only with a member
        // function as the slot, not with a lambda.
        for (auto signal : {&LibrarySheet::tagsChanged, &LibrarySheet::trashedChanged})
            connect(sheet, signal, this, &TagEditor::rebuild, Qt::UniqueConnection);
    }
}

void TagEditor::setTags(const QStringList& tags)
{
    if (m_sheet)
        m_library.setTags(m_sheet, tags);
}

void TagEditor::addTyped()
{
    const QString typed = TextTools::trimmedSpaces(m_field->text());
    if (!typed.isEmpty() && m_sheet)
        setTags(m_sheet->tags() << typed);
    m_field->clear();
}

void TagEditor::rebuild()
{
    // The button being clicked may be one of those replaced: it goes once the click is done.
    for (QWidget* container : {m_chips, m_suggestions}) {
        // Only direct child widgets are taken; the container's layout is no widget, so it stays
        // for the new ones.
        for (QWidget* old : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            old->hide();
            // Detaching takes the widget at once out of the layout and out of what chips() and
            // suggestionButtons() find, while the deletion itself waits for the event loop.
            old->setParent(nullptr);
            old->deleteLater();
        }
    }
    if (!m_sheet)
        return;
    const QStringList tags = m_sheet->tags();
    for (const QString& tag : tags) {
        auto* chip = new TagChip(
            tag,
            [this, tag] {
                if (!m_sheet)
                    return;
                // The tags are read at the time of the click, not when the chip was made, so
                // changes made since are kept.
                QStringList kept = m_sheet->tags();
                kept.removeAll(tag);
                setTags(kept);
            },
            m_chips);
        m_chips->layout()->addWidget(chip);
    }
    // A hidden container takes no room in the column, not even the spacing of 8.
    m_chips->setVisible(!tags.isEmpty());
    const QStringList offered = suggestions(m_library.allTags(), tags);
    for (const QString& tag : offered) {
        auto* button = new QToolButton(m_suggestions);
        button->setAutoRaise(true);
        button->setText(QStringLiteral("+ ") + MenuText::literal(tag));
        QFont caption = button->font();
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        button->setFont(caption);
        connect(button, &QToolButton::clicked, this, [this, tag] {
            if (m_sheet)
                setTags(m_sheet->tags() << tag);
        });
        m_suggestions->layout()->addWidget(button);
    }
    m_suggestions->setVisible(!offered.isEmpty());
    updateGeometry();
}
