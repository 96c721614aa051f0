#include "export/EditorMarks.h"

#include "export/DocxMarks.h"
#include "platform/AccountName.h"
#include "platform/Clock.h"
#include "text/RegexTemplate.h"
#include "text/TextDiff.h"
#include "text/TextTools.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

const QRegularExpression& linePrefix()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(#{1,6}[ \\t]+|[ \\t]*[-*+][ \\t]+|[ \\t]*\\d+\\.[ \\t]+|>[ \\t]?)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString ins(int id)
{
    return QStringLiteral("⟦INS%1⟧").arg(id);
}

QString insEnd(int id)
{
    return QStringLiteral("⟦/INS%1⟧").arg(id);
}

bool blank(const QString& text)
{
    return TextTools::trimmedSpaces(text).isEmpty();
}

// Each cell's content of a table row wrapped on its own: a mark reaching over a cell border
// would end with the first cell's paragraph. An escaped "\|" stays inside its cell.
QString wrapCells(const QString& line, int id)
{
    QString out;
    qsizetype cellStart = 0;
    const auto cell = [&](qsizetype end) {
        qsizetype from = cellStart;
        qsizetype to = end;
        while (from < to && (line[from] == u' ' || line[from] == u'\t'))
            ++from;
        while (to > from && (line[to - 1] == u' ' || line[to - 1] == u'\t'))
            --to;
        if (from == to) {
            out += QStringView(line).mid(cellStart, end - cellStart);
            return;
        }
        out += QStringView(line).mid(cellStart, from - cellStart);
        out += ins(id);
        out += QStringView(line).mid(from, to - from);
        out += insEnd(id);
        out += QStringView(line).mid(to, end - to);
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'|' && (i == 0 || line[i - 1] != u'\\')) {
            cell(i);
            out += QLatin1Char('|');
            cellStart = i + 1;
        }
    }
    cell(line.size());
    return out;
}

bool separatorRow(const QString& line)
{
    static const QRegularExpression separator(QStringLiteral("^[|\\-: \\t]*$"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    return separator.match(line).hasMatch();
}

enum class Row { none, cells, separator };

Row rowOf(const QString& line)
{
    if (!line.trimmed().startsWith(QLatin1Char('|')))
        return Row::none;
    return separatorRow(line) ? Row::separator : Row::cells;
}

// What the line of `text` that holds `position` is.
Row rowAt(const QString& text, qsizetype position)
{
    const qsizetype start = position == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), position - 1) + 1;
    qsizetype end = text.indexOf(QLatin1Char('\n'), position);
    if (end < 0)
        end = text.size();
    return rowOf(text.mid(start, end - start));
}

// `firstRow` is the kind of line the text starts on, which for a text starting inside a line
// its own first line does not show.
QString wrapInsertion(const QString& text, int id, bool atLineStart, Row firstRow)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        QString& line = lines[k];
        if (blank(line))
            continue;
        const Row row = k == 0 ? firstRow : rowOf(line);
        if (row == Row::separator)
            continue;
        if (row == Row::cells) {
            line = wrapCells(line, id);
            continue;
        }
        if (k == 0 && !atLineStart) {
            line = ins(id) + line + insEnd(id);
            continue;
        }
        const QString prefix = linePrefix().match(line).captured(0);
        line = prefix + ins(id) + line.mid(prefix.size()) + insEnd(id);
    }
    return lines.join(QLatin1Char('\n'));
}

// A stretch no mark may enter: its characters from `from` to `to`, both ends open to a mark.
struct Closed {
    qsizetype from = 0;
    qsizetype to = 0;
};

