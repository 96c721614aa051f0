#pragma once

#include <QRegularExpression>
#include <QString>

namespace TextTools {

// Replaces every non-overlapping match, left to right, by what `replacement` builds from it.
// Returns the text itself (shared, not copied) when nothing matches.
template <typename Replacement>
QString replaceMatches(const QString& text, const QRegularExpression& pattern, Replacement&& replacement)
{
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    if (!it.hasNext())
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype last = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += replacement(match);
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

} // namespace TextTools
