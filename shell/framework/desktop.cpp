#include "framework/desktop.hpp"

#include <mutex>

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

std::string safe_file_name(std::string_view suggested) {
  std::size_t slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string out;
  for (char c : suggested) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) continue;
    out += c;
  }
  // Not hidden, and no trailing blanks or dots that some folders drop.
  std::size_t start = out.find_first_not_of(". ");
  out = start == std::string::npos ? "" : out.substr(start);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  out = cut_utf8(out, 200);
  return out.empty() ? "download" : out;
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
