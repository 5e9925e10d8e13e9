// Menus on real QMenuBars: presentation, enabling before a menu opens or a shortcut acts,
// dispatch by item name, the Edit items, and Quit.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "Support.h"

namespace fwtest {
namespace {

// Clipboard contents that count every question put to them, for their formats or their data.
// The count lives outside: the clipboard owns the contents and deletes them when replaced.
class WatchedClipboard final : public QMimeData {
public:
    explicit WatchedClipboard(int& asked) : asked_(asked) { setText("12"); }
    QStringList formats() const override {
        ++asked_;
        return QMimeData::formats();
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        ++asked_;
        return QMimeData::retrieveData(format, type);
    }

private:
    int& asked_;
};

class MenuTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        app = InstallSampleApp();
        window = NewSampleWnd();
        ASSERT_TRUE(ShowAndActivate(window));
    }

    // Opens a menu as the user does; aboutToShow runs the enabling.
    QMenu* Open(const char* name) {
        QMenu* menu = MenuNamed(*window, name);
        if (!menu) return nullptr;
        while (QWidget* open = QApplication::activePopupWidget()) open->close();
        menu->popup(QPoint(0, 0));
        Settle();
        return menu;
    }

    bool Enabled(const char* name) {
        QAction* a = ActionNamed(*window, name);
        return a && a->isEnabled();
    }

    Ref<SampleApp> app;
    Ref<SampleWnd> window;
};

TEST_F(MenuTest, BarShowsTheApplicationMenuFirstAndHidesEmptyMenus) {
    QMenuBar* bar = ShownMenuBar(*window);
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> titles;
    for (QAction* a : bar->actions())
        if (a->isVisible()) titles.push_back(a->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"Corvessa", "File", "Edit", "Window"}));
    EXPECT_EQ(VisibleEntries(*MenuNamed(*window, "ApplicationMenu")),
              (std::vector<std::string>{"About Corvessa"}));
}

TEST_F(MenuTest, SeparatorsStandOnlyBetweenCommands) {
    EXPECT_EQ(VisibleEntries(*Open("UntitledMenu2")), (std::vector<std::string>{"Quit\tCtrl+Q"}));
    EXPECT_EQ(VisibleEntries(*Open("UntitledMenu0")),
              (std::vector<std::string>{"Undo\tCtrl+Z", "-", "Cut\tCtrl+X", "Copy\tCtrl+C",
                                        "Paste\tCtrl+V"}));
    // The AppleMenuItem moved to the application menu; the separators around it went with it.
    EXPECT_EQ(VisibleEntries(*Open("WindowMenu")),
              (std::vector<std::string>{"Control", "Description\tCtrl+Y", "About & more"}));
}

TEST_F(MenuTest, OpeningAMenuResetsItemsThenAsksTheApplicationAndTheFrontWindow) {
    Ref<MenuItem> control = app->MenuBar()->_Lookup("ControlMenuItem");
    control->Enabled(true); // left over from before: the reset must turn it off
    window->log.clear();
    app->log.clear();
    Open("WindowMenu");
    EXPECT_EQ(app->log, (std::vector<std::string>{"EnableMenuItems"}));
    EXPECT_EQ(window->log, (std::vector<std::string>{"EnableMenuItems"}));
    EXPECT_FALSE(Enabled("ControlMenuItem"));    // nobody enables it
    EXPECT_TRUE(Enabled("DescriptionMenuItem")); // the window does
    EXPECT_TRUE(Enabled("AboutVexo"));           // the application does
    EXPECT_TRUE(Enabled("FileQuit"));            // AutoEnabled
    EXPECT_FALSE(control->Enabled());
}

TEST_F(MenuTest, ChosenItemGoesToTheFrontWindowThenToTheApplication) {
    Open("WindowMenu");
    ActionNamed(*window, "AboutMenuItem")->trigger();
    ActionNamed(*window, "DescriptionMenuItem")->trigger();
    EXPECT_EQ(window->log.back(), "Window.DescriptionMenuItem");
    std::vector<std::string> order;
    for (const std::string& e : window->log)
        if (e == "Window.AboutMenuItem") order.push_back(e);
    for (const std::string& e : app->log)
        if (e == "App.AboutMenuItem") order.push_back(e);
    EXPECT_EQ(order, (std::vector<std::string>{"Window.AboutMenuItem", "App.AboutMenuItem"}));
}

