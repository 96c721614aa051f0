// How long the window goes without answering while the assistant's answer streams in: 10 MB
// of answer, each line a delta of its own, sent by a fake Messages API on this computer as fast
// as the program reads, into the assistant panel beside a sheet's editor. One iteration is one
// whole answer; its time is the longest pause of the event loop during it, found by a 10 ms
// timer of its own. The goal: no pause over 100 ms, where a user starts to notice. The test
// keeps the behaviour (the window answers in the midst of the answer, "Zastavit" stops it);
// the figure is measured here, where a busy machine cannot fail a build.

#include "../tests/assistant/AssistantWindow.h"
#include "../tests/assistant/FakeMessagesServer.h"
#include "../tests/assistant/MessagesAnswers.h"
#include "../tests/platform/KeychainFixture.h"
#include "support/WidgetBenchmarks.h"

#include "assistant/ClaudeClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr double goalMs = 100.0;

// The longest the event loop went without coming round to a 10 ms timer until the session
// ended, in ms.
double worstPauseMs(const AssistantSession& session)
{
    constexpr int tickMs = 10;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worst = 0;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(tickMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - last - tickMs);
        last = now;
        if (!session.running() || now > 300'000)
            loop.quit();
    });
    tick.start();
    loop.exec();
    return double(std::max<qint64>(worst, 0));
}

void BM_TenMegabyteAnswerWorstPause(benchmark::State& state)
{
    MemoryKeychain keychain;
    ClaudeClient::rememberKey(QStringLiteral("sk-bench"));
    FakeMessagesServer server;
    LibrarySheet sheet(QStringLiteral("Doručené/Kapitola.md"),
                       QStringLiteral("Byl jednou jeden král.\n\nMněl tři syny a ty byli líní."),
                       QDateTime::currentDateTimeUtc(), QDateTime::currentDateTimeUtc());
    QWidget window;
    MarkdownEditor::Inputs inputs;
    AssistantPanel* panel = AssistantWindow(window, inputs, sheet, server).panel;
    QCoreApplication::processEvents();

    const QString line = QStringLiteral("Řádek dlouhé odpovědi, který přišel jako jeden kousek proudu.\n");
    FakeMessagesServer::Response answer;
    answer.repeated = MessagesAnswers::delta(line);
    answer.repeatedBytes = (10 * 1024 * 1024 / line.size()) * answer.repeated.size();
    server.response = answer;
    double worst = 0;
    for (auto _ : state) {
        panel->taskButton(AssistantTask::simplify)->click();
        const double pause = worstPauseMs(panel->session());
        if (panel->session().running() || panel->session().error()) {
            state.SkipWithError("the answer did not arrive whole");
            break;
        }
        worst = std::max(worst, pause);
        state.SetIterationTime(pause / 1000);
    }
    ClaudeClient::rememberKey(std::nullopt);
    state.counters["worst_ms"] = worst;
    state.counters["ratio"] = worst / goalMs;
    state.SetLabel("10 MB answer in lines; goal ≤ 1.0× 100 ms without answering");
}
BENCHMARK(BM_TenMegabyteAnswerWorstPause)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
