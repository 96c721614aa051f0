#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

// Where the editor's longer analyses (the style check, the revision diff) run. The work gets
// immutable copies of what it needs and returns the step that applies its result; that step
// runs on the main thread, and only while the context object still exists.
class AnalysisRunner {
public:
    using Apply = std::function<void()>;
    using Work = std::function<Apply()>;

    virtual ~AnalysisRunner() = default;
    virtual void run(QObject* context, Work work) = 0;

    // The global thread pool; results come back through the main event loop.
    static AnalysisRunner& threadPool();
};
