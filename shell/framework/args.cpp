/*
 * Turns members of a call's JSON arguments into C++ values, or throws an ArgError whose text names
 * the key, the command and the reason. The typed readers first fetch the value through member(),
 * which deals with bytes payloads, missing keys and overlong arrays, then check its type and
 * range. Reasons are built by the invalid_* functions, which describe the offending value through
 * unexpected() and its helpers for quoting text and printing floats.
 */
#include "framework/args.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kelvaro::fw {
namespace {

// Appends code point `cp` as UTF-8.
void put_utf8(std::string& out, std::uint32_t cp) {
  // The thresholds choose one to four bytes, and each byte after the first carries six bits. For
  // example, 0x20AC takes the three-byte branch and becomes E2 82 AC.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Characters shown escaped inside a quoted text: controls and the invisible
// formatting characters.
bool shown_escaped(std::uint32_t cp) {
  // Tab, carriage return, line feed and zero also pass the first test, but quoted() gives them
  // their short escapes before asking here.
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD ||
         (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF;
}

// A text quoted as the JSON reader quotes it in its messages: in double
// quotes, with \" \\ \t \r \n \0 and \u{..} escapes.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = c;
    std::size_t len = 1;
    // The lead byte gives the sequence length, and the index tests keep the reads inside the
    // string. Masking with unsigned constants also drops the sign extension of a negative char.
    // For example, C3 A9 gives (3 << 6) | 0x29 = 0xE9 with a length of 2.
    if (c >= 0xF0 && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
           (s[i + 3] & 0x3Fu);
      len = 4;
    } else if (c >= 0xE0 && i + 2 < s.size()) {
      cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      len = 3;
    } else if (c >= 0xC0 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      len = 2;
    }
    switch (cp) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case 0: out += "\\0"; break;
      default:
        if (shown_escaped(cp)) {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(cp));
          out += buf;
        } else {
          put_utf8(out, cp);
        }
    }
    i += len;
  }
  out += '"';
  return out;
}

// A floating-point number as the JSON reader writes it: the shortest digits
// that read back exactly; plain notation with a decimal point (1.0, 9600.0,
// 0.0001) for moderate exponents, else 1e21 / 1.5e-7.
std::string float_text(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // Negative zero compares equal to zero, so only the sign bit tells the two apart.
  if (v == 0) return std::signbit(v) ? "-0.0" : "0.0";
  char buf[64];
  // Tries one significant digit first, then one more each round. Seventeen digits (precision 16)
  // are enough for a double to read back exactly, so the last round succeeds if no earlier one
  // did.
  for (int prec = 0; prec <= 16; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*e", prec, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  // buf is "[-]d[.ddd]e[+-]xx"
  std::string s = buf;
  std::string sign;
  if (s[0] == '-') {
    sign = "-";
    s.erase(0, 1);
  }
  auto e = s.find('e');
  std::string digits = s.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int len = static_cast<int>(digits.size());
  // The printed exponent counts from after the first digit, hence the + 1. 9600 prints as 9.6e+03,
  // giving digits "96" and kk = 4: two zeros are padded and ".0" added, for 9600.0. 12.5 has kk =
  // 2 and splits its digits; 0.0001 has kk = -3 and gets three zeros after the point; 1.5e-7 has
  // kk = -6 and keeps an exponent.
  int kk = std::atoi(s.c_str() + e + 1) + 1;  // position of the decimal point
  std::string out;
  if (kk >= len && kk <= 16) {
    out = digits + std::string(static_cast<std::size_t>(kk - len), '0') + ".0";
  } else if (kk > 0 && kk <= 16) {
    out = digits.substr(0, static_cast<std::size_t>(kk)) + "." + digits.substr(static_cast<std::size_t>(kk));
  } else if (kk > -5 && kk <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-kk), '0') + digits;
  } else {
    out = digits.substr(0, 1);
    if (len > 1) out += "." + digits.substr(1);
    out += "e" + std::to_string(kk - 1);
  }
  return sign + out;
}

std::string unexpected(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_unsigned: return "integer `" + std::to_string(v.get<std::uint64_t>()) + "`";
    case Json::value_t::number_integer: return "integer `" + std::to_string(v.get<std::int64_t>()) + "`";
    case Json::value_t::number_float: return "floating point `" + float_text(v.get<double>()) + "`";
    case Json::value_t::string: return "string " + quoted(v.get_ref<const std::string&>());
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    case Json::value_t::binary: return "sequence";  // a page's array of bytes
    default: return "unexpected value";
  }
}

