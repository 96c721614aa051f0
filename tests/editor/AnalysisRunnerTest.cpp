/*
 * Checks that work given to the runner runs on another thread, that the function it returns is
 * applied on the main thread, and that this function is dropped once the context object is gone.
 */
#include "editor/AnalysisRunner.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

TEST(AnalysisRunnerTest, WorkRunsOffTheMainThreadAndItsResultOnIt)
{
    QObject context;
    QThread* workThread = nullptr;
    QThread* applyThread = nullptr;
    QSignalSpy applied(&context, &QObject::objectNameChanged);
    AnalysisRunner::threadPool().run(&context, [&]() -> AnalysisRunner::Apply {
        workThread = QThread::currentThread();
        return [&] {
            applyThread = QThread::currentThread();
            context.setObjectName(QStringLiteral("applied"));
        };
    });
    // Waiting spins the main thread's event loop, which the applying function needs in order to
    // run.
    ASSERT_TRUE(applied.wait(5000));
    EXPECT_NE(workThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(applyThread, QCoreApplication::instance()->thread());
}

TEST(AnalysisRunnerTest, ResultIsDroppedWhenItsContextIsGone)
{
    bool applied = false;
    QSemaphore started;
    QSemaphore release;
    {
        QObject context;
        AnalysisRunner::threadPool().run(&context, [&]() -> AnalysisRunner::Apply {
            started.release();
            release.acquire();
            return [&] { applied = true; };
        });
        // The work is now surely running and held at the second semaphore, so the context is
        // destroyed before any result exists.
        started.acquire();
    }
    release.release();
    QThreadPool::globalInstance()->waitForDone(5000);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(applied);
}

} // namespace
