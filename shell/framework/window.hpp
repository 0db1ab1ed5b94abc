// What the framework's plug-ins ask of a platform window and its web view.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvaro::fw {

struct PhysicalSize {
  int width = 0;
  int height = 0;
};

struct PhysicalPosition {
  int x = 0;
  int y = 0;
};

struct Monitor {
  std::string name;
  PhysicalSize size;
  PhysicalPosition position;
  PhysicalSize work_size;
  PhysicalPosition work_position;
  double scale_factor = 1.0;
};

// One window with its single web view filling the client area. Read-only
// queries are answered from the window's current state; all of them run on
// the window's thread.
class Window {
 public:
  virtual ~Window() = default;

  virtual const std::string& label() const = 0;
  virtual std::string title() const = 0;
  virtual double scale_factor() const = 0;
  virtual PhysicalSize inner_size() const = 0;
  virtual PhysicalSize outer_size() const = 0;
  virtual PhysicalPosition inner_position() const = 0;
  virtual PhysicalPosition outer_position() const = 0;
  virtual bool is_fullscreen() const = 0;
  virtual bool is_minimized() const = 0;
  virtual bool is_maximized() const = 0;
  virtual bool is_focused() const = 0;
  virtual bool is_decorated() const = 0;
  virtual bool is_resizable() const = 0;
  virtual bool is_maximizable() const = 0;
  virtual bool is_minimizable() const = 0;
  virtual bool is_closable() const = 0;
  virtual bool is_visible() const = 0;
  virtual bool is_enabled() const = 0;
  virtual bool is_always_on_top() const = 0;
  virtual std::string theme() const = 0;  // "light" or "dark"
  virtual std::optional<Monitor> current_monitor() const = 0;
  virtual std::optional<Monitor> primary_monitor() const = 0;
  virtual std::vector<Monitor> available_monitors() const = 0;
  virtual std::optional<Monitor> monitor_from_point(double x, double y) const = 0;
  virtual std::optional<PhysicalPosition> cursor_position() const = 0;
  // Maximises, or restores a maximised window (the title bar's double click).
  virtual void toggle_maximize() = 0;

  virtual PhysicalSize webview_size() const = 0;
  virtual PhysicalPosition webview_position() const = 0;
};

}  // namespace kelvaro::fw
