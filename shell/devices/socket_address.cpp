/*
 * Reads a printer's typed address into a socket address and a uniform text key. printer_target
 * adds the default port, has the text parsed, reduces IPv4-mapped IPv6 to plain IPv4 and writes
 * the key from the resulting bytes, not from the typed text. The print command uses that key to
 * name a printer's lane, so different spellings of one address must give the same key. Host names
 * are not looked up; they are refused like other malformed text.
 */
#include "devices/socket_address.hpp"

#include <cstdint>
#include <cstring>
#include <string>

namespace kelvaro::platform {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Decimal number of at most `max` value; leading zeros allowed.
std::optional<std::uint32_t> parse_decimal(std::string_view s, std::uint32_t max) {
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (!is_digit(c)) return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit, so v stays far below the 64-bit limit however long the text is.
    // With max 65535, "09100" gives 9100 and "65536" is refused.
    if (v > max) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

// Dotted decimal: four parts of one to three digits, no leading zero, <= 255.
bool parse_ipv4(std::string_view s, in_addr& out) {
  std::uint8_t octets[4];
  for (int i = 0; i < 4; ++i) {
    // The fourth part takes all that is left, so a fifth number leaves a dot in it and
    // parse_decimal refuses it.
    std::size_t dot = i < 3 ? s.find('.') : s.size();
    if (dot == std::string_view::npos) return false;
    std::string_view part = s.substr(0, dot);
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
    auto v = parse_decimal(part, 255);
    if (!v) return false;
    octets[i] = static_cast<std::uint8_t>(*v);
    s = i < 3 ? s.substr(dot + 1) : std::string_view();
  }
  std::memcpy(&out, octets, 4);
  return true;
}

}  // namespace

std::optional<PrinterAddress> parse_socket_address(std::string_view text) {
  PrinterAddress out;
  if (!text.empty() && text.front() == '[') {
    std::size_t close = text.find(']');
    // The size test comes before the index, so "[::1]" without a port is refused and not read past
    // its end.
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
      return std::nullopt;
    std::string_view host = text.substr(1, close - 1);
    std::uint32_t scope = 0;
    if (auto pct = host.find('%'); pct != std::string_view::npos) {
      // The scope must be a number: "%2" gives 2, an interface name such as "%eth0" is refused.
      auto s = parse_decimal(host.substr(pct + 1), 0xFFFFFFFFu);
      if (!s) return std::nullopt;
      scope = *s;
      host = host.substr(0, pct);
    }
    auto port = parse_decimal(text.substr(close + 2), 65535);
    if (!port) return std::nullopt;
    sockaddr_in6 sa{};
    sa.sin6_family = AF_INET6;
    sa.sin6_port = htons(static_cast<std::uint16_t>(*port));
    sa.sin6_scope_id = scope;
    // inet_pton needs a terminated string, hence the copy; 45 characters is the longest text form
    // of an IPv6 address.
    if (host.empty() || host.size() > 45 ||
        ::inet_pton(AF_INET6, std::string(host).c_str(), &sa.sin6_addr) != 1)
      return std::nullopt;
    std::memcpy(&out.addr, &sa, sizeof sa);
    out.len = sizeof sa;
    return out;
  }
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto port = parse_decimal(text.substr(colon + 1), 65535);
  sockaddr_in sa{};
  if (!port || !parse_ipv4(text.substr(0, colon), sa.sin_addr)) return std::nullopt;
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<std::uint16_t>(*port));
  std::memcpy(&out.addr, &sa, sizeof sa);
  out.len = sizeof sa;
  return out;
}

std::optional<PrinterTarget> printer_target(std::string_view address) {
  std::string typed(address);
  // A bracketed IPv6 address already contains colons, so it gets no default port and must carry
  // its own.
  if (typed.find(':') == std::string::npos) typed += ":9100";
  auto parsed = parse_socket_address(typed);
  if (!parsed) return std::nullopt;
  PrinterTarget out;
  out.address = *parsed;
  char host[INET6_ADDRSTRLEN] = {};
  if (parsed->addr.ss_family == AF_INET6) {
    sockaddr_in6 v6;
    std::memcpy(&v6, &parsed->addr, sizeof v6);
    static const std::uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    // "[::ffff:a.b.c.d]:9100" and "a.b.c.d" reach the same printer, and both end with the key
    // "a.b.c.d:9100".
    if (std::memcmp(&v6.sin6_addr, kMapped, sizeof kMapped) == 0) {
      sockaddr_in v4{};
      v4.sin_family = AF_INET;
      // Copied without conversion, since both fields hold the port in network byte order.
      v4.sin_port = v6.sin6_port;
      std::memcpy(&v4.sin_addr, reinterpret_cast<const std::uint8_t*>(&v6.sin6_addr) + 12, 4);
      out.address = PrinterAddress{};
      std::memcpy(&out.address.addr, &v4, sizeof v4);
      out.address.len = sizeof v4;
    }
  }
  if (out.address.addr.ss_family == AF_INET) {
    sockaddr_in v4;
    std::memcpy(&v4, &out.address.addr, sizeof v4);
    ::inet_ntop(AF_INET, &v4.sin_addr, host, sizeof host);
    out.key = std::string(host) + ":" + std::to_string(ntohs(v4.sin_port));
  } else {
    sockaddr_in6 v6;
    std::memcpy(&v6, &out.address.addr, sizeof v6);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, host, sizeof host);
    out.key = "[" + std::string(host);
    // The scope is part of the key because the same link-local address on two interfaces can be
    // two devices.
    if (v6.sin6_scope_id != 0) out.key += "%" + std::to_string(v6.sin6_scope_id);
    out.key += "]:" + std::to_string(ntohs(v6.sin6_port));
  }
  return out;
}

}  // namespace kelvaro::platform
