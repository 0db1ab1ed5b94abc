// The application context: configuration, package information, permission
// tables, the asset table and the default window icon, all from literals.
#include "config/config.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "config/commands.hpp"

// The PNG bytes of icons/128x128.png, generated into the build at build time
// (empty when the icon file was missing).
namespace kelvaro::config::embedded {
extern const std::uint8_t default_icon_png[];
extern const std::size_t default_icon_png_size;
}  // namespace kelvaro::config::embedded

namespace kelvaro::config {
namespace {

[[noreturn]] void bad_version(const std::string& text, std::string_view why) {
  throw std::invalid_argument("invalid semantic version \"" + text +
                              "\": " + std::string(why));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ident_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         c == '-';
}

// Takes plain decimal digits only: "0" and "10" pass, "01", "+1" and "" do not. With the digits
// checked first, the one failure left to from_chars is a value beyond unsigned, such as 4294967296
// where unsigned has 32 bits.
unsigned parse_number(const std::string& text, std::string_view part) {
  if (part.empty()) bad_version(text, "empty version number");
  for (char c : part)
    if (!is_digit(c)) bad_version(text, "version number is not a number");
  if (part.size() > 1 && part[0] == '0')
    bad_version(text, "version number has a leading zero");
  unsigned value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (ec != std::errc{} || end != part.data() + part.size())
    bad_version(text, "version number is too large");
  return value;
}

// Dot-separated identifiers of [0-9A-Za-z-]; in a pre-release, a numeric
// identifier has no leading zero.
void check_identifiers(const std::string& text, std::string_view list,
                       bool pre_release) {
  if (list.empty()) bad_version(text, "empty identifier");
  std::size_t start = 0;
  while (true) {
    auto dot = list.find('.', start);
    auto ident = list.substr(start, dot == std::string_view::npos
                                        ? std::string_view::npos
                                        : dot - start);
    // A dot at either end or two in a row leaves an empty part here: for "rc." the second round
    // starts at 3, the length of the list, where substr is still valid and gives nothing.
    if (ident.empty()) bad_version(text, "empty identifier");
    bool numeric = true;
    for (char c : ident) {
      if (!is_ident_char(c)) bad_version(text, "invalid character in identifier");
      numeric = numeric && is_digit(c);
    }
    // So "rc.0" and "rc.1" pass and "rc.01" does not, while "01a" passes because it is not all
    // digits. Build metadata may hold "007".
    if (pre_release && numeric && ident.size() > 1 && ident[0] == '0')
      bad_version(text, "numeric identifier has a leading zero");
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
}

// CRC-32 as PNG uses it: reflected polynomial, all ones going in, inverted coming out. The table
// is built on the first call. The four bytes "IEND" alone give 0xAE426082.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// PNG stores its numbers with the high byte first: 00 00 00 0D is 13. Each byte is widened before
// the shift, since a plain byte becomes a signed int and a shift by 24 could reach its sign bit.
std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
         (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

WindowConfig main_window() {
  WindowConfig w;
  // The grant in the permission tables is made for the window "main", so this label has to stay
  // the same as the one there.
  w.label = "main";
  w.create = true;
  w.url = "index.html";
  w.title = "کلوارو آژانس مسافرتی";
  w.width = 1366;
  w.height = 820;
  w.center = true;
  w.min_width = 1024;
  w.min_height = 640;
  w.maximized = true;
  w.decorations = true;
  w.zoom_hotkeys_enabled = false;
  return w;
}

}  // namespace

SemVer parse_semver(const std::string& text) {
  std::string_view rest(text);
  SemVer v;

  // The build part is cut off first because it may itself contain '-', as in "1.0.0+a-b", which
  // has no pre-release. Only after both cuts do the dots that are left belong to the three
  // numbers.
  if (auto plus = rest.find('+'); plus != std::string_view::npos) {
    auto build = rest.substr(plus + 1);
    check_identifiers(text, build, false);
    v.build = std::string(build);
    rest = rest.substr(0, plus);
  }
  if (auto dash = rest.find('-'); dash != std::string_view::npos) {
    auto pre = rest.substr(dash + 1);
    check_identifiers(text, pre, true);
    v.pre = std::string(pre);
    rest = rest.substr(0, dash);
  }
  auto first = rest.find('.');
  if (first == std::string_view::npos)
    bad_version(text, "expected major.minor.patch");
  auto second = rest.find('.', first + 1);
  if (second == std::string_view::npos)
    bad_version(text, "expected major.minor.patch");
  if (rest.find('.', second + 1) != std::string_view::npos)
    bad_version(text, "expected major.minor.patch");
  v.major = parse_number(text, rest.substr(0, first));
  // For "1.4.2-beta.1+7" rest is now "1.4.2", first is 1 and second is 3, so the minor number is
  // the one character at position 2.
  v.minor = parse_number(text, rest.substr(first + 1, second - first - 1));
  v.patch = parse_number(text, rest.substr(second + 1));
  return v;
}

std::vector<unsigned char> load_window_icon(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G',
                                                 '\r', '\n', 0x1A, '\n'};
  if (bytes.empty())
    throw std::runtime_error("no icon image is compiled into the program");
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin()))
    throw std::runtime_error("not a PNG image");

