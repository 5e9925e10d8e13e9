// The program started as a user starts it, where it has no display to show its windows on: it
// says so in one line on standard error, with the way to give it one, and ends with status 2,
// rather than let Qt abort it with a core dump.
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

// Runs the program with exactly `environment` (and the sanitizers' settings, if any) and waits
// for it to end, at most 30 s; no core file is left behind should it abort.
Outcome Start(std::vector<std::string> environment) {
    for (const char* kept : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(kept))
            environment.push_back(std::string(kept) + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char program[] = CORVESSA_PROGRAM;
    char* argv[] = {program, nullptr};

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execve(program, argv, envp.data());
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

TEST(StartWithoutDisplay, SaysInOneLineHowToGiveItOneAndEndsWithStatusTwo) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        const char* named; // what the line must name
    };
    const Case cases[] = {
        {"no display at all", {"LC_ALL=C.UTF-8"}, "DISPLAY"},
        // Nothing serves display 4217: set, but out of reach.
        {"a display nobody serves", {"LC_ALL=C.UTF-8", "DISPLAY=:4217"}, ":4217"},
        // X11 chosen by name is checked as when the program chooses it; Wayland does not count.
        {"X11 named, a display nobody serves",
         {"LC_ALL=C.UTF-8", "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:4217"},
         ":4217"},
        {"X11 named with options, no display",
         {"LC_ALL=C.UTF-8", "QT_QPA_PLATFORM=xcb:nograb"},
         "DISPLAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = Start(c.environment);
        if (!WIFEXITED(run.status)) {
            ADD_FAILURE() << "ended by signal " << WTERMSIG(run.status) << "\n" << run.error;
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(run.status), 2) << run.error;
        EXPECT_EQ(std::count(run.error.begin(), run.error.end(), '\n'), 1) << run.error;
        EXPECT_TRUE(run.error.ends_with("\n")) << run.error;
        EXPECT_NE(run.error.find("display"), std::string::npos) << run.error;
        EXPECT_NE(run.error.find(c.named), std::string::npos) << run.error;
        EXPECT_NE(run.error.find("xvfb-run -a " CORVESSA_PROGRAM), std::string::npos) << run.error;
    }
}

} // namespace
