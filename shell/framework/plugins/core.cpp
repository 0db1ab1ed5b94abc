/*
 * Builds the core plug-ins and answers their commands. The shared handle first offers a command to
 * the subclass's answer, turns an ArgError into a rejection, then rejects what the manifest lists
 * and leaves other commands unanswered. setup has to run first, since it stores the application
 * handle that answer uses and collects the manifest's commands. Window queries go to the window
 * named by the arguments or to the caller's, while path commands work on the text of paths without
 * looking them up on disk.
 */
#include "framework/plugins/core.hpp"

#include <filesystem>
#include <set>
#include <system_error>

#include "config/commands.hpp"
#include "config/config.hpp"
#include "framework/plugins/plugin_args.hpp"

namespace kelvaro::fw {

// Names must match exactly, including case: "appData" is found, "appdata" is not. Some differ from
// the enumerator, such as "public" for public_dir and "template" for template_dir.
std::optional<BaseDirectory> base_directory_from_name(std::string_view n) {
  static const std::pair<std::string_view, BaseDirectory> kNames[] = {
      {"audio", BaseDirectory::audio},        {"cache", BaseDirectory::cache},
      {"config", BaseDirectory::config},      {"data", BaseDirectory::data},
      {"localData", BaseDirectory::local_data}, {"document", BaseDirectory::document},
      {"download", BaseDirectory::download},  {"picture", BaseDirectory::picture},
      {"public", BaseDirectory::public_dir},  {"video", BaseDirectory::video},
      {"resource", BaseDirectory::resource},  {"temp", BaseDirectory::temp},
      {"appConfig", BaseDirectory::app_config}, {"appData", BaseDirectory::app_data},
      {"appLocalData", BaseDirectory::app_local_data}, {"appCache", BaseDirectory::app_cache},
      {"appLog", BaseDirectory::app_log},     {"desktop", BaseDirectory::desktop},
      {"executable", BaseDirectory::executable}, {"font", BaseDirectory::font},
      {"home", BaseDirectory::home},          {"runtime", BaseDirectory::runtime},
      {"template", BaseDirectory::template_dir},
  };
  for (const auto& [name, dir] : kNames)
    if (name == n) return dir;
  return std::nullopt;
}

}  // namespace kelvaro::fw

namespace kelvaro::fw::plugins {

std::string not_supported_text(std::string_view plugin, std::string_view command) {
  return "Command " + std::string(command) + " of plug-in " + std::string(plugin) +
         " is not supported on this platform";
}

namespace {

// A core plug-in: knows the commands its manifest ("core:<name>") lists,
// answers those it implements and rejects the rest as not supported.
class CorePlugin : public Plugin {
 public:
  explicit CorePlugin(std::string_view name) : name_(name) {}
  std::string name() const override { return name_; }

  void setup(AppHandle& app) override {
    app_ = &app;
    const auto& manifests = app.context().authority.manifests;
    auto it = manifests.find(std::string(commands::kCorePrefix) + name_);
    // Without a manifest known_ stays empty, so a command that answer does not take is reported as
    // unknown instead of not supported.
    if (it == manifests.end()) return;
    for (const auto& [id, permission] : it->second.permissions)
      for (const auto& command : permission.allow) known_.insert(command);
  }

  // Final, so subclasses add commands through answer alone. An ArgError has to be thrown before
  // the call is resolved, or the page would be answered twice. Other exceptions pass through to
  // the caller.
  bool handle(std::string_view command, Invoke& call) final {
    try {
      // Asked before known_, so an implemented command works even when the manifest does not list
      // it.
      if (answer(command, call)) return true;
    } catch (const ArgError& e) {
      call.responder->reject(Json(e.what()));
      return true;
    }
    if (known_.count(std::string(command)) == 0) return false;
    call.responder->reject(Json(not_supported_text(name_, command)));
    return true;
  }

 protected:
  // True when the command was answered.
  virtual bool answer(std::string_view, Invoke&) { return false; }
  AppHandle& app() { return *app_; }

