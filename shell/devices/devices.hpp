// The device operations behind the shell's three commands. The bodies are
// platform code (shell/platform/<os>/); the handler only reads arguments,
// calls these and answers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kelvaro::devices {

// A value, or the plain error text that rejects the call.
template <class T>
class Result {
 public:
  static Result ok(T value) { return Result(std::in_place_index<0>, std::move(value)); }
  static Result fail(std::string text) { return Result(std::in_place_index<1>, std::move(text)); }

  bool has_value() const { return v_.index() == 0; }
  const T& value() const { return std::get<0>(v_); }
  const std::string& error() const { return std::get<1>(v_); }

 private:
  template <std::size_t I, class A>
  Result(std::in_place_index_t<I> i, A&& a) : v_(i, std::forward<A>(a)) {}
  std::variant<T, std::string> v_;
};

// Nothing on success, the error text on failure.
using Status = std::optional<std::string>;

struct PrinterRecord {
  std::string name;
  std::string kind;
  std::string address;
};

using Bytes = std::span<const std::uint8_t>;

// Printer kinds understood by print_raw, compared exactly.
inline constexpr std::string_view kKindSpooler = "usb";
inline constexpr std::string_view kKindNetwork = "network";

// Name of every raw job handed to the spooler.
inline constexpr const char* kJobName = "Kelvaro Receipt";

// --- spooler (CUPS on Linux) ---
// Every spooler destination as {name, "usb", name}, in the spooler's order.
Result<std::vector<PrinterRecord>> enumerate_printers();
// One raw job with the bytes unchanged to the named printer.
Status spool_raw_job(const std::string& printer, Bytes data);

// --- raw TCP printer ---
// Connects to "a.b.c.d[:port]" or "[v6]:port" (port 9100 when the address has
// no colon) within 4 seconds and writes all bytes.
Status send_raw_tcp(const std::string& address, Bytes data);

// --- serial scale ---
// Opens the port, reads the first non-blank line the scale sends (at most
// five passes of up to 1.5 seconds of silence each), closes the port.
Result<std::string> read_scale(const std::string& port, std::uint32_t baud);

// The name the system knows a serial port by, so that one port however it
// is written ("ttyUSB0", "/dev/ttyUSB0", a link to it; "COM3", "\\.\com3")
// is one device: its calls wait in one line.
std::string serial_port_key(const std::string& port);

// The print_raw body: picks the route by kind.
Status print_raw(const std::string& kind, const std::string& address, Bytes data);

}  // namespace kelvaro::devices
