/*
 * Copies a group's sheets out of the library, measures each copy and turns the counts into display
 * text. chapters() must run first, since run() hands its copies to a worker that calls analyze()
 * on one after another. totals() adds the resulting rows up, and figures() derives rounded values
 * and flags from such counts only at the end. No state is kept between calls.
 */
#include "style/GroupAnalysis.h"

#include "library/LibraryStore.h"
#include "style/StyleChecker.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QPromise>
#include <QtConcurrent/QtConcurrent>
#include <cmath>

namespace GroupAnalysis {

namespace {

constexpr double longSentenceWords = 22.0;
constexpr double hardIndex = 55.0;

QString tr(const char* text)
{
    return QCoreApplication::translate("GroupAnalysis", text);
}

} // namespace

QList<Chapter> chapters(const LibraryStore& library, const QString& groupPath)
{
    QList<Chapter> result;
    for (const LibrarySheet* sheet : library.orderedSheets(groupPath, true)) {
        if (sheet->sealed() || sheet->trashed() || sheet->entityKind())
            continue;
        result.append({sheet->id(), sheet->title(), sheet->content()});
    }
    return result;
}

QSet<StyleRule> rules()
{
    return {StyleRule::comma, StyleRule::grammar, StyleRule::officialese, StyleRule::anglicism,
            StyleRule::filler};
}

Row analyze(const Chapter& chapter)
{
    Row row{chapter.id, chapter.title, Readability::analyze(chapter.content)};
    const QSet<StyleRule> proofing = StyleRules::proofing();
    const QList<StyleIssue> issues = StyleChecker::analyze(chapter.content, rules());
    for (const StyleIssue& issue : issues) {
        if (proofing.contains(issue.rule))
            ++row.proofing;
    }
    // The remainder, so a rule outside the proofing set counts as style: 9 issues with 4 of
    // proofing leave 5.
    row.style = issues.size() - row.proofing;
    return row;
}

QFuture<QList<Row>> run(const QList<Chapter>& chapters)
{
    // The list is passed as an argument, not captured by reference, so the worker holds its own
    // copy after the caller's is gone.
    return QtConcurrent::run(
        [](QPromise<QList<Row>>& promise, const QList<Chapter>& chapters) {
            promise.setProgressRange(0, int(chapters.size()));
            QList<Row> rows;
            rows.reserve(chapters.size());
            for (const Chapter& chapter : chapters) {
                // A cancel during analyze() takes effect only here or not at all; returning skips
                // addResult(), so the future ends without a result.
                if (promise.isCanceled())
                    return;
                rows.append(analyze(chapter));
                promise.setProgressValue(int(rows.size()));
            }
            promise.addResult(rows);
        },
        chapters);
}

Readability totals(const QList<Row>& rows)
{
    // Raw counts are summed, not averages, so long chapters weigh more: 100 words in 10 sentences
    // plus 100 in 4 average 14.3, not 17.5.
    Readability sum;
    for (const Row& row : rows) {
        sum.words += row.read.words;
        sum.sentences += row.read.sentences;
        sum.longWords += row.read.longWords;
        sum.dialogLines += row.read.dialogLines;
        sum.paragraphs += row.read.paragraphs;
    }
    return sum;
}

Figures figures(const Readability& read)
{
    Figures result;
    const double index = read.lixOrZero();
    result.lix = std::llround(index);
    result.averageSentence = TextTools::uiLocale().toString(read.averageSentence(), 'f', 1);
    result.dialogPercent = std::llround(read.dialogShare() * 100.0);
    result.longSentences = read.sentences > 0 && read.averageSentence() > longSentenceWords;
    // Tests the unrounded index: 54.6 is displayed as 55 but is not flagged.
    result.hardToRead = read.words > 0 && index >= hardIndex;
    result.band = read.level();
    return result;
}

QString totalIndex(const Readability& totals)
{
    const Figures total = figures(totals);
    return tr("LIX %1 · %2").arg(QString::number(total.lix), total.band);
}

QString totalSummary(const Readability& totals)
{
    const Figures total = figures(totals);
    // The sentence's average has a decimal part: "slova" whatever its size.
    return tr("%1 %2 · věta %3 slova · dialogy %4 %")
        .arg(TextTools::num(totals.words), TextTools::words(totals.words), total.averageSentence,
             QString::number(total.dialogPercent));
}

QString countText(qint64 count)
{
    return count > 0 ? QString::number(count) : QStringLiteral("—");
}

QString percentText(qint64 percent)
{
    // The second percent sign has no digit after it, so arg() leaves it as text.
    return QStringLiteral("%1 %").arg(percent);
}

} // namespace GroupAnalysis
