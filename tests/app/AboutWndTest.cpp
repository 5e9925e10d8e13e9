// The About window on real widgets: its records and controls, giving way to the calculator
// window on its timer, a key or a click in the window, and what becomes of it when it is hidden
// or closed. Its timer's real firing after 4000 ms at start-up is the start-up test's; here the
// pending firing is made to happen at once.
#include "windows/AboutWnd.h"

#include <QCoreApplication>
#include <QRect>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "shell/App.h"
#include "shell/Pictures.h"
#include "shell/Startup.h"
#include "ui/Framework.h"
#include "windows/ControlWnd.h"
#include "windows/DescriptionWnd.h"

namespace {

using apptest::FireNow;
using apptest::OnScreen;
using apptest::OpenOf;
using apptest::WidgetOf;

class AboutWndTest : public apptest::WindowsTest {
protected:
    // The late start-up step's default view, on screen and active; gives back the window it made.
    static Ref<AboutWnd> StartUp() {
        _MakeDefaultView();
        const std::vector<Ref<AboutWnd>> about = OpenOf<AboutWnd>();
        if (about.size() != 1) return nullptr;
        apptest::Settle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*about[0]), 2000));
        return about[0];
    }

    // The calculator window is the one open, and on screen.
    static void ExpectCalculatorShown() {
        ASSERT_EQ(OpenOf<ControlWnd>().size(), 1u);
        EXPECT_TRUE(OpenOf<ControlWnd>()[0]->Visible());
        EXPECT_TRUE(OnScreen(*OpenOf<ControlWnd>()[0]));
    }
};

// ---- Records ----------------------------------------------------------------------------------

