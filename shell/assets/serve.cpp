#include "assets/serve.hpp"

#include <array>
#include <cstring>

namespace kelvaro::assets {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Replaces every maximal ill-formed subpart with U+FFFD (the Unicode
// "substitution of maximal subparts" practice).
std::string utf8_lossy(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t n = in.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    int need;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
    } else if (b == 0xE0) {
      need = 2; lo = 0xA0;
    } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
      need = 2;
    } else if (b == 0xED) {
      need = 2; hi = 0x9F;
    } else if (b == 0xF0) {
      need = 3; lo = 0x90;
    } else if (b >= 0xF1 && b <= 0xF3) {
      need = 3;
    } else if (b == 0xF4) {
      need = 3; hi = 0x8F;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = j < n && s[j] >= lo && s[j] <= hi;
    if (ok) {
      ++j;
      for (int k = 1; k < need; ++k, ++j) {
        if (j >= n || s[j] < 0x80 || s[j] > 0xBF) {
          ok = false;
          break;
        }
      }
    }
    if (ok) {
      out.append(in.substr(i, j - i));
    } else {
      out += kReplacement;
    }
    i = j;
  }
  return out;
}

bool starts_with(const std::vector<std::uint8_t>& b, std::size_t at, std::string_view sig) {
  return b.size() >= at + sig.size() && std::memcmp(b.data() + at, sig.data(), sig.size()) == 0;
}

// ISO base media files: "ftyp" at offset 4 and a major brand at offset 8.
const char* sniff_ftyp(const std::vector<std::uint8_t>& b) {
  if (!starts_with(b, 4, "ftyp") || b.size() < 12) return nullptr;
  const std::string_view brand(reinterpret_cast<const char*>(b.data()) + 8, 4);
  if (brand == "avif" || brand == "avis") return "image/avif";
  if (brand == "heic" || brand == "heix" || brand == "mif1" || brand == "msf1") return "image/heif";
  if (brand == "qt  ") return "video/quicktime";
  if (brand == "M4V " || brand == "M4VH" || brand == "M4VP") return "video/x-m4v";
  if (brand == "M4A ") return "audio/mp4";
  if (brand.substr(0, 3) == "3gp") return "video/3gpp";
  static constexpr std::array<std::string_view, 16> mp4 = {
      "avc1", "dash", "iso2", "iso3", "iso4", "iso5", "iso6", "isom",
      "mmp4", "mp41", "mp42", "mp4v", "mp71", "MSNV", "F4V ", "F4P "};
  for (auto m : mp4)
    if (brand == m) return "video/mp4";
  return nullptr;
}

