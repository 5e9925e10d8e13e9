// The calculator window's thirteen design-time records. Records of one control class share
// their entries and their order, so each class has one writer that takes what differs between
// its controls; each record is encoded once, on first use.
#include <cstdint>
#include <string_view>

#include "windows/ControlWnd.h"
#include "windows/Records.h"

// Tables of entries, laid out by hand.
// clang-format off

namespace {

// Holds the values in which the two text fields' records differ. TextFieldRecord fixes every other
// entry, so both fields share Left 241, Width 50 and Height 20 and stand in one column.
struct TextFieldDesign {
    std::string_view name;
    // Each top matches its label's row (118 and 150). maximumCharacters equals the mask's length
    // in both records: 3 for "###" and 4 for ".###".
    std::int64_t top, tabIndex, maximumCharacters;
    std::string_view validationMask;
};

// Builds a fresh Record on each call, with its entries in this fixed order. Both callers keep the
// result in a function-local static, so each field's record is built once. Value starts empty, and
// the colours are the shared White background and Black text.
Record TextFieldRecord(const TextFieldDesign& d) {
    return Record{
        Str("Name", d.name),          Int("Index", NoControlArray),
        Int("Left", 241),             Int("Top", d.top),
        Int("Width", 50),             Int("Height", 20),
        Bool("LockLeft", true),       Bool("LockTop", true),
        Bool("LockRight", true),      Bool("LockBottom", true),
        Int("TabIndex", d.tabIndex),  Int("TabPanelIndex", 0),
        Bool("TabStop", true),        Bool("AllowAutoDeactivate", true),
        Colour("BackgroundColor", White),
        Bool("HasBorder", true),      Bool("Enabled", true),
        Str("Format", ""),            Str("Tooltip", ""),
        Bool("Password", false),      Colour("TextColor", Black),
        Bool("Transparent", true),    Bool("AllowFocusRing", true),
        Bool("Visible", true),        Str("FontName", "System"),
        Single("FontSize", 12.0f),    Unit("FontUnit", 0),
        Bool("Bold", false),          Bool("Italic", false),
        Bool("Underline", false),     Str("Hint", ""),
        Str("Value", ""),             Bool("AllowTabs", false),
        Enum("TextAlignment", 1),     Bool("AllowSpellChecking", false),
        Int("MaximumCharactersAllowed", d.maximumCharacters),
        Str("ValidationMask", d.validationMask),
        Bool("ReadOnly", false),      Str("DataSource", ""),
        Str("DataField", ""),         Str("InitialParent", ""),
    };
}

// Holds what the three buttons vary. All of them share Left 470, Width 80 and Height 43, forming
// one column on the right at tops 285, 335 and 385.
struct PushButtonDesign {
    std::string_view name;
    std::int64_t top, tabIndex;
    std::string_view caption;
    // Becomes the button's Enabled entry. Only PrintBtn starts false; CalculateBtn_Action turns it
    // on and ClearBtn_Action turns it off again.
    bool enabled;
};

// Default true and TabStop false are written the same way for every button. Only the name, top,
// tab index, caption and enabled flag differ.
Record PushButtonRecord(const PushButtonDesign& d) {
    return Record{
        Str("Name", d.name),           Int("Index", NoControlArray),
        Int("Left", 470),              Int("Top", d.top),
        Int("Width", 80),              Int("Height", 43),
        Bool("LockLeft", true),        Bool("LockTop", true),
        Bool("LockRight", true),       Bool("LockBottom", true),
        Int("TabIndex", d.tabIndex),   Int("TabPanelIndex", 0),
        Bool("TabStop", false),        Bool("AllowAutoDeactivate", true),
        Enum("MacButtonStyle", 0),     Bool("Cancel", false),
        Str("Caption", d.caption),     Bool("Default", true),
        Bool("Enabled", d.enabled),    Str("Tooltip", ""),
        Bool("Transparent", true),     Bool("Visible", true),
        Str("FontName", "System"),     Single("FontSize", 12.0f),
        Unit("FontUnit", 0),           Bool("Bold", false),
        Bool("Italic", false),         Bool("Underline", false),
        Str("InitialParent", ""),
    };
}

// Holds what the four labels vary: position and size, one lock flag, tab settings, alignment, text
// colour, text and boldness.
struct LabelDesign {
    std::string_view name;
    std::int64_t left, top, width, height;
    bool locked;  // to all four edges, or to none
    std::int64_t tabIndex;
    bool tabStop;
    std::int64_t alignment;
    Color textColor;
    std::string_view value;
    bool bold;
};

// Labels are written with Transparent false, whereas the text fields, the text area, the buttons
// and the canvases all write true. Multiline and Selectable are false for every label.
Record LabelRecord(const LabelDesign& d) {
    return Record{
        Str("Name", d.name),             Int("Index", NoControlArray),
        Int("Left", d.left),             Int("Top", d.top),
        Int("Width", d.width),           Int("Height", d.height),
        Bool("LockLeft", d.locked),      Bool("LockTop", d.locked),
        Bool("LockRight", d.locked),     Bool("LockBottom", d.locked),
        Int("TabIndex", d.tabIndex),     Int("TabPanelIndex", 0),
        Bool("TabStop", d.tabStop),      Bool("AllowAutoDeactivate", true),
        Bool("Enabled", true),           Str("Tooltip", ""),
        Bool("Multiline", false),        Bool("Selectable", false),
        Enum("TextAlignment", d.alignment),
        Colour("TextColor", d.textColor),
        Bool("Transparent", false),      Str("Value", d.value),
        Bool("Visible", true),           Bool("Bold", d.bold),
        Bool("Italic", false),           Str("FontName", "System"),
        Bool("Underline", false),        Single("FontSize", 12.0f),
        Unit("FontUnit", 0),             Str("DataSource", ""),
        Str("DataField", ""),            Str("InitialParent", ""),
    };
}

// The canvases vary only in place, size and tab settings. Their pictures are passed to
// AddNewControl in _CreateControls0, not through the record.
struct CanvasDesign {
    std::string_view name;
    std::int64_t left, top, width, height, tabIndex;
    bool tabStop;
};

// `Transparent` stands twice in the canvas records, both times true.
Record CanvasRecord(const CanvasDesign& d) {
    // All four locks are false for a canvas, while the text fields and buttons lock to every edge.
    return Record{
        Str("Name", d.name),           Int("Index", NoControlArray),
        Int("Left", d.left),           Int("Top", d.top),
        Int("Width", d.width),         Int("Height", d.height),
        Bool("LockLeft", false),       Bool("LockTop", false),
        Bool("LockRight", false),      Bool("LockBottom", false),
        Int("TabIndex", d.tabIndex),   Int("TabPanelIndex", 0),
        Bool("TabStop", d.tabStop),    Bool("AllowAutoDeactivate", true),
        Bool("Enabled", true),         Str("Tooltip", ""),
        Bool("AllowFocusRing", true),  Bool("Visible", true),
        Bool("AllowFocus", false),     Bool("AllowTabs", false),
        Bool("Transparent", true),     Bool("DoubleBuffer", false),
        Bool("Transparent", true),     Str("InitialParent", ""),
    };
}

}  // namespace

