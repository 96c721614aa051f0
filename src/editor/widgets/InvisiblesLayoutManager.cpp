#include "editor/widgets/InvisiblesLayoutManager.h"

#include "editor/EditorColors.h"
#include "editor/MarkdownHighlighter.h"
#include "editor/Theme.h"
#include "platform/Hyphenator.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

namespace {

constexpr QChar noBreakSpace(0x00A0);
// Paragraphs changed by one edit are laid out at once up to this many; beyond it (a new
// text, a large paste) they wait for drawing or idle time.
constexpr int eagerBlockLimit = 64;
constexpr qint64 idleSliceMs = 4;
// Paragraphs given a layout of their own since the last look for far ones: once there are
// this many, those far from what is drawn let theirs go, so that scrolling through a long
// text does not leave a layout in every paragraph it passed.
constexpr int layoutsBeforeRelease = 2048;
// The word being typed is checked once typing has paused this long (or at once when the
// typing leaves the word).
constexpr int typingPauseMs = 400;
// Marks the pieces of runs this layout hid; they stay invisible under every overlay.
constexpr int hiddenProperty = QTextFormat::UserProperty + 0x1ff;

// What a paragraph keeps of its spelling, hyphenation and language, made the first time one of
// them is asked for: most paragraphs of a long text are never drawn or hyphenated, and
// carrying these fields in every one of them would cost hundreds of bytes a paragraph.
struct BlockCaches {
    int spellRevision = -1;
    QString spellLanguage;
    QString spellText; // the text the misses were found in
    QList<SpellChecker::Miss> misses;
    // While a word is being typed: the misses shown for the text of this revision, those
    // found before carried over without asking the dictionary again.
    int carriedRevision = -1;
    QList<SpellChecker::Miss> carriedMisses;
    // Where the paragraph's words may break, for the text of one revision in one language,
    // and the line ends of its last layout that broke a word and draw a hyphen.
    int hyphenRevision = -1;
    QString hyphenLanguage;
    QList<int> hyphenBreaks;
    QString hyphenText; // the text the breaks were found in, kept while it is typed in
    QList<int> hyphenatedEnds;
    // While letters are typed into a word: the breaks found before, moved with the text, for
    // the text of this revision, until typing leaves the word or pauses.
    int carriedHyphenRevision = -1;
    QList<int> carriedHyphenBreaks;
    // What the paragraph's text says of its language, for the revision it was weighed at.
    int evidenceRevision = -1;
    QString evidenceText;
    ParagraphLanguage::Evidence evidence;
};

// Per-paragraph state that must follow the paragraph through edits elsewhere: its runs from
// the highlighter and its cached spelling result, made for a paragraph that has one of them.
// The runs live here, not in the paragraph's QTextLayout: a layout is made only for a
// paragraph that is drawn or asked about, and in a long text most never are. The paragraph's
// metrics are the block's user state: an index into the layout's list of the metrics it has
// met (a text has a handful: body, headings, quotes…), -1 (Qt's default) for the default's.
class EditorBlockData : public QTextBlockUserData {
public:
    // Whether the runs hold markup that may be hidden.
    bool markup = false;
    // The highlighter's runs, before any markup is hidden.
    QList<QTextLayout::FormatRange> runs;
    // Lives and dies with the paragraph, so that a layout holding on to the paragraph can
    // tell whether it is still there; made when a layout first holds on to it.
    std::shared_ptr<const char> lifetime;

    BlockCaches& caches()
    {
        if (!m_caches)
            m_caches = std::make_unique<BlockCaches>();
        return *m_caches;
    }
    bool hasCaches() const { return m_caches != nullptr; }
    // A paragraph that has none reads as one whose caches are all empty.
    const BlockCaches& caches() const
    {
        static const BlockCaches none;
        return m_caches ? *m_caches : none;
    }

private:
    std::unique_ptr<BlockCaches> m_caches;
};

bool holdsMarkup(const QList<QTextLayout::FormatRange>& runs)
{
    return std::any_of(runs.begin(), runs.end(), [](const QTextLayout::FormatRange& run) {
        return run.format.boolProperty(MarkdownHighlighter::MarkupProperty);
    });
}

// The look of a hidden mark: no advance and no ink. Qt scales each glyph's advance by the
// letter spacing percentage; 0 would mean "unset", so the smallest step of its fixed-point
// unit (1/64) is used, which leaves no width once the advance is rounded to that unit.
QTextCharFormat hiddenFormat(QTextCharFormat format)
{
    format.setFontLetterSpacingType(QFont::PercentageSpacing);
    format.setFontLetterSpacing(1.0 / 64);
    format.setFontWordSpacing(0);
    format.setForeground(QColor(Qt::transparent));
    format.clearProperty(QTextFormat::TextUnderlineStyle);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    format.setBackground(Qt::NoBrush);
    format.setProperty(hiddenProperty, true);
    return format;
}

// Where two lists of runs, each ordered by start, first style a position differently; -1
// when they are the same. A run that only got longer or shorter differs from its old end on.
int firstDifference(const QList<QTextLayout::FormatRange>& before,
                    const QList<QTextLayout::FormatRange>& after)
{
    int at = std::numeric_limits<int>::max();
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        if (i >= before.size()) {
            at = std::min(at, after.at(i).start);
        } else if (i >= after.size()) {
            at = std::min(at, before.at(i).start);
        } else if (!(before.at(i) == after.at(i))) {
            const QTextLayout::FormatRange& old = before.at(i);
            const QTextLayout::FormatRange& now = after.at(i);
            at = std::min(at, old.start == now.start && old.format == now.format
                                  ? std::min(old.start + old.length, now.start + now.length)
                                  : std::min(old.start, now.start));
        }
    }
    return at == std::numeric_limits<int>::max() ? -1 : std::max(0, at);
}

// A space lines may break at; a no-break space joins its neighbours into one word.
bool isBreakSpace(QChar c)
{
    return c.isSpace() && c != QChar(0x00A0) && c != QChar(0x2007) && c != QChar(0x202F);
}

// How many units two texts share at their start and, after that, at their end.
std::pair<qsizetype, qsizetype> sharedEnds(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    return {prefix, suffix};
}

// True when the two texts differ in one stretch that holds only letters on both sides.
bool onlyLettersChanged(const QString& before, const QString& after)
{
    const auto ends = sharedEnds(before, after);
    const qsizetype prefix = ends.first;
    const qsizetype suffix = ends.second;
    auto letters = [&](const QString& text) {
        for (qsizetype i = prefix; i < text.size() - suffix; ++i) {
            if (!text.at(i).isLetter())
                return false;
        }
        return true;
    };
    return letters(before) && letters(after);
}

// The misses of a paragraph after an edit, from those of its text before: only the words
// between the white space around what changed are checked again, the others keep their answer.
QList<SpellChecker::Miss> recheckedMisses(const QString& before, const QList<SpellChecker::Miss>& misses,
                                          const QString& after, const QString& language)
{
    const auto [prefix, suffix] = sharedEnds(before, after);
    if (prefix == before.size() && prefix == after.size())
        return misses;
    // Words end at white space whatever stands beyond it, and a word's neighbours decide
    // nothing across it; the space itself stays outside the stretch checked again.
    qsizetype start = prefix;
    while (start > 0 && !before.at(start - 1).isSpace())
        --start;
    qsizetype afterEnd = after.size() - suffix;
    while (afterEnd < after.size() && !after.at(afterEnd).isSpace())
        ++afterEnd;
    const qsizetype beforeEnd = afterEnd + (before.size() - after.size());
    const int delta = int(after.size() - before.size());
    QList<SpellChecker::Miss> result;
    for (const SpellChecker::Miss& miss : misses) {
        if (miss.start + miss.length <= start)
            result.append(miss);
    }
    for (SpellChecker::Miss miss :
         SpellChecker::shared().misspelled(after.mid(start, afterEnd - start), language)) {
        miss.start += int(start);
        result.append(miss);
    }
    for (SpellChecker::Miss miss : misses) {
        if (miss.start >= beforeEnd) {
            miss.start += delta;
            result.append(miss);
        }
    }
    return result;
}

// The misses of a paragraph while letters are typed into (or taken from) one of its words,
// from those found in its text before, without asking the dictionary: the others move with
// the text, and the word changed keeps its verdict, its mark stretched or shrunk with it.
QList<SpellChecker::Miss> carriedMisses(const QString& before, const QList<SpellChecker::Miss>& misses,
                                        const QString& after)
{
    const auto [prefix, suffix] = sharedEnds(before, after);
    const int changeStart = int(prefix);
    const int changeEnd = int(before.size() - suffix); // in the text before
    const int delta = int(after.size() - before.size());
    QList<SpellChecker::Miss> result;
    result.reserve(misses.size());
    for (SpellChecker::Miss miss : misses) {
        const int end = miss.start + miss.length;
        if (end < changeStart) {
            result.append(miss);
        } else if (miss.start > changeEnd) {
            miss.start += delta;
            result.append(miss);
        } else {
            // The changed letters touch the word: they are part of it.
            const int start = std::min(miss.start, changeStart);
            const int newEnd = std::max(end, changeEnd) + delta;
            if (newEnd > start)
                result.append(SpellChecker::Miss{start, newEnd - start});
        }
    }
    return result;
}

// Characters that open or close a stretch whose words are never broken (code spans, links).
bool opensGuard(QChar c)
{
    return c == u'`' || c == u'[' || c == u']' || c == u'(' || c == u')';
}