  std::size_t pos = 8;
  bool first = true;
  while (true) {
    // Length, type and CRC take 4 bytes each, so 12 is the smallest chunk. pos never passes the
    // end, which keeps this subtraction from wrapping; an image that stops before IEND is refused
    // here.
    if (bytes.size() - pos < 12) throw std::runtime_error("truncated PNG image");
    const std::uint8_t* chunk = bytes.data() + pos;
    std::uint32_t length = be32(chunk);
    // Compared by subtraction, as adding 12 to a length near the 32-bit limit could wrap where
    // size_t is that narrow. Past this test the data and the CRC lie inside the span.
    if (length > bytes.size() - pos - 12)
      throw std::runtime_error("truncated PNG image");
    std::string_view type(reinterpret_cast<const char*>(chunk + 4), 4);
    if (be32(chunk + 8 + length) != crc32(chunk + 4, 4 + std::size_t(length)))
      throw std::runtime_error("corrupt PNG chunk " + std::string(type));
    if (first) {
      // The length test also makes the next reads valid: width and height are the first 8 of the
      // 13 data bytes. An ordinary header moves pos from 8 to 33.
      if (type != "IHDR" || length != 13)
        throw std::runtime_error("PNG image does not start with its header");
      if (be32(chunk + 8) == 0 || be32(chunk + 12) == 0)
        throw std::runtime_error("PNG image has no pixels");
      first = false;
    }
    pos += 12 + std::size_t(length);
    if (type == "IEND") break;
  }
  // pos now stands just past IEND, so bytes that follow the image are left out of the copy.
  return std::vector<unsigned char>(bytes.begin(), bytes.begin() + pos);
}

Context generate_application_context(assets::AssetTable table) {
  Context ctx;

  // 1. Configuration.
  AppConfig& c = ctx.config;
  c.product_name = "KelvaroTravelAgency";
  c.main_binary_name = "kelvaro-safar";
  c.version = "1.0.0";
  c.identifier = "ir.kelvaro.safar";
  c.windows.push_back(main_window());
  c.frontend_dist = "../web-dist";
  c.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
             "icons/icon.ico"};
  c.plugins = nlohmann::json::object();
  auto& updater = c.plugins[std::string(commands::plugin::kUpdater)];
  updater = nlohmann::json::object();
  updater["endpoints"] = nlohmann::json::array();
  updater["pubkey"] = "";
  c.csp.reset();
  c.with_global_api = false;

  // 2. The asset table behind the asset provider.
  ctx.assets = std::make_unique<assets::AssetTable>(std::move(table));

  // 3. Default window icon; losing it only loses the icon.
  try {
    ctx.default_window_icon = load_window_icon(std::span<const std::uint8_t>(
        embedded::default_icon_png, embedded::default_icon_png_size));
  } catch (const std::exception& e) {
    std::cerr << "failed to load the default window icon from the application "
                 "icon resource: "
              << e.what() << std::endl;
    ctx.default_window_icon.reset();
  }

  // 4. Package information.
  ctx.package.name = "KelvaroTravelAgency";
  // This stands outside the try above, so a malformed version would leave the function as an
  // exception. The text is a literal of its own beside config.version; a new version number has to
  // be set in both.
  ctx.package.version = parse_semver("1.0.0");
  ctx.package.authors = "";
  ctx.package.description = "Kelvaro desktop shell";
  ctx.package.crate_name = "kelvaro-desktop";

  // 5. Permission tables and the window's grant.
  ctx.authority = acl::build_authority();

  // 6. The finished context.
  return ctx;
}

}  // namespace kelvaro::config