 private:
  std::string name_;
  AppHandle* app_ = nullptr;
  std::set<std::string> known_;
};

Json to_json(PhysicalSize s) { return {{"width", s.width}, {"height", s.height}}; }
Json to_json(PhysicalPosition p) { return {{"x", p.x}, {"y", p.y}}; }
Json to_json(const Monitor& m) {
  return {{"name", m.name},
          {"size", to_json(m.size)},
          {"position", to_json(m.position)},
          {"workArea", {{"position", to_json(m.work_position)}, {"size", to_json(m.work_size)}}},
          {"scaleFactor", m.scale_factor}};
}
Json to_json(const std::optional<Monitor>& m) { return m ? to_json(*m) : Json(nullptr); }

// The window a command is about: the `label` argument, else the caller's.
Window* target_window(AppHandle& app, const Invoke& call, std::string_view command) {
  // A label of the wrong type throws; only a missing or null one falls back to the calling window.
  std::string label = optional_string_arg(call, command, "label").value_or(call.window_label);
  Window* w = app.window(label);
  if (w == nullptr) throw ArgError("window not found");
  return w;
}

class WindowPlugin final : public CorePlugin {
 public:
  WindowPlugin() : CorePlugin(commands::plugin::kWindow) {}

 protected:
  bool answer(std::string_view c, Invoke& call) override {
    auto reply = [&](const Json& v) {
      call.responder->resolve(v);
      return true;
    };
    if (c == "get_all_windows") return reply(app().window_labels());
    static const std::set<std::string_view> kCommands = {
        "scale_factor",   "inner_position",  "outer_position",   "inner_size",      "outer_size",
        "is_fullscreen",  "is_minimized",    "is_maximized",     "is_focused",      "is_decorated",
        "is_resizable",   "is_maximizable",  "is_minimizable",   "is_closable",     "is_visible",
        "is_enabled",     "title",           "current_monitor",  "primary_monitor", "monitor_from_point",
        "available_monitors", "cursor_position", "theme",        "is_always_on_top", "internal_toggle_maximize"};
    // Tested before the window is looked up, so an unsupported command gets the not-supported text
    // even when its label names no window. A new command needs both an entry in kCommands and a
    // branch below.
    if (kCommands.count(c) == 0) return false;
    Window& w = *target_window(app(), call, c);
    if (c == "scale_factor") return reply(w.scale_factor());
    if (c == "inner_position") return reply(to_json(w.inner_position()));
    if (c == "outer_position") return reply(to_json(w.outer_position()));
    if (c == "inner_size") return reply(to_json(w.inner_size()));
    if (c == "outer_size") return reply(to_json(w.outer_size()));
    if (c == "is_fullscreen") return reply(w.is_fullscreen());
    if (c == "is_minimized") return reply(w.is_minimized());
    if (c == "is_maximized") return reply(w.is_maximized());
    if (c == "is_focused") return reply(w.is_focused());
    if (c == "is_decorated") return reply(w.is_decorated());
    if (c == "is_resizable") return reply(w.is_resizable());
    if (c == "is_maximizable") return reply(w.is_maximizable());
    if (c == "is_minimizable") return reply(w.is_minimizable());
    if (c == "is_closable") return reply(w.is_closable());
    if (c == "is_visible") return reply(w.is_visible());
    if (c == "is_enabled") return reply(w.is_enabled());
    if (c == "title") return reply(w.title());
    if (c == "current_monitor") return reply(to_json(w.current_monitor()));
    if (c == "primary_monitor") return reply(to_json(w.primary_monitor()));
    if (c == "monitor_from_point") {
      double x = number_arg(call, c, "x"), y = number_arg(call, c, "y");
      return reply(to_json(w.monitor_from_point(x, y)));
    }
    if (c == "available_monitors") {
      // Starts as an array so that no monitors gives [] and not null.
      Json list = Json::array();
      for (const auto& m : w.available_monitors()) list.push_back(to_json(m));
      return reply(list);
    }
    if (c == "cursor_position") {
      auto p = w.cursor_position();
      return reply(p ? to_json(*p) : Json(nullptr));
    }
    if (c == "theme") return reply(w.theme());
    if (c == "is_always_on_top") return reply(w.is_always_on_top());
    if (c == "internal_toggle_maximize") {
      // A window that may not be maximized or resized is left alone, and the page still gets its
      // null answer.
      if (w.is_maximizable() && w.is_resizable()) w.toggle_maximize();
      return reply(nullptr);
    }
    return false;
  }
};

// Each window counts as having one webview under the same label, so a window "main" is listed with
// label "main" and windowLabel "main".
class WebviewPlugin final : public CorePlugin {
 public:
  WebviewPlugin() : CorePlugin(commands::plugin::kWebview) {}

