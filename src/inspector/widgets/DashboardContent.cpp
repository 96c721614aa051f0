/*
 * Lays out the overview column and keeps its parts in step with one sheet. The constructor makes
 * the frames in their final order but applies no conditions; visibility, figures and outline come
 * with setSheet, which passes through sheetChanged to the refresh methods. After that the sheet's
 * own signals call single refreshes: trash and path changes the conditions, new text statistics
 * the grid, and edits the outline by way of a timer. Sections bound to one sheet are discarded and
 * made again, while the lasting ones are handed the new sheet.
 */
#include "inspector/widgets/DashboardContent.h"

#include "editor/EditorBus.h"
#include "inspector/InspectorLogic.h"
#include "inspector/widgets/AuthorshipSection.h"
#include "inspector/widgets/EntitySection.h"
#include "inspector/widgets/LinksSection.h"
#include "inspector/widgets/RevisionSection.h"
#include "inspector/widgets/SectionParts.h"
#include "inspector/widgets/SheetGoalSection.h"
#include "inspector/widgets/StatusSynopsisSection.h"
#include "inspector/widgets/VersionHistorySection.h"
#include "library/LibraryStore.h"
#include "navigation/widgets/TagEditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The outline follows typing once the burst of keys pauses, so that scanning the whole text
// does not run on every key.
constexpr int outlineDelayMs = 250;

// Accepts null, so callers need not check whether a section exists. Taking the widget from its
// parent also takes it out of the frame's layout at once, so a replacement added in the same pass
// does not stand beside it.
void discard(QWidget* widget)
{
    if (!widget)
        return;
    // Hidden first, which stores what the section holds; deleted later, since the section
    // may be the one whose row was just clicked.
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

// The pointer lets go at once: until the event loop deletes the section it would still read
// as there, and the next sheet would get none of its own.
template <class T> void discard(QPointer<T>& section)
{
    discard(section.data());
    section = nullptr;
}

} // namespace

DashboardContent::DashboardContent(LibraryStore& library, Opener& opener, SheetActions& actions,
                                   Panels& panels, const QList<OverviewSection>& joined, QWidget* parent)
    : QScrollArea(parent), m_library(library), m_opener(opener)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(this);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(22);
    // The body must be in place before the first addFrame, which takes the parent of its frame
    // from widget().
    setWidget(body);

    std::optional<OverviewSection> today;
    // Any slot other than today counts as the group goal, and if two sections claim the same slot,
    // the later one in the list is used.
    for (const OverviewSection& section : joined) {
        if (section.slot == OverviewSlot::today)
            today = section;
        else
            m_groupGoalSection = section;
    }
    // The frame is made even without a section for it, or when its factory gives no widget. It
    // then holds only its heading, and refreshConditions hides it.
    m_todayFrame = addFrame(today ? today->title : QString());
    if (QWidget* content = today ? today->create(nullptr, m_todayFrame.frame) : nullptr)
        m_todayFrame.content->addWidget(content);
    m_tagsFrame = addFrame(tr("Štítky"));
    m_statusFrame = addFrame(tr("Stav a synopse"));
    m_entityFrame = addFrame(tr("Kartotéka"));
    m_goalFrame = addFrame(tr("Cíl listu"));
    m_goal = new SheetGoalSection(library, m_goalFrame.frame);
    m_goalFrame.content->addWidget(m_goal);
    // Without a joined section this frame gets an empty title and stays hidden, because
    // refreshGroupGoal requires the section.
    m_groupGoalFrame = addFrame(m_groupGoalSection ? m_groupGoalSection->title : QString());
    m_statsFrame = addFrame(tr("Statistiky"));
    m_statsGrid = new QGridLayout;
    m_statsGrid->setHorizontalSpacing(12);
    m_statsGrid->setVerticalSpacing(7);
    // The order must match the list of values in refreshStatistics, which are paired with these
    // labels by index alone.
    const QStringList labels = {tr("Slova"),    tr("Znaky"),       tr("Znaky bez mezer"), tr("Věty"),
                                tr("Odstavce"), tr("Normostrany"), tr("Doba čtení")};
    for (const QString& text : labels) {
        auto* label = SectionParts::hint(text, m_statsFrame.frame);
        auto* value = new QLabel(m_statsFrame.frame);
        QFont bold = value->font();
        bold.setWeight(QFont::DemiBold);
        value->setFont(bold);
        const int row = m_statLabels.size();
        m_statsGrid->addWidget(label, row, 0);
        m_statsGrid->addWidget(value, row, 1, Qt::AlignRight);
        m_statLabels << std::pair{label, value};
    }
    m_statsFrame.content->addLayout(m_statsGrid);
    m_revisionFrame = addFrame(tr("Revize"));
    m_revision = new RevisionSection(library, m_revisionFrame.frame);
    m_revisionFrame.content->addWidget(m_revision);
    m_historyFrame = addFrame(tr("Historie"));
    m_history = new VersionHistorySection(library, actions, panels, m_historyFrame.frame);
    m_historyFrame.content->addWidget(m_history);
    m_linksFrame = addFrame(tr("Odkazy"));
    m_links = new LinksSection(library, opener, m_linksFrame.frame);
    m_linksFrame.content->addWidget(m_links);
    // Without a frame: it carries its own heading and is empty for most sheets.
    m_authorship = new AuthorshipSection(library, body);
    // This widget is not in m_frames. Its place just before the outline frame is repeated in
    // shownSections, so moving it here means changing it there too.
    m_column->addWidget(m_authorship);
    m_outlineFrame = addFrame(tr("Osnova"));
    // Takes up the spare height, so that a short column keeps its sections at the top. It has to
    // stay the last item.
    m_column->addStretch(1);

    m_outlineTimer = new QTimer(this);
    m_outlineTimer->setSingleShot(true);
    m_outlineTimer->setInterval(outlineDelayMs);
    connect(m_outlineTimer, &QTimer::timeout, this, &DashboardContent::refreshOutline);
}

