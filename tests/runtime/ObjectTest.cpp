/*
 * Tests for the runtime: the class registry and checked casts, exception classes seen through
 * `RuntimeException`, and how windows are built, looked up and closed. They also cover UI calls
 * made off the main thread, peers made by an installed toolkit, and framework classes used as
 * plain state: bold runs in a text area, menu lookup and file type registration. Window tests go
 * through `WindowTest`, whose TearDown closes every window left open, because implicit-window
 * lookup and the `OpenWindows` count would otherwise see windows from an earlier test.
 */
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "runtime/TestSeam.h"

namespace {

using fixtures::TestWnd;

// ---- Classes and casts ------------------------------------------------------------------------

TEST(ClassRegistryTest, FindsEveryClassByNameWithItsAncestorAndMakesObjectsOfIt) {
    // The registry has to know `TestWnd` before it can be found under "TestWnd.TestWnd", the name
    // given in its class definition rather than its C++ name.
    RegisterFrameworkClasses();
    RegisterClasses({&TestWnd::Class});
    struct Case {
        const char* name;
        const char* ancestor;
    };
    // Each class is paired with an ancestor. The loop checks that `IsA` holds one way only, so a
    // class is never `IsA` its own descendant.
    const Case cases[] = {
        {"Application", "Object"},
        {"Window", "Object"},
        {"Control", "Object"},
        {"RectControl", "Control"},
        {"TextField", "RectControl"},
        {"TextArea", "RectControl"},
        {"PushButton", "RectControl"},
        {"Label", "RectControl"},
        {"Canvas", "RectControl"},
        {"Timer", "Control"},
        {"MenuItem", "Object"},
        {"MenuBar", "MenuItem"},
        {"QuitMenuItem", "MenuItem"},
        {"AppleMenuItem", "MenuItem"},
        {"Picture", "Object"},
        {"FileType", "Object"},
        {"WeakRef", "Object"},
        {"RuntimeException", "Object"},
        {"NilObjectException", "RuntimeException"},
        {"IllegalCastException", "RuntimeException"},
        {"OutOfBoundsException", "RuntimeException"},
        {"TypeMismatchException", "RuntimeException"},
        {"UnsupportedFormatException", "RuntimeException"},
        {"FunctionNotFoundException", "RuntimeException"},
        {"StackOverflowException", "RuntimeException"},
        {"ThreadAccessingUIException", "RuntimeException"},
        {"TestWnd.TestWnd", "Window"},
    };
    for (const Case& c : cases) {
        // The same assertions run for every case, so the trace tags a failure with the class it
        // came from.
        SCOPED_TRACE(c.name);
        const ClassInfo* cls = ClassInfo::Find(c.name);
        const ClassInfo* ancestor = ClassInfo::Find(c.ancestor);
        // ASSERT ends this case before a null `ClassInfo` would be dereferenced below.
        ASSERT_NE(cls, nullptr);
        ASSERT_NE(ancestor, nullptr);
        EXPECT_EQ(cls->Name(), c.name);
        EXPECT_TRUE(cls->IsA(*ancestor));
        EXPECT_FALSE(ancestor->IsA(*cls));
        // An object made from the class reports that class, not one of its ancestors.
        EXPECT_EQ(&RuntimeNewObject(*cls)->ObjectClass(), cls);
    }
    // Timer hangs off Control directly, so it is not a RectControl even though most controls are.
    EXPECT_FALSE(Timer::Class().IsA(RectControl::Class()));
    // An unknown name gives null rather than throwing.
    EXPECT_EQ(ClassInfo::Find("NoSuchClass"), nullptr);
}

// A good cast hands back the very same object, compared by pointer, whether the target is its own
// class or an ancestor.
TEST(CheckCastTest, GivesTheObjectAsItsClassOrAnAncestorAndRefusesOthers) {
    Ref<Object> field = RuntimeNewObject<TextField>();
    EXPECT_EQ(RuntimeCheckCast<TextField>(field).get(), field.get());
    EXPECT_EQ(RuntimeCheckCast<RectControl>(field).get(), field.get());
    Ref<Window> window = RuntimeNewObject<TestWnd>();
    EXPECT_EQ(RuntimeCheckCast<TestWnd>(window).get(), window.get());

    // try/catch is used instead of EXPECT_THROW so that the runtime class and the message, which
    // names both classes, can be checked.
    try {
        RuntimeCheckCast<PushButton>(field);
        ADD_FAILURE() << "a text field was cast to a push button";
    } catch (const RuntimeException& e) {
        EXPECT_EQ(e.ObjectClass().Name(), "IllegalCastException");
        EXPECT_STREQ(e.what(), "an object of class TextField is not a PushButton");
    }
    // An object made as a plain Window cannot be cast down to TestWnd, even though TestWnd derives
    // from Window.
    EXPECT_THROW(RuntimeCheckCast<TestWnd>(Ref<Window>(RuntimeNewObject<Window>())),
                 IllegalCastException);
    // A null reference raises NilObjectException, not IllegalCastException.
    EXPECT_THROW(RuntimeCheckCast<TextField>(Ref<Object>()), NilObjectException);
}

// Throws E and catches it through the base class. The reported class must still be E's, and
// `Clone` must give a copy of E's class with the same `Message`.
template <class E>
void ExpectKeepsClassAndMessage(std::string_view name) {
    SCOPED_TRACE(name);
    try {
        throw E("what failed");
    } catch (const RuntimeException& e) {
        EXPECT_EQ(e.ObjectClass().Name(), name);
        EXPECT_STREQ(e.what(), "what failed");
        Ref<RuntimeException> copy = e.Clone();
        EXPECT_EQ(&copy->ObjectClass(), &E::Class());
        EXPECT_EQ(copy->Message, "what failed");
    }
}

TEST(ExceptionTest, CaughtAsRuntimeExceptionTheyKeepTheirClassAndMessage) {
    ExpectKeepsClassAndMessage<RuntimeException>("RuntimeException");
    ExpectKeepsClassAndMessage<NilObjectException>("NilObjectException");
    ExpectKeepsClassAndMessage<IllegalCastException>("IllegalCastException");
    ExpectKeepsClassAndMessage<OutOfBoundsException>("OutOfBoundsException");
    ExpectKeepsClassAndMessage<TypeMismatchException>("TypeMismatchException");
    ExpectKeepsClassAndMessage<UnsupportedFormatException>("UnsupportedFormatException");
    ExpectKeepsClassAndMessage<FunctionNotFoundException>("FunctionNotFoundException");
    ExpectKeepsClassAndMessage<StackOverflowException>("StackOverflowException");
    ExpectKeepsClassAndMessage<ThreadAccessingUIException>("ThreadAccessingUIException");
}

// ---- Windows --------------------------------------------------------------------------------

class WindowTest : public ::testing::Test {
protected:
    void TearDown() override { fixtures::CloseAllWindows(); }
};

// `RuntimeNewObject` only makes the object: no builder step has run, it is not open and implicit
// lookup cannot find it. `Constructor` must be called to open it, as `OpenTestWnd` does.
TEST_F(WindowTest, ANewObjectIsNotConstructed) {
    auto w = RuntimeNewObject<TestWnd>();
    EXPECT_TRUE(w->log.empty());
    EXPECT_FALSE(w->IsOpen());
    EXPECT_TRUE(w->Controls().empty());
    EXPECT_EQ(_GetImplicitWindow("TestWnd.TestWnd"), nullptr);
}

// `Constructor` runs `Layout`, `CreateControls` and `AddMenuHandlers`, then raises Open. The title
// 'Corvessa', the 3-character limit and the 4000 period all come from the fixture records.
TEST_F(WindowTest, ConstructorRaisesLayoutCreateControlsAddMenuHandlersThenOpen) {
    auto w = fixtures::OpenTestWnd();
    EXPECT_EQ(w->log, (std::vector<std::string>{"Layout", "CreateControls", "AddMenuHandlers",
                                                "Event_Open"}));
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(w->Title(), "Corvessa");
    // No toolkit is installed in this test, so nothing gets a peer.
    EXPECT_EQ(w->GetPeer(), nullptr); // no toolkit
    std::vector<std::string> names;
    // `Controls` keeps creation order.
    for (const Ref<Control>& c : w->Controls()) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Nvariables", "InputFld1", "CalculateBtn",
                                               "StaticText1", "Canvas4", "Timer1"}));
    EXPECT_EQ(w->Get<TextField>("Nvariables")->MaximumCharactersAllowed(), 3);
    EXPECT_EQ(w->Get<Timer>("Timer1")->Period(), 4000);
    EXPECT_NE(w->MenuHandler("AboutMenuItem"), nullptr);
}

