#pragma once
// What the framework's GUI tests share beyond GuiTest.h: a throwaway window
// class built from design-time records like the program's windows, an application class with
// a menu bar like the program's, and a fixture that leaves no window behind.

#include <QCoreApplication>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GuiTest.h"

class QMenu;
class QAction;

namespace fwtest {

// A window as the program writes them: a record in Layout, controls created from records in
// CreateControls and bound to its handler methods. Every event it sees lands in `log`.
class SampleWnd : public Window {
    CORVESSA_OBJECT(SampleWnd)
public:
    // Design choices a test may change before it creates a window.
    static inline bool resizeable = false;
    static inline std::int64_t timerMode = 0;

    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers(const Ref<Window>& window) override;
    void Event_Open() override { log.push_back("Open"); }
    void Event_Activate() override { log.push_back("Activate"); }
    void Event_Close() override { log.push_back("Close"); }
    bool Event_KeyDown(const std::string& key) override;
    bool Event_MouseDown(std::int64_t x, std::int64_t y) override;
    void Event_EnableMenuItems() override;

    bool Field_KeyDown(TextField& field, const std::string& key);
    bool Area_KeyDown(TextArea& area, const std::string& key);
    void Go_Action(PushButton& button);
    bool Picture_MouseDown(Canvas& canvas, std::int64_t x, std::int64_t y);
    void Tick_Action(Timer& timer);
    bool _AboutMenuItem_Action();
    bool _DescriptionMenuItem_Action();

    CORVESSA_CONTROL(TextField, Field)
    CORVESSA_CONTROL(TextArea, Area)
    CORVESSA_CONTROL(PushButton, Go)
    CORVESSA_CONTROL(Label, Caption)
    CORVESSA_CONTROL(Canvas, Picture)
    CORVESSA_CONTROL(Timer, Tick)

    std::vector<std::string> log;
    // What the handlers do besides logging; a test sets them.
    std::function<void()> onGo;
    std::function<void()> onTick;
    std::function<void(const std::string&)> onFieldKey;
    std::function<void()> onEnableMenuItems;
    std::function<void()> onAboutMenuItem;
};

// The implicit instance of SampleWnd, as the program's window accessors give theirs.
Ref<SampleWnd> NewSampleWnd();

// The application object and the menu bar, shaped like the program's.
class SampleApp : public Application {
    CORVESSA_OBJECT(SampleApp)
public:
    void Event_EnableMenuItems() override;
    bool _AboutMenuItem_Action();
    std::vector<std::string> log;
};

// Registers a SampleApp with a bar of the program's shape installed.
Ref<SampleApp> InstallSampleApp();

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingToolkit services;

private:
    Toolkit* previous_ = nullptr;
};

QWidget* WidgetNamed(const Window& window, const char* name);
QMenu* MenuNamed(const Window& window, const char* name);
QAction* ActionNamed(const Window& window, const char* name);
// The texts of a menu's visible actions ("-" for a separator), as the user sees them.
std::vector<std::string> VisibleEntries(const QMenu& menu);

} // namespace fwtest
