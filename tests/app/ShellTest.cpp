// The application shell on real widgets: the way from main through start-up into the event loop
// and out, with its failure paths; the menu bar; the application object and its handlers; the
// menu items by name; the declared file types.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "WindowsTestSupport.h"
#include "calculator/CalculateReport.h"
#include "runtime/TestSeam.h"
#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "shell/Startup.h"
#include "ui/Framework.h"
#include "windows/AboutWnd.h"

namespace {

// ---- Start-up and shut-down, in a child process ------------------------------------------------

// Every step of start-up and shut-down, in the order it begins, when nothing fails.
const std::vector<std::string> NormalRun = {"RuntimeInit",
                                            "RuntimePerformInitializers",
                                            "_Main",
                                            "_RuntimeSetExceptionHelper",
                                            "_RuntimeRegisterFrameworkVersion",
                                            "_EarlyStartup",
                                            "_SetSupportsHiDPI",
                                            "_RuntimeInitExternalClasses",
                                            "_InitPluginEntrypoints",
                                            "_InitFileTypes",
                                            "_NewAppInstance",
                                            "_ApplicationAddMenuHandlers",
                                            "_RunFrameworkInitialization",
                                            "_RuntimeRun",
                                            "_LateStartup",
                                            "_MakeDefaultView",
                                            "RuntimePerformFinalizers",
                                            "RuntimeExit"};

// What the child process saw: its steps, and the state of things as the finalisers began.
struct RunRecord {
    std::vector<std::string> steps;
    std::map<std::string, std::string> atFinalizers;
};

// The child's side: records steps, raises where it is told to, and looks around as the
// finalisers begin. It lives in the child only, so nothing here is reset.
struct Recorder {
    static inline RunRecord record;
    static inline std::vector<std::string> failAt;

    // Records first, then observes, then throws, so a failing step still appears as the last entry
    // in steps. For the Report case, failAt {"_NewAppInstance", "_UnhandledException"}, the first
    // throw ends start-up and the second makes the report itself fail. The quit at
    // _MakeDefaultView happens only when failAt is empty, so the normal run leaves the loop with
    // status zero.
    static void Step(std::string_view step) {
        record.steps.emplace_back(step);
        // The finaliser step is observed when it begins, before its own run executes, so the
        // snapshot shows what start-up and the event loop left behind rather than what the
        // finalisers clear.
        if (step == "RuntimePerformFinalizers") Observe();
        // A step named in failAt throws before its wrapped run is called, so the step fails at its
        // very start and none of its work is done.
        if (std::find(failAt.begin(), failAt.end(), step) != failAt.end())
            throw RuntimeException("injected at " + std::string(step));
        // The normal run quits from inside the late start-up, as the Quit item would later.
        if (step == "_MakeDefaultView" && failAt.empty()) App()->Quit(0);
    }

