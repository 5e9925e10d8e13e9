#include "runtime/Delegate.h"

namespace {

using KeyDownField = bool(TextField&, const std::string&);
using KeyDownArea = bool(TextArea&, const std::string&);
using ButtonAction = void(PushButton&);
using CanvasMouseDown = bool(Canvas&, std::int64_t, std::int64_t);
using TimerAction = void(Timer&);

// The invoker a class's bindable event must be bound with, or nullptr when the class has no
// such event.
const InvokerBase* ExpectedInvoker(const Control& control, int eventNumber) {
    const ClassInfo& cls = control.ObjectClass();
    switch (eventNumber) {
    case 9:
        if (cls.IsA(TextField::Class())) return &Delegate::IM_Invoke<KeyDownField>();
        if (cls.IsA(TextArea::Class())) return &Delegate::IM_Invoke<KeyDownArea>();
        return nullptr;
    case 15: return cls.IsA(PushButton::Class()) ? &Delegate::IM_Invoke<ButtonAction>() : nullptr;
    case 21: return cls.IsA(Canvas::Class()) ? &Delegate::IM_Invoke<CanvasMouseDown>() : nullptr;
    case 0: return cls.IsA(Timer::Class()) ? &Delegate::IM_Invoke<TimerAction>() : nullptr;
    default: return nullptr;
    }
}

bool StubFits(int eventNumber, const EventStub& stub) {
    switch (eventNumber) {
    case 9: return std::holds_alternative<KeyDownStub>(stub) && std::get<KeyDownStub>(stub) == &AddHandler_Stub_9;
    case 15: return std::holds_alternative<ActionStub>(stub) && std::get<ActionStub>(stub) == &AddHandler_Stub_15;
    case 21: return std::holds_alternative<MouseDownStub>(stub) && std::get<MouseDownStub>(stub) == &AddHandler_Stub_21;
    case 0: return std::holds_alternative<TimerStub>(stub) && std::get<TimerStub>(stub) == &AddHandler_Stub_0;
    default: return false;
    }
}

}  // namespace

void Delegate::Init(const InvokerBase& invoker, std::string_view signature, int flag) {
    if (signature != invoker.Signature())
        throw TypeMismatchException("a delegate of signature \"" + std::string(signature) +
                                    "\" cannot use the invoker of \"" +
                                    std::string(invoker.Signature()) + "\"");
    invoker_ = &invoker;
    signature_ = std::string(signature);
    flag_ = flag;
}

void ThrowDelegateMismatch(const Delegate& d, std::string_view expected) {
    throw TypeMismatchException("a delegate of signature \"" + std::string(d.Signature()) +
                                "\" was invoked as \"" + std::string(expected) + "\"");
}

void ThrowNilTarget(const Delegate& d) {
    throw NilObjectException("the delegate of signature \"" + std::string(d.Signature()) +
                             "\" has no target object");
}

void RuntimeAddEventHandler(const Ref<Control>& control, int eventNumber, EventStub stub,
                            const Ref<Delegate>& delegate) {
    CheckMainThread("RuntimeAddEventHandler");
    if (!control) throw NilObjectException("RuntimeAddEventHandler was given no control");
    if (!delegate) throw NilObjectException("RuntimeAddEventHandler was given no delegate");
    const InvokerBase* expected = ExpectedInvoker(*control, eventNumber);
    const std::string where = "event " + std::to_string(eventNumber) + " of \"" + control->Name() +
                              "\" (" + std::string(control->ObjectClass().Name()) + ")";
    if (!expected) throw TypeMismatchException("there is no " + where);
    if (!StubFits(eventNumber, stub))
        throw TypeMismatchException("the stub given for " + where + " is not that event's stub");
    if (delegate->GetInvoker() != expected)
        throw TypeMismatchException("a delegate of signature \"" + std::string(delegate->Signature()) +
                                    "\" cannot handle " + where + ", which needs \"" +
                                    std::string(expected->Signature()) + "\"");
    control->Bind(eventNumber, stub, delegate);
}

// Each stub is given its own reference to the bound delegate for the length of the call: a
// handler may rebind its event or close the window that holds the control, and the delegate must
// outlive its own call.
bool AddHandler_Stub_9(RectControl& control, Ref<Delegate> handler, const std::string& key) {
    if (auto* field = dynamic_cast<TextField*>(&control))
        return Delegate::IM_Invoke<KeyDownField>()(*handler, *field, key);
    if (auto* area = dynamic_cast<TextArea*>(&control)) return Delegate::IM_Invoke<KeyDownArea>()(*handler, *area, key);
    return false;
}

void AddHandler_Stub_15(PushButton& button, Ref<Delegate> handler) {
    Delegate::IM_Invoke<ButtonAction>()(*handler, button);
}

bool AddHandler_Stub_21(Canvas& canvas, Ref<Delegate> handler, std::int64_t x, std::int64_t y) {
    return Delegate::IM_Invoke<CanvasMouseDown>()(*handler, canvas, x, y);
}

void AddHandler_Stub_0(Timer& timer, Ref<Delegate> handler) { Delegate::IM_Invoke<TimerAction>()(*handler, timer); }
