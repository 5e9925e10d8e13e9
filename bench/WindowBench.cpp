// Calculate through the calculator window at 999 tests, against its floors: setting the same
// report into the window's text area once, and a bare QTextEdit::setPlainText of it in a shown
// QTextEdit like the area (same size, font and wrapping), without the framework. The handler
// writes the report in about a thousand appends; the framework coalesces them, so the whole press
// should cost at most 1.2 times the bare floor. Every side includes the turn of the event loop
// that brings the text to the widget. The ratios are printed at the end of the run.

#include <QApplication>
#include <QTextEdit>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "OffscreenBenchMain.h"
#include "windows/ControlWnd.h"

namespace {

constexpr int Tests = 999;

// Shuffled p values in (0, .9999], one per line.
std::string PValueText() {
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<int> tenThousandths(1, 9999);
    std::string text;
    for (int i = 0; i < Tests; ++i)
        text += Format(tenThousandths(random) / 10000.0, ".0000") + "\r";
    return text;
}

void TurnEventLoop() { QCoreApplication::processEvents(); }

Ref<ControlWnd> WindowWithInput(const std::string& pValues) {
    Ref<ControlWnd> w = ControlWnd_ControlWnd();
    w->Nvariables()->Text(std::to_string(Tests));
    w->ErrorFld()->Text(".05");
    w->InputFld1()->Text(pValues);
    TurnEventLoop();
    return w;
}

void BM_CalculateThroughWindow(benchmark::State& state) {
    const std::string pValues = PValueText();
    Ref<ControlWnd> w = WindowWithInput(pValues);
    for (auto _ : state) {
        state.PauseTiming();
        w->InputFld1()->Text(pValues);
        TurnEventLoop();
        state.ResumeTiming();

        w->CalculateBtn_Action(*w->CalculateBtn());
        TurnEventLoop();
    }
    if (w->dirty != "yes") state.SkipWithError("Calculate gave no report");
}
BENCHMARK(BM_CalculateThroughWindow)->Unit(benchmark::kMillisecond);

void BM_SetReportOnce(benchmark::State& state) {
    Ref<ControlWnd> w = WindowWithInput(PValueText());
    w->CalculateBtn_Action(*w->CalculateBtn());
    const std::string report = w->InputFld1()->Text();
    for (auto _ : state) {
        state.PauseTiming();
        w->InputFld1()->Text("");
        TurnEventLoop();
        state.ResumeTiming();

        w->InputFld1()->Text(report);
        TurnEventLoop();
    }
}
BENCHMARK(BM_SetReportOnce)->Unit(benchmark::kMillisecond);

// The calculator window's text area: its one QTextEdit.
QTextEdit* AreaWidget() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* edit = qobject_cast<QTextEdit*>(widget); edit && edit->isVisible()) return edit;
    return nullptr;
}

void BM_BareSetPlainText(benchmark::State& state) {
    Ref<ControlWnd> w = WindowWithInput(PValueText());
    w->CalculateBtn_Action(*w->CalculateBtn());
    TurnEventLoop();
    const QTextEdit* area = AreaWidget();
    if (!area) {
        state.SkipWithError("no text area shown");
        return;
    }
    // The report's line ends as the area shows them.
    const QString report = QString::fromStdString(w->InputFld1()->Text()).replace(u'\r', u'\n');
    QTextEdit bare;
    bare.setAcceptRichText(false);
    bare.setFont(area->font());
    bare.setLineWrapMode(area->lineWrapMode());
    bare.resize(area->size());
    bare.show();
    TurnEventLoop();
    for (auto _ : state) {
        state.PauseTiming();
        bare.setPlainText(QString());
        TurnEventLoop();
        state.ResumeTiming();

        bare.setPlainText(report);
        TurnEventLoop();
    }
}
BENCHMARK(BM_BareSetPlainText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv, char** envp) {
    return bench::RunOffscreenBenchmarks(
        argc, argv, envp,
        {{"BM_CalculateThroughWindow", "BM_BareSetPlainText", "<= 1.2", ""},
         {"BM_CalculateThroughWindow", "BM_SetReportOnce", "", ""}});
}
