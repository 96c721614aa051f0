#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "text/TextRange.h"

// The editor's formatting and insertion commands as plans over the text and its selection.
// Nothing here touches a text view: the editor applies a plan's replacements one by one,
// each as one undoable change followed by its selection, so that the commands can be checked
// without a display. Positions and lengths are UTF-16 units.
namespace EditingCommands {

struct State {
    QString text;
    TextRange selection;
    bool operator==(const State&) const = default;
};

struct Replacement {
    TextRange range;
    QString text;
    // Selected once the text is in.
    TextRange select;
    bool operator==(const Replacement&) const = default;
};

enum class Scroll { none, selection, start };

struct Plan {
    // In order; each one sees the text the previous one left.
    QList<Replacement> replacements;
    // A selection made without changing the text.
    std::optional<TextRange> select;
    Scroll scroll = Scroll::none;
    // The wiki-link completion opens once the text is in.
    bool startCompletion = false;
};

// What a command needs beyond the text: the clipboard for a link, the comment signature, and
// the sheet for front matter (no sheet, no front matter).
struct Inputs {
    QString clipboard;
    std::optional<QString> signature;
    struct Sheet {
        QString title;
        QStringList tags;
    };
    std::optional<Sheet> sheet;
    QDateTime now;
};

// Adds the marker on both sides of the selection, or removes it when it is already there
// (around or at both ends inside the selection).
Plan wrap(const State& state, const QString& marker);
// "[selection](address)"; the clipboard gives the address when it is a web or mail address.
Plan link(const State& state, const QString& clipboard);
// Level 1 to 3 makes the selection's line a heading of that level, 0 a plain paragraph; the
// level the line already has removes the heading.
Plan heading(const State& state, int level);
// Removes the prefix from every non-empty line of the selected lines when all have it,
// else puts it before each of them.
Plan toggleLinePrefix(const State& state, const QString& prefix, const QString& pattern);
Plan insertComment(const State& state, const std::optional<QString>& signature);
// A reference numbered one past the largest in the text after the selection and its
// definition at the end of the text.
Plan insertFootnote(const State& state);
Plan insertTable(const State& state);
Plan insertWikiLink(const State& state);
// Selects the front matter when the text has one, else inserts a new block at the top.
Plan insertFrontMatter(const State& state, const QString& title, const QStringList& tags,
                       const QDateTime& date);

// The plan for one action name of the format menu; none for a name that is not a command.
std::optional<Plan> forAction(const QString& action, const State& state, const Inputs& inputs);

// The text and selection after a plan, as the editor leaves them.
State apply(const State& state, const Plan& plan);

// The footnote number after the largest in the text, in decimal; labels of any length count.
QString nextFootnoteNumber(const QString& text);
// ASCII decimal digits plus one, of any length ("9" gives "10").
QString incremented(QString digits);

} // namespace EditingCommands