// The break points of a paragraph after letters were typed into (or taken from) one of its
// words, from those of its text before: only the white-space-delimited chunk holding the
// change is hyphenated again. None when that cannot be told locally: the change is more
// than letters, the chunk holds a code or link mark, or it had no break before (it may lie
// inside a code span or link that begins in another chunk).
std::optional<QList<int>> keptHyphenBreaks(const QString& before, const QList<int>& breaks,
                                           const QString& after, const Hyphenator& hyphenator)
{
    if (!onlyLettersChanged(before, after))
        return std::nullopt;
    const auto [prefix, suffix] = sharedEnds(before, after);
    qsizetype start = prefix;
    while (start > 0 && !before.at(start - 1).isSpace())
        --start;
    qsizetype afterEnd = after.size() - suffix;
    while (afterEnd < after.size() && !after.at(afterEnd).isSpace())
        ++afterEnd;
    const qsizetype beforeEnd = afterEnd + (before.size() - after.size());
    const QStringView chunk = QStringView(after).mid(start, afterEnd - start);
    if (std::any_of(chunk.begin(), chunk.end(), opensGuard))
        return std::nullopt;
    const auto inChunk = [&](int at) { return at > start && at < beforeEnd; };
    if (std::none_of(breaks.begin(), breaks.end(), inChunk))
        return std::nullopt;
    const int delta = int(after.size() - before.size());
    QList<int> result;
    result.reserve(breaks.size() + 4);
    for (int at : breaks) {
        if (at <= start)
            result.append(at);
    }
    for (int at : hyphenator.breaks(chunk))
        result.append(int(start) + at);
    for (int at : breaks) {
        if (at >= beforeEnd)
            result.append(at + delta);
    }
    return result;
}

// The break points of a paragraph while letters are typed into (or taken from) one of its
// words, from those found in its text before, without asking the patterns: the other words'
// breaks move with the text, and the word typed into keeps those of its breaks that still
// leave enough letters on either side.
QList<int> carriedHyphenBreaks(const QString& before, const QList<int>& breaks, const QString& after,
                               int minimumLeft, int minimumRight)
{
    const auto [prefix, suffix] = sharedEnds(before, after);
    const qsizetype beforeEnd = before.size() - suffix;
    const int delta = int(after.size() - before.size());
    qsizetype wordStart = prefix;
    while (wordStart > 0 && after.at(wordStart - 1).isLetter())
        --wordStart;
    qsizetype wordEnd = after.size() - suffix;
    while (wordEnd < after.size() && after.at(wordEnd).isLetter())
        ++wordEnd;
    QList<int> result;
    result.reserve(breaks.size());
    for (int at : breaks) {
        if (at > prefix && at < beforeEnd)
            continue; // among the letters replaced
        const int moved = at <= prefix ? at : at + delta;
        if (moved > wordStart && moved < wordEnd &&
            (moved - wordStart < minimumLeft || wordEnd - moved < minimumRight))
            continue;
        if (result.isEmpty() || result.last() < moved)
            result.append(moved);
    }
    return result;
}

// Characters beyond a word that the shaping and the line-break rules of Qt may still read.
constexpr int breakContext = 2;

// Where a line's end stops depending on the text: past the word after it (or the rest of the
// word it breaks), the spaces after that word and a little context. A line that reaches the
// end of the text depends on whatever comes to follow it, so the reach goes past the end.
int lineEndReach(const QString& text, int end)
{
    int at = end;
    while (at < text.size() && !isBreakSpace(text.at(at)))
        ++at;
    while (at < text.size() && isBreakSpace(text.at(at)))
        ++at;
    return at + breakContext;
}

// Where the text a line's end depends on begins: the start of the word the line starts in.
int lineStartContext(const QString& text, int start)
{
    int at = std::min(start, int(text.size()));
    while (at > 0 && !isBreakSpace(text.at(at - 1)))
        --at;
    return std::max(0, at - breakContext);
}

// From where on two lists of runs, each ordered by start, style the end of their texts alike
// when the text after is `delta` units longer: a position in the text after; 0 when they
// are the same throughout.
int lastDifference(const QList<QTextLayout::FormatRange>& before, const QList<QTextLayout::FormatRange>& after,
                   int delta)
{
    int at = 0;
    for (qsizetype k = 1; k <= std::max(before.size(), after.size()); ++k) {
        const QTextLayout::FormatRange* old = k <= before.size() ? &before.at(before.size() - k) : nullptr;
        const QTextLayout::FormatRange* now = k <= after.size() ? &after.at(after.size() - k) : nullptr;
        const int oldStart = old ? old->start + delta : 0;
        const int oldEnd = old ? oldStart + old->length : 0;
        const int nowEnd = now ? now->start + now->length : 0;
        if (old && now && old->format == now->format && oldEnd == nowEnd) {
            if (oldStart != now->start)
                at = std::max({at, oldStart, now->start});
        } else {
            at = std::max({at, oldEnd, nowEnd});
        }
    }
    return at;
}

// What a layout reads of a paragraph: its text, its runs and where its words may break.
struct LineInputs {
    const QString& text;
    const QList<QTextLayout::FormatRange>& runs;
    const QList<int>& breaks;
};

// Where the inputs of one layout and the next first differ (`from`), and from where on, in
// the text after, they are the same again, moved by the change in length (`to`).
struct ChangedStretch {
    int from = 0;
    int to = 0;
    int delta = 0;
};

ChangedStretch changedStretch(const LineInputs& before, const LineInputs& after)
{
    const auto [prefix, suffix] = sharedEnds(before.text, after.text);
    ChangedStretch changed{int(prefix), int(after.text.size() - suffix),
                           int(after.text.size() - before.text.size())};
    if (const int runs = firstDifference(before.runs, after.runs); runs >= 0)
        changed.from = std::min(changed.from, runs);
    changed.to = std::max(changed.to, lastDifference(before.runs, after.runs, changed.delta));
    const QList<int>& old = before.breaks;
    const QList<int>& now = after.breaks;
    qsizetype same = 0;
    while (same < old.size() && same < now.size() && old.at(same) == now.at(same))
        ++same;
    if (same < old.size())
        changed.from = std::min(changed.from, old.at(same));
    if (same < now.size())
        changed.from = std::min(changed.from, now.at(same));
    same = 0;
    while (same < old.size() && same < now.size() &&
           old.at(old.size() - 1 - same) + changed.delta == now.at(now.size() - 1 - same))
        ++same;
    if (same < old.size())
        changed.to = std::max(changed.to, old.at(old.size() - 1 - same) + changed.delta + 1);
    if (same < now.size())
        changed.to = std::max(changed.to, now.at(now.size() - 1 - same) + 1);
    return changed;
}

EditorBlockData* blockData(const QTextBlock& block, bool create)
{
    auto* data = static_cast<EditorBlockData*>(block.userData());
    if (!data && create) {
        data = new EditorBlockData;
        QTextBlock(block).setUserData(data);
    }
    return data;
}

} // namespace

InvisiblesLayoutManager::InvisiblesLayoutManager(QTextDocument* document)
    : QAbstractTextDocumentLayout(document)
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(0);
    connect(&m_idleTimer, &QTimer::timeout, this, &InvisiblesLayoutManager::idleLayout);
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(typingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, &InvisiblesLayoutManager::typingPaused);
    m_characterCount = document->characterCount();
    measureFont();
    resetBlocks();
}

void InvisiblesLayoutManager::setShowNBSP(bool show)
{
    if (m_showNBSP == show)
        return;
    m_showNBSP = show;
    emit update();
}

qreal InvisiblesLayoutManager::pageWidth() const
{
    return document()->pageSize().width();
}

qreal InvisiblesLayoutManager::columnWidth() const
{
    const qreal width = pageWidth() - 2 * m_insets.horizontal;
    // Without a page width (a view not yet shown) lines do not wrap.
    return width > 0 ? width : 1e7;
}

void InvisiblesLayoutManager::setInsets(EditorGeometry::Insets insets)
{
    if (insets == m_insets)
        return;
    const bool widthChanged = insets.horizontal != m_insets.horizontal;
    m_insets = insets;
    forgetTops(0);
    if (widthChanged)
        markAllStale();
    announceSize();
    emit update();
}

void InvisiblesLayoutManager::setDefaultParagraph(const EditorGeometry::ParagraphMetrics& paragraph)
{
    if (paragraph == m_defaultParagraph)
        return;
    m_defaultParagraph = paragraph;
    markAllStale();
    emit update();
}

EditorGeometry::ParagraphMetrics InvisiblesLayoutManager::paragraphOf(const QTextBlock& block) const
{
    if (const int kind = block.userState(); kind >= 0 && kind < int(m_paragraphKinds.size()))
        return m_paragraphKinds[size_t(kind)];
    return m_defaultParagraph;
}

int InvisiblesLayoutManager::paragraphKind(const std::optional<EditorGeometry::ParagraphMetrics>& paragraph)
{
    if (!paragraph)
        return -1;
    // Restyles hand mostly the body's metrics, paragraph after paragraph.
    if (m_lastParagraphKind >= 0 && m_paragraphKinds[size_t(m_lastParagraphKind)] == *paragraph)
        return m_lastParagraphKind;
    const auto known = std::find(m_paragraphKinds.begin(), m_paragraphKinds.end(), *paragraph);
    m_lastParagraphKind = int(known - m_paragraphKinds.begin());
    if (known == m_paragraphKinds.end())
        m_paragraphKinds.push_back(*paragraph);
    return m_lastParagraphKind;
}

void InvisiblesLayoutManager::setBlockStyle(const QTextBlock& block,
                                            const QList<QTextLayout::FormatRange>& runs,
                                            const std::optional<EditorGeometry::ParagraphMetrics>& paragraph)
{
    if (!block.isValid() || block.document() != document())
        return;
    // A keystroke restyles its paragraph and one on each side; those whose look did not
    // change keep their layout.
    const int kind = paragraphKind(paragraph);
    const bool sameParagraph = block.userState() == kind;
    const int changedFrom = sameParagraph ? firstDifference(blockRuns(block), runs) : 0;
    if (const int number = block.blockNumber();
        number < int(m_blocks.size()) && m_blocks[size_t(number)].measured && changedFrom < 0)
        return;
    // The runs wait here for the paragraph's layout, which takes them when it is made.
    QTextBlock(block).setUserState(kind);
    if (EditorBlockData* data = blockData(block, !runs.isEmpty())) {
        data->markup = holdsMarkup(runs);
        data->runs = runs;
    }
    const int number = block.blockNumber();
    if (number >= int(m_blocks.size()))
        return;
    // The old height stays until the paragraph is laid out again, so a restyle of the whole
    // text does not make the view jump. Its lines go at once: Qt's cursor reads a paragraph's
    // lines as they stand, and those of the text before an edit may reach past its end.
    m_blocks[number].laidOut = false;
    m_blocks[number].measured = false;
    QTextBlock(block).clearLayout();
    scheduleIdleLayout(number, number + 1);
    if (!sameParagraph)
        m_shapedLinesKnown = m_shapedLinesKnown && block != m_shapedBlock;
    if (changedFrom >= 0)
        repaintFrom(block, changedFrom);
}

