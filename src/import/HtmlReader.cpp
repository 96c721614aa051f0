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
#include <QTextList>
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

} // namespace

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

AttributedText readHtml(const QString& html)
{
    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSizeF(bodySize);
    document.setDefaultFont(font);
    document.setHtml(html);

    const double body = bodySizeOf(document);
    AttributedText text;
    QHash<int, QString> openMarkers;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text.append(QStringLiteral("\n"), {});
        const std::optional<QStringList> blockLists = lists(block, openMarkers);
        const int heading = block.blockFormat().headingLevel();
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
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                attributes.link = format.anchorHref();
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
