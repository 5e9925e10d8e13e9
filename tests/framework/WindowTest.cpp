// Windows built from records: geometry, flags, showing, activation, implicit instances, closing.

#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <algorithm>

#include "Support.h"

namespace fwtest {
namespace {

using WindowTest = GuiTest;

int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST_F(WindowTest, RecordGivesContentSizeTitleAndTitleBarButtons) {
    Ref<SampleWnd> w = NewSampleWnd();
    Settle();
    QWidget* top = qtui::WidgetOf(*w);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(qtui::ContentOf(*w)->size(), QSize(420, 260));
    EXPECT_EQ(top->windowTitle(), QString("Sample"));
    const Qt::WindowFlags flags = top->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    // Not resizeable: the design size holds although MaximumWidth (300) lies below it.
    EXPECT_EQ(top->minimumSize(), top->maximumSize());
    EXPECT_EQ(top->width(), 420);
    EXPECT_EQ(w->log, (std::vector<std::string>{"Open", "Activate"}));
}

TEST_F(WindowTest, MenuBarSitsInsideTheWindowAboveTheContent) {
    InstallSampleApp();
    Ref<SampleWnd> w = NewSampleWnd();
    Settle();
    QMenuBar* bar = ShownMenuBar(*w);
    ASSERT_NE(bar, nullptr);
    QWidget* content = qtui::ContentOf(*w);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->parentWidget(), qtui::WidgetOf(*w));
    EXPECT_GT(bar->height(), 0);
    EXPECT_EQ(content->geometry(), QRect(0, bar->height(), 420, 260));
    EXPECT_EQ(qtui::WidgetOf(*w)->height(), 260 + bar->height());

    w->MenuBarVisible(false); // the bar goes; the content keeps its size
    EXPECT_EQ(ShownMenuBar(*w), nullptr);
    EXPECT_EQ(content->geometry(), QRect(0, 0, 420, 260));
    EXPECT_EQ(qtui::WidgetOf(*w)->height(), 260);
}

TEST_F(WindowTest, WindowCreatedAndHiddenInOneTurnNeverAppears) {
    struct ShowCounter : QObject {
        int shows = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++shows;
            return false;
        }
    } counter;
    Ref<SampleWnd> w = NewSampleWnd();
    QWidget* top = qtui::WidgetOf(*w);
    top->installEventFilter(&counter);
    EXPECT_FALSE(top->isVisible()); // not before the event loop has turned
    w->Hide();
    Settle();
    EXPECT_EQ(counter.shows, 0);
    EXPECT_FALSE(top->isVisible());
    w->Show();
    Settle();
    EXPECT_EQ(counter.shows, 1);
    EXPECT_TRUE(top->isVisible());
}

TEST_F(WindowTest, ActivateIsRaisedEveryTimeTheWindowBecomesActive) {
    Ref<SampleWnd> first = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(first));
    // A second window of another class takes the front, then gives it back.
    Ref<Window> other = RuntimeNewObject<Window>();
    other->Constructor();
    ASSERT_TRUE(ShowAndActivate(other));
    EXPECT_EQ(QApplication::activeWindow(), qtui::WidgetOf(*other));
    ASSERT_TRUE(ShowAndActivate(first));
    EXPECT_EQ(QApplication::activeWindow(), qtui::WidgetOf(*first));
    EXPECT_EQ(Count(first->log, "Activate"), 2);
    other->Close();
}

// The activation the window system hands back to a window (the end of a menu's grab, without a
// window manager) while the window a menu command brought forward is shown is not the user's:
// it is raised at their click or key into the window, or when the program brings it forward.
TEST_F(WindowTest, AnActivationTheUserDidNotMakeWaitsForTheirClickOrKeyOrTheProgramsShow) {
    InstallSampleApp();
    Ref<SampleWnd> first = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(first));
    Ref<Window> other = RuntimeNewObject<Window>();
    other->Constructor();
    first->onAboutMenuItem = [&] { other->Show(); };
    QWidget* top = qtui::WidgetOf(*first);
    const std::pair<const char*, std::function<void()>> returns[] = {
        {"a click",
         [&] {
             QTest::mouseClick(qtui::ContentOf(*first), Qt::LeftButton, {}, {5, 5});
         }},
        {"a key", [&] { QTest::keyClick(top, Qt::Key_A); }},
        {"the program's Show", [&] { first->Show(); }},
    };
    for (const auto& [name, returnToFirst] : returns) {
        SCOPED_TRACE(name);
        ActionNamed(*first, "AboutMenuItem")->trigger();
        Settle();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qtui::WidgetOf(*other), 2000));
        first->log.clear();
        top->activateWindow(); // the window system's doing
        ASSERT_TRUE(QTest::qWaitForWindowActive(top, 2000));
        Settle();
        EXPECT_EQ(Count(first->log, "Activate"), 0);
        returnToFirst();
        Settle();
        EXPECT_EQ(Count(first->log, "Activate"), 1);
    }
    other->Close();
}

