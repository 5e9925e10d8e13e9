// Menu items by name, whole: with each window in front, which of the Window menu's items and the
// application menu's About item are on, and which handlers a chosen item reaches, over the real
// menu bar, application object and windows.
//
// The framework offers the program no call that prepares the menus or chooses an item, so the
// two passes below do what its header documents: before a menu opens, every item goes back to
// its AutoEnabled and the application's and the front window's EnableMenuItems run; a chosen item
// goes to the front window's handler of its name, then to the application's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calculator/ControlWnd.h"
#include "framework/ui/Framework.h"
#include "shell/App.h"
#include "shell/MenuItems.h"
#include "shell/Startup.h"
#include "tests/app/WindowsTestSupport.h"
#include "windows/AboutWnd.h"
#include "windows/DescriptionWnd.h"

namespace {

using apptest::OpenOf;


void ResetToAutoEnabled(MenuItem& item) {
    for (const Ref<MenuItem>& child : item.Children()) {
        child->Enabled(child->AutoEnabled());
        ResetToAutoEnabled(*child);
    }
}

void PrepareMenus(const Ref<Window>& front) {
    ResetToAutoEnabled(*App()->MenuBar());
    App()->Event_EnableMenuItems();
    front->Event_EnableMenuItems();
}

void Choose(std::string_view name, const Ref<Window>& front) {
    if (const Ref<Delegate>* d = front->MenuHandler(name)) Delegate::IM_Invoke<bool()>()(**d);
    if (const Ref<Delegate>* d = App()->MenuHandler(name)) Delegate::IM_Invoke<bool()>()(**d);
}

Ref<MenuItem> Item(std::string_view name) {
    if (name == "ControlMenuItem") return ControlMenuItem();
    if (name == "DescriptionMenuItem") return DescriptionMenuItem();
    if (name == "AboutMenuItem") return AboutMenuItem();
    return AboutVexo();
}

class MenuItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!_GetAppObject()) _EarlyStartup();
        // Start-up as the user meets it: the About window, which gives way to the calculator.
        _MakeDefaultView();
        AboutWnd_AboutWnd()->Event_KeyDown("a");
        calculator = ControlWnd_ControlWnd();
        calculator->Event_Activate();
    }

    void TearDown() override { apptest::CloseAllWindows(); }

    // Brings a window of the program forward as the user would reach it, and gives it back.
    Ref<Window> Front(std::string_view which) {
        if (which == "calculator") return calculator;
        if (which == "description") return DescriptionWnd_DescriptionWnd();
        Ref<AboutWnd> about = AboutWnd_AboutWnd();
        about->Show();
        return about;
    }

    Ref<ControlWnd> calculator;
};

TEST_F(MenuItemsTest, AccessorsFindTheSameItemsInTheInstalledBar) {
    for (const char* name : {"ControlMenuItem", "DescriptionMenuItem", "AboutMenuItem", "AboutVexo"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Item(name), nullptr);
        EXPECT_EQ(Item(name), Item(name));
        EXPECT_EQ(Item(name)->Name(), name);
        EXPECT_EQ(Item(name), App()->MenuBar()->_Lookup(name));
    }
}

// Part of the matrix: per front window and item, the state the program sets (nullopt: not set,
// the item keeps its AutoEnabled) and who has a handler registered under the item's name.
struct Row {
    const char* item;
    std::optional<bool> enabled;
    bool windowHandles, appHandles;
};

struct FrontCase {
    const char* front;
    std::vector<Row> rows;
};

