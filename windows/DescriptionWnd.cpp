#include "windows/DescriptionWnd.h"

#include "resources/ExplanationText.h"
#include "shell/MenuItems.h"
#include "windows/AboutWnd.h"
#include "windows/ControlWnd.h"

CORVESSA_DEFINE_CLASS(DescriptionWnd, Window, "DescriptionWnd.DescriptionWnd")

// ---- Window steps -----------------------------------------------------------------------------

void DescriptionWnd::Layout() { _SetProperties(*this, WindowRecord()); }

void DescriptionWnd::CreateControls() { _CreateControls0(); }

// DescribeFld2, the text the user reads, lies over DescribeFld.
void DescriptionWnd::_CreateControls0() {
    AddNewControl<TextArea>("DescribeFld", DescribeFldRecord());
    AddNewControl<TextArea>("DescribeFld2", DescribeFld2Record());
}

// ---- Window events ----------------------------------------------------------------------------

void DescriptionWnd::AddMenuHandlers(const Ref<::Window>& window) {
    AddMenuHandler(window, "ControlMenuItem", &DescriptionWnd::_ControlMenuItem_Action);
    AddMenuHandler(window, "AboutMenuItem", &DescriptionWnd::_AboutMenuItem_Action);
    AddMenuHandler(window, "Print", &DescriptionWnd::_Print_Action);
}

// The title line is bold by selection; the selection stays where it was put. The explanation
// takes the keyboard, so that the scrolling keys read it at once.
void DescriptionWnd::Event_Open() {
    DescribeFld2()->SelStart(0);
    DescribeFld2()->SelLength(static_cast<std::int64_t>(ExplanationTitleLength));
    DescribeFld2()->SelBold(true);
    DescribeFld2()->SetFocus();
}

void DescriptionWnd::Event_EnableMenuItems() {
    ControlMenuItem()->Enabled(true);
    AboutMenuItem()->Enabled(true);
}

// ---- Menu handlers ------------------------------------------------------------------------------

bool DescriptionWnd::_ControlMenuItem_Action() { return ShowAndPassOn(ControlWnd_ControlWnd()); }

bool DescriptionWnd::_AboutMenuItem_Action() { return ShowAndPassOn(AboutWnd_AboutWnd()); }

bool DescriptionWnd::_Print_Action() {
    Ref<Graphics> page = OpenPrinterDialog(nullptr, nullptr);
    if (!page) return false;
    DescribeFld2()->styledTextPrinter(page, 540)->DrawBlock(0, 0, 540);
    return false;
}
