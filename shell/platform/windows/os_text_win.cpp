// Texts of operating-system errors on Windows: the system's message in its
// default language (FormatMessageW), then the code.
#include "devices/os_text.hpp"

#include "platform/windows/wide.hpp"

namespace kelvaro::devices {

std::string os_message(int err) {
  std::string text = win::system_message(static_cast<unsigned long>(err));
  return text.empty() ? "Unknown error " + std::to_string(err) : text;
}

std::string os_error_text(int err) { return os_message(err) + " (os error " + std::to_string(err) + ")"; }

}  // namespace kelvaro::devices
