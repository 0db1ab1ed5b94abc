// Texts of operating-system errors.
#pragma once

#include <string>

namespace kelvaro::devices {

// The system's message for errno value `err`, e.g. "Connection refused".
std::string os_message(int err);

// The socket layer's form: "Connection refused (os error 111)".
std::string os_error_text(int err);

}  // namespace kelvaro::devices