// A fixed window of 575 by 450 with no maximize or minimize button and no resizing, titled
// "Corvessa".
const Record& ControlWnd::WindowRecord() {
    // The language runs this initialization once, on the first call, even if calls arrive
    // concurrently; every later call returns the same object.
    static const Record r = WindowRecordOf({.width = 575, .height = 450, .maximumWidth = 500,
                                            .maximumHeight = 500, .type = 0, .title = "Corvessa",
                                            .hasMaximizeButton = false, .hasMinimizeButton = false,
                                            .resizeable = false, .hasBackgroundColor = true});
    return r;
}

const Record& ControlWnd::NvariablesRecord() {
    // First in tab order (0) and on StaticText1's row at 118. The three-character limit caps the
    // number of tests at three digits.
    static const Record r = TextFieldRecord(
        {.name = "Nvariables", .top = 118, .tabIndex = 0, .maximumCharacters = 3, .validationMask = "###"});
    return r;
}

const Record& ControlWnd::ErrorFldRecord() {
    // Tab index 1, one row lower at 150 beside StaticText2. It allows four characters, as many as
    // the mask ".###" has.
    static const Record r = TextFieldRecord(
        {.name = "ErrorFld", .top = 150, .tabIndex = 1, .maximumCharacters = 4, .validationMask = ".###"});
    return r;
}

const Record& ControlWnd::InputFld1Record() {
    // The only text area, so its record is written by hand. It spans 20 to 445 across and 210 to
    // 428 down, with Courier 10, both scroll bars and styled text. Unlike the two fields, it has
    // MaximumCharactersAllowed 0 and an empty mask.
    static const Record r{
        Str("Name", "InputFld1"),       Int("Index", NoControlArray),
        Int("Left", 20),                Int("Top", 210),
        Int("Width", 425),              Int("Height", 218),
        Bool("LockLeft", true),         Bool("LockTop", true),
        Bool("LockRight", true),        Bool("LockBottom", true),
        Int("TabIndex", 2),             Int("TabPanelIndex", 0),
        Bool("TabStop", true),          Bool("AllowAutoDeactivate", true),
        Colour("BackgroundColor", White),
        Bool("HasBorder", true),        Bool("Enabled", true),
        Str("Format", ""),              Str("Tooltip", ""),
        Bool("HideSelection", true),    Dbl("LineHeight", 0.0),
        Dbl("LineSpacing", 1.0),        Bool("Multiline", true),
        Bool("HasHorizontalScrollbar", true),
        Bool("HasVerticalScrollbar", true),
        Bool("AllowStyledText", true),  Colour("TextColor", Black),
        Bool("Transparent", true),      Bool("AllowFocusRing", false),
        Bool("Visible", true),          Bool("Bold", false),
        Bool("Italic", false),          Str("FontName", "Courier"),
        Single("FontSize", 10.0f),      Unit("FontUnit", 0),
        Bool("Underline", false),       Str("Value", ""),
        Bool("AllowTabs", false),       Enum("TextAlignment", 0),
        Bool("AllowSpellChecking", false),
        Int("MaximumCharactersAllowed", 0),
        Str("ValidationMask", ""),      Bool("ReadOnly", false),
        Str("DataSource", ""),          Str("DataField", ""),
        Str("InitialParent", ""),
    };
    return r;
}

