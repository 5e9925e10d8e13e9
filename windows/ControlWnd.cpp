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
    PropertyInfo{
        "dirty", PropertyType::String,
        [](Object& o, const PropertyValue& v) {
            static_cast<ControlWnd&>(o).dirty = std::get<std::string>(v);
        },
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

} // namespace

CORVESSA_DEFINE_CLASS(ControlWnd, Window, "ControlWnd.ControlWnd", kControlWndProps)

// ---- Window steps ------------------------------------------------------------------------------

void ControlWnd::Layout() { _SetProperties(*this, WindowRecord()); }

void ControlWnd::CreateControls() { _CreateControls0(); }

// The twelve controls in design order; stacking follows it, so StaticText3 lies over the top of
// InputFld1 and copytext over the banner. From its creation on, a control is only ever reached
// through its accessor, one fetch by name per call.
void ControlWnd::_CreateControls0() {
    AddNewControl<TextField>("Nvariables", NvariablesRecord());
    Bind(Nvariables(), &ControlWnd::Nvariables_KeyDown);

    AddNewControl<TextField>("ErrorFld", ErrorFldRecord());
    Bind(ErrorFld(), &ControlWnd::ErrorFld_KeyDown);

    AddNewControl<TextArea>("InputFld1", InputFld1Record());
    Bind(InputFld1(), &ControlWnd::InputFld1_KeyDown);

    AddNewControl<PushButton>("ClearBtn", ClearBtnRecord());
    Bind(ClearBtn(), &ControlWnd::ClearBtn_Action);

    AddNewControl<PushButton>("CalculateBtn", CalculateBtnRecord());
    Bind(CalculateBtn(), &ControlWnd::CalculateBtn_Action);

    AddNewControl<Label>("StaticText1", StaticText1Record());
    AddNewControl<Label>("StaticText3", StaticText3Record());
    AddNewControl<Label>("StaticText2", StaticText2Record());
    AddNewControl<Canvas>("Canvas1", Canvas1Record(), HiTitle());

    AddNewControl<PushButton>("PrintBtn", PrintBtnRecord());
    Bind(PrintBtn(), &ControlWnd::PrintBtn_Action);

    AddNewControl<Canvas>("Canvas4", Canvas4Record(), Neon1());
    Bind(Canvas4(), &ControlWnd::Canvas4_MouseDown);

    AddNewControl<Label>("copytext", copytextRecord());
}

// ---- Control handlers --------------------------------------------------------------------------

bool ControlWnd::Nvariables_KeyDown(TextField&, const std::string& key) {
    return DropUnlessAccepted(key, [] { return false; }); // a count has no point
}

bool ControlWnd::ErrorFld_KeyDown(TextField&, const std::string& key) {
    return DropUnlessAccepted(key, [&] { return key.starts_with("."); }); // its first character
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
    const CalculationOutcome outcome =
        CalculateReport(Nvariables()->Text(), ErrorFld()->Text(), InputFld1()->Text());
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
    if (!page) return; // cancelled
    Ref<StyledTextPrinter> printer = InputFld1()->styledTextPrinter(page, 540);
    printer->DrawBlock(0, 0, 720);
    while (!printer->Eof()) {
        page->NextPage();
        printer->DrawBlock(0, 0, 720);
    }
}

bool ControlWnd::Canvas4_MouseDown(Canvas&, std::int64_t, std::int64_t) {
    return ShowAndPassOn(DescriptionWnd_DescriptionWnd());
}

// ---- Window events -----------------------------------------------------------------------------

void ControlWnd::AddMenuHandlers(const Ref<::Window>& window) {
    AddMenuHandler(window, "DescriptionMenuItem", &ControlWnd::_DescriptionMenuItem_Action);
    AddMenuHandler(window, "AboutVexo", &ControlWnd::_AboutVexo_Action);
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
    return ShowAndPassOn(DescriptionWnd_DescriptionWnd());
}

bool ControlWnd::_AboutVexo_Action() { return ShowAndPassOn(AboutWnd_AboutWnd()); }
