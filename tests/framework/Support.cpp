/*
 * Builds what the GUI tests share. SampleWnd lays out its window from a Record and creates its
 * controls from static Records, binding each control to a handler that appends to `log` and then
 * calls the hook a test has set. InstallSampleApp creates a SampleApp, registers it, builds its
 * menu bar from a table of rows and hooks up its About handler. GuiTest registers both classes,
 * swaps in the RecordingToolkit and resets the run state and the SampleWnd statics before each
 * test; after each test it closes every window, drains deferred deletions and restores the
 * previous toolkit. The lookup helpers find Qt objects by object name under a window's widget or
 * its shown menu bar.
 */
#include "Support.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace fwtest {

// The full runtime name "SampleWnd.SampleWnd" is the one StartupTest uses with _GetImplicitWindow.
CORVESSA_DEFINE_CLASS(SampleWnd, Window, "SampleWnd.SampleWnd")
CORVESSA_DEFINE_CLASS(SampleApp, Application, "SampleApp")

namespace {

// Builds two Records once, on the first call: they differ only in MaximumWidth (32000 against 300)
// and Resizeable. They are returned by reference and live for the whole program.
const Record& WindowRecord(bool resizeable) {
    static const auto make = [](bool r) {
        return Record{Int("Width", 420),
                      Int("Height", 260),
                      Int("MinimumWidth", 64),
                      Int("MinimumHeight", 64),
                      Int("MaximumWidth", r ? 32000 : 300),
                      Int("MaximumHeight", 32000),
                      Enum("Type", 0),
                      Str("Title", "Sample"),
                      Bool("HasCloseButton", true),
                      Bool("HasMaximizeButton", false),
                      Bool("HasMinimizeButton", false),
                      Bool("HasFullScreenButton", false),
                      Bool("Resizeable", r),
                      Bool("Composite", false),
                      Int("MacProcID", 0),
                      Bool("FullScreen", false),
                      Enum("DefaultLocation", 0),
                      Bool("Visible", true),
                      Bool("HasBackgroundColor", true),
                      Colour("BackgroundColor", 0xff, 0xff, 0xff),
                      Bool("MenuBarVisible", true),
                      Bool("LiveResize", false)};
    };
    // Function-local statics are built once, the first time control passes through this line.
    static const Record fixed = make(false), stretchy = make(true);
    return resizeable ? stretchy : fixed;
}

// Something to show before any picture file is involved: a 30 x 20 red block.
class BlockPicture final : public Picture {
public:
    // The size is fixed at 30 x 20 whatever the canvas around it.
    std::int64_t Width() const override { return 30; }
    std::int64_t Height() const override { return 20; }
};

} // namespace

// Reads `resizeable` when Layout runs, so a test must set it before the window is made.
void SampleWnd::Layout() { _SetProperties(*this, WindowRecord(resizeable)); }

