#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

// A library as writers keep one: nested groups (parts, chapters, drafts), sheets of 1 to 20 KB
// with most of them short, Czech prose with headings, emphasis and links. Made once a run on
// disk (the temporary folder, not tmpfs; `VELLORA_BENCH_DIR` overrides it), always the same for
// the same count. With `VELLORA_BENCH_KEEP` set, the libraries stay after the run (to profile
// a child on them).
namespace RealisticLibrary {

inline void ensureApplication(const char* programName)
{
    static QTemporaryDir data(QDir::tempPath() + QStringLiteral("/vellora-bench-data-XXXXXX"));
    static int argc = 1;
    static QByteArray name = programName;
    static char* argv[] = {name.data(), nullptr};
    if (!QCoreApplication::instance()) {
        // The widget file a store hands its statistics to stays away from the user's.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        new QCoreApplication(argc, argv);
    }
}

// The groups of a library of `sheetCount` sheets kept as books: one novel per 250 sheets,
// each in eight parts.
inline QStringList bookGroups(int sheetCount)
{
    QStringList groups;
    for (int part = 0; part < sheetCount / 250; ++part) {
        groups << QStringLiteral("Román %1").arg(part + 1);
        for (int chapter = 0; chapter < 8; ++chapter)
            groups << QStringLiteral("Román %1/Část %2").arg(part + 1).arg(chapter + 1);
    }
    return groups;
}

inline QByteArray sheetText(int index, int bytes)
{
    static const QStringList paragraphs = {
        QStringLiteral("Hrdinka se vrací do města, kde „všechno začalo“, a potkává bratra, kterého "
                       "neviděla od války. Ulice jsou tiché a *nikdo* se neptá, proč přijela.\n\n"),
        QStringLiteral("Ráno pršelo. Na nádraží čekal jen průvodčí s lucernou; vlak měl zpoždění "
                       "přes hodinu a v čekárně voněla káva z automatu.\n\n"),
        QStringLiteral("„Nevrátíš se,“ řekl tiše. Odpověděla až po chvíli, když za oknem zhasla "
                       "poslední světla: „Vrátím. Jen ne hned.“\n\n"),
        QStringLiteral("## Poznámky\n\n- ověřit jména ve [[Postavy]]\n- **doplnit** popis domu\n- "
                       "zkrátit dialog na konci\n\n"),
    };
    QByteArray text = QStringLiteral("# Kapitola %1\n\n").arg(index).toUtf8();
    for (int i = index; text.size() < bytes; ++i)
        text += paragraphs.at(i % paragraphs.size()).toUtf8();
    return text;
}

struct Library {
    QString root;
    int sheets = 0;
    qint64 bytes = 0;
    QStringList files;
};

// How the sheets are spread over folders.
enum class Shape {
    nested,       // about sheetCount / 25 groups, two and three levels deep; 1 to 20 KB a sheet
    fewFolders,   // three groups and nothing below them; short sheets of 0.4 to 3.4 KB
    manyFolders,  // a group for every five sheets, two levels deep; 1 to 20 KB a sheet
};

// `sheetCount` sheets spread as `shape` says; one library of each shape a run.
inline const Library& make(int sheetCount, Shape shape = Shape::nested)
{
    struct Made {
        std::unique_ptr<QTemporaryDir> dir;
        Library library;
    };
    static std::map<Shape, Made> made;
    Made& entry = made[shape];
    if (!entry.dir) {
        entry.dir = std::make_unique<QTemporaryDir>(qEnvironmentVariable("VELLORA_BENCH_DIR", QDir::tempPath()) +
                                                    QStringLiteral("/vellora-bench-library-XXXXXX"));
        // Else every file would land in the working folder (`VELLORA_BENCH_DIR` must exist).
        if (!entry.dir->isValid())
            qFatal("cannot make the library folder: %s", qPrintable(entry.dir->errorString()));
        if (qEnvironmentVariableIsSet("VELLORA_BENCH_KEEP")) {
            entry.dir->setAutoRemove(false);
            std::fprintf(stderr, "library kept in %s\n", qPrintable(entry.dir->path()));
        }
    }
    Library& library = entry.library;
    const QTemporaryDir& dir = *entry.dir;
    if (library.sheets == sheetCount)
        return library;
    library = {dir.path(), 0, 0, {}};
    QRandomGenerator random(20250310);
    QStringList groups;
    if (shape == Shape::nested) {
        const int parts = std::max(1, sheetCount / 250);
        for (int part = 0; part < parts; ++part) {
            const QString partPath = QStringLiteral("Román %1").arg(part + 1);
            groups << partPath;
            for (int chapter = 0; chapter < 8; ++chapter) {
                const QString chapterPath = partPath + QStringLiteral("/Část %1").arg(chapter + 1);
                groups << chapterPath;
                if (chapter % 3 == 0)
                    groups << chapterPath + QStringLiteral("/Koncepty");
            }
        }
        groups << QStringLiteral("Doručené") << QStringLiteral("Deník");
    } else if (shape == Shape::fewFolders) {
        groups << QStringLiteral("Doručené") << QStringLiteral("Deník") << QStringLiteral("Román");
    } else {
        for (int story = 0; story < std::max(1, sheetCount / 5); ++story)
            groups << QStringLiteral("Sbírka %1/Povídka %2").arg(story / 50 + 1).arg(story + 1);
        groups << QStringLiteral("Doručené");
    }
    for (const QString& group : groups)
        QDir().mkpath(dir.filePath(group));
    for (int i = 0; i < sheetCount; ++i) {
        // Mostly short: 1 KB + 19 KB · u^2.5, about 6.6 KB on average (0.4 KB + 3 KB · u^2 for
        // the short ones).
        const double u = random.generateDouble();
        const int bytes = shape == Shape::fewFolders ? 400 + int(3 * 1024 * u * u)
                                                     : 1024 + int(19 * 1024 * std::pow(u, 2.5));
        const QString path =
            dir.filePath(groups.at(int(random.bounded(groups.size()))) + QStringLiteral("/Kapitola číslo %1.md").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            continue;
        const QByteArray text = sheetText(i, bytes);
        file.write(text);
        library.bytes += text.size();
        library.files << path;
    }
    library.sheets = sheetCount;
    return library;
}

} // namespace RealisticLibrary
