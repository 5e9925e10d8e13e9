// Feeds arbitrary bytes to the design-time record reader, on an object of every class the
// program gives records to. Refusing the bytes (`UnsupportedFormatException`) is the one allowed
// outcome besides reading them; any other exception escapes and stops the fuzzer like a crash
// or a sanitizer report does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../Fixtures.h"

namespace {

bool Reads(Object& object, std::string_view record) {
    try {
        _SetProperties(object, record);
        return true;
    } catch (const UnsupportedFormatException&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ClassInfo* const classes[] = {
        &TextField::Class(),         &TextArea::Class(), &Label::Class(),
        &PushButton::Class(),        &Canvas::Class(),   &Timer::Class(),
        &fixtures::TestWnd::Class(),
    };
    const std::string_view record(reinterpret_cast<const char*>(data), size);
    for (const ClassInfo* cls : classes) {
        Ref<Object> object = RuntimeNewObject(*cls);
        // The last entry of a record ends exactly at its last byte, so a record that was read
        // must be refused without that byte: a reader that accepts it has read a value short.
        if (Reads(*object, record) && !record.empty() && Reads(*object, record.substr(0, size - 1)))
            std::abort();
    }
    return 0;
}