// Each control is added before it is bound, because Bind takes the control through its accessor.
// Picture is added before Inner, which names it as InitialParent.
void SampleWnd::CreateControls() {
    static const Record field{Str("Name", "Field"),
                              Int("Index", -2147483648LL),
                              Int("Left", 10),
                              Int("Top", 10),
                              Int("Width", 100),
                              Int("Height", 22),
                              Bool("LockLeft", true),
                              Bool("LockTop", true),
                              Bool("LockRight", true),
                              Int("TabIndex", 1),
                              Bool("TabStop", true),
                              Colour("BackgroundColor", 0xff, 0xff, 0xff),
                              Colour("TextColor", 0, 0, 0),
                              Str("FontName", "System"),
                              Single("FontSize", 12.0f),
                              Unit("FontUnit", 0),
                              Str("Value", ""),
                              Enum("TextAlignment", 1),
                              Int("MaximumCharactersAllowed", 3),
                              Str("ValidationMask", "###"),
                              Str("InitialParent", "")};
    static const Record area{Str("Name", "Area"),
                             Int("Left", 10),
                             Int("Top", 40),
                             Int("Width", 300),
                             Int("Height", 120),
                             Bool("LockLeft", true),
                             Bool("LockTop", true),
                             Bool("LockRight", true),
                             Bool("LockBottom", true),
                             Int("TabIndex", 0),
                             Bool("TabStop", true),
                             Bool("Multiline", true),
                             Bool("HasHorizontalScrollbar", true),
                             Bool("HasVerticalScrollbar", true),
                             Bool("AllowStyledText", true),
                             Str("FontName", "Courier"),
                             Single("FontSize", 10.0f),
                             Unit("FontUnit", 0),
                             Str("Value", ""),
                             Int("MaximumCharactersAllowed", 0),
                             Bool("ReadOnly", false)};
    static const Record go{
        Str("Name", "Go"),        Int("Left", 320),       Int("Top", 40),
        Int("Width", 80),         Int("Height", 30),      Bool("LockRight", true),
        Int("TabIndex", 2),       Bool("TabStop", false), Str("Caption", "Go"),
        Bool("Default", true),    Bool("Enabled", true),  Str("FontName", "System"),
        Single("FontSize", 12.0f)};
    static const Record caption{Str("Name", "Caption"),    Int("Left", 10),
                                Int("Top", 150),           Int("Width", 200),
                                Int("Height", 30),         Colour("TextColor", 0x00, 0x64, 0x00),
                                Enum("TextAlignment", 2),  Str("Value", "Fish & chips"),
                                Bool("Bold", true),        Str("FontName", "System"),
                                Single("FontSize", 12.0f), Bool("Multiline", false)};
    static const Record picture{
        Str("Name", "Picture"),    Int("Left", 320),          Int("Top", 80),
        Int("Width", 60),          Int("Height", 60),         Bool("Transparent", true),
        Bool("AllowFocus", false), Bool("Transparent", true), Str("InitialParent", "")};
    static const Record plain{Str("InitialParent", ""), Str("Name", "Plain"), Int("Left", 320),
                              Int("Top", 150),          Int("Width", 60),     Int("Height", 40)};
    static const Record inner{Str("InitialParent", "Picture"),
                              Str("Name", "Inner"),
                              Int("Left", 330),
                              Int("Top", 90),
                              Int("Width", 20),
                              Int("Height", 20)};
    static const Record tick{Int("Period", 20), Enum("RunMode", 0)};

    AddNewControl<TextField>("Field", field);
    Bind(Field(), &SampleWnd::Field_KeyDown);
    AddNewControl<TextArea>("Area", area);
    Bind(Area(), &SampleWnd::Area_KeyDown);
    AddNewControl<PushButton>("Go", go);
    Bind(Go(), &SampleWnd::Go_Action);
    AddNewControl<Label>("Caption", caption);
    // The Picture canvas is given a BlockPicture; Plain and Inner get none.
    AddNewControl<Canvas>("Picture", picture, std::make_shared<BlockPicture>());
    Bind(Picture(), &SampleWnd::Picture_MouseDown);
    AddNewControl<Canvas>("Plain", plain);
    AddNewControl<Canvas>("Inner", inner);
    AddNewControl<Timer>("Tick", tick);
    // The timer's run mode is taken from timerMode once, at creation, so changing timerMode later
    // does not affect a window that already exists.
    Tick()->RunMode(static_cast<Timer::RunModes>(timerMode));
    Bind(Tick(), &SampleWnd::Tick_Action);
}

// Connects the menu items named AboutMenuItem and DescriptionMenuItem to this window's handlers.
void SampleWnd::AddMenuHandlers(const Ref<Window>& window) {
    AddMenuHandler(window, "AboutMenuItem", &SampleWnd::_AboutMenuItem_Action);
    AddMenuHandler(window, "DescriptionMenuItem", &SampleWnd::_DescriptionMenuItem_Action);
}

bool SampleWnd::Event_KeyDown(const std::string& key) {
    log.push_back("Window.KeyDown:" + key);
    return false;
}

bool SampleWnd::Event_MouseDown(std::int64_t x, std::int64_t y) {
    log.push_back("Window.MouseDown:" + std::to_string(x) + "," + std::to_string(y));
    return false;
}

