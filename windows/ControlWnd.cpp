#include "windows/ControlWnd.h"

#include <string_view>
#include <vector>

#include "calculator/CalculateReport.h"
#include "shell/App.h"
#include "shell/MenuItems.h"
#include "shell/Pictures.h"
#include "windows/AboutWnd.h"
#include "windows/DescriptionWnd.h"

namespace {

// The class's one declared property, so that the framework's class table knows it too.
const PropertyInfo kControlWndProps[] = {
    PropertyInfo{"dirty", PropertyType::String,
                 [](Object& o, const PropertyValue& v) { static_cast<ControlWnd&>(o).dirty = std::get<std::string>(v); },
                 [](const Object& o) -> PropertyValue { return static_cast<const ControlWnd&>(o).dirty; }},
};

constexpr std::string_view NoReportMessage = "No data. Calculate corvessa before printing.";

// The key filters' one rule: digits, control characters and the delete character pass every
// field, `fieldAlsoTakes` the field's own extra key; any other key beeps and is dropped.
template <class Extra>
bool DropUnlessAccepted(const std::string& key, Extra fieldAlsoTakes) {
    const std::int64_t code = Asc(key);
    const bool digit = StrComp(key, "0") >= 0 && StrComp(key, "9") <= 0;
    if (digit || code < 32 || code == 127 || fieldAlsoTakes()) return false;
    Beep();
    return true;
}

}  // namespace

const ClassInfo& ControlWnd::Class() {
    static const ClassInfo info = ClassInfo::Of<ControlWnd, Window>("ControlWnd.ControlWnd", kControlWndProps);
    return info;
}

// ---- Window steps ------------------------------------------------------------------------------

void ControlWnd::Layout() { _SetProperties(*this, WindowRecord()); }

void ControlWnd::CreateControls() { _CreateControls0(); }

// Allocated for this window, constructed, added under its name; from here on the control is
// only ever reached through its accessor.
template <class C>
void ControlWnd::AddNewControl(std::string_view name) {
    Ref<Object> control = __New(C::Class());
    control->Constructor();
    _AddControl(name, RuntimeCheckCast<Control>(control));
}

template <class F, class C>
void ControlWnd::BindEvent(const Ref<C>& control, int eventNumber, EventStub stub, F ControlWnd::*handler,
                           std::string_view signature) {
    RuntimeAddEventHandler(control, eventNumber, stub,
                           RuntimeCreateDelegate(Delegate::IM_Invoke<F>(), handler, Self<ControlWnd>(), signature, 1));
}

