#include "text/WikiLinks.h"

#include "text/RegexTemplate.h"
#include "text/TextTools.h"

namespace WikiLinks {

const QRegularExpression& regex()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\[\[([^\[\]\n|]+?)(?:\|([^\[\]\n]+))?\]\])"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

namespace {

// Whether the text holds "[[", found through its single brackets: the renderer asks this of
// every block, and a search for the character is far cheaper than one for the pair.
bool hasDoubleBracket(const QString& text)
{
    for (qsizetype i = text.indexOf(QLatin1Char('[')); i >= 0 && i + 1 < text.size();
         i = text.indexOf(QLatin1Char('['), i + 1)) {
        if (text[i + 1] == QLatin1Char('['))
            return true;
    }
    return false;
}

} // namespace

QString plain(const QString& text)
{
    if (!hasDoubleBracket(text))
        return text;
    return RegexTemplate::replace(text, regex(), [](const QRegularExpressionMatch& m) {
        return TextTools::trimmedSpaces(m.hasCaptured(2) ? m.capturedView(2) : m.capturedView(1));
    });
}

QStringList targets(const QString& text)
{
    QStringList result;
    if (!text.contains(QLatin1String("[[")))
        return result;
    auto it = regex().globalMatch(text);
    while (it.hasNext())
        result << TextTools::trimmedSpaces(it.next().capturedView(1));
    return result;
}

std::optional<QString> title(const QUrl& url)
{
    if (!url.isValid() || url.scheme() != scheme)
        return std::nullopt;
    return url.path(QUrl::FullyDecoded);
}

QUrl url(const QString& title)
{
    QUrl result;
    result.setScheme(scheme);
    if (title.startsWith(QLatin1String("//"))) {
        // A path that begins with "//" would read as an authority and make the URL invalid; the
        // first slash goes percent-encoded, and the path decodes back to the title.
        result.setPath(QStringLiteral("%2F") + QString::fromUtf8(QUrl::toPercentEncoding(title.mid(1))),
                       QUrl::StrictMode);
    } else {
        result.setPath(title, QUrl::DecodedMode);
    }
    return result;
}

QString titleKey(const QString& title)
{
    QString key = title;
    key.replace(QChar(0x00A0), QLatin1Char(' '));
    return TextTools::trimmedSpaces(key).toLower().normalized(QString::NormalizationForm_C);
}

} // namespace WikiLinks
