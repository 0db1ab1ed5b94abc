// Texts of operating-system errors on POSIX systems: the C library's message
// for an errno value (GNU strerror_r).
#include "devices/os_text.hpp"

#include <cstring>

namespace kelvaro::devices {

std::string os_message(int err) {
  char buf[256];
  // GNU strerror_r returns the text (possibly a static one, not buf).
  const char* text = strerror_r(err, buf, sizeof buf);
  return text ? std::string(text) : "Unknown error " + std::to_string(err);
}

std::string os_error_text(int err) {
  return os_message(err) + " (os error " + std::to_string(err) + ")";
}

}  // namespace kelvaro::devices
