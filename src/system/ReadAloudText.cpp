#include "system/ReadAloudText.h"

#include <QList>
#include <QRegularExpression>

namespace ReadAloudText {

namespace {

// In order: comments, footnote markers and definition labels, images, link targets with the
// closing bracket (the text stays), a wiki link's opening with a hidden title, its closing,
// heading, quote and list marks at a line's start, and every emphasis character left.
const QList<QRegularExpression>& passes()
{
    static const QList<QRegularExpression> compiled = [] {
        const auto options =
            QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
        QList<QRegularExpression> list;
        for (const char* pattern :
             {R"(\{>>[\s\S]*?<<\})", R"(\[\^[^\]\s]+\]:?)", R"(!\[[^\]\n]*\]\([^)\n]*\))", R"(\]\([^)\n]*\))",
              R"(\[\[(?:[^\[\]\n|]+\|)?)", R"(\]\])", R"(^#{1,6}[ \t]+)", R"(^[ \t]*>[ \t]?)",
              R"(^[ \t]*([-*+]|\d+\.)[ \t]+(\[[ xX]\][ \t]+)?)", R"([*_~`|\[\]])"}) {
            QRegularExpression re(QString::fromLatin1(pattern), options);
            if (re.isValid())
                list.append(re);
        }
        return list;
    }();
    return compiled;
}

} // namespace

QString speakable(const QString& text)
{
    QString result = text;
    for (const QRegularExpression& pass : passes()) {
        // Matches are found in the text as the pass finds it, then blanked; blanking keeps
        // every position, so the order of replacing does not matter.
        for (auto it = pass.globalMatch(QString(result)); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const qsizetype start = match.capturedStart();
            const qsizetype length = match.capturedLength();
            for (qsizetype i = start; i < start + length; ++i)
                result[i] = u' ';
        }
    }
    result.replace(QChar::Nbsp, u' ');
    return result;
}

std::optional<TextRange> readRange(const QString& text, TextRange selection)
{
    const int length = int(text.size());
    if (length == 0)
        return std::nullopt;
    if (selection.length > 0) {
        const int start = std::clamp(selection.location, 0, length);
        return TextRange{start, std::min(selection.length, length - start)};
    }
    const int caret = std::clamp(selection.location, 0, length);
    // The paragraph of the caret begins after the line break before it.
    const int start = caret == 0 ? 0 : int(text.lastIndexOf(u'\n', caret - 1)) + 1;
    return TextRange{start, length - start};
}

bool isSilent(const QString& spoken)
{
    return std::all_of(spoken.cbegin(), spoken.cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace ReadAloudText