void InvisiblesLayoutManager::repaintFrom(const QTextBlock& block, int relative)
{
    const int number = block.blockNumber();
    if (number < 0 || number >= int(m_blocks.size()))
        return;
    qreal from = 0;
    if (m_shapedLinesKnown && !m_shapedLines.empty() && !m_shapedLifetime.expired() &&
        block == m_shapedBlock) {
        // A line's break depends on the first word of the next line: the changed word's line
        // changes, and so does the line before it, or the one before the word's first line
        // when the word began on the line above. A word longer than a line fills the lines
        // it began on whatever its end does.
        const QString text = block.text();
        relative = std::clamp(relative, 0, int(text.size()));
        int wordStart = relative;
        while (wordStart > 0 && !isBreakSpace(text.at(wordStart - 1)))
            --wordStart;
        const auto lineOf = [this](int position) {
            const auto holding =
                std::upper_bound(m_shapedLines.begin(), m_shapedLines.end(), position,
                                 [](int at, const LineSlot& line) { return at < line.start; });
            return std::max<qsizetype>(0, (holding - m_shapedLines.begin()) - 1);
        };
        const qsizetype first = std::max<qsizetype>(0, std::max(lineOf(wordStart), lineOf(relative) - 1) - 1);
        from = m_shapedLines[size_t(first)].top;
    }
    const qreal top = blockTop(number);
    emit update(
        QRectF(0, top + from, pageWidth(), std::max<qreal>(0, m_blocks[size_t(number)].height - from)));
}

QList<QTextLayout::FormatRange> InvisiblesLayoutManager::blockRuns(const QTextBlock& block) const
{
    const EditorBlockData* data = blockData(block, false);
    return data ? data->runs : QList<QTextLayout::FormatRange>();
}

QList<QTextLayout::FormatRange> InvisiblesLayoutManager::shownRuns(const QTextBlock& block) const
{
    const EditorBlockData* data = blockData(block, false);
    if (!data)
        return {};
    if (!data->markup || !m_hideMarkup)
        return data->runs;
    const int blockStart = block.position();
    const int revealStart = m_reveal.location - blockStart;
    const int revealEnd = m_reveal.end() - blockStart;
    QList<QTextLayout::FormatRange> shown;
    for (const QTextLayout::FormatRange& run : data->runs) {
        if (!run.format.boolProperty(MarkdownHighlighter::MarkupProperty)) {
            shown.append(run);
            continue;
        }
        // The part inside the revealed range stays; the parts before and after it hide.
        const int start = run.start;
        const int end = run.start + run.length;
        const int keptStart = std::clamp(revealStart, start, end);
        const int keptEnd = std::clamp(revealEnd, keptStart, end);
        if (keptStart > start)
            shown.append({start, keptStart - start, hiddenFormat(run.format)});
        if (keptEnd > keptStart)
            shown.append({keptStart, keptEnd - keptStart, run.format});
        if (end > keptEnd)
            shown.append({keptEnd, end - keptEnd, hiddenFormat(run.format)});
    }
    return shown;
}

void InvisiblesLayoutManager::reshowMarkup(TextRange range)
{
    if (range.length <= 0 && range.location >= m_characterCount - 1)
        range.location = std::max(0, m_characterCount - 2);
    int relaidOut = 0;
    for (QTextBlock block = document()->findBlock(std::max(0, range.location)); block.isValid();
         block = block.next()) {
        if (block.position() > range.end() || (block.position() == range.end() && range.length > 0))
            break;
        const EditorBlockData* data = blockData(block, false);
        if (!data || !data->markup)
            continue;
        if (block == m_shapedBlock)
            m_shapedLinesKnown = false;
        const int number = block.blockNumber();
        if (number >= int(m_blocks.size()))
            continue;
        // The paragraphs the caret leaves and enters change width at once, not in idle time.
        if (++relaidOut <= eagerBlockLimit) {
            layoutBlock(block);
        } else {
            m_blocks[size_t(number)].laidOut = false;
            m_blocks[size_t(number)].measured = false;
            block.clearLayout();
            scheduleIdleLayout(number, number + 1);
        }
    }
    announceSize();
    emit update();
}

void InvisiblesLayoutManager::setHideMarkup(bool hide)
{
    if (hide == m_hideMarkup)
        return;
    m_hideMarkup = hide;
    reshowMarkup({0, m_characterCount});
}

void InvisiblesLayoutManager::setRevealRange(TextRange range)
{
    const TextRange previous = std::exchange(m_reveal, range);
    if (!m_hideMarkup || previous == range)
        return;
    reshowMarkup(previous);
    reshowMarkup(range);
}

void InvisiblesLayoutManager::setMarks(MarkLayer layer, const MarkedRanges<QTextCharFormat>& marks)
{
    // No marks before and none now, as on most keystrokes: nothing to repaint.
    if (marks.isEmpty() && m_marks[int(layer)].isEmpty())
        return;
    m_marks[int(layer)] = marks;
    emit update();
}

void InvisiblesLayoutManager::setSpellLanguage(const QString& language)
{
    if (language == m_spellLanguage)
        return;
    m_spellLanguage = language;
    emit update();
}

void InvisiblesLayoutManager::measureFont()
{
    m_measuring.reset();
    m_ringMetrics.clear();
    m_hyphenWidths.clear();
    const QFontMetricsF metrics(document()->defaultFont(), paintDevice());
    m_averageCharWidth = std::max<qreal>(1, metrics.averageCharWidth());
    m_naturalLineHeight = std::max<qreal>(1, metrics.height() + metrics.leading());
}

qreal InvisiblesLayoutManager::estimatedHeight(const QTextBlock& block) const
{
    const EditorGeometry::ParagraphMetrics paragraph = paragraphOf(block);
    const qreal lines = std::max<qreal>(1, std::ceil(block.length() * m_averageCharWidth / columnWidth()));
    const qreal before = block.blockNumber() > 0 ? paragraph.spacingBefore : 0;
    return before + lines * EditorGeometry::lineAdvance(m_naturalLineHeight, paragraph) +
           paragraph.spacingAfter;
}

void InvisiblesLayoutManager::resetBlocks()
{
    m_shapedLinesKnown = false;
    m_blocks.assign(size_t(document()->blockCount()), BlockInfo{});
    int i = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next(), ++i)
        m_blocks[size_t(i)].height = estimatedHeight(b);
    m_tops.assign(m_blocks.size(), 0);
    forgetTops(0);
    scheduleIdleLayout(0, int(m_blocks.size()));
}

void InvisiblesLayoutManager::markAllStale()
{
    m_shapedLinesKnown = false;
    m_keptEnds = {};
    for (BlockInfo& info : m_blocks) {
        info.laidOut = false;
        info.measured = false;
    }
    scheduleIdleLayout(0, int(m_blocks.size()));
}

qreal InvisiblesLayoutManager::lineAdvanceExtra(const QTextBlock& block, const QTextLine& line) const
{
    return EditorGeometry::lineAdvance(line.height(), paragraphOf(block)) - line.height();
}

bool InvisiblesLayoutManager::layoutBlock(const QTextBlock& block)
{
    const int number = block.blockNumber();
    if (number < 0 || number >= int(m_blocks.size()))
        return false;
    if (!m_blocks[size_t(number)].laidOut && ++m_layoutsMade == layoutsBeforeRelease)
        QMetaObject::invokeMethod(this, &InvisiblesLayoutManager::releaseFarLayouts, Qt::QueuedConnection);
    QTextLayout* layout = block.layout();
    const QList<QTextLayout::FormatRange> shown = shownRuns(block);
    if (layout->formats() != shown) {
        layout->setFormats(shown);
        // Qt notes new formats as a change of the paragraph and would report it with the next
        // edit, stretching that edit over every paragraph laid out since. Taking the note now
        // keeps edits their own size; the paragraph is being laid out anyway.
        const QScopedValueRollback<bool> restyling(m_takingStyleNote, true);
        document()->markContentsDirty(block.position(), block.length());
    }
    return placeLines(block, layout, true);
}

bool InvisiblesLayoutManager::measureBlock(const QTextBlock& block)
{
    const int number = block.blockNumber();
    if (number < 0 || number >= int(m_blocks.size()))
        return false;
    // The paragraph's own layout is made only once it is drawn or asked about: a scratch
    // layout finds the height of one that is not, and keeps nothing of it.
    if (!m_measuring) {
        m_measuring = std::make_unique<QTextLayout>();
        m_measuring->setFont(QFont(document()->defaultFont(), paintDevice()));
    }
    m_measuring->setText(block.text());
    m_measuring->setFormats(shownRuns(block));
    const bool changed = placeLines(block, m_measuring.get(), false);
    m_measuring->clearLayout();
    // Lines of an earlier look the paragraph no longer shows.
    QTextBlock(block).clearLayout();
    return changed;
}

void InvisiblesLayoutManager::releaseFarLayouts()
{
    m_layoutsMade = 0;
    const qreal margin = 2 * std::max<qreal>(m_paintedRect.height(), 1000);
    const qreal top = m_paintedRect.top() - margin;
    const qreal bottom = m_paintedRect.bottom() + margin;
    for (int number = 0; number < int(m_blocks.size()); ++number) {
        BlockInfo& info = m_blocks[size_t(number)];
        if (!info.laidOut)
            continue;
        const qreal blockTopAt = blockTop(number);
        if (blockTopAt + info.height >= top && blockTopAt <= bottom)
            continue;
        QTextBlock block = document()->findBlockByNumber(number);
        if (!block.isValid() || block == m_shapedBlock)
            continue;
        // Its height stays known; the layout is made again when it is drawn.
        info.laidOut = false;
        block.clearLayout();
        if (!block.layout()->formats().isEmpty()) {
            block.layout()->setFormats({});
            const QScopedValueRollback<bool> restyling(m_takingStyleNote, true);
            document()->markContentsDirty(block.position(), block.length());
        }
    }
}