// The stretches whose text is no text of the page: a link's target (from its "]", so that no
// mark splits "]("), a whole picture (its description and source become attributes) and a
// footnote label with the colon of its definition. A mark there would land in a relationship's
// target, a picture's path or a label that no longer matches its note.
QList<Closed> closedStretches(const QString& text)
{
    static const QRegularExpression label(QStringLiteral("\\[\\^[^\\]\\s]+\\]:?"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QList<Closed> closed;
    QRegularExpressionMatchIterator it = label.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        closed.append({m.capturedStart(), m.capturedEnd()});
    }
    qsizetype from = 0;
    while (true) {
        const qsizetype close = text.indexOf(QStringLiteral("]("), from);
        if (close < 0)
            break;
        // The target may hold balanced parentheses; else it ends at the first closing one.
        qsizetype end = -1;
        int depth = 0;
        for (qsizetype i = close + 2; i < text.size() && end < 0; ++i) {
            if (text[i] == u'\\')
                ++i;
            else if (text[i] == u'(')
                ++depth;
            else if (text[i] == u')' && depth-- == 0)
                end = i;
        }
        if (end < 0)
            end = text.indexOf(QLatin1Char(')'), close + 2);
        if (end < 0)
            break;
        // The bracket that opens it: the first one after the previous closing bracket.
        qsizetype open = -1;
        for (qsizetype i = close - 1; i >= 0 && text[i] != u']'; --i) {
            if (text[i] == u'[')
                open = i;
        }
        if (open >= 0) {
            const bool picture = open > 0 && text[open - 1] == u'!';
            closed.append({picture ? open - 1 : close, end + 1});
        }
        from = end + 1;
    }
    std::sort(closed.begin(), closed.end(), [](const Closed& a, const Closed& b) { return a.from < b.from; });
    return closed;
}

using Span = std::pair<qsizetype, qsizetype>;

// The parts of the characters from `from` to `to` that a mark may cover. A closed stretch the
// range reaches into is cut out; one it holds whole stays, so that a link or a picture
// inserted whole is marked whole. A part may be empty (a place, for a deletion).
QList<Span> openParts(qsizetype from, qsizetype to, const QList<Closed>& closed)
{
    QList<Span> parts{{from, to}};
    for (const Closed& c : closed) {
        if (c.from >= to)
            break;
        if (c.to <= from || (from <= c.from && c.to <= to))
            continue;
        QList<Span> kept;
        for (const auto& [a, b] : std::as_const(parts)) {
            if (c.to <= a || c.from >= b) {
                kept.append({a, b});
                continue;
            }
            if (a < c.from)
                kept.append({a, c.from});
            if (c.to < b)
                kept.append({c.to, b});
        }
        parts = kept;
    }
    return parts;
}

// The first place at or after `position` that no closed stretch holds.
qsizetype openPlace(qsizetype position, const QList<Closed>& closed)
{
    for (const Closed& c : closed) {
        if (c.from < position && position < c.to)
            position = c.to;
    }
    return position;
}

QString attribute(const QString& name, const QString& value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + DocxMarks::escape(value) + QLatin1Char('"');
}

} // namespace

EditorMarks EditorMarks::make()
{
    EditorMarks marks;
    marks.author = AccountName::fullName();
    if (marks.author.isEmpty())
        marks.author = QStringLiteral("Vellora");
    marks.date = Clock::now().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
    return marks;
}

