#include "platform/SingleInstance.h"

#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A private session bus for the test, so the user's own bus and a running Vellora are never
// touched.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted());
        ASSERT_TRUE(bus.waitForReadyRead(10000));
        address = QString::fromUtf8(bus.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }

    void TearDown() override
    {
        for (const QString& name : connections)
            QDBusConnection::disconnectFromBus(name);
        if (bus.state() != QProcess::NotRunning) {
            bus.kill();
            bus.waitForFinished();
        }
    }

    QDBusConnection connect(const QString& name)
    {
        connections.append(name);
        return QDBusConnection::connectToBus(address, name);
    }

    QProcess bus;
    QString address;
    QStringList connections;
};

TEST_F(SingleInstanceTest, SecondLaunchActivatesTheFirst)
{
    SingleInstance first(connect(QStringLiteral("first")));
    QSignalSpy activated(&first, &SingleInstance::activated);
    ASSERT_TRUE(first.claim());

    SingleInstance second(connect(QStringLiteral("second")));
    EXPECT_FALSE(second.claim());
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(SingleInstanceTest, NameIsFreeAgainAfterTheFirstEnds)
{
    {
        SingleInstance first(connect(QStringLiteral("first")));
        ASSERT_TRUE(first.claim());
    }
    SingleInstance next(connect(QStringLiteral("next")));
    EXPECT_TRUE(next.claim());
}

TEST(SingleInstanceWithoutBus, RunsAlone)
{
    SingleInstance alone(QDBusConnection(QStringLiteral("no such connection")));
    EXPECT_TRUE(alone.claim());
}

} // namespace
