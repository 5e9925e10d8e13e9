/*
 * Implements the framework classes' behaviour on top of a toolkit pointer that may be absent and a
 * check that refuses UI calls off the starting thread. Controls store their state, tell their peer
 * of each change, and route the events a peer raises to the stub and delegate bound for that event
 * number. Text areas keep the selection and bold runs in characters and adjust both when the text
 * is replaced. Windows join a process-wide open list before they lay out and leave it on Close.
 * Menus, the application object and a registry of file types complete the set.
 */
#include "runtime/Classes.h"

#include <algorithm>
#include <thread>

#include "runtime/Delegate.h"
#include "runtime/TestSeam.h"
#include "runtime/Text.h"

// ---- Toolkit and thread ---------------------------------------------------------------------

namespace {
// Nil until SetToolkit; without it no peer is made, no picture loads, printing raises
// FunctionNotFoundException and TimeLeft gives -1.
Toolkit* gToolkit = nullptr;
// Static initialisation runs on the thread that starts the process.
const std::thread::id gMainThread = std::this_thread::get_id();
} // namespace

// Only stores the pointer: peers are made in Constructor and _AddControl, so objects built before
// a toolkit is installed keep none.
void SetToolkit(Toolkit* toolkit) { gToolkit = toolkit; }
Toolkit* GetToolkit() { return gToolkit; }

// Shared by the toolkit's default NewStyledTextPrinter and by styledTextPrinter without a toolkit,
// so both report the same FunctionNotFoundException.
constexpr const char* NoPrinter = "no styled-text printer is available without a toolkit";
Ref<StyledTextPrinter> Toolkit::NewStyledTextPrinter(TextArea&, const Ref<Graphics>&,
                                                     std::int64_t) {
    throw FunctionNotFoundException(NoPrinter);
}

// Compares against the id captured at static initialisation; for "SelStart" the message reads
// "SelStart was called from a thread other than the main thread".
void CheckMainThread(std::string_view operation) {
    if (std::this_thread::get_id() != gMainThread)
        throw ThreadAccessingUIException(std::string(operation) +
                                         " was called from a thread other than the main thread");
}

// Does nothing without a toolkit or when a peer already exists, so a second call never replaces
// the first peer.
void UIObject::MakePeer() {
    if (gToolkit && !GetPeer()) SetPeer(gToolkit->CreatePeer(*this));
}

// ---- Property tables ------------------------------------------------------------------------