    // Fills every key even when start-up failed early: "none" for a missing application object and
    // an empty string for no handlers or no windows, which is what the failure cases compare
    // against.
    static void Observe() {
        auto& seen = record.atFinalizers;
        // Uses _GetAppObject rather than App(), since App() throws NilObjectException when nothing
        // is registered and IllegalCastException for another class, as the ApplicationObject tests
        // show.
        Ref<Application> app = _GetAppObject();
        seen["app"] = app ? std::string(app->ObjectClass().Name()) : "none";
        std::string handlers;
        // Only the two About items are probed, in this fixed order, so both handlers registered
        // yields exactly "AboutVexo AboutMenuItem".
        for (const char* name : {"AboutVexo", "AboutMenuItem"})
            if (app && app->MenuHandler(name))
                handlers += std::string(handlers.empty() ? "" : " ") + name;
        seen["handlers"] = handlers;
        std::string windows;
        // Each open window is written as its class name with "(shown)" or "(hidden)",
        // space-separated, so the normal run gives "AboutWnd.AboutWnd(shown)".
        for (const Ref<Window>& w : Window::OpenWindows())
            windows += std::string(windows.empty() ? "" : " ") +
                       std::string(w->ObjectClass().Name()) +
                       (w->Visible() ? "(shown)" : "(hidden)");
        seen["windows"] = windows;
        // Ubound is the last index, so the count is Ubound + 1. An empty list has Ubound -1 and
        // gives "0"; the two declared types give Ubound 1 and "2".
        seen["file types"] = std::to_string(FileTypes::pAllFileTypes.Ubound() + 1);
        // Formatted with std::to_string, and the expectation is built the same way, so both sides
        // agree on how the double is printed.
        seen["revision"] = std::to_string(qtui::CurrentRun().frameworkVersion);
        seen["hidpi"] = qtui::CurrentRun().hiDPI ? "on" : "off";
    }
};

// Registered only for the StaticInitialiser case. That case expects the steps to reach _Main, then
// the report, with no application object.
void ThrowingInitializer() { throw RuntimeException("injected at a static initialiser"); }

// What the child saw, for the parent.
const apptest::ChildRecord childRecord("CORVESSA_SHELLTEST_RECORD");

// Runs what the program's main runs in this child process, over the program's steps each wrapped
// in the recorder, and ends the process with main's status.
[[noreturn]] void RunRecordedProgram(const std::vector<std::string>& failAt,
                                     bool failingInitializer) {
    // Set in the child before any step runs; the parent never touches it, since EXPECT_EXIT runs
    // this in a separate process.
    Recorder::failAt = failAt;
    if (failingInitializer) RuntimeAddInitializer(&ThrowingInitializer);
    // Each step's callable is replaced by one that records, then runs the old one. The old
    // callable is captured by value before the assignment overwrites step.run, so the wrapper
    // calls the original and not itself.
    StartupTable steps = ProgramSteps();
    for (StartupStep& step : steps)
        step.run = [name = step.name, run = step.run] {
            Recorder::Step(name);
            run();
        };
    // argv needs writable char pointers, so the name is copied into a local array rather than
    // taken from a string literal; both argv and envp end with a null pointer.
    char name[] = "corvessa";
    char* argv[] = {name, nullptr};
    char* envp[] = {nullptr};
    const int status = RunProgram(1, argv, envp, steps);
    // The record travels as a map of strings, so the steps are packed into one space-separated
    // value that ReadRecord splits again. Step names hold no spaces, and the trailing space is
    // skipped by the stream.
    std::map<std::string, std::string> seen = Recorder::record.atFinalizers;
    for (const std::string& step : Recorder::record.steps) seen["steps"] += step + " ";
    childRecord.Write(seen);
    // _Exit ends the child without running atexit handlers or static destructors, so the status
    // EXPECT_EXIT sees is exactly what RunProgram returned.
    std::_Exit(status);
}

RunRecord ReadRecord() {
    // The steps start empty and are refilled from the packed "steps" entry below.
    RunRecord run{{}, childRecord.Read()};
    std::istringstream steps(run.atFinalizers["steps"]);
    for (std::string step; steps >> step;) run.steps.push_back(step);
    // Removed so atFinalizers holds only Observe's six keys and can be compared whole against the
    // expected map.
    run.atFinalizers.erase("steps");
    return run;
}

// True only for a normal exit with a nonzero status. For example, exit(1) passes, while exit(0)
// and a death by signal do not, so a crash cannot pass as a reported failure.
bool ExitedNonZero(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }

class ShellStartup : public ::testing::Test {
protected:
    // The "threadsafe" death-test style reaches the statement in a freshly started process. The
    // record is removed first, so a child that never writes cannot leave the parent reading a
    // stale one from an earlier test.
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        childRecord.Remove();
    }
    void TearDown() override { childRecord.Remove(); }
};

