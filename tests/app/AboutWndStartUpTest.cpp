// The whole start-up on the real event loop, waited out: the About window is the first and only
// window, and the calculator window appears 4000 ms after it, also when the user closed the About
// window before then, when no window at all is left on screen for a while: the loop must go on
// for the timer that is still to act. Each run is the program's one start-up in a process of its
// own; what it saw comes back to the parent in a record.
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "shell/App.h"
#include "shell/Startup.h"
#include "ui/Framework.h"
#include "windows/AboutWnd.h"
#include "windows/ControlWnd.h"

namespace {

using Clock = std::chrono::steady_clock;

using apptest::OnScreen;
using apptest::OpenOf;

const apptest::ChildRecord record("CORVESSA_STARTUP_RECORD");

// ---- Inside the child ---------------------------------------------------------------------------

// When the give-way's timer fires, seen as the timer's event arrives, before its action makes the
// calculator window: the first timer of a second or more to fire, the About window's own or the
// one its close handed the rest of the period to.
class FiringWatch final : public QObject {
public:
    using QObject::QObject;
    std::int64_t firedAtMs = -1;
    bool eventFilter(QObject* receiver, QEvent* event) override;
};

// The probe and the watchdog are Qt's own timers, not the framework's: the framework must see no
// timer of the test's when it decides whether anything is still to act.
struct Run {
    static inline bool closeAbout = false;
    static inline Clock::time_point defaultView;
    static inline std::map<std::string, std::string> seen;
    static inline QTimer* probe = nullptr;
    static inline FiringWatch* watch = nullptr;

    static std::int64_t Elapsed() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - defaultView)
            .count();
    }

    // The probe starts with the default view, so that its clock and the About window's agree.
    static void StartProbe() {
        defaultView = Clock::now();
        watch = new FiringWatch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch);
        probe = new QTimer(QCoreApplication::instance());
        probe->setInterval(20);
        QObject::connect(probe, &QTimer::timeout, &Probe);
        probe->start();
        QTimer::singleShot(15000, probe, [] {
            seen["ended by"] = "watchdog";
            qtui::EndEventLoop(99);
        });
    }

    static void Probe() {
        const std::vector<Ref<AboutWnd>> about = OpenOf<AboutWnd>();
        if (!seen.count("alone at first")) {
            if (about.size() != 1 || !OnScreen(*about[0])) return; // not shown yet
            seen["alone at first"] = Window::OpenWindows().size() == 1 ? "yes" : "no";
            if (closeAbout) {
                qtui::WidgetOf(*about[0])->close(); // as its close button does
                seen["closed at ms"] = std::to_string(Elapsed());
                seen["windows after the close"] = std::to_string(Window::OpenWindows().size());
            }
            return;
        }
        const std::vector<Ref<ControlWnd>> calculators = OpenOf<ControlWnd>();
        if (calculators.empty() || !OnScreen(*calculators[0])) return;
        seen["calculator after ms"] = std::to_string(Elapsed());
        seen["timer fired at ms"] = std::to_string(watch->firedAtMs);
        seen["calculators"] = std::to_string(calculators.size());
        bool aboutHidden = true;
        for (const Ref<AboutWnd>& a : about)
            aboutHidden = aboutHidden && !a->Visible() && !OnScreen(*a);
        seen["about windows hidden"] = aboutHidden ? "yes" : "no";
        seen["loop running"] = qtui::EventLoopRunning() ? "yes" : "no";
        seen["ended by"] = "probe";
        probe->stop();
        App()->Quit(0);
    }

    // The program's start-up as its main runs it, the probe starting with the default view, then
    // the record, then the exit with main's status.
    [[noreturn]] static void Main(bool close) {
        closeAbout = close;
        SetResourcesFolder(apptest::SourceResources());
        StartupTable steps = ProgramSteps();
        for (StartupStep& step : steps)
            if (step.name == "_MakeDefaultView")
                step.run = [run = step.run] {
                    StartProbe();
                    run();
                };
        char name[] = "corvessa";
        char* argv[] = {name, nullptr};
        char* envp[] = {nullptr};
        const int status = RunProgram(1, argv, envp, steps);
        if (!seen.count("ended by"))
            seen["ended by"] = "the framework, at ms " + std::to_string(Elapsed());
        record.Write(seen);
        std::_Exit(status);
    }
};

bool FiringWatch::eventFilter(QObject* receiver, QEvent* event) {
    if (firedAtMs < 0 && event->type() == QEvent::Timer)
        if (auto* timer = qobject_cast<QTimer*>(receiver);
            timer && timer->isSingleShot() && timer->interval() >= 1000)
            firedAtMs = Run::Elapsed();
    return false;
}

// ---- In the parent ------------------------------------------------------------------------------

struct Case {
    const char* name;
    bool closeAbout;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class AboutWndStartUp : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        record.Remove();
    }
    void TearDown() override { record.Remove(); }
};

TEST_P(AboutWndStartUp, TheCalculatorWindowAppearsFourSecondsAfterTheAboutWindow) {
    EXPECT_EXIT(Run::Main(GetParam().closeAbout), ::testing::ExitedWithCode(0), "");

    std::map<std::string, std::string> seen = record.Read();
    SCOPED_TRACE("the child saw " + ::testing::PrintToString(seen));
    EXPECT_EQ(seen["alone at first"], "yes");
    if (GetParam().closeAbout) {
        // Nothing was left on screen: only the timer still to act kept the program going.
        EXPECT_EQ(seen["windows after the close"], "0");
        EXPECT_LT(std::stoll("0" + seen["closed at ms"]), 3000);
    }
    EXPECT_EQ(seen["ended by"], "probe")
        << "the program ended before the calculator window appeared";
    ASSERT_FALSE(seen["calculator after ms"].empty()) << "the calculator window never appeared";
    // 4000 ms to the millisecond: never early, and late only by what a busy machine adds to
    // the timer's delivery; a drift of 5 % (200 ms) either way fails.
    EXPECT_GE(std::stoll(seen["timer fired at ms"]), 3990);
    EXPECT_LE(std::stoll(seen["timer fired at ms"]), 4150);
    EXPECT_LE(std::stoll(seen["calculator after ms"]) - std::stoll(seen["timer fired at ms"]), 3000)
        << "the calculator window came long after the timer";
    EXPECT_EQ(seen["calculators"], "1");
    EXPECT_EQ(seen["about windows hidden"], "yes");
    EXPECT_EQ(seen["loop running"], "yes");
}

INSTANTIATE_TEST_SUITE_P(AtStartUp, AboutWndStartUp,
                         ::testing::Values(Case{"WithoutInput", false},
                                           Case{"AboutWindowClosedByTheUser", true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
