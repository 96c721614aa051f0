/*
 * Shows the readability and style findings of one sheet, or a placeholder while there is none or
 * it is sealed. A new sheet, a change of its content or seal, and a change of the enabled rules
 * lead to refresh(), which hands text and rules to m_analysis; its ready signal brings the result
 * to display(), which fills the card, the counts and the rows. The switches write to Settings and
 * settingChanged() sets them from there, so the stored value decides, not the widget. Clicks on a
 * row leave through EditorBus as a jump or a replacement.
 */
#include "style/widgets/StylePanel.h"

#include "editor/EditorBus.h"
#include "editor/EditorColors.h"
#include "library/LibrarySheet.h"
#include "platform/Settings.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/CommandTable.h"
#include "shell/widgets/CapitalHeading.h"
#include "shell/widgets/EmptyStateView.h"
#include "style/StylePanelText.h"
#include "style/widgets/ReadabilityCard.h"
#include "style/widgets/StyleFindingRow.h"
#include "style/widgets/StyleLook.h"
#include "text/TextTools.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QString styleCheckKey = QStringLiteral("styleCheck");
const QString styleRulesKey = QStringLiteral("styleRules");
const QString czechProofingKey = QStringLiteral("czechProofing");

constexpr int margin = 12;
constexpr int dotSize = 8;

// Painted at 16 pixels for an icon shown at 8, which leaves detail to spare on dense screens.
QIcon dot(const QColor& color)
{
    QPixmap pixmap(dotSize * 2, dotSize * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, pixmap.width(), pixmap.height()));
    return QIcon(pixmap);
}

} // namespace

StylePanel::StylePanel(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The page is kept to the width of the viewport, so long texts have to wrap rather than scroll
    // sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* page = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new EmptyStateView(QStringLiteral("doc.text"), tr("Není vybrán žádný list"), std::nullopt,
                                       std::nullopt, {}, page);
    pageLayout->addWidget(m_placeholder);

    m_content = new QWidget(page);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(10);
    m_card = new ReadabilityCard(m_content);
    column->addWidget(m_card);

    m_proofingSwitch = addSwitchRow(column, tr("Korektor češtiny (čárky, tvary)"), czechProofingKey);
    // The parent is the row made by addSwitchRow(), so the tooltip covers the title as well as the
    // box.
    m_proofingSwitch->parentWidget()->setToolTip(
        tr("Podtrhává plnou čarou i bez stylistické kontroly; opravu nabídne pravé tlačítko myši."));
    m_styleCheckSwitch = addSwitchRow(
        column, tr("Stylistika v editoru") + CommandTable::shortcutSuffix(CommandTable::Command::styleCheck),
        styleCheckKey);
    // Has to run before the settingChanged() calls below, which look up a box for each rule and
    // use it without a null check.
    buildRules(column);

    auto* divider = new QFrame(m_content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    m_header = new QLabel(m_content);
    m_header->setFont(StyleLook::scaled(font(), 0.85, QFont::DemiBold));
    CapitalHeading::keepAccents(m_header);
    m_header->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_header);
    m_rowsBox = new QWidget(m_content);
    auto* rowsLayout = new QVBoxLayout(m_rowsBox);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(2);
    column->addWidget(m_rowsBox);
    m_note = new QLabel(tr("Kontrola je jen orientační – rozhodnutí je na vás."), m_content);
    m_note->setWordWrap(true);
    m_note->setFont(StyleLook::scaled(font(), 0.85));
    m_note->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_note);

    m_noFindingsRow = new QWidget(m_content);
    auto* noFindings = new QHBoxLayout(m_noFindingsRow);
    noFindings->setContentsMargins(0, 0, 0, 0);
    auto* seal = new QLabel(m_noFindingsRow);
    const QIcon sealIcon = SymbolIcon::icon(QStringLiteral("checkmark.seal"), QStringLiteral("emblem-ok"));
    if (!sealIcon.isNull())
        seal->setPixmap(sealIcon.pixmap(16, 16));
    noFindings->addWidget(seal);
    m_noFindings = new QLabel(tr("Bez nálezů – pěkně napsáno."), m_noFindingsRow);
    m_noFindings->setForegroundRole(QPalette::PlaceholderText);
    m_noFindings->setWordWrap(true);
    noFindings->addWidget(m_noFindings, 1);
    column->addWidget(m_noFindingsRow);
    column->addStretch();
    pageLayout->addWidget(m_content);
    setWidget(page);

    connect(&Settings::instance(), &Settings::changed, this, &StylePanel::settingChanged);
    connect(&m_analysis, &StylePanelAnalysis::ready, this, [this] {
        if (m_analysis.result())
            display(*m_analysis.result());
    });
    // Called by hand to load the stored values, since the signal reports only later changes. The
    // widgets these calls touch all exist by now.
    settingChanged(czechProofingKey);
    settingChanged(styleCheckKey);
    settingChanged(styleRulesKey);
    setSheet(nullptr);
}

