// The whole start-up on the real event loop, waited out once: the About window is the first and
// only window, and without any input the calculator window appears 4000 ms after it. A binary of
// its own, since a process runs the event loop only once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "calculator/ControlWnd.h"
#include "framework/ui/Framework.h"
#include "shell/App.h"
#include "shell/Startup.h"
#include "tests/app/WindowsTestSupport.h"
#include "windows/AboutWnd.h"

namespace {

using Clock = std::chrono::steady_clock;

using apptest::OpenOf;

// What the probe saw while the loop ran.
struct Seen {
    Clock::time_point defaultView;
    bool aboutAloneAtFirst = false;
    bool firstProbeDone = false;
    std::int64_t calculatorAfterMs = -1;
    bool aboutHiddenThen = false;
    std::size_t calculatorsThen = 0;
} seen;

Ref<Timer> probe, watchdog;

Ref<Timer> NewTimer(std::int64_t period, Timer::RunModes mode, void (*action)(Timer&)) {
    Ref<Timer> t = RuntimeNewObject<Timer>();
    t->Constructor();
    RuntimeAddEventHandler(t, 0, &AddHandler_Stub_0,
                           RuntimeCreateDelegate(Delegate::IM_Invoke<void(Timer&)>(), action, nullptr, "( Timer )", 1));
    t->Period(period);
    t->RunMode(mode);
    return t;
}

void Probe(Timer&) {
    const std::vector<Ref<AboutWnd>> about = OpenOf<AboutWnd>();
    if (!seen.firstProbeDone) {
        seen.firstProbeDone = true;
        seen.aboutAloneAtFirst = Window::OpenWindows().size() == 1 && about.size() == 1 && about[0]->Visible();
    }
    const std::vector<Ref<ControlWnd>> calculators = OpenOf<ControlWnd>();
    if (calculators.empty() || !calculators[0]->Visible()) return;
    seen.calculatorAfterMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - seen.defaultView).count();
    seen.calculatorsThen = calculators.size();
    seen.aboutHiddenThen = about.size() == 1 && !about[0]->Visible();
    App()->Quit(0);
}

void GiveUp(Timer&) { App()->Quit(0); }

// The probe starts with the default view, so its clock and the About window's timer agree.
void OnStep(std::string_view step) {
    if (step != "_MakeDefaultView") return;
    seen.defaultView = Clock::now();
    probe = NewTimer(25, Timer::RunModes::Multiple, &Probe);
    watchdog = NewTimer(15000, Timer::RunModes::Single, &GiveUp);
}

TEST(AboutWndStartUp, WithoutInputTheCalculatorWindowAppearsFourSecondsAfterTheAboutWindow) {
    SetResourcesFolder(apptest::SourceResources());
    ShellSetStepObserver(&OnStep);

    _Main();

    ShellSetStepObserver(nullptr);
    EXPECT_TRUE(seen.aboutAloneAtFirst);
    ASSERT_GE(seen.calculatorAfterMs, 0) << "the calculator window never appeared";
    // A coarse timer may fire a little early; a busy machine may be late.
    EXPECT_GE(seen.calculatorAfterMs, 3500);
    EXPECT_LE(seen.calculatorAfterMs, 8000);
    EXPECT_EQ(seen.calculatorsThen, 1u);
    EXPECT_TRUE(seen.aboutHiddenThen);
}

}  // namespace
