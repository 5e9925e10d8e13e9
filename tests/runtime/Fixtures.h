#pragma once
// What the runtime tests and the record fuzzer share: records as the program writes them, and a
// window class built the way the program's windows are (its record in `Layout`, its controls
// created, fetched back by name and bound in `CreateControls`). No toolkit is installed, so
// nothing has a peer.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Classes.h"
#include "runtime/Delegate.h"
#include "runtime/Exceptions.h"
#include "runtime/Record.h"

// Tables of entries, laid out by hand.
// clang-format off

namespace fixtures {

inline constexpr std::int64_t kNoArray = -2147483648LL;

// The calculator window's record of `Nvariables`: 41 entries, 574 bytes.
inline const Record& NvariablesRecord() {
    static const Record r{
        Str("Name", "Nvariables"), Int("Index", kNoArray), Int("Left", 241), Int("Top", 118),
        Int("Width", 50), Int("Height", 20), Bool("LockLeft", true), Bool("LockTop", true),
        Bool("LockRight", true), Bool("LockBottom", true), Int("TabIndex", 0), Int("TabPanelIndex", 0),
        Bool("TabStop", true), Bool("AllowAutoDeactivate", true), Colour("BackgroundColor", 0xff, 0xff, 0xff),
        Bool("HasBorder", true), Bool("Enabled", true), Str("Format", ""), Str("Tooltip", ""),
        Bool("Password", false), Colour("TextColor", 0, 0, 0), Bool("Transparent", true),
        Bool("AllowFocusRing", true), Bool("Visible", true), Str("FontName", "System"),
        Single("FontSize", 12.0f), Unit("FontUnit", 0), Bool("Bold", false), Bool("Italic", false),
        Bool("Underline", false), Str("Hint", ""), Str("Value", ""), Bool("AllowTabs", false),
        Enum("TextAlignment", 1), Bool("AllowSpellChecking", false), Int("MaximumCharactersAllowed", 3),
        Str("ValidationMask", "###"), Bool("ReadOnly", false), Str("DataSource", ""), Str("DataField", ""),
        Str("InitialParent", "")};
    return r;
}

// The calculator window's own record: 22 entries, 375 bytes.
inline const Record& WindowRecord() {
    static const Record r{
        Int("Width", 575), Int("Height", 450), Int("MinimumWidth", 64), Int("MinimumHeight", 64),
        Int("MaximumWidth", 500), Int("MaximumHeight", 500), Enum("Type", 0), Str("Title", "Corvessa"),
        Bool("HasCloseButton", true), Bool("HasMaximizeButton", false), Bool("HasMinimizeButton", false),
        Bool("HasFullScreenButton", false), Bool("Resizeable", false), Bool("Composite", false),
        Int("MacProcID", 0), Bool("FullScreen", false), Enum("DefaultLocation", 0), Bool("Visible", true),
        Bool("HasBackgroundColor", true), Colour("BackgroundColor", 0xff, 0xff, 0xff),
        Bool("MenuBarVisible", true), Bool("LiveResize", false)};
    return r;
}

// `InputFld1`, a text area: 46 entries, 680 bytes.
inline const Record& TextAreaRecord() {
    static const Record r{
        Str("Name", "InputFld1"), Int("Index", kNoArray), Int("Left", 20), Int("Top", 210),
        Int("Width", 425), Int("Height", 218), Bool("LockLeft", true), Bool("LockTop", true),
        Bool("LockRight", true), Bool("LockBottom", true), Int("TabIndex", 2), Int("TabPanelIndex", 0),
        Bool("TabStop", true), Bool("AllowAutoDeactivate", true), Colour("BackgroundColor", 0xff, 0xff, 0xff),
        Bool("HasBorder", true), Bool("Enabled", true), Str("Format", ""), Str("Tooltip", ""),
        Bool("HideSelection", true), Dbl("LineHeight", 0.0), Dbl("LineSpacing", 1.0),
        Bool("Multiline", true), Bool("HasHorizontalScrollbar", true), Bool("HasVerticalScrollbar", true),
        Bool("AllowStyledText", true), Colour("TextColor", 0, 0, 0), Bool("Transparent", true),
        Bool("AllowFocusRing", false), Bool("Visible", true), Bool("Bold", false), Bool("Italic", false),
        Str("FontName", "Courier"), Single("FontSize", 10.0f), Unit("FontUnit", 0), Bool("Underline", false),
        Str("Value", ""), Bool("AllowTabs", false), Enum("TextAlignment", 0), Bool("AllowSpellChecking", false),
        Int("MaximumCharactersAllowed", 0), Str("ValidationMask", ""), Bool("ReadOnly", false),
        Str("DataSource", ""), Str("DataField", ""), Str("InitialParent", "")};
    return r;
}

// `CalculateBtn`: 29 entries, 389 bytes.
inline const Record& PushButtonRecord() {
    static const Record r{
        Str("Name", "CalculateBtn"), Int("Index", kNoArray), Int("Left", 470), Int("Top", 285),
        Int("Width", 80), Int("Height", 43), Bool("LockLeft", true), Bool("LockTop", true),
        Bool("LockRight", true), Bool("LockBottom", true), Int("TabIndex", 4), Int("TabPanelIndex", 0),
        Bool("TabStop", false), Bool("AllowAutoDeactivate", true), Enum("MacButtonStyle", 0),
        Bool("Cancel", false), Str("Caption", "Calculate"), Bool("Default", true), Bool("Enabled", true),
        Str("Tooltip", ""), Bool("Transparent", true), Bool("Visible", true), Str("FontName", "System"),
        Single("FontSize", 12.0f), Unit("FontUnit", 0), Bool("Bold", false), Bool("Italic", false),
        Bool("Underline", false), Str("InitialParent", "")};
    return r;
}

// `StaticText1`: 32 entries, 451 bytes.
inline const Record& LabelRecord() {
    static const Record r{
        Str("Name", "StaticText1"), Int("Index", kNoArray), Int("Left", 34), Int("Top", 118),
        Int("Width", 182), Int("Height", 20), Bool("LockLeft", false), Bool("LockTop", false),
        Bool("LockRight", false), Bool("LockBottom", false), Int("TabIndex", 5), Int("TabPanelIndex", 0),
        Bool("TabStop", false), Bool("AllowAutoDeactivate", true), Bool("Enabled", true), Str("Tooltip", ""),
        Bool("Multiline", false), Bool("Selectable", false), Enum("TextAlignment", 0),
        Colour("TextColor", 0x00, 0x64, 0x00), Bool("Transparent", false),
        Str("Value", "Number of tests conducted:"), Bool("Visible", true), Bool("Bold", true),
        Bool("Italic", false), Str("FontName", "System"), Bool("Underline", false), Single("FontSize", 12.0f),
        Unit("FontUnit", 0), Str("DataSource", ""), Str("DataField", ""), Str("InitialParent", "")};
    return r;
}

// `Canvas4`, with `Transparent` twice: 24 entries, 322 bytes.
inline const Record& CanvasRecord() {
    static const Record r{
        Str("Name", "Canvas4"), Int("Index", kNoArray), Int("Left", 474), Int("Top", 209), Int("Width", 53),
        Int("Height", 64), Bool("LockLeft", false), Bool("LockTop", false), Bool("LockRight", false),
        Bool("LockBottom", false), Int("TabIndex", 11), Int("TabPanelIndex", 0), Bool("TabStop", false),
        Bool("AllowAutoDeactivate", true), Bool("Enabled", true), Str("Tooltip", ""),
        Bool("AllowFocusRing", true), Bool("Visible", true), Bool("AllowFocus", false),
        Bool("AllowTabs", false), Bool("Transparent", true), Bool("DoubleBuffer", false),
        Bool("Transparent", true), Str("InitialParent", "")};
    return r;
}

// The About window's timer: 2 entries, 31 bytes.
inline const Record& TimerRecord() {
    static const Record r{Int("Period", 4000), Enum("RunMode", 1)};
    return r;
}

// A window class of the program's kind. Its controls, in creation order: `Nvariables`
// (TextField), `InputFld1` (TextArea), `CalculateBtn` (PushButton), `StaticText1` (Label),
// `Canvas4` (Canvas), `Timer1` (Timer); every control but the label has its event bound to a
// handler that logs the call and gives back `answer`.
class TestWnd : public Window {
    CORVESSA_OBJECT(TestWnd)
public:
    std::vector<std::string> log;
    bool answer = false;
    std::function<void(TestWnd&)> onAction;  // what the button's handler does besides logging
    std::function<void(TestWnd&)> onClose;