// The rows in InstallSampleApp leave both of these items off AutoEnabled, so this handler is what
// enables them. The test's hook runs after that.
void SampleWnd::Event_EnableMenuItems() {
    log.push_back("EnableMenuItems");
    // If there is no application or no menu bar, nothing is enabled; a name that finds no item is
    // skipped.
    if (Ref<Application> app = _GetAppObject(); app && app->MenuBar())
        for (const char* name : {"DescriptionMenuItem", "AboutMenuItem"})
            if (Ref<MenuItem> item = app->MenuBar()->_Lookup(name)) item->Enabled(true);
    if (onEnableMenuItems) onEnableMenuItems();
}

// The hook runs before the result is decided, so it sees every key, including a refused ".".
bool SampleWnd::Field_KeyDown(TextField&, const std::string& key) {
    log.push_back("Field.KeyDown:" + key);
    if (onFieldKey) onFieldKey(key);
    return key == "."; // the filter refuses full stops
}

bool SampleWnd::Area_KeyDown(TextArea&, const std::string& key) {
    log.push_back("Area.KeyDown:" + key);
    return false;
}

void SampleWnd::Go_Action(PushButton&) {
    log.push_back("Go");
    if (onGo) onGo();
}

bool SampleWnd::Picture_MouseDown(Canvas&, std::int64_t x, std::int64_t y) {
    log.push_back("Picture.MouseDown:" + std::to_string(x) + "," + std::to_string(y));
    return false;
}

void SampleWnd::Tick_Action(Timer&) {
    log.push_back("Tick");
    if (onTick) onTick();
}

bool SampleWnd::_AboutMenuItem_Action() {
    log.push_back("Window.AboutMenuItem");
    if (onAboutMenuItem) onAboutMenuItem();
    return false;
}

bool SampleWnd::_DescriptionMenuItem_Action() {
    log.push_back("Window.DescriptionMenuItem");
    return false;
}

// Gives back the implicit instance, the one StartupTest finds again by class name.
Ref<SampleWnd> NewSampleWnd() { return ImplicitInstance<SampleWnd>(); }

void SampleApp::Event_EnableMenuItems() {
    log.push_back("EnableMenuItems");
    // Assumes a menu bar is installed; InstallSampleApp sets one before it returns.
    if (Ref<MenuItem> item = MenuBar()->_Lookup("AboutVexo")) item->Enabled(true);
}

bool SampleApp::_AboutMenuItem_Action() {
    log.push_back("App.AboutMenuItem");
    return false;
}

