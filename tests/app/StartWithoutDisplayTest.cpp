// The program started as a user starts it, where Qt can start no platform to show its windows on
// (no display, no compositor, no such platform): it says why in one line on standard error, with
// the way to run it, and ends with status 2, rather than let Qt abort it with a core dump.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    int status = -1; // as waitpid gives it
    std::string error;
};

// Runs the program with `arguments` and exactly `environment` (and the sanitizers' settings, if
// any) and waits for it to end, at most 30 s; no core file is left behind should it abort.
Outcome Start(std::vector<std::string> environment, std::vector<std::string> arguments = {}) {
    for (const char* kept : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(kept))
            environment.push_back(std::string(kept) + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char program[] = CORVESSA_PROGRAM;
    std::vector<char*> argv{program};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execve(program, argv.data(), envp.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        outcome.error.append(buffer, std::size_t(n));
    close(pipeEnds[0]);
    // Standard error closes when the program ends; a program that went on running is stopped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(child, &outcome.status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &outcome.status, 0);
            break;
        }
        std::this_thread::yield();
    }
    return outcome;
}

TEST(StartWithoutDisplay, SaysInOneLineWhatWasWrongAndEndsWithStatusTwo) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        std::vector<std::string> arguments;
        const char* named; // what the line must name
    };
    // Nothing serves displays 4217 and 4218, and no compositor listens at wayland-9.
    const Case cases[] = {
        {"no display at all", {}, {}, "(DISPLAY is not set)"},
        {"a display nobody serves", {"DISPLAY=:4217"}, {}, "\":4217\" that DISPLAY names"},
        {"X11 named, a display nobody serves",
         {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:4217"},
         {},
         "\":4217\" that DISPLAY names"},
        {"X11 named in capitals", {"QT_QPA_PLATFORM=XCB", "DISPLAY=:4217"}, {}, "\":4217\""},
        {"X11 named with options, no display", {"QT_QPA_PLATFORM=xcb:nograb"}, {}, "DISPLAY"},
        {"Wayland first, then X11 at a display nobody serves",
         {"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:4217"},
         {},
         "\":4217\""},
        {"Wayland alone", {"QT_QPA_PLATFORM=wayland", "DISPLAY=:4217"}, {}, "wayland"},
        {"a Wayland display nobody serves, and no display",
         {"WAYLAND_DISPLAY=wayland-9"},
         {},
         "(DISPLAY is not set)"},
        {"a platform Qt does not have", {"QT_QPA_PLATFORM=nonsense"}, {}, "\"nonsense\""},
        {"a platform Qt does not have, as an argument",
         {},
         {"-platform", "nonsense"},
         "\"nonsense\""},
        // -display is the display used, whatever DISPLAY says.
        {"a display argument nobody serves",
         {"DISPLAY=:4217"},
         {"-display", ":4218"},
         "\":4218\" that -display names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> environment = c.environment;
        environment.push_back("LC_ALL=C.UTF-8");
        const Outcome run = Start(environment, c.arguments);
        if (!WIFEXITED(run.status)) {
            ADD_FAILURE() << "ended by signal " << WTERMSIG(run.status) << "\n" << run.error;
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(run.status), 2) << run.error;
        EXPECT_EQ(std::count(run.error.begin(), run.error.end(), '\n'), 1) << run.error;
        EXPECT_TRUE(run.error.starts_with("corvessa: ")) << run.error;
        EXPECT_NE(run.error.find(c.named), std::string::npos) << run.error;
        EXPECT_TRUE(run.error.ends_with("; start it on a desktop, or in a virtual display with: "
                                        "xvfb-run -a " CORVESSA_PROGRAM "\n"))
            << run.error;
    }
}

} // namespace
