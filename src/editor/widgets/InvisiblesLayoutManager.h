#pragma once

#include "editor/EditorGeometry.h"
#include "editor/MarkedRanges.h"
#include "editor/SpellChecker.h"
#include "text/ParagraphLanguage.h"
#include "text/TextRange.h"

#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Hyphenator;

// The editor's whole document layout, not only its invisibles: the design names it after the
// layout manager that drew the no-break-space rings, but here it is the QTextDocument's layout
// itself. A paragraph gets a QTextLayout of its own when it is first drawn or asked about;
// in idle time the others are measured in a scratch layout, so that every height is exact
// without a layout kept for each. The paragraphs sit in a centred column. It keeps the
// paragraph metrics and styled runs that the highlighter gives each block, lets the Markdown
// marks outside the revealed paragraph take no width when markup is hidden, draws the
// temporary marks (spelling, style underlines, focus dimming, coloured backgrounds) that never
// enter the document or its undo history, and after the glyphs of each paragraph draws a ring
// on every no-break space and the marks of text deleted since a revision baseline.
class InvisiblesLayoutManager : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    // Temporary marks, drawn over one another in this order.
    enum class MarkLayer { Focus, StyleUnderline, Background, Count };

    // The geometry of the visual line that holds a position, in document coordinates.
    struct LineBox {
        QRectF fragment; // the whole line across the column, paragraph spacing included
        QRectF used;     // the part the text takes
        qreal baseline = 0;
        int start = 0; // document position of the line's first character
        int length = 0;
    };

    explicit InvisiblesLayoutManager(QTextDocument* document);

    bool showNBSP() const { return m_showNBSP; }
    void setShowNBSP(bool show);
    // Offsets where deleted baseline text is marked. Changing them does not redraw: whoever
    // sets them asks the view to repaint.
    const QList<int>& deletionPoints() const { return m_deletionPoints; }
    void setDeletionPoints(const QList<int>& points) { m_deletionPoints = points; }

    EditorGeometry::Insets insets() const { return m_insets; }
    void setInsets(EditorGeometry::Insets insets);
    qreal columnWidth() const;

    // Body paragraphs; a block's own metrics (setBlockStyle) take precedence.
    EditorGeometry::ParagraphMetrics defaultParagraph() const { return m_defaultParagraph; }
    void setDefaultParagraph(const EditorGeometry::ParagraphMetrics& paragraph);
    // Gives one block its styled runs (positions within the block) and optional metrics.
    // Not to be called while the document reports a change (from contentsChange).
    void setBlockStyle(const QTextBlock& block, const QList<QTextLayout::FormatRange>& runs,
                       const std::optional<EditorGeometry::ParagraphMetrics>& paragraph);

    // The runs the highlighter last gave a block, before any markup was hidden.
    QList<QTextLayout::FormatRange> blockRuns(const QTextBlock& block) const;

    // Hidden markup: runs marked as Markdown syntax (MarkdownHighlighter::MarkupProperty)
    // outside the revealed range take no width and draw nothing; the text keeps every mark.
    bool hidesMarkup() const { return m_hideMarkup; }
    void setHideMarkup(bool hide);
    TextRange revealRange() const { return m_reveal; }
    void setRevealRange(TextRange range);

    const MarkedRanges<QTextCharFormat>& marks(MarkLayer layer) const { return m_marks[int(layer)]; }
    void setMarks(MarkLayer layer, const MarkedRanges<QTextCharFormat>& marks);

    // Language code of the spell checking ("auto", "cs", …); empty switches it off. With
    // "auto" each paragraph is checked in the language its own text is written in.
    QString spellLanguage() const { return m_spellLanguage; }
    void setSpellLanguage(const QString& language);
    std::optional<SpellChecker::Miss> misspellingAt(int position);
    // The language the words of the paragraph at a position are checked in; empty with spell
    // checking off.
    QString spellLanguageAt(int position);

    QColor cursorColor() const { return m_cursorColor; }
    void setCursorColor(const QColor& color) { m_cursorColor = color; }
    // Colour of the rings; the tertiary text colour.
    void setInvisiblesColor(const QColor& color) { m_invisiblesColor = color; }
    // The selection's own look; a brush of style NoBrush keeps the text's colours.
    void setSelectionFormat(const QTextCharFormat& format) { m_selectionFormat = format; }

    LineBox lineBox(int position);
    // The line box when the paragraph holding `position` is laid out; none while it waits for
    // a layout, which then repaints it if an edit made it wait.
    std::optional<LineBox> laidOutLineBox(int position);
    bool repaintsOnLayout(int position) const;
    // Left and right edge of the character at `position`.
    qreal characterLeft(int position);
    qreal characterRight(int position);

    // Where the paragraph's last layout broke a word and draws a hyphen: positions within the
    // paragraph of the first letter on the next line.
    QList<int> hyphenatedLineEnds(const QTextBlock& block) const;

    // While held, asking for a paragraph's place lays nothing out: the estimated heights
    // answer. The view holds them while it replaces its whole text, which Qt would otherwise
    // lay out more than once (for the caret's moves within it), each time without the look
    // the restyle that follows gives it. Returns whether they were held before.
    bool holdLayouts(bool hold) { return std::exchange(m_holdingLayouts, hold); }

    // Makes every paragraph's height exact now instead of in idle time.
    void ensureAllLaidOut();
    // Makes the heights of the paragraphs from the top to the one holding `position` exact,
    // so that its place is final (for scrolling to it).
    void ensureLaidOutThrough(int position);
    // The paragraphs whose height is exact.
    int laidOutBlockCount() const;

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct BlockInfo {
        qreal height = 0;
        bool laidOut = false;  // its own layout holds its lines as they stand
        bool measured = false; // its height is what a layout gives, not an estimate
        bool edited = false;   // typed into since its last layout, which it still awaits
    };

    // What is known of the paragraph holding `position`; null past the known paragraphs.
    const BlockInfo* blockInfoAt(int position) const;
    EditorGeometry::ParagraphMetrics paragraphOf(const QTextBlock& block) const;
    // The index of a paragraph's metrics among those met so far; -1 for none.
    int paragraphKind(const std::optional<EditorGeometry::ParagraphMetrics>& paragraph);
    QList<QTextLayout::FormatRange> shownRuns(const QTextBlock& block) const;
    // Gives blocks that hold markup and meet `range` their shown runs again.
    void reshowMarkup(TextRange range);
    qreal pageWidth() const;
    void measureFont();
    qreal estimatedHeight(const QTextBlock& block) const;
    void resetBlocks();
    void markAllStale();
    // Lays the paragraph out in its own layout, which drawing and the caret use; true when
    // its height changed.
    bool layoutBlock(const QTextBlock& block);
    // Finds the paragraph's height in a scratch layout, leaving it without a layout of its own.
    bool measureBlock(const QTextBlock& block);
    // Makes the height of a paragraph that waits for one exact: in its own layout when it is
    // near what was last drawn, else measured.
    bool ensureHeight(const QTextBlock& block);
    bool placeLines(const QTextBlock& block, QTextLayout* layout, bool own);
    // Lets paragraphs far from what was last drawn go without their layouts.
    void releaseFarLayouts();
    void ensureLaidOut(const QTextBlock& block);
    void keepShaped(const QTextBlock& block);
    // Break points of a hyphenating paragraph's words, cached with the paragraph. While
    // letters are typed into a word of the paragraph typed in, the breaks found before are
    // carried along with the text instead, until typing pauses or goes elsewhere.
    QList<int> hyphenBreaks(const QTextBlock& block, QString language);
    // Lays out with the breaks of its text as it stands a paragraph whose carried breaks
    // were used, and repaints it when a line ends elsewhere.
    void settleHyphenation(const QTextBlock& block);
    qreal hyphenWidth(const QFont& font);
    // How a line of a hyphenating paragraph ended: inside a word at `at` (-1: where Qt broke
    // it), laid out by `columns` characters beside a hyphen `hyphen` wide.
    struct LineEndChoice {
        int at = -1;
        int columns = 0;
        qreal hyphen = 0;
    };
    // Ends a laid-out line inside the next word where a break point lets a part of it fit.
    LineEndChoice hyphenateLineEnd(const QString& text, QTextLayout* layout, QTextLine& line, qreal lineWidth,
                                   const QList<int>& breaks);
    // Lays the line out to end as `choice` says; false when it ends elsewhere.
    bool endLineAsBefore(QTextLayout* layout, QTextLine& line, qreal lineWidth, const LineEndChoice& choice,
                         int length);
    void drawHyphens(QPainter* painter, const QTextBlock& block, qreal top, const QRectF& clip);
    // Repaints a paragraph from the line where a change at `relative` can first show.
    void repaintFrom(const QTextBlock& block, int relative);
    qreal blockTop(int blockNumber) const;
    int blockNumberAt(qreal y) const;
    qreal contentBottom() const;
    qreal lineAdvanceExtra(const QTextBlock& block, const QTextLine& line) const;
    void heightChanged(int blockNumber, qreal delta);
    // The tops from this paragraph on are to be worked out again.
    void forgetTops(int fromBlock) const;
    // Makes the tops known below this paragraph the ones m_shift off; false when they cannot be.
    bool moveShift(int blockNumber);
    // The top of a paragraph among those whose tops are known.
    qreal keptTop(int blockNumber) const;
    // Lays out in idle time the paragraphs waiting from `fromBlock` on; those from `toBlock`
    // on wait only if they did before.
    void scheduleIdleLayout(int fromBlock, int toBlock);
    void idleLayout();
    void announceSize();

    QList<QTextLayout::FormatRange> overlays(const QTextBlock& block, const PaintContext& context);
    // The misspelt words of a block, code left out; without `wait` none while the
    // dictionaries are still loading, and while letters are being typed into a word of the
    // paragraph typed in, that word keeps the verdict it had until typing pauses.
    QList<SpellChecker::Miss> misspellings(const QTextBlock& block, bool wait);
    void typingPaused();
    // With "auto": what a paragraph's own text says of its language, kept until it changes,
    // and the language that follows from it and the paragraphs before it.
    const ParagraphLanguage::Evidence& languageEvidence(const QTextBlock& block);
    QString paragraphLanguage(const QTextBlock& block);
    struct RingMetrics {
        qreal xHeight = 0;
        qreal size = 0;
    };
    RingMetrics ringMetrics(const QFont& font);
    void drawRings(QPainter* painter, const QTextBlock& block, qreal top, const QRectF& clip);
    void drawDeletionMarks(QPainter* painter, const QTextBlock& block);
    // The red wave under each misspelt word of a block's lines that meet `clip`.
    struct WaveMetrics {
        qreal radius = 1; // of the wave, on either side of its middle
        qreal depth = 1;  // the room below the baseline it may fill
    };
    WaveMetrics waveMetrics(const QFont& font);
    void drawMisspellings(QPainter* painter, const QTextBlock& block, qreal top, const QRectF& clip);

    bool m_showNBSP = true;
    QList<int> m_deletionPoints;
    EditorGeometry::Insets m_insets{EditorGeometry::minimumHorizontalInset,
                                    EditorGeometry::normalVerticalInset};
    EditorGeometry::ParagraphMetrics m_defaultParagraph;
    MarkedRanges<QTextCharFormat> m_marks[int(MarkLayer::Count)];
    QString m_spellLanguage;
    QColor m_cursorColor;
    QColor m_invisiblesColor{0, 0, 0, 66};
    QTextCharFormat m_selectionFormat;
    QHash<QFont, RingMetrics> m_ringMetrics;
    QHash<QFont, WaveMetrics> m_waveMetrics;
    QHash<std::pair<QRgb, qreal>, QBrush> m_waves; // by colour and radius
    QHash<QFont, qreal> m_hyphenWidths;
    QHash<QString, std::shared_ptr<const Hyphenator>> m_hyphenators;
    // The paragraph that keeps its shaped glyphs, while it exists.
    QTextBlock m_shapedBlock;
    std::weak_ptr<const char> m_shapedLifetime;
    // Where each line of that paragraph started at its last layout, and how far below the
    // paragraph's top its slot began: the text before a change keeps its lines, so a
    // keystroke repaints from its own line on, not the whole paragraph.
    struct LineSlot {
        int start = 0;
        qreal top = 0;
    };
    std::vector<LineSlot> m_shapedLines;
    bool m_shapedLinesKnown = false;
    // How each line of that paragraph ended at its last layout with hyphenation, and what the
    // choice depended on: the text, runs and break points from `from` to `reach`, and the
    // line's width. A keystroke changes the lines whose stretch it touches; the others end
    // as they ended without trying their next word's break points again.
    struct KeptLineEnd {
        int start = 0;
        int length = 0;
        int from = 0;
        int reach = 0;
        qreal width = 0;
        LineEndChoice choice;
    };
    struct KeptLineEnds {
        QString text;
        QList<QTextLayout::FormatRange> runs;
        QList<int> breaks;
        EditorGeometry::ParagraphMetrics paragraph;
        std::vector<KeptLineEnd> lines;
    };
    KeptLineEnds m_keptEnds;
    bool m_hideMarkup = false;
    TextRange m_reveal;

    // Mutable because Qt asks for geometry through const functions, and answering may
    // need a paragraph laid out first.
    mutable std::vector<BlockInfo> m_blocks;
    std::vector<EditorGeometry::ParagraphMetrics> m_paragraphKinds;
    int m_lastParagraphKind = -1;
    std::unique_ptr<QTextLayout> m_measuring;
    int m_layoutsMade = 0; // own layouts made since the far ones were last let go
    mutable std::vector<qreal> m_tops;
    mutable int m_topsValid = 0;
    // The tops known below this paragraph are m_shift short of where they are: the paragraph
    // typed in, split or joined there changed its height by that much. -1: none.
    mutable int m_shiftFrom = -1;
    mutable qreal m_shift = 0;
    int m_characterCount = 0;
    qreal m_lastWidth = -1;
    qreal m_averageCharWidth = 8;
    qreal m_naturalLineHeight = 20;
    mutable bool m_sizeAnnouncePending = false;
    mutable qreal m_announcedHeight = -1;
    QRectF m_paintedRect;
    QTimer m_idleTimer;
    // Runs out when typing pauses: the word being typed is checked then, not at every key.
    QTimer m_typingPause;
    bool m_takingStyleNote = false;
    bool m_holdingLayouts = false;
    int m_idleNext = 0;
    int m_staleEnd = 0; // no paragraph from this one on waits for a layout
};
