// Menus: each window's QMenuBar is a view of the application's one MenuBar object; enabling
// and dispatch by item name.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QShortcut>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "ui/Peers.h"

namespace qtui {

namespace {

std::vector<MenuBarView*> gViews;
bool gRebuildQueued = false;
bool gRefreshQueued = false;

void Post(bool& queued, void (*action)()) {
    if (queued || !QtAlive()) return;
    queued = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), action, Qt::QueuedConnection);
}
void RebuildAll() {
    gRebuildQueued = false;
    for (MenuBarView* v : std::vector<MenuBarView*>(gViews)) v->Rebuild();
}
void RefreshAll() {
    gRefreshQueued = false;
    for (MenuBarView* v : std::vector<MenuBarView*>(gViews)) v->Refresh();
}

// Items tell the views when they change; structure changes rebuild, the rest refreshes.
class MenuItemPeer final : public Peer {
public:
    void Changed(Prop p) override {
        if (p == Prop::MenuBar)
            Post(gRebuildQueued, &RebuildAll);
        else
            Post(gRefreshQueued, &RefreshAll);
    }
};

class ApplicationPeer final : public Peer {
public:
    explicit ApplicationPeer(Application& app) : app_(app) {}
    void Changed(Prop p) override {
        if (p == Prop::MenuBar) Post(gRebuildQueued, &RebuildAll);
        if (p == Prop::Quit) EndEventLoop(static_cast<int>(app_.QuitCode().value_or(0)));
    }

private:
    Application& app_;
};

void AttachItemPeers(MenuItem& item) {
    if (!item.GetPeer()) item.SetPeer(MakeMenuItemPeer(item));
    for (const Ref<MenuItem>& child : item.Children()) AttachItemPeers(*child);
}

bool IsA(const MenuItem& item, const ClassInfo& cls) { return item.ObjectClass().IsA(cls); }

// "-" and items of empty text inside a menu are separator lines.
bool IsSeparatorLike(const MenuItem& item) {
    return item.Value() == "-" || (item.Value().empty() && item.Children().empty());
}

// "Cmd+Q": Cmd is the platform's command key (Ctrl here). Every shortcut of the bar is a capital
// letter with it; any other text gives no shortcut.
QKeySequence ParseShortcut(std::string_view text) {
    constexpr std::string_view command = "Cmd+";
    if (text.size() != command.size() + 1 || !text.starts_with(command)) return {};
    const char letter = text.back();
    if (letter < 'A' || letter > 'Z') return {};
    return QKeySequence(QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(letter)));
}

// ---- The Edit items: the framework's own business -----------------------------------------------
// Found by their names (the keys of every item), not by their captions, which are display only.

enum class EditCommand { None, Undo, Cut, Copy, Paste };

EditCommand EditCommandOf(const MenuItem& item) {
    const std::string& n = item.Name();
    if (n == "EditUndo") return EditCommand::Undo;
    if (n == "EditCut") return EditCommand::Cut;
    if (n == "EditCopy") return EditCommand::Copy;
    if (n == "EditPaste") return EditCommand::Paste;
    return EditCommand::None;
}

// The focused text control of the front window (it keeps its focus child while a menu is open).
QWidget* EditTarget(const Ref<Window>& front) {
    QWidget* window = front ? WidgetOf(*front) : nullptr;
    QWidget* focus = window ? window->focusWidget() : QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ? focus : nullptr;
}

// Paste is offered by what the focused control is, never by what the clipboard holds: asking
// the clipboard (even only for its formats) waits on its owner, which at every menu opening and
// shortcut could fetch megabytes or hang on an owner that never answers. A paste of nothing
// leaves the control as a paste key would.
bool CanEdit(EditCommand command, QWidget* target) {
    auto* line = qobject_cast<QLineEdit*>(target);
    auto* area = qobject_cast<QTextEdit*>(target);
    if (!line && !area) return false;
    const bool editable = line ? !line->isReadOnly() : !area->isReadOnly();
    const bool selection = line ? line->hasSelectedText() : area->textCursor().hasSelection();
    switch (command) {
    case EditCommand::Undo:
        return editable && (line ? line->isUndoAvailable() : area->document()->isUndoAvailable());
    case EditCommand::Cut:
        return editable && selection;
    case EditCommand::Copy:
        return selection;
    case EditCommand::Paste:
        return editable;
    case EditCommand::None:
        break;
    }
    return false;
}

