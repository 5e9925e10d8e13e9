// Timers: a QTimer per `Timer`, and the calls made later. Every one is armed the same way.

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <vector>

#include "ui/Peers.h"

namespace qtui {

namespace {

// Starts `timer` to fire `afterMs` from now: to the millisecond, since a coarse timer may drift
// by 5 % of its interval either way, and never at 0 ms, which Qt takes as "whenever the loop is
// idle".
void Arm(QTimer& timer, std::int64_t afterMs, bool singleShot) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(singleShot);
    timer.start(static_cast<int>(std::clamp<std::int64_t>(afterMs, 1, INT_MAX)));
}

class TimerPeer;
// Never destroyed: a timer held until exit may outlive every static of this file.
std::vector<TimerPeer*>& TimerPeers() {
    static auto* peers = new std::vector<TimerPeer*>();
    return *peers;
}

// The calls still to be made; each timer is a child of the application, so none outlives Qt.
std::vector<QPointer<QTimer>>& LaterCalls() {
    static auto* calls = new std::vector<QPointer<QTimer>>();
    return *calls;
}

class TimerPeer final : public Peer, public QtOwner {
public:
    explicit TimerPeer(Timer& timer) : timer_(timer), timerObject_(new QTimer()) {
        // Weakly: the timer owns this peer, and a dropped timer must stop acting.
        QObject::connect(timerObject_, &QTimer::timeout, timerObject_,
                         [weak = std::weak_ptr<Timer>(timer.Self<Timer>())] { Fire(weak); });
        TimerPeers().push_back(this);
        Apply();
    }
    ~TimerPeer() override {
        std::erase(TimerPeers(), this);
        if (timerObject_ && QtAlive()) timerObject_->stop();
        Dispose(timerObject_); // we may be inside its timeout
    }

    void ReleaseQt() override { delete timerObject_; }
    QTimer* Object() const { return timerObject_; }
    bool Armed() const { return timerObject_ && timerObject_->isActive(); }

    void Changed(Prop p) override {
        if (p == Prop::Period || p == Prop::RunMode) Apply();
    }

private:
    void Apply() {
        if (!timerObject_) return;
        timerObject_->stop();
        if (timer_.RunMode() == Timer::RunModes::Off) return;
        Arm(*timerObject_, timer_.Period(), timer_.RunMode() == Timer::RunModes::Single);
    }

    static void Fire(const std::weak_ptr<Timer>& weak) {
        Ref<Timer> timer = weak.lock();
        if (!timer) return;
        // A single shot is spent once it fires; setting RunMode again starts it anew.
        if (timer->RunMode() == Timer::RunModes::Single) timer->RunMode(Timer::RunModes::Off);
        RunHandler([&] { timer->RaiseAction(); });
        EndLoopIfUnreachable();
    }

    Timer& timer_;
    QPointer<QTimer> timerObject_;
};

} // namespace

bool AnyTimerArmed() {
    const auto& peers = TimerPeers();
    const auto& calls = LaterCalls();
    return std::any_of(peers.begin(), peers.end(), [](TimerPeer* t) { return t->Armed(); }) ||
           std::any_of(calls.begin(), calls.end(),
                       [](const QPointer<QTimer>& t) { return t && t->isActive(); });
}

QTimer* TimerObjectOf(const Timer& timer) {
    auto* peer = dynamic_cast<TimerPeer*>(timer.GetPeer());
    return peer ? peer->Object() : nullptr;
}

std::unique_ptr<Peer> MakeTimerPeer(Timer& timer) { return std::make_unique<TimerPeer>(timer); }

} // namespace qtui

void QtToolkit::CallLater(std::int64_t afterMs, std::function<void()> action) {
    if (!qtui::QtAlive()) return;
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        timer->deleteLater(); // not before the action, which this connection holds, is done
        qtui::RunHandler(action);
        qtui::EndLoopIfUnreachable();
    });
    auto& calls = qtui::LaterCalls();
    std::erase_if(calls, [](const QPointer<QTimer>& t) { return !t || !t->isActive(); });
    calls.emplace_back(timer);
    qtui::Arm(*timer, afterMs, true);
}

std::int64_t QtToolkit::TimeLeft(const Timer& timer) {
    const QTimer* counting = qtui::TimerObjectOf(timer);
    return counting ? counting->remainingTime() : -1; // -1 too when it is stopped
}
