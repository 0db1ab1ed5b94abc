/*
 * Runs the program's GTK main loop and keeps its windows. The constructor starts GTK, picks where
 * website data is kept, builds the one web context the windows share and starts compiling the
 * frame filter. A closed window reports back through its destroy hook, and the loop ends when the
 * last one has gone. An error caught in a callback is stored, the loop is asked to quit, and
 * `run()` throws it again to its caller. `shutdown()` closes the windows before it lets go of the
 * context.
 */
#include "platform/linux/gtk_runtime.hpp"

#include <gtk/gtk.h>

#include <filesystem>
#include <iostream>

#include "config/config.hpp"
#include "framework/error.hpp"
#include "framework/process_info.hpp"
#include "platform/linux/gtk_desktop.hpp"
#include "platform/linux/gtk_drawing.hpp"
#include "platform/linux/gtk_scheme.hpp"
#if KELVARO_AUTOMATION
#include "platform/linux/automation.hpp"
#endif

namespace kelvaro::platform::gtk {
namespace {

// An absolute `rest` would replace `base`. Normalising works on the text alone, so the folder need
// not exist.
std::string join(const char* base, const std::string& rest) {
  return (std::filesystem::path(base) / rest).lexically_normal().string();
}

// GLib owns the returned string, so it is copied and not freed. It is null for a folder the user
// has not set up, and a std::string must not be built from that.
std::optional<std::string> special(GUserDirectory which) {
  const char* dir = g_get_user_special_dir(which);
  if (dir == nullptr) return std::nullopt;
  return std::string(dir);
}

}  // namespace

GtkRuntime::GtkRuntime(fw::RuntimeOptions options) : options_(std::move(options)) {
  if (!fw::process::on_starting_thread())
    throw fw::Error("the event loop must be created on the starting thread");
  // Before GTK and WebKit read the environment.
  draw_with_cpu_ = choose_cpu_drawing();
  // Unlike gtk_init, the check variant returns when there is no display, so the failure can be
  // thrown to the caller.
  if (!gtk_init_check(nullptr, nullptr)) throw fw::Error("failed to initialise GTK: cannot open the display");

  const config::Context& ctx = *options_.context;
  const std::string& id = ctx.config.identifier;
  WebKitWebsiteDataManager* data = nullptr;
  bool incognito = false;
  // Website data belongs to the shared context, so a single incognito window makes the whole run
  // ephemeral. One whose `create` is false does not count.
  for (const auto& w : ctx.config.windows) incognito = incognito || (w.create && w.incognito);
  // The identifier must be one path component: `org.example.app` passes, while an empty one,
  // `a/b`, `.` and `..` would lead to the base folder itself, deeper or above it.
  bool id_names_folder = !(id.empty() || id.find('/') != std::string::npos || id == "." || id == "..");
  if (incognito) {
    data = webkit_website_data_manager_new_ephemeral();
  } else if (!id_names_folder) {
    std::cerr << "failed to resolve the app local data directory, the webview falls back to its default data "
                 "directory: the application identifier \""
              << id << "\" cannot name a folder" << std::endl;
  } else {
    // Every run shares this profile, so logins and settings survive restarts.
    std::string data_dir = join(g_get_user_data_dir(), id);
    std::string cache_dir = join(g_get_user_cache_dir(), id);
    data = webkit_website_data_manager_new("base-data-directory", data_dir.c_str(), "base-cache-directory",
                                           cache_dir.c_str(), nullptr);
  }
  // The compiled frame filter holds no data of the user's, so an incognito
  // run keeps it in the program's cache folder too; a program whose
  // identifier names no folder, in a folder of this run.
  std::string filter_dir;
  if (id_names_folder) {
    // If the temporary folder below cannot be made, `filter_dir` stays empty and no filter is
    // compiled.
    filter_dir = join(g_get_user_cache_dir(), id) + "/content-filters";
  } else if (gchar* tmp = g_dir_make_tmp("kelvaro-filters-XXXXXX", nullptr); tmp != nullptr) {
    filter_dir = tmp;
    g_free(tmp);
  }
  // The context keeps its own reference to the data manager, so ours is dropped next. Without a
  // manager WebKit uses its default directories.
  web_context_ = data != nullptr ? webkit_web_context_new_with_website_data_manager(data) : webkit_web_context_new();
  if (data != nullptr) g_object_unref(data);
  if (web_context_ == nullptr) throw fw::Error("failed to create the web context");
  if (!ctx.assets) throw fw::Error("the application context has no asset table");
  // A member, not a local, because the scheme keeps its address and reads it when a request fails.
  on_fatal_ = [this](std::exception_ptr e) { fail(e); };
  register_app_scheme(web_context_, *ctx.assets, on_fatal_);
  watch_downloads(web_context_, *ctx.assets);
#if KELVARO_AUTOMATION
  // The test variant, started by the engine's WebDriver server: its main
  // window is the session's browsing context.
  automated_ = automation_requested();
  // No window exists yet, so both callbacks look in the map when they are called. `begin()` is the
  // window whose label sorts first, not the one made first.
  if (automated_)
    allow_automation(
        web_context_, [this]() -> WebKitWebView* { return windows_.empty() ? nullptr : windows_.begin()->second->web_view(); },
        [this] {
          if (!windows_.empty()) windows_.begin()->second->destroy();
        });
#endif
  // Compiled while the loop runs, not waited for here: a loop run inside
  // this constructor would serve the context (the automated variant's
  // WebDriver, say) before the runtime is whole. It is ready a few
  // milliseconds after start, long before a page could make a frame; each
  // window takes it then, and every window and pop-up made later at once.
  if (!filter_dir.empty()) {
    filter_cancel_ = g_cancellable_new();
    compile_frame_filter(filter_dir, filter_cancel_, [this](WebKitUserContentFilter* filter) {
      if (filter == nullptr) return;
      // The runtime now owns this reference and releases it in the destructor. Windows made before
      // this point get the filter from the loop, later ones in `create_window`.
      frame_filter_ = filter;
      for (auto& [label, window] : windows_) window->keep_frames_off(filter);
    });
  }
}

// `shutdown()` still turns the main context, so the filter may arrive during it. Cancelling
// afterwards keeps the callback, which captured `this`, from reaching a runtime that is gone.
GtkRuntime::~GtkRuntime() {
  shutdown();
  if (filter_cancel_ != nullptr) {
    g_cancellable_cancel(filter_cancel_);
    g_object_unref(filter_cancel_);
  }
  if (web_context_ != nullptr) g_object_unref(web_context_);
  if (frame_filter_ != nullptr) webkit_user_content_filter_unref(frame_filter_);
}

fw::Window& GtkRuntime::create_window(const config::WindowConfig& config) {
  if (windows_.count(config.label) != 0) throw fw::Error("a window labelled " + config.label + " already exists");
  WindowHooks hooks;
  hooks.invoke_key = options_.invoke_key;
  hooks.on_call = [this](fw::IncomingCall&& call) { options_.on_call(std::move(call)); };
  hooks.on_fatal = on_fatal_;
  hooks.on_destroyed = [this](const std::string& label) { window_destroyed(label); };
  hooks.draw_with_cpu = draw_with_cpu_;
  hooks.automated = automated_;
  auto window = std::make_unique<GtkAppWindow>(config, web_context_, options_.context->default_window_icon, hooks);
  // The map holds a pointer, so this reference stays good after the move and when other windows
  // come or go.
  auto& ref = *window;
  if (frame_filter_ != nullptr) ref.keep_frames_off(frame_filter_);
  windows_.emplace(config.label, std::move(window));
  return ref;
}

fw::Window* GtkRuntime::window(std::string_view label) {
  // The map's `std::less<>` compares the string_view directly, without building a string.
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

// Labels come in sorted order, not in order of creation.
std::vector<std::string> GtkRuntime::window_labels() const {
  std::vector<std::string> labels;
  for (const auto& [label, w] : windows_) labels.push_back(label);
  return labels;
}

// `data` and `local_data` are one folder here, and so are their app forms. The user's special
// folders can be unset and then give nothing.
std::optional<std::string> GtkRuntime::directory(fw::BaseDirectory which) const {
  using D = fw::BaseDirectory;
  const std::string& id = options_.context->config.identifier;
  switch (which) {
    case D::audio: return special(G_USER_DIRECTORY_MUSIC);
    case D::cache: return std::string(g_get_user_cache_dir());
    case D::config: return std::string(g_get_user_config_dir());
    case D::data:
    case D::local_data: return std::string(g_get_user_data_dir());
    case D::document: return special(G_USER_DIRECTORY_DOCUMENTS);
    case D::download: return special(G_USER_DIRECTORY_DOWNLOAD);
    case D::picture: return special(G_USER_DIRECTORY_PICTURES);
    case D::public_dir: return special(G_USER_DIRECTORY_PUBLIC_SHARE);
    case D::video: return special(G_USER_DIRECTORY_VIDEOS);
    case D::template_dir: return special(G_USER_DIRECTORY_TEMPLATES);
    case D::desktop: return special(G_USER_DIRECTORY_DESKTOP);
    case D::resource: {
      const std::string& exe = fw::process::current_exe();
      if (exe.empty()) return std::nullopt;
      return std::filesystem::path(exe).parent_path().string();
    }
    case D::temp: return std::string(g_get_tmp_dir());
    case D::app_config: return join(g_get_user_config_dir(), id);
    case D::app_data:
    case D::app_local_data: return join(g_get_user_data_dir(), id);
    case D::app_cache: return join(g_get_user_cache_dir(), id);
    case D::app_log: return join(g_get_user_data_dir(), id + "/logs");
    case D::executable: {
      const char* bin = g_getenv("XDG_BIN_HOME");
      // A relative or empty value is ignored: `bin` gives `~/.local/bin`, `/opt/bin` is taken as
      // it is.
      if (bin != nullptr && *bin == '/') return std::string(bin);
      return join(g_get_home_dir(), ".local/bin");
    }
    case D::font: return join(g_get_user_data_dir(), "fonts");
    case D::home: return std::string(g_get_home_dir());
    case D::runtime: return std::string(g_get_user_runtime_dir());
  }
  return std::nullopt;
}

void GtkRuntime::fail(std::exception_ptr error) {
  // The first error is kept; one that arrives while it is pending is dropped.
  if (!pending_) pending_ = error;
  quit_loop();
}

void GtkRuntime::window_destroyed(const std::string& label) {
  auto it = windows_.find(label);
  // In `shutdown()` the map is emptied first, so its windows end here: they are not released a
  // second time and the loop is not told to quit.
  if (it == windows_.end()) return;
  // The window object goes once the signal has returned.
  GtkAppWindow* gone = it->second.release();
  windows_.erase(it);
  // The window's destroy handler is still on the stack and `label` is a member of that window, so
  // deleting it now would leave both dangling.
  g_idle_add(
      [](gpointer p) -> gboolean {
        delete static_cast<GtkAppWindow*>(p);
        return G_SOURCE_REMOVE;
      },
      gone);
  if (windows_.empty()) quit_loop();
}

void GtkRuntime::quit_loop() {
  // Remembered even when no loop runs, so a quit asked for before `run()` is not lost;
  // gtk_main_quit is only valid inside a loop.
  quit_requested_ = true;
  if (running_) gtk_main_quit();
}

void GtkRuntime::request_exit(int code) {
  exit_code_ = code;
  quit_loop();
}

int GtkRuntime::run() {
  if (!quit_requested_) {
    running_ = true;
    gtk_main();
    running_ = false;
  }
  // A stored error wins over the exit code. It is cleared first, so it is thrown once.
  if (pending_) {
    auto e = pending_;
    pending_ = nullptr;
    std::rethrow_exception(e);
  }
  return exit_code_;
}

void GtkRuntime::shutdown() {
  // The windows move to a local map before any is destroyed, because each destroy calls
  // `window_destroyed`, which would otherwise erase from the map being walked.
  auto windows = std::move(windows_);
  windows_.clear();
  for (auto& [label, w] : windows) w->destroy();
  windows.clear();
  // Let the web views finish closing and hand their storage to the network
  // process before the process ends.
  if (web_context_ != nullptr) {
    g_object_unref(web_context_);
    web_context_ = nullptr;
  }
  // Never blocks: it stops at the first turn with nothing to dispatch, and after 100 turns at the
  // latest, so a source that is always ready cannot hold up the exit.
  for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

}  // namespace kelvaro::platform::gtk

namespace kelvaro::fw {

std::unique_ptr<Runtime> create_runtime(RuntimeOptions options) {
  return std::make_unique<platform::gtk::GtkRuntime>(std::move(options));
}

}  // namespace kelvaro::fw
