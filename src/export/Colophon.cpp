/*
 * Turns a book's colophon into the lines and HTML shown in the book, and stores the colophon and
 * the e-book metadata as JSON. The wording and order come from Colophon::lines, which colophonHTML
 * only wraps and escapes. load and save keep one JSON value for each group path in the shared
 * settings. Reading is strict: the helpers refuse a missing or wrongly typed required key, and the
 * whole value is then dropped instead of being filled with defaults.
 */
#include "export/Colophon.h"

#include "export/BookLanguage.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "text/MarkdownHtml.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kPrefix = QStringLiteral("colophon:");

// Spaces and tabs only: line breaks inside a note stay.
QString trimmed(const QString& text)
{
    // The kept text is the range from "from" up to but not including "to": "  ab " ends with 2 and
    // 4 and gives "ab". A text of blanks alone ends with both equal and gives an empty string.
    qsizetype from = 0, to = text.size();
    while (from < to && (text[from] == u' ' || text[from] == u'\t'))
        ++from;
    while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\t'))
        --to;
    return text.mid(from, to - from);
}

bool readInt(const QJsonObject& o, const char* key, int& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // JSON numbers arrive as doubles, so a whole number is one that survives the cast to qint64
    // and back: 2024 passes, 2024.5 becomes 2024 and is refused. On refusal out keeps its old
    // value.
    if (!v.isDouble() || v.toDouble() != double(qint64(v.toDouble())))
        return false;
    out = v.toInt();
    return true;
}

