#pragma once
// Design-time property records: a window's or a control's design values as entries of a
// property name, one 0x20 byte and the raw little-endian value, back to back, with no header,
// count or end mark. The value's width follows from the declared type of the property that the
// name selects, so the reader asks the object's class table for every name.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/Object.h"

enum class PropertyType : std::uint8_t {
    Integer,  // 8 bytes, signed
    Enum,     // an enumeration on Integer: 8 bytes, signed
    FontUnit, // the font-unit enumeration: 1 byte
    Boolean,  // 1 byte, 1 or 0
    Single,   // 4 bytes, IEEE 754
    Double,   // 8 bytes, IEEE 754
    Color,    // 4 bytes
    String,   // 32-bit byte count, then UTF-8 bytes
};

// A colour as its four stored bytes. The framework reads them as red, green, blue; the fourth
// byte is kept but every colour is drawn opaque.
struct Color {
    std::uint8_t red = 0, green = 0, blue = 0, reserved = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

using PropertyValue = std::variant<std::int64_t, bool, float, double, Color, std::string>;

// One row of a class's property table: the declared name and type, and how to set and read it.
struct PropertyInfo {
    std::string_view name;
    PropertyType type;
    void (*set)(Object& object, const PropertyValue& value);
    PropertyValue (*get)(const Object& object);
};

// Declares one property-table row: the property `RecordName` of class `Cls`, stored by member
// `Member` (getter `Member()`, setter `Member(value)`); `Storage` is the member's C++ type.
#define CORVESSA_PROPERTY_NAMED(Cls, RecordName, Member, Type, Storage)                            \
    PropertyInfo {                                                                                 \
        RecordName, PropertyType::Type,                                                            \
            [](Object& o, const PropertyValue& v) {                                                \
                static_cast<Cls&>(o).Member(                                                       \
                    static_cast<Storage>(std::get<RecordStorage<PropertyType::Type>>(v)));         \
            },                                                                                     \
            [](const Object& o) -> PropertyValue {                                                 \
                return static_cast<RecordStorage<PropertyType::Type>>(                             \
                    static_cast<const Cls&>(o).Member());                                          \
            }                                                                                      \
    }
// The usual case: the record names the property as the member is named.
#define CORVESSA_PROPERTY(Cls, Prop, Type, Storage)                                                \
    CORVESSA_PROPERTY_NAMED(Cls, #Prop, Prop, Type, Storage)

// What a record entry of each declared type is kept as.
// clang-format off
template <PropertyType T> struct RecordStorageOf;
template <> struct RecordStorageOf<PropertyType::Integer> { using type = std::int64_t; };
template <> struct RecordStorageOf<PropertyType::Enum> { using type = std::int64_t; };
template <> struct RecordStorageOf<PropertyType::FontUnit> { using type = std::int64_t; };
template <> struct RecordStorageOf<PropertyType::Boolean> { using type = bool; };
template <> struct RecordStorageOf<PropertyType::Single> { using type = float; };
template <> struct RecordStorageOf<PropertyType::Double> { using type = double; };
template <> struct RecordStorageOf<PropertyType::Color> { using type = Color; };
template <> struct RecordStorageOf<PropertyType::String> { using type = std::string; };
// clang-format on
template <PropertyType T>
using RecordStorage = typename RecordStorageOf<T>::type;

// Applies a record: every entry sets the named property of `object`. A record that cannot be
// read (unknown name, missing separator, value cut off, String count past the end, text that is
// not UTF-8, a Boolean byte other than 0 or 1) raises `UnsupportedFormatException` naming the
// property and the byte offset; no byte past the record's end is ever read.
void _SetProperties(Object& object, std::string_view record);

// ---- Writing records in source -------------------------------------------------------------
// One helper per declared type, so that a value cannot silently change its width:
//   static const Record r{Str("Name", "Nvariables"), Int("Index", -2147483648), ...};
struct RecordEntry {
    std::string_view name;
    PropertyType type;
    PropertyValue value;
};

inline RecordEntry Int(std::string_view name, std::int64_t v) {
    return {name, PropertyType::Integer, v};
}
inline RecordEntry Enum(std::string_view name, std::int64_t v) {
    return {name, PropertyType::Enum, v};
}
inline RecordEntry Unit(std::string_view name, std::uint8_t v) {
    return {name, PropertyType::FontUnit, std::int64_t{v}};
}
inline RecordEntry Bool(std::string_view name, bool v) { return {name, PropertyType::Boolean, v}; }
inline RecordEntry Single(std::string_view name, float v) {
    return {name, PropertyType::Single, v};
}
inline RecordEntry Dbl(std::string_view name, double v) { return {name, PropertyType::Double, v}; }
inline RecordEntry Colour(std::string_view name, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                          std::uint8_t b3 = 0) {
    return {name, PropertyType::Color, Color{b0, b1, b2, b3}};
}
inline RecordEntry Str(std::string_view name, std::string_view v) {
    return {name, PropertyType::String, std::string(v)};
}

// An encoded record: the entries turned into their bytes once, when the record is built.
// Records are constants: build each one once (a function-local static) and share it.
class Record {
public:
    Record(std::initializer_list<RecordEntry> entries);
    operator std::string_view() const { return bytes_; }

private:
    std::string bytes_;
};
