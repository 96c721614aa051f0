#include "import/HtmlReader.h"

#include "export/RichText.h"
#include "import/AttributedMarkdown.h"
#include "import/LegacyCodepage.h"
#include "platform/TextFile.h"

#include <QFont>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QSet>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <cmath>

namespace HtmlReader {

namespace {

constexpr double bodySize = 12;

QString marker(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return QStringLiteral("{decimal}");
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral("{lower-alpha}");
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral("{lower-roman}");
    case QTextListFormat::ListCircle:
        return QStringLiteral("{circle}");
    case QTextListFormat::ListSquare:
        return QStringLiteral("{square}");
    default:
        return QStringLiteral("{disc}");
    }
}

// Qt keeps only the innermost list of a paragraph, with its depth as the indent; the outer
// lists are taken as bullets unless a shallower list of the text says otherwise.
std::optional<QStringList> lists(const QTextBlock& block, QHash<int, QString>& openMarkers)
{
    QTextList* list = block.textList();
    if (!list) {
        openMarkers.clear();
        return std::nullopt;
    }
    const int depth = std::max(1, list->format().indent());
    openMarkers.insert(depth, marker(list->format().style()));
    QStringList result;
    for (int level = 1; level <= depth; ++level)
        result.append(openMarkers.value(level, QStringLiteral("{disc}")));
    return result;
}

// The size most of the text outside headings has: style sheets often size the whole page, and
// headings are made larger than that.
double bodySizeOf(const QTextDocument& document)
{
    QHash<qint64, qsizetype> totals;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid())
                totals[std::llround(Exporter::pointSize(it.fragment().charFormat(), bodySize))] +=
                    it.fragment().length();
        }
    }
    return AttributedMarkdown::mostCommonSize(totals, bodySize);
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u':' || c == u'-' || c == u'_';
}

const QSet<QString>& voidElements()
{
    static const QSet<QString> names = {
        QStringLiteral("area"),  QStringLiteral("base"),   QStringLiteral("br"),   QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"),     QStringLiteral("img"),  QStringLiteral("input"),
        QStringLiteral("link"),  QStringLiteral("meta"),   QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),    QStringLiteral("basefont"), QStringLiteral("frame"),
        QStringLiteral("keygen"), QStringLiteral("isindex")};
    return names;
}

// Elements whose content is text up to their own end tag.
const QSet<QString>& rawTextElements()
{
    static const QSet<QString> names = {QStringLiteral("script"), QStringLiteral("style"),
                                        QStringLiteral("textarea"), QStringLiteral("title"),
                                        QStringLiteral("xmp")};
    return names;
}

// Elements a start tag of the same kind closes, and where looking for an open one stops.
const QHash<QString, QSet<QString>>& selfClosingScopes()
{
    static const QHash<QString, QSet<QString>> scopes = {
        {QStringLiteral("li"), {QStringLiteral("ul"), QStringLiteral("ol")}},
        {QStringLiteral("dt"), {QStringLiteral("dl")}},
        {QStringLiteral("dd"), {QStringLiteral("dl")}},
        {QStringLiteral("tr"), {QStringLiteral("table")}},
        {QStringLiteral("td"), {QStringLiteral("tr"), QStringLiteral("table")}},
        {QStringLiteral("th"), {QStringLiteral("tr"), QStringLiteral("table")}},
        {QStringLiteral("option"), {QStringLiteral("select")}},
        {QStringLiteral("p"), {QStringLiteral("div"), QStringLiteral("td"), QStringLiteral("th"),
                               QStringLiteral("li"), QStringLiteral("blockquote"), QStringLiteral("body")}},
    };
    return scopes;
}

// The elements that a start tag closes when they are open: the same kind in its scope, and an
// open paragraph before any block.
QStringList implicitlyClosed(const QString& name)
{
    static const QSet<QString> blocks = {
        QStringLiteral("div"),   QStringLiteral("ul"),      QStringLiteral("ol"),      QStringLiteral("dl"),
        QStringLiteral("table"), QStringLiteral("h1"),      QStringLiteral("h2"),      QStringLiteral("h3"),
        QStringLiteral("h4"),    QStringLiteral("h5"),      QStringLiteral("h6"),      QStringLiteral("pre"),
        QStringLiteral("blockquote"), QStringLiteral("section"), QStringLiteral("article"),
        QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("nav"),    QStringLiteral("aside"),
        QStringLiteral("hr"),    QStringLiteral("form"),    QStringLiteral("figure"), QStringLiteral("main")};
    QStringList closed;
    if (selfClosingScopes().contains(name))
        closed.append(name);
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        closed.append(name == QLatin1String("td") ? QStringLiteral("th") : QStringLiteral("td"));
    if (name == QLatin1String("dt") || name == QLatin1String("dd"))
        closed.append(name == QLatin1String("dt") ? QStringLiteral("dd") : QStringLiteral("dt"));
    if (name != QLatin1String("p") && blocks.contains(name))
        closed.append(QStringLiteral("p"));
    return closed;
}

