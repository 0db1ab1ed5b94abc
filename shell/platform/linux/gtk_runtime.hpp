// The framework's runtime on GTK 3 + WebKitGTK 4.1.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "framework/runtime.hpp"
#include "platform/linux/gtk_window.hpp"

namespace kelvaro::platform::gtk {

class GtkRuntime final : public fw::Runtime {
 public:
  explicit GtkRuntime(fw::RuntimeOptions options);
  ~GtkRuntime() override;

  fw::Window& create_window(const config::WindowConfig& window) override;
  fw::Window* window(std::string_view label) override;
  std::vector<std::string> window_labels() const override;
  std::optional<std::string> directory(fw::BaseDirectory which) const override;
  int run() override;
  void request_exit(int code) override;
  void shutdown() override;

 private:
  void fail(std::exception_ptr error);
  void window_destroyed(const std::string& label);
  void quit_loop();

  fw::RuntimeOptions options_;
  std::function<void(std::exception_ptr)> on_fatal_;
  WebKitWebContext* web_context_ = nullptr;
  // Keeps frames off the app scheme; in every web view's content once
  // compiled (nothing until then, or when it could not be compiled).
  WebKitUserContentFilter* frame_filter_ = nullptr;
  GCancellable* filter_cancel_ = nullptr;
  std::map<std::string, std::unique_ptr<GtkAppWindow>, std::less<>> windows_;
  std::exception_ptr pending_;
  int exit_code_ = 0;
  bool running_ = false;
  bool quit_requested_ = false;
  bool draw_with_cpu_ = false;
  // Driven by the engine's WebDriver server (only in the automated test variant).
  bool automated_ = false;
};

}  // namespace kelvaro::platform::gtk
