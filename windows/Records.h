#pragma once
// What the windows' design-time records share. Each window keeps its records in its own
// <Window>Records.cpp, as typed entries in their design order. Records that share their entries
// and their order (every window's own, or a window's controls of one class) are written by one
// writer that takes what differs between them.

#include <cstdint>
#include <string_view>

#include "ui/Framework.h"

// `Index` of a control that belongs to no control array: none of the program's does.
inline constexpr std::int64_t NoControlArray = -2147483648;

// Colours as their stored bytes: red, green, blue, an unused fourth.
inline constexpr Color White{0xff, 0xff, 0xff, 0x00};
inline constexpr Color Black{0x00, 0x00, 0x00, 0x00};

inline RecordEntry Colour(std::string_view name, Color c) {
    return Colour(name, c.red, c.green, c.blue, c.reserved);
}

// What tells the program's windows apart; their records have the same 22 entries in one order.
struct WindowDesign {
    std::int64_t width, height, maximumWidth, maximumHeight, type;
    std::string_view title;
    bool hasMaximizeButton, hasMinimizeButton, resizeable, hasBackgroundColor;
};

inline Record WindowRecordOf(const WindowDesign& d) {
    return Record{
        Int("Width", d.width),
        Int("Height", d.height),
        Int("MinimumWidth", 64),
        Int("MinimumHeight", 64),
        Int("MaximumWidth", d.maximumWidth),
        Int("MaximumHeight", d.maximumHeight),
        Enum("Type", d.type),
        Str("Title", d.title),
        Bool("HasCloseButton", true),
        Bool("HasMaximizeButton", d.hasMaximizeButton),
        Bool("HasMinimizeButton", d.hasMinimizeButton),
        Bool("HasFullScreenButton", false),
        Bool("Resizeable", d.resizeable),
        Bool("Composite", false),
        Int("MacProcID", 0),
        Bool("FullScreen", false),
        Enum("DefaultLocation", 0),
        Bool("Visible", true),
        Bool("HasBackgroundColor", d.hasBackgroundColor),
        Colour("BackgroundColor", White),
        Bool("MenuBarVisible", true),
        Bool("LiveResize", false),
    };
}
