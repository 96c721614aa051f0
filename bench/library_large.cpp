// Large inputs of the store: the peak memory of opening a library whose sheet is 200 MB, as a
// multiple of the sheet's size, and the main thread's time of one metadata change (a favourite)
// when `knihovna.json` is 50 MB, against the same change written before the call returns.
// And the program's peak with a large sheet open in the main window's editor, against a bare
// QPlainTextEdit holding the same text, each in a process of its own, on prose in long
// paragraphs and on dialogue in short ones. That sheet is 32 MB unless
// `VELLORA_BENCH_EDITOR_MB` says otherwise: laying out 200 MB takes many minutes. The child
// also prints the resident memory after each step (the store, the window, the settled editor)
// on standard error, to tell which structure holds what.

#include "app/widgets/AppServices.h"
#include "app/widgets/MainWindow.h"
#include "editor/widgets/VelloraTextView.h"
#include "export/TextToolkitEnvironment.h"
#include "library/JsonCoding.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "support/RealisticLibrary.h"
#include "support/RunBenchmarks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

extern char** environ;

namespace {

constexpr qint64 sheetBytes = 200LL * 1024 * 1024;
constexpr qint64 metaBytes = 50LL * 1024 * 1024;

// ----- the shapes of the inputs

enum SheetShape { prose, markdownCrlf };

// Czech prose in paragraphs, line feeds only; or Markdown with lists, tables, links and
// emphasis in every line, with CRLF line ends (converted when the sheet is loaded).
QByteArray sheetChunk(SheetShape shape, int index)
{
    if (shape == prose)
        return RealisticLibrary::sheetText(index, 64 * 1024);
    QByteArray chunk = "## Oddíl " + QByteArray::number(index) + "\r\n\r\n";
    while (chunk.size() < 64 * 1024) {
        chunk += "- **Bod** s [odkazem](https://example.org/" + QByteArray::number(chunk.size()) +
                 ") a *důrazem* na `kód` a [[Postavy]]\r\n";
        chunk += "| Sloupec | Hodnota |\r\n| --- | --- |\r\n| čeština | " + QByteArray::number(index) +
                 " |\r\n\r\n";
        chunk += "> Citace, která pokračuje… a končí otazníkem?\r\n\r\n";
    }
    return chunk;
}

void writeSheet(const QString& path, SheetShape shape)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("# Rukopis\n\n");
    for (int i = 0; file.size() < sheetBytes; ++i)
        file.write(sheetChunk(shape, i));
}

// Many sheets with a little metadata each; or fewer sheets with long synopses and aliases.
QByteArray largeMeta(bool longEntries)
{
    LibraryStore::Meta meta;
    QMap<QString, QStringList> orders;
    qint64 wanted = 1000;
    for (int i = 0; i < wanted; ++i) {
        const QString group = QStringLiteral("Román %1/Kapitoly").arg(i / 100);
        const QString name = QStringLiteral("Kapitola číslo %1.md").arg(i);
        LibraryStore::SheetMeta entry;
        entry.id = JsonCoding::uuidText(QUuid::createUuid());
        entry.status = QStringLiteral("koncept");
        entry.favorite = i % 3 == 0 ? std::optional(true) : std::nullopt;
        if (longEntries) {
            entry.synopsis = QStringLiteral("Hrdinka se vrací do města, kde „všechno začalo“, a potkává "
                                            "bratra. ")
                                 .repeated(12);
            entry.aliases = QStringList{QStringLiteral("Jana"), QStringLiteral("Janička"), QStringLiteral("Jíťa")};
        }
        meta.sheets.insert(group + QLatin1Char('/') + name, entry);
        orders[group].append(name);
        // The size of the first thousand entries tells how many make the file.
        if (i == 999)
            wanted = metaBytes * 1000 / meta.encode().size() + 1;
    }
    meta.groupOrder = orders;
    return meta.encode();
}

// ----- peak memory of opening, in a process of its own

// The child: opens the library as the program does and waits for the statistics of its sheets.
int openChild(int argc, char** argv, const char* root)
{
    QCoreApplication app(argc, argv);
    {
        LibraryStore store(QString::fromLocal8Bit(root));
        store.start();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        std::printf("%lld\n", store.sheets().isEmpty() ? 0LL : qint64(store.sheets().first()->content().size()));
        std::fflush(stdout);
    }
    return 0;
}

