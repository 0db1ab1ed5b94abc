// The permission tables compiled into the program.
//
// Every plug-in command has two permissions, "allow-<command>" and
// "deny-<command>" (underscores written as hyphens). Each plug-in has one
// permission set, "default"; the manifest "core" has no permissions of its own
// and its default set names the default sets of the nine core plug-ins. The
// window "main" is granted the "core" default set, the updater's default set
// and the process plug-in's "allow-restart" (not its "exit").
#include "config/acl.hpp"

#include <array>
#include <initializer_list>
#include <stdexcept>

#include "config/commands.hpp"

namespace kelvaro::config::acl {
namespace {

using namespace commands::plugin;  // the plug-in names: kApp, kWindow, ...

// One row of kPlugins. make_manifest turns each name in `commands` into an allow and a deny
// permission, and each name in `defaults` into a member of the default set. A name listed only in
// `defaults` would give a reference without a permission behind it, and resolve throws when that
// set is granted.
struct PluginTable {
  bool core;  // a core plug-in: its manifest is "core:<name>"
  std::string_view name;
  std::initializer_list<std::string_view> commands;  // alphabetical
  std::initializer_list<std::string_view> defaults;  // stored order
};
constexpr bool kCore = true;

// clang-format off
const std::array<PluginTable, 11> kPlugins = {{
  {kCore, kApp,
   {"app_hide", "app_show", "bundle_type", "default_window_icon", "exit",
    "fetch_data_store_identifiers", "framework_version", "identifier", "name",
    "register_listener", "remove_data_store", "remove_listener", "set_app_theme",
    "set_dock_visibility", "supports_multiple_windows", "version"},
   {"version", "name", "framework_version", "identifier", "bundle_type",
    "register_listener", "remove_listener", "supports_multiple_windows"}},
  {kCore, kEvent,
   {"emit", "emit_to", "listen", "unlisten"},
   {"listen", "unlisten", "emit", "emit_to"}},
  {kCore, kImage,
   {"from_bytes", "from_path", "new", "rgba", "size"},
   {"new", "from_bytes", "from_path", "rgba", "size"}},
  {kCore, kMenu,
   {"append", "create_default", "get", "insert", "is_checked", "is_enabled",
    "items", "new", "popup", "prepend", "remove", "remove_at", "set_accelerator",
    "set_as_app_menu", "set_as_help_menu_for_nsapp", "set_as_window_menu",
    "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
    "set_text", "text"},
   {"new", "append", "prepend", "insert", "remove", "remove_at", "items", "get",
    "popup", "create_default", "set_as_app_menu", "set_as_window_menu", "text",
    "set_text", "is_enabled", "set_enabled", "set_accelerator",
    "set_as_windows_menu_for_nsapp", "set_as_help_menu_for_nsapp", "is_checked",
    "set_checked", "set_icon"}},
  {kCore, kPath,
   {"basename", "dirname", "extname", "is_absolute", "join", "normalize",
    "resolve", "resolve_directory"},
   {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname",
    "basename", "is_absolute"}},
  {kCore, kResources,
   {"close"},
   {"close"}},
  {kCore, kTray,
   {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
    "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
    "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"},
   {"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip",
    "set_title", "set_visible", "set_temp_dir_path", "set_icon_as_template",
    "set_icon_with_as_template", "set_show_menu_on_left_click"}},
  {kCore, kWebview,
   {"clear_all_browsing_data", "create_webview", "create_webview_window",
    "get_all_webviews", "internal_toggle_devtools", "print", "reparent",
    "set_webview_auto_resize", "set_webview_background_color",
    "set_webview_focus", "set_webview_position", "set_webview_size",
    "set_webview_zoom", "webview_close", "webview_hide", "webview_position",
    "webview_show", "webview_size"},
   {"get_all_webviews", "webview_position", "webview_size",
    "internal_toggle_devtools"}},
  {kCore, kWindow,
   {"activity_name", "available_monitors", "center", "close", "create",
    "current_monitor", "cursor_position", "destroy", "get_all_windows", "hide",
    "inner_position", "inner_size", "internal_toggle_maximize",
    "is_always_on_top", "is_closable", "is_decorated", "is_enabled",
    "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
    "is_minimizable", "is_minimized", "is_resizable", "is_visible", "maximize",
    "minimize", "monitor_from_point", "outer_position", "outer_size",
    "primary_monitor", "request_user_attention", "scale_factor",
    "scene_identifier", "set_always_on_bottom", "set_always_on_top",
    "set_background_color", "set_badge_count", "set_badge_label",
    "set_closable", "set_content_protected", "set_cursor_grab",
    "set_cursor_icon", "set_cursor_position", "set_cursor_visible",
    "set_decorations", "set_effects", "set_enabled", "set_focus",
    "set_focusable", "set_fullscreen", "set_fullscreen_on_monitor", "set_icon",
    "set_ignore_cursor_events", "set_max_size", "set_maximizable",
    "set_min_size", "set_minimizable", "set_overlay_icon", "set_position",
    "set_progress_bar", "set_resizable", "set_shadow", "set_simple_fullscreen",
    "set_size", "set_size_constraints", "set_skip_taskbar", "set_theme",
    "set_title", "set_title_bar_style", "set_visible_on_all_workspaces", "show",
    "start_dragging", "start_resize_dragging", "theme", "title",
    "toggle_maximize", "unmaximize", "unminimize"},
   {"get_all_windows", "scale_factor", "inner_position", "outer_position",
    "inner_size", "outer_size", "is_fullscreen", "is_minimized", "is_maximized",
    "is_focused", "is_decorated", "is_resizable", "is_maximizable",
    "is_minimizable", "is_closable", "is_visible", "is_enabled", "title",
    "current_monitor", "primary_monitor", "monitor_from_point",
    "available_monitors", "cursor_position", "theme", "is_always_on_top",
    "activity_name", "scene_identifier", "internal_toggle_maximize"}},
  {!kCore, kProcess,
   {commands::process::kExit, commands::process::kRestart},
   {commands::process::kExit, commands::process::kRestart}},
  {!kCore, kUpdater,
   {commands::updater::kCheck, commands::updater::kDownload,
    commands::updater::kDownloadAndInstall, commands::updater::kInstall},
   {commands::updater::kCheck, commands::updater::kDownload,
    commands::updater::kInstall, commands::updater::kDownloadAndInstall}},
}};
// clang-format on

// The core plug-ins whose default sets the "core" default set names, in its
// order.
constexpr std::array<std::string_view, 9> kCoreDefaults = {
    kPath, kEvent, kWindow, kWebview, kApp, kImage, kResources, kMenu, kTray};

// Holds no wildcard, so the grant covers only the window whose label is exactly "main".
constexpr std::string_view kMainWindowPattern = "main";

// Serves both as the identifier stored in a manifest's set and as the last part of references to
// it. resolve compares the two, so they have to stay equal.
constexpr std::string_view kDefaultSet = "default";
constexpr std::string_view kCoreManifest = "core";
using commands::kCorePrefix;
using commands::kPluginPrefix;

// Used for permission identifiers only. The command inside a permission keeps its underscores,
// since lookups go by the command's own spelling.
std::string hyphenated(std::string_view command) {
  std::string out(command);
  for (char& c : out)
    if (c == '_') c = '-';
  return out;
}

// The result is the key in Authority::manifests, and references have to spell it the same way,
// including the core prefix.
std::string manifest_name(const PluginTable& plugin) {
  return (plugin.core ? std::string(kCorePrefix) : std::string()) + std::string(plugin.name);
}

// A reference to a permission or set of a manifest: "<manifest>:<id>".
std::string qualified(std::string_view manifest, std::string_view id) {
  return std::string(manifest) + ":" + std::string(id);
}

// Builds one plug-in's manifest from its row. The default set names allow permissions only, so
// granting it never adds to the denied table.
Manifest make_manifest(const PluginTable& plugin) {
  Manifest m;
  // Allow permissions first, then deny permissions, each in identifier order.
  for (auto command : plugin.commands) {
    std::string id = "allow-" + hyphenated(command);
    // The key and identifier are hyphenated while the command stays raw: "emit_to" is stored under
    // "allow-emit-to" with "emit_to" in its allow list.
    m.permissions.emplace(id, Permission{id, {std::string(command)}, {}});
  }
  for (auto command : plugin.commands) {
    std::string id = "deny-" + hyphenated(command);
    m.permissions.emplace(id, Permission{id, {}, {std::string(command)}});
  }
  m.default_set.identifier = std::string(kDefaultSet);
  // Members are stored without a manifest prefix, and resolve puts the owning manifest's name in
  // front. The order of the row is kept.
  for (auto command : plugin.defaults)
    m.default_set.permissions.push_back("allow-" + hyphenated(command));
  return m;
}

// "plugin:<name>|<command>", a core plug-in named without "core:".
std::string grant_key(std::string_view plugin, std::string_view command) {
  // For example, "core:window" and "hide" give "plugin:window|hide". check looks up the incoming
  // command unchanged, so this has to produce exactly the string a caller sends.
  if (plugin.starts_with(kCorePrefix)) plugin.remove_prefix(kCorePrefix.size());
  std::string key(kPluginPrefix);
  key += plugin;
  key += '|';
  key += command;
  return key;
}

// Where resolve writes its results and for which windows. The maps are held by reference, so the
// Authority they belong to must outlive the Grant.
struct Grant {
  std::map<std::string, std::vector<ResolvedEntry>>& allowed;
  std::map<std::string, std::vector<ResolvedEntry>>& denied;
  std::string_view window_pattern;
};

// Records that a pattern applies to a command key, creating the key on first use. Entries made
// here are local only, so any_matches passes over them for a call that is not local.
void add_entry(std::map<std::string, std::vector<ResolvedEntry>>& table,
               const std::string& key, std::string_view pattern) {
  auto& entries = table[key];
  // A permission can be reached through more than one granted reference; this scan keeps a single
  // entry per pattern.
  for (const auto& e : entries)
    if (e.local_only && e.window_pattern == pattern) return;
  entries.push_back(ResolvedEntry{true, std::string(pattern)});
}

// Expands a reference "<manifest>:<permission or set>" into the grant. The
// manifest name may itself hold a ":" ("core:app:default"), so the split is
// at the last one. A set member without a manifest prefix belongs to the
// set's own manifest.
void resolve(const std::map<std::string, Manifest>& manifests,
             std::string_view reference, Grant& grant, int depth = 0) {
  // Stops a set that includes itself, directly or through others, from recursing without end. The
  // built-in grants go no deeper than 2: "core:default" at 0, "core:path:default" at 1,
  // "core:path:allow-join" at 2.
  if (depth > 8) throw std::logic_error("permission set nesting too deep");
  // Splitting at the first ":" would turn "core:app:allow-name" into manifest "core" and
  // identifier "app:allow-name", which exists nowhere. It follows that an identifier cannot itself
  // contain ":".
  auto colon = reference.rfind(':');
  if (colon == std::string_view::npos)
    throw std::logic_error("unqualified permission " + std::string(reference));
  std::string plugin(reference.substr(0, colon));
  std::string_view id = reference.substr(colon + 1);
  auto m = manifests.find(plugin);
  if (m == manifests.end())
    throw std::logic_error("no manifest for " + std::string(reference));
  const Manifest& manifest = m->second;

  // The set is tried before the permissions, so a permission carrying the set's identifier could
  // not be reached.
  if (id == manifest.default_set.identifier) {
    for (const auto& member : manifest.default_set.permissions) {
      // The "core" set holds full references, while a plug-in's own set holds bare ones:
      // "allow-hide" met in "core:window" is resolved as "core:window:allow-hide".
      if (member.find(':') != std::string::npos)
        resolve(manifests, member, grant, depth + 1);
      else
        resolve(manifests, plugin + ":" + member, grant, depth + 1);
    }
    return;
  }
  auto p = manifest.permissions.find(std::string(id));
  if (p == manifest.permissions.end())
    throw std::logic_error("unknown permission " + std::string(reference));
  // Both lists are expanded, though a permission from make_manifest fills only one of them.
  for (const auto& command : p->second.allow)
    add_entry(grant.allowed, grant_key(plugin, command), grant.window_pattern);
  for (const auto& command : p->second.deny)
    add_entry(grant.denied, grant_key(plugin, command), grant.window_pattern);
}

// Builds the message for a refused command: "plugin:window|hide" becomes "window.hide not allowed
// by ACL". Without a "|" the text after the prefix is used as it is, and a command without the
// prefix is shown whole.
std::string rejection(std::string_view command) {
  std::string name;
  if (command.starts_with(kPluginPrefix)) {
    command.remove_prefix(kPluginPrefix.size());
    auto bar = command.find('|');
    if (bar != std::string_view::npos) {
      name = std::string(command.substr(0, bar)) + "." +
             std::string(command.substr(bar + 1));
    } else {
      name = std::string(command);
    }
  } else {
    name = std::string(command);
  }
  return name + " not allowed by ACL";
}

// True as soon as one entry fits both the origin of the call and the window label. An entry that
// fails either test does not end the search, and an empty list gives false.
bool any_matches(const std::vector<ResolvedEntry>& entries,
                 std::string_view window_label, bool local) {
  for (const auto& e : entries) {
    if (e.local_only && !local) continue;
    if (window_pattern_matches(e.window_pattern, window_label)) return true;
  }
  return false;
}

}  // namespace

// Fills the manifests first and resolves the grants last, because the "core" set refers to the
// other manifests by name and resolve throws std::logic_error for one it cannot find. That
// exception reaches the caller, so a mismatch between the tables shows up here and not at the
// first command.
Authority build_authority() {
  Authority a;

  Manifest core;
  core.default_set.identifier = std::string(kDefaultSet);
  // Only the references are stored at this point. Nothing checks that they exist until the set is
  // resolved below.
  for (auto name : kCoreDefaults)
    core.default_set.permissions.push_back(qualified(std::string(kCorePrefix) + std::string(name), kDefaultSet));
  a.manifests.emplace(std::string(kCoreManifest), std::move(core));

  for (const auto& plugin : kPlugins) a.manifests.emplace(manifest_name(plugin), make_manifest(plugin));

  // What the window "main" is given: the core default set, the updater's
  // default set and the process plug-in's restart (not its exit).
  const std::string main_window_grant[] = {
      qualified(kCoreManifest, kDefaultSet),
      qualified(kUpdater, kDefaultSet),
      qualified(kProcess, "allow-" + hyphenated(commands::process::kRestart)),
  };
  Grant grant{a.allowed, a.denied, kMainWindowPattern};
  // These three references lead to allow permissions only, so `denied` is still empty afterwards.
  // A command without a grant is refused because check finds no entry for it.
  for (const auto& granted : main_window_grant) resolve(a.manifests, granted, grant);
  return a;
}

// Returns an empty string when the command may run and the rejection message otherwise, so callers
// have to test for emptiness. The window label and the local flag are weighed together for each
// entry.
std::string check(const Authority& a, std::string_view command,
                  std::string_view window_label, bool local) {
  // Only plug-in commands are guarded; anything else has no grant here.
  if (!command.starts_with(kPluginPrefix)) return rejection(command);
  std::string key(command);
  // Denials are looked up before grants, so a matching deny entry wins over an allow entry for the
  // same command. A deny entry that does not fit this window or origin leaves the decision to the
  // allowed table.
  if (auto d = a.denied.find(key);
      d != a.denied.end() && any_matches(d->second, window_label, local))
    return rejection(command);
  if (auto g = a.allowed.find(key);
      g != a.allowed.end() && any_matches(g->second, window_label, local))
    return {};
  return rejection(command);
}

// Compares byte by byte and case-sensitively. Take "ma*n" against "main-n": after "ma" the star is
// noted, "i" is skipped and "n" matches, but label text remains, so the search returns to the star
// and moves on until the final "n" ends both strings.
bool window_pattern_matches(std::string_view pattern, std::string_view label) {
  // Iterative glob match with backtracking to the last "*".
  std::size_t p = 0, l = 0;
  // `star` is the position of the last "*" passed in the pattern, and `resume` is the label
  // position where the text after it was last tried. npos means there is nothing to go back to.
  std::size_t star = std::string_view::npos, resume = 0;
  while (l < label.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == label[l])) {
      ++p;
      ++l;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Tries the empty run first by leaving l where it is.
      star = p++;
      resume = l;
    } else if (star != std::string_view::npos) {
      // Lets the star take one more character and retries the rest of the pattern. resume grows
      // each time, so the loop ends.
      p = star + 1;
      l = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The label is used up here, so pattern text left over means no match: "main" against "mai"
  // stops with p at 3 of 4. An empty label matches only an empty pattern or one made up of stars.
  return p == pattern.size();
}

}  // namespace kelvaro::config::acl