TEST_F(WindowTest, NewControlsBelongToTheWindowAndAreFoundByTheirName) {
    auto w = fixtures::OpenTestWnd();
    // `_New_` makes an object already owned by `w`, but it is not in the window's control list and
    // has no name until `_AddControl`.
    Ref<Object> object = w->_New_(PushButton::Class());
    auto button = RuntimeCheckCast<PushButton>(object);
    EXPECT_EQ(button->OwnerWindow(), w);
    EXPECT_EQ(w->_ControlByName("ClearBtn"), nullptr);

    w->_AddControl("ClearBtn", button);
    EXPECT_EQ(w->_ControlByName("ClearBtn"), button);
    EXPECT_EQ(button->Name(), "ClearBtn");
    // The first control created is the front of `Controls`.
    EXPECT_EQ(w->_ControlByName("Nvariables"), w->Controls().front());
    // `Get` finds "ClearBtn", but it is a PushButton, so the cast to TextField raises
    // IllegalCastException. A missing name raises NilObjectException instead.
    EXPECT_THROW(w->Get<TextField>("ClearBtn"), IllegalCastException);
    EXPECT_THROW(w->Get<TextField>("NoSuchControl"), NilObjectException);
    EXPECT_THROW(w->_AddControl("Nothing", nullptr), NilObjectException);
}