// The app is registered before its bar is built, and the bar is attached once all its items are in
// place.
Ref<SampleApp> InstallSampleApp() {
    Ref<SampleApp> app = RuntimeNewObject<SampleApp>();
    app->_x_SetVersionData(2, 0, 0, 0, 3, "notice", "2.0", "Corvessa");
    _RuntimeRegisterAppObject(app);

    struct Row {
        const char* menu; // nullptr: on the bar
        const ClassInfo& cls;
        const char* name;
        const char* text;
        const char* shortcut;
        bool autoEnabled;
    };
    // The table is read in order. A row's `menu` must name a row that comes before it, because
    // bar->Child looks that name up at the moment the row is added. Only FileQuit is AutoEnabled.
    const Row rows[] = {
        {nullptr, MenuItem::Class(), "UntitledMenu3", "", "", false},
        {nullptr, MenuItem::Class(), "UntitledMenu2", "File", "", false},
        {"UntitledMenu2", QuitMenuItem::Class(), "FileQuit", "Quit", "Cmd+Q", true},
        {"UntitledMenu2", MenuItem::Class(), "UntitledMenu8", "", "", false},
        {nullptr, MenuItem::Class(), "UntitledMenu0", "Edit", "", false},
        {"UntitledMenu0", MenuItem::Class(), "EditUndo", "Undo", "Cmd+Z", false},
        {"UntitledMenu0", MenuItem::Class(), "UntitledMenu1", "-", "", false},
        {"UntitledMenu0", MenuItem::Class(), "EditCut", "Cut", "Cmd+X", false},
        {"UntitledMenu0", MenuItem::Class(), "EditCopy", "Copy", "Cmd+C", false},
        {"UntitledMenu0", MenuItem::Class(), "EditPaste", "Paste", "Cmd+V", false},
        {"UntitledMenu0", MenuItem::Class(), "EditClear", "", "", false},
        {"UntitledMenu0", MenuItem::Class(), "UntitledMenu7", "", "", false},
        {nullptr, MenuItem::Class(), "WindowMenu", "Window", "", false},
        {"WindowMenu", MenuItem::Class(), "ControlMenuItem", "Control", "", false},
        {"WindowMenu", MenuItem::Class(), "DescriptionMenuItem", "Description", "Cmd+Y", false},
        {"WindowMenu", MenuItem::Class(), "AboutMenuItem", "About & more", "", false},
        {"WindowMenu", MenuItem::Class(), "UntitledMenu6", "", "", false},
        {"WindowMenu", AppleMenuItem::Class(), "AboutVexo", "About Corvessa", "", false},
        {"WindowMenu", MenuItem::Class(), "UntitledMenu5", "", "", false},
        {nullptr, MenuItem::Class(), "UntitledMenu4", "", "", false},
    };
    Ref<MenuBar> bar = RuntimeNewObject<MenuBar>();
    for (const Row& row : rows) {
        // The object is made from the row's class and checked as a MenuItem, so each row's class
        // must be one.
        Ref<MenuItem> item = RuntimeCheckCast<MenuItem>(RuntimeNewObject(row.cls));
        item->Name(row.name);
        item->AutoEnabled(row.autoEnabled);
        item->Value(row.text);
        item->Visible(true);
        item->Shortcut(row.shortcut);
        // A null `menu` puts the item straight on the bar; otherwise the item goes under the named
        // menu.
        if (row.menu)
            bar->Child(row.menu)->AddMenu(item);
        else
            bar->AddMenu(item);
    }
    app->MenuBar(bar);
    // The application handles AboutMenuItem too, alongside the handler SampleWnd adds for its own
    // window.
    AddMenuHandler(app, "AboutMenuItem", &SampleApp::_AboutMenuItem_Action);
    return app;
}

// SampleWnd's static inline settings persist from one test to the next, so each SetUp puts them
// back to their defaults. The current toolkit is kept so that TearDown can restore it.
void GuiTest::SetUp() {
    RegisterClasses({&SampleWnd::Class, &SampleApp::Class});
    previous_ = GetToolkit();
    SetToolkit(&services);
    qtui::CurrentRun() = {};
    SampleWnd::resizeable = false;
    SampleWnd::timerMode = 0;
}

void GuiTest::TearDown() {
    // The loop works on a copy of the list, since each Close may remove a window from OpenWindows.
    for (const Ref<Window>& w : std::vector<Ref<Window>>(Window::OpenWindows())) w->Close();
    _RuntimeRegisterAppObject(nullptr);
    // Delivers the pending DeferredDelete events for every object, so widgets scheduled with
    // deleteLater are gone before the toolkit is swapped back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    SetToolkit(previous_);
    qtui::CurrentRun() = {};
}

// findChild searches every level below the window's top widget by object name. The result is
// nullptr when the window has no widget or nothing has that name.
QWidget* WidgetNamed(const Window& window, const char* name) {
    QWidget* top = qtui::WidgetOf(window);
    return top ? top->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

QMenu* MenuNamed(const Window& window, const char* name) {
    // Without a shown menu bar there is nothing to search, so the result is nullptr.
    QMenuBar* bar = ShownMenuBar(window);
    return bar ? bar->findChild<QMenu*>(QString::fromLatin1(name)) : nullptr;
}

QAction* ActionNamed(const Window& window, const char* name) {
    QMenuBar* bar = ShownMenuBar(window);
    return bar ? bar->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
}

// Hidden actions are skipped. A literal "&" in Qt's text is written "&&", so undoing that shows
// what the user reads; for example, "About && more" becomes "About & more".
std::vector<std::string> VisibleEntries(const QMenu& menu) {
    std::vector<std::string> out;
    for (QAction* a : menu.actions())
        if (a->isVisible())
            out.push_back(a->isSeparator() ? "-" : a->text().replace("&&", "&").toStdString());
    return out;
}

} // namespace fwtest
