#pragma once
// The framework's exceptions. They are objects of registered classes, so the exception helper
// can hand one back as an object; they are thrown and caught by value as C++ exceptions.

#include <exception>
#include <string>

#include "runtime/Object.h"

class RuntimeException : public Object, public std::exception {
    CORVESSA_OBJECT(RuntimeException)
public:
    RuntimeException() = default;
    explicit RuntimeException(std::string message) : Message(std::move(message)) {}

    const char* what() const noexcept override { return Message.c_str(); }
    // A heap copy of the exception as thrown, keeping its class.
    virtual Ref<RuntimeException> Clone() const {
        return std::make_shared<RuntimeException>(*this);
    }

    std::string Message;
};

#define CORVESSA_EXCEPTION(Type)                                                                   \
    class Type : public RuntimeException {                                                         \
        CORVESSA_OBJECT(Type)                                                                      \
    public:                                                                                        \
        using RuntimeException::RuntimeException;                                                  \
        Ref<RuntimeException> Clone() const override { return std::make_shared<Type>(*this); }     \
    };

// The subclasses of `RuntimeException`, listed once: declared here, defined and registered
// from the same list.
// clang-format off
#define CORVESSA_EXCEPTION_CLASSES(X)                                                              \
    X(NilObjectException) X(IllegalCastException) X(OutOfBoundsException)                          \
    X(TypeMismatchException) X(UnsupportedFormatException) X(FunctionNotFoundException)            \
    X(StackOverflowException) X(ThreadAccessingUIException)
// clang-format on

CORVESSA_EXCEPTION_CLASSES(CORVESSA_EXCEPTION)

#undef CORVESSA_EXCEPTION

// Registers `RuntimeException` and every class of the list.
void RegisterExceptionClasses();
