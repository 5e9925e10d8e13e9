#pragma once
// What the tests of the program's windows share beyond GuiTest.h: finding the open windows of a
// class, a fixture that leaves no window or timer behind, the real widgets and
// menus of a window and how a user drives them, the event loop run as the program runs it, a
// record handed back by a child process, a command's output, and the check of design-time records
// against their designed entry counts and byte lengths.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GuiTest.h"
#include "shell/App.h"
#include "shell/Startup.h"
#include "windows/AboutWnd.h"

namespace apptest {

using ::RecordingToolkit;
using ::Settle;
using ::ShowAndActivate;

// ---- Windows and services ----------------------------------------------------------------------

// The open windows of class W (shown or hidden), oldest first.
template <class W>
std::vector<Ref<W>> OpenOf() {
    std::vector<Ref<W>> found;
    for (const Ref<Window>& w : Window::OpenWindows())
        if (w->ObjectClass().IsA(W::Class())) found.push_back(RuntimeCheckCast<W>(w));
    return found;
}

// Closes every open window as its close button would.
inline void CloseAllWindows() {
    const std::vector<Ref<Window>> open = Window::OpenWindows(); // closing changes the list
    for (const Ref<Window>& w : open) w->Close();
}

// The pictures as they stand in the source tree, wherever the test binary runs.
inline std::string SourceResources() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources")
        .string();
}

// ---- Real widgets ------------------------------------------------------------------------------

// The widget that shows a window or a control, as the Qt class it is.
template <class Q = QWidget>
Q* WidgetOf(const UIObject& object) {
    return qobject_cast<Q*>(qtui::WidgetOf(object));
}

// Whether the user sees the window: its top-level widget is on screen.
inline bool OnScreen(const Window& window) {
    const QWidget* w = qtui::WidgetOf(window);
    return w && w->isVisible();
}

// Types into a control's widget key by key; "\r" is the Return key.
inline void Type(const Ref<RectControl>& control, std::string_view text) {
    QWidget* w = qtui::WidgetOf(*control);
    w->setFocus();
    for (char c : text) {
        if (c == '\r')
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClick(w, c);
    }
}

// A left click in the middle of a control's widget, or at `at` in it.
inline void Click(const Ref<RectControl>& control, QPoint at = QPoint()) {
    QTest::mouseClick(qtui::WidgetOf(*control), Qt::LeftButton, Qt::NoModifier, at);
    Settle();
}

// Closes a window through its top-level widget, as its close button does.
inline void CloseByUser(const Window& window) {
    qtui::WidgetOf(window)->close();
    Settle();
}

// Lets a timer's pending firing happen now, through the event loop, instead of after its period.
inline bool FireNow(const Ref<Timer>& timer) {
    timer->Period(1);
    const bool fired =
        QTest::qWaitFor([&] { return timer->RunMode() == Timer::RunModes::Off; }, 2000);
    Settle();
    return fired;
}

// Holds back the give-way of every open About window, for tests of anything but its timer.
inline void HoldAboutTimers() {
    for (const Ref<AboutWnd>& about : OpenOf<AboutWnd>())
        about->Timer1()->RunMode(Timer::RunModes::Off);
}

// ---- Real menus --------------------------------------------------------------------------------

inline void ClosePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Opens a menu of the window's bar as the user does: the menus are prepared before it shows.
inline QMenu* OpenMenu(const Window& window, const char* name) {
    QMenuBar* bar = ShownMenuBar(window);
    QMenu* menu = bar ? bar->findChild<QMenu*>(QString::fromLatin1(name)) : nullptr;
    if (!menu) return nullptr;
    ClosePopups();
    menu->popup(QPoint(0, 0));
    Settle();
    return menu;
}

// The action that shows a menu item in the window's bar.
inline QAction* ActionOf(const Window& window, std::string_view item) {
    QMenuBar* bar = ShownMenuBar(window);
    return bar ? bar->findChild<QAction*>(
                     QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())))
               : nullptr;
}

// ---- The event loop ----------------------------------------------------------------------------

