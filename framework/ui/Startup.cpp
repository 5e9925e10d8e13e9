// Start-up and shut-down services, the event loop, and where escaped exceptions end up.

#include <QApplication>
#include <QCoreApplication>
#include <QImageReader>
#include <QMetaObject>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <typeinfo>
#include <vector>

#include <cxxabi.h>

#include "ui/Framework.h"
#include "ui/QtBridge.h"

namespace {

using HelperSignature = Ref<Object>(void*, void*);

// The Qt application the framework made from main's arguments.
struct QtApplication {
    // QApplication keeps a reference to argc: it must outlive the application.
    int argc = 0;
    QApplication* owned = nullptr;
    // Set once the framework has shut Qt down, or the process is exiting.
    bool gone = false;
};
QtApplication gQt;
char gDefaultName[] = "corvessa";
char* gDefaultArgv[] = {gDefaultName, nullptr};

// Filled by static initialisers, before main: kept apart from the run's state.
std::vector<void (*)()>& Initializers() {
    static std::vector<void (*)()> list;
    return list;
}

// An exception of no framework class, reported under its C++ type.
RuntimeException Foreign(const std::exception& e) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string type = status == 0 && name ? name : typeid(e).name();
    std::free(name);
    return RuntimeException(type + ": " + e.what());
}

// Exceptions that escape Qt's own dispatch (framework code inside an event, not a handler,
// which RunHandler guards) must not unwind through Qt: report them here.
class CorvessaApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const RuntimeException& e) {
            _UnhandledException(e);
        } catch (const std::exception& e) {
            _UnhandledException(Foreign(e));
        }
        return false;
    }
};

// Refuses a delegate the framework will call as an F: `what` says what it is given for.
template <class F>
void CheckSignature(const Delegate& delegate, const std::string& what) {
    if (delegate.GetInvoker() != &Delegate::IM_Invoke<F>())
        throw TypeMismatchException(what + " must have the signature \"" +
                                    std::string(SignatureText<F>::value) + "\", not \"" +
                                    std::string(delegate.Signature()) + "\"");
}

void CallBody(void* body) { (*static_cast<const std::function<void()>*>(body))(); }

// Peers must not touch Qt while the process's static objects are being destroyed: by then
// Qt's own may be gone. Registered after the window list exists, so it runs before that list
// (and the windows' peers with it) is destroyed.
void MarkQtGone() { gQt.gone = true; }

} // namespace

// ---- The Qt layer's side ----------------------------------------------------------------------

