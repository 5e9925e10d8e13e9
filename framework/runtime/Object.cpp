/*
 * Keeps one process-wide registry that maps class names to their `ClassInfo`; each `ClassInfo`
 * adds itself to it when it is constructed. Class queries walk the chain of parents. Each
 * `Class()` keeps its `ClassInfo` as a function-local static, so a class is in the registry only
 * after its `Class()` has run once; `RegisterClasses` and `RegisterExceptionClasses` call those
 * functions for that reason. The `Class()` of each exception class is generated from the same list
 * that declares it.
 */
#include "runtime/Object.h"

#include <map>
#include <string>

#include "runtime/Exceptions.h"
#include "runtime/Record.h"

namespace {

// Folds only A to Z, so a non-ASCII byte must match exactly: "Width" matches "WIDTH", but strings
// of different lengths never match.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// A function-local static is built on its first call, so it exists before any static `ClassInfo`
// registers into it, whichever file is initialised first.
std::map<std::string, const ClassInfo*, std::less<>>& Registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> registry;
    return registry;
}

} // namespace

ClassInfo::ClassInfo(std::string_view name, const ClassInfo* parent, Factory factory,
                     std::span<const PropertyInfo> properties)
    : name_(name), parent_(parent), factory_(factory), properties_(properties) {
    // emplace keeps the first class stored under a name; a later class with the same name is not
    // stored, and Find never returns it.
    Registry().emplace(std::string(name), this);
}

// The walk starts at this class, so a class IsA itself and each of its ancestors; it stops at
// Object, whose parent is nullptr.
bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->parent_)
        if (c == &other) return true;
    return false;
}

Ref<Object> ClassInfo::NewObject() const {
    if (!factory_)
        throw RuntimeException("the class " + std::string(name_) + " cannot be instantiated");
    return factory_();
}

// The first match wins and this class is searched before its parents, so a row in a subclass hides
// an ancestor's row of the same name.
const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->parent_)
        for (const PropertyInfo& p : c->properties_)
            if (EqualsIgnoringAsciiCase(p.name, name)) return &p;
    return nullptr;
}

const ClassInfo* ClassInfo::Find(std::string_view name) {
    // Unlike FindProperty, this lookup is case-sensitive; std::less<> lets the map be searched by
    // a string_view without building a string.
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

const ClassInfo& Object::Class() {
    static const ClassInfo info("Object", nullptr, [] { return std::make_shared<Object>(); }, {});
    return info;
}

Ref<Object> RuntimeNewObject(const ClassInfo& cls) { return cls.NewObject(); }

void ThrowIllegalCast(const Object* object, const ClassInfo& target) {
    if (!object) throw NilObjectException("nil cannot be used as " + std::string(target.Name()));
    throw IllegalCastException("an object of class " + std::string(object->ObjectClass().Name()) +
                               " is not a " + std::string(target.Name()));
}

void RegisterClasses(std::initializer_list<const ClassInfo& (*)()> classes) {
    // Calling each `Class()` builds its static `ClassInfo`, which registers it; later calls return
    // the existing one.
    for (auto cls : classes) (void)cls();
}

#define CORVESSA_DEFINE_EXCEPTION(Type, Base) CORVESSA_DEFINE_CLASS(Type, Base, #Type)
CORVESSA_DEFINE_EXCEPTION(RuntimeException, Object)
#define CORVESSA_DEFINE_SUBCLASS(Type) CORVESSA_DEFINE_EXCEPTION(Type, RuntimeException)
CORVESSA_EXCEPTION_CLASSES(CORVESSA_DEFINE_SUBCLASS)
#undef CORVESSA_DEFINE_SUBCLASS

void RegisterExceptionClasses() {
#define CORVESSA_REGISTER(Type) &Type::Class,
    RegisterClasses({&RuntimeException::Class, CORVESSA_EXCEPTION_CLASSES(CORVESSA_REGISTER)});
#undef CORVESSA_REGISTER
}
