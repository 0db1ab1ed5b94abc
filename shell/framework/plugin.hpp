// Plug-ins of the framework and what they may ask of the running application.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bridge.hpp"
#include "framework/window.hpp"

namespace kelvaro::config {
struct Context;
}

namespace kelvaro::fw {

// Directories a page may ask for by name ("appData", "home", "temp", ...).
enum class BaseDirectory {
  audio, cache, config, data, local_data, document, download, picture, public_dir,
  video, resource, temp, app_config, app_data, app_local_data, app_cache, app_log,
  desktop, executable, font, home, runtime, template_dir,
};
std::optional<BaseDirectory> base_directory_from_name(std::string_view name);

// The running application as a plug-in sees it. Every call is made on the
// window's thread.
class AppHandle {
 public:
  virtual ~AppHandle() = default;
  virtual const config::Context& context() const = 0;
  virtual Window* window(std::string_view label) = 0;
  virtual std::vector<std::string> window_labels() const = 0;
  // Absent when the platform has no such directory.
  virtual std::optional<std::string> directory(BaseDirectory which) const = 0;
  // Ends the event loop; the framework then runs its exit clean-up and ends
  // the process with `code`.
  virtual void request_exit(int code) = 0;
  // Like request_exit(0), but the executable recorded before `main` is
  // started again with the same arguments first.
  virtual void request_restart() = 0;
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  // The name in "plugin:<name>|<command>" ("process", "window", ...).
  virtual std::string name() const = 0;
  // Called once, after the application is built and before any window exists.
  virtual void setup(AppHandle&) {}
  // Answers the call and returns true, or returns false without answering
  // for a command the plug-in does not know.
  virtual bool handle(std::string_view command, Invoke& call) = 0;
  // Exit clean-up, in registration order.
  virtual void on_exit() {}
};

}  // namespace kelvaro::fw