StylePanel::~StylePanel() = default;

// The title is a separate label because a check box does not wrap its own text; the accessible
// name gives the bare box its title back for screen readers. The returned box has the row as its
// parent.
QCheckBox* StylePanel::addSwitchRow(QVBoxLayout* column, const QString& title, const QString& key)
{
    auto* row = new QWidget(m_content);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, row);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    auto* box = new QCheckBox(row);
    box->setAccessibleName(title);
    layout->addWidget(box, 0, Qt::AlignTop);
    // Writes each change of state to Settings. settingChanged() therefore blocks the box's signals
    // when it sets the state itself.
    connect(box, &QCheckBox::toggled, this, [key](bool on) { Settings::instance().setValue(key, on); });
    column->addWidget(row);
    return box;
}

void StylePanel::buildRules(QVBoxLayout* column)
{
    const Appearance appearance = StyleLook::appearanceOf(this);
    auto* rules = new QWidget(m_content);
    auto* layout = new QVBoxLayout(rules);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (const StyleRule rule : allStyleRules) {
        auto* row = new QWidget(rules);
        row->setToolTip(help(rule));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* box = new QCheckBox(label(rule), row);
        box->setIcon(dot(EditorColors::styleRuleColor(rawValue(rule)).resolved(appearance)));
        box->setIconSize(QSize(dotSize, dotSize));
        // A click toggles the stored set; the box follows the setting, not the click.
        connect(box, &QCheckBox::clicked, this, [this, rule] { toggle(rule); });
        rowLayout->addWidget(box, 1);
        auto* count = new QLabel(row);
        rowLayout->addWidget(count);
        // Both maps get an entry for every rule in allStyleRules, which is why later lookups over
        // that list are used unchecked.
        m_ruleSwitches.insert(rule, box);
        m_ruleCounts.insert(rule, count);
        layout->addWidget(row);
    }
    column->addWidget(rules);
}

void StylePanel::setSheet(LibrarySheet* sheet)
{
    // Drops the previous sheet's connections first, otherwise edits to a sheet no longer shown
    // would go on triggering refresh().
    for (const QMetaObject::Connection& connection : std::as_const(m_sheetConnections))
        disconnect(connection);
    m_sheetConnections.clear();
    m_sheet = sheet;
    if (sheet) {
        m_sheetConnections << connect(sheet, &LibrarySheet::contentChanged, this, &StylePanel::refresh)
                           << connect(sheet, &LibrarySheet::sealedChanged, this, &StylePanel::refresh);
    }
    refresh();
}

void StylePanel::settingChanged(const QString& key)
{
    Settings& settings = Settings::instance();
    if (key == czechProofingKey) {
        // Without the blocker setChecked() would emit toggled and write the value just read back
        // into Settings.
        QSignalBlocker block(m_proofingSwitch);
        m_proofingSwitch->setChecked(settings.boolValue(key));
    } else if (key == styleCheckKey) {
        QSignalBlocker block(m_styleCheckSwitch);
        m_styleCheckSwitch->setChecked(settings.boolValue(key));
    } else if (key == styleRulesKey) {
        // No blocker is needed here: the rule boxes are connected to clicked, which setChecked()
        // does not emit. Only this key asks for a new analysis, because the enabled rules are part
        // of the request.
        const QSet<StyleRule> enabled = enabledRules();
        for (const StyleRule rule : allStyleRules)
            m_ruleSwitches.value(rule)->setChecked(enabled.contains(rule));
        refresh();
    }
}

QSet<StyleRule> StylePanel::enabledRules() const
{
    // Parsed from Settings on each call, so there is no second copy of the set to keep in step.
    return StyleRules::parse(Settings::instance().stringValue(styleRulesKey));
}

