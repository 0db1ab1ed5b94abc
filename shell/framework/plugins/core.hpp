// The framework's core plug-ins: path, event, window, webview, app,
// resources, image, menu and tray. Commands that a plug-in's manifest lists
// but this platform cannot carry out are rejected with not_supported_text().
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/plugin.hpp"

namespace kelvaro::fw::plugins {

std::string not_supported_text(std::string_view plugin, std::string_view command);

// In the order the framework registers them.
std::vector<std::unique_ptr<Plugin>> core_plugins();

// The version of this window-shell framework (the answer of the app plug-in's
// framework_version).
inline constexpr std::string_view kFrameworkVersion = "1.0.0";

}  // namespace kelvaro::fw::plugins