    void Layout() override {
        log.push_back("Layout");
        _SetProperties(*this, WindowRecord());
    }
    void CreateControls() override {
        log.push_back("CreateControls");
        AddNewControl<TextField>("Nvariables", NvariablesRecord());
        Bind(Get<TextField>("Nvariables"), &TestWnd::Nvariables_KeyDown);
        AddNewControl<TextArea>("InputFld1", TextAreaRecord());
        Bind(Get<TextArea>("InputFld1"), &TestWnd::InputFld1_KeyDown);
        AddNewControl<PushButton>("CalculateBtn", PushButtonRecord());
        Bind(Get<PushButton>("CalculateBtn"), &TestWnd::CalculateBtn_Action);
        AddNewControl<Label>("StaticText1", LabelRecord());
        AddNewControl<Canvas>("Canvas4", CanvasRecord());
        Bind(Get<Canvas>("Canvas4"), &TestWnd::Canvas4_MouseDown);
        AddNewControl<Timer>("Timer1", TimerRecord());
        Bind(Get<Timer>("Timer1"), &TestWnd::Timer1_Action);
    }
    void AddMenuHandlers(const Ref<Window>& window) override {
        log.push_back("AddMenuHandlers");
        AddMenuHandler(window, "AboutMenuItem", &TestWnd::_AboutMenuItem_Action);
    }
    void Event_Open() override { log.push_back("Event_Open"); }
    void Event_Close() override {
        log.push_back("Event_Close");
        if (onClose) onClose(*this);
    }

