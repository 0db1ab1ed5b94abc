// COM ports: the scale reader's port on Windows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace kelvaro::platform {

// "\\.\" + the port name (COM3 -> \\.\COM3); a name that begins with a
// backslash is used unchanged.
std::string serial_device_path(const std::string& port);

// The scale's line settings applied over the port's current ones: the baud
// rate, 8N1, binary, no flow control, DTR and RTS held off; the settings not
// named keep their values.
void apply_line_settings(DCB& dcb, std::uint32_t baud);

// Reads that return what is waiting, else wait for the first byte for at
// most 1.5 seconds.
COMMTIMEOUTS scale_timeouts();

// The serial layer's message of a Win32 error.
std::string serial_message(DWORD code);

}  // namespace kelvaro::platform
