// Timers and later calls: how they are armed, and the time a timer reports it has left.

#include <QCoreApplication>
#include <QList>
#include <QTest>
#include <QTimer>

#include "Support.h"

namespace fwtest {
namespace {

using TimerTest = GuiTest;

// The application's own timers: each later call is one.
QList<QTimer*> ApplicationTimers() {
    return QCoreApplication::instance()->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
}

// Every timer of the framework counts to the millisecond (a coarse one may fire 5 % of its
// interval early or late), and none is armed for 0 ms, which Qt takes as "when the loop is idle".
TEST_F(TimerTest, TimersAndLaterCallsArePreciseAndWaitAtLeastOneMillisecond) {
    SampleWnd::timerMode = static_cast<std::int64_t>(Timer::RunModes::Single);
    Ref<SampleWnd> w = NewSampleWnd();
    struct Case {
        std::int64_t asked;
        int interval;
    };
    for (const Case c : {Case{4000, 4000}, Case{0, 1}, Case{-5, 1}}) {
        SCOPED_TRACE(c.asked);
        w->Tick()->Period(c.asked);
        const QTimer* timer = qtui::TimerObjectOf(*w->Tick());
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
        EXPECT_EQ(timer->interval(), c.interval);
        EXPECT_TRUE(timer->isActive());

        const QList<QTimer*> before = ApplicationTimers();
        qtui::RealToolkit().CallLater(c.asked, [] {});
        QList<QTimer*> made = ApplicationTimers();
        made.removeIf([&](QTimer* t) { return before.contains(t); });
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->timerType(), Qt::PreciseTimer);
        EXPECT_EQ(made[0]->interval(), c.interval);
        EXPECT_TRUE(made[0]->isSingleShot());
        EXPECT_TRUE(made[0]->isActive());
        delete made[0]; // the call is dropped
    }
}

TEST_F(TimerTest, ReportsTheTimeLeftUntilItFiresAndNoneWhenItDoesNotCount) {
    SampleWnd::timerMode = static_cast<std::int64_t>(Timer::RunModes::Single);
    Ref<SampleWnd> w = NewSampleWnd();
    Ref<Timer> tick = w->Tick();
    tick->Period(10000);
    EXPECT_GT(tick->TimeLeft(), 9000);
    EXPECT_LE(tick->TimeLeft(), 10000);
    // It counts down; asking does not restart it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tick->TimeLeft() <= 9950; }, 2000));
    EXPECT_LE(tick->TimeLeft(), 9950);

    tick->Period(1); // a single shot, spent once it fires
    EXPECT_TRUE(QTest::qWaitFor([&] { return tick->RunMode() == Timer::RunModes::Off; }, 2000));
    EXPECT_EQ(tick->TimeLeft(), -1);
    tick->Period(10000);
    tick->RunMode(Timer::RunModes::Multiple);
    EXPECT_GT(tick->TimeLeft(), 9000);
    tick->RunMode(Timer::RunModes::Off);
    EXPECT_EQ(tick->TimeLeft(), -1);

    // A timer no window made has no peer, and nothing counts for it.
    EXPECT_EQ(RuntimeNewObject<Timer>()->TimeLeft(), -1);
}

} // namespace
} // namespace fwtest
