// Start-up: the time from process start to the first window painted, and the peak memory by
// then, of the program against a minimal Qt Widgets program (one 300 x 200 window, as large as
// the About window, with a menu bar), both on the offscreen platform.
//
// Both run as child processes of this benchmark: it starts itself again with --child=program or
// --child=bare and the CLOCK_MONOTONIC time taken just before the start. The program child runs
// what the program's main runs; the bare child the minimal program. Neither needs anything of
// the program's code to be told: before either creates its application object, a routine Qt
// calls at that creation (qAddPreRoutine) installs an event filter that watches for the first
// paint of a window. Once that paint is done, the child prints the time since the start and its
// peak resident memory (getrusage) and ends at once. Both children are this same executable, so
// loading it costs both the same. It lives beside the program (build/) to find its pictures
// where the program finds them.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Ratios.h"
#include "shell/Startup.h"
#include "ui/Framework.h"

extern char** environ;

namespace {

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t gStartNs = 0; // the parent's stamp taken just before this child started

void ReportAndEnd() {
    const std::int64_t elapsed = NowNs() - gStartNs;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %ld\n", static_cast<long long>(elapsed), usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0); // what follows the first paint is not measured
}

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint && receiver->isWidgetType() &&
            static_cast<QWidget*>(receiver)->isWindow()) {
            painted_ = true;
            // Queued: reported once the paint and the flush that shows it are done.
            QMetaObject::invokeMethod(this, &ReportAndEnd, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool painted_ = false;
};

void WatchFirstPaint() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaint(app));
}

// What the program's main runs; the watch ends the process at the first paint.
int ProgramChild(int argc, char** argv) {
    RunProgram(argc, argv, environ);
    return 1; // the loop ended before the first paint
}

int BareChild(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Quit"));
    window.resize(300, 200);
    window.show();
    app.exec();
    return 1;
}

struct Start {
    double seconds;
    double peakKb;
};

// Starts this executable as the given child and reads its report, within 30 seconds.
std::optional<Start> RunChild(const char* child) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The platform's notes on every start would bury the results; a child that fails is run
    // by hand to see why (QT_QPA_PLATFORM=offscreen startup_bench --child=program 0).
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string childArg = std::string("--child=") + child;
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    pid_t pid = 0;
    const std::string stamp = std::to_string(NowNs());
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(childArg.c_str()),
                    const_cast<char*>(stamp.c_str()), nullptr};
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }

    std::string line;
    pollfd readable{out[0], POLLIN, 0};
    char buffer[256];
    while (line.find('\n') == std::string::npos && poll(&readable, 1, 30'000) > 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, std::size_t(n));
    }
    close(out[0]);
    if (line.find('\n') == std::string::npos) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    long long elapsed = 0;
    long peakKb = 0;
    if (std::sscanf(line.c_str(), "%lld %ld", &elapsed, &peakKb) != 2) return std::nullopt;
    return Start{double(elapsed) * 1e-9, double(peakKb)};
}

// The time is the mean start; fastest_ms, the fastest start, is the figure least disturbed by
// whatever else the machine runs meanwhile.
void BM_StartUp(benchmark::State& state, const char* child) {
    double peakKb = 0;
    double fastest = 1e9;
    for (auto _ : state) {
        const std::optional<Start> start = RunChild(child);
        if (!start) {
            state.SkipWithError("the child painted no window: run it by hand to see why");
            return;
        }
        state.SetIterationTime(start->seconds);
        peakKb += start->peakKb;
        fastest = std::min(fastest, start->seconds);
    }
    state.counters["peak_kB"] = benchmark::Counter(peakKb, benchmark::Counter::kAvgIterations);
    state.counters["fastest_ms"] = fastest * 1e3;
}
// Five repetitions of ten starts each, the two children's repetitions interleaved (see main) so
// that a change in the machine's load falls on both; the ratios take the best repetition.
BENCHMARK_CAPTURE(BM_StartUp, program, "program")
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, bare_qt, "bare")
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strncmp(argv[1], "--child=", 8) == 0) {
        gStartNs = std::atoll(argv[2]);
        qAddPreRoutine(WatchFirstPaint);
        char* childArgv[] = {argv[0], nullptr};
        int childArgc = 1;
        return std::strcmp(argv[1] + 8, "program") == 0 ? ProgramChild(childArgc, childArgv)
                                                        : BareChild(childArgc, childArgv);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Interleaving by default; a flag given on the command line still decides.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    return RunWithRatios(int(args.size()), args.data(),
                         {{"BM_StartUp/program", "BM_StartUp/bare_qt", "<= 1.2", ""},
                          {"BM_StartUp/program", "BM_StartUp/bare_qt", "<= 1.2", "fastest_ms"},
                          {"BM_StartUp/program", "BM_StartUp/bare_qt", "<= 1.1", "peak_kB"}});
}
