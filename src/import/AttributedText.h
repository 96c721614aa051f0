#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A rich text as the document readers hand it to the Markdown conversion: one string and, over
// stretches of it, the few attributes a manuscript keeps (font size and weight, links, pictures,
// the lists a paragraph belongs to). Readers append text stretch by stretch; paragraphs are
// separated by line feeds. Nothing here knows a file format.
struct TextFont {
    double size = 12; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const TextFont&) const = default;
};

struct TextAttributes {
    std::optional<TextFont> font;
    // The target of a link; nothing for text that is no link.
    std::optional<QString> link;
    // A picture or another embedded object; its stretch is left out of the text.
    bool attachment = false;
    // The lists of the paragraph, outermost first, each by its marker format ("{disc}",
    // "{decimal}", "{lower-roman}" …); nothing when the paragraph carries no style at all.
    std::optional<QStringList> lists;
    bool operator==(const TextAttributes&) const = default;
};

struct AttributedRun {
    qsizetype start = 0;
    qsizetype length = 0;
    TextAttributes attributes;
};

class AttributedText {
public:
    // Neighbouring stretches with the same attributes become one run.
    void append(const QString& text, const TextAttributes& attributes);
    const QString& text() const { return m_text; }
    // Maximal runs in text order, covering the whole text.
    const QList<AttributedRun>& runs() const { return m_runs; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // The size a reader gives a paragraph that its format marks as a heading of the level (1 is
    // the top), so that the conversion, which judges headings by size, gives it that level.
    static double headingSize(int level, double bodySize);
    // The marker format for a list kind named by a file format ("decimal", "lowerRoman",
    // "bullet", "a", "i", "1" …).
    static QString markerFormat(const QString& kind);
    // The target of a HYPERLINK field instruction of Word and RTF; nothing for any other field
    // and for a jump to a bookmark inside the document, which means nothing in the library.
    static std::optional<QString> hyperlinkFieldTarget(const QString& instruction);

private:
    QString m_text;
    QList<AttributedRun> m_runs;
};
