/*
 * Words a Win32 error as its HRESULT: system_error_text converts the code first, then uses that
 * one value for both the message lookup and the hexadecimal digits.
 */
#include "platform/windows/system_error_text.hpp"

#include <cstdio>

#include "platform/windows/wide.hpp"

namespace kelvaro::win {

std::uint32_t hresult_from_win32(std::uint32_t code) {
  // Error 5 becomes 0x80070005, while 0 stays 0.
  if (code == 0 || (code & 0x80000000u) != 0) return code;
  return 0x80070000u | (code & 0xFFFFu);
}

std::string system_error_text(std::uint32_t last_error) {
  const std::uint32_t hr = hresult_from_win32(last_error);
  char written[16];
  std::snprintf(written, sizeof written, "0x%08X", hr);
  std::string message = system_message(hr);
  return message.empty() ? std::string(written) : message + " (" + written + ")";
}

}  // namespace kelvaro::win
