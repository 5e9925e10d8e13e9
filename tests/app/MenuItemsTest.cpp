// Menu items by name, whole, through the real menus of the real windows: with each window of the
// program in front, which of the Window menu's items and the application menu's About item are
// on once the menus are prepared as before a menu opens, who has a handler registered under each
// item's name, what choosing each item's action in the front window's bar does, and Quit by its
// shortcut.
#include "shell/MenuItems.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "shell/App.h"
#include "ui/Framework.h"
#include "windows/AboutWnd.h"
#include "windows/ControlWnd.h"
#include "windows/DescriptionWnd.h"

namespace {

using apptest::OnScreen;
using apptest::OpenOf;
using apptest::ShowAndActivate;

Ref<MenuItem> Item(std::string_view name) {
    if (name == "ControlMenuItem") return ControlMenuItem();
    if (name == "DescriptionMenuItem") return DescriptionMenuItem();
    if (name == "AboutMenuItem") return AboutMenuItem();
    return AboutVexo();
}

// The menu that holds an item in a window's bar: the application menu for AboutVexo.
const char* MenuOf(std::string_view item) {
    return item == "AboutVexo" ? "ApplicationMenu" : "WindowMenu";
}

// Chooses an item as the user does: opens its menu in the front window's bar, then its action.
void Choose(const Window& front, std::string_view item) {
    ASSERT_NE(apptest::OpenMenu(front, MenuOf(item)), nullptr);
    QAction* action = apptest::ActionOf(front, item);
    ASSERT_NE(action, nullptr);
    action->trigger();
    apptest::ClosePopups();
    apptest::Settle();
}

// Every open window and whether it is shown.
std::vector<std::pair<Ref<Window>, bool>> Windows() {
    std::vector<std::pair<Ref<Window>, bool>> seen;
    for (const Ref<Window>& w : Window::OpenWindows()) seen.emplace_back(w, w->Visible());
    return seen;
}

class MenuItemsTest : public apptest::WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        // Start-up as the user meets it: the About window, which a key makes give way.
        _MakeDefaultView();
        const Ref<AboutWnd> about = AboutWnd_AboutWnd();
        ASSERT_TRUE(ShowAndActivate(about));
        apptest::HoldAboutTimers();
        QTest::keyClick(apptest::WidgetOf(*about), Qt::Key_A);
        apptest::Settle();
        calculator = ControlWnd_ControlWnd();
        ASSERT_TRUE(ShowAndActivate(calculator));
    }

    // Brings a window of the program forward as the user would reach it, and gives it back.
    Ref<Window> Front(std::string_view which) {
        Ref<Window> w = which == "calculator"    ? Ref<Window>(calculator)
                        : which == "description" ? Ref<Window>(DescriptionWnd_DescriptionWnd())
                                                 : Ref<Window>(AboutWnd_AboutWnd());
        EXPECT_TRUE(ShowAndActivate(w));
        apptest::HoldAboutTimers();
        return w;
    }

    Ref<ControlWnd> calculator;
};

TEST_F(MenuItemsTest, EnablingAndRegistrationsFollowTheMatrixForEachFrontWindow) {
    // Per front window and item: whether its action is on once the menus are prepared (an item
    // the program leaves alone is off: the framework starts every command from its AutoEnabled,
    // off for all four), and who has a handler registered under the item's name.
    struct Row {
        const char* item;
        bool on;
        bool windowHandles, appHandles;
    };
    struct FrontCase {
        const char* front;
        std::vector<Row> rows;
    };
    const FrontCase cases[] = {
        {"calculator",
         {{"ControlMenuItem", false, false, false},
          {"DescriptionMenuItem", true, true, false},
          {"AboutMenuItem", true, false, true},
          {"AboutVexo", true, true, true}}},
        {"description",
         {{"ControlMenuItem", true, true, false},
          {"DescriptionMenuItem", false, false, false},
          {"AboutMenuItem", true, true, true},
          {"AboutVexo", true, false, true}}},
        {"about",
         {{"ControlMenuItem", false, false, false},
          {"DescriptionMenuItem", false, false, false},
          {"AboutMenuItem", false, false, true},
          {"AboutVexo", true, false, true}}},
    };
    for (const FrontCase& c : cases) {
        SCOPED_TRACE(c.front);
        const Ref<Window> front = Front(c.front);
        // Every item starts from the opposite of what it should end as, so a step that does not
        // happen shows.
        for (const Row& r : c.rows) Item(r.item)->Enabled(!r.on);
        apptest::Settle();

        for (const char* menu : {"ApplicationMenu", "WindowMenu"})
            ASSERT_NE(apptest::OpenMenu(*front, menu), nullptr);
        apptest::ClosePopups();

        for (const Row& r : c.rows) {
            SCOPED_TRACE(r.item);
            const QAction* action = apptest::ActionOf(*front, r.item);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->isEnabled(), r.on);
            EXPECT_EQ(Item(r.item)->Enabled(), r.on);
            const Ref<Delegate>* byWindow = front->MenuHandler(r.item);
            EXPECT_EQ(byWindow != nullptr, r.windowHandles);
            if (byWindow) {
                EXPECT_EQ((*byWindow)->Target(), front);
            }
            const Ref<Delegate>* byApp = App()->MenuHandler(r.item);
            EXPECT_EQ(byApp != nullptr, r.appHandles);
            if (byApp) {
                EXPECT_EQ((*byApp)->Target(), App());
            }
        }
    }
}

