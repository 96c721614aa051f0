/*
 * Reads RTF in one pass over its bytes and builds an AttributedText. run() splits the input into
 * braces, control words and characters; control() cuts out a word, apply() acts on it, and
 * character() puts text where the current destination wants it. Formatting lives in a State that
 * is stacked at each opening brace and restored at the closing one. Font, list and style tables
 * are kept outside it, and attributes() looks lists and styles up for each character, so those
 * tables have to come before the text that uses them.
 */
#include "import/RtfReader.h"

#include "import/LegacyCodepage.h"
#include "import/NestingLimit.h"
#include "import/ReadFailure.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace RtfReader {

namespace {

// Where the characters of the current group go, and which words apply() heeds there. The table
// destinations only gather data and add nothing to the text.
enum class Destination { text, skip, fieldInstruction, fontTable, listTable, listOverrides, styleSheet };

// Everything that ends with its group. A value that must outlive the closing brace belongs in the
// Parser instead.
struct State {
    Destination destination = Destination::text;
    bool bold = false;
    bool italic = false;
    // Sizes are in half points: 24 is 12 points.
    int halfPoints = 24;
    int unicodeSkip = 1;
    int codepage = 1252;
    int listOverride = 0;
    int listLevel = 0;
    // An index into m_fields; -1 outside a field.
    int field = -1;
    std::optional<QString> link;
    // Paragraph properties: the style, an outline level and whether it stands in a table.
    int style = 0;
    // Set by the paragraph itself; it takes precedence over the outline of its style.
    std::optional<int> outline;
    bool inTable = false;
};

// One entry of the list table, its markers ordered by level from 0.
struct ListDefinition {
    int id = 0;
    QStringList markers;
};

// Word's number formats (\levelnfc) by the marker formats of the conversion.
QString markerOf(int numberFormat)
{
    // Several numbers share a marker: 3 and 4 both give "{lower-alpha}". One that is not listed
    // gives a disc.
    switch (numberFormat) {
    case 0:
    case 22:
        return QStringLiteral("{decimal}");
    case 1:
    case 2:
        return QStringLiteral("{lower-roman}");
    case 3:
    case 4:
        return QStringLiteral("{lower-alpha}");
    default:
        return QStringLiteral("{disc}");
    }
}

int codepageOfCharset(int charset, int documentCodepage)
{
    // A charset not listed here leaves the decision to the code page the document declared.
    switch (charset) {
    case 238: // Eastern European
        return 1250;
    case 0: // ANSI
        return 1252;
    default:
        return documentCodepage;
    }
}

const QSet<QByteArray>& skippedDestinations()
{
    // Groups whose content must not appear as text. "listtext" and "pntext", for example, hold a
    // list marker written out, which would double the one attributes() gives. A "pict" met in
    // ordinary text is caught earlier in apply(), where it is counted.
    static const QSet<QByteArray> names = {"colortbl",
                                           "info",
                                           "pict",
                                           "header",
                                           "headerl",
                                           "headerr",
                                           "headerf",
                                           "footer",
                                           "footerl",
                                           "footerr",
                                           "footerf",
                                           "object",
                                           "nonshppict",
                                           "xe",
                                           "tc",
                                           "listtext",
                                           "pntext",
                                           "pntxta",
                                           "pntxtb",
                                           "pn",
                                           "themedata",
                                           "datastore",
                                           "NeXTGraphic",
                                           "shp",
                                           "shpinst",
                                           "generator",
                                           "latentstyles",
                                           "colorschememapping",
                                           "rsidtbl",
                                           "xmlnstbl",
                                           "mmathPr",
                                           "private"};
    return names;
}

const QHash<QByteArray, QString>& symbolWords()
{
    // These go through character() like typed text, so they follow the destination too: inside a
    // skipped group they leave nothing.
    static const QHash<QByteArray, QString> words = {
        {"par", QStringLiteral("\n")},      {"sect", QStringLiteral("\n")},
        {"line", QStringLiteral("\n")},     {"tab", QStringLiteral("\t")},
        {"page", QStringLiteral("\f")},     {"emdash", QStringLiteral("—")},
        {"endash", QStringLiteral("–")},    {"bullet", QStringLiteral("•")},
        {"lquote", QStringLiteral("‘")},    {"rquote", QStringLiteral("’")},
        {"ldblquote", QStringLiteral("“")}, {"rdblquote", QStringLiteral("”")},
        {"emspace", QStringLiteral(" ")},   {"enspace", QStringLiteral(" ")},
        {"qmspace", QStringLiteral(" ")}};
    return words;
}

class Parser {
public:
    // Keeps a reference, so the bytes must outlive the parser.
    explicit Parser(const QByteArray& bytes) : m_bytes(bytes) {}

