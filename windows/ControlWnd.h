#pragma once
// The calculator window: the user types the number of tests, the experimentwise error rate and
// the p values, one per line; Calculate replaces the p values with the report of the
// calculation core (CalculateReport.h), Print prints it and Clear empties the window.
//
//   button press -> event 15 -> stub -> delegate -> CalculateBtn_Action
//     -> control accessors (looked up by name, never kept) -> CalculateReport
//     -> its messages into modal boxes, or its report into InputFld1 piece by piece
//     -> dirty "yes", PrintBtn on
//
// The window and its twelve controls take their design values from the records of
// ControlWndRecords.cpp; every control is reached through its accessor.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/Framework.h"

// The author line that the label `copytext` shows across the banner.
inline constexpr std::string_view AuthorLine =
    "Corvessa 2.0 \u2014 critical values for multiple tests";

class ControlWnd : public Window {
    CORVESSA_OBJECT(ControlWnd)
public:
    // The report flag: "" until the window is first activated, "no" while there is no report to
    // print, "yes" once a complete report stands in InputFld1. Print tests it against "no".
    std::string dirty;

    // Window steps: the window's record, then its controls.
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    // Control accessors: each looks its control up by name and verifies its class.
    CORVESSA_CONTROL(TextField, Nvariables)
    CORVESSA_CONTROL(TextField, ErrorFld)
    CORVESSA_CONTROL(TextArea, InputFld1)
    CORVESSA_CONTROL(PushButton, ClearBtn)
    CORVESSA_CONTROL(PushButton, CalculateBtn)
    CORVESSA_CONTROL(Label, StaticText1)
    CORVESSA_CONTROL(Label, StaticText3)
    CORVESSA_CONTROL(Label, StaticText2)
    CORVESSA_CONTROL(Canvas, Canvas1)
    CORVESSA_CONTROL(PushButton, PrintBtn)
    CORVESSA_CONTROL(Canvas, Canvas4)
    CORVESSA_CONTROL(Label, copytext)

    // Control handlers. A key filter returns true to drop the key.
    bool Nvariables_KeyDown(TextField& field, const std::string& key);
    bool ErrorFld_KeyDown(TextField& field, const std::string& key);
    bool InputFld1_KeyDown(TextArea& area, const std::string& key);
    void ClearBtn_Action(PushButton& button);
    void CalculateBtn_Action(PushButton& button);
    void PrintBtn_Action(PushButton& button);
    bool Canvas4_MouseDown(Canvas& canvas, std::int64_t x, std::int64_t y);

    // Window events.
    void AddMenuHandlers(const Ref<::Window>& window) override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_EnableMenuItems() override;

    // Menu handlers, registered by item name.
    bool _DescriptionMenuItem_Action();
    bool _AboutVexo_Action();

    // The design-time records of the window and its controls, each encoded once per process.
    static const Record& WindowRecord();
    static const Record& NvariablesRecord();
    static const Record& ErrorFldRecord();
    static const Record& InputFld1Record();
    static const Record& ClearBtnRecord();
    static const Record& CalculateBtnRecord();
    static const Record& StaticText1Record();
    static const Record& StaticText3Record();
    static const Record& StaticText2Record();
    static const Record& Canvas1Record();
    static const Record& PrintBtnRecord();
    static const Record& Canvas4Record();
    static const Record& copytextRecord();
};

// The calculator window's implicit instance: the open one, else a new one, which shows itself.
inline Ref<ControlWnd> ControlWnd_ControlWnd() { return ImplicitInstance<ControlWnd>(); }