TEST(AboutWndRecords, HaveTheDesignedEntriesAndLengthsAndApplyToTheirClasses) {
    apptest::ExpectRecords({
        {"window", AboutWnd::WindowRecord(), 22, 367, AboutWnd::Class()},
        {"StaticText5", AboutWnd::StaticText5Record(), 32, 425 + AboutNotice.size(),
         Label::Class()},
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
    EXPECT_TRUE(OnScreen(*about));
    EXPECT_TRUE(OpenOf<ControlWnd>().empty());
    EXPECT_EQ(about->Width(), 300);
    EXPECT_EQ(about->Height(), 200);
    EXPECT_EQ(about->Type(), Window::Types::Floating);
    EXPECT_EQ(about->BackgroundColor(), (Color{0xff, 0xff, 0xff, 0}));
    // Untitled, it bears the program's own name in the window manager, not the executable's.
    EXPECT_EQ(WidgetOf(*about)->windowTitle(), "");
    EXPECT_EQ(QCoreApplication::applicationName(), "Corvessa");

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

    // Where the widgets stand: the logo's inside the title's, at those content coordinates.
    QWidget* content = qtui::ContentOf(*about);
    const auto placed = [&](const Ref<Canvas>& c) {
        QWidget* w = WidgetOf(*c);
        return QRect(w->mapTo(content, QPoint(0, 0)), w->size());
    };
    EXPECT_EQ(placed(title), QRect(20, 36, 270, 81));
    EXPECT_EQ(placed(logo), QRect(139, 85, 32, 32));
    EXPECT_EQ(WidgetOf(*logo)->parentWidget(), WidgetOf(*title));
}

TEST_F(AboutWndTest, TimerIsASingleShotOfFourSecondsThatKnowsItsWindowWeakly) {
    Ref<AboutWnd> about = StartUp();
    Ref<Timer> timer = about->Timer1();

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
        void (*act)(AboutWnd&);
    };
    const Case cases[] = {
        {"timer", [](AboutWnd& w) { EXPECT_TRUE(FireNow(w.Timer1())); }},
        {"letter key", [](AboutWnd& w) { QTest::keyClick(WidgetOf(w), Qt::Key_A); }},
        {"return key", [](AboutWnd& w) { QTest::keyClick(WidgetOf(w), Qt::Key_Return); }},
        {"click",
         [](AboutWnd& w) {
             QTest::mouseClick(qtui::ContentOf(w), Qt::LeftButton, {}, QPoint(10, 10));
         }},
        {"click on the logo",
         [](AboutWnd& w) {
             QTest::mouseClick(WidgetOf(*w.Canvas2()), Qt::LeftButton, {}, QPoint(16, 16));
         }},
        {"click on the notice",
         [](AboutWnd& w) {
             QTest::mouseClick(WidgetOf(*w.StaticText5()), Qt::LeftButton, {}, QPoint(5, 5));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<AboutWnd> about = StartUp();
        ASSERT_NE(about, nullptr);

        c.act(*about);
        apptest::Settle();

        EXPECT_FALSE(about->Visible());
        EXPECT_FALSE(OnScreen(*about));
        EXPECT_TRUE(about->IsOpen());
        ExpectCalculatorShown();
        CloseEverything();
    }

    // What the handlers give back, which no widget shows: the key or the click is not taken.
    Ref<AboutWnd> about = StartUp();
    EXPECT_FALSE(about->Event_KeyDown("a"));
    EXPECT_FALSE(about->Event_MouseDown(10, 10));
}

TEST_F(AboutWndTest, LaterTimerFiringAfterAKeyShowsTheSameCalculatorWindowAgain) {
    Ref<AboutWnd> about = StartUp();
    QTest::keyClick(WidgetOf(*about), Qt::Key_X);
    apptest::Settle();
    ASSERT_EQ(OpenOf<ControlWnd>().size(), 1u);
    Ref<ControlWnd> calculator = OpenOf<ControlWnd>()[0];
    calculator->Hide();

    ASSERT_TRUE(FireNow(about->Timer1()));

    ExpectCalculatorShown();
    EXPECT_EQ(OpenOf<ControlWnd>()[0], calculator);
    EXPECT_FALSE(OnScreen(*about));
    EXPECT_EQ(OpenOf<AboutWnd>(), std::vector<Ref<AboutWnd>>{about});
}

TEST_F(AboutWndTest, KeyInAnAboutWindowOpenedFromTheDescriptionWindowShowsTheCalculator) {
    Ref<AboutWnd> about = StartUp();
    QTest::keyClick(WidgetOf(*about), Qt::Key_A);
    apptest::Settle();
    apptest::HoldAboutTimers();
    Ref<DescriptionWnd> description = DescriptionWnd_DescriptionWnd();
    ASSERT_TRUE(apptest::ShowAndActivate(description));
    OpenOf<ControlWnd>()[0]->Hide();

    ASSERT_NE(apptest::OpenMenu(*description, "WindowMenu"), nullptr);
    apptest::ActionOf(*description, "AboutMenuItem")->trigger();
    apptest::ClosePopups();
    apptest::Settle();
    ASSERT_TRUE(OnScreen(*about));
    QTest::keyClick(WidgetOf(*about), Qt::Key_A);
    apptest::Settle();

    EXPECT_FALSE(OnScreen(*about));
    ExpectCalculatorShown();
    EXPECT_TRUE(description->IsOpen());
    EXPECT_TRUE(OnScreen(*description));
}

// ---- Closed by the user -------------------------------------------------------------------------

TEST_F(AboutWndTest, ClosingAfterTheTimerFiredOwesNothing) {
    Ref<AboutWnd> about = StartUp();
    ASSERT_TRUE(FireNow(about->Timer1()));
    ASSERT_TRUE(apptest::ShowAndActivate(about));

    apptest::CloseByUser(*about);

    EXPECT_FALSE(about->IsOpen());
    EXPECT_TRUE(services.later.empty());
}

// The close drops the window's timer; the rest of its period is handed on, and what is owed then
// shows the calculator window: it hides an About window opened since, and shows none.
TEST_F(AboutWndTest, ClosingBeforeTheTimerFiredOwesTheGiveWayAtTheRestOfItsPeriod) {
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "an About window opened since" : "no About window since");
        services.later.clear();
        Ref<AboutWnd> about = StartUp();
        ASSERT_NE(about, nullptr);
        // Some of the period goes by first, so that the rest and the whole period differ.
        ASSERT_TRUE(QTest::qWaitFor([&] { return about->Timer1()->TimeLeft() <= 3700; }, 3000));

        apptest::CloseByUser(*about);

        ASSERT_EQ(services.later.size(), 1u);
        EXPECT_GT(services.later[0].afterMs, 3000);
        EXPECT_LE(services.later[0].afterMs, 3700);
        ASSERT_TRUE(OpenOf<ControlWnd>().empty());
        Ref<AboutWnd> since = reopened ? AboutWnd_AboutWnd() : nullptr;
        apptest::HoldAboutTimers();
        apptest::Settle();

        services.later[0].action();
        apptest::Settle();

        ExpectCalculatorShown();
        // The calculator window's activation may make one, hidden; none comes on screen.
        for (const Ref<AboutWnd>& open : OpenOf<AboutWnd>()) EXPECT_FALSE(OnScreen(*open));
        if (since) {
            EXPECT_EQ(OpenOf<AboutWnd>(), std::vector<Ref<AboutWnd>>{since});
        }
        CloseEverything();
    }
}

} // namespace
