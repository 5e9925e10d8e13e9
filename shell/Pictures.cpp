#include "shell/Pictures.h"

#include <string_view>

namespace {

// One per picture: set on first use; `pic` nil until a read yields a picture.
struct StoredPicture {
    bool initialised = false;
    Ref<Picture> pic;
};

StoredPicture gLogo1, gNeon1, gHiTitle, gTitleSmall;

// A failed read (nil or an exception) leaves `pic` nil, so the next use reads the file again;
// a loaded picture is never read, released or replaced again.
Ref<Picture> Stored(StoredPicture& stored, std::string_view fileName) {
    if (!stored.initialised) {
        stored.initialised = true;
        stored.pic = nullptr;
    }
    if (!stored.pic) stored.pic = Picture::_OpenFromApp(fileName);
    return stored.pic;
}

} // namespace

Ref<Picture> logo1() { return Stored(gLogo1, "logo.png"); }
// The question mark is part of the file's name, not a pattern.
Ref<Picture> Neon1() { return Stored(gNeon1, "Neon?.png"); }
Ref<Picture> HiTitle() { return Stored(gHiTitle, "HiTitle.png"); }
Ref<Picture> TitleSmall() { return Stored(gTitleSmall, "TitleSmall.png"); }
