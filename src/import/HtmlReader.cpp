#include "import/HtmlReader.h"

#include "export/RichText.h"

#include <QFont>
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
    qint64 best = qint64(bodySize);
    qsizetype bestTotal = 0;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        if (it.value() > bestTotal || (it.value() == bestTotal && it.key() < best)) {
            best = it.key();
            bestTotal = it.value();
        }
    }
    return double(best);
}

} // namespace

AttributedText read(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8));
    return readHtml(decoder(bytes));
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
