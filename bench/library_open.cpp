// Opening a library: from the start of a process to a list model a user can scroll, on a
// realistic library of 10 000 sheets on disk, against `wc -w` reading the same files; and from
// the start of the program to its first painted window on that library, against the same start
// on a library of three sheets.

#include "app/widgets/AppServices.h"
#include "app/widgets/VelloraApp.h"
#include "app/widgets/WindowRegistry.h"
#include "export/TextToolkitEnvironment.h"
#include "library/LibraryStore.h"
#include "navigation/SheetListModel.h"
#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "shell/InterfaceTranslations.h"
#include "style/StyleEditorCheck.h"
#include "support/RealisticLibrary.h"
#include "support/RunBenchmarks.h"

#include <QApplication>
#include <QMainWindow>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int sheetCount = 10000;

// The child: opens the library as the program does at start and says "ready", with the rows
// and the milliseconds from its spawn to its main (`VELLORA_BENCH_SPAWNED_NS`, the parent's
// monotonic clock) once the list model holds its rows; then it ends at once, without waiting
// for the statistics behind it.
int openLibraryChild(int argc, char** argv, const char* root, qint64 enteredNs)
{
    QCoreApplication app(argc, argv);
    AppState state(std::make_unique<LibraryStore>(QString::fromLocal8Bit(root)));
    state.library().start();
    // The model lists the sheets as it is made.
    SheetListModel model(state.library(), state, state);
    const qint64 spawned = qgetenv("VELLORA_BENCH_SPAWNED_NS").toLongLong();
    std::printf("ready %d %.1f\n", model.rowCount(), spawned > 0 ? double(enteredNs - spawned) / 1e6 : -1.0);
    std::fflush(stdout);
    ::_exit(0);
}

qint64 monotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The child: starts as the program does (the same set-up as its main, without the single
// instance, the tray and the backup check, which need a session bus) with the library and the
// remembered sheet given, and says "painted" once the main window has painted.
int firstPaintChild(int argc, char** argv, const char* root, const char* sheet)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vellora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vellora"));
    TextToolkitEnvironment::install();
    InterfaceTranslations::install(app, InterfaceLanguage::uiLanguage());
    StyleEditorCheck::install();
    // The settings live in the run's own configuration folder (see the parent).
    Settings& settings = Settings::instance();
    settings.setValue(QStringLiteral("libraryPath"), QString::fromLocal8Bit(root));
    settings.setValue(QStringLiteral("lastSheetPath"), QString::fromLocal8Bit(sheet));
    settings.setValue(QStringLiteral("tourShown"), true);
    settings.setValue(QStringLiteral("seeded"), true);

    struct FirstPaint : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (event->type() == QEvent::Paint && widget && qobject_cast<QMainWindow*>(widget->window())) {
                qApp->removeEventFilter(this);
                // Queued: after the paint this event starts and the flush that follows it.
                QMetaObject::invokeMethod(
                    qApp,
                    [] {
                        std::printf("painted\n");
                        std::fflush(stdout);
                        ::_exit(0);
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
    } firstPaint;
    app.installEventFilter(&firstPaint);
    AppServices services;
    VelloraApp vellora(services);
    vellora.windows().open(QStringLiteral("main"));
    return app.exec();
}

struct Run {
    double seconds = 0;
    long peakRssKb = 0;
    bool ok = false;
    std::string output; // what it printed, up to the line waited for
};

// Runs the command and times it until it prints a line (or, without `untilLine`, until it
// ends), with its peak resident memory. `environment` adds to or replaces variables.
Run timed(const std::vector<std::string>& command, bool untilLine,
          const std::vector<std::string>& environment = {})
{
    std::vector<std::string> variables = environment;
    variables.push_back("VELLORA_BENCH_SPAWNED_NS=" + std::to_string(monotonicNs()));
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const std::string& given) { return given.rfind(name, 0) == 0; }))
            variables.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (const std::string& arg : command)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {};
    }
    Run run;
    char buffer[4096];
    std::string seen;
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, size_t(n));
        if (untilLine && seen.find('\n') != std::string::npos)
            break;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!untilLine)
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakRssKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && (!untilLine || !seen.empty());
    run.output = seen;
    return run;
}

