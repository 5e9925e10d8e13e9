#include "windows/DescriptionWnd.h"

#include "windows/ControlWnd.h"
#include "resources/ExplanationText.h"
#include "shell/MenuItems.h"
#include "windows/AboutWnd.h"

const ClassInfo& DescriptionWnd::Class() {
    static const ClassInfo info = ClassInfo::Of<DescriptionWnd, Window>("DescriptionWnd.DescriptionWnd");
    return info;
}

Ref<DescriptionWnd> DescriptionWnd_DescriptionWnd() {
    Ref<Window> window = _GetImplicitWindow(DescriptionWnd::Class().Name());
    if (!window) {
        window = RuntimeNewObject<DescriptionWnd>();
        window->Constructor();
    }
    return RuntimeCheckCast<DescriptionWnd>(window);
}

// ---- Window events ----------------------------------------------------------------------------

void DescriptionWnd::Layout() { _SetProperties(*this, WindowRecord()); }

void DescriptionWnd::CreateControls() { _CreateControls0(); }

void DescriptionWnd::AddMenuHandlers(const Ref<::Window>& window) {
    Ref<DescriptionWnd> self = RuntimeCheckCast<DescriptionWnd>(window);
    self->_AddMenuHandler("ControlMenuItem",
                          RuntimeCreateDelegate(Delegate::IM_Invoke<bool()>(), &DescriptionWnd::_ControlMenuItem_Action,
                                                self, "(  ) as Boolean", 0));
    self->_AddMenuHandler("AboutMenuItem",
                          RuntimeCreateDelegate(Delegate::IM_Invoke<bool()>(), &DescriptionWnd::_AboutMenuItem_Action,
                                                self, "(  ) as Boolean", 0));
    self->_AddMenuHandler("Print", RuntimeCreateDelegate(Delegate::IM_Invoke<bool()>(), &DescriptionWnd::_Print_Action,
                                                         self, "(  ) as Boolean", 0));
}

// The title line is bold by selection; the selection stays where it was put.
void DescriptionWnd::Event_Open() {
    DescribeFld2()->SelStart(0);
    DescribeFld2()->SelLength(static_cast<std::int64_t>(ExplanationTitleLength));
    DescribeFld2()->SelBold(true);
}

void DescriptionWnd::Event_EnableMenuItems() {
    ControlMenuItem()->Enabled(true);
    AboutMenuItem()->Enabled(true);
}

// ---- Menu handlers ------------------------------------------------------------------------------

bool DescriptionWnd::_ControlMenuItem_Action() {
    ControlWnd_ControlWnd()->Show();
    return false;
}

bool DescriptionWnd::_AboutMenuItem_Action() {
    AboutWnd_AboutWnd()->Show();
    return false;
}

bool DescriptionWnd::_Print_Action() {
    Ref<Graphics> page = OpenPrinterDialog(nullptr, nullptr);
    if (!page) return false;
    DescribeFld2()->styledTextPrinter(page, 540)->DrawBlock(0, 0, 540);
    return false;
}

// ---- Controls -----------------------------------------------------------------------------------

void DescriptionWnd::_CreateControls0() {
    Ref<Object> created = __New(TextArea::Class());
    created->Constructor();
    _AddControl("DescribeFld", RuntimeCheckCast<Control>(created));
    _SetProperties(*DescribeFld(), DescribeFldRecord());

    created = __New(TextArea::Class());
    created->Constructor();
    _AddControl("DescribeFld2", RuntimeCheckCast<Control>(created));
    _SetProperties(*DescribeFld2(), DescribeFld2Record());
}

Ref<TextArea> DescriptionWnd::DescribeFld() { return RuntimeCheckCast<TextArea>(_ControlByName("DescribeFld")); }
Ref<TextArea> DescriptionWnd::DescribeFld2() { return RuntimeCheckCast<TextArea>(_ControlByName("DescribeFld2")); }

// ---- Design-time records ------------------------------------------------------------------------

