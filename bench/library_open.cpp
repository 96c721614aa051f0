#include "library/LibraryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int sheetCount = 10000;
constexpr int groupCount = 100;
constexpr int sheetBytes = 5000;

// Timers and the folder watcher need an application object; the data folder is kept away
// from the user's, so a widget file scheduled by a store never lands there.
void ensureApplication()
{
    static QTemporaryDir data(QDir::tempPath() + QStringLiteral("/vellora-bench-data-XXXXXX"));
    static int argc = 1;
    static char name[] = "bench_library_open";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        new QCoreApplication(argc, argv);
    }
}

QByteArray sheetText(int index)
{
    QByteArray text = QStringLiteral("# Kapitola %1\n\n").arg(index).toUtf8();
    const QByteArray paragraph = QStringLiteral("Hrdinka se vrací do města, kde „všechno začalo“, a potkává "
                                                "bratra, kterého neviděla od války. Ulice jsou tiché.\n\n")
                                     .toUtf8();
    while (text.size() + paragraph.size() <= sheetBytes)
        text += paragraph;
    return text;
}

// A library of 10 000 sheets of about 5 KB (about 50 MB) in 100 groups, made once a run on
// disk (not tmpfs).
const QString& libraryRoot()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vellora-bench-library-XXXXXX"));
    static bool made = false;
    if (!made) {
        made = true;
        for (int i = 0; i < sheetCount; ++i) {
            const QString group = QStringLiteral("Román %1").arg(i % groupCount);
            QDir().mkpath(dir.filePath(group));
            QFile file(dir.filePath(group + QStringLiteral("/Kapitola číslo %1.md").arg(i)));
            if (file.open(QIODevice::WriteOnly))
                file.write(sheetText(i));
        }
    }
    static const QString root = dir.path();
    return root;
}

void BM_OpenLibrary(benchmark::State& state)
{
    ensureApplication();
    const QString& root = libraryRoot();
    qint64 sheets = 0;
    for (auto _ : state) {
        auto store = std::make_unique<LibraryStore>(root);
        store->start();
        sheets = store->sheets().size();
        state.PauseTiming();
        store.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["sheets"] = double(sheets);
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond);

void BM_RescanAfterOneFileChanged(benchmark::State& state)
{
    ensureApplication();
    const QString& root = libraryRoot();
    LibraryStore store(root);
    store.start();
    const QString changed = root + QStringLiteral("/Román 7/Kapitola číslo 7.md");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(changed);
        if (file.open(QIODevice::WriteOnly))
            file.write(sheetText(7) + QByteArray::number(++round));
        file.close();
        state.ResumeTiming();
        store.reload();
    }
    state.counters["sheets"] = double(store.sheets().size());
}
BENCHMARK(BM_RescanAfterOneFileChanged)->Unit(benchmark::kMillisecond);

void BM_RescanWithoutChanges(benchmark::State& state)
{
    ensureApplication();
    LibraryStore store(libraryRoot());
    store.start();
    for (auto _ : state)
        store.reload();
}
BENCHMARK(BM_RescanWithoutChanges)->Unit(benchmark::kMillisecond);

} // namespace
