// The print spooler on Linux: CUPS.
#pragma once

#include <string>

namespace kelvaro::platform {

// The spooler's text of its last error: CUPS's message and its status code,
// e.g. "The printer or class does not exist. (0x0406)".
std::string cups_error_text();

}  // namespace kelvaro::platform
