// A 10 MB column of p values (1.75 million lines) pasted into the calculator window's p-value area
// under offscreen, through the real widget and clipboard: the time from the paste until the window
// has laid it out, painted it and taken the next key, and the process's peak memory, each printed
// beside its goal (1 s, 150 MB) as a ratio that must stay below 1.

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "OffscreenBenchMain.h"
#include "ui/Framework.h"
#include "ui/QtBridge.h"
#include "windows/ControlWnd.h"

namespace {

constexpr qsizetype Lines = 1750000;
constexpr double GoalSeconds = 1.0;
constexpr double GoalPeakMB = 150.0;

// ".0001\n" to ".9999\n" over and over: six bytes a line.
QString PValueColumn() {
    QString text;
    text.reserve(Lines * 6);
    for (qsizetype i = 0; i < Lines; ++i)
        text +=
            QString::fromStdString(Format(static_cast<double>(i % 9999 + 1) / 10000.0, ".0000")) +
            u'\n';
    return text;
}

double PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The calculator window's p-value area, emptied and focused, the column on the clipboard.
QTextEdit* EmptyFocusedArea(const Ref<ControlWnd>& w) {
    if (QGuiApplication::clipboard()->text().size() != Lines * 6)
        QGuiApplication::clipboard()->setText(PValueColumn());
    w->InputFld1()->Text("");
    QCoreApplication::processEvents();
    auto* area = qobject_cast<QTextEdit*>(qtui::WidgetOf(*w->InputFld1()));
    area->setFocus();
    return area;
}

// A digit typed into the area, until the window has shown it.
void TypeDigit(QTextEdit* area) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QCoreApplication::sendEvent(area, &key);
    QCoreApplication::processEvents();
}

void BM_Paste10MB(benchmark::State& state) {
    Ref<ControlWnd> w = ControlWnd_ControlWnd();
    QTextEdit* area = nullptr;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        area = EmptyFocusedArea(w);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        area->paste();
        QCoreApplication::processEvents(); // layout and paint
        TypeDigit(area);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (w->InputFld1()->Text().empty()) state.SkipWithError("nothing was pasted");
    const double perPaste = seconds / static_cast<double>(state.iterations());
    state.counters["s_per_1s_goal"] = perPaste / GoalSeconds;
    state.counters["peak_MB"] = PeakMB();
    state.counters["peak_per_150MB_goal"] = PeakMB() / GoalPeakMB;
    state.counters["kept_lines"] = static_cast<double>(area->document()->blockCount());
}
BENCHMARK(BM_Paste10MB)->Unit(benchmark::kMillisecond);

// Typing at the end of what the paste kept stays immediate.
void BM_KeyAfterPaste10MB(benchmark::State& state) {
    QTextEdit* area = EmptyFocusedArea(ControlWnd_ControlWnd());
    area->paste();
    area->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    for (auto _ : state) TypeDigit(area);
}
BENCHMARK(BM_KeyAfterPaste10MB)->Unit(benchmark::kMillisecond);

} // namespace

// The message that says what the paste kept is answered at once.
int main(int argc, char** argv, char** envp) {
    return bench::RunOffscreenBenchmarks(argc, argv, envp);
}
