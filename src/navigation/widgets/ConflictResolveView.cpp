/*
 * Shows the versions of a conflicted sheet as cards side by side and hands the author's choice to
 * the library store. follow drives the dialog from the state's conflict sheet id: an id that
 * matches a sheet opens it, and one that matches none closes it. A window property remembers the
 * open dialog, which keeps it to one per window. Closing by any route clears first that property
 * and then the id, so the same sheet can be named again later.
 */
#include "navigation/widgets/ConflictResolveView.h"

#include "editor/Theme.h"
#include "library/LibraryStore.h"
#include "shell/AppState.h"
#include "style/widgets/StyleLook.h"
#include "text/TextTools.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Key of the window property that holds the open dialog; follow sets and clears it, shown reads
// it.
const char* const dialogProperty = "velloraConflictResolver";

QFrame* divider(QWidget* parent, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

using StyleLook::scaled;

} // namespace

ConflictResolveView::ConflictResolveView(AppState& state, LibrarySheet* sheet, QWidget* parent)
    : QDialog(parent), m_state(state), m_sheet(sheet)
{
    setWindowTitle(tr("Konflikt verzí"));
    resize(760, 520);
    // Listed once: the cards keep showing what was there when the dialog opened.
    m_versions = state.library().conflictVersions(sheet);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 16, 16, 16);
    headerColumn->setSpacing(4);
    auto* title = new QLabel(tr("Konflikt verzí „") + sheet->title() + tr("“"), header);
    title->setFont(scaled(font(), 1.0, QFont::DemiBold));
    headerColumn->addWidget(title);
    auto* explanation = new QLabel(
        tr("List se změnil na dvou zařízeních zároveň. Vyberte, kterou verzi ponechat – ostatní se uloží "
           "do historie verzí, takže o nic nepřijdete."),
        header);
    explanation->setWordWrap(true);
    explanation->setForegroundRole(QPalette::PlaceholderText);
    headerColumn->addWidget(explanation);
    column->addWidget(header);
    column->addWidget(divider(this, QFrame::HLine));

    auto* cards = new QHBoxLayout;
    cards->setSpacing(0);
    // Dividers go only between cards, so three versions get two. The equal stretch shares the
    // width evenly among the cards.
    for (qsizetype i = 0; i < m_versions.size(); ++i) {
        if (i > 0)
            cards->addWidget(divider(this, QFrame::VLine));
        cards->addWidget(card(m_versions[i]), 1);
    }
    column->addLayout(cards, 1);
    column->addWidget(divider(this, QFrame::HLine));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(14, 14, 14, 14);
    m_keepAll = new QPushButton(tr("Ponechat všechny (ostatní jako nové listy)"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
    // trigger a choice the author never clicked.
    m_keepAll->setAutoDefault(false);
    connect(m_keepAll, &QPushButton::clicked, this, [this] {
        // If the sheet has been destroyed meanwhile, nothing is resolved and the dialog just
        // closes.
        if (m_sheet)
            m_state.library().resolveConflict(m_sheet, ConflictChoice::keepAll());
        accept();
    });
    bar->addWidget(m_keepAll);
    bar->addStretch();
    m_close = new QPushButton(tr("Zavřít"), this);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(m_close);
    column->addLayout(bar);
}

// An unset version.version marks this computer's own text, which gets the suffix; a copy shows its
// device name alone, or "Jiné zařízení" when the name is empty.
QString ConflictResolveView::deviceLine(const ConflictVersion& version)
{
    QString device = version.device;
    if (!version.version) {
        if (device.isEmpty())
            device = tr("Tento počítač");
        return device + tr(" (tento počítač)");
    }
    return device.isEmpty() ? tr("Jiné zařízení") : device;
}

QString ConflictResolveView::infoLine(const ConflictVersion& version)
{
    const qint64 words = TextTools::wordCount(version.text);
    // The count is used twice: formatted as a number, then to choose the word that follows it.
    return TextTools::relativeDate(version.date) + tr(" · ") + TextTools::num(words) + u' ' + TextTools::words(words);
}

// Each call appends one entry to the device lines, info lines and keep buttons, so index i means
// the same version in all three and in m_versions. That holds only while the constructor calls it
// once per version, in order.
QWidget* ConflictResolveView::card(const ConflictVersion& version)
{
    auto* card = new QWidget(this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    m_deviceLines.append(deviceLine(version));
    m_infoLines.append(infoLine(version));
    // The device's name comes from the copy's file name.
    auto* device = new QLabel(m_deviceLines.last(), card);
    device->setTextFormat(Qt::PlainText);
    device->setFont(scaled(font(), 0.95, QFont::DemiBold));
    column->addWidget(device);
    auto* info = new QLabel(m_infoLines.last(), card);
    info->setFont(scaled(font(), 0.85));
    info->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(info);

    auto* scroll = new QScrollArea(card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The paper colour is resolved once here and written into both style sheets, so the area and
    // the text in it match.
    const QColor paper = Theme::paper().resolved(StyleLook::appearanceOf(this));
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea { background: %1; border-radius: 6px; }").arg(paper.name()));
    auto* text = new QLabel(version.text, scroll);
    QFont serif(QStringLiteral("serif"));
    serif.setStyleHint(QFont::Serif);
    serif.setPointSizeF(12);
    text->setFont(serif);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this the label would guess the format and could render markup in a sheet's text
    // instead of showing it literally.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setContentsMargins(8, 8, 8, 8);
    text->setStyleSheet(QStringLiteral("background: %1;").arg(paper.name()));
    scroll->setWidget(text);
    column->addWidget(scroll, 1);

    auto* keep = new QPushButton(tr("Ponechat tuto verzi"), card);
    keep->setAutoDefault(false);
    // The version is captured by value, so the button keeps its own copy rather than a reference
    // to the parameter.
    connect(keep, &QPushButton::clicked, this, [this, version] {
        if (m_sheet)
            m_state.library().resolveConflict(m_sheet, ConflictChoice::keep(version));
        accept();
    });
    m_keep.append(keep);
    column->addWidget(keep, 0, Qt::AlignLeft);
    return card;
}

QStringList ConflictResolveView::deviceLines() const
{
    return m_deviceLines;
}

QStringList ConflictResolveView::infoLines() const
{
    return m_infoLines;
}

ConflictResolveView* ConflictResolveView::shown(QWidget* window)
{
    // An unset property yields a null pointer, and the cast passes that on as "no dialog".
    return qobject_cast<ConflictResolveView*>(window->property(dialogProperty).value<QObject*>());
}

// The window is the context of the connection, so the refreshing ends with it; the state is
// captured by reference and must outlive the window's use of it.
void ConflictResolveView::follow(AppState& state, QWidget* window)
{
    const auto refresh = [&state, window] {
        ConflictResolveView* open = shown(window);
        LibrarySheet* sheet = nullptr;
        for (LibrarySheet* candidate : state.library().sheets()) {
            if (candidate->id() == state.conflictSheetID())
                sheet = candidate;
        }
        // With no matching sheet, an open dialog is rejected and its finished handler clears the
        // id. Without a dialog, a leftover id is cleared here; the null check stops that from
        // repeating when the change signal runs this again.
        if (!sheet) {
            if (open)
                open->reject();
            else if (!state.conflictSheetID().isNull())
                state.setConflictSheetID({});
            return;
        }
        if (open)
            return;
        auto* dialog = new ConflictResolveView(state, sheet, window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        window->setProperty(dialogProperty, QVariant::fromValue(static_cast<QObject*>(dialog)));
        connect(dialog, &QDialog::finished, window, [&state, window] {
            // The property goes first: clearing the id can run refresh again, which would
            // otherwise still find this dialog and reject it a second time. It also holds a bare
            // pointer, which must not outlast the dialog deleted on close.
            window->setProperty(dialogProperty, QVariant());
            state.setConflictSheetID({});
        });
        dialog->open();
    };
    QObject::connect(&state, &AppState::conflictSheetIDChanged, window, refresh);
    // Covers an id that was already set before the connection existed.
    refresh();
}
