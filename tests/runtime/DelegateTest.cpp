/*
 * Tests how control events reach their handlers through delegates. For each function type there is
 * one invoker, which carries that type's signature text. RuntimeCreateDelegate pairs that invoker
 * with a function, an optional target, the signature text and a flag. RuntimeAddEventHandler then
 * binds the delegate to a control under an event number and a stub. The control's Raise calls go
 * through that binding to TestWnd's handlers, which log a line and return the window's answer. The
 * tests also check what is refused or thrown when the class, event, stub, signature or target does
 * not fit.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"

namespace {

using fixtures::TestWnd;
using KeyDownField = bool(TextField&, const std::string&);
using KeyDownArea = bool(TextArea&, const std::string&);
using ButtonAction = void(PushButton&);
using CanvasMouseDown = bool(Canvas&, std::int64_t, std::int64_t);
using TimerAction = void(Timer&);

// Global, so the test that uses it resets it to zero before counting calls.
int gFreeCalls = 0;
bool FreeMenuHandler() {
    ++gFreeCalls;
    return true;
}
// Handlers of each event signature with no target, used only to build delegates whose binding must
// be refused; their bodies never run here.
bool AnyFieldKey(TextField&, const std::string&) { return false; }
bool AnyAreaKey(TextArea&, const std::string&) { return false; }
void AnyButton(PushButton&) {}
bool AnyCanvasClick(Canvas&, std::int64_t, std::int64_t) { return false; }
void AnyTimer(Timer&) {}

class DelegateTest : public ::testing::Test {
protected:
    // Closes the fixture windows after each test, since several tests open a TestWnd and one
    // checks the implicit window lookup.
    void TearDown() override { fixtures::CloseAllWindows(); }
};

// The signature text puts each parameter's class inside "( ... )" and adds " as Type" for a return
// value. With no parameters it reads "(  )", with two spaces.
TEST(SignatureTest, EachSignatureHasOneInvokerWithItsExactText) {
    EXPECT_EQ(Delegate::IM_Invoke<KeyDownField>().Signature(), "( TextField, String ) as Boolean");
    EXPECT_EQ(Delegate::IM_Invoke<KeyDownArea>().Signature(), "( TextArea, String ) as Boolean");
    EXPECT_EQ(Delegate::IM_Invoke<ButtonAction>().Signature(), "( PushButton )");
    EXPECT_EQ(Delegate::IM_Invoke<CanvasMouseDown>().Signature(),
              "( Canvas, Integer, Integer ) as Boolean");
    EXPECT_EQ(Delegate::IM_Invoke<TimerAction>().Signature(), "( Timer )");
    EXPECT_EQ(Delegate::IM_Invoke<MenuHandlerSignature>().Signature(), "(  ) as Boolean");
    EXPECT_EQ(Delegate::IM_Invoke<CallbackSignature>().Signature(), "(  )");
    // void* reads as Ptr and Ref<Object> as Object.
    EXPECT_EQ(Delegate::IM_Invoke<Ref<Object>(void*, void*)>().Signature(),
              "( Ptr, Ptr ) as Object");
    // The alias and the spelled-out type are the same type, so both calls must return the very
    // same invoker object.
    EXPECT_EQ(&Delegate::IM_Invoke<KeyDownField>(),
              &Delegate::IM_Invoke<bool(TextField&, const std::string&)>());
}

TEST_F(DelegateTest, BoundEventsReachTheirHandlerOnTheWindowAndGiveItsBooleanBack) {
    auto w = fixtures::OpenTestWnd();
    struct Case {
        const char* name;
        std::function<bool(TestWnd&)> raise;
        const char* logged;
        bool givesBoolean;
    };
    // The number in each name is the event number the control binds under: 9 key-down, 15 action,
    // 21 mouse-down, 0 timer action.
    const Case cases[] = {
        {"text field key-down (9)",
         [](TestWnd& w) { return w.Get<TextField>("Nvariables")->RaiseKeyDown("7"); },
         "Nvariables KeyDown 7", true},
        {"text area key-down (9)",
         [](TestWnd& w) { return w.Get<TextArea>("InputFld1")->RaiseKeyDown("\r"); },
         "InputFld1 KeyDown \r", true},
        {"push button action (15)",
         [](TestWnd& w) {
             // Action events return nothing, so the case reports false for both answers.
             w.Get<PushButton>("CalculateBtn")->RaiseAction();
             return false;
         },
         "CalculateBtn Action", false},
        {"canvas mouse-down (21)",
         [](TestWnd& w) { return w.Get<Canvas>("Canvas4")->RaiseMouseDown(3, -4); },
         "Canvas4 MouseDown 3 -4", true},
        {"timer action (0)",
         [](TestWnd& w) {
             w.Get<Timer>("Timer1")->RaiseAction();
             return false;
         },
         "Timer1 Action", false},
        {"menu handler",
         [](TestWnd& w) {
             // Menus have no Raise call here, so the menu handler's delegate is run directly
             // through the invoker of its signature.
             return Delegate::IM_Invoke<MenuHandlerSignature>()(**w.MenuHandler("AboutMenuItem"));
         },
         "AboutMenuItem", true},
        // The stub called directly with the field's bound delegate, as the control calls it.
        {"stub 9 on a text field",
         [](TestWnd& w) {
             Ref<TextField> field = w.Get<TextField>("Nvariables");
             // Takes the delegate bound under event 9 and passes key "a" to the stub, so the
             // stub's own forwarding is tested apart from RaiseKeyDown.
             return AddHandler_Stub_9(*field, field->Binding(9)->delegate, "a");
         },
         "Nvariables KeyDown a", true},
    };
    for (const Case& c : cases) {
        // Each case runs with both answers, so a true result can only come from the handler
        // passing its answer back.
        for (bool answer : {false, true}) {
            SCOPED_TRACE(std::string(c.name) +
                         (answer ? ", handler gives true" : ", handler gives false"));
            w->answer = answer;
            w->log.clear();
            // For example, a key-down with answer true expects true, while a button action expects
            // false whatever the answer.
            EXPECT_EQ(c.raise(*w), c.givesBoolean && answer);
            // Exactly one entry, so the handler ran once and saw the arguments raised, such as 3
            // and -4 for the canvas.
            EXPECT_EQ(w->log, std::vector<std::string>{c.logged});
        }
    }
    // An event nobody bound reaches no handler.
    w->log.clear();
    // Nothing is bound for a label's key-down or a text field's mouse-down, so both return false
    // and log nothing.
    EXPECT_FALSE(w->Get<Label>("StaticText1")->RaiseKeyDown("x"));
    EXPECT_FALSE(w->Get<TextField>("Nvariables")->RaiseMouseDown(1, 1));
    EXPECT_TRUE(w->log.empty());
}

TEST_F(DelegateTest, DelegatesKeepWhatTheyAreGiven) {
    auto w = fixtures::OpenTestWnd();
    const Delegate& bound = *w->Get<Canvas>("Canvas4")->Binding(21)->delegate;
    EXPECT_EQ(bound.Target(), w);
    EXPECT_EQ(bound.Signature(), "( Canvas, Integer, Integer ) as Boolean");
    // The flag comes back as it was given: 1 for the canvas binding, 0 for the menu handler.
    EXPECT_EQ(bound.Flag(), 1);
    // Compared by address: the bound delegate shares the single invoker of its signature.
    EXPECT_EQ(bound.GetInvoker(), &Delegate::IM_Invoke<CanvasMouseDown>());
    EXPECT_EQ((*w->MenuHandler("AboutMenuItem"))->Flag(), 0);

    // A delegate over a free function has no target and needs none.
    auto free = RuntimeCreateDelegate(Delegate::IM_Invoke<MenuHandlerSignature>(), &FreeMenuHandler,
                                      nullptr, "(  ) as Boolean", 0);
    // Invoking runs the function itself, with no target to check.
    EXPECT_EQ(free->Target(), nullptr);
    gFreeCalls = 0;
    EXPECT_TRUE(Delegate::IM_Invoke<MenuHandlerSignature>()(*free));
    EXPECT_EQ(gFreeCalls, 1);
}

TEST_F(DelegateTest, ADisabledPushButtonRaisesNoAction) {
    auto w = fixtures::OpenTestWnd();
    auto button = w->Get<PushButton>("CalculateBtn");
    w->log.clear();
    button->Enabled(false);
    // While disabled, the action is dropped before the handler. Re-enabling restores it, so
    // disabling leaves the binding in place.
    button->RaiseAction();
    EXPECT_TRUE(w->log.empty());
    button->Enabled(true);
    button->RaiseAction();
    EXPECT_EQ(w->log, std::vector<std::string>{"CalculateBtn Action"});
}

TEST_F(DelegateTest, AMethodDelegateWithoutItsTargetRaisesNilObjectException) {
    // The target never given.
    auto button = RuntimeNewObject<PushButton>();
    // The target is an empty Ref with flag 1, so raising must throw rather than call the member
    // function on nothing.
    RuntimeAddEventHandler(button, 15, &AddHandler_Stub_15,
                           RuntimeCreateDelegate(Delegate::IM_Invoke<ButtonAction>(),
                                                 &TestWnd::CalculateBtn_Action, Ref<TestWnd>(),
                                                 "( PushButton )", 1));
    EXPECT_THROW(button->RaiseAction(), NilObjectException);

    // The target gone: the window closed and released while a control of it is still held.
    auto w = fixtures::OpenTestWnd();
    auto timer = w->Get<Timer>("Timer1");
    // Closing and then resetting drops the last references to the window. The timer, still held,
    // now has no owner, and its delegate's target is gone.
    w->Close();
    w.reset();
    EXPECT_EQ(timer->OwnerWindow(), nullptr);
    try {
        timer->RaiseAction();
        ADD_FAILURE() << "the handler was called";
    } catch (const NilObjectException& e) {
        // The message names the signature of the delegate that failed.
        EXPECT_STREQ(e.what(), "the delegate of signature \"( Timer )\" has no target object");
    }
}

TEST_F(DelegateTest, ASignatureTextThatDoesNotFitTheInvokerIsRefusedAtCreation) {
    auto w = fixtures::OpenTestWnd();
    // The first text names the wrong class, the second has one space inside "( )" instead of two,
    // and the third lacks " as Boolean". Each is refused when the delegate is created.
    EXPECT_THROW(RuntimeCreateDelegate(Delegate::IM_Invoke<KeyDownField>(),
                                       &TestWnd::Nvariables_KeyDown, w,
                                       "( TextArea, String ) as Boolean", 1),
                 TypeMismatchException);
    EXPECT_THROW(RuntimeCreateDelegate(Delegate::IM_Invoke<MenuHandlerSignature>(),
                                       &TestWnd::_AboutMenuItem_Action, w, "( ) as Boolean", 0),
                 TypeMismatchException);
    EXPECT_THROW(RuntimeCreateDelegate(Delegate::IM_Invoke<MenuHandlerSignature>(),
                                       &FreeMenuHandler, nullptr, "(  )", 0),
                 TypeMismatchException);
}

TEST_F(DelegateTest, BindingToAnEventTheControlDoesNotHaveIsRefusedAtBindTime) {
    // The invoker type comes from the function pointer's type with the pointer removed. The target
    // is null with flag 1, and only the signature text varies.
    auto Make = [](auto f, std::string_view text) {
        return RuntimeCreateDelegate(Delegate::IM_Invoke<std::remove_pointer_t<decltype(f)>>(), f,
                                     nullptr, text, 1);
    };
    const Ref<Delegate> fieldKey = Make(&AnyFieldKey, "( TextField, String ) as Boolean");
    const Ref<Delegate> areaKey = Make(&AnyAreaKey, "( TextArea, String ) as Boolean");
    const Ref<Delegate> action = Make(&AnyButton, "( PushButton )");
    const Ref<Delegate> click = Make(&AnyCanvasClick, "( Canvas, Integer, Integer ) as Boolean");
    const Ref<Delegate> tick = Make(&AnyTimer, "( Timer )");
    struct Case {
        const char* name;
        Ref<Control> control;
        int event;
        EventStub stub;
        Ref<Delegate> delegate;
    };
    // Each case gets exactly one thing wrong: the control's class, the event number, the stub, or
    // the delegate's signature.
    const Case cases[] = {
        {"key-down of a label", RuntimeNewObject<Label>(), 9, &AddHandler_Stub_9, fieldKey},
        {"a text area's key-down with the text field's signature", RuntimeNewObject<TextArea>(), 9,
         &AddHandler_Stub_9, fieldKey},
        {"a text field's key-down with the text area's signature", RuntimeNewObject<TextField>(), 9,
         &AddHandler_Stub_9, areaKey},
        {"a push button's action with the timer's signature", RuntimeNewObject<PushButton>(), 15,
         &AddHandler_Stub_15, tick},
        {"a timer's action as event 15", RuntimeNewObject<Timer>(), 15, &AddHandler_Stub_15,
         action},
        {"mouse-down of a text field", RuntimeNewObject<TextField>(), 21, &AddHandler_Stub_21,
         click},
        {"the action through another event's stub", RuntimeNewObject<PushButton>(), 15,
         &AddHandler_Stub_9, action},
        {"an event number no class has", RuntimeNewObject<Canvas>(), 3, &AddHandler_Stub_21, click},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(RuntimeAddEventHandler(c.control, c.event, c.stub, c.delegate),
                     TypeMismatchException);
        // A refused binding leaves the control with nothing bound under that event.
        EXPECT_EQ(c.control->Binding(c.event), nullptr);
    }
    // A null control or a null delegate throws NilObjectException rather than
    // TypeMismatchException.
    EXPECT_THROW(RuntimeAddEventHandler(nullptr, 0, &AddHandler_Stub_0, tick), NilObjectException);
    EXPECT_THROW(RuntimeAddEventHandler(RuntimeNewObject<Timer>(), 0, &AddHandler_Stub_0, nullptr),
                 NilObjectException);
}

TEST_F(DelegateTest, AFailedCastInAHandlerReachesTheCallerOfTheEvent) {
    auto w = fixtures::OpenTestWnd();
    // Nvariables is a TextField, so this cast fails inside the handler. The IllegalCastException
    // passes through RaiseAction uncaught.
    w->onAction = [](TestWnd& self) { self.Get<PushButton>("Nvariables"); };
    try {
        w->Get<PushButton>("CalculateBtn")->RaiseAction();
        ADD_FAILURE() << "no exception";
    } catch (const IllegalCastException& e) {
        EXPECT_STREQ(e.what(), "an object of class TextField is not a PushButton");
    }
}

TEST_F(DelegateTest, AHandlerMayCloseItsOwnWindow) {
    auto w = fixtures::OpenTestWnd();
    w->onAction = [](TestWnd& self) { self.Close(); };
    auto button = w->Get<PushButton>("CalculateBtn");
    std::weak_ptr<TestWnd> watch = w;
    w.reset(); // from now on only the open-window list holds the window

    button->RaiseAction();
    // The window closed from inside its own handler survives until the handler returns, and is
    // then released and no longer found by name.
    EXPECT_TRUE(watch.expired()); // released once its handler returned
    EXPECT_EQ(_GetImplicitWindow("TestWnd.TestWnd"), nullptr);
    // The binding remains, but its target is gone, so raising again throws.
    EXPECT_THROW(button->RaiseAction(), NilObjectException);
}

} // namespace
