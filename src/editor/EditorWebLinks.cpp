#include "editor/EditorWebLinks.h"

#include <QRegularExpression>

namespace EditorWebLinks {

std::optional<QUrl> linkAt(const QString& text, int position)
{
    if (position < 0 || position >= text.size())
        return std::nullopt;
    // Links never cross a line, so the clicked line holds the whole link.
    const qsizetype lineStart = text.lastIndexOf(u'\n', position - 1) + 1;
    qsizetype lineEnd = text.indexOf(u'\n', position);
    if (lineEnd < 0)
        lineEnd = text.size();
    const QString line = text.mid(lineStart, lineEnd - lineStart);
    const int at = position - int(lineStart);
    // Group 1: the target of a Markdown link (an image's too); group 2: a bare address.
    static const QRegularExpression links(
        QStringLiteral(
            R"(!?\[[^\]\n]*\]\(\s*<?([^)\s>]*)>?(?:\s+"[^"\n]*")?\s*\)|((?:https?://|mailto:)[^\s<>()\]]+))"),
        QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = links.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (at < match.capturedStart() || at >= match.capturedEnd())
            continue;
        QString target = match.hasCaptured(1) ? match.captured(1) : match.captured(2);
        // A bare address at the end of a sentence does not take the sentence's full stop.
        if (!match.hasCaptured(1)) {
            while (!target.isEmpty() && QStringLiteral(".,;:!?\"'").contains(target.back()))
                target.chop(1);
            if (at >= match.capturedStart() + target.size())
                return std::nullopt;
        }
        const QUrl url(target, QUrl::StrictMode);
        if (target.isEmpty() || !url.isValid())
            return std::nullopt;
        return url;
    }
    return std::nullopt;
}

bool mayOpen(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace EditorWebLinks
