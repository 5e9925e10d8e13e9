// Qt's messages as the framework's handler passes them on: the font fallback's chatter is kept off
// standard error, real warnings still reach it; and the line said when Qt can start no platform.

#include <QLoggingCategory>
#include <QtGlobal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ui/QtBridge.h"

namespace {

// What `emit` writes on standard error (where Qt's default handler writes).
template <class F>
std::string StandardErrorOf(F emit) {
    // Flushing first sends anything already buffered to the real standard error, so it does not
    // land in the captured file.
    std::fflush(stderr);
    // mkstemp rewrites the X's in place, so `path` then names the actual file; the read and the
    // unlink below both use it.
    char path[] = "/tmp/corvessa-stderr.XXXXXX";
    const int file = mkstemp(path);
    // A duplicate of the original descriptor 2, kept so that standard error can be put back once
    // `emit` has run.
    const int saved = dup(STDERR_FILENO);
    // From here on, descriptor 2 is the temporary file, so stdio writes and direct writes to
    // descriptor 2 both go there.
    dup2(file, STDERR_FILENO);
    emit();
    // Flushing again before restoring matters: without it, text still in stdio's buffer would
    // reach the restored terminal instead of the file.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    std::ostringstream text;
    // Reads the whole file through its stream buffer; the temporary ifstream closes it at the end
    // of the statement.
    text << std::ifstream(path).rdbuf();
    // The file is removed by name once its descriptors are closed, so each call leaves nothing
    // behind in /tmp.
    unlink(path);
    return text.str();
}

// The first two messages are the font fallback's chatter: one in the default category with Qt's
// leading spaces, one in qt.qpa.fonts. Neither may appear in the output.
TEST(QtMessages, FontFallbackChatterIsKeptOffStandardErrorAndRealWarningsPrint) {
    const std::string error = StandardErrorOf([] {
        // As Qt's text shaping says it, once per font and script.
        qWarning("  OpenType support missing for \"DejaVu Sans\", script 11");
        // The same kind of text under the qt.qpa.fonts category must be held back too.
        QMessageLogger().warning(QLoggingCategory("qt.qpa.fonts"),
                                 "OpenType support missing for \"Noto Sans\", script 20");
        // A default-category message that is not chatter, so it must be printed.
        qWarning("a real warning");
        // The same words in another category are someone else's warning.
        QMessageLogger().warning(QLoggingCategory("corvessa.test"),
                                 "OpenType support missing for \"DejaVu Sans\", script 11");
    });
    // Only the last two messages survive. A default-category message is printed bare, while any
    // other category's name is put in front of the text with a colon.
    EXPECT_EQ(error, "a real warning\n"
                     "corvessa.test: OpenType support missing for \"DejaVu Sans\", script 11\n");
}

// NoPlatformFault turns the messages Qt logged while trying its plugins, Qt's fatal text and the
// display settings into one sentence that says what went wrong.
TEST(QtMessages, SaysWhyNoPlatformCouldStartFromWhatQtTried) {
    // The "Available platform plugins are:" list in this text is what the first case repeats as
    // "Qt has: ...".
    const std::string fatal =
        "This application failed to start because no Qt platform plugin could be initialized. "
        "Reinstalling the application may fix this problem.\n\n"
        "Available platform plugins are: minimal, offscreen, xcb, wayland.\n";
    // `missing` builds the qt.qpa.plugin line for a plugin name Qt does not have; `failed` builds
    // the one for a plugin that was found but could not be loaded.
    const auto missing = [](const char* name) {
        return qtui::QtSaid{"qt.qpa.plugin", "Could not find the Qt platform plugin \"" +
                                                 std::string(name) + "\" in \"\""};
    };
    const auto failed = [](const char* name) {
        return qtui::QtSaid{"qt.qpa.plugin", "Could not load the Qt platform plugin \"" +
                                                 std::string(name) +
                                                 "\" in \"\" even though it was found."};
    };
    // Nothing serves display 4217.
    const qtui::PlatformPlaces unreachable{":4217", false, "wayland-9"};
    struct Case {
        const char* name;
        std::vector<qtui::QtSaid> said;
        qtui::PlatformPlaces where;
        std::string fault;
    };
    // Reasons are joined with ", and". Qt's plugin list is added only after the first unknown
    // plugin, and an empty `said` falls back to the generic sentence.
    const Case cases[] = {
        {"an unknown plugin, and the ones Qt has",
         {missing("nonsense")},
         unreachable,
         "no Qt platform plugin \"nonsense\" (Qt has: minimal, offscreen, xcb, wayland)"},
        {"Wayland without a compositor, then X11 without a display",
         {{"default", "Failed to create wl_display (No such file or directory)"},
          failed("wayland"),
          {"qt.qpa.xcb", "could not connect to display "},
          failed("xcb")},
         {"", false, "wayland-9"},
         "no Wayland compositor answers at \"wayland-9\" that WAYLAND_DISPLAY names, and no "
         "display to show its windows on (DISPLAY is not set)"},
        {"two unknown plugins: Qt's list once",
         {missing("a"), missing("b")},
         unreachable,
         "no Qt platform plugin \"a\" (Qt has: minimal, offscreen, xcb, wayland), and no Qt "
         "platform plugin \"b\""},
        {"a display named by -display",
         {failed("xcb")},
         {":4217", true, ""},
         "cannot reach the display \":4217\" that -display names"},
        {"another platform that could not start",
         {failed("vnc")},
         unreachable,
         "Qt's platform \"vnc\" could not start"},
        {"Qt said nothing of what it tried", {}, unreachable, "no Qt platform could start"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags any failure inside this iteration with the case's name.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qtui::NoPlatformFault(c.said, fatal, c.where), c.fault);
    }
}

} // namespace