std::string selfPath()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}

// The peak resident memory of the child on `root`, in bytes; -1 when it failed.
qint64 peakOfOpening(const QString& root)
{
    const std::string self = selfPath();
    const std::string folder = QFile::encodeName(root).toStdString();
    std::vector<char*> args{const_cast<char*>(self.c_str()), const_cast<char*>("--open"),
                            const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return qint64(usage.ru_maxrss) * 1024;
}

void BM_OpenLargeSheetPeakMemory(benchmark::State& state)
{
    RealisticLibrary::ensureApplication("bench_library_large");
    const auto shape = SheetShape(state.range(0));
    QTemporaryDir large(qEnvironmentVariable("VELLORA_BENCH_DIR", QDir::tempPath()) +
                        QStringLiteral("/vellora-bench-large-XXXXXX"));
    QTemporaryDir small(qEnvironmentVariable("VELLORA_BENCH_DIR", QDir::tempPath()) +
                        QStringLiteral("/vellora-bench-small-XXXXXX"));
    QDir(large.path()).mkpath(QStringLiteral("Doručené"));
    QDir(small.path()).mkpath(QStringLiteral("Doručené"));
    const QString sheet = large.filePath(QStringLiteral("Doručené/Rukopis.md"));
    writeSheet(sheet, shape);
    {
        QFile file(small.filePath(QStringLiteral("Doručené/Rukopis.md")));
        if (file.open(QIODevice::WriteOnly))
            file.write(sheetChunk(shape, 0));
    }
    const qint64 size = QFileInfo(sheet).size();
    qint64 peak = 0;
    qint64 baseline = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = peakOfOpening(large.path());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        baseline = peakOfOpening(small.path());
        if (peak < 0 || baseline < 0) {
            state.SkipWithError("the child failed");
            return;
        }
    }
    // What the sheet costs: the peak above the same program opening a library of one small sheet.
    state.counters["ratio"] = double(peak - baseline) / double(size);
    state.counters["peak_MB"] = double(peak) / (1024 * 1024);
    state.counters["baseline_MB"] = double(baseline) / (1024 * 1024);
    state.counters["sheet_MB"] = double(size) / (1024 * 1024);
    state.SetLabel(std::string(shape == prose ? "prose, LF" : "Markdown, CRLF") +
                   "; ratio = peak memory above an empty open / sheet size on disk; goal ≤ 6×");
}
BENCHMARK(BM_OpenLargeSheetPeakMemory)
    ->Arg(prose)
    ->Arg(markdownCrlf)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ----- peak memory with the sheet open in the editor, in a process of its own

// Prose in paragraphs of 40 to 160 words; or dialogue and notes, a line or two a paragraph.
enum EditorText { longParagraphs, shortParagraphs };

QByteArray editorSheet(EditorText shape, qint64 bytes)
{
    static const QByteArrayList sentences = {
        "Hrdinka se vrací do města, kde „všechno začalo“, a potkává bratra, kterého neviděla od války.",
        "Ulice jsou tiché a *nikdo* se neptá, proč přijela.",
        "Ráno pršelo.",
        "Na nádraží čekal jen průvodčí s lucernou; vlak měl zpoždění přes hodinu a v čekárně voněla "
        "káva z automatu.",
        "„Nevrátíš se,“ řekl tiše.",
        "Odpověděla až po chvíli, když za oknem zhasla poslední světla: „Vrátím. Jen ne hned.“",
        "Ověřit jména ve [[Postavy]] a **doplnit** popis domu.",
    };
    QByteArray text = "# Rukopis\n\n";
    text.reserve(bytes + 4096);
    for (qint64 i = 0; text.size() < bytes; ++i) {
        if (i % 997 == 0)
            text += "## Kapitola " + QByteArray::number(i / 997 + 1) + "\n\n";
        // Long: 4 to 14 sentences (about 40 to 160 words); short: one.
        const qint64 count = shape == longParagraphs ? 4 + (i * 7) % 11 : 1;
        for (qint64 k = 0; k < count; ++k) {
            if (k > 0)
                text += ' ';
            text += sentences.at((i * 3 + k) % sentences.size());
        }
        text += "\n\n";
    }
    return text;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}