// The order of the calls sets both the order in the column and the order of titles from
// shownSections. The heading is the first item of the content layout, so a count of 1 means a
// frame with nothing in it. The copy in m_frames and the returned one point to the same widgets.
DashboardContent::Frame DashboardContent::addFrame(const QString& title)
{
    Frame frame;
    frame.title = title;
    frame.frame = new QWidget(widget());
    frame.content = new QVBoxLayout(frame.frame);
    frame.content->setContentsMargins(0, 0, 0, 0);
    frame.content->setSpacing(10);
    frame.content->addWidget(SectionParts::heading(title, frame.frame));
    m_column->addWidget(frame.frame);
    m_frames << frame;
    return frame;
}

void DashboardContent::setSheet(LibrarySheet* sheet)
{
    // A false result ends the call before the connections below, so they are not made a second
    // time and no section is rebuilt.
    if (!SectionParts::switchSheet(this, m_sheet, sheet))
        return;
    if (sheet) {
        connect(sheet, &LibrarySheet::trashedChanged, this, &DashboardContent::refreshConditions);
        connect(sheet, &LibrarySheet::relPathChanged, this, &DashboardContent::refreshConditions);
        connect(sheet, &LibrarySheet::textStatsChanged, this, &DashboardContent::refreshStatistics);
        // Starting a running timer begins its delay again: edits at 0, 100 and 200 ms lead to a
        // single scan at about 450 ms.
        connect(sheet, &LibrarySheet::contentChanged, m_outlineTimer, qOverload<>(&QTimer::start));
    }
    sheetChanged();
}

void DashboardContent::sheetChanged()
{
    // Made anew for each sheet; the old ones go first, storing their fields on their own sheet.
    discard(m_status);
    discard(m_entity);
    discard(m_tagEditor);
    m_goal->setSheet(m_sheet);
    m_revision->setSheet(m_sheet);
    m_history->setSheet(m_sheet);
    m_links->setSheet(m_sheet);
    m_authorship->setSheet(m_sheet);
    // refreshPerSheet makes only the sections that are missing. Without the discards above it
    // would keep those of the former sheet.
    refreshConditions();
    refreshStatistics();
    // The outline is scanned right below, so a run still pending from earlier typing would only
    // repeat the work.
    m_outlineTimer->stop();
    refreshOutline();
}

// Runs for a new sheet and also when the current one moves or enters or leaves the trash. The
// goal, statistics, history, links and outline frames are not touched here, so they stay in view
// even without a sheet.
void DashboardContent::refreshConditions()
{
    const bool shown = m_sheet && !m_sheet->trashed();
    // The heading accounts for one item, so only a count above 1 means that the section has
    // content.
    m_todayFrame.frame->setVisible(m_todayFrame.content->count() > 1);
    for (const Frame* frame : {&m_tagsFrame, &m_statusFrame, &m_entityFrame, &m_revisionFrame})
        frame->frame->setVisible(shown);
    refreshPerSheet();
    refreshGroupGoal();
}

// Can be called repeatedly for the same sheet: existing sections are kept along with what is typed
// in them. Entering the trash discards them, and leaving it makes new ones.
void DashboardContent::refreshPerSheet()
{
    const bool shown = m_sheet && !m_sheet->trashed();
    if (!shown) {
        discard(m_status);
        discard(m_entity);
        discard(m_tagEditor);
        return;
    }
    if (!m_tagEditor) {
        m_tagEditor = new TagEditor(m_library, m_sheet, m_tagsFrame.frame);
        m_tagsFrame.content->addWidget(m_tagEditor);
    }
    if (!m_status) {
        m_status = new StatusSynopsisSection(m_library, m_sheet, m_statusFrame.frame);
        m_statusFrame.content->addWidget(m_status);
    }
    if (!m_entity) {
        m_entity = new EntitySection(m_library, m_opener, m_sheet, m_entityFrame.frame);
        m_entityFrame.content->addWidget(m_entity);
    }
}

