// The shell's handler of the application commands (config/commands.hpp):
// list_printers, print_raw, read_scale. Stateless; each call opens and closes
// what it uses.
//
// The arguments are read on the thread that delivers the call; an argument
// error is answered there. The body then runs on a worker (see worker.hpp),
// one device's calls one at a time in the order they came, and its answer is
// posted back to the window's thread (Invoke::post). A device with too many
// calls waiting refuses the next one at once; a print or a scale reading
// that waited its turn too long fails as the device's own time-out does. A
// platform that offers no post gets every answer on the delivering thread.
#pragma once

#include "framework/bridge.hpp"

namespace kelvaro::devices {

// Returns false, without answering, for any other command name.
bool command_handler(fw::Invoke& call);

}  // namespace kelvaro::devices
