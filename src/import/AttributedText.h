#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A rich text as the document readers hand it to the Markdown conversion: one string and, over
// stretches of it, the few attributes a manuscript keeps (font size and weight, links, pictures,
// the lists a paragraph belongs to, the table cell it stands in, a heading level the document
// states, note references). Readers append text stretch by stretch; paragraphs are separated by
// line feeds. The notes' own texts are kept beside the text, and so is a count of what a reader
// met but could not bring in. Nothing here knows a file format.
struct TextFont {
    double size = 12; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const TextFont&) const = default;
};

// The table cell a paragraph stands in: the table's number in the document, the row and the
// column, all from 0.
struct TableCell {
    int table = 0;
    int row = 0;
    int column = 0;
    bool operator==(const TableCell&) const = default;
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
    // The heading level (1 is the top) that the document gives the paragraph by its outline
    // level or style; nothing leaves the level to the font size.
    std::optional<int> heading;
    std::optional<TableCell> cell;
    // A reference to the note of that number (from 1); its stretch stands for the mark.
    std::optional<int> note;
    bool operator==(const TextAttributes&) const = default;
};

struct AttributedRun {
    qsizetype start = 0;
    qsizetype length = 0;
    TextAttributes attributes;
};

class AttributedText {
public:
    // What a reader can meet and not bring in, for the import to tell the user.
    enum class Omission { comment, nestedTable, textBox, equation, deepNesting };

    // Neighbouring stretches with the same attributes become one run.
    void append(const QString& text, const TextAttributes& attributes);
    // A line feed between paragraphs. It belongs to no paragraph, so it joins the run before it
    // rather than making one of its own: a run costs more than a hundred bytes, and a document
    // of short paragraphs would otherwise hold two for each.
    void appendParagraphBreak();
    const QString& text() const { return m_text; }
    // Maximal runs in text order, covering the whole text.
    const QList<AttributedRun>& runs() const { return m_runs; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Keeps the text of a note and appends the reference to it; the note's number is returned.
    int appendNote(const AttributedText& note, const TextAttributes& attributes);
    // Another reference to a note already kept.
    void appendNoteReference(int number, const TextAttributes& attributes);
    // The notes in the order of their references; note n is notes()[n - 1].
    const std::vector<AttributedText>& notes() const { return m_notes; }

    void omit(Omission what, int count = 1) { m_omitted[what] += count; }
    const QMap<Omission, int>& omitted() const { return m_omitted; }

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
    std::vector<AttributedText> m_notes;
    QMap<Omission, int> m_omitted;
};
