#pragma once
// Delegates and event binding.
//
// A delegate is a handler method bound to a target object (held weakly: a window's controls
// and menu registrations point back at the window) or a free function, together with the
// invoker of its signature. Each signature text has exactly one invoker,
// `Delegate::IM_Invoke<F>`, shared by every user of that signature. Binding is type-checked:
// a method whose C++ type does not fit the invoker does not compile, and a signature text or
// event that does not fit raises `TypeMismatchException` when bound, never at dispatch.
//
// Dispatch: the peer raises an event on a control -> the control finds its binding for that
// event once and calls the stub (`AddHandler_Stub_9`, `_15`, `_21`, `_0`) with the bound
// delegate -> the delegate's invoker -> the method on the target, whose Boolean comes back where
// the signature has one.
//
// A window binds with one call, `Bind(control, &Window::Handler)`: the handler's C++ type gives
// the event number, the stub and the signature text at compile time, and `RuntimeAddEventHandler`
// still checks all three against the control's class when the binding is made.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/Classes.h"

// The signature texts, by the C++ function type of the handler.
template <class F>
struct SignatureText;
#define CORVESSA_SIGNATURE(F, text)                                                                \
    template <>                                                                                    \
    struct SignatureText<F> {                                                                      \
        static constexpr std::string_view value = text;                                            \
    };
CORVESSA_SIGNATURE(bool(TextField&, const std::string&), "( TextField, String ) as Boolean")
CORVESSA_SIGNATURE(bool(TextArea&, const std::string&), "( TextArea, String ) as Boolean")
CORVESSA_SIGNATURE(void(PushButton&), "( PushButton )")
CORVESSA_SIGNATURE(bool(Canvas&, std::int64_t, std::int64_t),
                   "( Canvas, Integer, Integer ) as Boolean")
CORVESSA_SIGNATURE(void(Timer&), "( Timer )")
CORVESSA_SIGNATURE(bool(), "(  ) as Boolean")
CORVESSA_SIGNATURE(void(), "(  )")
CORVESSA_SIGNATURE(Ref<Object>(void*, void*), "( Ptr, Ptr ) as Object")
#undef CORVESSA_SIGNATURE

class InvokerBase {
public:
    explicit constexpr InvokerBase(std::string_view signature) : signature_(signature) {}
    std::string_view Signature() const { return signature_; }

private:
    std::string_view signature_;
};

template <class F>
class Invoker;

class Delegate : public Object {
    CORVESSA_OBJECT(Delegate)
public:
    // The one invoker of signature `F`.
    template <class F>
    static const Invoker<F>& IM_Invoke() {
        static const Invoker<F> invoker;
        return invoker;
    }

    const InvokerBase* GetInvoker() const { return invoker_; }
    std::string_view Signature() const { return invoker_ ? invoker_->Signature() : ""; }
    int Flag() const { return flag_; }
    // The target, or nil when the delegate has none or it is gone.
    Ref<Object> Target() const { return target_.lock(); }

private:
    template <class F>
    friend class Invoker;
    template <class F, class W, class M>
    friend Ref<Delegate> RuntimeCreateDelegate(const Invoker<F>&, M W::*, const Ref<W>&,
                                               std::string_view, int);
    template <class F>
    friend Ref<Delegate> RuntimeCreateDelegate(const Invoker<F>&, F*, std::nullptr_t,
                                               std::string_view, int);

    void Init(const InvokerBase& invoker, std::string_view signature, int flag);

    const InvokerBase* invoker_ = nullptr; // its signature is the delegate's
    int flag_ = 0;
    bool isMethod_ = false;
    std::weak_ptr<Object> target_;
    std::any call_; // std::function<R(Object*, A...)>
};

[[noreturn]] void ThrowDelegateMismatch(const Delegate& d, std::string_view expected);
[[noreturn]] void ThrowNilTarget(const Delegate& d);

template <class R, class... A>
class Invoker<R(A...)> : public InvokerBase {
public:
    using Call = std::function<R(Object* target, A...)>;
    constexpr Invoker() : InvokerBase(SignatureText<R(A...)>::value) {}

    // Calls the delegate's method on its target (or its function) with the event's arguments.
    R operator()(const Delegate& d, A... args) const {
        if (d.invoker_ != this) ThrowDelegateMismatch(d, Signature());
        Ref<Object> target;
        if (d.isMethod_) {
            target = d.Target();
            if (!target) ThrowNilTarget(d);
        }
        return std::any_cast<const Call&>(d.call_)(target.get(), std::forward<A>(args)...);
    }
};

// A delegate over method `method` of `target`. The method's C++ type must be the invoker's.
template <class F, class W, class M>
Ref<Delegate> RuntimeCreateDelegate(const Invoker<F>& invoker, M W::*method, const Ref<W>& target,
                                    std::string_view signature, int flag) {
    static_assert(std::is_same_v<M, F>, "the handler's type does not fit the invoker's signature");
    auto d = std::make_shared<Delegate>();
    d->Init(invoker, signature, flag);
    d->isMethod_ = true;
    d->target_ = target;
    d->call_ = typename Invoker<F>::Call([method](Object* t, auto&&... args) {
        return (static_cast<W*>(t)->*method)(std::forward<decltype(args)>(args)...);
    });
    return d;
}