const Record& DescriptionWnd::WindowRecord() {
    static const Record r{
        Int("Width", 427),           Int("Height", 491),
        Int("MinimumWidth", 64),     Int("MinimumHeight", 64),
        Int("MaximumWidth", 32000),  Int("MaximumHeight", 32000),
        Enum("Type", 0),             Str("Title", "Description"),
        Bool("HasCloseButton", true), Bool("HasMaximizeButton", false),
        Bool("HasMinimizeButton", false), Bool("HasFullScreenButton", false),
        Bool("Resizeable", true),    Bool("Composite", false),
        Int("MacProcID", 0),         Bool("FullScreen", false),
        Enum("DefaultLocation", 0),  Bool("Visible", true),
        Bool("HasBackgroundColor", false), Colour("BackgroundColor", 0xff, 0xff, 0xff, 0x00),
        Bool("MenuBarVisible", true), Bool("LiveResize", false),
    };
    return r;
}

namespace {

// What tells the two text areas apart; the rest of their records is the same.
struct TextAreaDesign {
    std::string_view name;
    bool tabStop;
    std::int64_t tabIndex, height, width;
    bool allowStyledText;
    std::string_view fontName;
    float fontSize;
    std::string_view value;
    std::int64_t textAlignment;
    bool allowSpellChecking;
};

Record TextAreaRecord(const TextAreaDesign& d) {
    return Record{
        Str("InitialParent", ""),    Str("DataField", ""),
        Str("DataSource", ""),       Bool("ReadOnly", true),
        Bool("Underline", false),    Bool("Italic", false),
        Bool("Bold", false),         Bool("Visible", true),
        Bool("Transparent", true),   Colour("TextColor", 0x00, 0x00, 0x00, 0x00),
        Bool("Multiline", true),     Dbl("LineSpacing", 1.0),
        Dbl("LineHeight", 0.0),      Bool("HideSelection", true),
        Str("Format", ""),           Bool("Enabled", true),
        Bool("TabStop", d.tabStop),  Int("TabPanelIndex", 0),
        Int("TabIndex", d.tabIndex), Bool("LockBottom", true),
        Bool("LockRight", true),     Bool("LockTop", true),
        Bool("LockLeft", true),      Int("Height", d.height),
        Int("Width", d.width),       Int("Top", -1),
        Int("Left", -1),             Int("Index", -2147483648),
        Str("Name", d.name),         Bool("AllowAutoDeactivate", true),
        Colour("BackgroundColor", 0xff, 0xff, 0xff, 0x00), Bool("HasBorder", true),
        Str("Tooltip", ""),          Bool("HasHorizontalScrollbar", false),
        Bool("HasVerticalScrollbar", true), Bool("AllowStyledText", d.allowStyledText),
        Bool("AllowFocusRing", false), Str("FontName", d.fontName),
        Single("FontSize", d.fontSize), Unit("FontUnit", 0),
        Str("Value", d.value),       Bool("AllowTabs", false),
        Enum("TextAlignment", d.textAlignment), Bool("AllowSpellChecking", d.allowSpellChecking),
        Int("MaximumCharactersAllowed", 0), Str("ValidationMask", ""),
    };
}

}  // namespace

const Record& DescriptionWnd::DescribeFldRecord() {
    static const Record r = TextAreaRecord({.name = "DescribeFld", .tabStop = true, .tabIndex = 0, .height = 478,
                                            .width = 427, .allowStyledText = false, .fontName = "Courier",
                                            .fontSize = 10.0f, .value = "\r", .textAlignment = 0,
                                            .allowSpellChecking = true});
    return r;
}

const Record& DescriptionWnd::DescribeFld2Record() {
    static const Record r = TextAreaRecord({.name = "DescribeFld2", .tabStop = false, .tabIndex = 1, .height = 476,
                                            .width = 429, .allowStyledText = true, .fontName = "System",
                                            .fontSize = 11.0f, .value = ExplanationText, .textAlignment = 1,
                                            .allowSpellChecking = false});
    return r;
}