bool InvisiblesLayoutManager::ensureHeight(const QTextBlock& block)
{
    const int number = block.blockNumber();
    if (number < 0 || number >= int(m_blocks.size()) || m_blocks[size_t(number)].measured)
        return false;
    // Paragraphs in or near the part of the text last drawn are drawn soon: they get their
    // own layout at once.
    const qreal top = blockTop(number);
    const qreal margin = m_paintedRect.height();
    const bool nearDrawn = m_paintedRect.isValid() && top < m_paintedRect.bottom() + margin &&
                           top + m_blocks[size_t(number)].height > m_paintedRect.top() - margin;
    return nearDrawn || block == m_shapedBlock ? layoutBlock(block) : measureBlock(block);
}

bool InvisiblesLayoutManager::placeLines(const QTextBlock& block, QTextLayout* layout, bool own)
{
    const int number = block.blockNumber();
    const EditorGeometry::ParagraphMetrics paragraph = paragraphOf(block);
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(paragraph.justify ? Qt::AlignJustify : Qt::AlignLeft);
    layout->setTextOption(option);

    const qreal width = columnWidth();
    qreal y = number > 0 ? paragraph.spacingBefore : 0;
    int index = 0;
    const bool typedIn = own && !m_shapedLifetime.expired() && block == m_shapedBlock;
    if (typedIn)
        m_shapedLines.clear();
    const QList<int> breaks = hyphenBreaks(block, paragraph.hyphenation);
    const QString text = breaks.isEmpty() ? QString() : block.text();
    const QList<QTextLayout::FormatRange> runs = breaks.isEmpty() ? QList<QTextLayout::FormatRange>() : layout->formats();
    // The paragraph being typed in: its lines that the change leaves alone end as they ended.
    const bool keepsEnds = typedIn && !breaks.isEmpty();
    std::optional<ChangedStretch> edit;
    if (keepsEnds && !m_keptEnds.lines.empty() && m_keptEnds.paragraph == paragraph)
        edit = changedStretch({m_keptEnds.text, m_keptEnds.runs, m_keptEnds.breaks}, {text, runs, breaks});
    const auto keptEnd = [&](int start, qreal lineWidth) -> const KeptLineEnd* {
        // Before the change a line keeps its start; after it, it starts where it started,
        // moved with the text.
        const bool before = start < edit->from;
        const int oldStart = before ? start : start - edit->delta;
        const auto kept = std::lower_bound(m_keptEnds.lines.begin(), m_keptEnds.lines.end(), oldStart,
                                           [](const KeptLineEnd& line, int at) { return line.start < at; });
        if (kept == m_keptEnds.lines.end() || kept->start != oldStart || kept->width != lineWidth)
            return nullptr;
        const bool untouched =
            before ? kept->reach <= edit->from : kept->from + edit->delta >= edit->to;
        return untouched ? &*kept : nullptr;
    };
    std::vector<KeptLineEnd> ends;
    QList<int> hyphenated;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        const int start = line.textStart();
        if (typedIn)
            m_shapedLines.push_back({start, index == 0 ? 0 : y});
        line.setLeadingIncluded(true);
        const qreal indent = index == 0 ? paragraph.firstLineIndent : 0;
        const qreal lineWidth = std::max<qreal>(1, width - indent);
        LineEndChoice choice;
        const KeptLineEnd* kept = edit ? keptEnd(start, lineWidth) : nullptr;
        if (kept && endLineAsBefore(layout, line, lineWidth, kept->choice, kept->length)) {
            choice = kept->choice;
            if (choice.at >= 0)
                choice.at += start - kept->start;
        } else {
            line.setLineWidth(lineWidth);
            if (!breaks.isEmpty())
                choice = hyphenateLineEnd(text, layout, line, lineWidth, breaks);
        }
        if (choice.at >= 0)
            hyphenated.append(choice.at);
        if (keepsEnds) {
            const int length = line.textLength();
            ends.push_back({start, length, lineStartContext(text, start), lineEndReach(text, start + length),
                            lineWidth, choice});
        }
        const qreal natural = line.height();
        const qreal advance = EditorGeometry::lineAdvance(natural, paragraph);
        // Extra line height goes above the glyphs, so the text sits at the bottom of its line.
        line.setPosition(QPointF(m_insets.horizontal + indent, y + advance - natural));
        y += advance;
        ++index;
    }
    layout->endLayout();
    QTextBlock(block).setLineCount(layout->lineCount());
    // The hyphens drawn belong to the paragraph's own layout; a measured one has none.
    if (!own)
        hyphenated.clear();
    if (EditorBlockData* data = blockData(block, !hyphenated.isEmpty());
        data && (!hyphenated.isEmpty() || data->hasCaches()))
        data->caches().hyphenatedEnds = hyphenated;
    if (keepsEnds)
        m_keptEnds = {text, runs, breaks, paragraph, std::move(ends)};
    else if (typedIn)
        m_keptEnds = {};
    if (typedIn)
        m_shapedLinesKnown = true;

    const qreal height = y + paragraph.spacingAfter;
    BlockInfo& info = m_blocks[size_t(number)];
    const bool changed = !qFuzzyCompare(info.height + 1, height + 1);
    const bool edited = std::exchange(info.edited, false);
    const qreal oldHeight = std::exchange(info.height, height);
    info.laidOut = own;
    info.measured = true;
    if (changed) {
        heightChanged(number, height - oldHeight);
        // An edited paragraph that grew or shrank moves everything below it; the edit has
        // already repainted the paragraph down to its old end.
        if (edited)
            emit update(QRectF(0, blockTop(number) + std::min(oldHeight, height), pageWidth(), 1e9));
    }
    return changed;
}

QList<int> InvisiblesLayoutManager::hyphenBreaks(const QTextBlock& block, QString language)
{
    if (language.isEmpty())
        return {};
    // With the spelling language recognised per paragraph, hyphenation follows the paragraph's
    // language once the dictionaries can tell it.
    if (m_spellLanguage == u"auto" && SpellChecker::shared().prepare(m_spellLanguage, nullptr, {}))
        language = paragraphLanguage(block);
    EditorBlockData* data = blockData(block, true);
    BlockCaches& cached = data->caches();
    const int revision = block.revision();
    if (cached.hyphenLanguage == language) {
        if (cached.hyphenRevision == revision)
            return cached.hyphenBreaks;
        if (cached.carriedHyphenRevision == revision)
            return cached.carriedHyphenBreaks;
    }
    auto known = m_hyphenators.constFind(language);
    if (known == m_hyphenators.cend())
        known = m_hyphenators.insert(language, Hyphenator::forLanguage(language));
    const std::shared_ptr<const Hyphenator>& hyphenator = *known;
    const QString text = block.text();
    const bool typedIn = !m_shapedLifetime.expired() && block == m_shapedBlock;
    const bool found = hyphenator && typedIn && cached.hyphenLanguage == language && !cached.hyphenText.isNull();
    // Letters typed into a word: its breaks are looked for once typing leaves it or pauses.
    if (found && m_typingPause.isActive() && onlyLettersChanged(cached.hyphenText, text)) {
        cached.carriedHyphenBreaks = carriedHyphenBreaks(cached.hyphenText, cached.hyphenBreaks, text,
                                                        hyphenator->minimumLeft(), hyphenator->minimumRight());
        cached.carriedHyphenRevision = revision;
        return cached.carriedHyphenBreaks;
    }
    std::optional<QList<int>> kept;
    if (found)
        kept = keptHyphenBreaks(cached.hyphenText, cached.hyphenBreaks, text, *hyphenator);
    cached.hyphenBreaks = kept ? *kept : hyphenator ? hyphenator->breaks(text) : QList<int>();
    cached.hyphenText = typedIn ? text : QString();
    cached.hyphenRevision = revision;
    cached.hyphenLanguage = language;
    cached.carriedHyphenRevision = -1;
    cached.carriedHyphenBreaks.clear();
    return cached.hyphenBreaks;
}

void InvisiblesLayoutManager::settleHyphenation(const QTextBlock& block)
{
    EditorBlockData* data = blockData(block, false);
    const int number = block.blockNumber();
    if (!data || data->caches().carriedHyphenRevision < 0 || number < 0 || number >= int(m_blocks.size()))
        return;
    data->caches().carriedHyphenRevision = -1;
    data->caches().carriedHyphenBreaks.clear();
    if (!m_blocks[size_t(number)].laidOut) {
        // Its next layout finds the breaks.
        m_blocks[size_t(number)].measured = false;
        scheduleIdleLayout(number, number + 1);
        return;
    }
    const QList<int> before = data->caches().hyphenatedEnds;
    m_blocks[size_t(number)].edited = true;
    layoutBlock(block);
    if (blockData(block, false)->caches().hyphenatedEnds != before)
        emit update(QRectF(0, blockTop(number), pageWidth(), m_blocks[size_t(number)].height));
}

qreal InvisiblesLayoutManager::hyphenWidth(const QFont& font)
{
    if (const auto known = m_hyphenWidths.constFind(font); known != m_hyphenWidths.constEnd())
        return *known;
    const qreal width = QFontMetricsF(font, paintDevice()).horizontalAdvance(QLatin1Char('-'));
    m_hyphenWidths.insert(font, width);
    return width;
}