    bool Nvariables_KeyDown(TextField& field, const std::string& key) {
        return Logged(field.Name() + " KeyDown " + key);
    }
    bool InputFld1_KeyDown(TextArea& area, const std::string& key) {
        return Logged(area.Name() + " KeyDown " + key);
    }
    void CalculateBtn_Action(PushButton& button) {
        Logged(button.Name() + " Action");
        if (onAction) onAction(*this);
    }
    bool Canvas4_MouseDown(Canvas& canvas, std::int64_t x, std::int64_t y) {
        return Logged(canvas.Name() + " MouseDown " + std::to_string(x) + " " + std::to_string(y));
    }
    void Timer1_Action(Timer& timer) { Logged(timer.Name() + " Action"); }
    bool _AboutMenuItem_Action() { return Logged("AboutMenuItem"); }

    // The control accessor pattern: looked up by name and cast every time.
    template <class C>
    Ref<C> Get(std::string_view name) const {
        return ControlNamed<C>(name);
    }

private:
    bool Logged(std::string entry) {
        log.push_back(std::move(entry));
        return answer;
    }
};

inline CORVESSA_DEFINE_CLASS(TestWnd, Window, "TestWnd.TestWnd")

// A new, open test window, built as the framework builds one.
inline Ref<TestWnd> OpenTestWnd() {
    auto w = RuntimeNewObject<TestWnd>();
    w->Constructor();
    return w;
}

// Closes every window a test left open, so that each test starts with none.
inline void CloseAllWindows() {
    while (!Window::OpenWindows().empty()) {
        Ref<Window> w = Window::OpenWindows().back();
        w->Close();
    }
}

}  // namespace fixtures
// clang-format on
