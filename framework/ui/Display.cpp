// Qt's messages, from the making of the Qt application on. Qt reports a platform it could not
// start (no display, no compositor, no such plugin) through its fatal message and then aborts,
// with a core dump and lines meant for whoever packaged it. The framework answers that moment
// itself: one line that says what was wrong and how to run the program, and status 2. While the
// application is being made Qt's messages are held back, so that a failed start says nothing
// else; a start that succeeds passes them on. From then on only the font fallback's chatter is
// kept off the user's terminal.

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>
#include <xcb/xcb.h>

#include "ui/QtBridge.h"

namespace qtui {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

// A platform Qt tried: `found` when it has the plugin, which then could not start.
struct Tried {
    std::string name;
    bool found = false;
};

// The platforms Qt tried, in order, as its plugin loader reported each one that failed.
std::vector<Tried> TriedPlatforms(const std::vector<QtSaid>& said) {
    std::vector<Tried> tried;
    for (const QtSaid& message : said) {
        if (message.category != "qt.qpa.plugin") continue;
        const bool missing = message.text.starts_with("Could not find the Qt platform plugin ");
        if (!missing && !message.text.starts_with("Could not load the Qt platform plugin "))
            continue;
        const std::size_t open = message.text.find('"');
        const std::size_t close = message.text.find('"', open + 1);
        if (close == std::string::npos) continue;
        tried.push_back({message.text.substr(open + 1, close - open - 1), !missing});
    }
    return tried;
}

// The plugins Qt has, as its fatal message lists them; empty when it lists none.
std::string AvailablePlatforms(std::string_view fatal) {
    constexpr std::string_view lead = "Available platform plugins are: ";
    const std::size_t at = fatal.find(lead);
    if (at == std::string_view::npos) return {};
    std::string_view list = fatal.substr(at + lead.size());
    list = list.substr(0, list.find('\n'));
    while (!list.empty() && (list.back() == '.' || list.back() == ' ')) list.remove_suffix(1);
    return std::string(list);
}

// The X display, as the user named it.
std::string XDisplayNamed(const PlatformPlaces& where) {
    return "the display " + Quoted(where.display) + " that " +
           (where.displayArgument ? "-display" : "DISPLAY") + " names";
}

// Why the X11 plugin could not use the display, asked of libxcb as the plugin asked it.
std::string XDisplayFault(const PlatformPlaces& where) {
    if (where.display.empty() && !where.displayArgument)
        return "no display to show its windows on (DISPLAY is not set)";
    const std::string display = XDisplayNamed(where);
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(where.display.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection); // a failed connection is freed the same way
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return display + " has no screen " + std::to_string(screen);
    if (error != 0) return "cannot reach " + display;
    return "Qt's X11 platform could not start at " + display;
}

std::string WaylandFault(const PlatformPlaces& where) {
    if (where.waylandDisplay.empty())
        return "no Wayland compositor answers (WAYLAND_DISPLAY is not set)";
    return "no Wayland compositor answers at " + Quoted(where.waylandDisplay) +
           " that WAYLAND_DISPLAY names";
}

PlatformPlaces PlacesOf(int argc, char** argv) {
    PlatformPlaces where{Environment("DISPLAY"), false, Environment("WAYLAND_DISPLAY")};
    // As Qt's X11 plugin reads its argument: the last one given counts.
    for (int i = 1; i + 1 < argc && argv[i] && argv[i + 1]; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-display" || arg == "--display") {
            where.display = argv[++i];
            where.displayArgument = true;
        }
    }
    return where;
}

// Qt's X11 plugin starts on a screen of fewer than 15 bits of colour, but has no image format to
// draw it with: the first widget painted there ends the program with a segmentation fault.
std::string ColourFault(const PlatformPlaces& where) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= 15) return {};
    return XDisplayNamed(where) + " has " + std::to_string(screen->depth()) +
           "-bit colour, and Qt draws on 15 bits or more";
}

// ---- The message handler ------------------------------------------------------------------------

// A message held back while the Qt application is being made. The context's texts are copied:
// they may belong to a plugin that is unloaded before the message is passed on.
struct Held {
    QtMsgType type;
    std::string category, file, function;
    int line = 0;
    QString text;
};