const Record& ControlWnd::ClearBtnRecord() {
    // Lowest of the buttons: 385 + 43 = 428, the same bottom as InputFld1 (210 + 218).
    static const Record r =
        PushButtonRecord({.name = "ClearBtn", .top = 385, .tabIndex = 3, .caption = "Clear", .enabled = true});
    return r;
}

const Record& ControlWnd::CalculateBtnRecord() {
    // Top of the button column at 285, although its tab index of 4 comes after ClearBtn's 3.
    static const Record r = PushButtonRecord(
        {.name = "CalculateBtn", .top = 285, .tabIndex = 4, .caption = "Calculate", .enabled = true});
    return r;
}

const Record& ControlWnd::StaticText1Record() {
    // On Nvariables' row at 118. It ends at 34 + 182 = 216, before the fields' Left of 241. It is
    // bold, unlocked and not a tab stop.
    static const Record r = LabelRecord({.name = "StaticText1", .left = 34, .top = 118, .width = 182,
                                         .height = 20, .locked = false, .tabIndex = 5, .tabStop = false,
                                         .alignment = 0, .textColor = {0x00, 0x64, 0x00, 0x00},
                                         .value = "Number of tests conducted:", .bold = true});
    return r;
}

const Record& ControlWnd::StaticText3Record() {
    // Unlike the other two caption labels, it is locked to every edge and is a tab stop. 182 + 38
    // = 220 reaches 10 below InputFld1's top of 210.
    static const Record r = LabelRecord({.name = "StaticText3", .left = 20, .top = 182, .width = 236,
                                         .height = 38, .locked = true, .tabIndex = 6, .tabStop = true,
                                         .alignment = 0, .textColor = {0x06, 0x57, 0x00, 0x00},
                                         .value = "Probability Values", .bold = false});
    return r;
}

const Record& ControlWnd::StaticText2Record() {
    // Level with ErrorFld at 150. It matches StaticText1 except for its height of 19, its text,
    // its tab index and its colour.
    static const Record r = LabelRecord({.name = "StaticText2", .left = 34, .top = 150, .width = 182,
                                         .height = 19, .locked = false, .tabIndex = 7, .tabStop = false,
                                         .alignment = 0, .textColor = {0x00, 0x57, 0x00, 0x00},
                                         .value = "Experimentwise error rate:", .bold = true});
    return r;
}

const Record& ControlWnd::Canvas1Record() {
    // The banner strip along the top, spanning 55 to 520 across (55 + 465) and 4 to 45 down (4 +
    // 41).
    static const Record r = CanvasRecord(
        {.name = "Canvas1", .left = 55, .top = 4, .width = 465, .height = 41, .tabIndex = 8, .tabStop = true});
    return r;
}

const Record& ControlWnd::PrintBtnRecord() {
    // Sits between Calculate (285) and Clear (385) at 335, and is the only control here whose
    // record starts it disabled.
    static const Record r =
        PushButtonRecord({.name = "PrintBtn", .top = 335, .tabIndex = 10, .caption = "Print", .enabled = false});
    return r;
}

const Record& ControlWnd::Canvas4Record() {
    // A 53 by 64 canvas right of InputFld1 (474 > 445). It ends at 209 + 64 = 273, above
    // CalculateBtn's 285, and _CreateControls0 binds its mouse-down handler.
    static const Record r = CanvasRecord(
        {.name = "Canvas4", .left = 474, .top = 209, .width = 53, .height = 64, .tabIndex = 11, .tabStop = false});
    return r;
}

const Record& ControlWnd::copytextRecord() {
    // Alignment 2, unlike the other labels' 0. It runs 30 to 65 down, overlapping Canvas1's
    // 4-to-45 band by 15, and 62 + 458 = 520 gives it the same right edge as Canvas1.
    static const Record r = LabelRecord({.name = "copytext", .left = 62, .top = 30, .width = 458,
                                         .height = 35, .locked = true, .tabIndex = 12, .tabStop = false,
                                         .alignment = 2, .textColor = {0x00, 0x3c, 0x02, 0x00},
                                         .value = AuthorLine, .bold = false});
    return r;
}
// clang-format on
