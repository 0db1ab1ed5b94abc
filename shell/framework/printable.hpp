// Text from outside (an address a page asked for, a command name, a system
// message, a file path) as one log line may show it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvaro::fw {

// `s` with every control character shown as "?", cut to `max` bytes with
// "..." after it when it was longer, so that one line of the log stays one
// line and stays short.
inline std::string printable(std::string_view s, std::size_t max = 300) {
  std::string out;
  out.reserve(s.size() < max ? s.size() : max + 3);
  for (char c : s.substr(0, max)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (s.size() > max) out += "...";
  return out;
}

}  // namespace kelvaro::fw
