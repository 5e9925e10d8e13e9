/*
 * Reads and writes design-time records. _SetProperties goes through the bytes one entry at a time:
 * it cuts the name at the first space and looks it up in the object's class. It takes the value's
 * width from the property's declared type, checks that the bytes are there, decodes them as
 * little-endian and calls the row's setter. Record encodes typed entries the same way, so an entry
 * reads back only when its helper's type matches the type the class table declares. Every failure
 * goes through Refuse as UnsupportedFormatException.
 */
#include "runtime/Record.h"

#include <bit>
#include <cstring>

#include "runtime/Exceptions.h"
#include "runtime/Text.h"

namespace {

// The byte reversal below covers only pure little- or big-endian hosts; any other layout fails to
// compile.
static_assert(std::endian::native == std::endian::little ||
              std::endian::native == std::endian::big);

// Copies through a byte array, so p need not be aligned; the bytes 01 00 00 00 read as a uint32
// give 1 on either kind of host.
template <class T>
T LoadLittle(const char* p) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <class T>
void StoreLittle(std::string& out, T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

// The bytes that must follow the separator; for a String this is only its count, and the text's
// length is checked separately.
std::size_t ValueWidth(PropertyType type) {
    switch (type) {
    case PropertyType::Integer:
    case PropertyType::Enum:
    case PropertyType::Double:
        return 8;
    case PropertyType::Single:
    case PropertyType::Color:
    case PropertyType::String:
        return 4; // a String's count; its bytes follow
    case PropertyType::FontUnit:
    case PropertyType::Boolean:
        return 1;
    }
    return 0;
}

// Names in the message are cut to 64 characters, so a long or garbled name cannot make the message
// huge.
[[noreturn]] void Refuse(std::string_view what, std::string_view name, std::size_t offset) {
    std::string message = "design-time record: ";
    message += what;
    if (!name.empty()) {
        message += " (property \"";
        // Names come from the record: show only printable ASCII of them.
        for (char c : name.substr(0, 64)) message += (c >= 0x20 && c < 0x7F) ? c : '?';
        message += "\")";
    }
    message += " at byte offset " + std::to_string(offset);
    throw UnsupportedFormatException(message);
}

} // namespace

void _SetProperties(Object& object, std::string_view record) {
    const ClassInfo& cls = object.ObjectClass();
    std::size_t pos = 0;
    // An empty record sets nothing; the loop ends only when pos reaches the end exactly.
    while (pos < record.size()) {
        const std::size_t entry = pos;
        const std::size_t space = record.find(' ', pos);
        if (space == std::string_view::npos)
            Refuse("a property name without its separator", record.substr(pos), entry);
        const std::string_view name = record.substr(pos, space - pos);
        if (name.empty()) Refuse("an empty property name", name, entry);
        const PropertyInfo* property = cls.FindProperty(name);
        if (!property) Refuse("no such property in class " + std::string(cls.Name()), name, entry);
        pos = space + 1;

        const std::size_t width = ValueWidth(property->type);
        // pos is at most record.size() here because space < size, so the subtraction cannot wrap.
        if (record.size() - pos < width) Refuse("a value cut off by the record's end", name, entry);
        const char* p = record.data() + pos;
        PropertyValue value;
        switch (property->type) {
        case PropertyType::Integer:
        case PropertyType::Enum:
            value = LoadLittle<std::int64_t>(p);
            break;
        case PropertyType::FontUnit:
            // Read as unsigned, so a FontUnit value is 0 to 255.
            value = std::int64_t{static_cast<unsigned char>(*p)};
            break;
        case PropertyType::Boolean:
            // Any other byte means the record is not what its names say (a wider value, a shift).
            if (*p != 0 && *p != 1) Refuse("a Boolean that is neither 0 nor 1", name, entry);
            value = *p == 1;
            break;
        case PropertyType::Single:
            value = std::bit_cast<float>(LoadLittle<std::uint32_t>(p));
            break;
        case PropertyType::Double:
            value = std::bit_cast<double>(LoadLittle<std::uint64_t>(p));
            break;
        case PropertyType::Color: {
            auto b = reinterpret_cast<const unsigned char*>(p);
            // The same byte order that Record writes: red, green, blue, reserved.
            value = Color{b[0], b[1], b[2], b[3]};
            break;
        }
        case PropertyType::String: {
            const std::uint32_t count = LoadLittle<std::uint32_t>(p);
            // The 4-byte width has already been checked, so this subtraction cannot wrap, and no
            // pos + count sum can overflow; with 10 bytes left after the separator, a count of 6
            // passes and a count of 7 is refused.
            if (record.size() - pos - 4 < count)
                Refuse("a String longer than the rest of the record", name, entry);
            std::string_view text = record.substr(pos + 4, count);
            if (!IsUtf8(text)) Refuse("a String that is not UTF-8", name, entry);
            value = std::string(text);
            // Together with width below, a String entry moves pos by 4 + count.
            pos += count;
            break;
        }
        }
        pos += width;
        // Each entry is applied as soon as it is read, so when a later entry is refused the
        // earlier properties stay set.
        property->set(object, value);
    }
}

// Each helper pairs its type with the matching variant alternative, so std::get below finds the
// value it expects.
Record::Record(std::initializer_list<RecordEntry> entries) {
    for (const RecordEntry& e : entries) {
        bytes_.append(e.name);
        bytes_.push_back(' ');
        switch (e.type) {
        case PropertyType::Integer:
        case PropertyType::Enum:
            StoreLittle(bytes_, std::get<std::int64_t>(e.value));
            break;
        case PropertyType::FontUnit:
            // Unit takes a uint8_t, so the value always fits in the one byte stored.
            bytes_.push_back(static_cast<char>(std::get<std::int64_t>(e.value)));
            break;
        case PropertyType::Boolean:
            bytes_.push_back(std::get<bool>(e.value) ? 1 : 0);
            break;
        case PropertyType::Single:
            StoreLittle(bytes_, std::bit_cast<std::uint32_t>(std::get<float>(e.value)));
            break;
        case PropertyType::Double:
            StoreLittle(bytes_, std::bit_cast<std::uint64_t>(std::get<double>(e.value)));
            break;
        case PropertyType::Color: {
            const Color& c = std::get<Color>(e.value);
            for (std::uint8_t b : {c.red, c.green, c.blue, c.reserved})
                bytes_.push_back(static_cast<char>(b));
            break;
        }
        case PropertyType::String: {
            const std::string& s = std::get<std::string>(e.value);
            StoreLittle(bytes_, static_cast<std::uint32_t>(s.size()));
            bytes_.append(s);
            break;
        }
        }
    }
}
