/*
 * Times reading and writing of a library's metadata on a large synthetic data set. The set is
 * built and encoded once, and the resulting bytes feed the three benchmarks: one decodes them, one
 * decodes them up front and times only the encoding, and one puts them on disk and times a setter
 * through a real store. Set-up stays outside the timed loops.
 */
#include "library/JsonCoding.h"
#include "library/LibraryStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using Meta = LibraryStore::Meta;

// A large library: 10 000 sheets in 100 groups, most with a little metadata, every tenth a
// full entry, plus orders, goals and smart groups.
Meta largeMeta()
{
    Meta meta;
    QMap<QString, QStringList> orders;
    for (int i = 0; i < 10000; ++i) {
        // Integer division puts 100 consecutive sheets in a group: 250 / 100 gives "Román
        // 2/Kapitoly".
        const QString group = QStringLiteral("Román %1/Kapitoly").arg(i / 100);
        const QString name = QStringLiteral("Kapitola číslo %1.md").arg(i);
        LibraryStore::SheetMeta entry;
        entry.id = JsonCoding::uuidText(QUuid::createUuid());
        entry.favorite = i % 3 == 0 ? std::optional(true) : std::nullopt;
        entry.status = QStringLiteral("koncept");
        if (i % 10 == 0) {
            entry.goalKind = QStringLiteral("words");
            entry.goalTarget = 2500;
            entry.synopsis =
                QStringLiteral("Hrdinka se vrací do města, kde „všechno začalo“, a potkává bratra.");
            entry.entity = QStringLiteral("postava");
            entry.aliases = QStringList{QStringLiteral("Jana"), QStringLiteral("Janička")};
            entry.editedBy = QStringLiteral("Eva Nová");
        }
        // The running number in the name makes each path unique, so no insert replaces an earlier
        // entry.
        meta.sheets.insert(group + QLatin1Char('/') + name, entry);
        orders[group].append(name);
    }
    meta.groupOrder = orders;
    QMap<QString, LibraryStore::GroupGoal> goals;
    for (int g = 0; g < 100; ++g)
        goals.insert(QStringLiteral("Román %1").arg(g), {80000, JsonCoding::fromReferenceSeconds(8e8), 1200});
    meta.groupGoals = goals;
    QList<LibraryStore::SmartGroup> smart;
    for (int s = 0; s < 20; ++s)
        smart.append({QUuid::createUuid(), QStringLiteral("Filtr %1").arg(s), QStringLiteral("hrad")});
    meta.smartGroups = smart;
    return meta;
}

const QByteArray& largeFile()
{
    // Built on the first call and then kept. The ids are random, so a rebuild would give other
    // bytes.
    static const QByteArray bytes = largeMeta().encode();
    return bytes;
}

void BM_DecodeMeta(benchmark::State& state)
{
    const QByteArray& bytes = largeFile();
    for (auto _ : state) {
        auto meta = Meta::decode(bytes);
        benchmark::DoNotOptimize(meta);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeMeta)->Unit(benchmark::kMillisecond);

void BM_EncodeMeta(benchmark::State& state)
{
    // Decoded before the loop, so its cost is not counted; the dereference relies on the decode
    // succeeding.
    const Meta meta = *Meta::decode(largeFile());
    for (auto _ : state) {
        QByteArray bytes = meta.encode();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * largeFile().size());
}
BENCHMARK(BM_EncodeMeta)->Unit(benchmark::kMillisecond);

// One setter in a large library: re-check the file on disk, change, encode, write atomically.
void BM_SetterWritesWholeFile(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral(".vellora"));
    QFile file(dir.filePath(QStringLiteral(".vellora/knihovna.json")));
    file.open(QIODevice::WriteOnly);
    file.write(largeFile());
    // Closing flushes the buffered bytes, which must be on disk before the store loads them.
    file.close();
    LibraryStore store(dir.path());
    store.loadMeta();
    // The map is sorted, so this is the path of sheet 0, which already has an entry.
    auto* sheet = new LibrarySheet(store.meta().sheets.firstKey(), QString(), {}, {});
    store.setSheets({sheet});
    // Flipped before each call: true, false, true, so successive calls never pass the same value.
    bool on = false;
    for (auto _ : state)
        store.setFavorite(sheet, on = !on);
}
BENCHMARK(BM_SetterWritesWholeFile)->Unit(benchmark::kMillisecond);

} // namespace