std::pair<QString, EditorMarks> EditorMarks::build(const QString& current,
                                                   const std::optional<QString>& baseline)
{
    QString text = current;
    EditorMarks marks = make();
    if (baseline) {
        const QList<TextDiff::Hunk> hunks = TextDiff::hunks(*baseline, current);
        const QList<Closed> closedNow = closedStretches(current);
        const QList<Closed> closedBefore = closedStretches(*baseline);
        const auto atLineStart = [&](qsizetype position) {
            return position == 0 || current[position - 1] == u'\n';
        };
        int id = 0;
        for (auto h = hunks.crbegin(); h != hunks.crend(); ++h) {
            ++id;
            const qsizetype start = h->newRange.location;
            QString deleted;
            for (const auto& [a, b] : openParts(h->oldRange.location, h->oldRange.end(), closedBefore))
                deleted += QStringView(*baseline).mid(a, b - a);
            QString deletion;
            if (!deleted.isEmpty()) {
                const QString plain = TextTools::plain(deleted).replace(QLatin1Char('\n'), QLatin1Char(' '));
                if (!blank(plain)) {
                    marks.deletions.insert(id, plain);
                    deletion = QStringLiteral("⟦DEL%1⟧").arg(id);
                }
            }
            QList<Span> inserted = openParts(start, h->newRange.end(), closedNow);
            inserted.removeIf([](const Span& part) { return part.first == part.second; });
            for (qsizetype p = inserted.size() - 1; p >= 0; --p) {
                const auto [a, b] = inserted[p];
                QString wrapped = wrapInsertion(text.mid(a, b - a), id, atLineStart(a), rowAt(current, a));
                if (p == 0 && !deletion.isEmpty()) {
                    const qsizetype at = wrapped.indexOf(ins(id));
                    wrapped.insert(at < 0 ? 0 : at, deletion);
                }
                text.replace(a, b - a, wrapped);
            }
            if (inserted.isEmpty() && !deletion.isEmpty()) {
                qsizetype at = openPlace(start, closedNow);
                if (atLineStart(at)) {
                    const QRegularExpressionMatch prefix = linePrefix().match(QStringView(text).mid(at, 40));
                    if (prefix.hasMatch())
                        at += prefix.capturedLength();
                }
                text.insert(at, deletion);
            }
        }
    }
    static const QRegularExpression comment(QStringLiteral("\\{>>[\\s\\S]*?<<\\}"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    // A comment in a footnote stays out: LibreOffice opens no file with a comment in a note. The
    // writer drops it from the note's text as from any copy without comments.
    static const QRegularExpression definition(QStringLiteral("^\\[\\^[^\\]\\s]+\\]:"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const auto inNote = [&](qsizetype position) {
        const qsizetype lineStart = position == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), position - 1) + 1;
        return definition.match(text.mid(lineStart, position - lineStart)).hasMatch();
    };
    QList<QRegularExpressionMatch> found;
    QRegularExpressionMatchIterator it = comment.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!inNote(m.capturedStart()))
            found << m;
    }
    // A comment reaching over lines of an insertion holds the marks of those lines.
    static const QRegularExpression changeMark(QStringLiteral("⟦/?INS\\d+⟧"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    int n = 0;
    for (auto m = found.crbegin(); m != found.crend(); ++m) {
        ++n;
        QString body = m->captured(0).mid(3, m->capturedLength() - 6);
        marks.comments.insert(n, body.remove(changeMark).trimmed());
        text.replace(m->capturedStart(), m->capturedLength(), QStringLiteral("⟦CMT%1⟧").arg(n));
    }
    // An insertion that was nothing but a comment (with the space before it) inserted no text:
    // marked, Word would show an empty or blank tracked insertion beside the comment.
    static const QRegularExpression emptyInsertion(
        QStringLiteral("⟦INS(\\d+)⟧([ \\t]*(?:⟦CMT\\d+⟧[ \\t]*)*)⟦/INS\\1⟧"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (baseline && !found.isEmpty())
        text = RegexTemplate::replace(text, emptyInsertion,
                                      [](const QRegularExpressionMatch& m) { return m.captured(2); });
    return {text, marks};
}

QString EditorMarks::applyToPart(const QString& part, int& serial) const
{
    static const QRegularExpression run(
        QStringLiteral("<w:r>(<w:rPr>(?:(?!</w:rPr>).)*</w:rPr>)?((?:(?!</w:r>).)*)</w:r>|</w:p>"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression token(QStringLiteral("^<w:t(?: [^>]*)?>⟦(/?INS|DEL|CMT)(\\d+)⟧</w:t>$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    const QString changed =
        attribute(QStringLiteral("w:author"), author) + attribute(QStringLiteral("w:date"), date);
    QString out;
    out.reserve(part.size() + 4096);
    qsizetype copied = 0;
    int inserting = 0;
    QRegularExpressionMatchIterator it = run.globalMatch(part);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("</w:p>")) {
            // An insertion never reaches past its paragraph.
            inserting = 0;
            continue;
        }
        const QRegularExpressionMatch mark = token.match(m.captured(2));
        if (!mark.hasMatch() && inserting == 0)
            continue;
        out += QStringView(part).mid(copied, m.capturedStart() - copied);
        copied = m.capturedEnd();
        if (!mark.hasMatch()) {
            out += QStringLiteral("<w:ins w:id=\"%1\"").arg(++serial) + changed + QLatin1Char('>') +
                   m.captured(0) + QStringLiteral("</w:ins>");
            continue;
        }
        const QString kind = mark.captured(1);
        const int id = mark.captured(2).toInt();
        if (kind == QLatin1String("INS")) {
            inserting = id;
        } else if (kind == QLatin1String("/INS")) {
            inserting = 0;
        } else if (kind == QLatin1String("DEL")) {
            out += QStringLiteral("<w:del w:id=\"%1\"").arg(++serial) + changed + QStringLiteral("><w:r>") +
                   m.captured(1) + QStringLiteral("<w:delText xml:space=\"preserve\">") +
                   DocxMarks::escape(deletions.value(id)) + QStringLiteral("</w:delText></w:r></w:del>");
        } else {
            out += QStringLiteral("<w:commentRangeStart w:id=\"%1\"/><w:commentRangeEnd w:id=\"%1\"/>"
                                  "<w:r><w:commentReference w:id=\"%1\"/></w:r>")
                       .arg(id);
        }
    }
    if (copied == 0)
        return part;
    out += QStringView(part).mid(copied);
    return out;
}

QString EditorMarks::commentsXML() const
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:comments xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">");
    for (auto c = comments.cbegin(); c != comments.cend(); ++c) {
        const TextTools::Comment::Parts parts = TextTools::Comment::split(c.value());
        const QString who = parts.author.value_or(author);
        const QString body = parts.author ? parts.body : c.value();
        QString initials;
        for (const QString& piece : who.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            initials += piece.at(0);
        xml += QStringLiteral("<w:comment w:id=\"%1\"").arg(c.key()) +
               attribute(QStringLiteral("w:author"), who) + attribute(QStringLiteral("w:date"), date) +
               attribute(QStringLiteral("w:initials"), initials) +
               QStringLiteral("><w:p><w:r><w:t xml:space=\"preserve\">") + DocxMarks::escape(body) +
               QStringLiteral("</w:t></w:r></w:p></w:comment>");
    }
    return xml + QStringLiteral("</w:comments>");
}
