#include "workspace/OutlineHeadings.h"

#include <QRegularExpression>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace {

QList<Heading> scanView(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral("^(#{1,6})\\s+(.+)$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QList<Heading> headings;
    bool inFence = false;
    qsizetype offset = 0;
    while (offset <= text.size()) {
        qsizetype end = text.indexOf(u'\n', offset);
        if (end < 0)
            end = text.size();
        const QStringView line = text.sliced(offset, end - offset);
        // The opening fence flips the flag before the test, so it is skipped itself.
        if (line.startsWith(u"```"))
            inFence = !inFence;
        // Only a line that starts with "#" can match: the pattern is not run on the others.
        if (!inFence && line.startsWith(u'#')) {
            const QRegularExpressionMatch match = pattern.match(line);
            if (match.hasMatch()) {
                Heading heading;
                heading.id = QUuid::createUuid();
                heading.level = int(match.capturedLength(1));
                heading.text = match.captured(2).trimmed();
                heading.offset = int(offset);
                headings.append(heading);
            }
        }
        offset = end + 1;
    }
    return headings;
}

// A character that is a whole user-perceived character on its own whatever stands around it:
// Latin letters and signs below the combining marks (a carriage return may join a line feed),
// and the dashes, quotes and spaces of general punctuation (the zero-width joiners aside).
bool standsAlone(char16_t c)
{
    return (c < 0x300 && c != u'\r') || (c >= 0x2010 && c <= 0x2027) || (c >= 0x202F && c <= 0x205E);
}

// The end of the text's first `characters` user-perceived characters, in UTF-16 units.
qsizetype prefixEnd(const QString& text, qsizetype characters)
{
    // Usual prose is made only of such characters, so the count is the length, and the
    // boundary finder (which analyses the whole text first) is spared.
    bool simple = true;
    for (qsizetype i = 0; simple && i <= characters; ++i)
        simple = standsAlone(text[i].unicode());
    if (simple)
        return characters;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype counted = 0; counted < characters && end >= 0; ++counted)
        end = graphemes.toNextBoundary();
    return end < 0 ? text.size() : end;
}

} // namespace

namespace OutlineHeadings {

QList<Heading> scan(const QString& text)
{
    return scanView(text);
}

QList<Heading> scanPrefix(const QString& text, qsizetype characters)
{
    // A character is at least one UTF-16 unit: a text no longer than the limit is whole.
    if (text.size() <= characters)
        return scanView(text);
    return scanView(QStringView(text).first(prefixEnd(text, characters)));
}

std::optional<int> currentIndex(const QList<Heading>& headings, int caret)
{
    std::optional<int> current;
    for (int i = 0; i < headings.size() && headings[i].offset <= caret; ++i)
        current = i;
    return current;
}

} // namespace OutlineHeadings
