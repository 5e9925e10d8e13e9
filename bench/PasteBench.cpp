// Long texts pasted into the calculator window's p-value area under offscreen, through the real
// widget and clipboard: a 10 MB column of p values (1.75 million lines), 740000 paragraph
// separators (each a line end to the area), 1 MB of random bytes (a mix of scripts that calls
// on fallback fonts, the slowest text to lay out a character), and one line of "a" and 149999
// combining accents or of 150000 ideographs (a line Qt lays out whole at every key). For each,
// the time from the paste until the window has laid it out, painted it and taken the next key,
// and the process's peak memory so far, each printed beside its goal (1 s, 150 MB) as a ratio
// that must stay below 1; then the time of a key typed at the end of what was kept, beside its
// goal of 100 ms.

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <chrono>
#include <random>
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
constexpr double GoalKeySeconds = 0.1;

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

// A megabyte of random bytes, read as UTF-8 as the clipboard's text is.
QString RandomBytes() {
    std::mt19937 random(20240601);
    QByteArray bytes(1 << 20, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    return QString::fromUtf8(bytes);
}

// 150000 ideographs on one line.
QString Ideographs() {
    QString text;
    text.reserve(150000);
    for (int i = 0; i < 150000; ++i) text += QChar(0x4E00 + (i * 7919) % 20000);
    return text;
}

enum Content { Column10MB, Separators, Junk1MB, AccentLine, IdeographLine };

const QString& TextOf(Content content) {
    static const QString texts[] = {PValueColumn(), QString(740000, QChar(0x2029)), RandomBytes(),
                                    u'a' + QString(149999, QChar(0x0301)), Ideographs()};
    return texts[content];
}

double PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The calculator window's p-value area, emptied and focused, `content` on the clipboard.
QTextEdit* EmptyFocusedArea(const Ref<ControlWnd>& w, Content content) {
    static int onClipboard = -1;
    if (onClipboard != content) QGuiApplication::clipboard()->setText(TextOf(content));
    onClipboard = content;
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

void BM_Paste(benchmark::State& state, Content content) {
    Ref<ControlWnd> w = ControlWnd_ControlWnd();
    QTextEdit* area = nullptr;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        area = EmptyFocusedArea(w, content);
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
BENCHMARK_CAPTURE(BM_Paste, Column10MB, Column10MB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, Separators740000, Separators)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, Junk1MB, Junk1MB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, AccentLine150000, AccentLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, IdeographLine150000, IdeographLine)->Unit(benchmark::kMillisecond);

// Typing at the end of what the paste kept stays immediate.
void BM_KeyAfterPaste(benchmark::State& state, Content content) {
    QTextEdit* area = EmptyFocusedArea(ControlWnd_ControlWnd(), content);
    area->paste();
    area->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) TypeDigit(area);
    const double perKey =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.counters["s_per_100ms_goal"] = perKey / GoalKeySeconds;
}
BENCHMARK_CAPTURE(BM_KeyAfterPaste, Column10MB, Column10MB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyAfterPaste, AccentLine150000, AccentLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyAfterPaste, IdeographLine150000, IdeographLine)
    ->Unit(benchmark::kMillisecond);

} // namespace

// The message that says what the paste kept is answered at once.
int main(int argc, char** argv, char** envp) {
    return bench::RunOffscreenBenchmarks(argc, argv, envp);
}