namespace qtui {

RunState& CurrentRun() {
    static RunState run;
    return run;
}

bool RunHandler(const std::function<void()>& body) {
    void* const function = reinterpret_cast<void*>(&CallBody);
    void* const argument = const_cast<void*>(static_cast<const void*>(&body));
    Ref<Object> escaped;
    try {
        const Ref<Delegate> helper = CurrentRun().exceptionHelper;
        escaped = helper ? Delegate::IM_Invoke<HelperSignature>()(*helper, function, argument)
                         : _CallFunctionWithExceptionHandling(function, argument);
    } catch (const RuntimeException& e) { // the helper itself failed
        _UnhandledException(e);
        return false;
    } catch (const std::exception& e) { // not one of the framework's: still never silent
        _UnhandledException(Foreign(e));
        return false;
    }
    if (!escaped) return true;
    if (auto* e = dynamic_cast<RuntimeException*>(escaped.get()))
        _UnhandledException(*e);
    else
        _UnhandledException(RuntimeException("the exception helper gave back a " +
                                             std::string(escaped->ObjectClass().Name())));
    return false;
}

void EndEventLoop(int code) {
    RunState& run = CurrentRun();
    if (!run.loopEnd) run.loopEnd = code;
    if (run.loopRunning) QCoreApplication::exit(code);
}

bool EventLoopRunning() { return CurrentRun().loopRunning; }

bool HasDisplay() {
    if (!QtAlive() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && !platform.startsWith(QLatin1String("minimal"));
}

namespace {
// Never destroyed: peers may outlive every other static object of the process.
std::vector<QtOwner*>& Owners() {
    static auto* owners = new std::vector<QtOwner*>;
    return *owners;
}
} // namespace

QtOwner::QtOwner() { Owners().push_back(this); }
QtOwner::~QtOwner() { std::erase(Owners(), this); }

void ReleaseAllQt() {
    for (QtOwner* owner : std::vector<QtOwner*>(Owners())) owner->ReleaseQt();
}

void Dispose(QObject* object) {
    if (!object) return;
    if (QtAlive()) {
        object->deleteLater();
        return;
    }
    static auto* leftAtExit = new std::vector<QObject*>; // reachable until the process ends
    leftAtExit->push_back(object);
}

bool QtAlive() { return !gQt.gone && QCoreApplication::instance() != nullptr; }

} // namespace qtui

// ---- Start-up -----------------------------------------------------------------------------------

void RuntimeInit(int argc, char** argv, char** envp) {
    (void)envp; // Qt reads the environment itself
    CheckMainThread("RuntimeInit");
    if (!QCoreApplication::instance()) {
        const bool given = argc > 0 && argv && argv[0];
        gQt.argc = given ? argc : 1;
        char** const arguments = given ? argv : gDefaultArgv;
        qtui::StartQt(gQt.argc, arguments,
                      [&] { gQt.owned = new CorvessaApplication(gQt.argc, arguments); });
    }
    // The program decides when to quit (closing its main window, Quit); see WindowPeer for the
    // one case where the framework quits by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    gQt.gone = false;
    SetToolkit(&qtui::RealToolkit());
    static const bool registered = [] {
        (void)Window::OpenWindows();
        return std::atexit(&MarkQtGone) == 0;
    }();
    (void)registered;
}

void RuntimePerformInitializers() {
    RegisterFrameworkClasses();
    for (void (*init)() : Initializers()) {
        try {
            init();
        } catch (const RuntimeException& e) {
            qtui::CurrentRun().pending = e.Clone();
            return;
        }
    }
}

void RuntimeAddInitializer(void (*initializer)()) {
    if (initializer) Initializers().push_back(initializer);
}

Ref<RuntimeException> RuntimeTakePendingException() {
    return std::exchange(qtui::CurrentRun().pending, nullptr);
}

Ref<Object> _CallFunctionWithExceptionHandling(void* function, void* argument) {
    if (!function)
        throw NilObjectException("_CallFunctionWithExceptionHandling was given no function");
    try {
        reinterpret_cast<void (*)(void*)>(function)(argument);
    } catch (const RuntimeException& e) {
        return e.Clone();
    }
    return nullptr;
}

void _RuntimeSetExceptionHelper(const Ref<Delegate>& helper) {
    if (helper) CheckSignature<HelperSignature>(*helper, "the exception helper");
    qtui::CurrentRun().exceptionHelper = helper;
}

void _RuntimeRegisterFrameworkVersion(double revision) {
    qtui::CurrentRun().frameworkVersion = revision;
}

void _SetSupportsHiDPI(bool on) { qtui::CurrentRun().hiDPI = on; }

void _RuntimeInitExternalClasses() {
    RegisterExceptionClasses();
    RegisterClasses({&WeakRef::Class});
}

void _InitPluginEntrypoints() {
    if (!QImageReader::supportedImageFormats().contains("png"))
        std::cerr << "warning: this Qt cannot read PNG images; the windows' pictures stay empty\n";
}

void _RunFrameworkInitialization(const Ref<Delegate>& lateStartup) {
    CheckMainThread("_RunFrameworkInitialization");
    if (!lateStartup) throw NilObjectException("_RunFrameworkInitialization was given no step");
    CheckSignature<CallbackSignature>(*lateStartup, "the late start-up step");
    qtui::AttachApplication();
    // Posted now, delivered on the loop's first turn: "when the framework is ready".
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [lateStartup] {
            qtui::RunHandler([&] { Delegate::IM_Invoke<CallbackSignature>()(*lateStartup); });
        },
        Qt::QueuedConnection);
}

void _RuntimeRun() {
    CheckMainThread("_RuntimeRun");
    qtui::AttachApplication();
    if (Ref<Application> app = _GetAppObject(); app && app->QuitCode()) return;
    qtui::RunState& run = qtui::CurrentRun();
    if (run.loopEnd) return; // asked to end before it began
    run.loopRunning = true;
    const int code = QApplication::exec();
    run.loopRunning = false;
    if (!run.loopEnd) run.loopEnd = code;
}

void _UnhandledException(const RuntimeException& exception) {
    qtui::CurrentRun().unhandled = true;
    const std::string cls(exception.ObjectClass().Name());
    std::cerr << "Unhandled " << cls << (exception.Message.empty() ? "" : ": ") << exception.Message
              << std::endl;
    std::string text =
        "An exception of class " + cls + " was not handled. The application must shut down.";
    if (!exception.Message.empty()) text += "\n\n" + exception.Message;
    // Standard error has it already: the real box only where someone can answer it.
    if (qtui::HasDisplay() || &qtui::CurrentToolkit() != &qtui::RealToolkit()) {
        try {
            qtui::CurrentToolkit().MessageBox(text);
        } catch (...) {
            // the report itself must not fail
        }
    }
    qtui::EndEventLoop(1);
}

// ---- Shut-down ----------------------------------------------------------------------------------

void RuntimePerformFinalizers() {
    if (!qtui::QtAlive()) return;
    // Widgets and timers go while Qt is still there; the objects stay, with inert peers.
    qtui::ReleaseAllQt();
    SetToolkit(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (gQt.owned) {
        delete gQt.owned;
        gQt.owned = nullptr;
        gQt.gone = true;
    }
}

int RuntimeExit() {
    const qtui::RunState& run = qtui::CurrentRun();
    int code = run.loopEnd.value_or(0);
    if (Ref<Application> app = _GetAppObject(); app && app->QuitCode())
        code = static_cast<int>(*app->QuitCode());
    if (run.unhandled && code == 0) code = 1;
    return code;
}
