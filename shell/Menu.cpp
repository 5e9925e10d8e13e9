#include "shell/Menu.h"

#include <span>
#include <string_view>

CORVESSA_DEFINE_CLASS(Menu, MenuBar, "Menu.Menu")

Ref<Menu> Menu::_implicitInstance;

namespace {

// One item as the bar builds it; `shortcut` nullptr means the shortcut is never assigned.
struct ItemDesign {
    const ClassInfo& (*cls)();
    const char* name;
    const char* value;
    const char* shortcut;
    bool autoEnabled;
};

// One top-level menu each: the menu's own row, then its items in order.
constexpr ItemDesign Bar0[] = {
    {&MenuItem::Class, "UntitledMenu3", "", "", false},
};
constexpr ItemDesign Bar1[] = {
    {&MenuItem::Class, "UntitledMenu2", "File", "", false},
    {&QuitMenuItem::Class, "FileQuit", "Quit", "Cmd+Q", true},
    {&MenuItem::Class, "UntitledMenu8", "", "", false},
};
constexpr ItemDesign Bar2[] = {
    {&MenuItem::Class, "UntitledMenu0", "Edit", "", false},
    {&MenuItem::Class, "EditUndo", "Undo", "Cmd+Z", false},
    {&MenuItem::Class, "UntitledMenu1", "-", nullptr, false},
    {&MenuItem::Class, "EditCut", "Cut", "Cmd+X", false},
    {&MenuItem::Class, "EditCopy", "Copy", "Cmd+C", false},
    {&MenuItem::Class, "EditPaste", "Paste", "Cmd+V", false},
    {&MenuItem::Class, "EditClear", "", "", false},
    {&MenuItem::Class, "UntitledMenu7", "", "", false},
};
constexpr ItemDesign Bar3[] = {
    {&MenuItem::Class, "WindowMenu", "Window", "", false},
    {&MenuItem::Class, "ControlMenuItem", "Control", "", false},
    {&MenuItem::Class, "DescriptionMenuItem", "Description", "", false},
    {&MenuItem::Class, "AboutMenuItem", "About Corvessa", "", false},
    {&MenuItem::Class, "UntitledMenu6", "", "", false},
    {&AppleMenuItem::Class, "AboutVexo", "About Corvessa", "", false},
    {&AppleMenuItem::Class, "UntitledMenu5", "", "", false},
};
constexpr ItemDesign Bar4[] = {
    {&MenuItem::Class, "UntitledMenu4", "", "", false},
};

Ref<MenuItem> NewItem(const ItemDesign& design) {
    Ref<MenuItem> item = RuntimeCheckCast<MenuItem>(RuntimeNewObject(design.cls()));
    item->Constructor();
    item->Name(design.name);
    item->AutoEnabled(design.autoEnabled);
    item->Value(design.value);
    item->Visible(true);
    if (design.shortcut) item->Shortcut(design.shortcut);
    return item;
}

// One step of the bar's construction: one top-level menu. Each item is complete before it
// is attached; its menu is found anew by name, since the builder keeps no reference to it
// between items.
void BuildMenu(Menu& bar, std::span<const ItemDesign> menu) {
    bar.AddMenu(NewItem(menu.front()));
    for (const ItemDesign& design : menu.subspan(1))
        RuntimeCheckCast<MenuItem>(bar.Child(menu.front().name))->AddMenu(NewItem(design));
}

} // namespace

void Menu::Constructor() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

void Menu::Untitled0() { BuildMenu(*this, Bar0); }
void Menu::Untitled1() { BuildMenu(*this, Bar1); }
void Menu::Untitled2() { BuildMenu(*this, Bar2); }
void Menu::Untitled3() { BuildMenu(*this, Bar3); }
void Menu::Untitled4() { BuildMenu(*this, Bar4); }

Ref<Menu> Menu_Menu() {
    if (!Menu::_implicitInstance) {
        Ref<Menu> bar = RuntimeNewObject<Menu>();
        bar->Constructor();
        // Only a finished bar is kept.
        Menu::_implicitInstance = bar;
    }
    return Menu::_implicitInstance;
}