TEST_F(ShellStartup, MainRunsEveryStepInOrderShowsOnlyTheAboutWindowAndQuitsWithZero) {
    // With an empty failAt the run quits with zero from _MakeDefaultView, and nothing is expected
    // on standard error.
    EXPECT_EXIT(RunRecordedProgram({}, false), ::testing::ExitedWithCode(0), "");
    const RunRecord run = ReadRecord();
    EXPECT_EQ(run.steps, NormalRun);
    // At the finalisers the About window is the only window and is shown, both About handlers are
    // registered, and the two file types are listed.
    const std::map<std::string, std::string> expected = {{"app", "HandleAboutMenu"},
                                                         {"handlers", "AboutVexo AboutMenuItem"},
                                                         {"windows", "AboutWnd.AboutWnd(shown)"},
                                                         {"file types", "2"},
                                                         {"revision", std::to_string(2019.031)},
                                                         {"hidpi", "on"}};
    EXPECT_EQ(run.atFinalizers, expected);
}

struct FailureCase {
    const char* name;
    // A second entry lets the report step throw as well, turning the report into the "report ...
    // failed" message.
    std::vector<std::string> failAt; // the first is the failing step; a second fails the report
    bool failingInitializer;
    // Must be one of NormalRun's names: the expected steps are NormalRun up to and including it.
    const char* lastStep; // the last step of the normal run that begins
    // When true, no _UnhandledException step is expected, because main's own report is bypassed.
    bool inLoop;          // raised in the loop: the framework reports it, not _Main
    const char* app;
    const char* handlers;
    // EXPECT_EXIT searches standard error for this as a regular expression, so a prefix such as
    // Reported is enough.
    const char* report; // on standard error
};

// Lets gtest name a failing parameter by its case name in messages instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ShellStartupFailure : public ShellStartup,
                            public ::testing::WithParamInterface<FailureCase> {};

// Whatever fails, the steps up to it ran, none after it; the exception is reported, the
// finalisers and the exit step run, and the status is not zero.
TEST_P(ShellStartupFailure, EndsAtTheFailedStepWithTheReportTheFinalisersAndANonZeroStatus) {
    const FailureCase& c = GetParam();
    EXPECT_EXIT(RunRecordedProgram(c.failAt, c.failingInitializer), ExitedNonZero, c.report);
    const RunRecord run = ReadRecord();

    // For example, lastStep "_InitFileTypes" keeps the first ten names, from RuntimeInit through
    // _InitFileTypes.
    std::vector<std::string> expected(
        NormalRun.begin(), std::find(NormalRun.begin(), NormalRun.end(), c.lastStep) + 1);
    if (!c.inLoop) expected.emplace_back("_UnhandledException");
    // Finalisers and the exit step follow in every case, including when the report itself throws.
    expected.insert(expected.end(), {"RuntimePerformFinalizers", "RuntimeExit"});
    EXPECT_EQ(run.steps, expected);
    EXPECT_EQ(run.atFinalizers.at("app"), c.app);
    EXPECT_EQ(run.atFinalizers.at("handlers"), c.handlers);
    // No case reaches _MakeDefaultView, so no window is ever open at the finalisers.
    EXPECT_EQ(run.atFinalizers.at("windows"), "") << "no window after a failed start";
}

const char* const Reported = "Unhandled RuntimeException: injected at ";

