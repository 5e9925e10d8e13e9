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
    virtual Ref<RuntimeException> Clone() const { return std::make_shared<RuntimeException>(*this); }

    std::string Message;
};

#define CORVESSA_EXCEPTION(Type)                                                                   \
    class Type : public RuntimeException {                                                         \
        CORVESSA_OBJECT(Type)                                                                      \
    public:                                                                                        \
        using RuntimeException::RuntimeException;                                                  \
        Ref<RuntimeException> Clone() const override { return std::make_shared<Type>(*this); }    \
    };

CORVESSA_EXCEPTION(NilObjectException)
CORVESSA_EXCEPTION(IllegalCastException)
CORVESSA_EXCEPTION(OutOfBoundsException)
CORVESSA_EXCEPTION(TypeMismatchException)
CORVESSA_EXCEPTION(UnsupportedFormatException)
CORVESSA_EXCEPTION(FunctionNotFoundException)
CORVESSA_EXCEPTION(StackOverflowException)
CORVESSA_EXCEPTION(ThreadAccessingUIException)

#undef CORVESSA_EXCEPTION
