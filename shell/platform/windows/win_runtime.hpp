// The framework's runtime on Windows: Win32 windows, each with a WebView2
// web view filling its client area (win_window), the app's origin served from
// the asset table (win_scheme), the bridge's message passing (win_bridge) and
// the desktop's services behind the pages (win_desktop).
#pragma once

#include <windows.h>

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "framework/runtime.hpp"
#include "platform/windows/win_window.hpp"

namespace kelvaro::win {

class WinRuntime final : public fw::Runtime {
 public:
  explicit WinRuntime(fw::RuntimeOptions options);
  ~WinRuntime() override;

  fw::Window& create_window(const config::WindowConfig& window) override;
  fw::Window* window(std::string_view label) override;
  std::vector<std::string> window_labels() const override;
  std::optional<std::string> directory(fw::BaseDirectory which) const override;
  int run() override;
  void request_exit(int code) override;
  void shutdown() override;

  const fw::RuntimeOptions& options() const { return options_; }
  // An exception thrown inside a callback ends the loop and is rethrown by run().
  void fail(std::exception_ptr error);
  void window_destroyed(const std::string& label);
  // Runs `task` on the window's thread after the current callback; callable
  // from any thread.
  void post_to_window(std::function<void()> task);
  void run_posted();

 private:
  fw::RuntimeOptions options_;
  bool com_ = false;
  // A message-only window that runs the tasks posted from other threads.
  HWND poster_ = nullptr;
  std::mutex posted_mu_;
  std::deque<std::function<void()>> posted_;
  std::map<std::string, std::unique_ptr<WinWindow>, std::less<>> windows_;
  std::vector<WinWindow*> delete_later_;
  std::exception_ptr pending_;
  int exit_code_ = 0;
};

// The folder of a known directory, or nothing when the system has none.
std::optional<std::string> known_directory(fw::BaseDirectory which, const std::string& identifier);

// The system's message for `hr` followed by its code ("... (0x80070002)"), or
// the code alone when the system has no message for it.
std::string hresult_text(HRESULT hr);

}  // namespace kelvaro::win