    // The text; nothing when the groups nest deeper than the limit (each open group keeps the
    // state it will restore, so groups opened without end would take memory without bound).
    std::optional<AttributedText> run()
    {
        qsizetype i = 0;
        const qsizetype n = m_bytes.size();
        while (i < n) {
            const char c = m_bytes.at(i);
            if (c == '{') {
                if (m_stack.size() >= NestingLimit::maxDepth)
                    return std::nullopt;
                m_stack.append(m_state);
                ++i;
            } else if (c == '}') {
                // A closing brace too many has nothing to restore and leaves the state alone.
                if (!m_stack.isEmpty())
                    m_state = m_stack.takeLast();
                m_starred = false;
                // The note ends when its own group closes. In "{\rtf1 a{\footnote b}c}" two groups
                // are open at the word, and the brace after "b" leaves one, fewer than
                // m_noteLevel. Groups opened inside the note close without reaching that.
                if (m_note && m_stack.size() < m_noteLevel)
                    endNote();
                ++i;
            } else if (c == '\\') {
                i = control(i + 1);
            } else if (c == '\r' || c == '\n') {
                // Line ends in the file only wrap the source; paragraphs come from \par.
                ++i;
            } else {
                byteCharacter(static_cast<unsigned char>(c));
                ++i;
            }
        }
        // A file that breaks off inside a note still keeps what was read of it.
        if (m_note)
            endNote();
        return m_text;
    }

private:
    AttributedText& out() { return m_note ? *m_note : m_text; }

    // A note's text goes aside until its group closes; then the reference stands where it was.
    void startNote()
    {
        m_note = AttributedText();
        m_noteLevel = m_stack.size();
        // Taken now, while the state is that of the reference; by the time the note ends it may
        // have changed.
        m_noteAttributes = attributes();
        // Text in the note can move the table counters. A note set off with \pard inside a table
        // counts as text outside it, and character() would start a new table. endNote() puts the
        // position back so the outer cell goes on.
        m_noteTable = {m_tableNumber, m_tableRow, m_tableColumn};
    }

    void endNote()
    {
        const AttributedText note = *m_note;
        // Closed before appending, with the text copied out first, since reset() destroys it.
        m_note.reset();
        m_text.appendNote(note, m_noteAttributes);
        m_tableNumber = m_noteTable.table;
        m_tableRow = m_noteTable.row;
        m_tableColumn = m_noteTable.column;
    }

    // Takes the index just after a backslash and returns that of the first byte not used up. The
    // result may lie past the end, where run() stops.
    qsizetype control(qsizetype i)
    {
        const qsizetype n = m_bytes.size();
        if (i >= n)
            return i;
        const char c = m_bytes.at(i);
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            switch (c) {
            case '\'': {
                bool ok = false;
                const int value = m_bytes.mid(i + 1, 2).toInt(&ok, 16);
                if (ok)
                    byteCharacter(static_cast<unsigned char>(value));
                return i + 3;
            }
            case '*':
                m_starred = true;
                break;
            case '~':
                character(QChar(QChar::Nbsp));
                break;
            case '_':
                character(QChar(0x2011));
                break;
            // A backslash before a line end counts as a paragraph break, unlike a bare line end.
            case '\n':
            case '\r':
                character(u'\n');
                break;
            case '\\':
            case '{':
            case '}':
                character(QChar::fromLatin1(c));
                break;
            default: // the optional hyphen and other symbols leave nothing
                break;
            }
            return i + 1;
        }
        qsizetype end = i;
        while (end < n && std::isalpha(static_cast<unsigned char>(m_bytes.at(end))))
            ++end;
        const QByteArray word = m_bytes.mid(i, end - i);
        std::optional<int> parameter;
        // The number keeps its minus sign: \li-360 splits into "li" and -360. A number that does
        // not fit an int is passed over and leaves the parameter empty.
        qsizetype numberStart = end;
        if (end < n &&
            (m_bytes.at(end) == '-' || std::isdigit(static_cast<unsigned char>(m_bytes.at(end))))) {
            ++end;
            while (end < n && std::isdigit(static_cast<unsigned char>(m_bytes.at(end))))
                ++end;
            bool ok = false;
            const int value = m_bytes.mid(numberStart, end - numberStart).toInt(&ok);
            if (ok)
                parameter = value;
        }
        // One space after a word only ends it and is not text; a second space would be.
        if (end < n && m_bytes.at(end) == ' ')
            ++end;
        // Raw bytes follow, which may hold braces and backslashes, so they are jumped over whole
        // and never parsed. The end of the input caps the jump.
        if (word == "bin" && parameter && *parameter > 0)
            return std::min(n, end + *parameter);
        // The mark covers this one word, so it is cleared before the word is applied.
        const bool starred = m_starred;
        m_starred = false;
        apply(word, parameter, starred);
        return end;
    }