// QLineEdit and QTextEdit name the four commands alike.
template <class Edit>
void Apply(EditCommand command, Edit* edit) {
    switch (command) {
    case EditCommand::Undo:
        edit->undo();
        break;
    case EditCommand::Cut:
        edit->cut();
        break;
    case EditCommand::Copy:
        edit->copy();
        break;
    case EditCommand::Paste:
        edit->paste();
        break;
    case EditCommand::None:
        break;
    }
}

void DoEdit(EditCommand command, QWidget* target) {
    if (!CanEdit(command, target)) return;
    if (auto* line = qobject_cast<QLineEdit*>(target))
        Apply(command, line);
    else if (auto* area = qobject_cast<QTextEdit*>(target))
        Apply(command, area);
}

// Command items (those without items of their own) start from AutoEnabled; the Edit items
// from whether they can act.
void ResetEnabled(MenuItem& menu, QWidget* editTarget) {
    for (const Ref<MenuItem>& item : menu.Children()) {
        if (!item->Children().empty()) {
            ResetEnabled(*item, editTarget);
            continue;
        }
        bool on = item->AutoEnabled();
        if (EditCommand command = EditCommandOf(*item); command != EditCommand::None)
            on = on || CanEdit(command, editTarget);
        if (item->Enabled() != on) item->Enabled(on);
    }
}

MenuBarView* ViewOf(const Ref<Window>& window) {
    auto* peer = window ? dynamic_cast<WindowPeer*>(window->GetPeer()) : nullptr;
    return peer ? peer->Menus() : nullptr;
}

} // namespace

QString ApplicationName() {
    Ref<Application> app = _GetAppObject();
    if (app && !app->Version().PackageInfo.empty())
        return QString::fromUtf8(app->Version().PackageInfo);
    return QCoreApplication::applicationName();
}

// ---- One window's view of the bar ---------------------------------------------------------------

namespace {

class BarView final : public MenuBarView {
public:
    BarView(QWidget* windowWidget, std::weak_ptr<Window> windowObject, std::function<void()> layout)
        : window(windowWidget), owner(std::move(windowObject)), onLayout(std::move(layout)),
          bar(new QMenuBar(windowWidget)) {
        bar->setNativeMenuBar(false); // inside the window, above the content
        bar->hide();
        gViews.push_back(this);
    }

    ~BarView() override {
        std::erase(gViews, this);
        onLayout = nullptr;
        if (QtAlive()) Clear();
    }

    QMenuBar* Bar() const override { return bar; }
    bool HasMenus() const override { return hasMenus; }
    void Rebuild() override { Build(); }
    void Refresh() override {
        const bool had = hasMenus;
        RefreshAllMenus();
        if (had != hasMenus && onLayout) onLayout();
    }

    struct Entry {
        std::weak_ptr<MenuItem> item;
        QPointer<QAction> action;
        QPointer<QShortcut> shortcut;
        bool separator = false;
    };
    // A menu on the bar; the bar has two levels, so its items are commands and separators.
    struct Menu {
        QPointer<QMenu> menu;
        std::weak_ptr<MenuItem> item; // none for the application menu
        std::vector<Entry> entries;
    };

    QPointer<QWidget> window;
    std::weak_ptr<Window> owner;
    std::function<void()> onLayout;
    QPointer<QMenuBar> bar;
    std::vector<Menu> menus;
    bool hasMenus = false;

    void Clear() {
        for (Menu& m : menus) {
            for (Entry& e : m.entries)
                if (e.shortcut) e.shortcut->deleteLater();
            if (m.menu) m.menu->deleteLater();
        }
        menus.clear();
        if (bar) bar->clear();
    }

    // The lambdas hold no pointer to the view: a handler may close the window, and the view
    // with it, while a menu's signal is being delivered.
    void AddCommand(std::size_t menuIndex, const Ref<MenuItem>& item) {
        Entry e;
        e.item = item;
        QMenu* menu = menus[menuIndex].menu;
        e.action = menu->addAction(QString());
        e.action->setObjectName(QString::fromUtf8(item->Name()));
        QObject::connect(e.action, &QAction::triggered, e.action,
                         [weakItem = std::weak_ptr<MenuItem>(item), weakOwner = owner] {
                             Ref<MenuItem> i = weakItem.lock();
                             Ref<Window> w = weakOwner.lock();
                             if (i) RunHandler([&] { ChooseMenuItem(i, w); });
                         });
        e.shortcut = new QShortcut(window);
        e.shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(e.shortcut, &QShortcut::activated, e.shortcut,
                         [weakItem = std::weak_ptr<MenuItem>(item), weakOwner = owner] {
                             Ref<MenuItem> i = weakItem.lock();
                             Ref<Window> w = weakOwner.lock();
                             if (!i) return;
                             RunHandler([&] {
                                 PrepareMenus(w);
                                 if (i->Enabled() && i->Visible()) ChooseMenuItem(i, w);
                             });
                             if (MenuBarView* v = ViewOf(w)) v->Refresh();
                         });
        menus[menuIndex].entries.push_back(e);
    }