// Leading magic bytes of common binary formats. Text formats are not sniffed:
// their type comes from the path.
const char* sniff(const std::vector<std::uint8_t>& b) {
  using namespace std::string_view_literals;
  struct Sig {
    std::size_t at;
    std::string_view magic;
    const char* mime;
  };
  static constexpr Sig sigs[] = {
      // images
      {0, "\x89PNG\r\n\x1a\n"sv, "image/png"},
      {0, "\xFF\xD8\xFF"sv, "image/jpeg"},
      {0, "GIF87a"sv, "image/gif"},
      {0, "GIF89a"sv, "image/gif"},
      {0, "\x00\x00\x01\x00"sv, "image/vnd.microsoft.icon"},
      {0, "II*\x00"sv, "image/tiff"},
      {0, "MM\x00*"sv, "image/tiff"},
      {0, "8BPS"sv, "image/vnd.adobe.photoshop"},
      {0, "\xFF\x0A"sv, "image/jxl"},
      {0, "\x00\x00\x00\x0CJXL \x0D\x0A\x87\x0A"sv, "image/jxl"},
      // fonts (both WOFF flavours are served as application/font-woff)
      {0, "wOFF"sv, "application/font-woff"},
      {0, "wOF2"sv, "application/font-woff"},
      {0, "\x00\x01\x00\x00\x00"sv, "application/font-sfnt"},
      {0, "OTTO\x00"sv, "application/font-sfnt"},
      // documents and archives
      {0, "%PDF-"sv, "application/pdf"},
      {0, "PK\x03\x04"sv, "application/zip"},
      {0, "PK\x05\x06"sv, "application/zip"},
      {0, "PK\x07\x08"sv, "application/zip"},
      {0, "\x1F\x8B\x08"sv, "application/gzip"},
      {0, "BZh"sv, "application/x-bzip2"},
      {0, "7z\xBC\xAF\x27\x1C"sv, "application/x-7z-compressed"},
      {0, "\xFD" "7zXZ\x00"sv, "application/x-xz"},
      {0, "\x28\xB5\x2F\xFD"sv, "application/zstd"},
      {0, "Rar!\x1A\x07"sv, "application/vnd.rar"},
      {257, "ustar"sv, "application/x-tar"},
      {0, "{\\rtf"sv, "application/rtf"},
      {0, "SQLite format 3\x00"sv, "application/vnd.sqlite3"},
      // programs
      {0, "\x00" "asm"sv, "application/wasm"},
      {0, "\x7F" "ELF"sv, "application/x-executable"},
      // audio and video
      {0, "\x1A\x45\xDF\xA3"sv, "video/webm"},
      {0, "OggS"sv, "audio/ogg"},
      {0, "fLaC"sv, "audio/x-flac"},
      {0, "ID3"sv, "audio/mpeg"},
      {0, "MThd"sv, "audio/midi"},
      {0, "FLV\x01"sv, "video/x-flv"},
      {0, "\x00\x00\x01\xBA"sv, "video/mpeg"},
      {0, "\x00\x00\x01\xB3"sv, "video/mpeg"},
  };
  for (const Sig& s : sigs)
    if (starts_with(b, s.at, s.magic)) return s.mime;
  if (starts_with(b, 0, "RIFF") && b.size() >= 12) {
    if (starts_with(b, 8, "WEBP")) return "image/webp";
    if (starts_with(b, 8, "WAVE")) return "audio/x-wav";
    if (starts_with(b, 8, "AVI ")) return "video/x-msvideo";
  }
  if (const char* m = sniff_ftyp(b)) return m;
  // "BM" alone is too weak; also require the zero reserved fields of the header.
  if (b.size() >= 14 && b[0] == 'B' && b[1] == 'M' && b[6] == 0 && b[7] == 0 && b[8] == 0 && b[9] == 0)
    return "image/bmp";
  return nullptr;
}

const char* from_extension(std::string_view path) {
  const auto dot = path.rfind('.');
  const std::string_view ext = dot == std::string_view::npos ? path : path.substr(dot + 1);
  struct Ext {
    std::string_view ext;
    const char* mime;
  };
  static constexpr Ext table[] = {
      {"bin", "application/octet-stream"},
      {"css", "text/css"}, {"less", "text/css"}, {"sass", "text/css"}, {"styl", "text/css"},
      {"csv", "text/csv"},
      {"html", "text/html"},
      {"ico", "image/vnd.microsoft.icon"},
      {"js", "text/javascript"}, {"mjs", "text/javascript"},
      {"json", "application/json"},
      {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"},
      {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"},
      {"txt", "text/plain"},
  };
  for (const Ext& e : table)
    if (e.ext == ext) return e.mime;
  return "text/html";
}

}  // namespace

std::string percent_decode(std::string_view in) {
  std::string bytes;
  bytes.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '%' && i + 2 < in.size()) {
      const int h = hex_value(in[i + 1]), l = hex_value(in[i + 2]);
      if (h >= 0 && l >= 0) {
        bytes.push_back(static_cast<char>(h * 16 + l));
        i += 2;
        continue;
      }
    }
    bytes.push_back(in[i]);
  }
  return utf8_lossy(bytes);
}

std::string normalize_key(std::string_view path) {
  std::string key;
  key.reserve(path.size() + 1);
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && (path[i] == '/' || path[i] == '\\')) ++i;
    std::size_t j = i;
    while (j < path.size() && path[j] != '/' && path[j] != '\\') ++j;
    const std::string_view component = path.substr(i, j - i);
    if (!component.empty() && component != ".") {  // "." is no component of a path
      key.push_back('/');
      key.append(component);
    }
    i = j;
  }
  if (key.empty()) key.push_back('/');
  return key;
}