 protected:
  bool answer(std::string_view c, Invoke& call) override {
    if (c == "get_all_webviews") {
      Json list = Json::array();
      for (const auto& label : app().window_labels())
        list.push_back({{"label", label}, {"windowLabel", label}});
      call.responder->resolve(list);
      return true;
    }
    if (c == "webview_size" || c == "webview_position") {
      Window& w = *target_window(app(), call, c);
      call.responder->resolve(c == "webview_size" ? to_json(w.webview_size()) : to_json(w.webview_position()));
      return true;
    }
    return false;
  }
};

class AppPlugin final : public CorePlugin {
 public:
  AppPlugin() : CorePlugin(commands::plugin::kApp) {}

 protected:
  bool answer(std::string_view c, Invoke& call) override {
    const auto& cfg = app().context().config;
    // Filled by one branch and sent once at the end; an unknown command leaves before anything is
    // sent.
    Json v;
    if (c == "version") v = cfg.version;
    else if (c == "name") v = cfg.product_name;
    else if (c == "identifier") v = cfg.identifier;
    else if (c == "framework_version") v = std::string(kFrameworkVersion);
    else if (c == "bundle_type") v = nullptr;  // not installed from a known package format
    else if (c == "supports_multiple_windows") v = false;  // windows come only from the configuration
    else return false;
    call.responder->resolve(v);
    return true;
  }
};

namespace fs = std::filesystem;

// Paths cross the bridge as UTF-8 and with "/" between their parts on every
// platform; on Windows "\\" is read as a separator too and a drive ("C:/")
// or a path from the root ("/x") counts as absolute.
fs::path to_path(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

// Goes through u8string because a plain narrow string would be in the platform's own encoding,
// which on Windows need not be UTF-8.
std::string text_of(const fs::path& p) {
  std::u8string u = p.generic_u8string();
  return std::string(u.begin(), u.end());
}

// Works on the text alone, so links are not followed and nothing has to exist. "/a/b/../c/"
// becomes "/a/c/" and then loses its last slash; a root such as "/" or, on Windows, "C:/" keeps
// it, because "C:" alone would mean something else. An empty path becomes ".".
std::string normalized(const fs::path& p) {
  fs::path n = p.lexically_normal();
  std::string s = text_of(n);
  if (s.size() > 1 && s.back() == '/' && n != n.root_path()) s.pop_back();
  return s.empty() ? "." : s;
}

// On Windows is_absolute needs a drive as well as a root directory, so "/x" passes only by the
// second test; "C:x" has no root directory and stays relative.
bool is_absolute_path(const fs::path& p) { return p.is_absolute() || p.has_root_directory(); }

class PathPlugin final : public CorePlugin {
 public:
  PathPlugin() : CorePlugin(commands::plugin::kPath) {}

 protected:
  bool answer(std::string_view c, Invoke& call) override {
    auto reply = [&](const Json& v) {
      call.responder->resolve(v);
      return true;
    };
    auto fail = [&](const std::string& text) {
      call.responder->reject(Json(text));
      return true;
    };
    if (c == "resolve_directory") {
      std::string name = string_arg(call, c, "directory");
      auto which = base_directory_from_name(name);
      if (!which) return fail("unknown directory " + name);
      auto dir = app().directory(*which);
      if (!dir) return fail("the directory " + name + " is not available on this platform");
      fs::path p = to_path(*dir);
      if (auto rest = optional_string_arg(call, c, "path"); rest && !rest->empty()) p /= to_path(*rest);
      return reply(normalized(p));
    }
    if (c == "resolve") {
      std::error_code ec;
      // With an error code a failure leaves p empty instead of throwing an exception that handle
      // does not catch; relative parts then give a relative result. An absolute part discards the
      // directories before it: "a", "/b", "c" end in "/b/c".
      fs::path p = fs::current_path(ec);
      for (const auto& part : string_list_arg(call, c, "paths")) p /= to_path(part);
      return reply(normalized(p));
    }
    if (c == "normalize") return reply(normalized(to_path(string_arg(call, c, "path"))));
    if (c == "join") {
      // Starts empty, not from the current directory, so relative parts stay relative: "a", "..",
      // "b" give "b", and no parts give ".".
      fs::path p;
      for (const auto& part : string_list_arg(call, c, "paths")) p /= to_path(part);
      return reply(normalized(p));
    }
    if (c == "dirname") {
      fs::path p = to_path(string_arg(call, c, "path"));
      // The library gives the root as its own parent, hence the second test. A bare name such as
      // "file" has no parent and is refused too.
      if (!p.has_parent_path() || p == p.root_path()) return fail("Could not get the parent directory");
      return reply(text_of(p.parent_path()));
    }
    if (c == "extname") {
      fs::path p = to_path(string_arg(call, c, "path"));
      // The extension comes with its dot: "a.tar.gz" gives ".gz" and the answer is "gz". A name
      // ending in a dot gives just ".", and one like ".profile" gives nothing, so both are
      // refused.
      std::string ext = text_of(p.extension());
      if (ext.size() < 2) return fail("Could not get the extension");
      return reply(ext.substr(1));
    }
    if (c == "basename") {
      fs::path p = to_path(string_arg(call, c, "path"));
      // Normalizing first removes a trailing slash, so "/a/b/" gives "b" and not an empty name.
      std::string base = normalized(p) == "/" ? "" : text_of(to_path(normalized(p)).filename());
      if (base.empty() || base == "." || base == "..") return fail("Could not get the base name");
      // The ending is cut as plain text: "a.txt" with ext ".txt" gives "a", with "txt" it gives
      // "a.". A name equal to the ending is kept whole, so the cut never leaves an empty answer.
      if (auto ext = optional_string_arg(call, c, "ext"); ext && !ext->empty() && base.size() > ext->size() &&
                                                          base.ends_with(*ext))
        base.resize(base.size() - ext->size());
      return reply(base);
    }
    if (c == "is_absolute") return reply(is_absolute_path(to_path(string_arg(call, c, "path"))));
    return false;
  }
};

}  // namespace

std::vector<std::unique_ptr<Plugin>> core_plugins() {
  std::vector<std::unique_ptr<Plugin>> list;
  list.push_back(std::make_unique<PathPlugin>());
  // The plain base class answers nothing itself, so for the plug-ins made from it, here and below,
  // each command in the manifest is rejected as not supported.
  list.push_back(std::make_unique<CorePlugin>(commands::plugin::kEvent));
  list.push_back(std::make_unique<WindowPlugin>());
  list.push_back(std::make_unique<WebviewPlugin>());
  list.push_back(std::make_unique<AppPlugin>());
  list.push_back(std::make_unique<CorePlugin>(commands::plugin::kResources));
  list.push_back(std::make_unique<CorePlugin>(commands::plugin::kImage));
  list.push_back(std::make_unique<CorePlugin>(commands::plugin::kMenu));
  list.push_back(std::make_unique<CorePlugin>(commands::plugin::kTray));
  return list;
}

}  // namespace kelvaro::fw::plugins
