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
class MarkdownHighlighter {
public:
    // Properties of the run formats beyond Qt's own.
    enum Property {
        MarkupProperty = QTextFormat::UserProperty + 0x100, // bool: Markdown syntax that may be hidden
        AuthorProperty,                                     // QString: "ai" or "paste"
        LanguageProperty,                                   // QString: language that hyphenation follows
        HyphenationProperty,                                // double, block format: hyphenation factor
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

    // Restyles the work range of `edited` (all of the text without an edit).
    Result highlight(const QString& text, const std::optional<TextEdit>& edited = std::nullopt,
                     const QList<AuthorRun>& authors = {}) const;

    // The plain-text look; also what newly typed text starts with.
    QTextCharFormat baseFormat() const;
    QTextBlockFormat paragraphFormat() const;
    QFont font(double size, bool bold, bool mono) const;

    // The fonts of the current style, made once when the style is set.
    struct Fonts;

private:
    QString hyphenationLanguage() const;

    EditorStyle m_style;
    Services m_services;
    Appearance m_systemAppearance = Appearance::Light;
    std::shared_ptr<const Fonts> m_fonts;
};
