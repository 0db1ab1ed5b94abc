// Everything the shell runs with, compiled in.
#pragma once

#include <memory>
#include <optional>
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

struct WindowConfig {
  std::string label = "main";
  bool create = true;
  std::string url = "index.html";
  std::string title;
  double width = 800, height = 600;
  std::optional<double> min_width, min_height, max_width, max_height;
  bool center = false, maximized = false, resizable = true, maximizable = true,
       minimizable = true, closable = true, fullscreen = false, focus = true,
       visible = true, decorations = true, always_on_top = false,
       skip_taskbar = false, transparent = false, incognito = false,
       zoom_hotkeys_enabled = false, drag_drop_enabled = true,
       use_https_scheme = false, javascript_disabled = false;
};

struct AppConfig {
  std::string product_name;
  std::string main_binary_name;
  std::string version;
  std::string identifier;
  std::string frontend_dist;
  std::vector<std::string> icons;
  nlohmann::json plugins;  // {"updater": {"endpoints": [], "pubkey": ""}}
  std::vector<WindowConfig> windows;
  std::optional<std::string> csp;  // none
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string crate_name;
};

struct Context {
  AppConfig config;
  PackageInfo package;
  acl::Authority authority;
  std::unique_ptr<assets::AssetTable> assets;
  std::optional<std::vector<unsigned char>> default_window_icon;  // PNG bytes
};

// Built once on the context thread. Fatal errors propagate as exceptions.
Context generate_application_context(assets::AssetTable table);

}  // namespace kelvaro::config