InvisiblesLayoutManager::LineEndChoice InvisiblesLayoutManager::hyphenateLineEnd(const QString& text,
                                                                                 QTextLayout* layout,
                                                                                 QTextLine& line, qreal lineWidth,
                                                                                 const QList<int>& breaks)
{
    // Qt broke the line at the last space that fits. When the next word has a break point
    // whose first part fits together with a hyphen, the line takes that part: the longest
    // such part wins. The document keeps its text; the hyphen is only drawn.
    const int start = line.textStart();
    const int end = start + line.textLength();
    if (end >= text.size() || end <= start || !isBreakSpace(text.at(end - 1)))
        return {};
    int wordEnd = end;
    while (wordEnd < text.size() && !isBreakSpace(text.at(wordEnd)))
        ++wordEnd;
    auto candidate = std::lower_bound(breaks.begin(), breaks.end(), wordEnd);
    if (candidate == breaks.begin() || *std::prev(candidate) <= end)
        return {};
    // Qt fills a line by a number of glyphs only up to its last break opportunity: for the
    // moment of the trial every character is one.
    const QTextOption option = layout->textOption();
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    layout->setTextOption(anywhere);
    const QList<QTextLayout::FormatRange> runs = layout->formats();
    const QFont base = document()->defaultFont();
    // The width of a hyphen after the letter before a break, in that letter's font; the
    // breaks of one word mostly share it.
    const QTextLayout::FormatRange* lastRun = nullptr;
    qreal lastHyphen = -1;
    const auto hyphenAfter = [&](int relative) {
        const QTextLayout::FormatRange* holding = nullptr;
        for (const QTextLayout::FormatRange& run : runs) {
            if (relative >= run.start && relative < run.start + run.length)
                holding = &run;
        }
        if (lastHyphen < 0 || holding != lastRun) {
            lastRun = holding;
            lastHyphen = hyphenWidth(holding ? holding->format.font().resolve(base) : base);
        }
        return lastHyphen;
    };
    // A trial that ran out of width showed that no more than `fitting` characters fit beside
    // a hyphen of `fittingHyphen`: a longer part beside as wide a hyphen cannot fit either.
    int fitting = std::numeric_limits<int>::max();
    qreal fittingHyphen = 0;
    LineEndChoice choice;
    bool found = false;
    while (!found && candidate != breaks.begin()) {
        --candidate;
        const int at = *candidate;
        if (at <= end)
            break;
        const qreal hyphen = hyphenAfter(at - 1);
        // Glyphs, not characters, are counted: a ligature takes two characters in one.
        const int columns = at - start;
        if (columns > fitting && hyphen >= fittingHyphen)
            continue;
        line.setNumColumns(columns, lineWidth - hyphen);
        // Fewer characters than asked for means the width ran out: no glyph holds less
        // than one character.
        const int filled = line.textLength();
        int asked = columns;
        if (filled != columns) {
            asked = 2 * columns - filled;
            line.setNumColumns(asked, lineWidth - hyphen);
        }
        found = line.textLength() == columns && line.naturalTextWidth() + hyphen <= lineWidth;
        if (found) {
            choice = {at, asked, hyphen};
        } else if (filled < columns && filled < fitting) {
            fitting = filled;
            fittingHyphen = hyphen;
        }
    }
    layout->setTextOption(option);
    if (!found)
        line.setLineWidth(lineWidth);
    return choice;
}

bool InvisiblesLayoutManager::endLineAsBefore(QTextLayout* layout, QTextLine& line, qreal lineWidth,
                                              const LineEndChoice& choice, int length)
{
    if (choice.at < 0) {
        line.setLineWidth(lineWidth);
        return line.textLength() == length;
    }
    const QTextOption option = layout->textOption();
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    layout->setTextOption(anywhere);
    line.setNumColumns(choice.columns, lineWidth - choice.hyphen);
    layout->setTextOption(option);
    return line.textLength() == length && line.naturalTextWidth() + choice.hyphen <= lineWidth;
}

QList<int> InvisiblesLayoutManager::hyphenatedLineEnds(const QTextBlock& block) const
{
    const_cast<InvisiblesLayoutManager*>(this)->ensureLaidOut(block);
    const EditorBlockData* data = blockData(block, false);
    return data ? data->caches().hyphenatedEnds : QList<int>();
}

void InvisiblesLayoutManager::drawHyphens(QPainter* painter, const QTextBlock& block, qreal top,
                                          const QRectF& clip)
{
    const EditorBlockData* data = blockData(block, false);
    if (!data || data->caches().hyphenatedEnds.isEmpty())
        return;
    const QTextLayout* layout = block.layout();
    const QList<QTextLayout::FormatRange> runs = layout->formats();
    painter->save();
    for (int at : data->caches().hyphenatedEnds) {
        const QTextLine line = layout->lineForTextPosition(at - 1);
        // A keystroke repaints a few lines of its paragraph.
        if (!line.isValid() || top + line.y() > clip.bottom() || top + line.y() + line.height() < clip.top())
            continue;
        QTextCharFormat format;
        for (const QTextLayout::FormatRange& run : runs) {
            if (at - 1 >= run.start && at - 1 < run.start + run.length)
                format = run.format;
        }
        painter->setFont(format.font().resolve(document()->defaultFont()));
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            painter->setPen(format.foreground().color());
        painter->drawText(QPointF(line.cursorToX(at), top + line.y() + line.ascent()), QStringLiteral("-"));
    }
    painter->restore();
}

void InvisiblesLayoutManager::keepShaped(const QTextBlock& block)
{
    // Qt drops a paragraph's shaped glyphs after each layout, and the caret, the paint and
    // the rings would each shape it again. Only the paragraph being typed in keeps them: for
    // every paragraph they would cost tens of bytes a character.
    const bool known = !m_shapedLifetime.expired();
    if (known && block == m_shapedBlock)
        return;
    const QTextBlock left = known ? m_shapedBlock : QTextBlock();
    if (known)
        m_shapedBlock.layout()->setCacheEnabled(false);
    m_shapedBlock = block;
    m_shapedLifetime.reset();
    m_shapedLines.clear();
    m_shapedLinesKnown = false;
    m_keptEnds = {};
    // Typing went on elsewhere: the paragraph left breaks its words as they stand.
    if (left.isValid())
        settleHyphenation(left);
    if (!block.isValid())
        return;
    std::shared_ptr<const char>& lifetime = blockData(block, true)->lifetime;
    if (!lifetime)
        lifetime = std::make_shared<const char>();
    m_shapedLifetime = lifetime;
    block.layout()->setCacheEnabled(true);
}

void InvisiblesLayoutManager::ensureLaidOut(const QTextBlock& block)
{
    if (m_holdingLayouts)
        return;
    const int number = block.blockNumber();
    if (number >= 0 && number < int(m_blocks.size()) && !m_blocks[size_t(number)].laidOut)
        layoutBlock(block);
}

void InvisiblesLayoutManager::heightChanged(int blockNumber, qreal delta)
{
    // Typing that wraps a line moves every paragraph below: the tops known below the
    // paragraph typed in move by what it did, without being written again.
    if (blockNumber + 1 < m_topsValid && moveShift(blockNumber))
        m_shift += delta;
    else
        forgetTops(blockNumber + 1);
    if (!m_sizeAnnouncePending) {
        m_sizeAnnouncePending = true;
        QMetaObject::invokeMethod(this, &InvisiblesLayoutManager::announceSize, Qt::QueuedConnection);
    }
}

void InvisiblesLayoutManager::announceSize()
{
    m_sizeAnnouncePending = false;
    const QSizeF size = documentSize();
    if (size.height() != m_announcedHeight) {
        m_announcedHeight = size.height();
        emit documentSizeChanged(size);
    }
}

void InvisiblesLayoutManager::forgetTops(int fromBlock) const
{
    m_topsValid = std::max(0, std::min(m_topsValid, fromBlock));
    if (m_shiftFrom >= 0 && m_topsValid <= m_shiftFrom + 1) {
        m_shiftFrom = -1;
        m_shift = 0;
    }
}

bool InvisiblesLayoutManager::moveShift(int blockNumber)
{
    // Moved by rewriting the tops between its old and its new place; those of a far place
    // are worked out again instead.
    constexpr int nearby = 4096;
    if (blockNumber < 0 || blockNumber + 1 >= m_topsValid)
        return false;
    if (m_shiftFrom < 0) {
        m_shiftFrom = blockNumber;
        m_shift = 0;
        return true;
    }
    if (std::abs(blockNumber - m_shiftFrom) > nearby)
        return false;
    for (int i = m_shiftFrom + 1; i <= blockNumber; ++i)
        m_tops[size_t(i)] += m_shift;
    for (int i = blockNumber + 1; i <= m_shiftFrom; ++i)
        m_tops[size_t(i)] -= m_shift;
    m_shiftFrom = blockNumber;
    return true;
}

qreal InvisiblesLayoutManager::keptTop(int blockNumber) const
{
    const qreal top = m_tops[size_t(blockNumber)];
    return m_shiftFrom >= 0 && blockNumber > m_shiftFrom ? top + m_shift : top;
}

qreal InvisiblesLayoutManager::blockTop(int blockNumber) const
{
    if (blockNumber < 0 || m_blocks.empty())
        return m_insets.vertical;
    blockNumber = std::min(blockNumber, int(m_blocks.size()) - 1);
    if (m_tops.size() != m_blocks.size()) {
        m_tops.assign(m_blocks.size(), 0);
        forgetTops(0);
    }
    for (int i = m_topsValid; i <= blockNumber; ++i) {
        const qreal top = i == 0 ? m_insets.vertical : keptTop(i - 1) + m_blocks[size_t(i - 1)].height;
        m_tops[size_t(i)] = m_shiftFrom >= 0 && i > m_shiftFrom ? top - m_shift : top;
    }
    m_topsValid = std::max(m_topsValid, blockNumber + 1);
    return keptTop(blockNumber);
}

int InvisiblesLayoutManager::blockNumberAt(qreal y) const
{
    if (m_blocks.empty())
        return -1;
    // The tops are known down to the last edit; after one, only those down to `y` are worked
    // out again, not those of every paragraph below it.
    const int last = int(m_blocks.size()) - 1;
    blockTop(0);
    while (m_topsValid <= last && keptTop(m_topsValid - 1) <= y)
        blockTop(std::min(last, m_topsValid + 63));
    // The first paragraph whose top lies below `y`.
    int low = 0;
    int high = m_topsValid;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (keptTop(middle) <= y)
            low = middle + 1;
        else
            high = middle;
    }
    return std::max(0, low - 1);
}

qreal InvisiblesLayoutManager::contentBottom() const
{
    if (m_blocks.empty())
        return m_insets.vertical;
    const int last = int(m_blocks.size()) - 1;
    return blockTop(last) + m_blocks[size_t(last)].height;
}

QSizeF InvisiblesLayoutManager::documentSize() const
{
    return QSizeF(std::max<qreal>(0, pageWidth()), contentBottom() + m_insets.vertical);
}

