/*
 * Works out Markdown edits as data: a command takes the text and selection in a State and returns
 * a Plan of replacements, each with the selection to set after it, without touching an editor.
 * forAction picks the command for an action name, and apply carries a plan out on a State.
 * Replacements run in order, so the range of a later one counts in the text the earlier ones leave
 * behind. Commands expect a selection that lies within the text.
 */
#include "editor/EditingCommands.h"

#include <QRegularExpression>

#include "text/FrontMatter.h"
#include "text/MarkdownTable.h"

namespace EditingCommands {

namespace {

// Lets \s and \d match beyond ASCII, such as a no-break space after a heading mark or digits of
// other scripts.
constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// The lines touched by a range, the final line's break included; a range that ends right
// after a line break does not reach into the next line.
TextRange lineRange(const QString& text, TextRange range)
{
    // Location 0 is handled apart because a start of -1 makes lastIndexOf search from the end of
    // the text.
    const int start = range.location > 0 ? text.lastIndexOf(QLatin1Char('\n'), range.location - 1) + 1 : 0;
    // The last character inside the range decides: in "ab\ncd", the range {1, 2} ends with the
    // break at 2, so the result is {0, 3} and "cd" stays out.
    const int last = range.length > 0 ? range.end() - 1 : range.location;
    const int lineBreak = text.indexOf(QLatin1Char('\n'), last);
    const int end = lineBreak < 0 ? int(text.size()) : lineBreak + 1;
    return {start, end - start};
}

// Without a final line break.
TextRange withoutLineBreak(const QString& text, TextRange line)
{
    // Keeps the break out of the replaced range, so a command cannot join two lines, and splitting
    // the block gives no extra empty line at the end.
    if (line.length > 0 && text.at(line.end() - 1) == QLatin1Char('\n'))
        --line.length;
    return line;
}

Plan replacing(TextRange range, const QString& text, TextRange select)
{
    Plan plan;
    plan.replacements.append({range, text, select});
    return plan;
}

QString selectedText(const State& state)
{
    return state.text.mid(state.selection.location, state.selection.length);
}

// Decimal digits of a label without leading zeros ("0" stays).
QString significantDigits(QStringView digits)
{
    // Stops before the last digit, so "007" gives "7" and "000" gives "0".
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    return digits.mid(first).toString();
}

bool isAsciiDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

} // namespace

Plan wrap(const State& state, const QString& marker)
{
    const QString& text = state.text;
    const int loc = state.selection.location;
    const int len = state.selection.length;
    const int m = int(marker.size());
    const QString selected = selectedText(state);

    // Markers just outside the selection are taken away: in "**bold**" with {2, 4} selected, the
    // range {0, 8} becomes "bold" and {0, 4} is selected. An empty pair around the caret goes the
    // same way, so repeating the command undoes it.
    if (loc >= m && loc + len + m <= text.size() && QStringView(text).mid(loc - m, m) == marker &&
        QStringView(text).mid(loc + len, m) == marker)
        return replacing({loc - m, len + 2 * m}, selected, {loc - m, len});

    // Markers inside the selection. The length test keeps a lone "*" from counting as both opening
    // and closing marker.
    if (selected.size() >= 2 * m && selected.startsWith(marker) && selected.endsWith(marker)) {
        const QString inner = selected.mid(m, selected.size() - 2 * m);
        return replacing(state.selection, inner, {loc, int(inner.size())});
    }

    // The selection moves past the opening marker and keeps its length, so an empty one leaves the
    // caret between the markers.
    return replacing(state.selection, marker + selected + marker, {loc + m, len});
}

Plan link(const State& state, const QString& clipboard)
{
    const QString candidate = clipboard.trimmed();
    // A space rules the clipboard out, so a sentence that begins with an address is not used as
    // one.
    const bool isAddress =
        (candidate.startsWith(QLatin1String("http://")) || candidate.startsWith(QLatin1String("https://")) ||
         candidate.startsWith(QLatin1String("mailto:"))) &&
        !candidate.contains(QLatin1Char(' '));
    const QString address = isAddress ? candidate : QString();
    const QString selected = selectedText(state);
    const QString newText = QLatin1Char('[') + selected + QLatin1String("](") + address + QLatin1Char(')');

    const int loc = state.selection.location;
    // The caret goes where text is still wanted: between the brackets without a selection, behind
    // the link when it is complete, else between the parentheses. For "word" at 0 without an
    // address the text is "[word]()" and the caret 0 + 4 + 3 = 7.
    int caret;
    if (selected.isEmpty())
        caret = loc + 1;
    else if (!address.isEmpty())
        caret = loc + int(newText.size());
    else
        caret = loc + int(selected.size()) + 3;
    return replacing(state.selection, newText, {caret, 0});
}

Plan heading(const State& state, int level)
{
    static const QRegularExpression headingMarks(QStringLiteral("^#{1,6}\\s*"), kUnicode);
    // Only the line where the selection starts is changed, even if more lines are selected.
    const TextRange line = withoutLineBreak(state.text, lineRange(state.text, {state.selection.location, 0}));
    const QString lineText = state.text.mid(line.location, line.length);

    int current = 0;
    while (current < lineText.size() && lineText.at(current) == QLatin1Char('#'))
        ++current;
    const QRegularExpressionMatch marks = headingMarks.match(lineText);
    const QString rest = marks.hasMatch() ? lineText.mid(marks.capturedLength()) : lineText;

    // Asking for the level the line already has removes it: "## Title" with 2 becomes "Title",
    // with 3 "### Title". Level 0 gives plain text in either case.
    const int newLevel = level == current ? 0 : level;
    const QString newLine =
        newLevel > 0 ? QString(newLevel, QLatin1Char('#')) + QLatin1Char(' ') + rest : rest;
    return replacing(line, newLine, {line.location + int(newLine.size()), 0});
}

Plan toggleLinePrefix(const State& state, const QString& prefix, const QString& pattern)
{
    const QRegularExpression expression(pattern, kUnicode);
    const TextRange block = withoutLineBreak(state.text, lineRange(state.text, state.selection));
    QStringList lines = state.text.mid(block.location, block.length).split(QLatin1Char('\n'));

    // Empty lines have no say and get no prefix, so paragraphs with gaps between them toggle as
    // one block.
    bool allMatch = true;
    for (const QString& line : lines) {
        if (!line.isEmpty() && !expression.match(line).hasMatch()) {
            allMatch = false;
            break;
        }
    }
    for (QString& line : lines) {
        if (line.isEmpty())
            continue;
        if (allMatch) {
            const QRegularExpressionMatch found = expression.match(line);
            // Removes what the pattern matched, not the prefix, so a list written with "*" or "+"
            // is cleared as well.
            line.remove(found.capturedStart(), found.capturedLength());
        } else {
            line.prepend(prefix);
        }
    }
    const QString newBlock = lines.join(QLatin1Char('\n'));
    // Selects the whole new block, so the same command can be used on it again.
    return replacing(block, newBlock, {block.location, int(newBlock.size())});
}

Plan insertComment(const State& state, const std::optional<QString>& signature)
{
    const QString signaturePart = signature ? *signature + QLatin1String(": ") : QString();
    const QString selected = selectedText(state);
    // With nothing selected the body is one space, and it ends up selected so that typing replaces
    // it.
    const QString body = selected.isEmpty() ? QStringLiteral(" ") : selected;
    return replacing(state.selection, QLatin1String("{>>") + signaturePart + body + QLatin1String("<<}"),
                     {state.selection.location + 3 + int(signaturePart.size()), int(body.size())});
}

QString incremented(QString digits)
{
    // Carries from the right: "199" turns into "200". When every digit was 9 the loop runs out and
    // a 1 goes in front, so "99" gives "100".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

QString nextFootnoteNumber(const QString& text)
{
    static const QRegularExpression label(QStringLiteral("\\[\\^(\\d+)\\]"), kUnicode);
    // Compared as decimal strings, so that no label is too long to count and the next number
    // never overflows.
    QString largest;
    // Takes the largest number plus one and leaves gaps alone: labels 1 and 4 give 5. Labels that
    // are words are not matched.
    for (auto it = label.globalMatch(text); it.hasNext();) {
        const QStringView digits = it.next().capturedView(1);
        // \d also matches digits of other scripts, which the string comparison and incremented()
        // cannot handle.
        if (!isAsciiDigits(digits))
            continue;
        const QString number = significantDigits(digits);
        // Without leading zeros the longer number is the larger, and for equal lengths text order
        // is number order.
        if (largest.isEmpty() || number.size() > largest.size() ||
            (number.size() == largest.size() && number > largest))
            largest = number;
    }
    return largest.isEmpty() ? QStringLiteral("1") : incremented(largest);
}

Plan insertFootnote(const State& state)
{
    const QString reference = QLatin1String("[^") + nextFootnoteNumber(state.text) + QLatin1Char(']');
    const int at = state.selection.end();
    Plan plan;
    plan.replacements.append({{at, 0}, reference, {at + int(reference.size()), 0}});

    // The definition goes at the end of the text as it is after the first replacement, so its
    // position is taken from a copy that already has the reference. "Hi" with the caret at 2
    // becomes "Hi[^1]", the definition starts at 6 and the caret ends at 6 + 8 = 14.
    QString after = state.text;
    after.insert(at, reference);
    const int length = int(after.size());
    // Tops up the line breaks at the end to two, so that an empty line stands before the
    // definition. The copy is tested because a reference added at the very end comes after the old
    // breaks.
    QString separator = QStringLiteral("\n\n");
    if (after.endsWith(QLatin1String("\n\n")))
        separator.clear();
    else if (after.endsWith(QLatin1Char('\n')))
        separator = QStringLiteral("\n");
    const QString definition = separator + reference + QLatin1String(": ");
    plan.replacements.append({{length, 0}, definition, {length + int(definition.size()), 0}});
    plan.scroll = Scroll::selection;
    return plan;
}

Plan insertTable(const State& state)
{
    const int loc = state.selection.location;
    const TextRange line = lineRange(state.text, {loc, 0});
    const bool blank = state.text.mid(line.location, line.length).trimmed().isEmpty();
    // In a line with text the table needs an empty line before it; at the start or in a blank line
    // it does not.
    const QString prefix = loc == 0 || blank ? QString() : QStringLiteral("\n\n");
    const QString table = prefix + MarkdownTable::makeTemplate(3, 2) + QLatin1Char('\n');
    // The 2 and the 9 are fixed places in the result of MarkdownTable::makeTemplate(3, 2) and have
    // to change along with it.
    return replacing(state.selection, table, {loc + int(prefix.size()) + 2, 9});
}

Plan insertWikiLink(const State& state)
{
    const int loc = state.selection.location;
    const QString selected = selectedText(state);
    // A selection across lines is not wrapped. It stays as it is, and empty brackets are inserted
    // before it.
    if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n')))
        return replacing(state.selection, QLatin1String("[[") + selected + QLatin1String("]]"),
                         {loc + int(selected.size()) + 4, 0});
    Plan plan = replacing({loc, 0}, QStringLiteral("[[]]"), {loc + 2, 0});
    plan.startCompletion = true;
    return plan;
}

Plan insertFrontMatter(const State& state, const QString& title, const QStringList& tags,
                       const QDateTime& date)
{
    Plan plan;
    // Existing front matter is only selected and shown; the plan has no replacements, so no second
    // block is added.
    if (const std::optional<FrontMatter> existing = FrontMatter::parse(state.text)) {
        plan.select = existing->range;
        plan.scroll = Scroll::selection;
        return plan;
    }
    const QString block = FrontMatter::makeTemplate(title, tags, date);
    const QLatin1String description("description: ");
    // The caret goes behind the first "description: " in the block, so the template has to contain
    // that text.
    plan.replacements.append({{0, 0}, block, {int(block.indexOf(description) + description.size()), 0}});
    plan.scroll = Scroll::start;
    return plan;
}

std::optional<Plan> forAction(const QString& action, const State& state, const Inputs& inputs)
{
    if (action == QLatin1String("bold"))
        return wrap(state, QStringLiteral("**"));
    if (action == QLatin1String("italic"))
        return wrap(state, QStringLiteral("*"));
    if (action == QLatin1String("strike"))
        return wrap(state, QStringLiteral("~~"));
    if (action == QLatin1String("code"))
        return wrap(state, QStringLiteral("`"));
    if (action == QLatin1String("link"))
        return link(state, inputs.clipboard);
    if (action == QLatin1String("h1"))
        return heading(state, 1);
    if (action == QLatin1String("h2"))
        return heading(state, 2);
    if (action == QLatin1String("h3"))
        return heading(state, 3);
    if (action == QLatin1String("p"))
        return heading(state, 0);
    // The pattern takes at most one space, so further indentation inside the quote survives.
    if (action == QLatin1String("quote"))
        return toggleLinePrefix(state, QStringLiteral("> "), QStringLiteral("^>\\s?"));
    // The pattern needs white space after the bullet, so a line starting with "**bold**" or "-5"
    // is not taken for a list item.
    if (action == QLatin1String("list"))
        return toggleLinePrefix(state, QStringLiteral("- "), QStringLiteral("^[-*+]\\s+"));
    if (action == QLatin1String("comment"))
        return insertComment(state, inputs.signature);
    if (action == QLatin1String("footnote"))
        return insertFootnote(state);
    if (action == QLatin1String("table"))
        return insertTable(state);
    if (action == QLatin1String("wikilink"))
        return insertWikiLink(state);
    if (action == QLatin1String("frontmatter")) {
        if (!inputs.sheet)
            return std::nullopt;
        return insertFrontMatter(state, inputs.sheet->title, inputs.sheet->tags, inputs.now);
    }
    // An unknown action gives no plan at all, unlike a plan without replacements.
    return std::nullopt;
}

State apply(const State& state, const Plan& plan)
{
    State result = state;
    // The selection of the last replacement stands, unless the plan has one of its own. A plan
    // with neither leaves the state unchanged.
    for (const Replacement& replacement : plan.replacements) {
        result.text.replace(replacement.range.location, replacement.range.length, replacement.text);
        result.selection = replacement.select;
    }
    if (plan.select)
        result.selection = *plan.select;
    return result;
}

} // namespace EditingCommands