// The content is tied to the group path and not to the sheet, so going from one sheet to another
// in the same group keeps it. It also survives while its frame is hidden, and is used again if the
// same group comes back. If the factory gives no widget, the next refresh with the frame shown
// asks it again.
void DashboardContent::refreshGroupGoal()
{
    const QString group = m_sheet ? InspectorLogic::groupPath(m_sheet->relPath()) : QString();
    const bool shown = m_groupGoalSection && m_sheet && !m_sheet->trashed() && !group.isEmpty();
    m_groupGoalFrame.frame->setVisible(shown);
    if (shown && (!m_groupGoal || group != m_groupGoalPath)) {
        discard(m_groupGoal);
        m_groupGoalPath = group;
        m_groupGoal = m_groupGoalSection->create(m_sheet, m_groupGoalFrame.frame);
        if (m_groupGoal)
            m_groupGoalFrame.content->addWidget(m_groupGoal);
    }
}

// Without a sheet the grid shows the figures of a default TextStats. The shortest form prints only
// the decimals a page count needs, so 2.5 is not padded with zeros.
void DashboardContent::refreshStatistics()
{
    const TextStats stats = m_sheet ? m_sheet->textStats() : TextStats{};
    const QLocale locale = TextTools::uiLocale();
    const QStringList values = {
        TextTools::num(stats.words),
        TextTools::num(stats.chars),
        TextTools::num(stats.charsNoSpaces),
        TextTools::num(stats.sentences),
        TextTools::num(stats.paragraphs),
        locale.toString(stats.pages, 'f', QLocale::FloatingPointShortest),
        tr("%1 min").arg(QString::number(stats.readingMinutes)),
    };
    for (int i = 0; i < m_statLabels.size(); ++i)
        m_statLabels[i].second->setText(values.value(i));
}

// Replaces all rows at each run and leaves either rows or the hint, or neither without a sheet.
// The lists hold plain pointers, so they are cleared in the same pass as the widgets are
// discarded.
void DashboardContent::refreshOutline()
{
    for (QPushButton* row : std::as_const(m_outlineRows))
        discard(row);
    m_outlineRows.clear();
    discard(m_outlineHint);
    m_outlineHint = nullptr;
    if (!m_sheet)
        return;
    const QList<InspectorLogic::OutlineHeading> headings = InspectorLogic::outline(m_sheet->content());
    if (headings.isEmpty()) {
        m_outlineHint = SectionParts::hint(tr("Nadpisy (# Nadpis) se zobrazí zde."), m_outlineFrame.frame);
        m_outlineFrame.content->addWidget(m_outlineHint);
        return;
    }
    const QUuid id = m_sheet->id();
    for (const InspectorLogic::OutlineHeading& heading : headings) {
        auto* row = SectionParts::plainButton(heading.text, m_outlineFrame.frame);
        if (heading.level == 1) {
            QFont bold = row->font();
            bold.setWeight(QFont::DemiBold);
            row->setFont(bold);
        }
        // Each level below the first adds 12 pixels, so level 1 starts at 0 and level 3 at 24. The
        // property keeps the same number where it can be read without parsing the style sheet.
        row->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 2px 0 2px %1px; border: none; }")
                .arg((heading.level - 1) * 12));
        row->setProperty("indent", (heading.level - 1) * 12);
        // The offset is the one found by this scan, and later edits can move the heading until the
        // next scan makes new rows. The handler holds the sheet's id rather than a pointer to it.
        const qint64 offset = heading.offset;
        connect(row, &QPushButton::clicked, this,
                [offset, id] { EditorBus::postJump(int(offset), std::nullopt, id); });
        m_outlineFrame.content->addWidget(row);
        m_outlineRows << row;
    }
}

QStringList DashboardContent::shownSections() const
{
    QStringList titles;
    // isHidden reads the widget's own state, so the result does not depend on whether the window
    // around it is on screen.
    for (const Frame& frame : m_frames) {
        if (frame.frame == m_outlineFrame.frame && !m_authorship->isHidden())
            titles << QString();
        if (!frame.frame->isHidden())
            titles << frame.title;
    }
    return titles;
}

// Read back from the labels, so the values are the formatted texts of the last refreshStatistics.
QList<std::pair<QString, QString>> DashboardContent::statistics() const
{
    QList<std::pair<QString, QString>> rows;
    for (const auto& [label, value] : m_statLabels)
        rows << std::pair{label->text(), value->text()};
    return rows;
}