// Runs the event loop until the resident memory has not grown by more than 1 % for five
// seconds (the editor's idle work is done), or for ten minutes at most.
void settleMemory()
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer still;
    still.start();
    qint64 last = residentBytes();
    while (still.elapsed() < 5000 && total.elapsed() < 600000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        const qint64 now = residentBytes();
        if (now > last + last / 100) {
            last = now;
            still.restart();
        }
    }
}

qint64 ownPeak()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

void reportStep(const char* step)
{
    std::fprintf(stderr, "%s: %.0f MB resident, %.0f MB at the peak so far\n", step,
                 double(residentBytes()) / (1024 * 1024), double(ownPeak()) / (1024 * 1024));
}

// The child: the program's main window on the library at `root`, its one sheet open in the
// editor, scrolled to the middle.
int editorChild(int argc, char** argv, const char* root, const char* home)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QByteArray(home) + "/config");
    qputenv("XDG_DATA_HOME", QByteArray(home) + "/data");
    QApplication app(argc, argv);
    Settings::useFile(QString::fromLocal8Bit(home) + QStringLiteral("/settings.ini"));
    Settings::instance().setValue(QStringLiteral("tourShown"), true);
    TextToolkitEnvironment::install();
    reportStep("application");
    auto store = std::make_unique<LibraryStore>(QString::fromLocal8Bit(root));
    store->start();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    if (store->sheets().isEmpty())
        return 1;
    LibrarySheet* sheet = store->sheets().first();
    reportStep("store opened");
    {
        AppState state(std::move(store));
        state.setSelectedSheetID(sheet->id());
        AppServices services;
        MainWindow window(state, services);
        window.resize(1600, 1000);
        window.show();
        QCoreApplication::processEvents();
        reportStep("window shown");
        auto* editor = window.findChild<VelloraTextView*>();
        if (!editor)
            return 1;
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(editor->document()->characterCount() / 2);
        editor->setTextCursor(cursor);
        editor->ensureCursorVisible();
        settleMemory();
        reportStep("editor settled");
        std::printf("%lld\n", ownPeak());
        std::fflush(stdout);
    }
    return 0;
}

// The peer: a bare QPlainTextEdit of the same size holding the text of `file`.
int plainChild(int argc, char** argv, const char* file)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFile sheet(QString::fromLocal8Bit(file));
    if (!sheet.open(QIODevice::ReadOnly))
        return 1;
    {
        QPlainTextEdit edit;
        edit.setPlainText(QString::fromUtf8(sheet.readAll()));
        edit.resize(1600, 1000);
        edit.show();
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(edit.document()->characterCount() / 2);
        edit.setTextCursor(cursor);
        edit.ensureCursorVisible();
        settleMemory();
        reportStep("QPlainTextEdit settled");
        std::printf("%lld\n", ownPeak());
        std::fflush(stdout);
    }
    return 0;
}

// The peak a child reports, in bytes; -1 when it failed. Its steps go to our standard error.
qint64 childPeak(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromStdString(selfPath()), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toLongLong();
}

void BM_LargeSheetInEditorPeakMemory(benchmark::State& state)
{
    RealisticLibrary::ensureApplication("bench_library_large");
    const auto shape = EditorText(state.range(0));
    const QString base = qEnvironmentVariable("VELLORA_BENCH_DIR", QDir::tempPath());
    QTemporaryDir library(base + QStringLiteral("/vellora-bench-editor-XXXXXX"));
    QTemporaryDir home(base + QStringLiteral("/vellora-bench-home-XXXXXX"));
    QDir(library.path()).mkpath(QStringLiteral("Doručené"));
    const QString sheet = library.filePath(QStringLiteral("Doručené/Rukopis.md"));
    const qint64 megabytes = qEnvironmentVariableIsSet("VELLORA_BENCH_EDITOR_MB")
                                 ? qEnvironmentVariableIntValue("VELLORA_BENCH_EDITOR_MB")
                                 : 32;
    {
        QFile file(sheet);
        if (!file.open(QIODevice::WriteOnly))
            return state.SkipWithError("no sheet written");
        file.write(editorSheet(shape, megabytes * 1024 * 1024));
    }
    const qint64 size = QFileInfo(sheet).size();
    qint64 ours = 0;
    qint64 plain = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ours = childPeak({QStringLiteral("--editor"), library.path(), home.path()});
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        plain = childPeak({QStringLiteral("--plain"), sheet});
        if (ours < 0 || plain < 0)
            return state.SkipWithError("a child failed");
    }
    state.counters["ratio"] = double(ours) / double(plain);
    state.counters["peak_MB"] = double(ours) / (1024 * 1024);
    state.counters["QPlainTextEdit_MB"] = double(plain) / (1024 * 1024);
    state.counters["sheet_MB"] = double(size) / (1024 * 1024);
    state.SetLabel(std::string(shape == longParagraphs ? "long paragraphs" : "short paragraphs") +
                   "; ratio = peak of the program with the sheet in the editor / QPlainTextEdit's; goal ≤ 1.5×");
}
BENCHMARK(BM_LargeSheetInEditorPeakMemory)
    ->Arg(longParagraphs)
    ->Arg(shortParagraphs)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ----- the program as a user starts it, on a library holding one large sheet

