// TEMPORARY STUBS: see PendingStubs.h. Weak, so the real definitions win as soon as they exist.
#include "windows/PendingStubs.h"

[[gnu::weak]] Ref<Picture> logo1() { return Picture::_OpenFromApp("logo.png"); }
[[gnu::weak]] Ref<Picture> TitleSmall() { return Picture::_OpenFromApp("TitleSmall.png"); }

namespace {
template <class T>
Ref<T> ItemNamed(std::string_view name) {
    return RuntimeCheckCast<T>(_GetAppObject()->MenuBar()->_Lookup(name));
}
}  // namespace
[[gnu::weak]] Ref<MenuItem> ControlMenuItem() { return ItemNamed<MenuItem>("ControlMenuItem"); }
[[gnu::weak]] Ref<MenuItem> DescriptionMenuItem() { return ItemNamed<MenuItem>("DescriptionMenuItem"); }
[[gnu::weak]] Ref<MenuItem> AboutMenuItem() { return ItemNamed<MenuItem>("AboutMenuItem"); }
[[gnu::weak]] Ref<AppleMenuItem> AboutVexo() { return ItemNamed<AppleMenuItem>("AboutVexo"); }