// The twelve controls in design order; stacking follows it, so StaticText3 lies over the top of
// InputFld1 and copytext over the banner. Each accessor call below is one fetch by name.
void ControlWnd::_CreateControls0() {
    AddNewControl<TextField>("Nvariables");
    _SetProperties(*Nvariables(), NvariablesRecord());
    BindEvent(Nvariables(), 9, &AddHandler_Stub_9, &ControlWnd::Nvariables_KeyDown,
              "( TextField, String ) as Boolean");

    AddNewControl<TextField>("ErrorFld");
    _SetProperties(*ErrorFld(), ErrorFldRecord());
    BindEvent(ErrorFld(), 9, &AddHandler_Stub_9, &ControlWnd::ErrorFld_KeyDown, "( TextField, String ) as Boolean");

    AddNewControl<TextArea>("InputFld1");
    _SetProperties(*InputFld1(), InputFld1Record());
    BindEvent(InputFld1(), 9, &AddHandler_Stub_9, &ControlWnd::InputFld1_KeyDown, "( TextArea, String ) as Boolean");

    AddNewControl<PushButton>("ClearBtn");
    _SetProperties(*ClearBtn(), ClearBtnRecord());
    BindEvent(ClearBtn(), 15, &AddHandler_Stub_15, &ControlWnd::ClearBtn_Action, "( PushButton )");

    AddNewControl<PushButton>("CalculateBtn");
    _SetProperties(*CalculateBtn(), CalculateBtnRecord());
    BindEvent(CalculateBtn(), 15, &AddHandler_Stub_15, &ControlWnd::CalculateBtn_Action, "( PushButton )");

    AddNewControl<Label>("StaticText1");
    _SetProperties(*StaticText1(), StaticText1Record());

    AddNewControl<Label>("StaticText3");
    _SetProperties(*StaticText3(), StaticText3Record());

    AddNewControl<Label>("StaticText2");
    _SetProperties(*StaticText2(), StaticText2Record());

    // A canvas gets its picture before its record; no record holds a backdrop.
    AddNewControl<Canvas>("Canvas1");
    Canvas1()->Backdrop(HiTitle());
    _SetProperties(*Canvas1(), Canvas1Record());

    AddNewControl<PushButton>("PrintBtn");
    _SetProperties(*PrintBtn(), PrintBtnRecord());
    BindEvent(PrintBtn(), 15, &AddHandler_Stub_15, &ControlWnd::PrintBtn_Action, "( PushButton )");

    AddNewControl<Canvas>("Canvas4");
    Canvas4()->Backdrop(Neon1());
    _SetProperties(*Canvas4(), Canvas4Record());
    BindEvent(Canvas4(), 21, &AddHandler_Stub_21, &ControlWnd::Canvas4_MouseDown,
              "( Canvas, Integer, Integer ) as Boolean");

    AddNewControl<Label>("copytext");
    _SetProperties(*copytext(), copytextRecord());
}

// ---- Control accessors -------------------------------------------------------------------------

Ref<TextField> ControlWnd::Nvariables() { return RuntimeCheckCast<TextField>(_ControlByName("Nvariables")); }
Ref<TextField> ControlWnd::ErrorFld() { return RuntimeCheckCast<TextField>(_ControlByName("ErrorFld")); }
Ref<TextArea> ControlWnd::InputFld1() { return RuntimeCheckCast<TextArea>(_ControlByName("InputFld1")); }
Ref<PushButton> ControlWnd::ClearBtn() { return RuntimeCheckCast<PushButton>(_ControlByName("ClearBtn")); }
Ref<PushButton> ControlWnd::CalculateBtn() { return RuntimeCheckCast<PushButton>(_ControlByName("CalculateBtn")); }
Ref<Label> ControlWnd::StaticText1() { return RuntimeCheckCast<Label>(_ControlByName("StaticText1")); }
Ref<Label> ControlWnd::StaticText3() { return RuntimeCheckCast<Label>(_ControlByName("StaticText3")); }
Ref<Label> ControlWnd::StaticText2() { return RuntimeCheckCast<Label>(_ControlByName("StaticText2")); }
Ref<Canvas> ControlWnd::Canvas1() { return RuntimeCheckCast<Canvas>(_ControlByName("Canvas1")); }
Ref<PushButton> ControlWnd::PrintBtn() { return RuntimeCheckCast<PushButton>(_ControlByName("PrintBtn")); }
Ref<Canvas> ControlWnd::Canvas4() { return RuntimeCheckCast<Canvas>(_ControlByName("Canvas4")); }
Ref<Label> ControlWnd::copytext() { return RuntimeCheckCast<Label>(_ControlByName("copytext")); }

// ---- Control handlers --------------------------------------------------------------------------

bool ControlWnd::Nvariables_KeyDown(TextField&, const std::string& key) {
    return DropUnlessAccepted(key, [] { return false; });  // a count has no point
}

bool ControlWnd::ErrorFld_KeyDown(TextField&, const std::string& key) {
    return DropUnlessAccepted(key, [&] { return Asc(key) == 46; });
}

bool ControlWnd::InputFld1_KeyDown(TextArea&, const std::string& key) {
    return DropUnlessAccepted(key, [&] { return key == "."; });
}

