// Windows: a top-level widget per `Window`, the menu bar inside it above the content area.

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMetaObject>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "ui/Peers.h"

namespace qtui {

namespace {

class WindowPeerImpl;

int ToInt(std::int64_t v, std::int64_t low, std::int64_t high) {
    return static_cast<int>(std::clamp(v, low, high));
}

// The largest side a window's records give (their default maximum), well within Qt's own limit.
constexpr std::int64_t MaxSide = 32000;

// Activations the user did not make. Without a window manager, the end of a menu's grab hands
// the keyboard focus back to the window whose menu it was, and Qt reports that as the window's
// activation, which may come after the window the menu's command brought forward was activated
// (an About window would be shown and at once hidden by the activation handler of the window
// behind it). So while a window that a menu command brought forward is shown, another window's
// activation counts only when the user's last click or key went into that window; otherwise it
// is owed, and raised at the user's next click or key into it, or when the program brings it
// forward.
std::weak_ptr<Window> gMenuFront;   // the window the last menu command brought forward
QPointer<QWidget> gLastInputWindow; // the top-level widget of the user's last click or key

bool AnyWindowShown() {
    for (const Ref<Window>& w : Window::OpenWindows())
        if (w->Visible()) return true;
    return false;
}

class WindowWidget final : public QWidget {
public:
    WindowWidget(WindowPeerImpl* peer, std::weak_ptr<Window> window)
        : peer(peer), window(std::move(window)) {}

    WindowPeerImpl* peer; // cleared by the peer's destructor
    std::weak_ptr<Window> window;
    QWidget* content = nullptr;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// Sees every click and key before its widget does: where the user's input goes.
class InputWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

class ContentWidget final : public QWidget {
public:
    explicit ContentWidget(WindowWidget* parent) : QWidget(parent), top_(parent) {}

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    WindowWidget* top_;
};

class WindowPeerImpl final : public WindowPeer, public QtOwner {
public:
    explicit WindowPeerImpl(Window& window) : window_(window), weak_(window.Self<Window>()) {
        widget_ = new WindowWidget(this, weak_);
        widget_->content = new ContentWidget(widget_);
        widget_->setObjectName(
            QString::fromUtf8(window.ObjectClass().Name().data(),
                              static_cast<qsizetype>(window.ObjectClass().Name().size())));
        menus_ = NewMenuBarView(widget_, weak_, [this] { ApplyGeometry(); });
        WatchInput();
        AttachApplication();
        menus_->Rebuild();
        ApplyFlags();
        ApplyBackground();
        widget_->setWindowTitle(QString::fromUtf8(window.Title()));
        ApplyGeometry();
    }

    ~WindowPeerImpl() override {
        menus_.reset();
        if (!widget_) return;
        widget_->peer = nullptr;
        if (QtAlive()) widget_->hide();
        Dispose(widget_);
    }

    void ReleaseQt() override {
        menus_.reset();
        if (widget_) widget_->peer = nullptr;
        delete widget_; // its controls' widgets with it
    }

    QWidget* Widget() const override { return widget_; }
    QWidget* Content() const override { return widget_ ? widget_->content : nullptr; }
    MenuBarView* Menus() const override { return menus_.get(); }

    void Changed(Prop p) override {
        if (!widget_ || applying_) return;
        switch (p) {
        case Prop::Width:
        case Prop::Height:
        case Prop::MinimumWidth:
        case Prop::MinimumHeight:
        case Prop::MaximumWidth:
        case Prop::MaximumHeight:
        case Prop::MenuBarVisible:
            ApplyGeometry();
            break;
        case Prop::Resizeable:
            ApplyFlags();
            ApplyGeometry();
            break;
        case Prop::Title:
            widget_->setWindowTitle(QString::fromUtf8(window_.Title()));
            break;
        case Prop::HasCloseButton:
        case Prop::HasMaximizeButton:
        case Prop::HasMinimizeButton:
            ApplyFlags();
            break;
        case Prop::HasBackgroundColor:
        case Prop::BackgroundColor:
            ApplyBackground();
            break;
        case Prop::Visible:
            if (window_.Visible()) {
                ScheduleSync();
            } else {
                raise_ = false;
                activationOwed_ = false;
                widget_->hide();
            }
            break;
        case Prop::Shown:
            raise_ = true;
            gMenuFront.reset();
            if (InMenuCommand()) {
                gMenuFront = weak_;
                gLastInputWindow = nullptr; // the command was the user's last input
            }
            ScheduleSync();
            break;
        default:
            break; // the rest is stored only
        }
    }

    void ScheduleTabOrder() override {
        if (tabQueued_ || !widget_) return;
        tabQueued_ = true;
        QMetaObject::invokeMethod(
            widget_, [w = weak_] { WithPeer(w, [](WindowPeerImpl& p) { p.ApplyTabOrder(); }); },
            Qt::QueuedConnection);
    }