void StylePanel::refresh()
{
    // A sealed sheet is treated like a missing one, with its own title, and its content is not
    // requested for analysis.
    const bool shown = m_sheet && !m_sheet->sealed();
    m_placeholder->setVisible(!shown);
    if (!shown)
        m_placeholder->titleLabel()->setText(m_sheet ? tr("List je zamčený") : tr("Není vybrán žádný list"));
    m_content->setVisible(shown);
    if (shown)
        m_analysis.request(m_sheet->content(), enabledRules());
}

void StylePanel::display(const StylePanelAnalysis::Result& result)
{
    // The result comes by signal after the request, and the sheet may have been deselected in
    // between.
    if (!m_sheet)
        return;
    m_card->setReadability(result.readability);

    const QHash<StyleRule, qsizetype> counts = StylePanelText::counts(result.issues);
    for (const StyleRule rule : allStyleRules) {
        QLabel* count = m_ruleCounts.value(rule);
        // Taken from the rules the result was made with, not from the current setting, so the
        // counts match the findings beside them. An enabled rule without findings shows a quiet 0.
        const bool enabled = result.rules.contains(rule);
        count->setVisible(enabled);
        const qsizetype n = counts.value(rule);
        count->setText(TextTools::num(n));
        count->setForegroundRole(n > 0 ? QPalette::WindowText : QPalette::PlaceholderText);
    }

    const bool any = !result.issues.isEmpty();
    m_header->setVisible(any);
    m_note->setVisible(any);
    m_noFindingsRow->setVisible(!any);
    // Given the full number of findings, even when rowLimit lets fewer rows appear below.
    m_header->setText(StylePanelText::findingsHeader(result.issues.size()));

    // Rows are created only when more are needed than before and are hidden rather than deleted
    // when fewer are. After 5 findings a result with 2 refills the first two rows and hides the
    // other three, provided rowLimit is not below 5.
    m_shownRows = std::min(result.issues.size(), StylePanelText::rowLimit);
    while (m_rows.size() < m_shownRows) {
        auto* row = new StyleFindingRow(m_rowsBox);
        // The finding is read from the row at the moment of the click, not captured here, because
        // a reused row carries a different finding after each result.
        connect(row, &StyleFindingRow::clicked, this, [this, row] { jump(row->issue()); });
        connect(row, &StyleFindingRow::fixClicked, this, [this, row] { fix(row->issue()); });
        m_rowsBox->layout()->addWidget(row);
        m_rows.append(row);
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        StyleFindingRow* row = m_rows.at(i);
        // Also keeps the index within result.issues, which can be shorter than the pool of rows.
        if (i < m_shownRows)
            row->setFinding(result.issues.at(i),
                            StylePanelText::context(result.text, result.issues.at(i).range));
        row->setVisible(i < m_shownRows);
    }
    emit updated();
}

QList<StyleFindingRow*> StylePanel::rows() const
{
    // Leaves out the hidden spare rows, which still hold findings from an earlier result.
    return m_rows.mid(0, m_shownRows);
}

void StylePanel::toggle(StyleRule rule)
{
    // Starts from the stored set and not from the box, whose state Qt has already flipped by the
    // time clicked arrives.
    QSet<StyleRule> rules = enabledRules();
    if (rules.contains(rule))
        rules.remove(rule);
    else
        rules.insert(rule);
    Settings::instance().setValue(styleRulesKey, StyleRules::store(rules));
    // The box shows what is stored, also when storing changed nothing.
    m_ruleSwitches.value(rule)->setChecked(enabledRules().contains(rule));
}

void StylePanel::jump(const StyleIssue& issue)
{
    // The position is the one found in the analysed text; the sheet's id travels with it to say
    // which sheet it belongs to.
    if (m_sheet)
        EditorBus::postJump(issue.range.location, issue.range.length, m_sheet->id());
}

void StylePanel::fix(const StyleIssue& issue)
{
    // Both optionals are tested before they are dereferenced. The replacement covers fixRange,
    // which is held apart from the range that jump() uses.
    if (m_sheet && issue.fix && issue.fixRange)
        EditorBus::postReplaceRange(*issue.fix, *issue.fixRange, m_sheet->id());
}
