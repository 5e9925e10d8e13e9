// The About window on real widgets: its records and controls, giving way to the calculator
// window on its timer, a key or a click, and what becomes of it when it is hidden or closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/ControlWnd.h"
#include "framework/ui/Framework.h"
#include "shell/App.h"
#include "shell/Pictures.h"
#include "shell/Startup.h"
#include "tests/app/WindowsTestSupport.h"
#include "windows/AboutWnd.h"
#include "windows/DescriptionWnd.h"

namespace {

using apptest::OpenOf;

class AboutWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's early start-up once per process: application object, menu bar, handlers.
        if (!_GetAppObject()) _EarlyStartup();
        SetResourcesFolder(apptest::SourceResources());
    }

    void TearDown() override { apptest::CloseAllWindows(); }

    // The late start-up step's default view; gives back the window it made.
    static Ref<AboutWnd> StartUp() {
        _MakeDefaultView();
        const std::vector<Ref<AboutWnd>> about = OpenOf<AboutWnd>();
        return about.size() == 1 ? about[0] : nullptr;
    }

    static Ref<Timer> TimerOf(const Ref<AboutWnd>& about) { return about->Timer1(); }
};

// ---- Records ----------------------------------------------------------------------------------

TEST(AboutWndRecords, HaveTheDesignedEntriesAndLengthsAndApplyToTheirClasses) {
    apptest::ExpectRecords({
        {"window", AboutWnd::WindowRecord(), 22, 367, AboutWnd::Class()},
        {"StaticText5", AboutWnd::StaticText5Record(), 32, 425 + AboutNotice.size(), Label::Class()},
        {"Canvas1", AboutWnd::Canvas1Record(), 23, 309, Canvas::Class()},
        {"Canvas2", AboutWnd::Canvas2Record(), 23, 316, Canvas::Class()},
        {"Timer1", AboutWnd::Timer1Record(), 2, 31, _wrapper_Timer1::Class()},
    });
}

TEST(AboutWndRecords, NoticeIsOneLine) {
    EXPECT_FALSE(AboutNotice.empty());
    EXPECT_EQ(AboutNotice.find_first_of("\r\n"), std::string_view::npos);
}

// ---- The window as created ----------------------------------------------------------------------

TEST_F(AboutWndTest, StartUpShowsTheAboutWindowAloneWithItsControlsInDesignOrder) {
    Ref<AboutWnd> about = StartUp();

    ASSERT_EQ(Window::OpenWindows().size(), 1u);
    EXPECT_EQ(Window::OpenWindows()[0], about);
    EXPECT_TRUE(about->Visible());
    EXPECT_TRUE(OpenOf<ControlWnd>().empty());
    EXPECT_EQ(about->Width(), 300);
    EXPECT_EQ(about->Height(), 200);
    EXPECT_EQ(about->Type(), Window::Types::Floating);
    EXPECT_EQ(about->BackgroundColor(), (Color{0xff, 0xff, 0xff, 0}));

    std::vector<std::string> names;
    for (const Ref<Control>& c : about->Controls()) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"StaticText5", "Canvas1", "Canvas2", "Timer1"}));

    EXPECT_EQ(about->StaticText5()->Text(), AboutNotice);
    EXPECT_EQ(about->StaticText5()->TextAlignment(), TextAlignments::Center);
    EXPECT_EQ(about->StaticText5()->TextColor(), (Color{0x02, 0x3a, 0x00, 0}));
}

TEST_F(AboutWndTest, LogoSitsCentredOnTheTitlesBottomEdge) {
    Ref<AboutWnd> about = StartUp();
    Ref<Canvas> title = about->Canvas1(), logo = about->Canvas2();

    ASSERT_NE(TitleSmall(), nullptr);
    EXPECT_EQ(title->Backdrop(), TitleSmall());
    EXPECT_EQ(logo->Backdrop(), logo1());
    EXPECT_EQ(logo->InitialParent(), "Canvas1");
    EXPECT_EQ(title->InitialParent(), "");
    // Window-content coordinates for both: centres at 155 across, bottoms at 117.
    EXPECT_EQ(2 * title->Left() + title->Width(), 2 * logo->Left() + logo->Width());
    EXPECT_EQ(title->Top() + title->Height(), logo->Top() + logo->Height());
}

TEST_F(AboutWndTest, TimerIsASingleShotOfFourSecondsThatKnowsItsWindowWeakly) {
    Ref<AboutWnd> about = StartUp();
    Ref<Timer> timer = TimerOf(about);

    EXPECT_EQ(timer->ObjectClass().Name(), "_wrapper_Timer1");
    EXPECT_EQ(timer->Period(), 4000);
    EXPECT_EQ(timer->RunMode(), Timer::RunModes::Single);

    auto pane = RuntimeCheckCast<_wrapper_Timer1>(timer);
    EXPECT_EQ(pane->Window(), about);
    pane->_SetIndex(3);
    EXPECT_EQ(pane->_Index(), 3);

    // The weak reference does not keep a closed window alive.
    std::weak_ptr<AboutWnd> watch = about;
    about->Close();
    about.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(pane->Window(), nullptr);
}

// ---- Giving way -------------------------------------------------------------------------------

