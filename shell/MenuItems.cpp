#include "shell/MenuItems.h"

#include <string>
#include <string_view>

#include "shell/App.h"

namespace {

// Looked up anew at every call, in whatever bar is installed now, at any depth below it.
template <class T>
Ref<T> ItemNamed(std::string_view name) {
    const Ref<MenuBar>& bar = App()->MenuBar();
    if (!bar)
        throw NilObjectException("no menu bar is installed to find " + std::string(name) + " in");
    return RuntimeCheckCast<T>(bar->_Lookup(name));
}

} // namespace

Ref<MenuItem> ControlMenuItem() { return ItemNamed<MenuItem>("ControlMenuItem"); }
Ref<MenuItem> DescriptionMenuItem() { return ItemNamed<MenuItem>("DescriptionMenuItem"); }
Ref<MenuItem> AboutMenuItem() { return ItemNamed<MenuItem>("AboutMenuItem"); }
Ref<AppleMenuItem> AboutVexo() { return ItemNamed<AppleMenuItem>("AboutVexo"); }
