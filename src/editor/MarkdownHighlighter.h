#pragma once

#include "editor/EditorStyle.h"
#include "editor/HighlightRange.h"
#include "editor/ThemeColor.h"
#include "library/SheetTypes.h"

#include <QFont>
#include <QList>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <functional>
#include <memory>
#include <optional>

// The look of Markdown text, computed without a display: for a text (and the edit just
// made) it gives the range to restyle, the character formats of that range as contiguous
// runs and the block format of every paragraph that starts in it. The text itself is never
// changed; the editor hands the runs to its layout, outside the document and its undo.
class TextSource;

class MarkdownHighlighter {
public:
    // Properties of the run formats beyond Qt's own.
    enum Property {
        MarkupProperty = QTextFormat::UserProperty + 0x100, // bool: Markdown syntax that may be hidden
        AuthorProperty,                                     // QString: "ai" or "paste"
        LanguageProperty,                                   // QString: language that hyphenation follows
        HyphenationProperty,                                // double, block format: hyphenation factor
        VerbatimProperty,                                   // bool: code, never spell-checked
    };

    // A character or place name of the library, with its inflected forms.
    struct EntityPattern {
        QRegularExpression regex;
        EntityKind kind = EntityKind::character;
        QString tooltip;
    };

    // What the highlighter asks the rest of the editor. Absent answers count as "every link
    // target exists" and "no names to mark".
    struct Services {
        std::function<bool(const QString& target)> linkExists;
        std::function<QList<EntityPattern>()> entities;
    };

    // A stretch of text of known origin; it keeps its mark through every restyle.
    struct AuthorRun {
        int location = 0;
        int length = 0;
        QString kind;
    };

    struct Run {
        int location = 0;
        int length = 0;
        QTextCharFormat format;
        bool operator==(const Run&) const = default;
    };

    struct ParagraphRun {
        int location = 0; // the start of the paragraph
        QTextBlockFormat format;
        bool operator==(const ParagraphRun&) const = default;
    };

    struct Result {
        TextRange range;
        QList<Run> runs;                // cover `range` without gaps, in text order
        QList<ParagraphRun> paragraphs; // every paragraph whose first unit lies in `range`

        // The format at a position inside `range`.
        QTextCharFormat formatAt(int position) const;
        QTextBlockFormat paragraphAt(int position) const;
    };

    explicit MarkdownHighlighter(const EditorStyle& style = {}, Services services = {});

    const EditorStyle& style() const { return m_style; }
    void setStyle(const EditorStyle& style);
    void setServices(Services services) { m_services = std::move(services); }
    // The appearance the desktop shows; used by themes that follow it.
    void setSystemAppearance(Appearance appearance) { m_systemAppearance = appearance; }

    // Restyles the work range of `edited` (all of the text without an edit). An editor passes
    // the markers it keeps for the text (HighlightRange::workRange), so that a keystroke costs
    // no search through the whole text.
    Result highlight(const QString& text, const std::optional<TextEdit>& edited = std::nullopt,
                     const QList<AuthorRun>& authors = {}, HighlightRange::Markers* markers = nullptr) const;
    // The same, reading of the text only the part the restyle needs.
    Result highlight(const TextSource& text, const std::optional<TextEdit>& edited = std::nullopt,
                     const QList<AuthorRun>& authors = {}, HighlightRange::Markers* markers = nullptr) const;

    // The plain-text look; also what newly typed text starts with.
    QTextCharFormat baseFormat() const;
    QTextBlockFormat paragraphFormat() const;
    // Sizes are the editor's unit, logical pixels (the design's points), as the column width
    // is; a typographic point size would make the text a third larger than its column expects.
    QFont font(double size, bool bold, bool mono) const;

    // The fonts of the current style, made once when the style is set.
    struct Fonts;

private:
    // One restyle of one work range, handed from pass to pass.
    struct Work;

    // What restyles share until the style, the theme or the appearance changes.
    struct Kept;
    const Kept& kept() const;

    QString hyphenationLanguage() const;
    Result finish(Work& work) const;

    // The passes, in the order they run: a later pass overrides what an earlier one set.
    void stylePartSeparators(Work& work) const;
    void styleBookLayout(Work& work) const;
    void styleHeadings(Work& work) const;
    void styleTableRows(Work& work) const;
    void styleQuotes(Work& work) const;
    void styleListMarkers(Work& work) const;
    void styleHorizontalRules(Work& work) const;
    void styleEmphasis(Work& work) const;
    void styleLinks(Work& work) const;
    void styleWikiLinks(Work& work) const;
    void styleEntities(Work& work) const;
    void styleInlineCode(Work& work) const;
    void styleFootnotes(Work& work) const;
    void styleComments(Work& work) const;
    void styleFencedCode(Work& work) const;
    void styleFrontMatter(Work& work) const;
    void styleAuthorship(Work& work) const;

    EditorStyle m_style;
    Services m_services;
    Appearance m_systemAppearance = Appearance::Light;
    std::shared_ptr<const Fonts> m_fonts;
    // Kept between restyles, so one thread uses a highlighter at a time; copies share it until
    // one of them gets a new style.
    mutable std::shared_ptr<Kept> m_kept;
};
