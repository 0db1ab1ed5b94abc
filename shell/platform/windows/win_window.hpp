// A Win32 window with its WebView2 web view filling the client area.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "framework/window.hpp"

// Forward declarations are enough for the pointers below and spare includers the WebView2 header.
struct ICoreWebView2Environment;
struct ICoreWebView2Controller;
struct ICoreWebView2;

namespace kelvaro::win {

// Shared by register_class() and CreateWindowExW; the two must use the same name.
inline constexpr const wchar_t* kWindowClass = L"KelvaroSafarWindow";
// The application icon group of the executable's resources.
inline constexpr int kAppIconId = 32512;

class WinRuntime;

// Owns the window handle and the web view's COM references, and works on the thread that created
// the window. The handle can go away before the object does, so methods must allow for a null
// hwnd_.
class WinWindow final : public fw::Window {
 public:
  WinWindow(const config::WindowConfig& config, WinRuntime& runtime);
  ~WinWindow() override;

  // Null once the window has been destroyed.
  HWND hwnd() const { return hwnd_; }
  // Creates the web view and starts loading the start page; throws fw::Error.
  void create_webview();
  // Leaves the Win32 window in place and does nothing when there is no web view.
  void close_webview();
  // Runs `fn` from the window's message loop (outside the caller's callback).
  void post(std::function<void()> fn);

  const std::string& label() const override { return config_.label; }
  std::string title() const override;
  double scale_factor() const override;
  fw::PhysicalSize inner_size() const override;
  fw::PhysicalSize outer_size() const override;
  fw::PhysicalPosition inner_position() const override;
  fw::PhysicalPosition outer_position() const override;
  bool is_fullscreen() const override { return false; }
  bool is_minimized() const override;
  bool is_maximized() const override;
  bool is_focused() const override;
  bool is_decorated() const override { return config_.decorations; }
  bool is_resizable() const override { return config_.resizable; }
  bool is_maximizable() const override { return config_.maximizable; }
  bool is_minimizable() const override { return config_.minimizable; }
  bool is_closable() const override { return config_.closable; }
  bool is_visible() const override;
  bool is_enabled() const override;
  bool is_always_on_top() const override;
  std::string theme() const override;
  std::optional<fw::Monitor> current_monitor() const override;
  std::optional<fw::Monitor> primary_monitor() const override;
  std::vector<fw::Monitor> available_monitors() const override;
  std::optional<fw::Monitor> monitor_from_point(double x, double y) const override;
  std::optional<fw::PhysicalPosition> cursor_position() const override;
  void toggle_maximize() override;
  // Equals the client area because resize_webview() fills it completely.
  fw::PhysicalSize webview_size() const override { return inner_size(); }
  // Relative to the client area, not to the screen.
  fw::PhysicalPosition webview_position() const override { return {0, 0}; }

  // Public because the window procedure, a free function, forwards messages to it.
  LRESULT handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  void create_environment();
  void create_controller();
  void setup_webview();
  void resize_webview();

  // A copy, so the caller's configuration need not outlive the window.
  config::WindowConfig config_;
  // Not owned; the runtime must outlive the window, which reports failures and its destruction to
  // it.
  WinRuntime& runtime_;
  // Set by the first message to reach handle(), cleared at WM_NCDESTROY.
  HWND hwnd_ = nullptr;
  // These three hold counted references, null until creation succeeds and again after
  // close_webview().
  ICoreWebView2Environment* environment_ = nullptr;
  ICoreWebView2Controller* controller_ = nullptr;
  ICoreWebView2* view_ = nullptr;
  // Calls waiting for the message loop, run in the order they were posted.
  std::deque<std::function<void()>> later_;
};

}  // namespace kelvaro::win
