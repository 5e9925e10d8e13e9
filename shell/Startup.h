#pragma once
// The way from `main` into the event loop: the start-up steps, in the order `_Main` runs them.

#include <string_view>

// Installs the exception helper and the framework revision, runs the early start-up, hands the
// late start-up to the framework and runs the event loop. An exception that escapes any of it,
// or one a static initialiser left pending, goes to the framework's unhandled-exception report.
void _Main();
// HiDPI, external classes, plug-ins, file types, the application object, its menu handlers.
void _EarlyStartup();
void _InitFileTypes();
// Called by the framework once the event loop has started.
void _LateStartup();
// The first window: the About window, which shows itself.
void _MakeDefaultView();

// Tests: `observer` is called with the name of each of the program's own start-up steps as it
// begins ("_Main", "_EarlyStartup", "_InitFileTypes", "_NewAppInstance",
// "_ApplicationAddMenuHandlers", "_LateStartup", "_MakeDefaultView", and the menu bar's
// "Untitled0" to "Untitled4"); an exception it raises acts as one raised by that step.
// nullptr stops it.
void ShellSetStepObserver(void (*observer)(std::string_view step));
// Reports a step to the observer, if any.
void ShellStep(std::string_view step);