TEST_F(MenuItemsTest, EnablingAndRegistrationsFollowTheMatrixForEachFrontWindow) {
    const FrontCase cases[] = {
        {"calculator",
         {{"ControlMenuItem", false, false, false},
          {"DescriptionMenuItem", true, true, false},
          {"AboutMenuItem", true, false, true},
          {"AboutVexo", true, true, true}}},
        {"description",
         {{"ControlMenuItem", true, true, false},
          {"DescriptionMenuItem", std::nullopt, false, false},
          {"AboutMenuItem", true, true, true},
          {"AboutVexo", true, false, true}}},
        {"about",
         {{"ControlMenuItem", std::nullopt, false, false},
          {"DescriptionMenuItem", std::nullopt, false, false},
          {"AboutMenuItem", std::nullopt, false, true},
          {"AboutVexo", true, false, true}}},
    };
    for (const FrontCase& c : cases) {
        SCOPED_TRACE(c.front);
        Ref<Window> front = Front(c.front);
        // Every item starts from the opposite of what the program should set, so a set that does
        // not happen shows.
        for (const Row& r : c.rows) Item(r.item)->Enabled(!r.enabled.value_or(Item(r.item)->AutoEnabled()));

        PrepareMenus(front);

        for (const Row& r : c.rows) {
            SCOPED_TRACE(r.item);
            EXPECT_EQ(Item(r.item)->Enabled(), r.enabled.value_or(Item(r.item)->AutoEnabled()));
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

TEST_F(MenuItemsTest, ChosenItemsBringTheirWindowsForwardFromEachFrontWindow) {
    struct Case {
        const char* front;
        const char* item;
        const char* shows;  // the class of the window that must be open and shown afterwards
    };
    const Case cases[] = {
        {"calculator", "DescriptionMenuItem", "DescriptionWnd.DescriptionWnd"},
        {"calculator", "AboutMenuItem", "AboutWnd.AboutWnd"},
        {"calculator", "AboutVexo", "AboutWnd.AboutWnd"},
        {"description", "ControlMenuItem", "ControlWnd.ControlWnd"},
        {"description", "AboutMenuItem", "AboutWnd.AboutWnd"},
        {"description", "AboutVexo", "AboutWnd.AboutWnd"},
        {"about", "AboutVexo", "AboutWnd.AboutWnd"},
        {"about", "AboutMenuItem", "AboutWnd.AboutWnd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.front) + ", " + c.item);
        Ref<Window> front = Front(c.front);
        // The window the command is for starts hidden, unless it is the one in front.
        Ref<Window> target = _GetImplicitWindow(c.shows);
        if (target && target != front) target->Hide();
        const std::size_t before = Window::OpenWindows().size();

        Choose(c.item, front);

        Ref<Window> shown = _GetImplicitWindow(c.shows);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->Visible());
        if (target) {
            EXPECT_EQ(shown, target);  // the same window, never a second one
        }
        EXPECT_EQ(Window::OpenWindows().size(), before + (target ? 0 : 1));
        EXPECT_TRUE(front->IsOpen());  // the front window stays open behind
        EXPECT_EQ(OpenOf<ControlWnd>().size(), 1u);
    }
}

TEST_F(MenuItemsTest, AboutCommandAfterTheUserClosedTheAboutWindowMakesANewOne) {
    Ref<AboutWnd> first = AboutWnd_AboutWnd();
    first->Show();
    first->Close();

    for (const Ref<Window>& front : {Ref<Window>(calculator), Ref<Window>(DescriptionWnd_DescriptionWnd())}) {
        Choose("AboutMenuItem", front);
        ASSERT_EQ(OpenOf<AboutWnd>().size(), 1u);
        EXPECT_NE(OpenOf<AboutWnd>()[0], first);
        EXPECT_TRUE(OpenOf<AboutWnd>()[0]->Visible());
    }
}

TEST_F(MenuItemsTest, ItemsWithoutAHandlerForTheFrontWindowDoNothing) {
    struct Case {
        const char* front;
        const char* item;
    };
    for (const Case& c : {Case{"calculator", "ControlMenuItem"}, Case{"description", "DescriptionMenuItem"},
                          Case{"about", "ControlMenuItem"}, Case{"about", "DescriptionMenuItem"}}) {
        SCOPED_TRACE(std::string(c.front) + ", " + c.item);
        Ref<Window> front = Front(c.front);
        std::vector<std::pair<Ref<Window>, bool>> before;
        for (const Ref<Window>& w : Window::OpenWindows()) before.emplace_back(w, w->Visible());

        Choose(c.item, front);

        std::vector<std::pair<Ref<Window>, bool>> after;
        for (const Ref<Window>& w : Window::OpenWindows()) after.emplace_back(w, w->Visible());
        EXPECT_EQ(after, before);
    }
}

}  // namespace
