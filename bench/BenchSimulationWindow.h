#pragma once

// The parts of bench_simulation that run the whole main window in a child process.

#include <string>

// The command-line flag that makes bench_simulation the child: flag, backup file, ini file.
constexpr const char* kSimulationChildFlag = "--simulation-child";

// This program's path, for starting the child; set by main().
extern std::string g_programPath;
// Whether the toolkit found a display; set by main().
extern bool g_haveDisplay;

// The child's whole life: the main window simulating the backup's spg() program until the
// monitor closes it; returns the process's exit code.
int RunSimulationChild(int argc, char** argv);