    // Carries out one control word. The order of the tests matters: first the destinations that
    // take words for themselves, then the words that open a destination, and formatting last.
    void apply(const QByteArray& word, std::optional<int> parameter, bool starred)
    {
        // A word without a number counts as switched on: \b is bold and \b0 is not.
        const int value = parameter.value_or(1);
        const Destination destination = m_state.destination;
        // Groups opened in a skipped one inherit this, so all of it stays silent until the brace
        // that restores the state from before.
        if (destination == Destination::skip)
            return;
        if (destination == Destination::fontTable) {
            // The number of a font comes before its charset: \f1\fcharset238 files 238 under font
            // 1.
            if (word == "f")
                m_currentFont = value;
            else if (word == "fcharset")
                m_fontCharsets.insert(m_currentFont, value);
            return;
        }
        if (destination == Destination::listTable) {
            // A list gathers its levels in order, each a disc until \levelnfc names its number
            // format, and \listid gives the number the overrides refer to.
            if (word == "list")
                m_lists.append(ListDefinition());
            else if (word == "listlevel" && !m_lists.isEmpty())
                m_lists.last().markers.append(QStringLiteral("{disc}"));
            else if (word == "levelnfc" && !m_lists.isEmpty() && !m_lists.last().markers.isEmpty())
                m_lists.last().markers.last() = markerOf(value);
            else if (word == "listid" && !m_lists.isEmpty())
                m_lists.last().id = value;
            return;
        }
        if (destination == Destination::styleSheet) {
            if (word == "s") {
                m_currentStyle = value;
                m_styleName.clear();
            } else if (word == "ds" || word == "ts" || word == "cs") {
                // Other kinds of style are set to -1, so that their outline levels and names are
                // not filed under a paragraph style.
                m_currentStyle = -1;
            } else if (word == "outlinelevel" && m_currentStyle >= 0) {
                m_styleOutlines.insert(m_currentStyle, value);
            }
            return;
        }
        if (destination == Destination::listOverrides) {
            // An override ties the number used in paragraphs to a list: \listid77 followed by \ls3
            // files 77 under 3.
            if (word == "listoverride")
                m_overrideList = 0;
            else if (word == "listid")
                m_overrideList = value;
            else if (word == "ls")
                m_overrides.insert(value, m_overrideList);
            return;
        }

        if (word == "fonttbl") {
            m_state.destination = Destination::fontTable;
        } else if (word == "stylesheet") {
            m_state.destination = Destination::styleSheet;
            // A first entry without \s describes style 0.
            m_currentStyle = 0;
            m_styleName.clear();
        } else if (word == "footnote") {
            // There is room for one open note only, so a note inside a note is left out.
            if (m_note) {
                m_state.destination = Destination::skip;
            } else {
                startNote();
                m_state.destination = Destination::text;
            }
        } else if (word == "annotation") {
            if (!m_note)
                out().omit(AttributedText::Omission::comment);
            m_state.destination = Destination::skip;
        } else if (word == "listtable") {
            m_state.destination = Destination::listTable;
        } else if (word == "listoverridetable") {
            m_state.destination = Destination::listOverrides;
        } else if (word == "fldinst") {
            // character() uses the field number as an index, so an instruction without a field
            // around it must not become a destination. One nested directly in another is skipped
            // as well.
            if (destination == Destination::fieldInstruction || m_state.field < 0)
                m_state.destination = Destination::skip;
            else
                m_state.destination = Destination::fieldInstruction;
        } else if (word == "shppict" || (word == "pict" && destination == Destination::text)) {
            // A picture (its copy for older readers, in "nonshppict", is skipped unseen): it does
            // not come in, but it is counted as what did not.
            TextAttributes picture = attributes();
            // This branch has to come before the test for starred and skipped words, which would
            // drop the picture without counting it.
            picture.attachment = true;
            out().append(QString(QChar::ObjectReplacementCharacter), picture);
            // Also keeps the \pict inside a \shppict from being counted a second time.
            m_state.destination = Destination::skip;
        } else if (starred || skippedDestinations().contains(word)) {
            // A star marks a destination that readers may ignore. Words handled above, such as
            // \fldinst, are taken in spite of it.
            m_state.destination = Destination::skip;
        } else if (destination == Destination::fieldInstruction) {
            // Formatting has no meaning in an instruction; only its characters are gathered.
            return;
        } else if (const auto symbol = symbolWords().constFind(word); symbol != symbolWords().cend()) {
            for (const QChar c : *symbol)
                character(c);
        } else if (word == "u" && parameter) {
            character(QChar(static_cast<char16_t>(*parameter < 0 ? *parameter + 65536 : *parameter)));
            // Set after the character itself, so that byteCharacter() drops the fallback bytes
            // that follow it.
            m_pendingSkip = m_state.unicodeSkip;
        } else if (word == "uc") {
            m_state.unicodeSkip = std::max(0, value);
        } else if (word == "ansicpg") {
            m_documentCodepage = value;
            // Applies at once and also stays as the fallback for fonts whose charset names no code
            // page of its own.
            m_state.codepage = value;
        } else if (word == "f") {
            // A font without a known charset leaves the code page as it is.
            if (const auto charset = m_fontCharsets.constFind(value); charset != m_fontCharsets.cend())
                m_state.codepage = codepageOfCharset(*charset, m_documentCodepage);
        } else if (word == "b") {
            m_state.bold = value != 0;
        } else if (word == "i") {
            m_state.italic = value != 0;
        } else if (word == "fs") {
            if (value > 0)
                m_state.halfPoints = value;
        } else if (word == "plain") {
            // Resets the character formatting alone; \pard does the same for the paragraph
            // properties. Neither touches the other's part.
            m_state.bold = m_state.italic = false;
            m_state.halfPoints = 24;
        } else if (word == "pard") {
            m_state.listOverride = 0;
            m_state.listLevel = 0;
            m_state.style = 0;
            m_state.outline.reset();
            m_state.inTable = false;
        } else if (word == "s") {
            m_state.style = value;
        } else if (word == "outlinelevel") {
            m_state.outline = value;
        } else if (word == "intbl") {
            m_state.inTable = true;
        } else if (word == "cell") {
            // The break is written before the counter moves, so it still belongs to the cell it
            // ends. \row keeps the same order.
            character(u'\n');
            ++m_tableColumn;
        } else if (word == "row") {
            character(u'\n');
            ++m_tableRow;
            m_tableColumn = 0;
        } else if (word == "nestcell" || word == "nestrow") {
            // Cells of a nested table run together within the outer cell, and the space keeps
            // their words apart.
            character(u' ');
        } else if (word == "nesttableprops") {
            out().omit(AttributedText::Omission::nestedTable);
            m_state.destination = Destination::skip;
        } else if (word == "ls") {
            m_state.listOverride = value;
        } else if (word == "ilvl") {
            // Nine levels, 0 to 8. The bound also limits how many markers attributes() writes for
            // each character.
            m_state.listLevel = std::clamp(value, 0, 8);
        } else if (word == "field") {
            // Entries are never removed, so an index held in a stacked state stays valid.
            m_fields.append(QString());
            m_state.field = int(m_fields.size()) - 1;
        } else if (word == "fldrslt") {
            // The instruction comes before the result, so its text is complete by now. The link
            // sits in the state and ends with the result's group.
            if (m_state.field >= 0)
                m_state.link = AttributedText::hyperlinkFieldTarget(m_fields.at(m_state.field));
        }
    }

