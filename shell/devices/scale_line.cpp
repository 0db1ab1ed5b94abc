/*
 * Turns the byte stream of a serial scale into one trimmed reading. The caller supplies the read
 * function, and whatever it delivers is cut at LF, checked as UTF-8 and then stripped of outer
 * white space. That order matters: the trimming decodes without bounds checks and relies on the
 * UTF-8 check before it. Bytes read beyond one line stay in the buffer for the next pass.
 */
#include "devices/scale_line.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kelvaro::devices {
namespace {

// Decodes one code point of valid UTF-8 starting at s[i]; returns its length.
std::size_t decode(const std::string& s, std::size_t i, std::uint32_t& cp) {
  auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) { cp = c; return 1; }
  if (c < 0xE0) { cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu); return 2; }
  if (c < 0xF0) {
    cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
    return 3;
  }
  cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
       (s[i + 3] & 0x3Fu);
  return 4;
}

// The code points with Unicode's White_Space property. CR (0x0D) is among them, so a line ending
// in CR LF loses both.
bool is_space(std::uint32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 ||
         cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
         cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

}  // namespace

bool is_utf8(const std::string& s) {
  std::size_t i = 0, n = s.size();
  // Tests the bound before the byte, so a sequence cut off at the end of the text is refused, not
  // read past.
  auto cont = [&](std::size_t k) {
    return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
  };
  while (i < n) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) { ++i; continue; }
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (c >= 0xC2 && c <= 0xDF) {
      if (!cont(i + 1)) return false;
      i += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      if (!cont(i + 1) || !cont(i + 2)) return false;
      auto c1 = static_cast<unsigned char>(s[i + 1]);
      if (c == 0xE0 && c1 < 0xA0) return false;  // overlong
      if (c == 0xED && c1 > 0x9F) return false;  // surrogate
      i += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return false;
      auto c1 = static_cast<unsigned char>(s[i + 1]);
      if (c == 0xF0 && c1 < 0x90) return false;  // overlong
      if (c == 0xF4 && c1 > 0x8F) return false;  // above U+10FFFF
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

std::string trim_unicode_space(const std::string& s) {
  // Positions of the first and one past the last non-space code point.
  std::size_t i = 0, begin = s.size(), end = 0;
  while (i < s.size()) {
    std::uint32_t cp;
    std::size_t len = decode(s, i, cp);
    if (!is_space(cp)) {
      if (begin == s.size()) begin = i;
      end = i + len;
    }
    i += len;
  }
  // Inner spaces stay: "  12.5 kg" gives begin 2 and end 9, so "12.5 kg". Blank text leaves begin
  // at the size and end at 0.
  return begin >= end ? std::string() : s.substr(begin, end - begin);
}

Result<std::string> read_scale_line(const ScaleReadFn& read) {
  std::vector<std::uint8_t> buf(kScaleBufferSize);
  std::size_t pos = 0, filled = 0;  // unread bytes are buf[pos, filled)
  std::string line;

  for (int pass = 0; pass < kScalePasses; ++pass) {
    line.clear();
    bool failed = false;
    bool complete = false;
    while (!complete) {
      // Read only when nothing is left over. If one read brings "\r\n12.50\r\n", pass one ends
      // blank after 2 bytes and pass two finds "12.50" without reading again.
      if (pos == filled) {
        auto n = read(buf.data(), buf.size());
        if (!n || *n == 0) { failed = true; break; }
        pos = 0;
        filled = *n;
      }
      // Look no further than the bound allows: a line holds at most
      // kScaleMaxLine bytes before its LF.
      std::size_t room = kScaleMaxLine + 1 - line.size();
      std::size_t avail = std::min(filled - pos, room);
      const auto* start = buf.data() + pos;
      const auto* lf = static_cast<const std::uint8_t*>(std::memchr(start, '\n', avail));
      std::size_t take = lf ? static_cast<std::size_t>(lf - start) + 1 : avail;
      line.append(reinterpret_cast<const char*>(start), take);
      pos += take;
      complete = lf != nullptr;
      if (!complete && line.size() > kScaleMaxLine) {
        // An overlong line fails its pass; the next pass goes on from here.
        failed = true;
        break;
      }
    }
    // A blank line uses up a pass just as a failed one does.
    if (failed || !is_utf8(line)) continue;
    std::string reading = trim_unicode_space(line);
    if (!reading.empty()) return Result<std::string>::ok(std::move(reading));
  }
  return Result<std::string>::fail(kNoScaleAnswer);
}

}  // namespace kelvaro::devices
