// A GTK window with its WebKitGTK web view.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "config/config.hpp"
#include "framework/window.hpp"
#include "platform/linux/gtk_bridge.hpp"
#include "platform/linux/gtk_desktop.hpp"

namespace kelvaro::platform::gtk {

struct WindowHooks {
  std::string invoke_key;
  std::function<void(fw::IncomingCall&&)> on_call;
  std::function<void(std::exception_ptr)> on_fatal;
  // The window was destroyed (closed by the user or by shutdown).
  std::function<void(const std::string& label)> on_destroyed;
  // The page is drawn with the CPU rather than through OpenGL (see draw_with_cpu).
  bool draw_with_cpu = false;
  // The web view is driven by a WebDriver session (the automated test variant only).
  bool automated = false;
};

class GtkAppWindow final : public fw::Window {
 public:
  // Throws fw::Error when the window or the web view cannot be created.
  GtkAppWindow(const config::WindowConfig& config, WebKitWebContext* context,
               const std::optional<std::vector<unsigned char>>& icon_png, WindowHooks hooks);
  ~GtkAppWindow() override;

  void destroy();
  WebKitWebView* web_view() const { return view_; }
  // Adds the filter that keeps frames off the app scheme
  // (compile_frame_filter) to the window's view and to every view it opens
  // from now on. Not owned; it outlives the window.
  void keep_frames_off(WebKitUserContentFilter* filter);

  const std::string& label() const override { return config_.label; }
  std::string title() const override;
  double scale_factor() const override;
  fw::PhysicalSize inner_size() const override;
  fw::PhysicalSize outer_size() const override;
  fw::PhysicalPosition inner_position() const override;
  fw::PhysicalPosition outer_position() const override;
  bool is_fullscreen() const override;
  bool is_minimized() const override;
  bool is_maximized() const override;
  bool is_focused() const override;
  bool is_decorated() const override;
  bool is_resizable() const override;
  bool is_maximizable() const override { return config_.maximizable; }
  bool is_minimizable() const override { return config_.minimizable; }
  bool is_closable() const override;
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
  fw::PhysicalSize webview_size() const override;
  fw::PhysicalPosition webview_position() const override;

 // Keeps a view of the app's windows on the app's origin, and its top page
  // off a route's payload file (public for the views of the windows its pages
  // open).
  static gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer);

 private:
  // The response part of decide_policy: a route's payload file as the top
  // page's document.
  static gboolean decide_response(WebKitWebView* view, WebKitPolicyDecision* decision);
  // A page asked for a new window (window.open, target="_blank"); one of our
  // origin opens in a window of its own without the bridge.
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static void on_popup_destroyed(GtkWidget*, gpointer);
  static void on_destroy(GtkWidget*, gpointer);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState*, gpointer);
  GdkWindowState state() const;

  config::WindowConfig config_;
  WebKitUserContentFilter* frame_filter_ = nullptr;
  WindowHooks hooks_;
  BridgeTarget bridge_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  // Windows the pages opened; they close with this one.
  std::vector<GtkWidget*> popups_;
  std::unique_ptr<PageServices> notifications_;
  bool always_on_top_ = false;
};

}  // namespace kelvaro::platform::gtk