    // The menu bar's height above the content at that window width, 0 while none is shown.
    int MenuBarHeight(int width) const {
        QMenuBar* bar = menus_ ? menus_->Bar() : nullptr;
        if (!bar || !window_.MenuBarVisible() || !menus_->HasMenus()) return 0;
        const int h = bar->heightForWidth(std::max(1, width));
        return h > 0 ? h : bar->sizeHint().height();
    }

    void LayoutChildren() {
        if (!widget_) return;
        const int bar = MenuBarHeight(widget_->width());
        if (QMenuBar* mb = menus_ ? menus_->Bar() : nullptr) {
            mb->setVisible(bar > 0);
            mb->setGeometry(0, 0, widget_->width(), bar);
        }
        widget_->content->setGeometry(0, bar, widget_->width(),
                                      std::max(0, widget_->height() - bar));
    }

    // The content area changed size: the runtime learns the user's size, controls follow locks.
    void ContentResized() {
        QWidget* content = widget_ ? widget_->content : nullptr;
        if (!content) return;
        if (!applying_ && window_.Resizeable() &&
            (content->width() != window_.Width() || content->height() != window_.Height())) {
            applying_ = true;
            window_.Width(content->width());
            window_.Height(content->height());
            applying_ = false;
        }
        for (const Ref<Control>& c : window_.Controls())
            if (auto* cp = dynamic_cast<ControlPeer*>(c->GetPeer())) cp->ApplyGeometry();
    }

    // Qt made the window the active one (see gMenuFront).
    void WindowActivated() {
        Ref<Window> front = gMenuFront.lock();
        const bool byUser = gLastInputWindow && gLastInputWindow == widget_;
        if (front && front.get() != &window_ && front->IsOpen() && front->Visible() && !byUser)
            activationOwed_ = true;
        else
            RaiseActivate();
    }

    // The user clicked or typed into the window.
    void UserInput() {
        if (activationOwed_) RaiseActivate();
    }

    template <class F>
    static void WithPeer(const std::weak_ptr<Window>& weak, F f) {
        if (Ref<Window> w = weak.lock())
            if (auto* p = dynamic_cast<WindowPeerImpl*>(w->GetPeer())) f(*p);
    }

private:
    // The handler may close the window: nothing of this peer is touched after it.
    void RaiseActivate() {
        activationOwed_ = false;
        if (Ref<Window> w = weak_.lock()) RunHandler([&] { w->Event_Activate(); });
    }

    static void WatchInput() {
        static QPointer<InputWatcher> watcher;
        if (watcher || !QCoreApplication::instance()) return;
        watcher = new InputWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }

    void ScheduleSync() {
        if (syncQueued_) return;
        syncQueued_ = true;
        QMetaObject::invokeMethod(
            widget_, [w = weak_] { WithPeer(w, [](WindowPeerImpl& p) { p.Sync(); }); },
            Qt::QueuedConnection);
    }

    // Showing happens here, a turn after the handler that asked for it: the window appears in
    // its final state, and not at all when it was hidden again meanwhile.
    void Sync() {
        syncQueued_ = false;
        if (!widget_ || !window_.IsOpen()) return;
        if (!window_.Visible()) {
            raise_ = false;
            activationOwed_ = false;
            widget_->hide();
            return;
        }
        FlushPendingTexts();
        const bool first = !everShown_;
        if (first) {
            everShown_ = true;
            PlaceOnScreen();
        }
        const bool bringForward = raise_ || first || !widget_->isVisible();
        raise_ = false;
        QPointer<WindowWidget> w = widget_;
        w->show();
        if (bringForward && w) {
            w->raise();
            w->activateWindow();
            // A modal box stays over the window it blocks, and an open menu over the windows:
            // without a window manager nothing else would, and the program would seem frozen
            // with the box or the menu that holds its input hidden behind a window.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != w) {
                modal->raise();
                modal->activateWindow();
            }
            if (QWidget* popup = QApplication::activePopupWidget()) popup->raise();
            // Already the active window, it gets no activation of Qt's: the owed one is paid.
            if (activationOwed_ && w->isActiveWindow()) RaiseActivate();
        }
    }

    void ApplyGeometry() {
        if (!widget_) return;
        applying_ = true;
        const int width = ToInt(window_.Width(), 1, MaxSide);
        const int height = ToInt(window_.Height(), 1, MaxSide);
        const int bar = MenuBarHeight(width);
        if (!window_.Resizeable()) {
            // The design size holds even where a maximum lies below it.
            widget_->setFixedSize(width, height + bar);
        } else {
            widget_->setMinimumSize(std::min(ToInt(window_.MinimumWidth(), 0, MaxSide), width),
                                    std::min(ToInt(window_.MinimumHeight(), 0, MaxSide), height) +
                                        bar);
            widget_->setMaximumSize(std::max(ToInt(window_.MaximumWidth(), 1, MaxSide), width),
                                    std::max(ToInt(window_.MaximumHeight(), 1, MaxSide), height) +
                                        bar);
            widget_->resize(width, height + bar);
        }
        LayoutChildren();
        applying_ = false;
        ContentResized();
    }

