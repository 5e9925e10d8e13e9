#pragma once
// The way from `main` into the event loop and back out to the exit status. Every start-up and
// shut-down step stands in one table, in the order the steps begin; `RunProgram` walks it, and
// `main` is that one call.

#include <functional>
#include <string_view>
#include <vector>

// Who runs a step: `main` itself; `_Main` (an exception ends its steps and goes to its report);
// `_EarlyStartup`; the framework, once its event loop has begun; `_LateStartup`; `_Main`'s
// report of an exception that escaped.
enum class StartupPart { Main, Start, Early, Framework, Late, Report };

struct StartupStep {
    StartupPart part;
    std::string_view name;
    std::function<void()> run;
};
using StartupTable = std::vector<StartupStep>;

// The program's start-up and shut-down.
const StartupTable& ProgramSteps();

// What `main` does: walks `steps` from `RuntimeInit` to `RuntimeExit` with main's arguments and
// gives back the exit status. A test walks a copy whose steps it has wrapped, to see each one
// begin or to make one fail.
int RunProgram(int argc, char** argv, char** envp, const StartupTable& steps = ProgramSteps());

// The steps of the table that are the program's own. Outside `RunProgram` they walk the
// program's table. An exception found pending when `_Main` begins, or raised by one of its
// steps, ends them and goes to the framework's unhandled-exception report; one the report raises
// passes on to `main`.
void _Main();
// HiDPI, external classes, plug-ins, file types, the application object, its menu handlers.
void _EarlyStartup();
void _InitFileTypes();
// Called by the framework once the event loop has started.
void _LateStartup();
// The first window: the About window, which shows itself.
void _MakeDefaultView();