    void byteCharacter(unsigned char byte)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        character(LegacyCodepage::decodeByte(byte, m_state.codepage));
    }

    // Adds one decoded character to what the current destination gathers.
    void character(QChar c)
    {
        switch (m_state.destination) {
        case Destination::text:
            // Text outside a table after its rows begins whatever follows the table.
            if (!m_state.inTable && (m_tableRow > 0 || m_tableColumn > 0) && c != u'\n') {
                // Cells of the next table then start again at row 0, column 0 under a new number.
                // Line breaks alone do not start one, so an empty paragraph does not split the
                // count.
                ++m_tableNumber;
                m_tableRow = 0;
                m_tableColumn = 0;
            }
            out().append(QString(c), attributes());
            break;
        case Destination::styleSheet:
            // A semicolon ends the name of a style.
            if (c == u';') {
                static const QRegularExpression headingName(
                    QStringLiteral("^(?:heading|nadpis)\\s*([1-9])$"),
                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
                // Finds headings by name: "heading 2" gives outline 1, as outlines count from 0.
                // An \outlinelevel given in the style was filed earlier and is not overwritten.
                const QRegularExpressionMatch match = headingName.match(m_styleName.trimmed());
                if (m_currentStyle >= 0 && match.hasMatch() && !m_styleOutlines.contains(m_currentStyle))
                    m_styleOutlines.insert(m_currentStyle, match.captured(1).toInt() - 1);
                m_styleName.clear();
            } else if (m_styleName.size() < 256) {
                m_styleName += c;
            }
            break;
        case Destination::fieldInstruction:
            // The index is valid, because apply() chooses this destination only inside a field.
            m_fields[m_state.field] += c;
            break;
        default:
            break;
        }
    }

    TextAttributes attributes() const
    {
        TextAttributes attributes;
        // Divided as a double so that half points survive: \fs25 is 12.5.
        attributes.font = TextFont{m_state.halfPoints / 2.0, m_state.bold, m_state.italic};
        attributes.link = m_state.link;
        // Level 9 is Word's body text.
        const std::optional<int> outline =
            m_state.outline ? m_state.outline
            : m_styleOutlines.contains(m_state.style) ? std::optional<int>(m_styleOutlines.value(m_state.style))
                                                      : std::nullopt;
        // Outlines 0 to 8 become headings 1 to 9. Text in a table is never made a heading.
        if (outline && *outline >= 0 && *outline < 9 && !m_state.inTable)
            attributes.heading = *outline + 1;
        if (m_state.inTable)
            attributes.cell = TableCell{m_tableNumber, m_tableRow, m_tableColumn};
        if (m_state.listOverride != 0) {
            QStringList markers;
            const int listId = m_overrides.value(m_state.listOverride, -1);
            // Goes from the paragraph's override to the list's id and then its markers. If two
            // lists share an id, the later one wins.
            for (const ListDefinition& list : m_lists) {
                if (list.id == listId)
                    markers = list.markers;
            }
            QStringList lists;
            // One marker for each level down to the paragraph's own: level 2 gives three. A level
            // the list does not define gets the disc.
            for (int level = 0; level <= m_state.listLevel; ++level)
                lists.append(markers.value(level, QStringLiteral("{disc}")));
            attributes.lists = lists;
        }
        return attributes;
    }

    const QByteArray& m_bytes;
    AttributedText m_text;
    State m_state;
    QList<State> m_stack;
    bool m_starred = false;
    int m_pendingSkip = 0;
    int m_documentCodepage = 1252;
    int m_currentFont = 0;
    QHash<int, int> m_fontCharsets;
    QList<ListDefinition> m_lists;
    QHash<int, int> m_overrides;
    int m_overrideList = 0;
    QStringList m_fields;
    int m_currentStyle = 0;
    QString m_styleName;
    // Outline levels by style number, counted from 0.
    QHash<int, int> m_styleOutlines;
    // The position of the next character in a table; attributes() uses it only while inTable is
    // set.
    int m_tableNumber = 0;
    int m_tableRow = 0;
    int m_tableColumn = 0;
    // Set while a note is open; out() then sends the text here instead of to m_text.
    std::optional<AttributedText> m_note;
    qsizetype m_noteLevel = 0;
    TextAttributes m_noteAttributes;
    TableCell m_noteTable;
};

} // namespace

std::optional<AttributedText> read(const QByteArray& bytes, QString* error)
{
    if (!bytes.trimmed().startsWith("{\\rtf"))
        return readFailure(error, QCoreApplication::translate("RtfReader", "Soubor není ve formátu RTF."));
    std::optional<AttributedText> text = Parser(bytes).run();
    // run() comes back empty only when the nesting limit was reached, so that is the reason given.
    if (!text)
        return readFailure(error, NestingLimit::refusal());
    return text;
}

} // namespace RtfReader
