#include "export/EditorMarks.h"

#include "export/DocxMarks.h"
#include "platform/AccountName.h"
#include "platform/Clock.h"
#include "text/TextDiff.h"
#include "text/TextTools.h"

#include <QRegularExpression>
#include <QStringList>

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

QString wrapInsertion(const QString& text, int id, bool atLineStart)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        QString& line = lines[k];
        if (blank(line))
            continue;
        if (k == 0 && !atLineStart) {
            line = ins(id) + line + insEnd(id);
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('|'))) {
            static const QRegularExpression separator(QStringLiteral("^[|\\-: \\t]*$"),
                                                      QRegularExpression::UseUnicodePropertiesOption);
            if (separator.match(line).hasMatch())
                continue;
            QStringList cells = line.split(QLatin1Char('|'));
            for (QString& cell : cells) {
                const QString content = cell.trimmed();
                if (!content.isEmpty())
                    cell.replace(content, ins(id) + content + insEnd(id));
            }
            line = cells.join(QLatin1Char('|'));
            continue;
        }
        const QString prefix = linePrefix().match(line).captured(0);
        line = prefix + ins(id) + line.mid(prefix.size()) + insEnd(id);
    }
    return lines.join(QLatin1Char('\n'));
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
        int id = 0;
        for (auto h = hunks.crbegin(); h != hunks.crend(); ++h) {
            ++id;
            const qsizetype start = h->newRange.location;
            const bool atLineStart = start == 0 || text[start - 1] == u'\n';
            QString deletion;
            if (!h->oldText.isEmpty()) {
                const QString plain =
                    TextTools::plain(h->oldText).replace(QLatin1Char('\n'), QLatin1Char(' '));
                if (!blank(plain)) {
                    marks.deletions.insert(id, plain);
                    deletion = QStringLiteral("⟦DEL%1⟧").arg(id);
                }
            }
            if (!h->newText.isEmpty()) {
                QString wrapped = wrapInsertion(h->newText, id, atLineStart);
                if (!deletion.isEmpty()) {
                    const qsizetype at = wrapped.indexOf(ins(id));
                    wrapped.insert(at < 0 ? 0 : at, deletion);
                }
                text.replace(start, h->newRange.length, wrapped);
            } else if (!deletion.isEmpty()) {
                qsizetype at = start;
                if (atLineStart) {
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
    QList<QRegularExpressionMatch> found;
    QRegularExpressionMatchIterator it = comment.globalMatch(text);
    while (it.hasNext())
        found << it.next();
    int n = 0;
    for (auto m = found.crbegin(); m != found.crend(); ++m) {
        ++n;
        marks.comments.insert(n, m->captured(0).mid(3, m->capturedLength() - 6).trimmed());
        text.replace(m->capturedStart(), m->capturedLength(), QStringLiteral("⟦CMT%1⟧").arg(n));
    }
    return {text, marks};
}

QString EditorMarks::applyToDocument(const QString& document) const
{
    static const QRegularExpression run(
        QStringLiteral("<w:r>(<w:rPr>(?:(?!</w:rPr>).)*</w:rPr>)?((?:(?!</w:r>).)*)</w:r>|</w:p>"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression token(QStringLiteral("^<w:t(?: [^>]*)?>⟦(/?INS|DEL|CMT)(\\d+)⟧</w:t>$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    const QString changed =
        attribute(QStringLiteral("w:author"), author) + attribute(QStringLiteral("w:date"), date);
    QString out;
    out.reserve(document.size() + 4096);
    qsizetype copied = 0;
    int inserting = 0;
    int serial = 1000;
    QRegularExpressionMatchIterator it = run.globalMatch(document);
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
        out += QStringView(document).mid(copied, m.capturedStart() - copied);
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
            out += QStringLiteral("<w:del w:id=\"%1\"").arg(id + 5000) + changed + QStringLiteral("><w:r>") +
                   m.captured(1) + QStringLiteral("<w:delText xml:space=\"preserve\">") +
                   DocxMarks::escape(deletions.value(id)) + QStringLiteral("</w:delText></w:r></w:del>");
        } else {
            out += QStringLiteral("<w:commentRangeStart w:id=\"%1\"/><w:commentRangeEnd w:id=\"%1\"/>"
                                  "<w:r><w:commentReference w:id=\"%1\"/></w:r>")
                       .arg(id);
        }
    }
    if (copied == 0)
        return document;
    out += QStringView(document).mid(copied);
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