// `_GetImplicitWindow` matches the object's own registered class name only. Hiding a window keeps
// it findable, closing it does not, and a window opened later takes its place.
TEST_F(WindowTest, ImplicitWindowFindsTheOpenWindowHiddenOrShownButNotAClosedOne) {
    EXPECT_EQ(_GetImplicitWindow("TestWnd.TestWnd"), nullptr);
    auto w = fixtures::OpenTestWnd();
    EXPECT_EQ(_GetImplicitWindow("TestWnd.TestWnd"), w);
    EXPECT_EQ(_GetImplicitWindow("Window"), nullptr); // by the object's own class only

    w->Hide();
    EXPECT_FALSE(w->Visible());
    EXPECT_EQ(_GetImplicitWindow("TestWnd.TestWnd"), w);
    w->Show();
    EXPECT_TRUE(w->Visible());

    w->Close();
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(_GetImplicitWindow("TestWnd.TestWnd"), nullptr);
    auto next = fixtures::OpenTestWnd();
    EXPECT_EQ(_GetImplicitWindow("TestWnd.TestWnd"), next);
    EXPECT_NE(next, w);
}

// `onClose` calls `Close` again from inside Close. The log holds a single Event_Close, so the
// nested call raises nothing a second time.
TEST_F(WindowTest, ClosingFromItsOwnCloseEventClosesOnce) {
    auto w = fixtures::OpenTestWnd();
    w->onClose = [](TestWnd& self) { self.Close(); };
    // Clearing the log leaves only what closing adds.
    w->log.clear();
    w->Close();
    EXPECT_EQ(w->log, std::vector<std::string>{"Event_Close"});
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(_GetImplicitWindow("TestWnd.TestWnd"), nullptr);
    // Handlers registered in `AddMenuHandlers` are removed when the window closes.
    EXPECT_EQ(w->MenuHandler("AboutMenuItem"), nullptr); // its registrations went with it
}

