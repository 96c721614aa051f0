/*
 * Reads and writes the metadata block at the top of a sheet. `parse` finds the block and turns its
 * lines into entries, which `string` and `list` search from the end; `body` uses the range it
 * records to cut the block off. `render` and `makeTemplate` write blocks that `parse` can find
 * again, and `slugify` works on its own, reading no entries.
 */
#include "text/FrontMatter.h"

#include <QRegularExpression>

#include "text/CodePoints.h"
#include "text/TextTools.h"

namespace {

const QRegularExpression& blockPattern()
{
    // The lazy group ends the block at the first closing fence, which may also be the last thing
    // in the text. A fence line may carry only spaces or tabs after its three dashes.
    static const QRegularExpression pattern(QStringLiteral(R"(\A---[ \t]*\n([\s\S]*?)\n---[ \t]*(?:\n|\z))"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// One pair of surrounding quotes removed. A double-quoted value has its quotes escaped with a
// backslash when the template writes it, so that escape is undone here.
QString unquoted(const QString& value)
{
    // Guards `front` and `back` against an empty value, and leaves a lone quote mark, which would
    // match itself as a pair, as it is.
    if (value.size() < 2)
        return value;
    const QChar first = value.front();
    if (first != value.back())
        return value;
    if (first == QLatin1Char('\''))
        return value.mid(1, value.size() - 2);
    if (first == QLatin1Char('"'))
        return value.mid(1, value.size() - 2).replace(QLatin1String("\\\""), QLatin1String("\""));
    return value;
}

} // namespace

std::optional<FrontMatter> FrontMatter::parse(const QString& text)
{
    // A cheap test that spares texts without a block the pattern.
    if (!text.startsWith(QLatin1String("---")))
        return std::nullopt;
    const QRegularExpressionMatch match = blockPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;

    FrontMatter result;
    result.range = {int(match.capturedStart()), int(match.capturedLength())};

    // Set by a key with nothing after its colon, and holds that key while its "- item" lines are
    // gathered. "tags:", "- a", "- b" becomes the entry "[a, b]".
    std::optional<QString> listKey;
    QStringList items;
    auto flushList = [&] {
        if (listKey)
            result.entries.append(
                {*listKey, QLatin1Char('[') + items.join(QLatin1String(", ")) + QLatin1Char(']')});
        listKey.reset();
        items.clear();
    };

    const QStringList lines = match.captured(1).split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = TextTools::trimmedSpaces(rawLine);
        // Skipped before the list is flushed, so blank and comment lines may stand between the
        // items of one list.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (listKey && line.startsWith(QLatin1String("- "))) {
            items << TextTools::trimmedSpaces(QStringView(line).mid(2));
            continue;
        }
        // Any other line ends the list, even one without a colon. Flushing before the new entry is
        // added keeps the entries in file order.
        flushList();
        // Only the first colon splits the line: "time: 10:30" gives the value "10:30".
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = TextTools::trimmedSpaces(QStringView(line).left(colon)).toLower();
        const QString value = TextTools::trimmedSpaces(QStringView(line).mid(colon + 1));
        if (value.isEmpty())
            listKey = key;
        else
            result.entries.append({key, value});
    }
    // A list that runs to the end of the block has no later line to flush it.
    flushList();
    return result;
}

std::optional<QString> FrontMatter::string(const QString& key) const
{
    // The last occurrence decides alone: when it reads as empty, as `""` does, an earlier value of
    // the key is not consulted. Keys are compared exactly, so `key` must be lowercase.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->key != key)
            continue;
        const QString value = unquoted(it->value);
        if (value.isEmpty())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

QStringList FrontMatter::list(const QString& key) const
{
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->key != key)
            continue;
        QStringView value(it->value);
        if (value.startsWith(QLatin1Char('[')) && value.endsWith(QLatin1Char(']')) && value.size() >= 2)
            value = value.mid(1, value.size() - 2);
        QStringList result;
        for (QStringView piece : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Quotes are removed from each item here, as `parse` joins the items of a list with
            // their quotes still on.
            const QString item = unquoted(TextTools::trimmedSpaces(piece));
            if (!item.isEmpty())
                result << item;
        }
        return result;
    }
    return {};
}

QString FrontMatter::body(const QString& text)
{
    const auto block = parse(text);
    if (!block)
        return text;
    int start = block->range.end();
    // The range already takes in the line break after the fence; this drops further ones, such as
    // the empty line `render` writes. A text without a block keeps its leading line breaks.
    while (start < text.size() &&
           (text.at(start) == QLatin1Char('\n') || text.at(start) == QLatin1Char('\r')))
        ++start;
    return text.mid(start);
}

QString FrontMatter::render(const QList<Entry>& pairs)
{
    QStringList lines;
    lines.reserve(pairs.size());
    for (const Entry& pair : pairs)
        lines << pair.key + QLatin1String(": ") + pair.value;
    return QLatin1String("---\n") + lines.join(QLatin1Char('\n')) + QLatin1String("\n---\n\n");
}

QString FrontMatter::makeTemplate(const QString& title, const QStringList& tags, const QDateTime& date)
{
    QString writtenTitle = title;
    // Escapes the inner quotes as `unquoted` expects them, so a title with both a colon and quotes
    // reads back unchanged.
    if (title.contains(QLatin1Char(':')) || title.contains(QLatin1Char('#')))
        writtenTitle = QLatin1Char('"') + QString(title).replace(QLatin1String("\""), QLatin1String("\\\"")) +
                       QLatin1Char('"');
    // The day is that of the local time zone, which may differ from the one `date` was given in.
    const QString day = date.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    return QLatin1String("---\ntitle: ") + writtenTitle + QLatin1String("\ndate: ") + day +
           QLatin1String("\ntags: [") + tags.join(QLatin1String(", ")) +
           QLatin1String("]\ndescription: \ndraft: false\n---\n\n");
}

QString FrontMatter::slugify(const QString& text)
{
    QString stripped;
    // Decomposing splits "ů" into "u" and its ring, and the loop drops the ring. A letter that
    // does not decompose to ASCII ends as a hyphen.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    stripped.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            stripped += c;
    }
    stripped = stripped.normalized(QString::NormalizationForm_C).toLower();

    QString slug;
    slug.reserve(stripped.size());
    for (qsizetype i = 0; i < stripped.size(); ++i) {
        const QChar c = stripped.at(i);
        if (c.unicode() < 128 && (c.isLetterOrNumber()))
            slug += c;
        else {
            slug += QLatin1Char('-');
            i += TextTools::codePointWidth(TextTools::codePointAt(stripped, i)) - 1; // one scalar, one hyphen
        }
    }
    // One replacement pass can leave pairs behind, hence the loop: "Kůň & vůz" gives "kun---vuz",
    // then "kun--vuz", then "kun-vuz".
    while (slug.contains(QLatin1String("--")))
        slug.replace(QLatin1String("--"), QLatin1String("-"));
    while (slug.startsWith(QLatin1Char('-')))
        slug.remove(0, 1);
    while (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    // Reached when the text holds no usable letter or digit, as with "!!!".
    if (slug.isEmpty())
        return QStringLiteral("bez-nazvu");
    return slug.left(80);
}
