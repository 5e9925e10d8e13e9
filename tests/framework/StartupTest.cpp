// Start-up services, the event loop, and the report of exceptions nobody handled.

#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "Support.h"

namespace fwtest {
namespace {

using StartupTest = GuiTest;

// The late start-up step and its effects; free functions, as the program's are.
std::function<void()> gLateStep;
// How often the framework ran the late step; tests reset this to 0 before they start.
int gLateCalls = 0;
// The function that the delegate wraps. It does whatever `gLateStep` a test has set, and if none
// is set it only counts the call.
void LateStartup() {
    ++gLateCalls;
    if (gLateStep) gLateStep();
}

int gHelperCalls = 0;
// Passes every call through to the real helper and counts it, so a test can see that the framework
// routed its calls through the helper that was installed.
Ref<Object> CountingHelper(void* function, void* argument) {
    ++gHelperCalls;
    return _CallFunctionWithExceptionHandling(function, argument);
}

Ref<Delegate> LateStartupDelegate() {
    // A fresh delegate around LateStartup whose invoker takes and returns nothing, matching its
    // signature.
    return RuntimeCreateDelegate(Delegate::IM_Invoke<void()>(), &LateStartup, nullptr, "(  )", 0);
}

// Ends a loop that a failing test would leave running.
void Guard(int ms = 5000) {
    // After `ms` milliseconds this ends the loop with code 99, so a broken test fails instead of
    // hanging. The timer's parent is the application instance.
    QTimer::singleShot(ms, QCoreApplication::instance(), [] { qtui::EndEventLoop(99); });
}

// The argument is a C string that picks the exception: "nil" throws a framework exception, "std" a
// standard one, and anything else returns normally.
void Throws(void* what) {
    const std::string kind = static_cast<const char*>(what);
    if (kind == "nil") throw NilObjectException("nothing there");
    if (kind == "std") throw std::out_of_range("index 7");
}

TEST_F(StartupTest, CallFunctionWithExceptionHandlingGivesBackRuntimeExceptions) {
    void* function = reinterpret_cast<void*>(&Throws);
    // "none" matches neither kind, so Throws returns normally and the call gives back nullptr.
    EXPECT_EQ(_CallFunctionWithExceptionHandling(function, const_cast<char*>("none")), nullptr);
    Ref<Object> caught = _CallFunctionWithExceptionHandling(function, const_cast<char*>("nil"));
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->ObjectClass().Name(), "NilObjectException");
    EXPECT_EQ(RuntimeCheckCast<RuntimeException>(caught)->Message, "nothing there");
    // A standard exception is not turned into an object; it propagates out of the call.
    EXPECT_THROW(_CallFunctionWithExceptionHandling(function, const_cast<char*>("std")),
                 std::out_of_range);
}

TEST_F(StartupTest, StepsRecordWhatTheyAreGiven) {
    const qtui::RunState& run = qtui::CurrentRun();
    // SetUp has reset CurrentRun, so the version starts at 0 and HiDPI starts false.
    EXPECT_DOUBLE_EQ(run.frameworkVersion, 0) << "a fresh run has been given nothing";
    EXPECT_FALSE(run.hiDPI);
    _RuntimeRegisterFrameworkVersion(2019.031);
    _SetSupportsHiDPI(true);
    _RuntimeInitExternalClasses();
    _InitPluginEntrypoints();
    EXPECT_DOUBLE_EQ(run.frameworkVersion, 2019.031);
    EXPECT_TRUE(run.hiDPI);
    // After these calls, the runtime's own classes can be found by name.
    EXPECT_NE(ClassInfo::Find("StackOverflowException"), nullptr);
    EXPECT_NE(ClassInfo::Find("WeakRef"), nullptr);
}

TEST_F(StartupTest, InitializersRunInOrderAndTheFirstFailureIsKeptPending) {
    // It is static so the lambdas can reach it without capturing anything. It is cleared because a
    // static outlives each run of the test.
    static std::vector<int> ran;
    ran.clear();
    RuntimeAddInitializer([] { ran.push_back(1); });
    RuntimeAddInitializer([] {
        ran.push_back(2);
        throw IllegalCastException("static initialiser");
    });
    RuntimeAddInitializer([] { ran.push_back(3); });
    RuntimePerformInitializers();
    // The throw in the second initializer stops the sequence, so the third never runs.
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    Ref<RuntimeException> pending = RuntimeTakePendingException();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->ObjectClass().Name(), "IllegalCastException");
    // Taking the pending exception also clears it, so a second take gives back nullptr.
    EXPECT_EQ(RuntimeTakePendingException(), nullptr);
}

