// The names of the commands the bridge carries, in one place: the
// application's own commands (the device handler's) and the plug-ins with
// the commands the shell answers by name. Pages call them by these names.
// Every plug-in command, with its permissions, is listed in the permission
// tables (config/acl.cpp), which take the plug-in names from here.
//
// A new application command: its name here, its case in
// devices/command_handler.cpp, and its call in web/frame/platform/.
#pragma once

#include <string_view>

namespace kelvaro::commands {

// ---- Application commands -------------------------------------------------
// Called by their bare name; not guarded by the permission tables.

inline constexpr std::string_view kListPrinters = "list_printers";
inline constexpr std::string_view kPrintRaw = "print_raw";
inline constexpr std::string_view kReadScale = "read_scale";

// ---- Plug-in commands -----------------------------------------------------
// Called as "plugin:<plug-in>|<command>" and checked against the permission
// tables. A core plug-in's manifest is named "core:<plug-in>".

inline constexpr std::string_view kPluginPrefix = "plugin:";
inline constexpr std::string_view kCorePrefix = "core:";

namespace plugin {
// The core plug-ins.
inline constexpr std::string_view kApp = "app";
inline constexpr std::string_view kEvent = "event";
inline constexpr std::string_view kImage = "image";
inline constexpr std::string_view kMenu = "menu";
inline constexpr std::string_view kPath = "path";
inline constexpr std::string_view kResources = "resources";
inline constexpr std::string_view kTray = "tray";
inline constexpr std::string_view kWebview = "webview";
inline constexpr std::string_view kWindow = "window";
// The plug-ins the program adds.
inline constexpr std::string_view kProcess = "process";
inline constexpr std::string_view kUpdater = "updater";
}  // namespace plugin

namespace process {
inline constexpr std::string_view kExit = "exit";
inline constexpr std::string_view kRestart = "restart";
}  // namespace process

namespace updater {
inline constexpr std::string_view kCheck = "check";
inline constexpr std::string_view kDownload = "download";
inline constexpr std::string_view kInstall = "install";
inline constexpr std::string_view kDownloadAndInstall = "download_and_install";
}  // namespace updater

}  // namespace kelvaro::commands
