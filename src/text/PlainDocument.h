#pragma once

#include <QString>

// The plain text of a whole document, as the plain-text export writes it and the clipboard
// carries it beside the formatted copy. Unlike `TextTools::plain`, which gives what the
// statistics count, only the marks go, never the writer's text: fenced code keeps its lines
// (the fences go), and a heading keeps every word after its "#" marks, a number such as "6."
// too. Defined beside `plain` in TextTools.cpp, whose passes it shares.
namespace TextTools {

QString plainDocument(const QString& markdown);

} // namespace TextTools
