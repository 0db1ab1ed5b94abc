// What the framework records about the process before `main` runs.
#pragma once

#include <string>
#include <vector>

namespace kelvaro::fw::process {

// Canonical path of the running executable (symbolic links followed), resolved
// once before `main`. Empty when it could not be resolved.
const std::string& current_exe();

// The arguments the process was started with, argv[0] included.
const std::vector<std::string>& startup_args();

// True on the thread that ran the static initialisers (the starting thread,
// which owns the event loop).
bool on_starting_thread();

}  // namespace kelvaro::fw::process