// A delegate over a free function, bound to no object.
template <class F>
Ref<Delegate> RuntimeCreateDelegate(const Invoker<F>& invoker, F* function, std::nullptr_t,
                                    std::string_view signature, int flag) {
    auto d = std::make_shared<Delegate>();
    d->Init(invoker, signature, flag);
    d->call_ = typename Invoker<F>::Call([function](Object*, auto&&... args) {
        return function(std::forward<decltype(args)>(args)...);
    });
    return d;
}

// The event stubs. Each calls the delegate bound for its event on the control, which the control
// hands over, through the invoker of the event's signature.
bool AddHandler_Stub_9(RectControl& control, Ref<Delegate> handler, const std::string& key);
void AddHandler_Stub_15(PushButton& button, Ref<Delegate> handler);
bool AddHandler_Stub_21(Canvas& canvas, Ref<Delegate> handler, std::int64_t x, std::int64_t y);
void AddHandler_Stub_0(Timer& timer, Ref<Delegate> handler);

// Binds `delegate` to event `eventNumber` of `control` through `stub`. The event must be one
// the control's class has (9 key-down of text fields and areas, 15 action of push buttons,
// 21 mouse-down of canvases, 0 action of timers), the stub that event's, and the delegate's
// invoker the one of that class's event signature; otherwise `TypeMismatchException`.
void RuntimeAddEventHandler(const Ref<Control>& control, int eventNumber, EventStub stub,
                            const Ref<Delegate>& delegate);

// Menu handlers and start-up callbacks.
using MenuHandlerSignature = bool();
using CallbackSignature = void();

// ---- Binding by the handler's type --------------------------------------------------------

// The event that a handler of type F handles: its number and its stub.
template <class F>
struct EventOf;
#define CORVESSA_EVENT(F, eventNumber, eventStub)                                                  \
    template <>                                                                                    \
    struct EventOf<F> {                                                                            \
        static constexpr int number = eventNumber;                                                 \
        static constexpr auto stub = &eventStub;                                                   \
    };
CORVESSA_EVENT(bool(TextField&, const std::string&), ControlEvent::KeyDown, AddHandler_Stub_9)
CORVESSA_EVENT(bool(TextArea&, const std::string&), ControlEvent::KeyDown, AddHandler_Stub_9)
CORVESSA_EVENT(void(PushButton&), ControlEvent::Action, AddHandler_Stub_15)
CORVESSA_EVENT(bool(Canvas&, std::int64_t, std::int64_t), ControlEvent::MouseDown,
               AddHandler_Stub_21)
CORVESSA_EVENT(void(Timer&), ControlEvent::TimerAction, AddHandler_Stub_0)
#undef CORVESSA_EVENT

// The control class a handler of type F is given.
template <class F>
struct SenderOf;
template <class R, class S, class... A>
struct SenderOf<R(S&, A...)> {
    using type = S;
};

// Binds `delegate`, whose handler is of type F, to that handler's event of `control`.
template <class F, class C>
void RuntimeBindEvent(const Ref<C>& control, const Ref<Delegate>& delegate) {
    static_assert(std::is_base_of_v<typename SenderOf<F>::type, C>,
                  "the handler is not given a control of this class");
    RuntimeAddEventHandler(control, EventOf<F>::number, EventOf<F>::stub, delegate);
}

// A delegate over `handler` of `target`, or over `function`, with the invoker and the signature
// text of the handler's type. Control events are bound with the flag 1, menu handlers and
// start-up steps with 0.
template <class W, class F>
Ref<Delegate> DelegateFor(F W::*handler, const Ref<W>& target, int flag) {
    return RuntimeCreateDelegate(Delegate::IM_Invoke<F>(), handler, target, SignatureText<F>::value,
                                 flag);
}
template <class F>
Ref<Delegate> DelegateFor(F* function, int flag) {
    return RuntimeCreateDelegate(Delegate::IM_Invoke<F>(), function, nullptr,
                                 SignatureText<F>::value, flag);
}

template <class C, class W, class F>
void Window::Bind(const Ref<C>& control, F W::*handler) {
    RuntimeBindEvent<F>(control, DelegateFor(handler, RuntimeCheckCast<W>(Self()), 1));
}

template <class C, class F>
void Window::Bind(const Ref<C>& control, F* function) {
    RuntimeBindEvent<F>(control, DelegateFor(function, 1));
}

// Registers menu handler `handler` of `owner` (a window or the application) for the menu item
// named `itemName`.
template <class O, class W>
void AddMenuHandler(const Ref<O>& owner, std::string_view itemName, bool (W::*handler)()) {
    owner->_AddMenuHandler(itemName, DelegateFor(handler, RuntimeCheckCast<W>(owner), 0));
}
