// Typing into a long sheet of a large library: what one keystroke costs the main thread, and
// what one save costs together with the statistics counted off the main thread.

#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "platform/Clock.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int librarySheets = 2000;
constexpr int longSheetWords = 100000;

QString words(int count, int seed)
{
    static const QStringList vocabulary =
        QStringLiteral("když se ráno probudila, bylo v domě ticho a za oknem padal první sníh; "
                       "šla dolů do kuchyně, kde na stole ležel dopis od bratra, který nečekala")
            .split(QLatin1Char(' '));
    QString text;
    text.reserve(count * 7);
    for (int i = 0; i < count; ++i) {
        text += vocabulary[(i + seed) % vocabulary.size()];
        text += (i % 15 == 14) ? QStringLiteral("\n\n") : QStringLiteral(" ");
    }
    return text;
}

// A library folder on disk with 2 000 sheets, one of them 100 000 words long.
struct Library {
    Library()
    {
        static int argc = 1;
        static char name[] = "bench_library_typing";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        Settings::useFile(dir.filePath(QStringLiteral("settings.ini")));
        QDir(dir.path()).mkpath(QStringLiteral("knihovna/.vellora"));
        root = dir.filePath(QStringLiteral("knihovna"));
        store = std::make_unique<LibraryStore>(root);
        store->loadMeta();
        store->loadStats();

        QList<LibrarySheet*> sheets;
        const QDateTime created = QDateTime::currentDateTime().addDays(-10);
        for (int i = 0; i < librarySheets; ++i) {
            const bool isLong = i == librarySheets / 2;
            const QString group = QStringLiteral("Román %1").arg(i / 100);
            const QString relPath = group + QStringLiteral("/Kapitola %1.md").arg(i);
            const QString text = QStringLiteral("# Kapitola %1\n\n").arg(i) +
                                 words(isLong ? longSheetWords : 300, i) +
                                 (i % 7 == 0 ? QStringLiteral("\n[[Kapitola %1]]\n").arg(i + 1) : QString());
            QDir(root).mkpath(group);
            QFile file(root + QLatin1Char('/') + relPath);
            file.open(QIODevice::WriteOnly);
            file.write(text.toUtf8());
            auto* sheet = new LibrarySheet(relPath, text, created, created);
            sheets.append(sheet);
            if (isLong)
                longSheet = sheet;
        }
        store->setSheets(sheets);
    }

    QTemporaryDir dir;
    QString root;
    std::unique_ptr<LibraryStore> store;
    LibrarySheet* longSheet = nullptr;
};

Library& library()
{
    static Library shared;
    return shared;
}

// One keystroke in the long sheet. With "editorCopy" 1 the editor's part is measured too,
// the text copied into the sheet; with 0 only the store's change entry.
void BM_Keystroke(benchmark::State& state)
{
    Library& lib = library();
    LibrarySheet* sheet = lib.longSheet;
    const bool editorCopy = state.range(0) != 0;
    QString text = sheet->content();
    for (auto _ : state) {
        if (editorCopy) {
            text += QLatin1Char('a');
            sheet->setContent(text);
        }
        lib.store->contentChanged(sheet);
    }
    lib.store->write(sheet);
}
BENCHMARK(BM_Keystroke)->ArgName("editorCopy")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One save of the long sheet as its timer runs it: the atomic write, the attributes, the
// words written. With "statistics" 1 also the statistics it asks for, counted on a worker
// and applied back on the main thread; the manual clock skips their delay rather than
// waiting it out. Real time, since the write waits for the disk and the count runs on a
// worker.
void BM_Save(benchmark::State& state)
{
    Library& lib = library();
    LibrarySheet* sheet = lib.longSheet;
    const bool statistics = state.range(0) != 0;
    Clock::setNow(QDateTime::currentDateTime());
    QString text = sheet->content();
    for (auto _ : state) {
        text += QStringLiteral(" slovo");
        sheet->setContent(text);
        lib.store->write(sheet);
        // The writer thread writes the file and then reports back, which asks for the statistics.
        lib.store->saveCycle().waitForWrites();
        if (statistics) {
            Clock::advance(100);
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        }
    }
    Clock::useSystemTime();
    if (statistics && sheet->textStats() != TextTools::stats(text))
        state.SkipWithError("the statistics shown are not those of the saved text");
}
BENCHMARK(BM_Save)->ArgName("statistics")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
