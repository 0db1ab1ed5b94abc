// Picking the weight line out of what a serial scale sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "devices/devices.hpp"

namespace kelvaro::devices {

inline constexpr int kScalePasses = 5;
inline constexpr int kScaleReadTimeoutMs = 1500;
inline constexpr std::size_t kScaleBufferSize = 8192;
// Longest line accepted, LF excluded; a longer one fails its pass.
inline constexpr std::size_t kScaleMaxLine = 4096;

inline constexpr const char* kNoScaleAnswer = "پاسخی از ترازو دریافت نشد";

// Reads up to `cap` bytes into `buf`, waiting up to the read time-out for the
// first one. Returns the count (> 0), or nothing on a time-out or read error.
using ScaleReadFn = std::function<std::optional<std::size_t>(std::uint8_t* buf, std::size_t cap)>;

// Up to five passes, each reading one line up to LF; a pass fails on a time-out,
// a read error, bytes that are not UTF-8, or a line longer than the bound. The
// first non-blank line, trimmed, is the answer; else kNoScaleAnswer.
Result<std::string> read_scale_line(const ScaleReadFn& read);

// Helpers, exposed for tests.
bool is_utf8(const std::string& s);
std::string trim_unicode_space(const std::string& s);

}  // namespace kelvaro::devices