// Drops the page cache, so both sides read the files from the disk; needs root.
bool dropCaches()
{
    ::sync();
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY);
    if (fd < 0)
        return false;
    const bool done = ::write(fd, "3", 1) == 1;
    ::close(fd);
    return done;
}

std::string selfPath()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// From the spawn to a list model holding every sheet, against `wc -w` reading the same files,
// on a warm cache or with the page cache dropped before each side. Dropped, the library's files
// come from the disk; the programs themselves (ours with its libraries, the shell, find, xargs
// and wc) are loaded once on an empty folder after the drop, so that what is measured is the
// reading of the library and not the loading of the programs, which the first-paint benchmark
// covers. The ratio is the median of the runs' ratios.
void BM_OpenLibraryToListVsWc(benchmark::State& state, RealisticLibrary::Shape shape, bool cold)
{
    RealisticLibrary::ensureApplication("bench_library_open");
    const RealisticLibrary::Library& library = RealisticLibrary::make(sheetCount, shape);
    const auto ours = [](const QString& root) {
        return std::vector<std::string>{selfPath(), "--open-library", QFile::encodeName(root).toStdString()};
    };
    // The peer walks the same tree and reads every sheet file, as the scan does.
    const auto peer = [](const QString& root) {
        return std::vector<std::string>{"sh", "-c",
                                        "find \"$0\" -name '*.md' -type f -print0 | xargs -0 wc -w >/dev/null",
                                        QFile::encodeName(root).toStdString()};
    };
    QTemporaryDir empty;
    const auto warmPrograms = [&] {
        QDir(empty.path()).removeRecursively();
        QDir().mkpath(empty.path());
        timed(ours(empty.path()), true);
        timed(peer(empty.path()), false);
    };
    if (cold && !dropCaches()) {
        state.SkipWithError("dropping the page cache needs root");
        return;
    }
    if (!cold) {
        warmPrograms();
        timed(peer(library.root), false);
        timed(ours(library.root), true);
    }
    std::vector<double> ratios;
    std::vector<double> startMs;
    double peerTotal = 0;
    long peakRss = 0;
    for (auto _ : state) {
        if (cold) {
            dropCaches();
            warmPrograms();
        }
        const Run open = timed(ours(library.root), true);
        if (cold) {
            dropCaches();
            warmPrograms();
        }
        const Run wc = timed(peer(library.root), false);
        int rows = 0;
        double start = -1;
        if (!open.ok || !wc.ok || std::sscanf(open.output.c_str(), "ready %d %lf", &rows, &start) != 2 ||
            rows != library.sheets) {
            state.SkipWithError("the child or wc failed, or the list is not full");
            return;
        }
        state.SetIterationTime(open.seconds);
        ratios.push_back(open.seconds / wc.seconds);
        startMs.push_back(start);
        peerTotal += wc.seconds;
        peakRss = std::max(peakRss, open.peakRssKb);
    }
    state.counters["ratio"] = median(ratios);
    state.counters["wc_ms"] = 1000 * peerTotal / double(state.iterations());
    state.counters["to_main_ms"] = median(startMs);
    state.counters["peak_rss_MB"] = double(peakRss) / 1024;
    state.counters["sheets"] = library.sheets;
    state.counters["library_MB"] = double(library.bytes) / (1024 * 1024);
    state.SetLabel(std::string("goal ≤ 0.5× wc -w, ") +
                   (cold ? "library's files from the disk (page cache dropped)" : "warm cache"));
}
using Shape = RealisticLibrary::Shape;
BENCHMARK_CAPTURE(BM_OpenLibraryToListVsWc, warm_nested, Shape::nested, false)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibraryToListVsWc, warm_fewFolders, Shape::fewFolders, false)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibraryToListVsWc, warm_manyFolders, Shape::manyFolders, false)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibraryToListVsWc, cold_nested, Shape::nested, true)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibraryToListVsWc, cold_fewFolders, Shape::fewFolders, true)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibraryToListVsWc, cold_manyFolders, Shape::manyFolders, true)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A sheet of 500 000 characters, the one the program remembers as open.
QString writeLongSheet(const QString& folder)
{
    const QString name = QStringLiteral("Rukopis.md");
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(QString::fromUtf8(RealisticLibrary::sheetText(1, 600 * 1000)).left(500 * 1000).toUtf8());
    return name;
}

