// The About window's five design-time records. Its canvases share no writer: their records
// order their entries differently.
#include "windows/AboutWnd.h"
#include "windows/Records.h"

// Tables of entries, laid out by hand.
// clang-format off

const Record& AboutWnd::WindowRecord() {
    // A 300 by 200 window that can be resized up to 32000 each way, with maximize and minimize
    // buttons and an empty title. The static local means WindowRecordOf runs on the first call
    // only, and every later call returns the same object.
    static const Record r = WindowRecordOf({.width = 300, .height = 200, .maximumWidth = 32000,
                                            .maximumHeight = 32000, .type = 2, .title = "",
                                            .hasMaximizeButton = true, .hasMinimizeButton = true,
                                            .resizeable = true, .hasBackgroundColor = true});
    return r;
}

const Record& AboutWnd::StaticText5Record() {
    // The entries differ in order from those that ControlWndRecords.cpp's label writer produces,
    // and so do the values: all four locks are true, Transparent is true and the font is 10 point.
    // Left 20 + Width 270 = 290 fits the 300-wide window, and Top 168 + 19 = 187 fits its 200.
    static const Record r{
        Str("InitialParent", ""),    Str("DataField", ""),
        Str("DataSource", ""),       Bool("Underline", false),
        Bool("Italic", false),       Bool("Bold", false),
        Bool("Visible", true),       Bool("Transparent", true),
        Colour("TextColor", {0x02, 0x3a, 0x00, 0x00}), Bool("Selectable", false),
        Bool("Multiline", false),    Bool("Enabled", true),
        Bool("TabStop", false),      Int("TabPanelIndex", 0),
        Int("TabIndex", 0),          Bool("LockBottom", true),
        Bool("LockRight", true),     Bool("LockTop", true),
        Bool("LockLeft", true),      Int("Height", 19),
        Int("Width", 270),           Int("Top", 168),
        Int("Left", 20),             Int("Index", NoControlArray),
        Str("Name", "StaticText5"),  Bool("AllowAutoDeactivate", true),
        Str("Tooltip", ""),          Enum("TextAlignment", 2),
        Str("Value", AboutNotice),   Str("FontName", "System"),
        Single("FontSize", 10.0f),   Unit("FontUnit", 0),
    };
    return r;
}

const Record& AboutWnd::Canvas1Record() {
    // The title picture's canvas runs from 20 to 290 across and from 36 to 117 down (36 + 81).
    // DoubleBuffer is the third entry here but the last in Canvas2's record.
    static const Record r{
        Str("InitialParent", ""),    Bool("Transparent", true),
        Bool("DoubleBuffer", false), Bool("Visible", true),
        Bool("Enabled", true),       Bool("TabStop", true),
        Int("TabPanelIndex", 0),     Int("TabIndex", 2),
        Bool("LockBottom", true),    Bool("LockRight", true),
        Bool("LockTop", true),       Bool("LockLeft", true),
        Int("Height", 81),           Int("Width", 270),
        Int("Top", 36),              Int("Left", 20),
        Int("Index", NoControlArray),   Str("Name", "Canvas1"),
        Bool("AllowAutoDeactivate", true), Str("Tooltip", ""),
        Bool("AllowFocusRing", true), Bool("AllowFocus", false),
        Bool("AllowTabs", false),
    };
    return r;
}

const Record& AboutWnd::Canvas2Record() {
    // The InitialParent entry is why Canvas1 must exist first. The 32 by 32 box runs 139 to 171
    // across and 85 to 117 down, so it ends on Canvas1's bottom of 117. Only its top and left
    // locks are set.
    static const Record r{
        Str("InitialParent", "Canvas1"), Bool("Transparent", true),
        Bool("Visible", true),       Bool("Enabled", true),
        Bool("TabStop", true),       Int("TabPanelIndex", 0),
        Int("TabIndex", 0),          Bool("LockBottom", false),
        Bool("LockRight", false),    Bool("LockTop", true),
        Bool("LockLeft", true),      Int("Height", 32),
        Int("Width", 32),            Int("Top", 85),
        Int("Left", 139),            Int("Index", NoControlArray),
        Str("Name", "Canvas2"),      Bool("AllowAutoDeactivate", true),
        Str("Tooltip", ""),          Bool("AllowFocusRing", true),
        Bool("AllowFocus", false),   Bool("AllowTabs", false),
        Bool("DoubleBuffer", false),
    };
    return r;
}

const Record& AboutWnd::Timer1Record() {
    // Holds only a period and a run mode. The 4000 ms period is how long it takes before
    // Timer1_Action hands over to the calculator window.
    static const Record r{Int("Period", 4000), Enum("RunMode", 1)};
    return r;
}
// clang-format on