// The notes of an HTML page that LibreOffice wrote: each note's body is a division
// "sdfootnoteN" (or "sdendnoteN") at the end of the page, opened by a link back to its reference;
// the reference is a link to "#sdfootnoteNsym". Keyed by "foot" or "end" and the number.
struct OfficeNotes {
    QHash<QString, QString> bodies;
    QString page;
};

OfficeNotes takeOfficeNotes(const QString& html)
{
    static const QRegularExpression division(
        QStringLiteral("<div\\s+id=[\"']?sd(foot|end)note(\\d+)[\"']?[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression divisionTag(QStringLiteral("<(/?)div\\b[^>]*>"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression backLink(
        QStringLiteral("<a\\s[^>]*href=[\"']?#sd(?:foot|end)note\\d+anc[\"']?[^>]*>.*?</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    OfficeNotes notes;
    if (!html.contains(QLatin1String("sdfootnote"), Qt::CaseInsensitive) &&
        !html.contains(QLatin1String("sdendnote"), Qt::CaseInsensitive)) {
        notes.page = html;
        return notes;
    }
    qsizetype copied = 0;
    qsizetype from = 0;
    while (true) {
        const QRegularExpressionMatch open = division.match(html, from);
        if (!open.hasMatch())
            break;
        // The division ends where its own end tag is, past any division inside it.
        int depth = 1;
        qsizetype end = -1;
        QRegularExpressionMatchIterator tags = divisionTag.globalMatch(html, open.capturedEnd());
        while (tags.hasNext()) {
            const QRegularExpressionMatch tag = tags.next();
            depth += tag.captured(1).isEmpty() ? 1 : -1;
            if (depth == 0) {
                end = tag.capturedEnd();
                notes.bodies.insert(open.captured(1).toLower() + open.captured(2),
                                    html.mid(open.capturedEnd(), tag.capturedStart() - open.capturedEnd())
                                        .remove(backLink));
                break;
            }
        }
        if (end < 0)
            break;
        notes.page += QStringView(html).mid(copied, open.capturedStart() - copied);
        copied = end;
        from = end;
    }
    notes.page += QStringView(html).mid(copied);
    return notes;
}

// The note a link refers to ("foot1" for "#sdfootnote1sym"); empty for any other link.
QString officeNoteKey(const QString& href)
{
    static const QRegularExpression reference(QStringLiteral("^#sd(foot|end)note(\\d+)sym$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = reference.match(href);
    return m.hasMatch() ? m.captured(1).toLower() + m.captured(2) : QString();
}

} // namespace

QString limitNesting(const QString& html, int maxDepth, int* leftOutTags)
{
    const qsizetype n = html.size();
    QString out;
    QStringList open;
    QHash<QString, int> leftOut;
    qsizetype copied = 0;
    qsizetype i = 0;
    const auto leaveOut = [&](qsizetype from, qsizetype to) {
        if (out.isEmpty())
            out.reserve(n);
        out += QStringView(html).mid(copied, from - copied);
        copied = to;
    };
    while (i < n) {
        const qsizetype lt = html.indexOf(u'<', i);
        if (lt < 0 || lt + 1 >= n)
            break;
        if (QStringView(html).mid(lt, 4) == u"<!--") {
            const qsizetype end = html.indexOf(QStringLiteral("-->"), lt + 4);
            if (end < 0)
                break;
            i = end + 3;
            continue;
        }
        const QChar next = html.at(lt + 1);
        if (next == u'!' || next == u'?') {
            const qsizetype end = html.indexOf(u'>', lt + 2);
            if (end < 0)
                break;
            i = end + 1;
            continue;
        }
        const bool closing = next == u'/';
        const qsizetype nameStart = lt + (closing ? 2 : 1);
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && isNameCharacter(html.at(nameEnd)))
            ++nameEnd;
        if (nameEnd == nameStart || !html.at(nameStart).isLetter()) {
            i = lt + 1;
            continue;
        }
        // The tag's end: the first ">" outside quoted attribute values.
        qsizetype end = nameEnd;
        QChar quote;
        for (; end < n; ++end) {
            const QChar c = html.at(end);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                break;
            }
        }
        if (end >= n)
            break;
        const QString name = html.mid(nameStart, nameEnd - nameStart).toLower();
        i = end + 1;
        if (closing) {
            const qsizetype at = open.lastIndexOf(name);
            if (at >= 0) {
                open.resize(at);
            } else if (leftOut.value(name) > 0) {
                --leftOut[name];
                leaveOut(lt, i);
            }
            continue;
        }
        if (rawTextElements().contains(name)) {
            // Its text holds no tags; its end tag closes nothing that is open.
            const qsizetype close = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
            if (close < 0)
                break;
            i = close;
            continue;
        }
        if (voidElements().contains(name) || html.at(end - 1) == u'/')
            continue;
        for (const QString& closed : implicitlyClosed(name)) {
            const QSet<QString> scope = selfClosingScopes().value(closed);
            for (qsizetype k = open.size() - 1; k >= 0; --k) {
                if (open.at(k) == closed) {
                    open.resize(k);
                    break;
                }
                if (scope.contains(open.at(k)))
                    break;
            }
        }
        if (open.size() >= maxDepth) {
            ++leftOut[name];
            if (leftOutTags)
                ++*leftOutTags;
            leaveOut(lt, i);
            continue;
        }
        open.append(name);
    }
    if (out.isEmpty() && copied == 0)
        return html;
    out += QStringView(html).mid(copied);
    return out;
}

AttributedText read(const QByteArray& bytes, const QString& charset)
{
    static const QRegularExpression declared(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_:.-]+)"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::UseUnicodePropertiesOption);
    QString name = charset.trimmed().toLower();
    if (name.isEmpty())
        name = declared.match(QString::fromLatin1(bytes.left(4096))).captured(1).toLower();
    // Qt 6.4 knows no Windows code pages; Czech pages often come in one.
    for (const int codepage : {1250, 1252}) {
        const QString number = QString::number(codepage);
        if (name == QLatin1String("windows-") + number || name == QLatin1String("cp") + number)
            return readHtml(LegacyCodepage::decodeLenient(bytes, codepage));
    }
    std::optional<QStringConverter::Encoding> encoding;
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        encoding = QStringConverter::encodingForData(bytes);
    else if (!name.isEmpty())
        encoding = QStringConverter::encodingForName(name.toLatin1().constData());
    if (encoding)
        return readHtml(QStringDecoder(*encoding)(bytes));
    if (const std::optional<QString> text = TextFile::decodeUtf8(bytes))
        return readHtml(*text);
    return readHtml(LegacyCodepage::decodeLenient(bytes, 1250));
}

namespace {

// A note's body is a page of its own, read as one; a note inside a note's body is read too,
// but only so deep: a hostile page could nest them until the stack runs out.
AttributedText readNote(const QString& body)
{
    static thread_local int depth = 0;
    constexpr int deepestNote = 8;
    if (depth >= deepestNote) {
        QTextDocument plain;
        plain.setHtml(limitNesting(body));
        AttributedText text;
        text.append(plain.toRawText(), {});
        return text;
    }
    ++depth;
    AttributedText text = readHtml(body);
    --depth;
    return text;
}

} // namespace

AttributedText readHtml(const QString& html)
{
    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSizeF(bodySize);
    document.setDefaultFont(font);
    int leftOutTags = 0;
    OfficeNotes notes = takeOfficeNotes(html);
    document.setHtml(limitNesting(notes.page, NestingLimit::maxDepth, &leftOutTags));

    const double body = bodySizeOf(document);
    AttributedText text;
    if (leftOutTags > 0)
        text.omit(AttributedText::Omission::deepNesting, leftOutTags);
    QHash<int, QString> openMarkers;
    QHash<const QTextTable*, int> tables;
    QHash<QString, int> noteNumbers;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The note whose reference the previous stretch of this paragraph was.
        QString reference;
        if (block != document.begin())
            text.append(QStringLiteral("\n"), {});
        const std::optional<QStringList> blockLists = lists(block, openMarkers);
        const int heading = block.blockFormat().headingLevel();
        std::optional<TableCell> cell;
        const QTextCursor cursor(block);
        if (const QTextTable* table = cursor.currentTable()) {
            const int number = int(tables.size());
            const QTextTableCell tableCell = table->cellAt(cursor);
            cell = TableCell{int(tables.insert(table, tables.value(table, number)).value()), tableCell.row(),
                             tableCell.column()};
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            TextAttributes attributes;
            TextFont textFont;
            textFont.size = heading > 0 ? AttributedText::headingSize(heading, body)
                                        : Exporter::pointSize(format, bodySize);
            textFont.bold = format.fontWeight() >= QFont::DemiBold;
            textFont.italic = format.fontItalic();
            attributes.font = textFont;
            attributes.lists = blockLists;
            attributes.cell = cell;
            if (heading > 0)
                attributes.heading = heading;
            // The target, not Qt's anchor flag: after a named anchor that holds no text
            // ("<a name=…><div></div></a>", how LibreOffice's help pages start), Qt gives the flag
            // and the name to the next character only, while the link around it goes on.
            if (!format.anchorHref().isEmpty())
                attributes.link = format.anchorHref();
            // A reference to an office note stands for the note, however many stretches its mark
            // is made of.
            const QString key = attributes.link ? officeNoteKey(*attributes.link) : QString();
            if (!key.isEmpty() && (notes.bodies.contains(key) || noteNumbers.contains(key))) {
                if (key != reference) {
                    attributes.link.reset();
                    if (const auto number = noteNumbers.constFind(key); number != noteNumbers.cend())
                        text.appendNoteReference(*number, attributes);
                    else
                        noteNumbers.insert(key, text.appendNote(readNote(notes.bodies.take(key)), attributes));
                }
                reference = key;
                continue;
            }
            reference.clear();
            attributes.attachment = format.isImageFormat();
            // A line break inside a paragraph starts a new one: Markdown has no other way to
            // keep it without trailing spaces.
            QString piece = fragment.text();
            piece.replace(QChar::LineSeparator, u'\n');
            text.append(piece, attributes);
        }
    }
    return text;
}

} // namespace HtmlReader
