// Reading the named arguments of a bridge call.
//
// Every failure carries the full rejection text the page receives:
//   invalid args `<key>` for command `<command>`: <reason>
// where the reason is the wording of the JSON reader (missing key, bytes
// payload, or the type / value found against the one expected).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bridge.hpp"

namespace kelvaro::fw {

class ArgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads arguments of one call by their exact member names. Each reader throws
// ArgError on the first argument that cannot be read.
class ArgReader {
 public:
  explicit ArgReader(const Invoke& call) : call_(call) {}

  std::string string(std::string_view key) const;
  std::uint32_t u32(std::string_view key) const;
  // At most kMaxArrayLength bytes.
  std::vector<std::uint8_t> bytes(std::string_view key) const;

 private:
  const Json& member(std::string_view key) const;
  [[noreturn]] void fail(std::string_view key, const std::string& reason) const;

  const Invoke& call_;
};

// The JSON reader's wording for a value of the wrong type or out of range,
// e.g. `invalid type: string "9600", expected u32`. Exposed for tests.
std::string invalid_type(const Json& found, std::string_view expected);
std::string invalid_value(const Json& found, std::string_view expected);
// An array longer than the bridge carries (kMaxArrayLength).
std::string invalid_length(std::size_t length);

}  // namespace kelvaro::fw
