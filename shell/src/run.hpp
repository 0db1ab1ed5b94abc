// The shell's run sequence.
#pragma once

#include "assets/asset_table.hpp"
#include "config/config.hpp"

namespace kelvaro::shell {

// The body of the context thread: builds the application context from the
// asset table it is given.
using ContextThreadBody = config::Context (*)(assets::AssetTable table);

// The program's context thread body: generate_application_context.
config::Context context_thread_body(assets::AssetTable table);

// The stack the context is built on.
inline constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;
inline constexpr const char* kContextThreadName = "generated context creation";

// Assembles the application (process plug-in, updater plug-in, command
// handler), builds the context on its own thread and runs the application.
// Does not return: the event loop ends the process. Failures are fatal errors.
[[noreturn]] void run_sequence(ContextThreadBody body);

}  // namespace kelvaro::shell