// The resident and the peak resident memory of a running process, in bytes.
std::pair<qint64, qint64> processMemory(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {-1, -1};
    qint64 resident = -1;
    qint64 peak = -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const auto kilobytes = [&] { return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024; };
        if (line.startsWith("VmRSS:"))
            resident = kilobytes();
        else if (line.startsWith("VmHWM:"))
            peak = kilobytes();
    }
    return {resident, peak};
}

// Runs the program in `home` until its idle work is done (see below): its peak, its last
// resident memory and the seconds it ran.
std::tuple<qint64, qint64, double> runProgram(const QString& program, const QString& home, qint64 minimumMs)
{
    QProcess vellora;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_DOCUMENTS_DIR", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    vellora.setProcessEnvironment(environment);
    vellora.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vellora.start(program, {});
    if (!vellora.waitForStarted())
        return {0, 0, 0};
    QElapsedTimer running;
    running.start();
    QElapsedTimer still;
    still.start();
    qint64 last = 0;
    qint64 peak = 0;
    qint64 settled = 0;
    while (vellora.state() == QProcess::Running && running.elapsed() < 900000) {
        vellora.waitForFinished(1000);
        const auto [resident, high] = processMemory(vellora.processId());
        if (resident < 0)
            break;
        peak = std::max(peak, high);
        settled = resident;
        if (resident > last + last / 100) {
            last = resident;
            still.restart();
        }
        if (running.elapsed() >= minimumMs && still.elapsed() >= 30000)
            break;
    }
    const double seconds = double(running.elapsed()) / 1000;
    vellora.terminate();
    if (!vellora.waitForFinished(60000))
        vellora.kill();
    return {peak, settled, seconds};
}

// The program itself (build/vellora), started as a user starts it: a fresh home whose default
// library ("Documents/Vellora") holds the one sheet, its settings at their defaults, the
// first start's tour included, then started again. Its memory is read every second until every
// idle job is done: at least 90 s, then until it has not grown by 1 % for thirty seconds. Against the
// QPlainTextEdit child holding the same text, peak and settled (its settled is its peak).
void BM_LargeSheetInProgramMemory(benchmark::State& state)
{
    const QString program = QStringLiteral(VELLORA_PROGRAM);
    if (!QFileInfo(program).isExecutable())
        return state.SkipWithError("the program is not built (build the target vellora)");
    RealisticLibrary::ensureApplication("bench_library_large");
    const auto shape = EditorText(state.range(0));
    const QString base = qEnvironmentVariable("VELLORA_BENCH_DIR", QDir::tempPath());
    QTemporaryDir home(base + QStringLiteral("/vellora-bench-program-XXXXXX"));
    const QString library = home.filePath(QStringLiteral("Documents/Vellora"));
    QDir().mkpath(library + QStringLiteral("/Doručené"));
    const QString sheet = library + QStringLiteral("/Doručené/Rukopis.md");
    const qint64 megabytes = qEnvironmentVariableIsSet("VELLORA_BENCH_PROGRAM_MB")
                                 ? qEnvironmentVariableIntValue("VELLORA_BENCH_PROGRAM_MB")
                                 : 200;
    {
        QFile file(sheet);
        if (!file.open(QIODevice::WriteOnly))
            return state.SkipWithError("no sheet written");
        file.write(editorSheet(shape, megabytes * 1024 * 1024));
    }
    const qint64 minimumMs = qEnvironmentVariableIsSet("VELLORA_BENCH_PROGRAM_SECONDS")
                                 ? qEnvironmentVariableIntValue("VELLORA_BENCH_PROGRAM_SECONDS") * 1000
                                 : 90000;
    qint64 peak = 0;
    qint64 settled = 0;
    qint64 plain = 0;
    for (auto _ : state) {
        // The first start (the tour, the first backup) and the next, which opens the sheet
        // that was open before it has listed the library: the worst of the two counts.
        double seconds = 0;
        for (int start = 0; start < 2; ++start) {
            const auto [startPeak, startSettled, ran] = runProgram(program, home.path(), minimumMs);
            if (startSettled <= 0)
                return state.SkipWithError("the program did not run");
            peak = std::max(peak, startPeak);
            settled = std::max(settled, startSettled);
            seconds += ran;
        }
        state.SetIterationTime(seconds);
        plain = childPeak({QStringLiteral("--plain"), sheet});
        if (plain < 0 || settled <= 0)
            return state.SkipWithError("a child failed");
    }
    state.counters["ratio"] = double(peak) / double(plain);
    state.counters["settled_ratio"] = double(settled) / double(plain);
    state.counters["peak_MB"] = double(peak) / (1024 * 1024);
    state.counters["settled_MB"] = double(settled) / (1024 * 1024);
    state.counters["QPlainTextEdit_MB"] = double(plain) / (1024 * 1024);
    state.SetLabel(std::string(shape == longParagraphs ? "long paragraphs" : "one-sentence paragraphs") +
                   "; the program as started, every idle job done; ratio = its peak / QPlainTextEdit's; goal ≤ 1.5×");
}
BENCHMARK(BM_LargeSheetInProgramMemory)
    ->Arg(longParagraphs)
    ->Arg(shortParagraphs)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ----- the main thread's time of a favourite in a 50 MB metadata file