struct Holding {
    std::mutex lock;
    std::vector<Held> messages;
    PlatformPlaces where;
    std::string program;
};
// Never destroyed: Qt may report something while the process's static objects go.
Holding& TheHolding() {
    static auto* holding = new Holding;
    return *holding;
}
std::atomic<bool> gHolding{false};
QtMessageHandler gNext = nullptr; // set once, before the handler is installed

// Qt warns once per font and script that its text shaping lacks tables for, at every layout of
// text in a script the font does not cover: hundreds of lines for a paste of many scripts.
bool IsFontFallbackChatter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtWarningMsg || !context.category) return false;
    const std::string_view category = context.category;
    return (category == "default" || category == "qt.qpa.fonts") &&
           text.trimmed().startsWith(QLatin1String("OpenType support missing for "));
}

// Ends the process at once with one line on standard error: what was wrong, and how to run the
// program. Nothing of a half-made Qt application is run down: the line is written and flushed,
// and the process ends.
[[noreturn]] void EndWithLine(const std::string& program, const std::string& fault) {
    const std::string line = std::filesystem::path(program).filename().string() + ": " + fault +
                             "; start it on a desktop, or in a virtual display with: xvfb-run -a " +
                             program + "\n";
    std::fflush(nullptr);
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t n = write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (n <= 0) break;
        written += std::size_t(n);
    }
    _exit(2);
}

// Qt could start no platform: says why, inside the making of the Qt application, before Qt
// aborts it.
[[noreturn]] void EndWithoutPlatform(const Holding& holding, const QString& fatal) {
    std::vector<QtSaid> said;
    for (const Held& message : holding.messages)
        said.push_back({message.category, message.text.toStdString()});
    EndWithLine(holding.program, NoPlatformFault(said, fatal.toStdString(), holding.where));
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (IsFontFallbackChatter(type, context, text)) return;
    if (gHolding.load()) {
        Holding& holding = TheHolding();
        std::lock_guard lock(holding.lock);
        if (type == QtFatalMsg) EndWithoutPlatform(holding, text);
        holding.messages.push_back({type, context.category ? context.category : "",
                                    context.file ? context.file : "",
                                    context.function ? context.function : "", context.line, text});
        return;
    }
    gNext(type, context, text);
}

} // namespace

std::string NoPlatformFault(const std::vector<QtSaid>& said, std::string_view fatal,
                            const PlatformPlaces& where) {
    const std::string available = AvailablePlatforms(fatal);
    std::string fault;
    bool listed = false;
    for (const Tried& tried : TriedPlatforms(said)) {
        std::string one;
        if (!tried.found) {
            one = "no Qt platform plugin " + Quoted(tried.name);
            if (!listed && !available.empty()) {
                one += " (Qt has: " + available + ")";
                listed = true;
            }
        } else if (tried.name == "xcb") {
            one = XDisplayFault(where);
        } else if (tried.name.starts_with("wayland")) {
            one = WaylandFault(where);
        } else {
            one = "Qt's platform " + Quoted(tried.name) + " could not start";
        }
        fault += (fault.empty() ? "" : ", and ") + one;
    }
    // Qt said nothing of what it tried (its logging rules may keep it quiet).
    if (fault.empty()) fault = "no Qt platform could start";
    return fault;
}

void StartQt(int argc, char** argv, const std::function<void()>& make) {
    Holding& holding = TheHolding();
    {
        std::lock_guard lock(holding.lock);
        holding.where = PlacesOf(argc, argv);
        holding.program = argc > 0 && argv && argv[0] ? argv[0] : "corvessa";
    }
    static const bool installed = [] {
        gNext = qInstallMessageHandler(&OnQtMessage);
        return true;
    }();
    (void)installed;

    struct Hold {
        Hold() { gHolding = true; }
        ~Hold() { gHolding = false; }
    };
    {
        const Hold hold;
        make();
    }
    // A screen Qt cannot draw on ends the start as one it cannot reach does, in one line.
    if (const std::string fault = ColourFault(holding.where); !fault.empty())
        EndWithLine(holding.program, fault);
    std::vector<Held> held;
    {
        std::lock_guard lock(holding.lock);
        held = std::exchange(holding.messages, {});
    }
    for (const Held& message : held) {
        const QMessageLogContext context(
            message.file.empty() ? nullptr : message.file.c_str(), message.line,
            message.function.empty() ? nullptr : message.function.c_str(),
            message.category.empty() ? nullptr : message.category.c_str());
        gNext(message.type, context, message.text);
    }
}

} // namespace qtui