TEST_F(AboutWndTest, TimerKeyOrClickHidesItAndShowsTheCalculatorWindow) {
    struct Case {
        const char* name;
        bool (*act)(AboutWnd&);  // gives back the event's result, false for the timer
    };
    const Case cases[] = {
        {"timer", [](AboutWnd& w) { w.Timer1()->RaiseAction(); return false; }},
        {"letter key", [](AboutWnd& w) { return w.Event_KeyDown("a"); }},
        {"return key", [](AboutWnd& w) { return w.Event_KeyDown("\r"); }},
        {"click", [](AboutWnd& w) { return w.Event_MouseDown(10, 10); }},
        {"click on the logo", [](AboutWnd& w) { return w.Event_MouseDown(155, 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<AboutWnd> about = StartUp();

        EXPECT_FALSE(c.act(*about));

        EXPECT_FALSE(about->Visible());
        EXPECT_TRUE(about->IsOpen());
        ASSERT_EQ(OpenOf<ControlWnd>().size(), 1u);
        EXPECT_TRUE(OpenOf<ControlWnd>()[0]->Visible());
        TearDown();
    }
}

TEST_F(AboutWndTest, LaterTimerFiringAfterAKeyShowsTheSameCalculatorWindowAgain) {
    Ref<AboutWnd> about = StartUp();
    about->Event_KeyDown("x");
    ASSERT_EQ(OpenOf<ControlWnd>().size(), 1u);
    Ref<ControlWnd> calculator = OpenOf<ControlWnd>()[0];
    calculator->Hide();

    TimerOf(about)->RaiseAction();

    ASSERT_EQ(OpenOf<ControlWnd>().size(), 1u);
    EXPECT_EQ(OpenOf<ControlWnd>()[0], calculator);
    EXPECT_TRUE(calculator->Visible());
    EXPECT_FALSE(about->Visible());
    EXPECT_EQ(OpenOf<AboutWnd>().size(), 1u);
}

TEST_F(AboutWndTest, AboutCommandShowsTheSameHiddenWindowAndANewOneAfterAClose) {
    Ref<AboutWnd> about = StartUp();
    about->Event_MouseDown(1, 1);
    const Ref<Label> label = about->StaticText5();

    Ref<AboutWnd> again = AboutWnd_AboutWnd();
    again->Show();
    EXPECT_EQ(again, about);
    EXPECT_EQ(again->StaticText5(), label);
    EXPECT_TRUE(about->Visible());
    EXPECT_EQ(OpenOf<AboutWnd>().size(), 1u);

    about->Close();
    Ref<AboutWnd> fresh = AboutWnd_AboutWnd();
    EXPECT_NE(fresh, about);
    EXPECT_TRUE(fresh->Visible());
    EXPECT_EQ(OpenOf<AboutWnd>().size(), 1u);
}

TEST_F(AboutWndTest, KeyInAnAboutWindowOpenedFromTheDescriptionWindowShowsTheCalculator) {
    StartUp()->Event_KeyDown("a");
    Ref<DescriptionWnd> description = DescriptionWnd_DescriptionWnd();
    OpenOf<ControlWnd>()[0]->Hide();

    description->_AboutMenuItem_Action();
    Ref<AboutWnd> about = AboutWnd_AboutWnd();
    ASSERT_TRUE(about->Visible());
    about->Event_KeyDown("a");

    EXPECT_FALSE(about->Visible());
    EXPECT_TRUE(OpenOf<ControlWnd>()[0]->Visible());
    EXPECT_TRUE(description->IsOpen());
    EXPECT_TRUE(description->Visible());
}

TEST_F(AboutWndTest, ActivatingTheCalculatorWindowHidesIt) {
    Ref<AboutWnd> about = StartUp();
    about->Event_KeyDown("a");
    about->Show();
    ASSERT_TRUE(about->Visible());

    OpenOf<ControlWnd>()[0]->Event_Activate();

    EXPECT_FALSE(about->Visible());
    EXPECT_TRUE(about->IsOpen());
}

// ---- Closed by the user -------------------------------------------------------------------------

TEST_F(AboutWndTest, ClosedAtStartUpStillLeadsToTheCalculatorWindow) {
    Ref<AboutWnd> about = StartUp();
    about->Close();
    ASSERT_TRUE(Window::OpenWindows().empty());

    Ref<Timer> owed = AboutWnd::OwedGiveWayTimer();
    ASSERT_NE(owed, nullptr);
    EXPECT_NE(owed->GetPeer(), nullptr);  // a live timer that the event loop will fire
    EXPECT_EQ(owed->RunMode(), Timer::RunModes::Single);
    EXPECT_GT(owed->Period(), 0);
    EXPECT_LE(owed->Period(), 4000);

    owed->RaiseAction();

    ASSERT_EQ(OpenOf<ControlWnd>().size(), 1u);
    EXPECT_TRUE(OpenOf<ControlWnd>()[0]->Visible());
    // No About window is made up only to be hidden again.
    EXPECT_TRUE(OpenOf<AboutWnd>().empty());
}

TEST_F(AboutWndTest, ClosingAfterTheTimerFiredOwesNothing) {
    Ref<AboutWnd> about = StartUp();
    const Ref<Timer> before = AboutWnd::OwedGiveWayTimer();
    TimerOf(about)->RaiseAction();
    about->Show();

    about->Close();

    EXPECT_EQ(AboutWnd::OwedGiveWayTimer(), before);
}

}  // namespace