// Each call runs on a new thread and must raise ThreadAccessingUIException. Any other exception is
// recorded with a prefix so its text shows in the failure, and no exception at all leaves `raised`
// empty, which fails `ends_with`.
TEST_F(WindowTest, UIOperationsOffTheMainThreadRaiseThreadAccessingUIException) {
    auto w = fixtures::OpenTestWnd();
    auto field = w->Get<TextField>("Nvariables");
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"a property setter", [&] { field->Left(1); }},
        {"Text", [&] { field->Text("7"); }},
        {"_SetProperties", [&] { _SetProperties(*field, Record{Int("Left", 1)}); }},
        {"Window.Constructor", [] { RuntimeNewObject<TestWnd>()->Constructor(); }},
        {"_New_", [&] { w->_New_(Label::Class()); }},
        {"a control's Constructor", [] { RuntimeNewObject<PushButton>()->Constructor(); }},
        {"_AddControl", [&] { w->_AddControl("Extra", RuntimeNewObject<Label>()); }},
        {"Backdrop", [&] { w->Get<Canvas>("Canvas4")->Backdrop(RuntimeNewObject<Picture>()); }},
        {"Show", [&] { w->Show(); }},
        {"RuntimeAddEventHandler",
         [&] {
             // Registering an event handler counts as a UI operation too.
             RuntimeAddEventHandler(
                 field, 9, &AddHandler_Stub_9,
                 RuntimeCreateDelegate(Delegate::IM_Invoke<bool(TextField&, const std::string&)>(),
                                       &TestWnd::Nvariables_KeyDown, w,
                                       "( TextField, String ) as Boolean", 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string raised;
        // `join` finishes before `raised` is read, so capturing it by reference here is sound.
        std::thread([&] {
            try {
                c.call();
            } catch (const ThreadAccessingUIException& e) {
                raised = e.what();
            } catch (const std::exception& e) {
                raised = std::string("another exception: ") + e.what();
            }
        }).join();
        EXPECT_TRUE(raised.ends_with("was called from a thread other than the main thread"))
            << raised;
    }
    // None of the refused calls took effect: Left is still 241 from the record, there are still
    // six controls and no backdrop, and the refused `Constructor` opened no second window.
    EXPECT_EQ(field->Left(), 241);
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(w->Controls().size(), 6u);
    EXPECT_EQ(w->Get<Canvas>("Canvas4")->Backdrop(), nullptr);
    EXPECT_EQ(Window::OpenWindows().size(), 1u);
}

// Counts the peers it made that are still alive: a toolkit's widgets.
class CountingToolkit : public Toolkit {
public:
    // Each `CountedPeer` increments `live` when made and decrements it when destroyed, so `live`
    // is the number of peers alive. Peers hold a reference to it, so the toolkit must outlive
    // them.
    int live = 0;
    std::unique_ptr<Peer> CreatePeer(Object&) override {
        return std::make_unique<CountedPeer>(live);
    }

private:
    struct CountedPeer : Peer {
        explicit CountedPeer(int& live) : live(live) { ++live; }
        ~CountedPeer() override { --live; }
        void Changed(Prop) override {}
        int& live;
    };
};

// A timer class as the program generates one: its Constructor does nothing of the framework's,
// and it sits on its window through `_PaneChild`.
class WrappedTimer : public Timer, public _PaneChild {
    // Its empty `Constructor` skips the framework's setup. The window link goes only through the
    // `_PaneChild` overrides, and the class is registered as "_wrapper_Timer1" with Timer as
    // ancestor.
    CORVESSA_OBJECT(WrappedTimer)
public:
    void Constructor() override {}
    void _SetWindow(const Ref<::Window>& window) override { owner_ = window; }
    Ref<::Window> Window() override { return owner_.lock(); }
    std::int64_t _Index() override { return index_; }
    void _SetIndex(std::int64_t index) override { index_ = index; }

private:
    // The owner is held weakly, so the timer does not keep its window alive, and `Window()` gives
    // null once the window is gone.
    std::weak_ptr<::Window> owner_;
    std::int64_t index_ = 0;
};
const ClassInfo& WrappedTimer::Class() {
    static const ClassInfo info = ClassInfo::Of<WrappedTimer, Timer>("_wrapper_Timer1");
    return info;
}

class ToolkitWindowTest : public WindowTest {
protected:
    // The toolkit is installed before any window is made. TearDown closes windows before
    // uninstalling it, so every peer is destroyed while `toolkit_` and its counter still exist.
    void SetUp() override { SetToolkit(&toolkit_); }
    void TearDown() override {
        WindowTest::TearDown();
        SetToolkit(nullptr);
    }
    CountingToolkit toolkit_;
};

TEST_F(ToolkitWindowTest, EveryControlOnAWindowHasAPeerUntilTheWindowCloses) {
    auto w = fixtures::OpenTestWnd();
    // Seven peers: one for the window and one for each of its six controls.
    EXPECT_EQ(toolkit_.live, 7); // the window and its six controls
    // The wrapped timer's `Constructor` does nothing, yet after `_New_` and `_AddControl` it has a
    // peer, and the window reached it through `_SetWindow`.
    auto timer = RuntimeCheckCast<WrappedTimer>(w->_New_(WrappedTimer::Class()));
    timer->Constructor();
    w->_AddControl("Timer2", timer);
    EXPECT_NE(timer->GetPeer(), nullptr);
    EXPECT_EQ(timer->Window(), w);
    EXPECT_EQ(toolkit_.live, 8);

    w->Close();
    // Closing destroys the window's peer together with every control's, including the added
    // timer's.
    EXPECT_EQ(toolkit_.live, 0);
}

// ---- Framework classes as state -----------------------------------------------------------------

TEST(TextAreaTest, SelBoldKeepsBoldRunsOfTheSelections) {
    // Each op selects `start`/`length` and then sets or clears bold. `BoldRuns` gives merged
    // (start, length) runs in order of start. For example, bold 0+10 followed by plain 3+2 leaves
    // {0,3} and {5,5}, and a start of -4 with length 3 is taken from 0, giving {0,3}.
    struct Op {
        std::int64_t start, length;
        bool bold;
    };
    using Runs = std::vector<std::pair<std::int64_t, std::int64_t>>;
    struct Case {
        const char* name;
        std::vector<Op> ops;
        Runs runs;
    };
    const Case cases[] = {
        {"one range", {{0, 5, true}}, {{0, 5}}},
        {"overlapping ranges merge", {{0, 5, true}, {3, 5, true}}, {{0, 8}}},
        {"touching ranges merge", {{3, 3, true}, {0, 3, true}}, {{0, 6}}},
        {"apart ranges stay apart", {{4, 2, true}, {0, 2, true}}, {{0, 2}, {4, 2}}},
        {"plain inside bold splits the run", {{0, 10, true}, {3, 2, false}}, {{0, 3}, {5, 5}}},
        {"plain over everything clears", {{2, 2, true}, {6, 2, true}, {0, 10, false}}, {}},
        {"an empty selection changes nothing", {{0, 5, true}, {2, 0, false}}, {{0, 5}}},
        {"a negative start counts from 0", {{-4, 3, true}}, {{0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto area = RuntimeNewObject<TextArea>();
        // Ten digits plus "\r" give every case room for ranges up to 10.
        area->Text("0123456789\r");
        for (const Op& op : c.ops) {
            area->SelStart(op.start);
            area->SelLength(op.length);
            area->SelBold(op.bold);
        }
        Runs runs;
        for (const TextArea::StyleRun& r : area->BoldRuns()) runs.emplace_back(r.start, r.length);
        EXPECT_EQ(runs, c.runs);
    }

    // The `SelBold` getter is true only when the whole selection is bold. With runs {0,3} and
    // {5,5}: 2+2 covers plain 3 and 4, so it is false, 0+10 is false, and the empty 4+0 is false.
    auto area = RuntimeNewObject<TextArea>();
    area->SelStart(0);
    area->SelLength(10);
    area->SelBold(true);
    area->SelStart(3);
    area->SelLength(2);
    area->SelBold(false);
    const std::pair<std::int64_t, std::int64_t> selections[] = {
        {0, 3}, {5, 5}, {2, 2}, {0, 10}, {4, 0}};
    const bool bold[] = {true, true, false, false, false};
    for (std::size_t i = 0; i < std::size(selections); ++i) {
        area->SelStart(selections[i].first);
        area->SelLength(selections[i].second);
        EXPECT_EQ(area->SelBold(), bold[i]) << selections[i].first << "+" << selections[i].second;
    }
}

// Runs and a selection kept from the old text could lie past the new one's end.
TEST(TextAreaTest, ANewTextDropsTheBoldRunsAndKeepsTheSelectionInsideIt) {
    // Setting Text drops every bold run and clamps the selection to the new text. Start goes no
    // further than its length and the selection length to what remains: 1+5 on "abc" becomes 1+2,
    // and a start of 8 becomes 3+0.
    struct Case {
        const char* name;
        std::int64_t start, length;
        const char* text;
        std::int64_t newStart, newLength;
    };
    const Case cases[] = {
        {"inside the new text: kept", 1, 1, "abc", 1, 1},
        {"running past its end: cut there", 1, 5, "abc", 1, 2},
        {"starting past its end: at its end, empty", 8, 2, "abc", 3, 0},
        {"counted in characters, not bytes", 2, 8, "\xC3\xA4\xC3\xB6\xC3\xBC", 2, 1},
        {"an empty text", 4, 3, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto area = RuntimeNewObject<TextArea>();
        area->Text("0123456789");
        area->SelStart(c.start);
        area->SelLength(c.length);
        area->SelBold(true);
        area->Text(c.text);
        EXPECT_TRUE(area->BoldRuns().empty());
        EXPECT_EQ(area->SelStart(), c.newStart);
        EXPECT_EQ(area->SelLength(), c.newLength);
        // The selection is plain again, because the runs went with the old text.
        EXPECT_FALSE(area->SelBold());
    }
}

// A peer tells bold on the selection from the font's own Bold by the property it is told of.
TEST(TextAreaTest, SelBoldAndTheFontsBoldReachThePeerAsDifferentProperties) {
    // Each Prop it is told of is appended to `told`.
    struct RecordingPeer : Peer {
        explicit RecordingPeer(std::vector<Prop>& told) : told(told) {}
        void Changed(Prop property) override { told.push_back(property); }
        std::vector<Prop>& told;
    };
    std::vector<Prop> told;
    auto area = RuntimeNewObject<TextArea>();
    area->Text("0123456789");
    area->SelLength(4);
    // The peer is installed after the text and selection are set, so only the two bold changes
    // below are recorded.
    area->SetPeer(std::make_unique<RecordingPeer>(told));
    area->SelBold(true);
    EXPECT_EQ(told, std::vector<Prop>{Prop::SelBold});
    told.clear();
    area->Bold(true);
    EXPECT_EQ(told, std::vector<Prop>{Prop::Bold});
}

TEST(MenuTest, ItemsAreFoundByNameAmongChildrenOrAtAnyDepth) {
    // Sets the item's Name and its Value (the caption) and gives the item back, so each one is
    // made in a single line.
    auto Item = [](Ref<MenuItem> item, const char* name, const char* caption) {
        item->Name(name);
        item->Value(caption);
        return item;
    };
    auto bar = RuntimeNewObject<MenuBar>();
    auto file = Item(RuntimeNewObject<MenuItem>(), "FileMenu", "File");
    auto quit = Item(RuntimeNewObject<QuitMenuItem>(), "FileQuit", "Quit");
    auto window = Item(RuntimeNewObject<MenuItem>(), "WindowMenu", "Window");
    auto more = Item(RuntimeNewObject<MenuItem>(), "MoreMenu", "More");
    auto about = Item(RuntimeNewObject<MenuItem>(), "AboutMenuItem", "About");
    // The tree is bar → File(Quit) and Window(More(About)), so About sits three levels below the
    // bar.
    bar->AddMenu(file);
    file->AddMenu(quit);
    bar->AddMenu(window);
    window->AddMenu(more);
    more->AddMenu(about);

    EXPECT_EQ(bar->Children(), (std::vector<Ref<MenuItem>>{file, window}));
    EXPECT_EQ(bar->Child("WindowMenu"), window);
    // `Child` looks at direct children only, while `_Lookup` searches every depth below the item
    // it is called on.
    EXPECT_EQ(bar->Child("FileQuit"), nullptr); // not a direct child
    EXPECT_EQ(bar->_Lookup("FileQuit"), quit);
    EXPECT_EQ(bar->_Lookup("AboutMenuItem"), about);
    // The Window menu's subtree holds More and About, not Quit, so a lookup there finds nothing.
    EXPECT_EQ(window->_Lookup("FileQuit"), nullptr);
    EXPECT_EQ(bar->_Lookup("About"), nullptr); // by name, never by caption
    EXPECT_THROW(bar->AddMenu(nullptr), NilObjectException);
}

// A registration holds what the type handed over: Name, MacCreator, MacType, Extensions, UTI.
TEST(FileTypeTest, RegistersOnceAndASetterOrTheTypesEndWithdrawsTheRegistration) {
    using Registered = std::vector<std::vector<std::string>>;
    // Registrations are global, so the test needs an empty registry to start from.
    ASSERT_EQ(RegisteredFileTypes(), Registered{});
    auto type = RuntimeNewObject<FileType>();
    type->Name("text");
    type->MacType("TEXT");
    type->MacCreator("R*ch");
    type->Imported(true);
    EXPECT_EQ(RegisteredFileTypes(), Registered{}) << "setting fields registers nothing";

    // `ToText` gives the Name and registers the type the first time only. The entry order puts
    // MacCreator "R*ch" before MacType "TEXT".
    EXPECT_EQ(type->ToText(), "text");
    EXPECT_EQ(type->ToText(), "text"); // registered already: nothing is handed over again
    EXPECT_EQ(RegisteredFileTypes(), (Registered{{"text", "R*ch", "TEXT", "", ""}}));

    type->Extensions("txt");
    // Changing any field withdraws the registration. The next `ToText` registers again with the
    // new Extensions.
    EXPECT_EQ(RegisteredFileTypes(), Registered{}) << "a setter withdraws the registration";
    type->ToText();
    EXPECT_EQ(RegisteredFileTypes(), (Registered{{"text", "R*ch", "TEXT", "txt", ""}}));

    // Dropping the test's only reference ends the type, and its registration goes with it.
    type.reset();
    EXPECT_EQ(RegisteredFileTypes(), Registered{}) << "a type that is gone is registered no more";
}

} // namespace