QRectF InvisiblesLayoutManager::frameBoundingRect(QTextFrame*) const
{
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF InvisiblesLayoutManager::blockBoundingRect(const QTextBlock& block) const
{
    const int number = block.blockNumber();
    if (!block.isValid() || number >= int(m_blocks.size()))
        return QRectF();
    const_cast<InvisiblesLayoutManager*>(this)->ensureLaidOut(block);
    return QRectF(0, blockTop(number), pageWidth(), m_blocks[size_t(number)].height);
}

int InvisiblesLayoutManager::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    auto* self = const_cast<InvisiblesLayoutManager*>(this);
    const int number = blockNumberAt(point.y());
    if (number < 0)
        return -1;
    const QTextBlock block = document()->findBlockByNumber(number);
    self->ensureLaidOut(block);
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0)
        return block.position();
    const qreal localY = point.y() - blockTop(number);
    QTextLine line = layout->lineAt(0);
    for (int i = 1; i < layout->lineCount(); ++i) {
        const QTextLine next = layout->lineAt(i);
        if (next.y() - lineAdvanceExtra(block, next) > localY)
            break;
        line = next;
    }
    if (accuracy == Qt::ExactHit && (point.x() < line.x() || point.x() > line.x() + line.naturalTextWidth() ||
                                     localY < line.y() || localY > line.y() + line.height()))
        return -1;
    return block.position() + line.xToCursor(point.x());
}

void InvisiblesLayoutManager::documentChanged(int from, int charsRemoved, int charsAdded)
{
    if (m_takingStyleNote)
        return;
    const int oldCount = m_characterCount;
    m_characterCount = document()->characterCount();
    // Qt asks for a fresh layout of the same text (new page width, default font, layout) as
    // a change of the whole text that removes nothing; a real insertion changes the length.
    const bool isEdit =
        !(from == 0 && charsRemoved == 0 && charsAdded == m_characterCount && oldCount == m_characterCount);
    const qreal width = pageWidth();

    if (!isEdit) {
        // A new page width or default font: the same text, laid out afresh.
        measureFont();
        m_lastWidth = width;
        forgetTops(0);
        markAllStale();
        announceSize();
        emit update();
        return;
    }

    for (auto& layer : m_marks)
        layer.adjust(from, charsRemoved, charsAdded);
    // The revealed paragraph grows with what is typed into it until the edit cycle names the
    // new one.
    {
        int start = m_reveal.location;
        int end = m_reveal.end();
        const int delta = charsAdded - charsRemoved;
        if (from + charsRemoved <= start && from < start) {
            start += delta;
            end += delta;
        } else if (from <= end) {
            start = std::min(start, from);
            end = std::max(from + charsAdded, end + delta);
        }
        m_reveal = {std::max(0, start), std::max(0, end - std::max(0, start))};
    }

    const int newBlockCount = document()->blockCount();
    const int oldBlockCount = int(m_blocks.size());
    const QTextBlock firstBlock = document()->findBlock(from);
    const QTextBlock lastBlock = document()->findBlock(std::min(from + charsAdded, m_characterCount - 1));
    const int first = firstBlock.isValid() ? firstBlock.blockNumber() : 0;
    const int last = lastBlock.isValid() ? lastBlock.blockNumber() : newBlockCount - 1;
    const int newAffected = last - first + 1;
    const int oldAffected = newAffected - (newBlockCount - oldBlockCount);
    if (oldAffected < 1 || first + oldAffected > oldBlockCount) {
        resetBlocks();
        announceSize();
        emit update();
        return;
    }

    if (newAffected == 1 && oldAffected == 1) {
        // Typing within one paragraph: the restyle that follows the edit gives the paragraph
        // new runs, so laying it out now would be undone at once. It keeps its height until
        // it is next asked for (the caret's place, at the latest the paint), and is laid out
        // once, with its new look.
        BlockInfo& info = m_blocks[size_t(first)];
        info.laidOut = false;
        info.measured = false;
        info.edited = true;
        keepShaped(firstBlock);
        m_typingPause.start();
        // The paragraphs below move only if its height changes, which its layout tells.
        scheduleIdleLayout(first, first + 1);
        repaintFrom(firstBlock, from - firstBlock.position());
        return;
    }
    m_shapedLinesKnown = false;
    m_keptEnds = {};
    // The paragraphs waiting below the change move with it; the new ones wait too.
    if (m_staleEnd > first)
        m_staleEnd = std::max(first, m_staleEnd + newAffected - oldAffected);
    m_staleEnd = std::max(m_staleEnd, last + 1);
    // The tops known below the change move with it by what its paragraphs add to the height,
    // unless they are m_shift off from another paragraph than those it replaces.
    if (m_shiftFrom >= 0 && (m_shiftFrom < first || m_shiftFrom >= first + oldAffected))
        moveShift(first);
    const bool topsKnownBelow =
        m_topsValid > first + oldAffected &&
        (m_shiftFrom < 0 || (m_shiftFrom >= first && m_shiftFrom < first + oldAffected));
    const qreal carriedShift = m_shiftFrom >= 0 ? m_shift : 0;
    const int topsValidBefore = m_topsValid;
    qreal heightBefore = 0;
    for (int i = first; i < first + oldAffected; ++i)
        heightBefore += m_blocks[size_t(i)].height;
    // One move of the paragraphs below, not two.
    const int added = newAffected - oldAffected;
    if (added > 0)
        m_blocks.insert(m_blocks.begin() + first, size_t(added), BlockInfo{});
    else if (added < 0)
        m_blocks.erase(m_blocks.begin() + first, m_blocks.begin() + first - added);
    std::fill(m_blocks.begin() + first, m_blocks.begin() + first + newAffected, BlockInfo{});
    if (topsKnownBelow && added > 0)
        m_tops.insert(m_tops.begin() + first + 1, size_t(added), 0);
    else if (topsKnownBelow && added < 0)
        m_tops.erase(m_tops.begin() + first + 1, m_tops.begin() + first + 1 - added);
    else
        m_tops.resize(m_blocks.size());
    // Until the new paragraphs have their heights, the tops are known down to the first.
    forgetTops(first + 1);
    QTextBlock block = firstBlock;
    for (int i = first; i <= last && block.isValid(); ++i, block = block.next())
        m_blocks[size_t(i)].height = estimatedHeight(block);
    if (newAffected <= eagerBlockLimit) {
        block = firstBlock;
        for (int i = first; i <= last && block.isValid(); ++i, block = block.next())
            layoutBlock(block);
    } else {
        scheduleIdleLayout(first, last + 1);
    }
    if (topsKnownBelow && m_topsValid == first + 1) {
        qreal heightAfter = 0;
        for (int i = first; i <= last; ++i)
            heightAfter += m_blocks[size_t(i)].height;
        blockTop(last);
        m_shiftFrom = last;
        m_shift = carriedShift + heightAfter - heightBefore;
        m_topsValid = topsValidBefore + added;
    }
    const bool structureChanged = newBlockCount != oldBlockCount;
    announceSize();
    const qreal top = blockTop(first);
    if (structureChanged)
        emit update(QRectF(0, top, width, 1e9));
    else
        emit update(QRectF(0, top, width, blockTop(last) + m_blocks[size_t(last)].height - top));
}

void InvisiblesLayoutManager::scheduleIdleLayout(int fromBlock, int toBlock)
{
    m_staleEnd = std::max(m_staleEnd, toBlock);
    if (m_idleTimer.isActive()) {
        m_idleNext = std::min(m_idleNext, fromBlock);
        return;
    }
    m_idleNext = fromBlock;
    m_idleTimer.start();
}

void InvisiblesLayoutManager::idleLayout()
{
    QElapsedTimer clock;
    clock.start();
    qreal firstChangedTop = -1;
    // The paragraphs waiting are found in the table, not by walking the document's blocks:
    // after a keystroke one or three wait among thousands that are laid out, and none waits
    // from m_staleEnd on.
    const auto nextStale = [this](int from) {
        const auto end = m_blocks.begin() + std::clamp<qsizetype>(m_staleEnd, 0, qsizetype(m_blocks.size()));
        const auto it = std::find_if(m_blocks.begin() + std::clamp<qsizetype>(from, 0, end - m_blocks.begin()),
                                     end, [](const BlockInfo& b) { return !b.measured; });
        return it == end ? -1 : int(it - m_blocks.begin());
    };
    int number = nextStale(m_idleNext);
    for (; number >= 0; number = nextStale(number + 1)) {
        const QTextBlock block = document()->findBlockByNumber(number);
        if (!block.isValid()) {
            number = -1;
            break;
        }
        if (ensureHeight(block) && firstChangedTop < 0)
            firstChangedTop = blockTop(number);
        if (clock.elapsed() >= idleSliceMs) {
            number = nextStale(number + 1);
            break;
        }
    }
    if (firstChangedTop >= 0) {
        announceSize();
        // Paragraphs above what is on screen move it; those below only change the scroll range.
        if (firstChangedTop <= m_paintedRect.bottom())
            emit update();
    }
    if (number >= 0) {
        m_idleNext = number;
        m_idleTimer.start();
    } else {
        m_staleEnd = 0;
    }
}

void InvisiblesLayoutManager::ensureAllLaidOut()
{
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        ensureHeight(b);
    m_idleTimer.stop();
    announceSize();
}

void InvisiblesLayoutManager::ensureLaidOutThrough(int position)
{
    const QTextBlock last = document()->findBlock(std::clamp(position, 0, std::max(0, m_characterCount - 1)));
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        ensureHeight(b);
        if (b == last)
            break;
    }
    announceSize();
}

int InvisiblesLayoutManager::laidOutBlockCount() const
{
    return int(std::count_if(m_blocks.begin(), m_blocks.end(), [](const BlockInfo& b) { return b.measured; }));
}