    std::size_t AddMenu(const Ref<MenuItem>& item) {
        Menu m;
        m.menu = new QMenu(bar);
        m.item = item;
        m.menu->setObjectName(item ? QString::fromUtf8(item->Name())
                                   : QStringLiteral("ApplicationMenu"));
        QObject::connect(m.menu, &QMenu::aboutToShow, m.menu,
                         [weakOwner = owner, menu = m.menu.data()] {
                             Ref<Window> w = weakOwner.lock();
                             RunHandler([&] { PrepareMenus(w); });
                             if (MenuBarView* v = ViewOf(w))
                                 static_cast<BarView*>(v)->RefreshMenu(menu);
                         });
        menus.push_back(m);
        return menus.size() - 1;
    }

    void Fill(std::size_t index, const std::vector<Ref<MenuItem>>& items) {
        for (const Ref<MenuItem>& child : items) {
            if (IsSeparatorLike(*child)) {
                Entry e;
                e.item = child;
                e.separator = true;
                e.action = menus[index].menu->addSeparator();
                menus[index].entries.push_back(e);
            } else {
                AddCommand(index, child);
            }
        }
    }

    static void CollectAppleItems(const MenuItem& menu, std::vector<Ref<MenuItem>>& out) {
        for (const Ref<MenuItem>& c : menu.Children()) {
            if (IsA(*c, AppleMenuItem::Class()))
                out.push_back(c);
            else
                CollectAppleItems(*c, out);
        }
    }

    void Build() {
        Clear();
        Ref<Application> app = _GetAppObject();
        Ref<MenuBar> root = app ? app->MenuBar() : nullptr;
        if (root && bar && window) {
            AttachItemPeers(*root);
            // The application-menu items gather in a menu of the application's name, leftmost.
            std::vector<Ref<MenuItem>> appleItems;
            CollectAppleItems(*root, appleItems);
            if (!appleItems.empty()) {
                const std::size_t index = AddMenu(nullptr);
                Fill(index, appleItems);
                bar->addMenu(menus[index].menu);
            }
            for (const Ref<MenuItem>& top : root->Children()) {
                if (IsA(*top, AppleMenuItem::Class())) continue;
                const std::size_t index = AddMenu(top);
                std::vector<Ref<MenuItem>> items;
                for (const Ref<MenuItem>& c : top->Children())
                    if (!IsA(*c, AppleMenuItem::Class())) items.push_back(c);
                Fill(index, items);
                bar->addMenu(menus[index].menu);
            }
        }
        RefreshAllMenus();
        if (onLayout) onLayout();
    }

    void RefreshAllMenus() {
        for (Menu& m : menus) Refresh(m);
        hasMenus = false;
        for (const Menu& m : menus)
            if (m.menu && m.menu->menuAction()->isVisible()) hasMenus = true;
    }

    void RefreshMenu(QMenu* menu) {
        for (Menu& m : menus)
            if (m.menu == menu) Refresh(m);
    }

    // Texts, shortcuts, visibility and enabling as the items now stand; separators only
    // between visible commands, never leading, trailing or doubled.
    void Refresh(Menu& m) {
        if (!m.menu) return;
        Ref<MenuItem> self = m.item.lock();
        const bool emptyMenu = self && self->Value().empty() && self->Children().empty();
        m.menu->setTitle(self ? PlainCaption(self->Value()) : ApplicationName());
        m.menu->menuAction()->setVisible(self ? self->Visible() && !emptyMenu : !m.entries.empty());
        m.menu->menuAction()->setEnabled(self ? self->Enabled() : true);
        QAction* pendingSeparator = nullptr;
        bool content = false;
        for (Entry& e : m.entries) {
            Ref<MenuItem> item = e.item.lock();
            if (!e.action) continue;
            const bool visible = item && item->Visible();
            if (e.separator) {
                e.action->setVisible(false);
                if (visible && content) pendingSeparator = e.action;
                continue;
            }
            if (visible) {
                const QKeySequence key = ParseShortcut(item->Shortcut());
                QString text = PlainCaption(item->Value());
                if (!key.isEmpty())
                    text += QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
                e.action->setText(text);
                e.action->setEnabled(item->Enabled());
                if (e.shortcut) {
                    if (e.shortcut->key() != key) e.shortcut->setKey(key);
                    e.shortcut->setEnabled(!key.isEmpty());
                }
                if (pendingSeparator) pendingSeparator->setVisible(true);
                pendingSeparator = nullptr;
                content = true;
            } else if (e.shortcut) {
                e.shortcut->setEnabled(false);
            }
            e.action->setVisible(visible);
        }
    }
};

} // namespace

