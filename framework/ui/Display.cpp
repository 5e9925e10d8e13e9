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

// What keeps Qt's X11 plugin from using `display`, asked as the plugin will ask it: through
// libxcb, loaded for the question only. Empty when nothing does, and when libxcb is missing: Qt
// then says what is missing.
std::string XDisplayFault(const std::string& display) {
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!xcb) return {};
    using Connect = void* (*)(const char* display, int* screen);
    using HasError = int (*)(void* connection);
    using GetSetup = const void* (*)(void* connection);
    using RootsLength = int (*)(const void* setup);
    using Disconnect = void (*)(void* connection);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto getSetup = reinterpret_cast<GetSetup>(dlsym(xcb, "xcb_get_setup"));
    const auto rootsLength = reinterpret_cast<RootsLength>(dlsym(xcb, "xcb_setup_roots_length"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    constexpr int InvalidScreen = 6; // libxcb's XCB_CONN_CLOSED_INVALID_SCREEN
    std::string fault;
    if (connect && hasError && getSetup && rootsLength && disconnect) {
        int screen = 0;
        void* connection = connect(display.c_str(), &screen);
        const int error = connection ? hasError(connection) : -1;
        const void* setup = error == 0 ? getSetup(connection) : nullptr;
        // Qt would look for the screen the name asks for, find none, and abort. A libxcb that
        // does not check the screen itself connects; the server's list of screens tells then.
        if (error == InvalidScreen ||
            (error == 0 && (!setup || screen < 0 || screen >= rootsLength(setup))))
            fault = "the display \"" + display + "\" that DISPLAY names has no screen " +
                    std::to_string(screen);
        else if (error != 0)
            fault = "cannot reach the display \"" + display + "\" that DISPLAY names";
        disconnect(connection); // a failed connection is freed the same way
    }
    dlclose(xcb);
    return fault;
}

// Whether `platform` (a platform plugin's name, perhaps with options after a colon) is X11's.
bool IsXPlatform(std::string_view platform) {
    return platform == "xcb" || platform.starts_with("xcb:");
}

} // namespace

void RefuseWithoutDisplay(int argc, char** argv) {
    // A platform chosen by the user (offscreen, vnc, ...) is Qt's to judge, and so is Wayland;
    // X11 chosen by name is the case checked here, as when Qt would choose it.
    std::string platform = Environment("QT_QPA_PLATFORM");
    for (int i = 1; i < argc && argv[i]; ++i)
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform")
            platform = i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
    if (platform.empty() ? !Environment("WAYLAND_DISPLAY").empty() : !IsXPlatform(platform)) return;
    const std::string display = Environment("DISPLAY");
    const std::string fault = display.empty()
                                  ? "no display to show its windows on (DISPLAY is not set)"
                                  : XDisplayFault(display);
    if (fault.empty()) return;

    const std::string program = argc > 0 && argv && argv[0] ? argv[0] : "corvessa";
    std::cerr << std::filesystem::path(program).filename().string() << ": " << fault
              << "; start it on a desktop, or in a virtual display with: xvfb-run -a " << program
              << std::endl;
    std::exit(2);
}

} // namespace qtui