InvisiblesLayoutManager::LineBox InvisiblesLayoutManager::lineBox(int position)
{
    LineBox box;
    const QTextBlock block =
        document()->findBlock(std::clamp(position, 0, std::max(0, m_characterCount - 1)));
    if (!block.isValid())
        return box;
    ensureLaidOut(block);
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0)
        return box;
    const int relative = position - block.position();
    QTextLine line = layout->lineForTextPosition(relative);
    if (!line.isValid())
        line = layout->lineAt(layout->lineCount() - 1);
    const int number = block.blockNumber();
    const qreal top = blockTop(number);
    const qreal advance = EditorGeometry::lineAdvance(line.height(), paragraphOf(block));
    const qreal usedTop = top + line.y() + line.height() - advance;
    const qreal fragmentTop = line.lineNumber() == 0 ? top : usedTop;
    const qreal fragmentBottom = line.lineNumber() == layout->lineCount() - 1
                                     ? top + m_blocks[size_t(number)].height
                                     : usedTop + advance;
    box.fragment = QRectF(m_insets.horizontal, fragmentTop, columnWidth(), fragmentBottom - fragmentTop);
    box.used = QRectF(line.x(), usedTop, line.naturalTextWidth(), advance);
    box.baseline = top + line.y() + line.ascent();
    box.start = block.position() + line.textStart();
    box.length = line.textLength();
    return box;
}

const InvisiblesLayoutManager::BlockInfo* InvisiblesLayoutManager::blockInfoAt(int position) const
{
    const QTextBlock block =
        document()->findBlock(std::clamp(position, 0, std::max(0, m_characterCount - 1)));
    const int number = block.isValid() ? block.blockNumber() : -1;
    return number >= 0 && number < int(m_blocks.size()) ? &m_blocks[size_t(number)] : nullptr;
}

std::optional<InvisiblesLayoutManager::LineBox> InvisiblesLayoutManager::laidOutLineBox(int position)
{
    const BlockInfo* info = blockInfoAt(position);
    if (!info || !info->laidOut)
        return std::nullopt;
    return lineBox(position);
}

bool InvisiblesLayoutManager::repaintsOnLayout(int position) const
{
    const BlockInfo* info = blockInfoAt(position);
    return info && info->edited;
}

qreal InvisiblesLayoutManager::characterLeft(int position)
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return m_insets.horizontal;
    ensureLaidOut(block);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return line.isValid() ? line.cursorToX(position - block.position()) : m_insets.horizontal;
}

qreal InvisiblesLayoutManager::characterRight(int position)
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return m_insets.horizontal;
    ensureLaidOut(block);
    const int relative = position - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(relative);
    if (!line.isValid())
        return m_insets.horizontal;
    // The paragraph's own end (its line break) has no width.
    const bool isParagraphEnd = relative >= block.length() - 1;
    return line.cursorToX(isParagraphEnd ? relative : relative + 1);
}

QList<SpellChecker::Miss> InvisiblesLayoutManager::misspellings(const QTextBlock& block, bool wait)
{
    if (m_spellLanguage.isEmpty() || block.length() <= 1)
        return {};
    // Drawing never waits for a dictionary: it loads in the background and the underlines
    // follow with the next paint.
    if (!wait && !SpellChecker::shared().prepare(m_spellLanguage, this, [this] { emit update(); }))
        return {};
    const QString language = paragraphLanguage(block);
    EditorBlockData* data = blockData(block, true);
    BlockCaches& cached = data->caches();
    const QList<SpellChecker::Miss>* found = &cached.misses;
    if (cached.spellRevision != block.revision() || cached.spellLanguage != language) {
        const QString text = block.text();
        const bool known = cached.spellLanguage == language && !cached.spellText.isNull();
        const bool typing = !wait && known && m_typingPause.isActive() && !m_shapedLifetime.expired() &&
                            block == m_shapedBlock;
        if (typing && cached.carriedRevision == block.revision()) {
            found = &cached.carriedMisses;
        } else if (typing && onlyLettersChanged(cached.spellText, text)) {
            cached.carriedMisses = carriedMisses(cached.spellText, cached.misses, text);
            cached.carriedRevision = block.revision();
            found = &cached.carriedMisses;
        } else {
            cached.misses = known ? recheckedMisses(cached.spellText, cached.misses, text, language)
                                 : SpellChecker::shared().misspelled(text, language);
            cached.spellText = text;
            cached.spellRevision = block.revision();
            cached.spellLanguage = language;
            cached.carriedRevision = -1;
            cached.carriedMisses.clear();
        }
    }
    // Code is not prose. Its look can change without an edit of its own paragraph (a fence
    // opened above), so it is left out here rather than in the cached result.
    const QList<QTextLayout::FormatRange> runs = blockRuns(block);
    QList<SpellChecker::Miss> misses;
    for (const SpellChecker::Miss& miss : std::as_const(*found)) {
        const bool inCode = std::any_of(runs.begin(), runs.end(), [&](const QTextLayout::FormatRange& run) {
            return run.start < miss.start + miss.length && miss.start < run.start + run.length &&
                   run.format.boolProperty(MarkdownHighlighter::VerbatimProperty);
        });
        if (!inCode)
            misses.append(miss);
    }
    return misses;
}

void InvisiblesLayoutManager::typingPaused()
{
    // The paragraph typed in is drawn again, its words checked and broken as they now stand.
    if (m_shapedLifetime.expired())
        return;
    settleHyphenation(m_shapedBlock);
    const int number = m_shapedBlock.blockNumber();
    if (m_spellLanguage.isEmpty() || number < 0 || number >= int(m_blocks.size()))
        return;
    emit update(QRectF(0, blockTop(number), pageWidth(), m_blocks[size_t(number)].height));
}

const ParagraphLanguage::Evidence& InvisiblesLayoutManager::languageEvidence(const QTextBlock& block)
{
    EditorBlockData* data = blockData(block, true);
    BlockCaches& cached = data->caches();
    if (cached.evidenceRevision != block.revision()) {
        const QString text = block.text();
        const bool weighed = cached.evidenceRevision >= 0;
        cached.evidenceRevision = block.revision();
        // Letters typed into (or taken from) a word leave the verdict as it was until the word
        // ends: typing weighs the paragraph once a word, not once a key.
        if (weighed && onlyLettersChanged(cached.evidenceText, text)) {
            cached.evidenceText = text;
            return cached.evidence;
        }
        cached.evidenceText = text;
        const ParagraphLanguage::Evidence fresh =
            ParagraphLanguage::weigh(text, SpellChecker::shared().acceptance());
        // The paragraphs after it may take their language from it: they are drawn again.
        const bool changed = weighed && !(fresh == cached.evidence);
        cached.evidence = fresh;
        if (changed)
            emit update();
    }
    return cached.evidence;
}

QString InvisiblesLayoutManager::paragraphLanguage(const QTextBlock& block)
{
    if (m_spellLanguage != u"auto")
        return m_spellLanguage;
    // Back to the nearest paragraph whose text decides alone; the ones between take their
    // language each from the one before. A bounded walk: typing costs the same wherever the
    // paragraph stands.
    constexpr int reach = 40;
    QList<QTextBlock> chain;
    QString previous;
    bool atStart = false;
    for (QTextBlock at = block;; at = at.previous()) {
        if (!at.isValid()) {
            atStart = true;
            break;
        }
        const ParagraphLanguage::Evidence& evidence = languageEvidence(at);
        if (evidence.decides()) {
            previous = evidence.best.first();
            break;
        }
        chain.append(at);
        if (chain.size() > reach)
            break;
    }
    if (chain.isEmpty())
        return previous;
    if (atStart) {
        // Short paragraphs that open the text take the language of the first one with enough
        // words, which may stand after them.
        QTextBlock first;
        for (auto it = chain.crbegin(); it != chain.crend() && !first.isValid(); ++it) {
            if (!languageEvidence(*it).isShort)
                first = *it;
        }
        QTextBlock ahead = block.next();
        for (int steps = 0; !first.isValid() && ahead.isValid() && steps < reach;
             ++steps, ahead = ahead.next()) {
            if (!languageEvidence(ahead).isShort)
                first = ahead;
        }
        if (first.isValid())
            previous = ParagraphLanguage::resolve(languageEvidence(first), QString());
    }
    for (auto it = chain.crbegin(); it != chain.crend(); ++it)
        previous = ParagraphLanguage::resolve(languageEvidence(*it), previous);
    return previous;
}

QString InvisiblesLayoutManager::spellLanguageAt(int position)
{
    const QTextBlock block = document()->findBlock(position);
    if (m_spellLanguage.isEmpty() || !block.isValid())
        return m_spellLanguage;
    return paragraphLanguage(block);
}

std::optional<SpellChecker::Miss> InvisiblesLayoutManager::misspellingAt(int position)
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const int relative = position - block.position();
    // Asked for by a click: worth the wait for a dictionary still loading.
    for (const SpellChecker::Miss& miss : misspellings(block, true)) {
        if (relative >= miss.start && relative <= miss.start + miss.length)
            return SpellChecker::Miss{block.position() + miss.start, miss.length};
    }
    return std::nullopt;
}