std::string content_type_for(std::string_view path, const std::vector<std::uint8_t>& body) {
  if (path.size() >= 4 && path.substr(path.size() - 4) == ".svg") return "image/svg+xml";
  if (const char* sniffed = sniff(body)) return sniffed;  // never "text/plain"
  return from_extension(path);
}

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// True when `key` already has the form normalize_key gives it: "/" alone, or
// "/" + non-empty components other than "." joined by single "/".
bool is_normalized(std::string_view key) {
  if (key.empty() || key.front() != '/') return false;
  if (key.size() == 1) return true;
  std::size_t i = 1;
  while (true) {
    std::size_t j = i;
    while (j < key.size() && key[j] != '/') {
      if (key[j] == '\\') return false;
      ++j;
    }
    const std::string_view component = key.substr(i, j - i);
    if (component.empty() || component == ".") return false;
    if (j == key.size()) return true;
    i = j + 1;
  }
}

// True when appending ".html" to `path` lengthens its last component, as it
// does for every ordinary path; false when the last component is empty or ".",
// where normalization makes the second form something else.
bool plain_last_component(std::string_view path) {
  std::size_t i = path.size();
  while (i > 0 && !is_separator(path[i - 1])) --i;
  const std::string_view last = path.substr(i);
  return !last.empty() && last != ".";
}

bool needs_decoding(std::string_view s) {
  for (char c : s)
    if (c == '%' || static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

std::optional<Response> serve(const AssetTable& table, std::string_view url_path) {
  // 1. The path only: no query string, no fragment; then one trailing "/".
  std::string_view raw = url_path.substr(0, url_path.find_first_of("?#"));
  if (!raw.empty() && raw.back() == '/') raw.remove_suffix(1);
  // 2. Percent-decode (invalid UTF-8 -> U+FFFD). Plain ASCII without escapes
  // decodes to itself and is used as it stands.
  std::string decoded;
  std::string_view path = raw;
  if (needs_decoding(raw)) {
    decoded = percent_decode(raw);
    path = decoded;
  }
  // 3. Empty means the start page; otherwise drop one leading "/". `slashed`
  // is "/" + path, the first form before normalization.
  std::string built;
  std::string_view slashed;
  if (path.empty()) {
    slashed = "/index.html";
  } else if (path.front() == '/') {
    slashed = path;
  } else {
    built = "/" + std::string(path);
    slashed = built;
  }
  path = slashed.substr(1);
  // 4. The forms, in order: "/" + path, then + ".html", then + "/index.html",
  // each normalized, then the start page. The packer has mapped every address
  // to the files of its forms, so one lookup of the normalized path answers
  // all three; only a path whose last component is empty or "." has an odd
  // second form ("/a/" gives "/a/.html"), which is looked up by itself.
  std::string normalized;
  std::string_view key = slashed;
  if (!is_normalized(key)) {
    normalized = normalize_key(slashed);
    key = normalized;
  }
  const Address* address = table.find_address(key);
  const Entry* forms[4] = {nullptr, nullptr, nullptr, nullptr};
  if (address != nullptr) {
    for (int i = 0; i < 3; ++i)
      if (address->files[i] < table.paths.entry_count) forms[i] = &table.paths.entries[address->files[i]];
  }
  if (!plain_last_component(path)) forms[1] = table.find(normalize_key(std::string(slashed) + ".html"));
  if (table.start_page < table.paths.entry_count) forms[3] = &table.paths.entries[table.start_page];
  // 5. A corrupt value counts as missing.
  for (const Entry* e : forms) {
    if (e == nullptr) continue;
    if (auto body = decompress(*e)) {
      Response r;
      r.status = 200;
      r.content_type = content_type_for(path, *body);  // 6. from the path of step 3
      r.body = std::move(*body);
      return r;
    }
  }
  return std::nullopt;
}

}  // namespace kelvaro::assets
