#include "runtime/Delegate.h"

namespace {

using KeyDownField = bool(TextField&, const std::string&);
using KeyDownArea = bool(TextArea&, const std::string&);
using ButtonAction = void(PushButton&);
using CanvasMouseDown = bool(Canvas&, std::int64_t, std::int64_t);
using TimerAction = void(Timer&);

// The events a control can be bound for, by the handler's type: the event's number, the class
// that has it, its stub and the invoker its delegates must use.
struct Event {
    int number;
    const ClassInfo& (*cls)();
    EventStub stub;
    const InvokerBase* invoker;
};
template <class F>
Event EventRow() {
    return {EventOf<F>::number, &SenderOf<F>::type::Class, EventOf<F>::stub,
            &Delegate::IM_Invoke<F>()};
}
const Event Events[] = {EventRow<KeyDownField>(), EventRow<KeyDownArea>(), EventRow<ButtonAction>(),
                        EventRow<CanvasMouseDown>(), EventRow<TimerAction>()};

// The control's event of that number, or nullptr when its class has none.
const Event* EventOfControl(const Control& control, int eventNumber) {
    for (const Event& e : Events)
        if (e.number == eventNumber && control.ObjectClass().IsA(e.cls())) return &e;
    return nullptr;
}

} // namespace

void Delegate::Init(const InvokerBase& invoker, std::string_view signature, int flag) {
    if (signature != invoker.Signature())
        throw TypeMismatchException("a delegate of signature \"" + std::string(signature) +
                                    "\" cannot use the invoker of \"" +
                                    std::string(invoker.Signature()) + "\"");
    invoker_ = &invoker;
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
    const Event* event = EventOfControl(*control, eventNumber);
    const std::string where = "event " + std::to_string(eventNumber) + " of \"" + control->Name() +
                              "\" (" + std::string(control->ObjectClass().Name()) + ")";
    if (!event) throw TypeMismatchException("there is no " + where);
    if (stub != event->stub)
        throw TypeMismatchException("the stub given for " + where + " is not that event's stub");
    const InvokerBase* expected = event->invoker;
    if (delegate->GetInvoker() != expected)
        throw TypeMismatchException("a delegate of signature \"" +
                                    std::string(delegate->Signature()) + "\" cannot handle " +
                                    where + ", which needs \"" +
                                    std::string(expected->Signature()) + "\"");
    control->Bind(eventNumber, stub, delegate);
}

// Each stub is given its own reference to the bound delegate for the length of the call: a
// handler may rebind its event or close the window that holds the control, and the delegate must
// outlive its own call.
bool AddHandler_Stub_9(RectControl& control, Ref<Delegate> handler, const std::string& key) {
    if (auto* field = dynamic_cast<TextField*>(&control))
        return Delegate::IM_Invoke<KeyDownField>()(*handler, *field, key);
    if (auto* area = dynamic_cast<TextArea*>(&control))
        return Delegate::IM_Invoke<KeyDownArea>()(*handler, *area, key);
    return false;
}

void AddHandler_Stub_15(PushButton& button, Ref<Delegate> handler) {
    Delegate::IM_Invoke<ButtonAction>()(*handler, button);
}

bool AddHandler_Stub_21(Canvas& canvas, Ref<Delegate> handler, std::int64_t x, std::int64_t y) {
    return Delegate::IM_Invoke<CanvasMouseDown>()(*handler, canvas, x, y);
}

void AddHandler_Stub_0(Timer& timer, Ref<Delegate> handler) {
    Delegate::IM_Invoke<TimerAction>()(*handler, timer);
}
