#pragma once
// The framework's object model, Qt-free.
//
// Layers, bottom up:
//   runtime   (this folder)  text services, dynamic arrays, objects and classes, exceptions,
//                            delegates and event stubs, design-time records, the framework
//                            classes' state and property tables.
//   framework (framework/ui) the same classes made live on Qt 6 Widgets through peers.
//   app                      the program's own classes, written against the framework only.
//
// Names: the program's and the framework's names are kept as they are known in the
// program's design. A dotted name `A.B` becomes `A::B` (a member or a namespace name); where
// that cannot be spelled (the last part is not an identifier, or it equals the class name, which
// would be a constructor), every dot becomes an underscore: `AddHandler_Stub_9`,
// `ControlWnd_ControlWnd`, `Menu_Menu`. A name that C++ keeps for its implementation (one with a
// double underscore) keeps one underscore of the pair and gains one at its end: `__New` is
// `_New_`.
//
// Objects are reference-counted (`Ref`); nothing in the program frees an object itself.
// Every class is registered once, by name, with its parent and its property table; the
// registry, the record reader and the verifying casts all read that one `ClassInfo`.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

class Object;
struct PropertyInfo;

template <class T>
using Ref = std::shared_ptr<T>;

// What one class is: its name, its parent, how to make an unconstructed object, its properties.
class ClassInfo {
public:
    using Factory = Ref<Object> (*)();

    ClassInfo(std::string_view name, const ClassInfo* parent, Factory factory,
              std::span<const PropertyInfo> properties);
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    std::string_view Name() const { return name_; }
    bool IsA(const ClassInfo& other) const;

    // A new, unconstructed object of this class; `RuntimeException` for a class that cannot be
    // instantiated (abstract, or without a default constructor).
    Ref<Object> NewObject() const;

    // The property of that name, without regard to (ASCII) case, here or in an ancestor.
    const PropertyInfo* FindProperty(std::string_view name) const;

    // The registered class of that name, or nullptr.
    static const ClassInfo* Find(std::string_view name);

    // Makes the `ClassInfo` of `T` (derived from `Base`); used once per class, by
    // CORVESSA_DEFINE_CLASS.
    template <class T, class Base>
    static ClassInfo Of(std::string_view name, std::span<const PropertyInfo> properties = {}) {
        Factory factory = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            factory = [] { return Ref<Object>(std::make_shared<T>()); };
        return ClassInfo(name, &Base::Class(), factory, properties);
    }

private:
    std::string_view name_;
    const ClassInfo* parent_;
    Factory factory_;
    std::span<const PropertyInfo> properties_;
};

// Declares the class boilerplate inside a class body; CORVESSA_DEFINE_CLASS defines
// `Type::Class()` in a .cpp.
#define CORVESSA_OBJECT(Type)                                                                      \
public:                                                                                            \
    static const ClassInfo& Class();                                                               \
    const ClassInfo& ObjectClass() const override { return Type::Class(); }

// Defines `Type::Class()`: the class `Type`, derived from `Base`, registered as `name`, with its
// property table if it has one (a span of `PropertyInfo`).
#define CORVESSA_DEFINE_CLASS(Type, Base, name, ...)                                               \
    const ClassInfo& Type::Class() {                                                               \
        static const ClassInfo info = ClassInfo::Of<Type, Base>(name __VA_OPT__(, ) __VA_ARGS__);  \
        return info;                                                                               \
    }

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    static const ClassInfo& Class();
    virtual const ClassInfo& ObjectClass() const { return Class(); }

    // The program's constructor step, run by whoever made the object with `RuntimeNewObject`.
    virtual void Constructor() {}

    // This object as a `Ref` of its own type (the object must already be held by a `Ref`).
    template <class T = Object>
    Ref<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
};

// A new, unconstructed object of the class; the caller runs its `Constructor`.
Ref<Object> RuntimeNewObject(const ClassInfo& cls);

template <class T>
Ref<T> RuntimeNewObject() {
    return std::static_pointer_cast<T>(RuntimeNewObject(T::Class()));
}

[[noreturn]] void ThrowIllegalCast(const Object* object, const ClassInfo& target);

// The object as `T` when it is one (or of a subclass); otherwise `IllegalCastException` naming
// both classes. A nil object raises `NilObjectException`: every use of it would fail anyway.
template <class T, class U>
Ref<T> RuntimeCheckCast(const Ref<U>& object) {
    if (!object || !object->ObjectClass().IsA(T::Class()))
        ThrowIllegalCast(object.get(), T::Class());
    return std::static_pointer_cast<T>(Ref<Object>(object));
}

// Registers the framework's classes (and, through `RegisterClasses`, any others) by touching
// their `Class()`; idempotent.
void RegisterFrameworkClasses();
void RegisterClasses(std::initializer_list<const ClassInfo& (*)()> classes);