    // Every window is an ordinary top-level window (the program's are document and floating
    // ones); Type, FullScreen and the full-screen button are stored only.
    void ApplyFlags() {
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (window_.HasCloseButton()) flags |= Qt::WindowCloseButtonHint;
        if (window_.HasMinimizeButton()) flags |= Qt::WindowMinimizeButtonHint;
        if (window_.HasMaximizeButton() && window_.Resizeable())
            flags |= Qt::WindowMaximizeButtonHint;
        if (widget_->windowFlags() == flags) return;
        const bool shown = widget_->isVisible();
        if (shown) widget_->hide(); // flags take effect only on a hidden window
        widget_->setWindowFlags(flags);
        if (shown) ScheduleSync();
    }

    void ApplyBackground() {
        QWidget* content = widget_->content;
        content->setAutoFillBackground(window_.HasBackgroundColor());
        QPalette palette = widget_->palette();
        if (window_.HasBackgroundColor())
            palette.setColor(QPalette::Window, ToQColor(window_.BackgroundColor()));
        content->setPalette(palette);
    }

    // Centred on the main screen: every window of the program has the default location, and
    // DefaultLocation is stored only.
    void PlaceOnScreen() {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect area = screen->availableGeometry();
        const QSize size = widget_->size();
        QPoint topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
        topLeft.setX(std::max(topLeft.x(), area.left()));
        topLeft.setY(std::max(topLeft.y(), area.top()));
        widget_->move(topLeft);
    }

    void ApplyTabOrder() {
        tabQueued_ = false;
        std::vector<std::pair<std::int64_t, QWidget*>> chain; // creation order breaks ties
        for (const Ref<Control>& c : window_.Controls()) {
            auto* rc = dynamic_cast<RectControl*>(c.get());
            QWidget* w = rc && rc->TabStop() ? WidgetOf(*rc) : nullptr;
            if (w && (w->focusPolicy() & Qt::TabFocus)) chain.emplace_back(rc->TabIndex(), w);
        }
        std::stable_sort(chain.begin(), chain.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    }

    Window& window_;
    std::weak_ptr<Window> weak_;
    QPointer<WindowWidget> widget_;
    std::unique_ptr<MenuBarView> menus_;
    bool syncQueued_ = false, raise_ = false, everShown_ = false, tabQueued_ = false;
    bool applying_ = false; // sizes being applied by us, not by the user
    bool activationOwed_ = false;
};

bool WindowWidget::event(QEvent* e) {
    const bool key = e->type() == QEvent::KeyPress;
    Ref<Window> w = peer && (key || e->type() == QEvent::WindowActivate) ? window.lock() : nullptr;
    if (w && key) {
        // Keys for the window itself, and those its focused control did not take.
        FlushPendingTexts();
        bool handled = false;
        if (std::optional<std::string> text = ClassicKeyText(*static_cast<QKeyEvent*>(e)))
            RunHandler([&] { handled = w->Event_KeyDown(*text); });
        if (handled) {
            e->accept();
            return true;
        }
    } else if (w) {
        peer->WindowActivated();
    }
    return QWidget::event(e);
}

bool InputWatcher::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && QtAlive()) {
            QWidget* top = widget->window();
            gLastInputWindow = top;
            if (auto* window = dynamic_cast<WindowWidget*>(top); window && window->peer)
                window->peer->UserInput();
        }
    }
    return QObject::eventFilter(watched, e);
}

void WindowWidget::closeEvent(QCloseEvent* e) {
    // The runtime decides; the widget goes when the peer does.
    e->ignore();
    Ref<Window> w = peer ? window.lock() : nullptr;
    if (!w) return;
    RunHandler([&] { w->Close(); });
    EndLoopIfUnreachable();
}

void WindowWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (peer) peer->LayoutChildren();
}

void ContentWidget::mousePressEvent(QMouseEvent* e) {
    e->accept();
    Ref<Window> w = top_->peer ? top_->window.lock() : nullptr;
    if (!w) return;
    FlushPendingTexts();
    const QPoint at = e->position().toPoint();
    RunHandler([&] { w->Event_MouseDown(at.x(), at.y()); });
}

void ContentWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (top_->peer) top_->peer->ContentResized();
}

} // namespace

std::unique_ptr<Peer> MakeWindowPeer(Window& window) {
    return std::make_unique<WindowPeerImpl>(window);
}

QWidget* ContentOf(const Window& window) {
    auto* peer = dynamic_cast<WindowPeer*>(window.GetPeer());
    return peer ? peer->Content() : nullptr;
}

void EndLoopIfUnreachable() {
    if (EventLoopRunning() && !AnyWindowShown() && !AnyTimerArmed()) EndEventLoop(0);
}

} // namespace qtui