TEST_F(MenuItemsTest, ChosenItemsBringTheirWindowsForwardAndItemsThatAreOffDoNothing) {
    struct Case {
        const char* front;
        const char* item;
        const char* shows; // the class of the window shown afterwards; nullptr: nothing changes
    };
    const Case cases[] = {
        {"calculator", "DescriptionMenuItem", "DescriptionWnd.DescriptionWnd"},
        {"calculator", "AboutMenuItem", "AboutWnd.AboutWnd"},
        {"calculator", "AboutVexo", "AboutWnd.AboutWnd"},
        {"calculator", "ControlMenuItem", nullptr},
        {"description", "ControlMenuItem", "ControlWnd.ControlWnd"},
        {"description", "AboutMenuItem", "AboutWnd.AboutWnd"},
        {"description", "AboutVexo", "AboutWnd.AboutWnd"},
        {"description", "DescriptionMenuItem", nullptr},
        {"about", "AboutVexo", "AboutWnd.AboutWnd"},
        {"about", "AboutMenuItem", nullptr},
        {"about", "ControlMenuItem", nullptr},
        {"about", "DescriptionMenuItem", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.front) + ", " + c.item);
        const Ref<Window> front = Front(c.front);
        // The window the command is for starts hidden, unless it is the one in front.
        const Ref<Window> target = c.shows ? _GetImplicitWindow(c.shows) : nullptr;
        if (target && target != front) target->Hide();
        apptest::Settle();
        const auto before = Windows();

        Choose(*front, c.item);

        if (!c.shows) {
            EXPECT_EQ(Windows(), before);
            continue;
        }
        const Ref<Window> shown = _GetImplicitWindow(c.shows);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->Visible());
        EXPECT_TRUE(OnScreen(*shown));
        if (target) {
            EXPECT_EQ(shown, target); // the same window, never a second one
        }
        EXPECT_EQ(Window::OpenWindows().size(), before.size() + (target ? 0 : 1));
        EXPECT_TRUE(front->IsOpen() && front->Visible()); // the front window stays behind it
        EXPECT_EQ(OpenOf<ControlWnd>().size(), 1u);
    }
}

TEST_F(MenuItemsTest, AboutCommandShowsTheSameHiddenAboutWindowAndANewOneAfterTheUserClosedIt) {
    const Ref<AboutWnd> about = AboutWnd_AboutWnd(); // hidden since it gave way
    ASSERT_FALSE(about->Visible());
    const Ref<Label> label = about->StaticText5();

    Choose(*calculator, "AboutMenuItem");
    EXPECT_EQ(OpenOf<AboutWnd>(), std::vector<Ref<AboutWnd>>{about});
    EXPECT_EQ(about->StaticText5(), label); // with its controls as they were
    EXPECT_TRUE(OnScreen(*about));

    apptest::CloseByUser(*about);
    for (const char* which : {"calculator", "description"}) {
        SCOPED_TRACE(which);
        Choose(*Front(which), "AboutMenuItem");
        ASSERT_EQ(OpenOf<AboutWnd>().size(), 1u);
        EXPECT_NE(OpenOf<AboutWnd>()[0], about);
        EXPECT_TRUE(OnScreen(*OpenOf<AboutWnd>()[0]));
    }
}

// Without a window manager the end of the menu's grab hands the focus back to the calculator
// window, and that may come after the About window the command brought forward was activated.
// Only the user's own return to the calculator, a click or a key into it, hides the About window.
TEST_F(MenuItemsTest, AboutFromAMenuStaysUntilTheUserReallyReturnsToTheCalculator) {
    struct Case {
        const char* item;
        bool byKey;
    };
    for (const Case& c : {Case{"AboutMenuItem", false}, Case{"AboutVexo", true}}) {
        SCOPED_TRACE(std::string(c.item) + (c.byKey ? " then a key" : " then a click"));
        Choose(*calculator, c.item);
        const Ref<AboutWnd> about = AboutWnd_AboutWnd();
        QWidget* calculatorWidget = qtui::WidgetOf(*calculator);
        ASSERT_TRUE(QTest::qWaitForWindowActive(qtui::WidgetOf(*about), 2000));

        calculatorWidget->activateWindow(); // the window system's doing, not the user's
        ASSERT_TRUE(QTest::qWaitForWindowActive(calculatorWidget, 2000));
        apptest::Settle();
        EXPECT_TRUE(OnScreen(*about));

        if (c.byKey)
            QTest::keyClick(calculatorWidget->focusWidget(), Qt::Key_1);
        else
            QTest::mouseClick(qtui::ContentOf(*calculator), Qt::LeftButton, {}, QPoint(5, 5));
        apptest::Settle();
        EXPECT_FALSE(about->Visible());
        EXPECT_FALSE(OnScreen(*about));
    }
}

TEST_F(MenuItemsTest, CommandQQuitsWithStatusZeroFromEveryWindow) {
    for (const char* which : {"calculator", "description", "about"}) {
        SCOPED_TRACE(which);
        const Ref<Window> front = Front(which);

        const int status = apptest::RunEventLoop(
            [front] { QTest::keyClick(qtui::WidgetOf(*front), Qt::Key_Q, Qt::ControlModifier); });

        EXPECT_EQ(status, 0);
        EXPECT_EQ(App()->QuitCode(), 0); // the Quit item's own quit, not a loop that ran dry
    }
}

} // namespace
