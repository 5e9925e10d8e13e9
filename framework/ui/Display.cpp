// Whether there is a display to show windows on, asked before Qt is: Qt's platform plugin ends a
// process that has none with an abort (and a core dump) before the program can say a word.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include <dlfcn.h>

#include "ui/QtBridge.h"

namespace qtui {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether an X server answers at `display`, asked as Qt's X11 plugin will ask it: through libxcb,
// loaded for the question only. Without libxcb the answer is yes: Qt then says what is missing.
bool XServerAnswers(const std::string& display) {
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!xcb) return true;
    using Connect = void* (*)(const char* display, int* screen);
    using HasError = int (*)(void* connection);
    using Disconnect = void (*)(void* connection);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect && hasError && disconnect) {
        void* connection = connect(display.c_str(), nullptr);
        answers = connection && hasError(connection) == 0;
        disconnect(connection); // a failed connection is freed the same way
    }
    dlclose(xcb);
    return answers;
}

} // namespace

void RefuseWithoutDisplay(int argc, char** argv) {
    // A platform chosen by the user (offscreen, vnc, ...) is Qt's to judge, and so is Wayland.
    for (int i = 1; i < argc && argv[i]; ++i)
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform")
            return;
    if (!Environment("QT_QPA_PLATFORM").empty() || !Environment("WAYLAND_DISPLAY").empty()) return;
    const std::string display = Environment("DISPLAY");
    if (!display.empty() && XServerAnswers(display)) return;

    const std::string program = argc > 0 && argv && argv[0] ? argv[0] : "corvessa";
    std::cerr << std::filesystem::path(program).filename().string() << ": "
              << (display.empty()
                      ? "no display to show its windows on (DISPLAY is not set)"
                      : "cannot reach the display \"" + display + "\" that DISPLAY names")
              << "; start it on a desktop, or in a virtual display with: xvfb-run -a " << program
              << std::endl;
    std::exit(2);
}

} // namespace qtui