bool readString(const QJsonObject& o, const char* key, QString& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

std::optional<QJsonObject> object(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

Colophon Colophon::make()
{
    Colophon colophon;
    // The local date decides, so a colophon made around midnight on New Year's Eve gets the year
    // the user sees on the clock.
    colophon.year = Clock::now().toLocalTime().date().year();
    return colophon;
}

QStringList Colophon::lines(const QString& author, const QString& language) const
{
    QStringList lines;
    const QString name = trimmed(holder).isEmpty() ? author : holder;
    if (!name.isEmpty())
        lines << QStringLiteral("© ") + name + QStringLiteral(", ") + QString::number(year);
    // Each line of the note becomes a line of its own. Blank ones are dropped, the others keep
    // their leading and trailing spaces.
    for (const QString& piece : note.split(QLatin1Char('\n'))) {
        if (!trimmed(piece).isEmpty())
            lines << piece;
    }
    if (!trimmed(publisher).isEmpty()) {
        // publishedBy is joined directly to the name, so it has to bring its own trailing space.
        // The place appears only together with a publisher, as in "House, Praha 2024" after the
        // opening words.
        QString line = Exporter::bookWords(language).publishedBy + trimmed(publisher);
        if (!trimmed(place).isEmpty())
            line += QStringLiteral(", ") + trimmed(place);
        lines << line + QLatin1Char(' ') + QString::number(year);
    }
    // Added without a condition, which is why the list is never empty.
    lines << Exporter::editionLine(edition, language);
    if (!trimmed(isbn).isEmpty())
        lines << QStringLiteral("ISBN ") + trimmed(isbn);
    return lines;
}

bool Colophon::isValidISBN(const QString& text)
{
    QList<char32_t> kept;
    // Upper case lets a typed "x" count as the check character, and going through UCS-4 makes a
    // digit outside the basic plane one item instead of two.
    for (char32_t c : text.toUpper().toUcs4()) {
        if (c == U'X' || QChar::isNumber(c))
            kept << c;
    }
    auto value = [](char32_t c) { return QChar::digitValue(c); };
    if (kept.size() == 13) {
        int sum = 0;
        // The weights alternate 1, 3, 1 and so on, and the sum must be a multiple of 10:
        // 9780306406157 gives 100. "X" has no place in the long form.
        for (qsizetype i = 0; i < 13; ++i) {
            if (kept[i] == U'X')
                return false;
            const int v = value(kept[i]);
            if (v >= 0)
                sum += v * (i % 2 == 0 ? 1 : 3);
        }
        return sum % 10 == 0;
    }
    if (kept.size() == 10) {
        int sum = 0;
        // The weights fall from 10 to 1 and the sum must be a multiple of 11: 0306406152 gives
        // 132. An "X" is worth 10 in the last place, where the check digit may need that value.
        for (qsizetype i = 0; i < 10; ++i) {
            int v = kept[i] == U'X' ? (i == 9 ? 10 : -100) : value(kept[i]);
            if (v < 0)
                v = -100;
            sum += v * int(10 - i);
        }
        return sum >= 0 && sum % 11 == 0;
    }
    return false;
}

std::optional<Colophon> Colophon::load(const QString& groupPath)
{
    const QVariant stored = Settings::instance().value(kPrefix + groupPath);
    // Nothing stored and stored JSON that cannot be read both give none, so a caller cannot tell
    // them apart.
    if (!stored.isValid())
        return std::nullopt;
    return fromJson(stored.toByteArray());
}

void Colophon::save(const std::optional<Colophon>& colophon, const QString& groupPath)
{
    if (colophon)
        Settings::instance().setValue(kPrefix + groupPath, colophon->toJson());
    else
        Settings::instance().remove(kPrefix + groupPath);
}

std::optional<Colophon> Colophon::fromJson(const QByteArray& json)
{
    const std::optional<QJsonObject> o = object(json);
    Colophon c;
    // The test of o comes first because the reads after it dereference it. A half-filled c is
    // discarded when a later key fails.
    if (!o || !readString(*o, "holder", c.holder) || !readInt(*o, "year", c.year) ||
        !readString(*o, "publisher", c.publisher) || !readString(*o, "place", c.place) ||
        !readInt(*o, "edition", c.edition) || !readString(*o, "isbn", c.isbn) ||
        !readString(*o, "note", c.note))
        return std::nullopt;
    return c;
}

QByteArray Colophon::toJson() const
{
    // fromJson requires every one of these keys under the same name; leaving one out here would
    // make the saved colophon unreadable.
    const QJsonObject o{{QStringLiteral("holder"), holder},
                        {QStringLiteral("year"), year},
                        {QStringLiteral("publisher"), publisher},
                        {QStringLiteral("place"), place},
                        {QStringLiteral("edition"), edition},
                        {QStringLiteral("isbn"), isbn},
                        {QStringLiteral("note"), note}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QStringList EbookMeta::subjectList() const
{
    QStringList list;
    // Blank pieces are dropped and repeated ones stay: "a, ,b," gives "a" and "b".
    for (const QString& piece : subjects.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString subject = trimmed(piece);
        if (!subject.isEmpty())
            list << subject;
    }
    return list;
}

std::optional<EbookMeta> EbookMeta::fromJson(const QByteArray& json)
{
    const std::optional<QJsonObject> o = object(json);
    EbookMeta meta;
    if (!o || !readString(*o, "description", meta.description) || !readString(*o, "subjects", meta.subjects))
        return std::nullopt;
    // The cover is the one optional key: missing or null leaves coverPath empty, while another
    // type refuses the whole value. toJson leaves the key out when there is no cover, which reads
    // back the same.
    const QJsonValue cover = o->value(QLatin1String("coverPath"));
    if (cover.isString())
        meta.coverPath = cover.toString();
    else if (!cover.isNull() && !cover.isUndefined())
        return std::nullopt;
    return meta;
}

QByteArray EbookMeta::toJson() const
{
    QJsonObject o{{QStringLiteral("description"), description}, {QStringLiteral("subjects"), subjects}};
    if (coverPath)
        o.insert(QStringLiteral("coverPath"), *coverPath);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

namespace Exporter {

QString colophonHTML(const Colophon& colophon, const QString& author, const QString& language)
{
    QString html = QStringLiteral("<section class=\"colophon newpage\">");
    // Holder, publisher and note are free text, so a "<" or "&" in them would break the markup if
    // it were not escaped.
    for (const QString& line : colophon.lines(author, language))
        html += QStringLiteral("<p>") + TextTools::escapeHtml(line) + QStringLiteral("</p>");
    return html + QStringLiteral("</section>");
}

} // namespace Exporter
