/*
 * Turns findings and readability numbers into the strings the panel shows, each function working
 * from its arguments plus the current translation and locale. An excerpt is cut by finding the
 * bounds of the surrounding lines first and then narrowing to a window around the finding. The
 * card either stops at a short message or fills in its figures.
 */
#include "style/StylePanelText.h"

#include "text/TextTools.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace StylePanelText {

namespace {

constexpr int contextUnits = 30;
constexpr qsizetype cardTopWords = 6;

QString tr(const char* text)
{
    return QCoreApplication::translate("StylePanelText", text);
}

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == '\n' || u == '\r' || u == 0x2028 || u == 0x2029 || u == 0x85;
}

// The start of the line holding `position`.
qsizetype lineStart(QStringView text, qsizetype position)
{
    while (position > 0 && !isLineBreak(text.at(position - 1)))
        --position;
    return position;
}

// The end of the line holding `position`, after its terminator (CR LF counts as one).
qsizetype lineEnd(QStringView text, qsizetype position)
{
    while (position < text.size() && !isLineBreak(text.at(position)))
        ++position;
    if (position < text.size()) {
        const bool crlf =
            text.at(position) == u'\r' && position + 1 < text.size() && text.at(position + 1) == u'\n';
        position += crlf ? 2 : 1;
    }
    return position;
}

// True when a cut at `position` would fall between the two halves of a surrogate pair. The ends of
// the text never count as such a cut.
bool splitsPair(QStringView text, qsizetype position)
{
    return position > 0 && position < text.size() && text.at(position - 1).isHighSurrogate() &&
           text.at(position).isLowSurrogate();
}

} // namespace

QString context(const QString& text, TextRange range)
{
    const QStringView view(text);
    // The range is clamped into the text, so one that reaches past the end gives a shorter excerpt
    // instead of a read out of bounds. Clamping the end from issueStart upwards keeps a negative
    // length from reversing the window.
    const qsizetype issueStart = std::clamp<qsizetype>(range.location, 0, view.size());
    const qsizetype issueEnd = std::clamp<qsizetype>(range.end(), issueStart, view.size());
    const qsizetype firstLine = lineStart(view, issueStart);
    // The finding's last unit picks the line: a finding that ends with a line feed would otherwise
    // pull in the line below. An empty finding has no last unit and uses its start.
    const qsizetype lastLine = lineEnd(view, issueEnd > issueStart ? issueEnd - 1 : issueStart);

    // A finding at 100 to 110 in a line from 0 to 300 gives the window 70 to 140, with an ellipsis
    // on both sides.
    qsizetype start = std::max(firstLine, issueStart - contextUnits);
    qsizetype end = std::min(issueEnd + contextUnits, lastLine);
    // A cut inside a pair moves inward: the half character would show as a replacement sign.
    if (splitsPair(view, start))
        ++start;
    if (splitsPair(view, end))
        --end;
    // Trimming also drops the line terminator, which lastLine includes.
    QString result = view.mid(start, end - start).trimmed().toString();
    if (start > firstLine)
        result.prepend(QChar(0x2026));
    if (issueEnd + contextUnits < lastLine)
        result.append(QChar(0x2026));
    return result;
}

QString fixToolTip(const QString& fix)
{
    if (fix == QLatin1String(", "))
        return tr("Doplnit čárku");
    return tr("Nahradit: %1").arg(fix);
}

QString findingsHeader(qsizetype count)
{
    return tr("NÁLEZY (%1)").arg(TextTools::num(count));
}

QHash<StyleRule, qsizetype> counts(const QList<StyleIssue>& issues)
{
    QHash<StyleRule, qsizetype> result;
    for (const StyleIssue& issue : issues)
        ++result[issue.rule];
    return result;
}

Card card(const Readability& r)
{
    Card card;
    // 29 words still give the short message, 30 give figures.
    if (r.words < cardMinimumWords) {
        card.shortMessage = tr("Na rozbor je text zatím krátký.");
        return card;
    }
    card.figures = true;
    card.lix = QLocale().toString(std::llround(r.lixOrZero()));
    card.level = tr("LIX · %1").arg(r.level());
    // A number with a decimal part takes "slova" whatever its size.
    card.averageSentence = tr("%1 slova").arg(TextTools::uiLocale().toString(r.averageSentence(), 'f', 1));
    card.dialogs = tr("%1 % odstavců").arg(std::llround(r.dialogShare() * 100.0));
    // Three weak verbs in 400 words give 7.5 ‰; with none the field stays unset.
    if (r.weakVerbs > 0) {
        // Not localized: a per-mille figure with a decimal point in every language.
        const double perMille = double(r.weakVerbs) * 1000.0 / double(std::max<qint64>(r.words, 1));
        card.weakVerbs = QStringLiteral("%1× (%2 ‰)").arg(r.weakVerbs).arg(QString::number(perMille, 'f', 1));
    }
    if (!r.topWords.isEmpty()) {
        QStringList entries;
        // mid() returns what there is when the list holds fewer than six words.
        for (const Readability::TopWord& top : r.topWords.mid(0, cardTopWords))
            entries.append(QStringLiteral("%1 %2×").arg(top.word, TextTools::num(top.count)));
        card.topWords = tr("Nejčastější slova: %1").arg(entries.join(u", "));
    }
    return card;
}

} // namespace StylePanelText
