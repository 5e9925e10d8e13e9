#include "shell/Menu.h"

#include <span>
#include <string_view>

const ClassInfo& Menu::Class() {
    static const ClassInfo info = ClassInfo::Of<Menu, MenuBar>("Menu.Menu");
    return info;
}

Ref<Menu> Menu::_implicitInstance;

namespace {

// One item as the bar builds it. `menu` is the `Name` of the top-level menu that holds it, or
// nullptr for a top-level menu; `shortcut` nullptr means the shortcut is never assigned.
struct ItemDesign {
    const ClassInfo& (*cls)();
    const char* menu;
    const char* name;
    const char* value;
    const char* shortcut;
    bool autoEnabled;
};

constexpr ItemDesign Bar0[] = {
    {&MenuItem::Class, nullptr, "UntitledMenu3", "", "", false},
};
constexpr ItemDesign Bar1[] = {
    {&MenuItem::Class, nullptr, "UntitledMenu2", "File", "", false},
    {&QuitMenuItem::Class, "UntitledMenu2", "FileQuit", "Quit", "Cmd+Q", true},
    {&MenuItem::Class, "UntitledMenu2", "UntitledMenu8", "", "", false},
};
constexpr ItemDesign Bar2[] = {
    {&MenuItem::Class, nullptr, "UntitledMenu0", "Edit", "", false},
    {&MenuItem::Class, "UntitledMenu0", "EditUndo", "Undo", "Cmd+Z", false},
    {&MenuItem::Class, "UntitledMenu0", "UntitledMenu1", "-", nullptr, false},
    {&MenuItem::Class, "UntitledMenu0", "EditCut", "Cut", "Cmd+X", false},
    {&MenuItem::Class, "UntitledMenu0", "EditCopy", "Copy", "Cmd+C", false},
    {&MenuItem::Class, "UntitledMenu0", "EditPaste", "Paste", "Cmd+V", false},
    {&MenuItem::Class, "UntitledMenu0", "EditClear", "", "", false},
    {&MenuItem::Class, "UntitledMenu0", "UntitledMenu7", "", "", false},
};
constexpr ItemDesign Bar3[] = {
    {&MenuItem::Class, nullptr, "WindowMenu", "Window", "", false},
    {&MenuItem::Class, "WindowMenu", "ControlMenuItem", "Control", "", false},
    {&MenuItem::Class, "WindowMenu", "DescriptionMenuItem", "Description", "", false},
    {&MenuItem::Class, "WindowMenu", "AboutMenuItem", "About Corvessa", "", false},
    {&MenuItem::Class, "WindowMenu", "UntitledMenu6", "", "", false},
    {&AppleMenuItem::Class, "WindowMenu", "AboutVexo", "About Corvessa", "", false},
    {&AppleMenuItem::Class, "WindowMenu", "UntitledMenu5", "", "", false},
};
constexpr ItemDesign Bar4[] = {
    {&MenuItem::Class, nullptr, "UntitledMenu4", "", "", false},
};

// Each item is complete before it is attached; its menu is found anew by name, since the
// builder keeps no reference to it between items.
void Build(Menu& bar, std::span<const ItemDesign> items) {
    for (const ItemDesign& design : items) {
        Ref<MenuItem> item = RuntimeCheckCast<MenuItem>(RuntimeNewObject(design.cls()));
        item->Constructor();
        item->Name(design.name);
        item->AutoEnabled(design.autoEnabled);
        item->Value(design.value);
        item->Visible(true);
        if (design.shortcut) item->Shortcut(design.shortcut);
        if (design.menu)
            RuntimeCheckCast<MenuItem>(bar.Child(design.menu))->AddMenu(item);
        else
            bar.AddMenu(item);
    }
}

}  // namespace

void Menu::Constructor() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

void Menu::Untitled0() {
    Build(*this, Bar0);
}
void Menu::Untitled1() {
    Build(*this, Bar1);
}
void Menu::Untitled2() {
    Build(*this, Bar2);
}
void Menu::Untitled3() {
    Build(*this, Bar3);
}
void Menu::Untitled4() {
    Build(*this, Bar4);
}

Ref<Menu> Menu_Menu() {
    if (!Menu::_implicitInstance) {
        Ref<Menu> bar = RuntimeNewObject<Menu>();
        bar->Constructor();
        // Only a finished bar is kept.
        Menu::_implicitInstance = bar;
    }
    return Menu::_implicitInstance;
}
