/*
 * Times the analysis of a whole book-length group and, separately, the readability count over the
 * same chapters, so the second figure can be set against the first. Both benchmarks read one book
 * that the first caller builds and later callers share, which keeps generating the text and
 * filling the store outside the timed loops.
 */
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "library/LibraryStore.h"
#include "style/GroupAnalysis.h"
#include "style/Readability.h"
#include "support/RealisticLibrary.h"
#include "text/TextTools.h"

namespace {

constexpr int bookWords = 150'000;
constexpr int chapterCount = 30;

// A book of 150 000 words in 30 chapters of Czech prose (dialogue, headings, lists, links),
// held in a store as an open library holds it.
struct Book {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-bench-book-XXXXXX")};
    std::unique_ptr<LibraryStore> store;
    qint64 words = 0;
};

const Book& book()
{
    static Book* made = [] {
        RealisticLibrary::ensureApplication("bench_group_analysis");
        auto* book = new Book;
        book->store = std::make_unique<LibraryStore>(book->dir.path());
        book->store->setGroupPaths({QStringLiteral("Kniha")});
        QList<LibrarySheet*> sheets;
        const QDateTime created(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        // 150 000 / 30 gives 5000 words, so the first guess is 35 000 bytes; a text that falls
        // short is generated anew at 37 048, 39 096 and so on, not extended.
        const int chapterWords = bookWords / chapterCount;
        for (int i = 0; i < chapterCount; ++i) {
            // Grown until the chapter holds its share of the words.
            int bytes = chapterWords * 7;
            QString text = QString::fromUtf8(RealisticLibrary::sheetText(i, bytes));
            while (TextTools::wordCount(text) < chapterWords)
                text = QString::fromUtf8(RealisticLibrary::sheetText(i, bytes += 2048));
            // The real count is summed, since a chapter can overshoot its 5000 words.
            book->words += TextTools::wordCount(text);
            sheets.append(new LibrarySheet(QStringLiteral("Kniha/Kapitola %1.md").arg(i + 1), text,
                                           created.addSecs(i), created.addSecs(i)));
        }
        book->store->setSheets(sheets);
        return book;
    }();
    return *made;
}

void BM_GroupAnalysisOfABook(benchmark::State& state)
{
    const Book& b = book();
    qint64 issues = 0;
    for (auto _ : state) {
        // Gathering the chapters is part of the timing here, and result() holds the loop until the
        // analysis has finished.
        const QList<GroupAnalysis::Row> rows =
            GroupAnalysis::run(GroupAnalysis::chapters(*b.store, QStringLiteral("Kniha"))).result();
        // Reset on each pass, so the counter shows the issues of one analysis.
        issues = 0;
        for (const GroupAnalysis::Row& row : rows)
            issues += row.proofing + row.style;
    }
    state.counters["words"] = double(b.words);
    state.counters["issues"] = double(issues);
    state.SetLabel("150 000 words in 30 chapters; goal < 2 s");
}
// Wall-clock time, because the calling thread's CPU time would miss work done on other threads.
BENCHMARK(BM_GroupAnalysisOfABook)->Unit(benchmark::kMillisecond)->UseRealTime();

// The readability count alone, its share of the whole.
void BM_ReadabilityOfABook(benchmark::State& state)
{
    // Gathered once before the loop, so only analyze() is timed.
    const QList<GroupAnalysis::Chapter> chapters =
        GroupAnalysis::chapters(*book().store, QStringLiteral("Kniha"));
    for (auto _ : state) {
        for (const GroupAnalysis::Chapter& chapter : chapters)
            benchmark::DoNotOptimize(Readability::analyze(chapter.content));
    }
}
BENCHMARK(BM_ReadabilityOfABook)->Unit(benchmark::kMillisecond);

} // namespace