// Reads a whole number no larger than `max`; throws the reader's message.
std::uint64_t unsigned_in_range(const Json& v, std::uint64_t max, std::string_view expected,
                                std::string& error) {
  // The unsigned test must come first, because is_number_integer() is also true for unsigned
  // values, and one above the int64 maximum would then be read as negative. On failure the result
  // is 0, which is also a valid number, so callers must look at `error` instead.
  if (v.is_number_unsigned()) {
    auto n = v.get<std::uint64_t>();
    if (n <= max) return n;
    error = invalid_value(v, expected);
  } else if (v.is_number_integer()) {
    auto n = v.get<std::int64_t>();
    // The sign is tested before the cast, which would turn -1 into the largest 64-bit value.
    if (n >= 0 && static_cast<std::uint64_t>(n) <= max) return static_cast<std::uint64_t>(n);
    error = invalid_value(v, expected);
  } else {
    // Floats end up here even when they are whole: 1.0 is a wrong type, not a value out of range.
    error = invalid_type(v, expected);
  }
  return 0;
}

}  // namespace

std::string invalid_type(const Json& found, std::string_view expected) {
  return "invalid type: " + unexpected(found) + ", expected " + std::string(expected);
}

std::string invalid_value(const Json& found, std::string_view expected) {
  return "invalid value: " + unexpected(found) + ", expected " + std::string(expected);
}

std::string invalid_length(std::size_t length) {
  return "invalid length " + std::to_string(length) + ", expected at most " + std::to_string(kMaxArrayLength) +
         " elements";
}

void ArgReader::fail(std::string_view key, const std::string& reason) const {
  // Always throws, which is why member() can end in a call to it without returning a value.
  throw ArgError("invalid args `" + std::string(key) + "` for command `" + call_.command +
                 "`: " + reason);
}

const Json& ArgReader::member(std::string_view key) const {
  // Checked before the arguments are looked at, so that a raw bytes payload gets its own reason
  // rather than a missing key.
  if (call_.bytes_payload) {
    fail(key, "command " + call_.command + " expected a value for key " + std::string(key) +
                  " but the IPC call used a bytes payload");
  }
  if (call_.args.is_object()) {
    auto it = call_.args.find(key);
    if (it != call_.args.end()) {
      // Not kept when the message was read: refused, never read as empty.
      if (auto cut = call_.overlong.find(key); cut != call_.overlong.end()) fail(key, invalid_length(cut->second));
      // The reference points into the call's own arguments and holds only as long as they do. A
      // member that is present but null is returned too, so the reader reports a wrong type, not a
      // missing key.
      return *it;
    }
  }
  // Arguments that are not an object at all also end here, as if the key were missing.
  fail(key, "command " + call_.command + " missing required key " + std::string(key));
}

std::string ArgReader::string(std::string_view key) const {
  const Json& v = member(key);
  if (!v.is_string()) fail(key, invalid_type(v, "a string"));
  return v.get<std::string>();
}

std::uint32_t ArgReader::u32(std::string_view key) const {
  const Json& v = member(key);
  std::string error;
  auto n = unsigned_in_range(v, std::numeric_limits<std::uint32_t>::max(), "u32", error);
  if (!error.empty()) fail(key, error);
  return static_cast<std::uint32_t>(n);
}

std::vector<std::uint8_t> ArgReader::bytes(std::string_view key) const {
  const Json& v = member(key);
  // The message reader keeps an array of bytes as they are.
  if (v.is_binary()) {
    // Elements of a binary value are already bytes, so only the length needs checking.
    if (v.get_binary().size() > kMaxArrayLength) fail(key, invalid_length(v.get_binary().size()));
    return std::vector<std::uint8_t>(v.get_binary().begin(), v.get_binary().end());
  }
  // Empty arrays and arrays with an element outside 0..255 still arrive as JSON arrays, so this
  // path is needed as well. An empty one gives an empty vector.
  if (!v.is_array()) fail(key, invalid_type(v, "a sequence"));
  // Checked before reserve(), so an oversized array is refused before memory is set aside for it.
  if (v.size() > kMaxArrayLength) fail(key, invalid_length(v.size()));
  std::vector<std::uint8_t> out;
  out.reserve(v.size());
  for (const Json& e : v) {
    std::string error;
    // The first bad element rejects the whole argument: [1, 300] fails with "invalid value:
    // integer `300`, expected u8".
    auto n = unsigned_in_range(e, 0xFF, "u8", error);
    if (!error.empty()) fail(key, error);
    out.push_back(static_cast<std::uint8_t>(n));
  }
  return out;
}

}  // namespace kelvaro::fw
