#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// One Markdown heading of a text as the outline lists it.
struct Heading {
    QUuid id;      // made anew by every scan
    int level = 1; // the number of "#" signs, 1 to 6
    QString text;
    int offset = 0; // UTF-16 offset of the start of the heading's line

    // Same heading in the same place; the id does not count.
    bool sameAs(const Heading& other) const
    {
        return level == other.level && text == other.text && offset == other.offset;
    }
};

// Finding the headings of a sheet's text: ATX headings ("#" to "######", a blank, the text),
// not inside fenced code blocks.
namespace OutlineHeadings {

// Every heading of the text, in text order.
QList<Heading> scan(const QString& text);

// The headings of the text's first `characters` user-perceived characters.
QList<Heading> scanPrefix(const QString& text, qsizetype characters);

// The index of the last heading that starts at or before the caret; none when there is no
// such heading.
std::optional<int> currentIndex(const QList<Heading>& headings, int caret);

} // namespace OutlineHeadings
