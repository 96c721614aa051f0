/*
 * Finds the unfinished wiki-link title before the caret and tells whether "]]" must still be added
 * after a chosen one, by looking only at the text around the given positions.
 */
#include "editor/WikiLinkCompletion.h"

namespace WikiLinkCompletion {

std::optional<Range> partialRange(const QString& text, int lineStart, int caret, bool selectionEmpty)
{
    if (!selectionEmpty || caret < 0 || caret > text.size() || lineStart < 0 || lineStart > caret)
        return std::nullopt;
    const QStringView line = QStringView(text).mid(lineStart, caret - lineStart);
    const qsizetype opener = line.lastIndexOf(u"[[");
    if (opener < 0)
        return std::nullopt;
    const QStringView partial = line.mid(opener + 2);
    for (QChar c : partial) {
        if (c == u']' || c == u'|' || c == u'[')
            return std::nullopt;
    }
    // With lineStart 10 and "see [[Pra" before the caret, the opener is at 4, so the range is {16,
    // 3}.
    return Range{lineStart + int(opener) + 2, int(partial.size())};
}

bool followsOpener(const QString& text, int partialStart)
{
    return partialStart >= 2 && partialStart <= text.size() &&
           QStringView(text).mid(partialStart - 2, 2) == u"[[";
}

Closing closingAfter(const QString& text, int position)
{
    if (position < 0 || position > text.size())
        return Closing::None;
    // At the end of the text mid() gives less than two units, which means Insert.
    return QStringView(text).mid(position, 2) == u"]]" ? Closing::StepOver : Closing::Insert;
}

} // namespace WikiLinkCompletion
