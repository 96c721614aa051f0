/*
 * Builds a small table of word origins and a highlight check box from the library's figures for
 * one sheet. A new sheet, changed text statistics or a new authorship revision leads to refresh,
 * which empties the layout and makes rows, check box and label again, so the widget pointers hold
 * only until the next refresh. The check box and the stored setting follow each other: a toggle
 * writes the setting, and a change of the setting from elsewhere sets the box.
 */
#include "inspector/widgets/AuthorshipSection.h"

#include "inspector/InspectorLogic.h"
#include "inspector/widgets/SectionParts.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "shell/CommandTable.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

const QString showAuthorshipKey = QStringLiteral("showAuthorship");

// The colour is written with its alpha, since the default form of name() would drop it: an alpha
// of 0.4 gives "#66" before the red, green and blue digits.
QLabel* dot(const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(7, 7);
    label->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 3px;").arg(colour.name(QColor::HexArgb)));
    return label;
}

} // namespace

AuthorshipSection::AuthorshipSection(LibraryStore& library, QWidget* parent)
    : QWidget(parent), m_library(library)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    connect(&library, &LibraryStore::authorshipRevisionChanged, this, &AuthorshipSection::refresh);
    // The box may not exist while the section is empty, hence the test of m_toggle. setChecked
    // emits toggled only when the state changes, so a value that came from this box does not start
    // another round.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == showAuthorshipKey && m_toggle)
            m_toggle->setChecked(Settings::instance().boolValue(showAuthorshipKey));
    });
}

bool AuthorshipSection::eventFilter(QObject* watched, QEvent* event)
{
    // refresh installs this filter on the label alone. Returning true ends the handling of the
    // release there; other events and other buttons go on to the base class.
    if (m_toggle && watched == m_toggleLabel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_toggle->toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AuthorshipSection::setSheet(LibrarySheet* sheet)
{
    if (!SectionParts::switchSheet(this, m_sheet, sheet))
        return;
    if (sheet)
        connect(sheet, &LibrarySheet::textStatsChanged, this, &AuthorshipSection::refresh);
    refresh();
}

void AuthorshipSection::refresh()
{
    // The pointers are reset together with the widgets, so that the settings handler and the event
    // filter find no check box if the section stays empty below.
    SectionParts::clear(m_layout);
    m_rows.clear();
    m_toggle = nullptr;
    m_toggleLabel = nullptr;
    const LibraryStore::AuthorshipStats stats =
        m_sheet ? m_library.authorshipStats(m_sheet) : LibraryStore::AuthorshipStats{};
    if (stats.ai + stats.paste < 1) {
        hide();
        return;
    }
    show();
    m_layout->addWidget(SectionParts::heading(tr("Původ textu"), this));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(7);
    QColor secondary = palette().color(QPalette::WindowText);
    secondary.setAlphaF(0.4);
    const auto addRow = [&](const QString& label, qint64 count, const QColor& colour) {
        // The share is optional; without one the row shows a dash in place of a percentage.
        const std::optional<qint64> share = InspectorLogic::share(count, stats.total);
        const Row row{label, tr("%1 sl.").arg(TextTools::num(count)),
                      share ? tr("%1 %").arg(*share) : QStringLiteral("–")};
        // Read once, before the first cell is added, because adding cells makes rowCount grow and
        // the three cells must land in the same row.
        const int at = grid->rowCount();
        auto* name = new QHBoxLayout;
        name->setSpacing(6);
        name->addWidget(dot(colour, this));
        name->addWidget(SectionParts::hint(row.label, this));
        grid->addLayout(name, at, 0);
        auto* countLabel = new QLabel(row.count, this);
        grid->addWidget(countLabel, at, 1, Qt::AlignRight);
        auto* shareLabel = new QLabel(row.share, this);
        QFont bold = shareLabel->font();
        bold.setWeight(QFont::DemiBold);
        shareLabel->setFont(bold);
        grid->addWidget(shareLabel, at, 2, Qt::AlignRight);
        m_rows << row;
    };
    // The writer's own words are what remains: 200 in total with 50 and 30 from the other sources
    // leaves 120. If the two sources add up to more than the total, the row shows 0 rather than a
    // negative count.
    addRow(tr("Vlastní text"), std::max<qint64>(stats.total - stats.ai - stats.paste, 0), secondary);
    if (stats.ai >= 1)
        addRow(tr("Od asistenta"), stats.ai, QColor(175, 82, 222));
    if (stats.paste >= 1)
        addRow(tr("Vloženo"), stats.paste, QColor(0, 122, 255));
    m_layout->addLayout(grid);
    // A check box's own text keeps to one line: its words go beside it in a label that wraps
    // in the narrow column, and a click on them switches it as a click on the text would.
    const QString toggleText =
        tr("Zvýraznit v textu") + CommandTable::shortcutSuffix(CommandTable::Command::authorship);
    auto* toggleRow = new QHBoxLayout;
    toggleRow->setSpacing(6);
    m_toggle = new QCheckBox(this);
    m_toggle->setAccessibleName(toggleText);
    // Set before the connection is made, so that showing the stored value does not write it back.
    m_toggle->setChecked(Settings::instance().boolValue(showAuthorshipKey));
    connect(m_toggle, &QCheckBox::toggled, this,
            [](bool on) { Settings::instance().setValue(showAuthorshipKey, on); });
    toggleRow->addWidget(m_toggle, 0, Qt::AlignTop);
    m_toggleLabel = new QLabel(toggleText, this);
    m_toggleLabel->setWordWrap(true);
    m_toggleLabel->setBuddy(m_toggle);
    m_toggleLabel->installEventFilter(this);
    toggleRow->addWidget(m_toggleLabel, 1);
    m_layout->addLayout(toggleRow);
    m_layout->addWidget(SectionParts::caption(
        tr("Přepsaný text se počítá jako váš. Výběr označíte jako vlastní v nabídce Text."), this));
}
