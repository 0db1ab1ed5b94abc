// The seam between the framework and the operating system's window layer.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/bridge.hpp"
#include "framework/plugin.hpp"
#include "framework/window.hpp"

namespace kelvaro::config {
struct Context;
struct WindowConfig;
}  // namespace kelvaro::config

namespace kelvaro::fw {

// A bridge call as it arrives from a page, before the framework has checked
// its invoke key.
struct IncomingCall {
  Invoke call;
  std::string key;
};

struct RuntimeOptions {
  const config::Context* context = nullptr;
  // The key injected into the pages of this run.
  std::string invoke_key;
  // Receives every call of a page of the app's own origin (window's thread).
  std::function<void(IncomingCall&&)> on_call;
};

class Runtime {
 public:
  virtual ~Runtime() = default;
  // Creates the window and its web view and starts loading its start page.
  // Throws fw::Error when the window or the web view cannot be created.
  virtual Window& create_window(const config::WindowConfig& window) = 0;
  virtual Window* window(std::string_view label) = 0;
  virtual std::vector<std::string> window_labels() const = 0;
  virtual std::optional<std::string> directory(BaseDirectory which) const = 0;
  // Runs the event loop on the calling (starting) thread until the last
  // window closed or request_exit(); returns the exit status. A fatal error
  // raised in a callback ends the loop and is rethrown from here.
  virtual int run() = 0;
  virtual void request_exit(int code) = 0;
  // Exit clean-up: closes the windows and lets the web views flush storage.
  virtual void shutdown() = 0;
};

// Implemented by the platform library linked into the program. Throws
// fw::Error when the window system cannot be used.
std::unique_ptr<Runtime> create_runtime(RuntimeOptions options);

}  // namespace kelvaro::fw
