#include "editor/AnalysisRunner.h"

#include <QtConcurrent/QtConcurrent>

namespace {

class ThreadPoolRunner : public AnalysisRunner {
public:
    void run(QObject* context, Work work) override
    {
        QtConcurrent::run(std::move(work)).then(context, [](const Apply& apply) {
            if (apply)
                apply();
        });
    }
};

} // namespace

AnalysisRunner& AnalysisRunner::threadPool()
{
    static ThreadPoolRunner runner;
    return runner;
}