TEST_F(MenuTest, ShortcutActsOnlyAfterEnablingAllowsIt) {
    window->onEnableMenuItems = [this] {
        app->MenuBar()->_Lookup("DescriptionMenuItem")->Enabled(false);
    };
    QWidget* top = qtui::WidgetOf(*window);
    QTest::keyClick(top, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(std::count(window->log.begin(), window->log.end(), "Window.DescriptionMenuItem"), 0);
    EXPECT_EQ(window->log.back(), "EnableMenuItems"); // enabling ran before the shortcut
    window->onEnableMenuItems = nullptr;
    QTest::keyClick(top, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window->log.back(), "Window.DescriptionMenuItem");
    // A text field would take Ctrl+Y for itself (redo): the menu's comes first.
    window->log.clear();
    auto* field = qobject_cast<QLineEdit*>(WidgetNamed(*window, "Field"));
    field->setText("12");
    field->setFocus();
    field->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(std::count(window->log.begin(), window->log.end(), "Window.DescriptionMenuItem"), 1);
    EXPECT_EQ(field->text(), QString("12"));
}

TEST_F(MenuTest, EditItemsActOnTheFocusedTextField) {
    auto* field = qobject_cast<QLineEdit*>(WidgetNamed(*window, "Field"));
    window->Field()->Text("123");
    field->setFocus();
    Settle();
    Open("UntitledMenu0");
    EXPECT_FALSE(Enabled("EditCopy")); // nothing selected
    field->selectAll();
    Open("UntitledMenu0");
    EXPECT_TRUE(Enabled("EditCopy"));
    EXPECT_TRUE(Enabled("EditCut"));
    EXPECT_FALSE(Enabled("EditUndo"));
    ActionNamed(*window, "EditCut")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("123"));
    EXPECT_EQ(window->Field()->Text(), "");
    Open("UntitledMenu0");
    EXPECT_TRUE(Enabled("EditUndo"));
    EXPECT_TRUE(Enabled("EditPaste"));
    ActionNamed(*window, "EditPaste")->trigger();
    EXPECT_EQ(window->Field()->Text(), "123");
}

// Asking the clipboard waits on its owner, which may hold megabytes or never answer: menus and
// shortcuts offer Paste by the focused control alone.
TEST_F(MenuTest, MenusAndShortcutsNeverAskTheClipboardAndOfferPasteWhereTheControlIsEditable) {
    struct Case {
        const char* name;
        bool area, readOnly, paste;
    };
    for (const Case& c :
         {Case{"editable field", false, false, true}, Case{"editable area", true, false, true},
          Case{"read-only field", false, true, false}, Case{"read-only area", true, true, false}}) {
        SCOPED_TRACE(c.name);
        Ref<TextEdit> control = c.area ? Ref<TextEdit>(window->Area()) : window->Field();
        control->ReadOnly(c.readOnly);
        QWidget* widget = WidgetNamed(*window, c.area ? "Area" : "Field");
        widget->setFocus();
        Settle();
        int asked = 0;
        QGuiApplication::clipboard()->setMimeData(new WatchedClipboard(asked));
        asked = 0;
        for (const char* menu : {"ApplicationMenu", "UntitledMenu2", "WindowMenu", "UntitledMenu0"})
            Open(menu);
        EXPECT_EQ(Enabled("EditPaste"), c.paste);
        while (QWidget* open = QApplication::activePopupWidget()) open->close();
        QTest::keyClick(widget, Qt::Key_Y, Qt::ControlModifier); // a menu shortcut
        EXPECT_EQ(window->log.back(), "Window.DescriptionMenuItem");
        EXPECT_EQ(asked, 0) << "the clipboard was asked";
        if (c.paste) { // the paste itself reads it
            Open("UntitledMenu0");
            ActionNamed(*window, "EditPaste")->trigger();
            EXPECT_GT(asked, 0);
            EXPECT_EQ(control->Text(), "12");
        }
        control->ReadOnly(false);
        control->Text("");
    }
}

// Paste is offered in an editable control also when the clipboard is empty; choosing it then
// leaves the text as it was.
TEST_F(MenuTest, PasteOfAnEmptyClipboardLeavesTheText) {
    window->Area()->Text("kept");
    QWidget* area = WidgetNamed(*window, "Area");
    area->setFocus();
    Settle();
    QGuiApplication::clipboard()->clear();
    Open("UntitledMenu0");
    ASSERT_TRUE(Enabled("EditPaste"));
    ActionNamed(*window, "EditPaste")->trigger();
    Settle();
    EXPECT_EQ(window->Area()->Text(), "kept");
}

TEST_F(MenuTest, CommandQQuitsWithStatusZeroThroughRuntimeExit) {
    QTimer::singleShot(0, qtui::WidgetOf(*window), [this] {
        QTest::keyClick(qtui::WidgetOf(*window), Qt::Key_Q, Qt::ControlModifier);
    });
    QTimer::singleShot(5000, qtui::WidgetOf(*window), [] { qtui::EndEventLoop(99); }); // no hang
    _RuntimeRun();
    EXPECT_EQ(app->QuitCode(), std::optional<std::int64_t>(0));
    EXPECT_EQ(RuntimeExit(), 0);
}

TEST_F(MenuTest, ReplacedCaptionsShowAtTheNextOpening) {
    app->MenuBar()->_Lookup("ControlMenuItem")->Value("Calculator");
    app->MenuBar()->_Lookup("AboutMenuItem")->Visible(false);
    EXPECT_EQ(VisibleEntries(*Open("WindowMenu")),
              (std::vector<std::string>{"Calculator", "Description\tCtrl+Y"}));
}

} // namespace
} // namespace fwtest
