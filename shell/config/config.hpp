// Everything the shell runs with, compiled in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/asset_table.hpp"
#include "config/acl.hpp"

namespace kelvaro::config {

struct SemVer {
  unsigned major = 0, minor = 0, patch = 0;
  std::string pre, build;
};
// Throws std::invalid_argument on malformed text.
SemVer parse_semver(const std::string& text);

// One window's options. Unset optionals and untouched members are the window
// layer's defaults.
struct WindowConfig {
  std::string label = "main";
  bool create = true;
  std::string url = "index.html";
  std::string title;
  double width = 800, height = 600;  // logical pixels; the restored size
  std::optional<double> x, y;
  std::optional<double> min_width, min_height, max_width, max_height;
  std::optional<std::string> user_agent;
  std::optional<bool> devtools;
  bool center = false, maximized = false, resizable = true, maximizable = true,
       minimizable = true, closable = true, fullscreen = false, focus = true,
       visible = true, decorations = true, always_on_top = false,
       skip_taskbar = false, transparent = false, incognito = false,
       zoom_hotkeys_enabled = false, drag_drop_enabled = true,
       use_https_scheme = false, javascript_disabled = false;
  bool always_on_bottom = false, visible_on_all_workspaces = false,
       content_protected = false, focusable = true, shadow = true,
       browser_extensions_enabled = false;
};

struct AppConfig {
  std::string product_name;
  std::string main_binary_name;
  std::string version;
  // Reverse-domain name; the web view keeps its profile (local storage, the
  // browser database) in $XDG_DATA_HOME/<identifier>.
  std::string identifier;
  std::string frontend_dist;
  std::vector<std::string> icons;
  nlohmann::json plugins;  // {"updater": {"endpoints": [], "pubkey": ""}}
  std::vector<WindowConfig> windows;
  std::optional<std::string> csp;  // none
  bool with_global_api = false;    // pages use the injected invoke object only
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string crate_name;  // "kelvaro-desktop"
};

struct Context {
  AppConfig config;
  PackageInfo package;
  acl::Authority authority;
  std::unique_ptr<assets::AssetTable> assets;
  std::optional<std::vector<unsigned char>> default_window_icon;  // PNG bytes
};

// Checks that `bytes` hold a whole, well-formed PNG image (signature, chunk
// lengths and CRCs, a non-empty IHDR first, IEND last) and returns a copy.
// Throws std::runtime_error naming what is wrong.
std::vector<unsigned char> load_window_icon(std::span<const std::uint8_t> bytes);

// Built once on the context thread. Fatal errors propagate as exceptions.
Context generate_application_context(assets::AssetTable table);

}  // namespace kelvaro::config
