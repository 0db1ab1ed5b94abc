#include "framework/desktop.hpp"

#include <algorithm>
#include <mutex>
#include <utility>

namespace kelvaro::fw::desktop {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::mutex chooser_mu;
std::shared_ptr<SaveChooser>& chooser_slot() {
  static std::shared_ptr<SaveChooser> slot;
  return slot;
}

}  // namespace

// Cuts `s` to at most `max` bytes without splitting a UTF-8 sequence.
std::string cut_utf8(std::string s, std::size_t max) {
  if (s.size() <= max) return s;
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  s.resize(end);
  return s;
}

std::string scheme_of(std::string_view uri) {
  std::size_t colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0) return "";
  std::string out;
  for (std::size_t i = 0; i < colon; ++i) {
    char c = lower(uri[i]);
    bool ok = (c >= 'a' && c <= 'z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return "";
    out += c;
  }
  return out;
}

Address classify(std::string_view uri, bool own_origin, bool blob_own_origin) {
  if (own_origin) return Address::stay;
  if (uri == "about:blank" || uri == "about:srcdoc") return Address::stay;
  std::string scheme = scheme_of(uri);
  if (scheme == "data") return Address::stay;
  if (scheme == "blob") return blob_own_origin ? Address::stay : Address::refuse;
  if (scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel") return Address::hand_out;
  return Address::refuse;
}

namespace {

// Unicode's format characters (general category Cf): invisible marks that
// change how the text around them is shown (the direction controls among
// them) and have no place in a file name.
constexpr std::pair<char32_t, char32_t> kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};
// The zero-width non-joiner, which Persian words need.
constexpr char32_t kZwnj = 0x200C;

bool left_out(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;  // controls
  if (c == kZwnj) return false;
  for (auto [first, last] : kFormatCharacters) {
    if (c >= first && c <= last) return true;
  }
  return false;
}

// The character at `s[i]` and the length of its UTF-8 sequence; 0 when the
// bytes there are no valid sequence.
std::size_t decode_utf8(std::string_view s, std::size_t i, char32_t& c) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  c = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kShortest[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

// Leaves out controls and format characters; characters Windows does not
// allow in a name, and bytes that are no UTF-8, become "_".
std::string clean_name_part(std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < part.size();) {
    char32_t c = 0;
    std::size_t len = decode_utf8(part, i, c);
    if (len == 0) {
      out += '_';
      ++i;
      continue;
    }
    if (left_out(c)) {
      // nothing
    } else if (c < 0x80 && std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos) {
      out += '_';
    } else {
      out.append(part.substr(i, len));
    }
    i += len;
  }
  return out;
}

void trim_end(std::string& s, std::string_view chars) {
  while (!s.empty() && chars.find(s.back()) != std::string_view::npos) s.pop_back();
}

// How long the part of `name` before its first dot is when it is one of the
// device names Windows keeps for itself (CON, PRN, AUX, NUL, COM0–9 and
// LPT0–9, the superscript ¹²³ counting as digits), in any case and with any
// extension, blanks before the dot included; 0 when it is none.
std::size_t reserved_device_length(std::string_view name) {
  std::string base(name.substr(0, name.find('.')));
  trim_end(base, " ");
  std::string lower_base;
  for (char c : base) lower_base += lower(c);
  if (lower_base == "con" || lower_base == "prn" || lower_base == "aux" || lower_base == "nul") return base.size();
  if (lower_base.size() > 3 && (lower_base.starts_with("com") || lower_base.starts_with("lpt"))) {
    std::string_view digit = std::string_view(lower_base).substr(3);
    bool is_digit = (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\xC2\xB9" ||
                    digit == "\xC2\xB2" || digit == "\xC2\xB3";
    if (is_digit) return base.size();
  }
  return 0;
}

constexpr std::size_t kMaxFileName = 200;
constexpr std::size_t kMaxExtension = 32;  // the dot included

}  // namespace

std::string safe_file_name(std::string_view suggested) {
  std::size_t slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);

  // The extension, from the last dot, is kept through what follows; a name
  // that starts with its only dot (a hidden file's) has none.
  std::string_view stem_part = suggested, extension_part;
  std::size_t dot = suggested.rfind('.');
  if (dot != std::string_view::npos && dot > 0 && suggested.size() - dot <= kMaxExtension) {
    stem_part = suggested.substr(0, dot);
    extension_part = suggested.substr(dot);
  }
  std::string stem = clean_name_part(stem_part);
  std::string extension = clean_name_part(extension_part);
  // No trailing blanks or dots, which Windows drops, and not hidden.
  trim_end(extension, ". ");
  if (extension.empty()) trim_end(stem, ". ");
  stem.erase(0, std::min(stem.size(), stem.find_first_not_of(". ")));
  if (stem.empty()) stem = "download";

  // The device name ends before the extension's dot, so in the stem.
  if (std::size_t device = reserved_device_length(stem + extension)) stem.insert(device, "_");
  stem = cut_utf8(stem, kMaxFileName - extension.size());
  if (extension.empty()) trim_end(stem, ". ");
  return stem + extension;
}

std::string file_name_of(std::string_view uri_path) {
  std::size_t end = uri_path.find_first_of("?#");
  if (end != std::string_view::npos) uri_path = uri_path.substr(0, end);
  std::size_t slash = uri_path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? uri_path : uri_path.substr(slash + 1);
  std::string out;
  for (std::size_t i = 0; i < last.size(); ++i) {
    if (last[i] == '%' && i + 2 < last.size() && hex(last[i + 1]) >= 0 && hex(last[i + 2]) >= 0) {
      out += static_cast<char>(hex(last[i + 1]) * 16 + hex(last[i + 2]));
      i += 2;
    } else {
      out += last[i];
    }
  }
  return out;
}

void set_save_chooser(std::shared_ptr<SaveChooser> chooser) {
  std::lock_guard lock(chooser_mu);
  chooser_slot() = std::move(chooser);
}

std::shared_ptr<SaveChooser> save_chooser() {
  std::lock_guard lock(chooser_mu);
  return chooser_slot();
}

}  // namespace kelvaro::fw::desktop
