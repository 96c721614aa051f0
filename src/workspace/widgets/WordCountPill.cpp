/*
 * Shows a sheet's word and character counts with a goal ring in a tool button, and toggles the
 * dashboard panel when clicked. setSheet() moves the signal connections to the new sheet and calls
 * refresh(), which the sheet's statistics and goal signals call as well. The constructor refreshes
 * once without a sheet, so the labels are filled before setSheet() is first called.
 */
#include "workspace/widgets/WordCountPill.h"

#include "library/LibrarySheet.h"
#include "navigation/widgets/MiniRing.h"
#include "shell/Panels.h"
#include "workspace/WordCountPillText.h"

#include <QHBoxLayout>
#include <QLabel>

WordCountPill::WordCountPill(Panels& panels, QWidget* parent) : QToolButton(parent), m_panels(panels)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Počet slov a znaků – klikem otevřete Přehled s cílem a statistikami"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(6);
    m_ring = new MiniRing(this);
    m_ring->setFixedSize(12, 12);
    m_ring->setLineWidth(2);
    m_ring->setTint(palette().color(QPalette::Highlight));
    m_words = new QLabel(this);
    m_chars = new QLabel(this);
    m_chars->setForegroundRole(QPalette::PlaceholderText);
    // The labels and the ring let mouse events through, so a click on them reaches the button
    // beneath.
    for (QLabel* label : {m_words, m_chars})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_ring);
    row->addWidget(m_words);
    row->addWidget(m_chars);
    connect(this, &QToolButton::clicked, this, [this] {
        // The tab is set before the panel is toggled, so an opening panel is already on it.
        m_panels.setInspectorTab(QStringLiteral("prehled"));
        m_panels.setShowDashboard(!m_panels.showDashboard());
    });
    refresh();
}

void WordCountPill::setSheet(LibrarySheet* sheet)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_sheet = sheet;
    if (sheet) {
        for (auto signal : {&LibrarySheet::textStatsChanged, &LibrarySheet::goalKindChanged,
                            &LibrarySheet::goalTargetChanged})
            m_connections << connect(sheet, signal, this, &WordCountPill::refresh);
    }
    refresh();
}

QSize WordCountPill::sizeHint() const
{
    // The button has no text or icon of its own, so its size has to come from the layout that
    // holds the children.
    return layout()->sizeHint();
}

QString WordCountPill::wordsText() const
{
    return m_words->text();
}

QString WordCountPill::charsText() const
{
    return m_chars->text();
}

void WordCountPill::refresh()
{
    const TextStats stats = m_sheet ? m_sheet->textStats() : TextStats();
    m_words->setText(WordCountPillText::words(stats.words));
    m_chars->setText(WordCountPillText::chars(stats.chars));
    const std::optional<double> ring = m_sheet ? WordCountPillText::ringValue(*m_sheet) : std::nullopt;
    m_ring->setVisible(ring.has_value());
    m_ring->setValue(ring.value_or(0));
    // New numbers can change the width, and the surrounding layout has to be told.
    updateGeometry();
}