std::unique_ptr<MenuBarView> NewMenuBarView(QWidget* windowWidget, std::weak_ptr<Window> owner,
                                            std::function<void()> onLayout) {
    return std::make_unique<BarView>(windowWidget, std::move(owner), std::move(onLayout));
}

// ---- Enabling and dispatch ----------------------------------------------------------------------

std::unique_ptr<Peer> MakeMenuItemPeer(MenuItem&) { return std::make_unique<MenuItemPeer>(); }

std::unique_ptr<Peer> MakeApplicationPeer(Application& app) {
    return std::make_unique<ApplicationPeer>(app);
}

void AttachApplication() {
    Ref<Application> app = _GetAppObject();
    if (!app || app->GetPeer() || !QtAlive()) return;
    // An untitled window and the window manager then name the program by its own name, not by
    // its file's. Not the display name: Qt would append that to every window's own title.
    QCoreApplication::setApplicationName(ApplicationName());
    app->SetPeer(MakeApplicationPeer(*app));
    Post(gRebuildQueued, &RebuildAll); // a newly registered application may bring its own bar
}

namespace {
bool HasShortcut(const MenuItem& menu, const QKeySequence& pressed) {
    for (const Ref<MenuItem>& item : menu.Children()) {
        if (!item->Children().empty()) {
            if (HasShortcut(*item, pressed)) return true;
        } else if (item->Visible() && EditCommandOf(*item) == EditCommand::None &&
                   !item->Shortcut().empty() && ParseShortcut(item->Shortcut()) == pressed) {
            return true;
        }
    }
    return false;
}
} // namespace

bool IsMenuShortcut(const QKeyEvent& key) {
    if (!(key.modifiers() & Qt::ControlModifier))
        return false; // every shortcut has the command key
    Ref<Application> app = _GetAppObject();
    Ref<MenuBar> bar = app ? app->MenuBar() : nullptr;
    if (!bar) return false;
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key.key())));
    return HasShortcut(*bar, pressed);
}

void PrepareMenus(const Ref<Window>& front) {
    Ref<Application> app = _GetAppObject();
    Ref<MenuBar> bar = app ? app->MenuBar() : nullptr;
    if (bar) {
        FlushPendingTexts();
        ResetEnabled(*bar, EditTarget(front));
    }
    if (app) app->Event_EnableMenuItems();
    if (front && front->IsOpen()) front->Event_EnableMenuItems();
}

namespace {
int gMenuCommands = 0; // nested: a handler may run a modal loop that serves another command
}

bool InMenuCommand() { return gMenuCommands > 0; }

void ChooseMenuItem(const Ref<MenuItem>& item, const Ref<Window>& front) {
    if (!item) return;
    ++gMenuCommands;
    struct Done {
        ~Done() { --gMenuCommands; }
    } done;
    const std::string name = item->Name();
    Ref<Application> app = _GetAppObject();
    // A copy of the delegate: a handler may register another under the same name.
    const auto handle = [&](const MenuHandlerTable* owner) {
        const Ref<Delegate>* d = owner ? owner->MenuHandler(name) : nullptr;
        return d && Delegate::IM_Invoke<MenuHandlerSignature>()(*Ref<Delegate>(*d));
    };
    const bool byFront = handle(front.get());
    if (handle(app.get()) || byFront) return;
    if (IsA(*item, QuitMenuItem::Class())) {
        if (app)
            app->Quit(0);
        else
            EndEventLoop(0);
        return;
    }
    if (EditCommand command = EditCommandOf(*item); command != EditCommand::None) {
        FlushPendingTexts();
        DoEdit(command, EditTarget(front));
    }
}

} // namespace qtui