QList<QTextLayout::FormatRange> InvisiblesLayoutManager::overlays(const QTextBlock& block,
                                                                  const PaintContext& context)
{
    const int blockStart = block.position();
    const int blockEnd = blockStart + block.length();
    // Every source as (range within the block, format), in drawing order.
    QList<QTextLayout::FormatRange> sources;
    auto addSource = [&](int start, int end, const QTextCharFormat& format) {
        start = std::max(start, blockStart);
        end = std::min(end, blockEnd);
        if (start < end)
            sources.append({start - blockStart, end - start, format});
    };

    for (const auto& layer : m_marks) {
        for (const auto& mark : layer.within(blockStart, blockEnd))
            addSource(mark.start, mark.end(), mark.value);
    }
    for (const Selection& selection : context.selections) {
        QTextCharFormat format = selection.format;
        if (selection.cursor.hasSelection() && !m_selectionFormat.isEmpty() &&
            format.background() == context.palette.highlight())
            format = m_selectionFormat;
        if (format.foreground().style() == Qt::NoBrush)
            format.clearForeground();
        addSource(selection.cursor.selectionStart(), selection.cursor.selectionEnd(), format);
    }
    if (sources.isEmpty())
        return {};

    // Overlapping sources are merged into pieces that do not overlap, each with the text's
    // own colour made explicit: QTextLayout draws a piece without a foreground in the plain
    // text style, which would drop its underline and colours.
    const QList<QTextLayout::FormatRange> runs = block.layout()->formats();
    std::set<int> cuts;
    for (const auto& s : sources) {
        cuts.insert(s.start);
        cuts.insert(s.start + s.length);
    }
    for (const auto& r : runs) {
        cuts.insert(r.start);
        cuts.insert(r.start + r.length);
    }
    QList<QTextLayout::FormatRange> pieces;
    for (auto it = cuts.begin(); it != cuts.end(); ++it) {
        const auto next = std::next(it);
        if (next == cuts.end())
            break;
        const int start = *it;
        const int end = *next;
        QTextCharFormat merged;
        bool covered = false;
        for (const auto& s : sources) {
            if (s.start <= start && s.start + s.length >= end) {
                merged.merge(s.format);
                covered = true;
            }
        }
        if (!covered)
            continue;
        const bool hidden = std::any_of(runs.begin(), runs.end(), [&](const QTextLayout::FormatRange& r) {
            return r.start <= start && r.start + r.length >= end && r.format.boolProperty(hiddenProperty);
        });
        if (hidden) {
            pieces.append({start, end - start, hiddenFormat(merged)});
            continue;
        }
        if (!merged.hasProperty(QTextFormat::ForegroundBrush)) {
            QBrush foreground = context.palette.text();
            for (const auto& r : runs) {
                if (r.start <= start && r.start + r.length >= end &&
                    r.format.hasProperty(QTextFormat::ForegroundBrush))
                    foreground = r.format.foreground();
            }
            merged.setForeground(foreground);
        }
        // QTextLayout skips an overlay without a background whose area touches one drawn
        // before it, and then draws that stretch in its own colours: neighbouring pieces
        // (an italic word in a dimmed paragraph) would lose their overlay. Every piece gets a
        // background, the run's own or a clear one.
        if (!merged.hasProperty(QTextFormat::BackgroundBrush)) {
            QBrush background(Qt::transparent);
            for (const auto& r : runs) {
                if (r.start <= start && r.start + r.length >= end &&
                    r.format.hasProperty(QTextFormat::BackgroundBrush))
                    background = r.format.background();
            }
            merged.setBackground(background);
        }
        pieces.append({start, end - start, merged});
    }
    return pieces;
}

void InvisiblesLayoutManager::draw(QPainter* painter, const PaintContext& context)
{
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize());
    m_paintedRect = clip;
    const int first = blockNumberAt(clip.top());
    if (first < 0)
        return;
    const int cursorWidth = property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1;
    for (QTextBlock block = document()->findBlockByNumber(first); block.isValid(); block = block.next()) {
        ensureLaidOut(block);
        const int number = block.blockNumber();
        const qreal top = blockTop(number);
        if (top >= clip.bottom())
            break;
        if (top + m_blocks[size_t(number)].height <= clip.top())
            continue;
        const QPointF origin(0, top);
        painter->setPen(context.palette.text().color());
        block.layout()->draw(painter, origin, overlays(block, context), clip);

        const int cursor = context.cursorPosition;
        if (cursor >= block.position() && cursor < block.position() + block.length()) {
            painter->setPen(m_cursorColor.isValid() ? m_cursorColor : context.palette.text().color());
            block.layout()->drawCursor(painter, origin, cursor - block.position(), cursorWidth);
        }
        drawHyphens(painter, block, top, clip);
        drawMisspellings(painter, block, top, clip);
        drawDeletionMarks(painter, block);
        if (m_showNBSP)
            drawRings(painter, block, top, clip);
    }
}

InvisiblesLayoutManager::RingMetrics InvisiblesLayoutManager::ringMetrics(const QFont& font)
{
    // A paragraph holds rings in a font or two, and font metrics are slow to make: each
    // font's are made once.
    if (const auto known = m_ringMetrics.constFind(font); known != m_ringMetrics.constEnd())
        return *known;
    const QFontMetricsF metrics(font, paintDevice());
    const qreal size = font.pixelSize() > 0 ? font.pixelSize()
                                            : QFontInfo(font).pointSizeF() *
                                                  (paintDevice() ? paintDevice()->logicalDpiY() : 96) / 72.0;
    const RingMetrics found{metrics.xHeight(), size};
    m_ringMetrics.insert(font, found);
    return found;
}

void InvisiblesLayoutManager::drawRings(QPainter* painter, const QTextBlock& block, qreal top,
                                        const QRectF& clip)
{
    const QTextLayout* layout = block.layout();
    // Only the lines that meet the area drawn: a keystroke repaints a few lines of its paragraph.
    int from = 0;
    int to = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (top + line.y() + line.height() < clip.top())
            from = line.textStart() + line.textLength();
        else if (top + line.y() <= clip.bottom())
            to = line.textStart() + line.textLength();
    }
    if (to <= from)
        return;
    const QString text = block.text();
    qsizetype at = text.indexOf(noBreakSpace, from);
    if (at < 0 || at >= to)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(m_invisiblesColor, 1));
    painter->setBrush(Qt::NoBrush);
    const QList<QTextLayout::FormatRange> runs = layout->formats();
    const QFont base = document()->defaultFont();
    for (; at >= 0 && at < to; at = text.indexOf(noBreakSpace, at + 1)) {
        const int relative = int(at);
        const QTextLine line = layout->lineForTextPosition(relative);
        if (!line.isValid())
            continue;
        QFont font = base;
        for (const auto& run : runs) {
            if (relative >= run.start && relative < run.start + run.length)
                font = run.format.font().resolve(font);
        }
        const RingMetrics metrics = ringMetrics(font);
        const qreal midX = (line.cursorToX(relative) + line.cursorToX(relative + 1)) / 2;
        const qreal baseline = top + line.y() + line.ascent();
        painter->drawEllipse(EditorGeometry::ringRect(midX, baseline, metrics.xHeight, metrics.size));
    }
    painter->restore();
}

namespace {

// A wavy line as long as a tile of a few waves, in `color`, `radius` high on either side of
// its middle.
QPixmap wave(const QColor& color, qreal radius)
{
    const qreal halfPeriod = std::max(2.0, radius * 1.618);
    const int width = int(std::ceil(100 / (2 * halfPeriod)) * 2 * halfPeriod);
    QPainterPath path;
    qreal x = 0;
    qreal y = radius;
    while (x < width) {
        x += halfPeriod;
        y = -y;
        path.quadTo(x - halfPeriod / 2, y, x, 0);
    }
    QPixmap tile(width, int(std::ceil(radius * 2)));
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    QPen pen(color, std::min(1.0, 0.8 * radius));
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, radius);
    painter.drawPath(path);
    return tile;
}

} // namespace

InvisiblesLayoutManager::WaveMetrics InvisiblesLayoutManager::waveMetrics(const QFont& font)
{
    if (const auto known = m_waveMetrics.constFind(font); known != m_waveMetrics.constEnd())
        return *known;
    const QFontMetricsF metrics(font, paintDevice());
    // Below the baseline, as deep as the underline lies and no deeper than the descent allows.
    const qreal room = metrics.descent() - 1;
    const WaveMetrics found{std::max(1.0, std::floor(std::min(std::max(metrics.underlinePos(), 1.0), room / 2) * 2) / 2),
                            std::floor(room)};
    m_waveMetrics.insert(font, found);
    return found;
}

void InvisiblesLayoutManager::drawMisspellings(QPainter* painter, const QTextBlock& block, qreal top,
                                               const QRectF& clip)
{
    // Drawn over the text rather than handed to the layout as overlays: the layout would clip
    // the paragraph's drawing to the word and to everything around it, paths that cost more
    // than drawing the text.
    const QList<SpellChecker::Miss> misses = misspellings(block, false);
    if (misses.isEmpty())
        return;
    const QTextLayout* layout = block.layout();
    const QList<QTextLayout::FormatRange> runs = layout->formats();
    const QFont base = document()->defaultFont();
    const QColor color = EditorColors::red().resolved(Theme::systemAppearance());
    painter->save();
    painter->setBrushOrigin(0, 0);
    for (const SpellChecker::Miss& miss : misses) {
        QFont font = base;
        for (const auto& run : runs) {
            if (miss.start >= run.start && miss.start < run.start + run.length)
                font = run.format.font().resolve(font);
        }
        const WaveMetrics metrics = waveMetrics(font);
        // A keystroke draws the same wave again and again: each is made once.
        const std::pair<QRgb, qreal> key(color.rgba(), metrics.radius);
        auto tile = m_waves.constFind(key);
        if (tile == m_waves.constEnd())
            tile = m_waves.insert(key, QBrush(wave(color, metrics.radius)));
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int from = std::max(miss.start, line.textStart());
            const int to = std::min(miss.start + miss.length, line.textStart() + line.textLength());
            const qreal lineTop = top + line.y();
            if (from >= to || lineTop > clip.bottom() || lineTop + line.height() < clip.top())
                continue;
            const qreal left = line.cursorToX(from);
            const qreal right = line.cursorToX(to);
            const qreal y = std::floor(lineTop + line.ascent()) + 1;
            painter->setBrushOrigin(0, y);
            painter->fillRect(QRectF(std::floor(std::min(left, right)), y, std::ceil(std::abs(right - left)),
                                     std::min(qreal(tile->texture().height()), metrics.depth)),
                              *tile);
        }
    }
    painter->restore();
}

void InvisiblesLayoutManager::drawDeletionMarks(QPainter* painter, const QTextBlock& block)
{
    const int length = m_characterCount - 1;
    if (m_deletionPoints.isEmpty() || length <= 0)
        return;
    const int blockStart = block.position();
    const int blockEnd = blockStart + block.length() - 1;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    QColor red = EditorColors::red().resolved(Theme::systemAppearance());
    red.setAlphaF(0.85f);
    painter->setBrush(red);
    for (int point : m_deletionPoints) {
        const bool atEnd = point >= length;
        const int character = atEnd ? length - 1 : point;
        if (character < blockStart || character > blockEnd)
            continue;
        const LineBox box = lineBox(character);
        const qreal x = atEnd ? characterRight(character) : characterLeft(character);
        const EditorGeometry::DeletionMark mark =
            EditorGeometry::deletionMark(x, box.fragment.top(), box.fragment.bottom());
        painter->drawRect(mark.bar);
        painter->drawPolygon(mark.head);
    }
    painter->restore();
}