void ControlWnd::ClearBtn_Action(PushButton&) {
    Nvariables()->Text("");
    InputFld1()->Text("");
    ErrorFld()->Text("");
    dirty = "no";
    PrintBtn()->Enabled(false);
    Nvariables()->SetFocus();
}

// Every message goes into its own modal box; a stopped run (bad input, or fewer lines than
// tests) writes nothing. A report replaces the input piece by piece, each piece appended to what
// the area holds.
void ControlWnd::CalculateBtn_Action(PushButton&) {
    const CalculationOutcome outcome = CalculateReport(Nvariables()->Text(), ErrorFld()->Text(), InputFld1()->Text());
    for (const std::string& message : outcome.messages) MsgBox(message);
    if (!outcome.report) return;

    const std::vector<std::string_view> pieces = ReportPieces(outcome);
    InputFld1()->Text("");
    InputFld1()->Text(std::string(pieces.front()));
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        Ref<TextArea> area = InputFld1();
        std::string appended;
        appended.reserve(area->Text().size() + pieces[i].size());
        appended.append(area->Text()).append(pieces[i]);
        area->Text(std::move(appended));
    }
    dirty = "yes";
    PrintBtn()->Enabled(true);
}

// The first page is one block of 720 at the top; a longer report goes on, block by block, on
// further pages until the printer has drawn all of it.
void ControlWnd::PrintBtn_Action(PushButton&) {
    if (dirty == "no") {
        MsgBox(NoReportMessage);
        return;
    }
    Ref<Graphics> page = OpenPrinterDialog(nullptr, nullptr);
    if (!page) return;  // cancelled
    Ref<StyledTextPrinter> printer = InputFld1()->styledTextPrinter(page, 540);
    printer->DrawBlock(0, 0, 720);
    while (!printer->Eof()) {
        page->NextPage();
        printer->DrawBlock(0, 0, 720);
    }
}

bool ControlWnd::Canvas4_MouseDown(Canvas&, std::int64_t, std::int64_t) {
    DescriptionWnd_DescriptionWnd()->Show();
    return false;
}

// ---- Window events -----------------------------------------------------------------------------

void ControlWnd::AddMenuHandlers(const Ref<::Window>& window) {
    Ref<ControlWnd> self = RuntimeCheckCast<ControlWnd>(window);
    _AddMenuHandler("DescriptionMenuItem",
                    RuntimeCreateDelegate(Delegate::IM_Invoke<bool()>(), &ControlWnd::_DescriptionMenuItem_Action,
                                          self, "(  ) as Boolean", 0));
    _AddMenuHandler("AboutVexo", RuntimeCreateDelegate(Delegate::IM_Invoke<bool()>(), &ControlWnd::_AboutVexo_Action,
                                                       self, "(  ) as Boolean", 0));
}

void ControlWnd::Event_Close() { App()->Quit(0); }

// Only the first activation sets "no": a later one (back from another window, the print dialog
// or a message box) must not make Print refuse a report that is on screen.
void ControlWnd::Event_Activate() {
    AboutWnd_AboutWnd()->Hide();
    if (dirty.empty()) dirty = "no";
}

void ControlWnd::Event_EnableMenuItems() {
    ControlMenuItem()->Enabled(false);
    DescriptionMenuItem()->Enabled(true);
    AboutMenuItem()->Enabled(true);
}

// ---- Menu handlers -----------------------------------------------------------------------------

bool ControlWnd::_DescriptionMenuItem_Action() {
    DescriptionWnd_DescriptionWnd()->Show();
    return false;
}

bool ControlWnd::_AboutVexo_Action() {
    AboutWnd_AboutWnd()->Show();
    return false;
}

// ---- Implicit instance -------------------------------------------------------------------------

Ref<ControlWnd> ControlWnd_ControlWnd() {
    Ref<Window> window = _GetImplicitWindow("ControlWnd.ControlWnd");
    if (!window) {
        window = RuntimeNewObject<ControlWnd>();
        window->Constructor();
    }
    return RuntimeCheckCast<ControlWnd>(window);
}