void BM_StartToFirstPaintVsSmallLibrary(benchmark::State& state, RealisticLibrary::Shape shape)
{
    RealisticLibrary::ensureApplication("bench_library_open");
    const RealisticLibrary::Library& library = RealisticLibrary::make(sheetCount, shape);
    const QString longSheet = writeLongSheet(library.root);
    QTemporaryDir small;
    writeLongSheet(small.path());
    for (int i = 1; i <= 2; ++i) {
        QFile file(QDir(small.path()).filePath(QStringLiteral("Kapitola %1.md").arg(i)));
        if (file.open(QIODevice::WriteOnly))
            file.write(RealisticLibrary::sheetText(i, 5000));
    }
    // Each start gets a configuration of its own, so that nothing of the user's is read or written.
    QTemporaryDir home;
    std::vector<std::string> environment = {
        "HOME=" + home.path().toStdString(), "XDG_CONFIG_HOME=" + home.filePath("config").toStdString(),
        "XDG_DATA_HOME=" + home.filePath("data").toStdString(), "QTWEBENGINE_DISABLE_SANDBOX=1"};
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        environment.push_back("QT_QPA_PLATFORM=offscreen");
    const auto command = [&](const QString& root) {
        return std::vector<std::string>{selfPath(), "--first-paint", QFile::encodeName(root).toStdString(),
                                        longSheet.toStdString()};
    };
    double bigTotal = 0;
    double smallTotal = 0;
    for (auto _ : state) {
        const Run big = timed(command(library.root), true, environment);
        const Run few = timed(command(small.path()), true, environment);
        if (!big.ok || !few.ok) {
            state.SkipWithError("a start did not paint");
            return;
        }
        state.SetIterationTime(big.seconds);
        bigTotal += big.seconds;
        smallTotal += few.seconds;
    }
    state.counters["ratio"] = bigTotal / smallTotal;
    state.counters["small_ms"] = 1000 * smallTotal / double(state.iterations());
    state.counters["sheets"] = library.sheets + 1;
    state.SetLabel("goal ≤ 1.5× the start on 3 sheets, 500k-character sheet remembered on both, warm cache");
}
BENCHMARK_CAPTURE(BM_StartToFirstPaintVsSmallLibrary, nested, Shape::nested)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaintVsSmallLibrary, fewFolders, Shape::fewFolders)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaintVsSmallLibrary, manyFolders, Shape::manyFolders)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

void BM_RescanAfterOneFileChanged(benchmark::State& state)
{
    RealisticLibrary::ensureApplication("bench_library_open");
    const RealisticLibrary::Library& library = RealisticLibrary::make(sheetCount);
    LibraryStore store(library.root);
    store.start();
    const QString changed = library.files.at(7);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(changed);
        if (file.open(QIODevice::WriteOnly))
            file.write(RealisticLibrary::sheetText(7, 5000) + QByteArray::number(++round));
        file.close();
        state.ResumeTiming();
        store.reload();
    }
    QThreadPool::globalInstance()->waitForDone();
    state.counters["sheets"] = double(store.sheets().size());
}
BENCHMARK(BM_RescanAfterOneFileChanged)->Unit(benchmark::kMillisecond);

void BM_RescanWithoutChanges(benchmark::State& state)
{
    RealisticLibrary::ensureApplication("bench_library_open");
    LibraryStore store(RealisticLibrary::make(sheetCount).root);
    store.start();
    for (auto _ : state)
        store.reload();
    QThreadPool::globalInstance()->waitForDone();
}
BENCHMARK(BM_RescanWithoutChanges)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const qint64 enteredNs = monotonicNs();
    if (argc >= 3 && std::strcmp(argv[1], "--open-library") == 0)
        return openLibraryChild(argc, argv, argv[2], enteredNs);
    if (argc >= 4 && std::strcmp(argv[1], "--first-paint") == 0)
        return firstPaintChild(argc, argv, argv[2], argv[3]);
    return runBenchmarks(argc, argv);
}
