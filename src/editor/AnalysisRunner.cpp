#include "editor/AnalysisRunner.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrent>

namespace {

class ThreadPoolRunner : public AnalysisRunner {
public:
    void run(QObject* context, Work work) override
    {
        // The watcher is the context's child: when the context goes while the work still runs,
        // the watcher goes with it and the result is dropped. `QFuture::then` with a context
        // would instead assert on a context that no longer exists.
        auto* watcher = new QFutureWatcher<Apply>(context);
        QObject::connect(watcher, &QFutureWatcher<Apply>::finished, watcher, [watcher] {
            watcher->deleteLater();
            if (watcher->future().resultCount() == 0)
                return;
            if (const Apply apply = watcher->future().result())
                apply();
        });
        watcher->setFuture(QtConcurrent::run(std::move(work)));
    }
};

} // namespace

AnalysisRunner& AnalysisRunner::threadPool()
{
    static ThreadPoolRunner runner;
    return runner;
}
