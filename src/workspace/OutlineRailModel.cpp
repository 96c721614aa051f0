/*
 * Keeps the heading list and caret of one sheet in step with its text. Changed word or paragraph
 * counts lead to a full rescan, while caret reports first try a bounded scan that only moves
 * offsets. Rows are matched by position as long as the number of headings is unchanged; a click
 * falls back to level and text when it is not.
 */
#include "workspace/OutlineRailModel.h"

#include "editor/EditorBus.h"
#include "library/LibrarySheet.h"

OutlineRailModel::OutlineRailModel(LibrarySheet* sheet, QObject* parent) : QObject(parent), m_sheet(sheet)
{
    if (sheet) {
        m_words = sheet->textStats().words;
        m_paragraphs = sheet->textStats().paragraphs;
        connect(sheet, &LibrarySheet::textStatsChanged, this, &OutlineRailModel::statsChanged);
    }
    // The bus is shared, so reports about other sheets arrive here too; the name is filtered here
    // and the sheet id in `caretMoved`.
    connect(&EditorBus::instance(), &EditorBus::notified, this,
            [this](const QString& name, const QVariantMap& userInfo) {
                if (name == EditorBus::caretMoved)
                    caretMoved(userInfo);
            });
    refresh();
}

std::optional<int> OutlineRailModel::currentIndex() const
{
    return OutlineHeadings::currentIndex(m_headings, m_caret);
}

void OutlineRailModel::refresh()
{
    setHeadings(m_sheet ? OutlineHeadings::scan(m_sheet->content()) : QList<Heading>());
}

void OutlineRailModel::setHeadings(const QList<Heading>& headings)
{
    m_headings = headings;
    emit headingsChanged();
}

void OutlineRailModel::takeOffsets(const QList<Heading>& scanned)
{
    // Both callers compare the sizes first, as `scanned` is indexed by the list's rows. Ids stay
    // as they were, so rows keep their identity while text above them is edited.
    bool moved = false;
    for (int i = 0; i < m_headings.size(); ++i) {
        if (m_headings[i].offset != scanned[i].offset) {
            m_headings[i].offset = scanned[i].offset;
            moved = true;
        }
    }
    if (moved)
        emit headingsChanged();
}

void OutlineRailModel::statsChanged()
{
    if (!m_sheet)
        return;
    const TextStats stats = m_sheet->textStats();
    // The stored counts are those of the last scan triggered here; equal ones skip the rescan.
    if (stats.words == m_words && stats.paragraphs == m_paragraphs)
        return;
    m_words = stats.words;
    m_paragraphs = stats.paragraphs;
    refresh();
}

void OutlineRailModel::caretMoved(const QVariantMap& userInfo)
{
    const std::optional<EditorBus::CaretMoved> moved = EditorBus::caretMovedOf(userInfo);
    if (!m_sheet || !moved || moved->sheetID != m_sheet->id())
        return;
    if (m_caret != int(moved->location)) {
        m_caret = int(moved->location);
        emit caretChanged();
    }
    // Done even when the caret offset is the same, since the text around it may have changed.
    const QList<Heading> scanned = OutlineHeadings::scanPrefix(m_sheet->content(), caretScanLimit);
    if (scanned.size() == m_headings.size())
        takeOffsets(scanned);
    else
        refresh();
}

std::optional<int> OutlineRailModel::jumpTarget(int row)
{
    if (!m_sheet || row < 0 || row >= m_headings.size())
        return std::nullopt;
    const QList<Heading> scanned = OutlineHeadings::scan(m_sheet->content());
    if (scanned.size() == m_headings.size()) {
        takeOffsets(scanned);
        return scanned[row].offset;
    }
    // Headings came or went since the list was made: the clicked one is found again by its
    // level and text, as the same occurrence of that pair.
    const Heading clicked = m_headings[row];
    const auto samePair = [&clicked](const Heading& h) {
        return h.level == clicked.level && h.text == clicked.text;
    };
    // With rows "Intro", "Notes", "Notes" of one level, a click on row 2 gives rank 1, so the loop
    // below passes the first "Notes" and returns the second.
    const qsizetype rank = std::count_if(m_headings.cbegin(), m_headings.cbegin() + row, samePair);
    // The rank had to be counted on the old list, and `clicked` is a copy, so it outlives the
    // replacement.
    setHeadings(scanned);
    qsizetype seen = 0;
    for (const Heading& heading : scanned) {
        if (samePair(heading) && seen++ == rank)
            return heading.offset;
    }
    return std::nullopt;
}

void OutlineRailModel::activate(int row)
{
    if (const std::optional<int> offset = jumpTarget(row))
        EditorBus::postJump(*offset, std::nullopt, m_sheet->id());
}
