/*
 * Checks DelayedCall against a clock that moves only when a test calls Clock::advance, so nothing
 * waits in real time. The fixture pins the time before each test and returns to the system clock
 * after it, because Clock's state is shared by the whole process.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace {

struct ManualClockTest : ::testing::Test {
    void SetUp() override { Clock::setNow(QDateTime(QDate(2026, 3, 1), QTime(12, 0))); }
    void TearDown() override { Clock::useSystemTime(); }
};

TEST_F(ManualClockTest, RestartingDebouncesAndFiresOnceAtTheLastDeadline)
{
    int fired = 0;
    qint64 firedAt = 0;
    DelayedCall save([&] {
        ++fired;
        firedAt = Clock::nowMs();
    });
    const qint64 start = Clock::nowMs();
    for (int i = 0; i < 10; ++i) {
        save.start(500);
        Clock::advance(300);
    }
    EXPECT_EQ(fired, 0);
    Clock::advance(1000);
    EXPECT_EQ(fired, 1);
    // The tenth start comes after nine advances, at 2700 ms, so the deadline is 3200. The loop
    // ends at 3000, before it, and the callback must see 3200, not the 4000 that advance is
    // heading for.
    EXPECT_EQ(firedAt - start, 9 * 300 + 500);
    EXPECT_FALSE(save.isPending());
}

TEST_F(ManualClockTest, CallsFireInDeadlineOrderAndCancelledOnesNever)
{
    QStringList order;
    DelayedCall a([&] { order << "a"; });
    DelayedCall b([&] { order << "b"; });
    DelayedCall c([&] { order << "c"; });
    a.start(2000);
    b.start(500);
    c.start(100);
    c.cancel();
    Clock::advance(5000);
    EXPECT_EQ(order, (QStringList{"b", "a"}));
}

TEST_F(ManualClockTest, RepeatingCallFiresEveryIntervalUntilCancelled)
{
    int ticks = 0;
    DelayedCall tick([&] { ++ticks; });
    tick.startRepeating(20000);
    Clock::advance(61000);
    EXPECT_EQ(ticks, 3);
    tick.cancel();
    Clock::advance(60000);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ManualClockTest, DestroyedCallIsForgotten)
{
    int fired = 0;
    {
        DelayedCall gone([&] { ++fired; });
        gone.start(10);
    }
    Clock::advance(100);
    EXPECT_EQ(fired, 0);
}

} // namespace