TEST_F(WindowTest, ImplicitInstanceCountsHiddenWindowsAndForgetsClosedOnes) {
    Ref<SampleWnd> w = NewSampleWnd();
    w->Hide();
    EXPECT_EQ(_GetImplicitWindow("SampleWnd.SampleWnd"), w);
    EXPECT_EQ(NewSampleWnd(), w);

    QPointer<QWidget> top = qtui::WidgetOf(*w);
    w->Close();
    EXPECT_EQ(_GetImplicitWindow("SampleWnd.SampleWnd"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(top.isNull()); // its widgets are gone too

    Ref<SampleWnd> again = NewSampleWnd();
    EXPECT_NE(again, w);
    EXPECT_EQ(again->log.front(), "Open");
}

TEST_F(WindowTest, CloseButtonClosesTheWindow) {
    Ref<SampleWnd> w = NewSampleWnd();
    Settle();
    QPointer<QWidget> top = qtui::WidgetOf(*w);
    top->close(); // what the title bar's close button does
    Settle();
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(w->log.back(), "Close");
    EXPECT_TRUE(Window::OpenWindows().empty());
    EXPECT_TRUE(top.isNull());
}

TEST_F(WindowTest, HandlerMayCloseItsOwnWindow) {
    Ref<SampleWnd> w = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(w));
    w->onFieldKey = [raw = w.get()](const std::string&) { raw->Close(); };
    w->onGo = [raw = w.get()] { raw->Close(); };
    QPointer<QWidget> field = WidgetNamed(*w, "Field");
    QTest::keyClick(field, Qt::Key_5);
    EXPECT_FALSE(w->IsOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(field.isNull());

    Ref<SampleWnd> second = NewSampleWnd();
    second->onGo = [raw = second.get()] { raw->Close(); };
    Settle();
    QTest::mouseClick(WidgetNamed(*second, "Go"), Qt::LeftButton);
    EXPECT_FALSE(second->IsOpen());
}

TEST_F(WindowTest, WindowGetsKeysAndClicksThatNoControlTakes) {
    Ref<SampleWnd> w = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(w));
    QWidget* content = qtui::ContentOf(*w);
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(5, 250));
    // A label and a canvas without a MouseDown handler let the click through, in content
    // coordinates.
    QTest::mouseClick(WidgetNamed(*w, "Caption"), Qt::LeftButton, {}, QPoint(4, 3));
    QTest::mouseClick(WidgetNamed(*w, "Plain"), Qt::LeftButton, {}, QPoint(2, 2));
    content->setFocus();
    QTest::keyClick(qtui::WidgetOf(*w), Qt::Key_X);
    const std::vector<std::string> expected{"Window.MouseDown:5,250", "Window.MouseDown:14,153",
                                            "Window.MouseDown:322,152", "Window.KeyDown:x"};
    std::vector<std::string> seen;
    for (const std::string& e : w->log)
        if (e.rfind("Window.", 0) == 0) seen.push_back(e);
    EXPECT_EQ(seen, expected);
}

TEST_F(WindowTest, ResizingMovesAndStretchesLockedControls) {
    SampleWnd::resizeable = true;
    Ref<SampleWnd> w = NewSampleWnd();
    Settle();
    QWidget* top = qtui::WidgetOf(*w);
    EXPECT_NE(top->minimumSize(), top->maximumSize());
    // The record's maximum, 32000 x 32000 for the content; the height's includes the menu bar.
    EXPECT_EQ(top->maximumWidth(), 32000);
    EXPECT_EQ(top->maximumHeight() - top->minimumHeight(), 32000 - 64);
    top->resize(520, 300); // the user drags the corner
    Settle();
    EXPECT_EQ(w->Width(), 520);
    EXPECT_EQ(w->Height(), 300);
    EXPECT_EQ(WidgetNamed(*w, "Field")->geometry(),
              QRect(10, 10, 200, 22)); // left and right: wider
    EXPECT_EQ(WidgetNamed(*w, "Area")->geometry(), QRect(10, 40, 400, 160));    // all four: both
    EXPECT_EQ(WidgetNamed(*w, "Go")->geometry(), QRect(420, 40, 80, 30));       // right only: moves
    EXPECT_EQ(WidgetNamed(*w, "Caption")->geometry(), QRect(10, 150, 200, 30)); // none: stays
}

} // namespace
} // namespace fwtest
