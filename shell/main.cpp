// The process's entry: the start-up and shut-down steps, walked from RuntimeInit to RuntimeExit.

#include "shell/Startup.h"

int main(int argc, char** argv, char** envp) { return RunProgram(argc, argv, envp); }
