#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(TerminationSignalsTest, TermEndsTheEventLoopNormally)
{
    TerminationSignals termination;
    QSignalSpy received(&termination, &TerminationSignals::received);
    bool quitHandled = false;
    const auto connection =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&quitHandled] { quitHandled = true; });
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    // A safety net: the test fails instead of hanging when the signal is not turned into a quit.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    QObject::disconnect(connection);
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toInt(), SIGTERM);
    EXPECT_TRUE(quitHandled);
}

} // namespace