struct MetaLibrary {
    QTemporaryDir dir{qEnvironmentVariable("VELLORA_BENCH_DIR", QDir::tempPath()) +
                      QStringLiteral("/vellora-bench-meta-XXXXXX")};
    qint64 bytes = 0;

    explicit MetaLibrary(bool longEntries)
    {
        QDir(dir.path()).mkpath(QStringLiteral(".vellora"));
        QFile file(dir.filePath(QStringLiteral(".vellora/knihovna.json")));
        if (file.open(QIODevice::WriteOnly))
            bytes = file.write(largeMeta(longEntries));
    }
};

void BM_FavouriteInLargeMetadataMainThread(benchmark::State& state)
{
    RealisticLibrary::ensureApplication("bench_library_large");
    MetaLibrary library(state.range(0) != 0);
    LibraryStore store(library.dir.path());
    store.loadMeta();
    QList<LibrarySheet*> sheets;
    for (auto it = store.meta().sheets.keyBegin(); sheets.size() < 64; ++it)
        sheets.append(new LibrarySheet(*it, QString(), {}, {}));
    store.setSheets(sheets);
    using Clock = std::chrono::steady_clock;
    double ours = 0;
    double peer = 0;
    int round = 0;
    for (auto _ : state) {
        LibrarySheet* sheet = sheets.at(round++ % sheets.size());
        const bool on = !sheet->favorite();
        auto start = Clock::now();
        store.setFavorite(sheet, on);
        const double background = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(background);
        ours += background;
        // Written before the call returns, as every change was: the peer, in the same run.
        store.flushMeta();
        start = Clock::now();
        store.updateMeta(sheet, [&](LibraryStore::SheetMeta& entry) {
            entry.favorite = !on ? std::optional(true) : std::nullopt;
        });
        peer += std::chrono::duration<double>(Clock::now() - start).count();
    }
    store.flushMeta();
    state.counters["ratio"] = ours / peer;
    state.counters["written_ms"] = 1000 * peer / double(state.iterations());
    state.counters["meta_MB"] = double(library.bytes) / (1024 * 1024);
    state.SetLabel(std::string(state.range(0) ? "long entries" : "many short entries") +
                   "; main thread of a favourite vs the same change written before it returns; goal ≤ 0.05×");
}
BENCHMARK(BM_FavouriteInLargeMetadataMainThread)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--open") == 0)
        return openChild(argc, argv, argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "--editor") == 0)
        return editorChild(argc, argv, argv[2], argv[3]);
    if (argc >= 3 && std::strcmp(argv[1], "--plain") == 0)
        return plainChild(argc, argv, argv[2]);
    return runBenchmarks(argc, argv);
}