// The framework's classes are registered under their C++ names.
#define DEFINE_CLASS(Type, Base, ...)                                                              \
    CORVESSA_DEFINE_CLASS(Type, Base, #Type __VA_OPT__(, ) __VA_ARGS__)

// A framework class whose record properties are its CORVESSA_<CLASS>_PROPERTIES list, and any
// further rows given.
#define DEFINE_CLASS_WITH_PROPERTIES(Type, Base, List, ...)                                        \
    namespace {                                                                                    \
    const PropertyInfo k##Type##Props[] = {List(CORVESSA_PROPERTY_ROW, Type) __VA_ARGS__};         \
    }                                                                                              \
    DEFINE_CLASS(Type, Base, k##Type##Props)

// The macro stringises the type, so UIObject registers as "UIObject"; TextEdit and Label add a
// "Value" row that maps to Text.
DEFINE_CLASS(UIObject, Object)
DEFINE_CLASS_WITH_PROPERTIES(Control, UIObject, CORVESSA_CONTROL_PROPERTIES)
DEFINE_CLASS_WITH_PROPERTIES(RectControl, Control, CORVESSA_RECTCONTROL_PROPERTIES)
// In text controls and labels `Value` is the record's name of the text shown.
DEFINE_CLASS_WITH_PROPERTIES(TextEdit, RectControl, CORVESSA_TEXTEDIT_PROPERTIES,
                             CORVESSA_PROPERTY_NAMED(TextEdit, "Value", Text, String, std::string))
DEFINE_CLASS_WITH_PROPERTIES(TextField, TextEdit, CORVESSA_TEXTFIELD_PROPERTIES)
DEFINE_CLASS_WITH_PROPERTIES(TextArea, TextEdit, CORVESSA_TEXTAREA_PROPERTIES)
DEFINE_CLASS_WITH_PROPERTIES(PushButton, RectControl, CORVESSA_PUSHBUTTON_PROPERTIES)
DEFINE_CLASS_WITH_PROPERTIES(Label, RectControl, CORVESSA_LABEL_PROPERTIES,
                             CORVESSA_PROPERTY_NAMED(Label, "Value", Text, String, std::string))
DEFINE_CLASS_WITH_PROPERTIES(Canvas, RectControl, CORVESSA_CANVAS_PROPERTIES)
DEFINE_CLASS_WITH_PROPERTIES(Timer, Control, CORVESSA_TIMER_PROPERTIES)
DEFINE_CLASS_WITH_PROPERTIES(Window, UIObject, CORVESSA_WINDOW_PROPERTIES)
DEFINE_CLASS(MenuItem, UIObject)
DEFINE_CLASS(MenuBar, MenuItem)
DEFINE_CLASS(QuitMenuItem, MenuItem)
DEFINE_CLASS(AppleMenuItem, MenuItem)
DEFINE_CLASS(Application, UIObject)
DEFINE_CLASS(Picture, Object)
DEFINE_CLASS(Graphics, Object)
DEFINE_CLASS(StyledTextPrinter, Object)
DEFINE_CLASS(FileType, Object)
DEFINE_CLASS(WeakRef, Object)
DEFINE_CLASS(Delegate, Object)

void RegisterFrameworkClasses() {
    // The registered list also covers Object::Class; the exception classes are registered after
    // the framework's own.
    RegisterClasses(
        {&Object::Class,      &UIObject::Class,  &Control::Class,      &RectControl::Class,
         &TextEdit::Class,    &TextField::Class, &TextArea::Class,     &PushButton::Class,
         &Label::Class,       &Canvas::Class,    &Timer::Class,        &Window::Class,
         &MenuItem::Class,    &MenuBar::Class,   &QuitMenuItem::Class, &AppleMenuItem::Class,
         &Application::Class, &Picture::Class,   &Graphics::Class,     &StyledTextPrinter::Class,
         &FileType::Class,    &WeakRef::Class,   &Delegate::Class});
    RegisterExceptionClasses();
}

// ---- Controls -------------------------------------------------------------------------------

void Control::Bind(int eventNumber, EventStub stub, Ref<Delegate> delegate) {
    // Assigning by event number replaces any earlier binding, so each event has at most one stub
    // and delegate.
    bindings_[eventNumber] = EventBinding{stub, std::move(delegate)};
}

const EventBinding* Control::Binding(int eventNumber) const {
    auto it = bindings_.find(eventNumber);
    // Nil when nothing is bound for that event number; callers treat nil as "not handled".
    return it == bindings_.end() ? nullptr : &it->second;
}

void Control::Constructor() {
    CheckMainThread("Constructor");
    MakePeer();
}

bool RectControl::RaiseKeyDown(const std::string& key) {
    const EventBinding* b = Binding(ControlEvent::KeyDown);
    // The stub stored for KeyDown must be a KeyDownStub; std::get raises std::bad_variant_access
    // for any other alternative.
    return b ? std::get<KeyDownStub>(b->stub)(*this, b->delegate, key) : false;
}

bool RectControl::RaiseMouseDown(std::int64_t x, std::int64_t y) {
    const EventBinding* b = Binding(ControlEvent::MouseDown);
    // Only a Canvas reaches its stub; any other rect control returns false even when MouseDown is
    // bound.
    auto* canvas = dynamic_cast<Canvas*>(this);
    return b && canvas ? std::get<MouseDownStub>(b->stub)(*canvas, b->delegate, x, y) : false;
}

void RectControl::SetFocus() {
    CheckMainThread("SetFocus");
    Changed(Prop::Focus);
}

void TextEdit::Text(std::string value) {
    // Kept trims first, TextReplaced then fits the selection to the kept text, and only then is
    // the peer told, so the peer sees the final state.
    CheckMainThread("Text");
    text_ = Kept(std::move(value));
    TextReplaced();
    Changed(Prop::Text);
}

std::string TextField::Kept(std::string value) const {
    // Cuts the value at the offset FirstLineBreak gives, dropping the break and everything after
    // it.
    value.resize(FirstLineBreak(value));
    return value;
}

void TextArea::TextReplaced() {
    // Bold runs of the old text are dropped whenever the program sets Text.
    boldRuns_.clear();
    // A selection within a quarter of the bytes lies within the characters (a character takes
    // at most four bytes): the report's thousand appends need not count characters each time.
    const auto bytes = static_cast<std::int64_t>(Text().size());
    // For example, a 400-byte text with a selection ending at 100 skips counting; ending at 101
    // clamps against the character count.
    if (selStart_ + selLength_ <= bytes / 4) return;
    const std::int64_t length = Len(Text());
    selStart_ = std::min(selStart_, length);
    // With 10 characters, start 12 and length 5 become start 10 and length 0.
    selLength_ = std::min(selLength_, length - selStart_);
}

void TextArea::SelStart(std::int64_t start) {
    CheckMainThread("SelStart");
    // Negative values clamp to 0; there is no upper bound here, so the selection may pass the
    // text's end until the next Text.
    selStart_ = std::max<std::int64_t>(0, start);
    Changed(Prop::Selection);
}

void TextArea::SelLength(std::int64_t length) {
    CheckMainThread("SelLength");
    selLength_ = std::max<std::int64_t>(0, length);
    Changed(Prop::Selection);
}

bool TextArea::SelBold() const {
    if (selLength_ == 0) return false;
    const std::int64_t end = selStart_ + selLength_;
    // Walks the sorted runs, advancing `covered` past each run that contains it; runs {0,5},{5,3}
    // with selection 2..8 take covered 2→5→8, so true, while any gap stops it short and gives
    // false.
    std::int64_t covered = selStart_;
    for (const StyleRun& r : boldRuns_) // runs are sorted and disjoint
        if (r.start <= covered && r.start + r.length > covered) covered = r.start + r.length;
    return covered >= end;
}

void TextArea::SelBold(bool bold) {
    CheckMainThread("SelBold");
    const std::int64_t start = selStart_, end = selStart_ + selLength_;
    // An empty selection changes no run and tells the peer nothing.
    if (start == end) return;
    // Cut the selection out of every run, then add it back as one run when bold.
    std::vector<StyleRun> runs;
    for (const StyleRun& r : boldRuns_) {
        const std::int64_t rEnd = r.start + r.length;
        // Runs wholly outside the selection are kept; a run that overlaps keeps only its parts
        // before and after it.
        if (rEnd <= start || r.start >= end) {
            runs.push_back(r);
            continue;
        }
        if (r.start < start) runs.push_back({r.start, start - r.start});
        if (rEnd > end) runs.push_back({end, rEnd - end});
    }
    // For example, runs {0,3},{6,4} with 3..6 made bold gain {3,3}, which the merge below joins
    // into {0,10}; unbolding 3..6 in {0,10} leaves {0,3},{6,4}.
    if (bold) runs.push_back({start, end - start});
    std::sort(runs.begin(), runs.end(), [](auto& a, auto& b) { return a.start < b.start; });
    boldRuns_.clear();
    for (const StyleRun& r : runs) { // merge touching runs
        // The >= merges runs that merely touch as well as overlapping ones, keeping the runs
        // sorted and disjoint as the SelBold reader needs.
        if (!boldRuns_.empty() && boldRuns_.back().start + boldRuns_.back().length >= r.start)
            boldRuns_.back().length =
                std::max(boldRuns_.back().start + boldRuns_.back().length, r.start + r.length) -
                boldRuns_.back().start;
        else
            boldRuns_.push_back(r);
    }
    Changed(Prop::SelBold);
}

Ref<StyledTextPrinter> TextArea::styledTextPrinter(const Ref<Graphics>& context,
                                                   std::int64_t width) {
    CheckMainThread("styledTextPrinter");
    // Checks in order: thread, nil context (NilObjectException), then a missing toolkit
    // (FunctionNotFoundException).
    if (!context) throw NilObjectException("styledTextPrinter needs a drawing context");
    if (!gToolkit) throw FunctionNotFoundException(NoPrinter);
    return gToolkit->NewStyledTextPrinter(*this, context, width);
}

void PushButton::RaiseAction() {
    // A disabled button drops the press; an enabled one with nothing bound does nothing.
    if (!Enabled()) return;
    if (const EventBinding* b = Binding(ControlEvent::Action))
        std::get<ActionStub>(b->stub)(*this, b->delegate);
}

void Timer::RaiseAction() {
    if (const EventBinding* b = Binding(ControlEvent::TimerAction))
        std::get<TimerStub>(b->stub)(*this, b->delegate);
}

std::int64_t Timer::TimeLeft() const {
    CheckMainThread("TimeLeft");
    // Gives -1 without a toolkit, the same value as a timer that is not counting.
    return gToolkit ? gToolkit->TimeLeft(*this) : -1;
}

// ---- Windows --------------------------------------------------------------------------------

namespace {
std::vector<Ref<Window>>& OpenWindowList() {
    // Built on first use, so it exists whatever the order of static initialisation; its strong
    // references keep each open window alive until Close removes it.
    static std::vector<Ref<Window>> windows;
    return windows;
}
} // namespace

const std::vector<Ref<Window>>& Window::OpenWindows() { return OpenWindowList(); }

void Window::Constructor() {
    CheckMainThread("Window.Constructor");
    open_ = true;
    // Joins the open list before Layout and the handlers run, so a lookup of this class during
    // Event_Open finds this window rather than making another; the peer is made next so Layout's
    // property sets reach it.
    OpenWindowList().push_back(Self<Window>());
    MakePeer();
    Layout();
    CreateControls();
    AddMenuHandlers(Self<Window>());
    Event_Open();
    // Visible is announced last, after controls and handlers exist, so the peer shows a complete
    // window.
    Changed(Prop::Visible); // the peer shows the finished window now if it is visible
}

void Window::Show() {
    CheckMainThread("Show");
    // The Visible setter already tells the peer; Shown follows even when the window was visible
    // already.
    Visible(true);
    Changed(Prop::Shown);
}

void Window::Hide() {
    CheckMainThread("Hide");
    Visible(false);
}

void Window::Close() {
    CheckMainThread("Close");
    // A closed window, or a Close from inside Event_Close, returns at once.
    if (!open_ || closing_) return;
    Ref<Window> keep = Self<Window>(); // the handler may drop the last other reference
    closing_ = true;
    try {
        Event_Close();
    } catch (...) {
        closing_ = false; // the window stays open
        throw;
    }
    closing_ = false;
    open_ = false;
    auto& list = OpenWindowList();
    // References compare by pointer, so only this window leaves the list; `keep` holds it alive
    // until the method returns.
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    // The controls' peers go first: their widgets live inside the window's.
    for (const Ref<Control>& c : controls_) c->SetPeer(nullptr);
    SetPeer(nullptr);
    menuHandlers_.clear(); // they hold delegates whose target is this window
}

Ref<Object> Window::_New_(const ClassInfo& cls) {
    CheckMainThread("_New_");
    Ref<Object> object = RuntimeNewObject(cls);
    // Only controls get this window as owner; other objects come back as made.
    if (auto control = std::dynamic_pointer_cast<Control>(object))
        control->SetOwnerWindow(Self<Window>());
    return object;
}

void Window::_AddControl(std::string_view name, const Ref<Control>& control) {
    CheckMainThread("_AddControl");
    if (!control)
        throw NilObjectException("_AddControl was given nil for \"" + std::string(name) + "\"");
    // The owner is set again here, so a control made elsewhere still belongs to this window.
    control->SetOwnerWindow(Self<Window>());
    control->Name(std::string(name));
    // No name is checked for duplicates; a later control with a taken name is shadowed by the
    // earlier one in _ControlByName.
    controls_.push_back(control);
    if (auto* pane = dynamic_cast<_PaneChild*>(control.get())) pane->_SetWindow(Self<Window>());
    // A generated timer class's Constructor does nothing, so the framework's never made the
    // timer's peer; without one it would never fire.
    if (!control->GetPeer() && GetToolkit()) control->SetPeer(GetToolkit()->CreatePeer(*control));
}

Ref<Control> Window::_ControlByName(std::string_view name) const {
    // Linear search in the order of adding; the first match wins.
    for (const Ref<Control>& c : controls_)
        if (c->Name() == name) return c;
    return nullptr;
}

void MenuHandlerTable::_AddMenuHandler(std::string_view itemName, const Ref<Delegate>& handler) {
    CheckMainThread("_AddMenuHandler");
    // A second handler for the same item name replaces the first.
    menuHandlers_[std::string(itemName)] = handler;
}

const Ref<Delegate>* MenuHandlerTable::MenuHandler(std::string_view itemName) const {
    // The transparent comparator lets a string_view find a key without building a string.
    auto it = menuHandlers_.find(itemName);
    return it == menuHandlers_.end() ? nullptr : &it->second;
}

Ref<Window> _GetImplicitWindow(std::string_view className) {
    // The open list runs oldest first, so the oldest open window of that class wins.
    for (const Ref<Window>& w : Window::OpenWindows())
        if (w->ObjectClass().Name() == className) return w;
    return nullptr;
}

// ---- Menus ----------------------------------------------------------------------------------

void MenuItem::AddMenu(const Ref<MenuItem>& item) {
    // Appends without checking for a child of the same name, then tells the peer the menu bar
    // changed.
    CheckMainThread("AddMenu");
    if (!item) throw NilObjectException("AddMenu was given nil");
    children_.push_back(item);
    Changed(Prop::MenuBar);
}

Ref<MenuItem> MenuItem::Child(std::string_view name) const {
    CheckMainThread("Child");
    for (const Ref<MenuItem>& c : children_)
        if (c->Name() == name) return c;
    return nullptr;
}

Ref<MenuItem> MenuItem::_Lookup(std::string_view name) const {
    CheckMainThread("_Lookup");
    // Depth-first: a match deep inside an earlier child is returned before a later direct child of
    // the same name.
    for (const Ref<MenuItem>& c : children_) {
        if (c->Name() == name) return c;
        if (Ref<MenuItem> found = c->_Lookup(name)) return found;
    }
    return nullptr;
}

// ---- Application ----------------------------------------------------------------------------

void Application::_x_SetVersionData(std::int64_t major, std::int64_t minor, std::int64_t bug,
                                    std::int64_t nonRelease, std::int64_t stage,
                                    std::string longVersion, std::string shortVersion,
                                    std::string packageInfo) {
    // Replaces all version data at once; no field keeps an earlier value.
    version_ = {major,
                minor,
                bug,
                nonRelease,
                stage,
                std::move(longVersion),
                std::move(shortVersion),
                std::move(packageInfo)};
}

const Ref<::MenuBar>& Application::MenuBar() const {
    CheckMainThread("MenuBar");
    return menuBar_;
}

void Application::MenuBar(Ref<::MenuBar> bar) {
    CheckMainThread("MenuBar");
    menuBar_ = std::move(bar);
    Changed(Prop::MenuBar);
}

void Application::Quit(std::int64_t code) {
    // No thread check; a later Quit overwrites the code before the event loop reads it.
    quitCode_ = code;
    Changed(Prop::Quit);
}

namespace {
// Holds the application strongly for the program's life once registered.
Ref<Application> gApp;
}
void _RuntimeRegisterAppObject(const Ref<Application>& app) {
    CheckMainThread("_RuntimeRegisterAppObject");
    gApp = app;
}
Ref<Application> _GetAppObject() {
    CheckMainThread("_GetAppObject");
    return gApp;
}

// ---- Pictures and file types ------------------------------------------------------------------

Ref<Picture> Picture::_OpenFromApp(std::string_view fileName) {
    // Nil without a toolkit, as for an image the toolkit cannot load.
    return gToolkit ? gToolkit->LoadPicture(fileName) : nullptr;
}

namespace {
// The registered file types, each with what it handed over. The program opens no documents, so
// the framework only keeps them. Never destroyed: a type held by a static may end after this
// file's.
struct FileTypeRegistration {
    const FileType* type;
    std::vector<std::string> handed;
};
std::vector<FileTypeRegistration>& FileTypeRegistrations() {
    // Deliberately leaked heap vector, so the registry outlives every static FileType whose
    // destructor calls Withdraw.
    static auto* registrations = new std::vector<FileTypeRegistration>();
    return *registrations;
}
} // namespace

std::string FileType::ToText() {
    // Registers at most once: the fields are copied in the order Name, MacCreator, MacType,
    // Extensions, UTI, and later calls return Name without refreshing that copy until a setter
    // withdraws it.
    if (!registered_) {
        FileTypeRegistrations().push_back(
            {this, {Name_, MacCreator_, MacType_, Extensions_, UTI_}});
        registered_ = true;
    }
    return Name_;
}

void FileType::Withdraw() {
    if (!registered_) return;
    // Removes by the object's address, so only this type's entry goes.
    std::erase_if(FileTypeRegistrations(),
                  [this](const FileTypeRegistration& r) { return r.type == this; });
    registered_ = false;
}

std::vector<std::vector<std::string>> RegisteredFileTypes() {
    std::vector<std::vector<std::string>> handed;
    // Copies the handed fields out in order of registration.
    for (const FileTypeRegistration& r : FileTypeRegistrations()) handed.push_back(r.handed);
    return handed;
}