// In the MenuHandlers case the application object exists but its handlers are empty, because the
// step throws before its run. In the cases after it, both handlers are already in place. The name
// generator makes each case's name the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    AtEachStage, ShellStartupFailure,
    ::testing::Values(
        FailureCase{"StaticInitialiser",
                    {},
                    true,
                    "_Main",
                    false,
                    "none",
                    "",
                    "Unhandled RuntimeException: injected at a static initialiser"},
        FailureCase{"ExceptionHelper",
                    {"_RuntimeSetExceptionHelper"},
                    false,
                    "_RuntimeSetExceptionHelper",
                    false,
                    "none",
                    "",
                    Reported},
        FailureCase{
            "FileTypes", {"_InitFileTypes"}, false, "_InitFileTypes", false, "none", "", Reported},
        FailureCase{"ApplicationObject",
                    {"_NewAppInstance"},
                    false,
                    "_NewAppInstance",
                    false,
                    "none",
                    "",
                    "Unhandled RuntimeException: injected at _NewAppInstance"},
        FailureCase{"MenuHandlers",
                    {"_ApplicationAddMenuHandlers"},
                    false,
                    "_ApplicationAddMenuHandlers",
                    false,
                    "HandleAboutMenu",
                    "",
                    Reported},
        FailureCase{"FrameworkInitialisation",
                    {"_RunFrameworkInitialization"},
                    false,
                    "_RunFrameworkInitialization",
                    false,
                    "HandleAboutMenu",
                    "AboutVexo AboutMenuItem",
                    Reported},
        FailureCase{"EventLoop",
                    {"_RuntimeRun"},
                    false,
                    "_RuntimeRun",
                    false,
                    "HandleAboutMenu",
                    "AboutVexo AboutMenuItem",
                    Reported},
        // Raised inside the loop, where the framework's exception helper catches it.
        FailureCase{"LateStartup",
                    {"_LateStartup"},
                    false,
                    "_LateStartup",
                    true,
                    "HandleAboutMenu",
                    "AboutVexo AboutMenuItem",
                    "Unhandled RuntimeException: injected at _LateStartup"},
        // The report itself fails: main still runs the finalisers and the exit step.
        FailureCase{
            "Report",
            {"_NewAppInstance", "_UnhandledException"},
            false,
            "_NewAppInstance",
            false,
            "none",
            "",
            "The report of an unhandled exception failed: injected at _UnhandledException"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// ---- In-process fixtures: a fresh bar and no application object for every test ------------------

class ShellObjects : public ::testing::Test {
protected:
    // Cleared before and after each test, so no bar or application object built by one test is
    // seen by the next.
    void SetUp() override { Reset(); }
    void TearDown() override {
        // Windows are closed before the reset, while the application object they may depend on is
        // still registered.
        apptest::CloseAllWindows();
        Reset();
    }
    static void Reset() {
        // Clearing the stored bar makes the next Menu_Menu call build a new one, as
        // IsBuiltOnceAndKeptForEveryLaterCall shows.
        Menu::_implicitInstance = nullptr;
        _RuntimeRegisterAppObject(nullptr);
    }

    // The same two steps, in the order NormalRun gives them, without the framework's
    // initialisation or the event loop.
    static Ref<HandleAboutMenu> StartedApp() {
        _NewAppInstance();
        _ApplicationAddMenuHandlers();
        return App();
    }
};

// ---- Menu bar -----------------------------------------------------------------------------------

using MenuBarTest = ShellObjects;

TEST_F(MenuBarTest, HoldsTheTwentyItemsAsDesignedInOrder) {
    struct Row {
        const char* menu; // "" for the bar
        const char* name;
        const ClassInfo& cls;
        const char* text;
        const char* shortcut;
        bool autoEnabled;
    };
    // Rows in build order: each top-level menu (menu "") followed by its own items, exactly as the
    // walk below collects them.
    const Row rows[] = {
        {"", "UntitledMenu3", MenuItem::Class(), "", "", false},
        {"", "UntitledMenu2", MenuItem::Class(), "File", "", false},
        {"UntitledMenu2", "FileQuit", QuitMenuItem::Class(), "Quit", "Cmd+Q", true},
        {"UntitledMenu2", "UntitledMenu8", MenuItem::Class(), "", "", false},
        {"", "UntitledMenu0", MenuItem::Class(), "Edit", "", false},
        {"UntitledMenu0", "EditUndo", MenuItem::Class(), "Undo", "Cmd+Z", false},
        {"UntitledMenu0", "UntitledMenu1", MenuItem::Class(), "-", "", false},
        {"UntitledMenu0", "EditCut", MenuItem::Class(), "Cut", "Cmd+X", false},
        {"UntitledMenu0", "EditCopy", MenuItem::Class(), "Copy", "Cmd+C", false},
        {"UntitledMenu0", "EditPaste", MenuItem::Class(), "Paste", "Cmd+V", false},
        {"UntitledMenu0", "EditClear", MenuItem::Class(), "", "", false},
        {"UntitledMenu0", "UntitledMenu7", MenuItem::Class(), "", "", false},
        {"", "WindowMenu", MenuItem::Class(), "Window", "", false},
        {"WindowMenu", "ControlMenuItem", MenuItem::Class(), "Control", "", false},
        {"WindowMenu", "DescriptionMenuItem", MenuItem::Class(), "Description", "", false},
        {"WindowMenu", "AboutMenuItem", MenuItem::Class(), "About Corvessa", "", false},
        {"WindowMenu", "UntitledMenu6", MenuItem::Class(), "", "", false},
        {"WindowMenu", "AboutVexo", AppleMenuItem::Class(), "About Corvessa", "", false},
        {"WindowMenu", "UntitledMenu5", AppleMenuItem::Class(), "", "", false},
        {"", "UntitledMenu4", MenuItem::Class(), "", "", false},
    };

    const Ref<Menu> bar = Menu_Menu();
    // The tree read back in build order: each top-level menu, then its items.
    std::vector<std::pair<std::string, Ref<MenuItem>>> built;
    for (const Ref<MenuItem>& top : bar->Children()) {
        built.emplace_back("", top);
        for (const Ref<MenuItem>& item : top->Children()) {
            built.emplace_back(top->Name(), item);
            EXPECT_TRUE(item->Children().empty()) << item->Name() << " has items of its own";
        }
    }
    // Asserted rather than expected, so the loop below never indexes rows past its end.
    ASSERT_EQ(built.size(), std::size(rows));
    for (std::size_t i = 0; i < built.size(); ++i) {
        const Row& row = rows[i];
        const auto& [menu, item] = built[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(menu, row.menu);
        EXPECT_EQ(item->Name(), row.name);
        EXPECT_EQ(&item->ObjectClass(), &row.cls) << item->ObjectClass().Name();
        EXPECT_EQ(item->Value(), row.text);
        EXPECT_EQ(item->Shortcut(), row.shortcut);
        EXPECT_EQ(item->AutoEnabled(), row.autoEnabled);
        EXPECT_TRUE(item->Visible());
        EXPECT_TRUE(item->Enabled()) << "the bar sets no item's Enabled";
        // Looking up by name returns this very item only if no earlier item in the bar has the
        // same name.
        EXPECT_EQ(bar->_Lookup(row.name), item) << "names are distinct";
    }
    EXPECT_EQ(&bar->ObjectClass(), &Menu::Class());
    EXPECT_EQ(Menu::Class().Name(), "Menu.Menu");
}

// The names of a bar's top-level menus, in bar order.
std::vector<std::string> MenuNames(const MenuBar& bar) {
    std::vector<std::string> names;
    for (const Ref<MenuItem>& menu : bar.Children()) names.push_back(menu->Name());
    return names;
}

TEST_F(MenuBarTest, EachBuildStepAppendsItsOwnMenuAndTheBarRunsThemInOrder) {
    // Each build step, as a member pointer, paired with the one top-level menu it is expected to
    // append.
    const std::pair<void (Menu::*)(), const char*> steps[] = {{&Menu::Untitled0, "UntitledMenu3"},
                                                              {&Menu::Untitled1, "UntitledMenu2"},
                                                              {&Menu::Untitled2, "UntitledMenu0"},
                                                              {&Menu::Untitled3, "WindowMenu"},
                                                              {&Menu::Untitled4, "UntitledMenu4"}};
    // A Menu made directly has none of its build steps run: after the first step it holds exactly
    // one menu.
    const Ref<Menu> byHand = RuntimeNewObject<Menu>();
    std::vector<std::string> expected;
    for (const auto& [step, menu] : steps) {
        SCOPED_TRACE(menu);
        ((*byHand).*step)();
        expected.emplace_back(menu);
        EXPECT_EQ(MenuNames(*byHand), expected);
    }
    // The bar Menu_Menu builds ends with the same five names in the same order as the steps run by
    // hand.
    EXPECT_EQ(MenuNames(*Menu_Menu()), expected);
}

TEST_F(MenuBarTest, IsBuiltOnceAndKeptForEveryLaterCall) {
    const Ref<Menu> first = Menu_Menu();
    EXPECT_EQ(Menu::_implicitInstance, first);
    const std::vector<Ref<MenuItem>> menus = first->Children();

    EXPECT_EQ(Menu_Menu(), first);
    EXPECT_EQ(first->Children(), menus) << "a second call built again";
    // Five top-level menus, matching the five build steps.
    EXPECT_EQ(first->Children().size(), 5u);
}

TEST_F(MenuBarTest, ABuildThatFailsIsNeverStoredAndTheNextCallStartsAfresh) {
    // The framework's own refusal off the main thread, at the first item.
    bool refused = false;
    // The exception is caught inside the thread, since one escaping a std::thread's function calls
    // std::terminate. Joining before reading refused makes the write visible here.
    std::thread([&] {
        try {
            (void)Menu_Menu();
        } catch (const ThreadAccessingUIException&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    // The failed build stored nothing, so the main-thread call below builds from scratch.
    EXPECT_EQ(Menu::_implicitInstance, nullptr);

    const Ref<Menu> bar = Menu_Menu();
    EXPECT_EQ(bar->Children().size(), 5u) << "the failed build left nothing behind";
    EXPECT_EQ(Menu::_implicitInstance, bar);
}

// ---- Application object -------------------------------------------------------------------------

using ApplicationObject = ShellObjects;

TEST_F(ApplicationObject, GetsItsVersionDataAndBarBeforeItIsRegistered) {
    // Off the main thread the bar's build fails at its first item: the object made before it
    // never became the application.
    std::string refusal;
    // The bar is built inside _NewAppInstance, so running it off the main thread fails before the
    // object can be registered.
    std::thread([&] {
        try {
            _NewAppInstance();
        } catch (const ThreadAccessingUIException& e) {
            refusal = e.Message;
        }
    }).join();
    // The exact message of the framework's refusal is compared.
    EXPECT_EQ(refusal, "Name was called from a thread other than the main thread");
    EXPECT_EQ(_GetAppObject(), nullptr);
    EXPECT_EQ(Menu::_implicitInstance, nullptr);

    _NewAppInstance();

    const Ref<HandleAboutMenu> app = App();
    // The version data in full: 2.0.0, stage code 3, with NoticeLine as the long version.
    EXPECT_EQ(app->Version().MajorVersion, 2);
    EXPECT_EQ(app->Version().MinorVersion, 0);
    EXPECT_EQ(app->Version().BugVersion, 0);
    EXPECT_EQ(app->Version().NonReleaseVersion, 0);
    EXPECT_EQ(app->Version().StageCode, 3);
    EXPECT_EQ(app->Version().LongVersion, NoticeLine);
    EXPECT_EQ(app->Version().ShortVersion, "2.0");
    EXPECT_EQ(app->Version().PackageInfo, "Corvessa");
    // The application's bar is the stored Menu instance, not a second build.
    EXPECT_EQ(app->MenuBar(), Menu::_implicitInstance);
    EXPECT_EQ(HandleAboutMenu::Class().Name(), "HandleAboutMenu");
    EXPECT_TRUE(HandleAboutMenu::Class().IsA(Application::Class()));
}

TEST_F(ApplicationObject, AppAsksTheFrameworkAtEveryCallAndVerifiesTheClass) {
    // With no application object registered, App() throws rather than returning null.
    EXPECT_THROW(App(), NilObjectException);

    _NewAppInstance();
    const Ref<HandleAboutMenu> app = App();
    EXPECT_EQ(App(), app);
    EXPECT_EQ(app, _GetAppObject());

    // A plain Application is registered: App() finds it but rejects its class with
    // IllegalCastException.
    const Ref<Application> other = RuntimeNewObject<Application>();
    _RuntimeRegisterAppObject(other);
    EXPECT_THROW(App(), IllegalCastException);
}

TEST_F(ApplicationObject, AboutHandlersAreRegisteredByNameAndShowTheAboutWindow) {
    const Ref<HandleAboutMenu> app = StartedApp();
    for (const char* item : {"AboutVexo", "AboutMenuItem"}) {
        SCOPED_TRACE(item);
        // MenuHandler returns a pointer to the registered delegate, or null when no handler has
        // that name.
        const Ref<Delegate>* handler = app->MenuHandler(item);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ((*handler)->Signature(), "(  ) as Boolean");
        EXPECT_EQ((*handler)->Flag(), 0);
        EXPECT_EQ((*handler)->Target(), app);
        // Invokes the delegate with no arguments as a Boolean function; in all three states below
        // it returns false.
        auto choose = [&] { return Delegate::IM_Invoke<bool()>()(**handler); };

        // None open: a new one, visible from its creation.
        EXPECT_FALSE(choose());
        ASSERT_EQ(apptest::OpenOf<AboutWnd>().size(), 1u);
        const Ref<AboutWnd> about = apptest::OpenOf<AboutWnd>()[0];
        EXPECT_TRUE(about->Visible());

        // Hidden: the same one, shown again.
        about->Hide();
        EXPECT_FALSE(choose());
        ASSERT_EQ(apptest::OpenOf<AboutWnd>().size(), 1u);
        EXPECT_EQ(apptest::OpenOf<AboutWnd>()[0], about);
        EXPECT_TRUE(about->Visible());

        // Closed by the user: a new one.
        about->Close();
        EXPECT_FALSE(choose());
        ASSERT_EQ(apptest::OpenOf<AboutWnd>().size(), 1u);
        EXPECT_NE(apptest::OpenOf<AboutWnd>()[0], about);
        EXPECT_TRUE(apptest::OpenOf<AboutWnd>()[0]->Visible());
        apptest::OpenOf<AboutWnd>()[0]->Close();
    }
    // No handler is registered under FileQuit; the QuitMenuItem in the bar is AutoEnabled instead.
    EXPECT_EQ(app->MenuHandler("FileQuit"), nullptr) << "the framework quits by itself";
}

TEST_F(ApplicationObject, EnableMenuItemsTurnsOnTheApplicationMenuAboutItemAndNothingElse) {
    const Ref<HandleAboutMenu> app = StartedApp();
    const Ref<MenuBar> bar = app->MenuBar();
    std::vector<Ref<MenuItem>> all;
    for (const Ref<MenuItem>& top : bar->Children()) {
        all.push_back(top);
        for (const Ref<MenuItem>& item : top->Children()) all.push_back(item);
    }
    // Run twice to show the handler sets the items on every call, not only the first.
    for (int pass = 0; pass < 2; ++pass) { // every time, not only the first
        // Everything is switched off first, so AboutVexo being on afterwards can only come from
        // the handler, and every other item being off shows it turns nothing else on.
        for (const Ref<MenuItem>& item : all) item->Enabled(false);
        app->Event_EnableMenuItems();
        for (const Ref<MenuItem>& item : all)
            EXPECT_EQ(item->Enabled(), item->Name() == "AboutVexo")
                << item->Name() << ", pass " << pass;
    }
}

// ---- Menu items by name -------------------------------------------------------------------------

using MenuItemsByName = ShellObjects;

TEST_F(MenuItemsByName, EachAccessorFindsItsItemInTheBarInstalledAtThatMoment) {
    struct Case {
        const char* name;
        Ref<MenuItem> (*accessor)();
        const ClassInfo& cls;
    };
    const Case cases[] = {
        {"ControlMenuItem", [] { return ControlMenuItem(); }, MenuItem::Class()},
        {"DescriptionMenuItem", [] { return DescriptionMenuItem(); }, MenuItem::Class()},
        {"AboutMenuItem", [] { return AboutMenuItem(); }, MenuItem::Class()},
        {"AboutVexo", [] { return Ref<MenuItem>(AboutVexo()); }, AppleMenuItem::Class()},
    };
    const Ref<HandleAboutMenu> app = StartedApp();
    const Ref<MenuBar> first = app->MenuBar();
    // A second bar of the same design, built apart from the first.
    Menu::_implicitInstance = nullptr;
    const Ref<Menu> second = Menu_Menu();
    ASSERT_NE(first, second);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each accessor resolves through whatever bar the application holds at the moment of the
        // call.
        app->MenuBar(first);
        const Ref<MenuItem> item = c.accessor();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item, first->_Lookup(c.name));
        EXPECT_EQ(item, c.accessor()) << "two calls, one item";
        EXPECT_TRUE(item->ObjectClass().IsA(c.cls));

        app->MenuBar(second);
        EXPECT_EQ(c.accessor(), second->_Lookup(c.name)) << "nothing cached";

        // With no bar installed the accessor throws NilObjectException rather than returning null.
        app->MenuBar(nullptr);
        EXPECT_THROW(c.accessor(), NilObjectException);
    }
    // Without an application object there is no bar to search either, and the accessor throws the
    // same exception.
    _RuntimeRegisterAppObject(nullptr);
    EXPECT_THROW(ControlMenuItem(), NilObjectException);
}

// ---- File types ---------------------------------------------------------------------------------

TEST(FileTypesTest, InitializeListsAndRegistersTheTextAndUntitledTypesOnceEach) {
    // The module's list starts empty: Ubound -1.
    FileTypes::_InitModule();
    EXPECT_EQ(FileTypes::pAllFileTypes.Ubound(), -1);

    FileTypes::_Initialize();
    // Both stay registered: converting them again hands nothing more over.
    for (const Ref<FileType>& type : FileTypes::pAllFileTypes) type->ToText();
    const std::vector<std::vector<std::string>> registered = RegisteredFileTypes();

    ASSERT_EQ(FileTypes::pAllFileTypes.Ubound(), 1);
    EXPECT_EQ(FileTypes::pAllFileTypes[0], FileTypes::Text());
    EXPECT_EQ(FileTypes::pAllFileTypes[1], FileTypes::UntitledType());

    struct Case {
        const char* which;
        Ref<FileType> type;
        const char *name, *macType, *macCreator;
    };
    const Case cases[] = {{"text", FileTypes::Text(), "text", "TEXT", "R*ch"},
                          {"untitled", FileTypes::UntitledType(), "", "", ""}};
    // Each registration is five strings, in the order Name, MacCreator, MacType, Extensions, UTI,
    // matched by index against cases.
    ASSERT_EQ(registered.size(), 2u) << "each type registered exactly once";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.which);
        ASSERT_NE(c.type, nullptr);
        EXPECT_EQ(c.type->Name(), c.name);
        EXPECT_EQ(c.type->MacType(), c.macType);
        EXPECT_EQ(c.type->MacCreator(), c.macCreator);
        EXPECT_EQ(c.type->Extensions(), "");
        EXPECT_EQ(c.type->MimeType(), "");
        EXPECT_EQ(c.type->ConformsTo(), "");
        EXPECT_EQ(c.type->UTI(), "");
        EXPECT_TRUE(c.type->Imported());
        // Handed over: Name, MacCreator, MacType, Extensions, UTI.
        EXPECT_EQ(registered[i],
                  (std::vector<std::string>{c.name, c.macCreator, c.macType, "", ""}));
    }
}

} // namespace
