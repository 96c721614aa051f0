/*
 * Builds the goal display of the current sheet and turns clicks and typing into calls on the
 * store. refresh() is the one place that makes the widgets: it empties the layout, nulls the
 * member pointers and starts again from the sheet's goal and statistics. It runs after a switch of
 * sheet and on each goal or statistics signal, so a change made by a control comes back through
 * the sheet rather than being patched into the widgets. A widget got from the section is therefore
 * good only until the next refresh.
 */
#include "inspector/widgets/SheetGoalSection.h"

#include "inspector/InspectorLogic.h"
#include "inspector/widgets/SectionParts.h"
#include "library/LibraryStore.h"
#include "platform/widgets/SymbolIcon.h"
#include "text/TextTools.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the ring's arc and the line under the count, which both turn to it at a fraction of
// 1.0.
const QColor goalReached(52, 199, 89);

QString unitWord(GoalKind kind)
{
    // The unit after a target of any size ("1 000 slov"), in the interface language.
    return kind == GoalKind::words
               ? TextTools::words(0)
               : TextTools::plural(0, {"znak", "znaky", "znaků"}, {"znak", "znaky", "znakov"},
                                   {"character", "characters"});
}

// The unit after "/ target", agreeing with the target ("/ 1 slova", "/ 2 slov").
QString unitOf(GoalKind kind, qint64 target)
{
    // Both plural slots hold the same word because the genitive has a single plural, where the
    // nominative in unitWord() needs "znaky" beside "znaků".
    return kind == GoalKind::words
               ? TextTools::wordsGenitive(target)
               : TextTools::plural(target, {"znaku", "znaků", "znaků"}, {"znaku", "znakov", "znakov"},
                                   {"character", "characters"});
}

} // namespace

GoalRing::GoalRing(QWidget* parent) : QWidget(parent)
{
    // The fixed size keeps the box in paintEvent() square, 64 by 64 after its margins, so the ring
    // stays a circle.
    setFixedSize(72, 72);
}

void GoalRing::setFraction(double fraction)
{
    if (m_fraction == fraction)
        return;
    m_fraction = fraction;
    update();
}

void GoalRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An 8-wide pen paints 4 to each side of its path, so an inset of 4 keeps the stroke inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.12);
    painter.setPen(QPen(track, 8, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(box);
    // The bare track is the whole picture at zero; a negative fraction would turn the arc the
    // other way.
    if (m_fraction <= 0)
        return;
    const QColor arc = m_fraction >= 1.0 ? goalReached : palette().color(QPalette::Highlight);
    // At a fraction of 0.25 the span is -(0.25 * 360 * 16) = -1440, a quarter turn from twelve
    // o'clock, which is 90 * 16.
    painter.setPen(QPen(arc, 8, Qt::SolidLine, Qt::RoundCap));
    // From the top, clockwise: Qt counts angles counter-clockwise in 1/16 degrees.
    painter.drawArc(box, 90 * 16, -int(m_fraction * 360.0 * 16));
}

SheetGoalSection::SheetGoalSection(LibraryStore& library, QWidget* parent)
    : QWidget(parent), m_library(library)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void SheetGoalSection::setSheet(LibrarySheet* sheet)
{
    // Connections are made only after a real switch, when the old ones are cut, so no signal ends
    // up connected twice.
    if (!SectionParts::switchSheet(this, m_sheet, sheet))
        return;
    if (sheet) {
        // The braced list compiles only while the three signals share one signature; a signal with
        // other parameters needs its own connect.
        for (auto signal : {&LibrarySheet::goalKindChanged, &LibrarySheet::goalTargetChanged,
                            &LibrarySheet::textStatsChanged})
            connect(sheet, signal, this, &SheetGoalSection::refresh);
    }
    // Runs for a null sheet too, which leaves the section empty.
    refresh();
}

void SheetGoalSection::refresh()
{
    // The old widgets live on until the event loop runs again, so the pointers are nulled at once
    // and before the early returns; otherwise the accessors would hand out widgets about to be
    // deleted.
    SectionParts::clear(m_layout);
    m_set = nullptr;
    m_ring = nullptr;
    m_percent = m_value = m_remaining = nullptr;
    m_target = nullptr;
    m_kind = nullptr;
    m_remove = nullptr;
    LibrarySheet* sheet = m_sheet;
    if (!sheet)
        return;
    // Capturing this reference in the handlers below refers to the store itself, so it stays good
    // after refresh() returns.
    LibraryStore& library = m_library;
    const std::optional<GoalKind> kind = sheet->goalKind();
    if (!kind) {
        m_set = new QPushButton(SymbolIcon::icon(QStringLiteral("flag")), tr("Nastavit cíl psaní"), this);
        connect(m_set, &QPushButton::clicked, this,
                [this, &library] { library.setGoal(m_sheet, GoalKind::words, 1000); });
        m_layout->addWidget(m_set, 0, Qt::AlignLeft);
        return;
    }
    const TextStats stats = sheet->textStats();
    const qint64 value = *kind == GoalKind::words ? stats.words : stats.chars;
    const qint64 target = sheet->goalTarget();
    // One fraction feeds the ring, the percentage and the choice of the closing line, so the three
    // agree.
    const double fraction = InspectorLogic::goalFraction(value, target);

    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    m_ring = new GoalRing(this);
    m_ring->setFraction(fraction);
    // A layout inside the ring centres the percentage over the painted arc, and the label goes
    // when the ring is deleted.
    auto* ringLayout = new QVBoxLayout(m_ring);
    m_percent = new QLabel(tr("%1 %").arg(InspectorLogic::goalPercent(fraction)), m_ring);
    QFont headline = m_percent->font();
    headline.setWeight(QFont::DemiBold);
    m_percent->setFont(headline);
    m_percent->setAlignment(Qt::AlignCenter);
    ringLayout->addWidget(m_percent);
    row->addWidget(m_ring);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    // The pattern carries HTML, so the unit is escaped before it goes in. All three values are
    // filled by one arg() call, which does not search an inserted value for further placeholders.
    m_value = new QLabel(
        tr("<b>%1</b> / %2 %3")
            .arg(TextTools::num(value), TextTools::num(target), unitOf(*kind, target).toHtmlEscaped()),
        this);
    m_value->setTextFormat(Qt::RichText);
    column->addWidget(m_value);
    if (fraction >= 1.0) {
        m_remaining = new QLabel(tr("Splněno! 🎉"), this);
        QPalette green = m_remaining->palette();
        green.setColor(QPalette::WindowText, goalReached);
        m_remaining->setPalette(green);
    } else {
        // A count of 250 against a target of 1000 leaves 750.
        m_remaining = SectionParts::hint(tr("Zbývá %1").arg(TextTools::num(target - value)), this);
    }
    column->addWidget(m_remaining);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(4);
    // Written with the default locale, the same one commitTarget() reads it back with.
    m_target = new QLineEdit(QLocale().toString(target), this);
    m_target->setPlaceholderText(tr("Cíl"));
    m_target->setFixedWidth(64);
    connect(m_target, &QLineEdit::editingFinished, this, &SheetGoalSection::commitTarget);
    controls->addWidget(m_target);
    m_kind = new QComboBox(this);
    for (GoalKind each : allGoalKinds)
        m_kind->addItem(unitWord(each), rawValue(each));
    // Relies on words coming first in allGoalKinds, since the handler below turns the index back
    // into a kind through that list.
    m_kind->setCurrentIndex(*kind == GoalKind::words ? 0 : 1);
    // activated comes only from the user's choice, so setting the index above stores nothing. The
    // number is kept when the unit changes: 1000 words become 1000 characters.
    connect(m_kind, &QComboBox::activated, this, [this, &library](int index) {
        if (m_sheet)
            library.setGoal(m_sheet, allGoalKinds.at(index), m_sheet->goalTarget());
    });
    controls->addWidget(m_kind);
    m_remove = SectionParts::plainButton(QStringLiteral("✕"), this);
    m_remove->setToolTip(tr("Odebrat cíl"));
    connect(m_remove, &QPushButton::clicked, this, [this, &library] {
        if (m_sheet)
            library.setGoal(m_sheet, std::nullopt, m_sheet->goalTarget());
    });
    controls->addWidget(m_remove);
    controls->addStretch(1);
    row->addLayout(column, 1);
    m_layout->addLayout(row);
    // Below the ring rather than beside it: the desktop's controls are wider than the column
    // leaves beside a 72-point ring.
    m_layout->addLayout(controls);
}

void SheetGoalSection::commitTarget()
{
    if (!m_sheet || !m_target)
        return;
    bool ok = false;
    // Text that is not a number, or that repeats the stored target, falls through to the last
    // line, which puts the stored target back in the field.
    const qint64 typed = QLocale().toLongLong(m_target->text().trimmed(), &ok);
    if (ok && typed != m_sheet->goalTarget()) {
        // Refreshing rebuilds the field that is sending this signal: later, not now.
        QMetaObject::invokeMethod(
            this,
            [this, typed] {
                // The sheet may have been destroyed between queuing and running.
                if (!m_sheet)
                    return;
                m_library.setGoal(m_sheet, m_sheet->goalKind(), typed);
                // Read back from the sheet, so the field shows the target actually held; after a
                // refresh this is already the new field.
                if (m_target)
                    m_target->setText(QLocale().toString(m_sheet->goalTarget()));
            },
            Qt::QueuedConnection);
        return;
    }
    m_target->setText(QLocale().toString(m_sheet->goalTarget()));
}
