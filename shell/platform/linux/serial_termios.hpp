// Serial ports through termios: the scale reader's port.
#pragma once

#include <string>

namespace kelvaro::platform {

// Device path of a port name: a name without a leading '/' lives under /dev/
// (ttyUSB0 -> /dev/ttyUSB0); a path is used unchanged.
std::string serial_device_path(const std::string& port);

}  // namespace kelvaro::platform
