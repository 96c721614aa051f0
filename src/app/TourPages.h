#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The five pages of the first-run tour: the library on disk, the three columns, Markdown
// writing, focus and goals, export and publishing. Texts are translated when the list is
// made; shortcuts are written as the desktop writes them, and only for commands the program
// binds.
namespace TourPages {

struct Point {
    QString symbol;
    // May carry inline emphasis ("**tučně**", "*kurzíva*"), shown by `richText`.
    QString line;
};

struct Page {
    QString symbol;
    QString title;
    QString text;
    QList<Point> points;
};

QList<Page> pages();

// The line as rich text: "**…**" bold and "*…*" italic without their asterisks; everything
// else ("#", ">", "[[Odkazy]]") stays as typed, escaped.
QString richText(const QString& line);

} // namespace TourPages