// Runs the real event loop with `firstTurn` queued on it and gives back the exit status, as the
// program's main would. The application object is a fresh one (an earlier close may have asked
// the last one to quit); a loop that does not end by itself ends after 10 s with 99.
inline int RunEventLoop(std::function<void()> firstTurn) {
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    qtui::CurrentRun() = {};
    QObject guard; // takes both timers with it when the loop is over
    QTimer::singleShot(0, &guard, std::move(firstTurn));
    QTimer::singleShot(10000, &guard, [] { qtui::EndEventLoop(99); });
    _RuntimeRun();
    const int status = RuntimeExit();
    qtui::CurrentRun() = {};
    return status;
}

// ---- The fixture -------------------------------------------------------------------------------

// The program's early start-up once per process (application object, menu bar, handlers), the
// recording toolkit installed; afterwards no window, no popup and no owed give-way is left behind.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = GetToolkit();
        SetToolkit(&services);
        if (!_GetAppObject()) _EarlyStartup();
        SetResourcesFolder(SourceResources());
        qtui::CurrentRun() = {};
    }

    void TearDown() override {
        CloseEverything();
        SetToolkit(previous_);
        qtui::CurrentRun() = {};
    }

    // Leaves no window and no popup behind, as after the test. A closed About window's give-way
    // stays in `services`, which never makes it by itself.
    static void CloseEverything() {
        ClosePopups();
        CloseAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle();
    }

    RecordingToolkit services;

private:
    Toolkit* previous_ = nullptr;
};

// ---- Child processes and commands --------------------------------------------------------------

// What a child process saw, handed back to the parent as "name=value" lines in a file. The
// parent names the file in the environment; the child (the test binary run again by a death
// test) inherits the name.
class ChildRecord {
public:
    explicit ChildRecord(const char* variable) : variable_(variable) {}

    std::string Path() const {
        if (const char* path = std::getenv(variable_)) return path;
        const std::string path =
            (std::filesystem::path(::testing::TempDir()) /
             (std::string(variable_) + "-" + std::to_string(getpid()) + ".txt"))
                .string();
        setenv(variable_, path.c_str(), 1);
        return path;
    }

    void Write(const std::map<std::string, std::string>& seen) const {
        std::ofstream out(Path());
        for (const auto& [name, value] : seen) out << name << '=' << value << '\n';
    }

    std::map<std::string, std::string> Read() const {
        std::map<std::string, std::string> seen;
        std::ifstream in(Path());
        for (std::string line; std::getline(in, line);) {
            const auto eq = line.find('=');
            if (eq != std::string::npos) seen[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return seen;
    }

    void Remove() const { std::filesystem::remove(Path()); }

private:
    const char* variable_;
};

inline std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// ---- Records -----------------------------------------------------------------------------------

struct RecordCase {
    const char* name;
    const Record& record;
    std::size_t entries, bytes;
    const ClassInfo& cls; // the class the record is applied to
};

// How many properties `record` sets on a new object of `cls`: one per entry, as every set tells
// the object's peer once.
inline std::size_t EntriesApplied(const ClassInfo& cls, std::string_view record) {
    struct Counter : Peer {
        explicit Counter(std::size_t& sets) : sets(sets) {}
        void Changed(Prop) override { ++sets; }
        std::size_t& sets;
    };
    std::size_t sets = 0;
    Ref<UIObject> object = RuntimeCheckCast<UIObject>(RuntimeNewObject(cls));
    object->SetPeer(std::make_unique<Counter>(sets));
    _SetProperties(*object, record);
    return sets;
}

// Each record has its designed entry count and byte length, and every name in it is one its
// class declares, read with the width of its declared type.
inline void ExpectRecords(std::initializer_list<RecordCase> cases) {
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string_view(c.record).size(), c.bytes);
        std::size_t entries = 0;
        EXPECT_NO_THROW(entries = EntriesApplied(c.cls, c.record));
        EXPECT_EQ(entries, c.entries);
    }
}

} // namespace apptest
