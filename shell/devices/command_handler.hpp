// The shell's handler of application commands: list_printers, print_raw,
// read_scale. Stateless; each call opens and closes what it uses.
#pragma once

#include "framework/bridge.hpp"

namespace kelvaro::devices {

// Returns false, without answering, for any other command name.
bool command_handler(fw::Invoke& call);

}  // namespace kelvaro::devices
