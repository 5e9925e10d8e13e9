// The description window's three design-time records. Its two text areas share one writer.
#include <cstdint>
#include <string_view>

#include "resources/ExplanationText.h"
#include "windows/DescriptionWnd.h"
#include "windows/Records.h"

// Tables of entries, laid out by hand.
// clang-format off

namespace {

// What tells the two text areas apart; the rest of their records is the same.
struct TextAreaDesign {
    // Written as the record's Name entry, alongside the same name that _CreateControls0 passes to
    // AddNewControl.
    std::string_view name;
    bool tabStop;
    // Height and Width only: Top and Left are -1 in every record this writer makes.
    std::int64_t tabIndex, height, width;
    // True only for DescribeFld2, the area whose title line Event_Open makes bold.
    bool allowStyledText;
    std::string_view fontName;
    float fontSize;
    // The initial text, for example "\r" for DescribeFld and ExplanationText for DescribeFld2.
    std::string_view value;
    // Stored as an Enum entry; the two records use 0 and 1.
    std::int64_t textAlignment;
    bool allowSpellChecking;
};

// Builds the entries in their design order; only the fields of d vary, and every other entry is
// fixed, so both areas are read-only, transparent, multiline, scroll only vertically, and are
// locked to all four window edges.
Record TextAreaRecord(const TextAreaDesign& d) {
    return Record{
        Str("InitialParent", ""),    Str("DataField", ""),
        Str("DataSource", ""),       Bool("ReadOnly", true),
        Bool("Underline", false),    Bool("Italic", false),
        Bool("Bold", false),         Bool("Visible", true),
        Bool("Transparent", true),   Colour("TextColor", Black),
        Bool("Multiline", true),     Dbl("LineSpacing", 1.0),
        Dbl("LineHeight", 0.0),      Bool("HideSelection", true),
        Str("Format", ""),           Bool("Enabled", true),
        Bool("TabStop", d.tabStop),  Int("TabPanelIndex", 0),
        Int("TabIndex", d.tabIndex), Bool("LockBottom", true),
        Bool("LockRight", true),     Bool("LockTop", true),
        Bool("LockLeft", true),      Int("Height", d.height),
        Int("Width", d.width),       Int("Top", -1),
        Int("Left", -1),             Int("Index", NoControlArray),
        Str("Name", d.name),         Bool("AllowAutoDeactivate", true),
        Colour("BackgroundColor", White), Bool("HasBorder", true),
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

// Built on the first call and kept for the process, so each call returns a reference to the same
// record.
const Record& DescriptionWnd::WindowRecord() {
    // Resizeable, and because the text areas lock to every edge, they follow the window's size.
    static const Record r = WindowRecordOf({.width = 427, .height = 491, .maximumWidth = 32000,
                                            .maximumHeight = 32000, .type = 0, .title = "Description",
                                            .hasMaximizeButton = false, .hasMinimizeButton = false,
                                            .resizeable = true, .hasBackgroundColor = false});
    return r;
}

const Record& DescriptionWnd::DescribeFldRecord() {
    // A tab stop with tab index 0, as wide as the window (427).
    static const Record r = TextAreaRecord({.name = "DescribeFld", .tabStop = true, .tabIndex = 0, .height = 478,
                                            .width = 427, .allowStyledText = false, .fontName = "Courier",
                                            .fontSize = 10.0f, .value = "\r", .textAlignment = 0,
                                            .allowSpellChecking = true});
    return r;
}

const Record& DescriptionWnd::DescribeFld2Record() {
    // No tab stop, though Event_Open gives it focus; at 429 by 476 it is 2 wider and 2 shorter
    // than DescribeFld.
    static const Record r = TextAreaRecord({.name = "DescribeFld2", .tabStop = false, .tabIndex = 1, .height = 476,
                                            .width = 429, .allowStyledText = true, .fontName = "System",
                                            .fontSize = 11.0f, .value = ExplanationText, .textAlignment = 1,
                                            .allowSpellChecking = false});
    return r;
}
// clang-format on