TEST_F(StartupTest, LateStartupRunsOnceWhenTheLoopHasStarted) {
    Ref<SampleApp> app = InstallSampleApp();
    gLateCalls = 0;
    gLateStep = [] {
        NewSampleWnd();
        // Quitting from inside the late step ends the loop once the window exists.
        _GetAppObject()->Quit(0);
    };
    _RunFrameworkInitialization(LateStartupDelegate());
    // Registering the late step does not run it; it runs only after _RuntimeRun has started the
    // loop.
    EXPECT_EQ(gLateCalls, 0);
    Guard();
    _RuntimeRun();
    EXPECT_EQ(gLateCalls, 1);
    // The window made in the late step is still found after the loop, under its full class name.
    EXPECT_NE(_GetImplicitWindow("SampleWnd.SampleWnd"), nullptr);
    EXPECT_EQ(RuntimeExit(), 0);
    gLateStep = nullptr;
}

TEST_F(StartupTest, QuitBeforeTheLoopMeansItNeverRuns) {
    Ref<SampleApp> app = InstallSampleApp();
    // Quitting before the loop starts makes _RuntimeRun return at once, and RuntimeExit then gives
    // back the quit code.
    app->Quit(3);
    _RuntimeRun(); // would hang if it ran
    EXPECT_EQ(RuntimeExit(), 3);
}

TEST_F(StartupTest, ExceptionEscapingAHandlerIsReportedAndEndsTheLoop) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* reported;
    };
    const Case cases[] = {
        {"framework exception", [] { throw NilObjectException("the canvas is gone"); },
         "An exception of class NilObjectException was not handled. The application must shut "
         "down.\n\n"
         "the canvas is gone"},
        {"array index out of bounds",
         [] {
             // Reading index 4 of an empty DynArray raises OutOfBoundsException; the message shows
             // the empty range as "0..-1".
             DynArray<double> a;
             (void)a[4];
         },
         "An exception of class OutOfBoundsException was not handled. The application must shut "
         "down.\n\n"
         "DynArray index 4 outside 0..-1"},
        {"other exception", [] { throw std::out_of_range("index 7"); },
         "RuntimeException was not handled. The application must shut down.\n\n"
         "std::out_of_range: index 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for all the cases, so each case resets the run state and the recorded
        // messages itself.
        qtui::CurrentRun() = {};
        services.messages.clear();
        InstallSampleApp();
        gHelperCalls = 0;
        // From here on, framework calls go through CountingHelper, which lets the check below
        // count them.
        _RuntimeSetExceptionHelper(
            RuntimeCreateDelegate(Delegate::IM_Invoke<Ref<Object>(void*, void*)>(), &CountingHelper,
                                  nullptr, "( Ptr, Ptr ) as Object", 0));
        // CreateControls hands timerMode to the Tick timer's RunMode, so the window made in the
        // late step gets mode 1 and its Tick_Action calls onTick.
        SampleWnd::timerMode = 1;
        // `c` is captured by reference; it lives through the whole iteration, which covers the
        // run.
        gLateStep = [&] { NewSampleWnd()->onTick = c.fail; };
        _RunFrameworkInitialization(LateStartupDelegate());
        Guard();
        _RuntimeRun();
        // The escaping exception must produce exactly one report, and the report must name the
        // class and carry the message.
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_NE(services.messages[0].find(c.reported), std::string::npos) << services.messages[0];
        EXPECT_NE(RuntimeExit(), 0);
        EXPECT_GE(gHelperCalls, 2); // the late step and the timer's action both went through it
        _RuntimeSetExceptionHelper(nullptr);
        gLateStep = nullptr;
        // The loop works on a copy of the open-window list, because Close can change that list
        // while it is being walked.
        for (const Ref<Window>& w : std::vector<Ref<Window>>(Window::OpenWindows())) w->Close();
    }
}

TEST_F(StartupTest, UserClosingTheLastShownWindowEndsTheLoop) {
    InstallSampleApp();
    gLateStep = [] {
        Ref<SampleWnd> w = NewSampleWnd();
        // The single shot is parented to the window's widget, and the QPointer lets the lambda
        // refer to that widget after the window has built it.
        QTimer::singleShot(50, qtui::WidgetOf(*w),
                           [top = QPointer<QWidget>(qtui::WidgetOf(*w))] { top->close(); });
    };
    _RunFrameworkInitialization(LateStartupDelegate());
    Guard();
    _RuntimeRun();
    // Closing the only shown window closes the SampleWnd and ends the loop with code 0.
    EXPECT_TRUE(Window::OpenWindows().empty());
    EXPECT_EQ(RuntimeExit(), 0);
    gLateStep = nullptr;
}

TEST_F(StartupTest, UnhandledExceptionReportsClassAndMessage) {
    // Called directly, outside any loop. The report has the fixed shut-down wording, a blank line,
    // then the exception's message, and the exit code becomes 1.
    _UnhandledException(OutOfBoundsException("row 12"));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "An exception of class OutOfBoundsException was not handled. "
                                    "The application must shut down.\n\n"
                                    "row 12");
    EXPECT_EQ(RuntimeExit(), 1);
}

} // namespace
} // namespace fwtest
