/*
 * Wires the plug-ins, a command dispatcher and the platform runtime into one App, then runs the
 * event loop until the process ends. Page calls arrive through the runtime's on_call callback and
 * go on to the dispatcher, while window, directory and exit requests go straight to the runtime.
 * The constructor does all the wiring, so run() can follow build() directly.
 */
#include "framework/app.hpp"

#include <cstdlib>
#include <iostream>

#include "framework/error.hpp"
#include "framework/invoke_key.hpp"
#include "framework/plugins/core.hpp"
#include "framework/process_info.hpp"

namespace kelvaro::fw {

Builder Builder::make_default() { return Builder{}; }

Builder& Builder::plugin(std::unique_ptr<Plugin> plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}

Builder& Builder::invoke_handler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

std::unique_ptr<App> Builder::build(config::Context context) {
  auto all = plugins::core_plugins();
  for (auto& p : plugins_) all.push_back(std::move(p));
  // The moves left null pointers behind; clearing them keeps a second build() from registering
  // those.
  plugins_.clear();
  return std::unique_ptr<App>(new App(std::move(context), std::move(all), std::move(handler_)));
}

App::App(config::Context context, std::vector<std::unique_ptr<Plugin>> plugins, CommandHandler handler)
    : context_(std::move(context)), plugins_(std::move(plugins)) {
  std::string key = make_invoke_key();
  dispatcher_ = std::make_unique<Dispatcher>(context_.authority, key, std::move(handler), std::cerr);
  for (auto& p : plugins_) dispatcher_->add_plugin(*p);

  RuntimeOptions options;
  // Takes the member's address, because the constructor's parameter has already been moved from.
  options.context = &context_;
  options.invoke_key = key;
  options.on_call = [this](IncomingCall&& in) { dispatcher_->dispatch(std::move(in.call), in.key); };
  runtime_ = create_runtime(std::move(options));

  // Plug-ins receive this App, whose window and directory calls dereference runtime_, so the
  // runtime must exist first.
  for (auto& p : plugins_) p->setup(*this);
  for (const auto& w : context_.config.windows)
    if (w.create) runtime_->create_window(w);
}

App::~App() = default;

Window* App::window(std::string_view label) { return runtime_->window(label); }
std::vector<std::string> App::window_labels() const { return runtime_->window_labels(); }
std::optional<std::string> App::directory(BaseDirectory which) const { return runtime_->directory(which); }
void App::request_exit(int code) { runtime_->request_exit(code); }

void App::request_restart() {
  restart_ = true;
  runtime_->request_exit(0);
}

void App::exit_cleanup() {
  for (auto& p : plugins_) p->on_exit();
  runtime_->shutdown();
}

void App::run() {
  int status = runtime_->run();
  exit_cleanup();
  // The new instance starts only after the plug-ins and the runtime have shut down.
  if (restart_) {
    spawn_self();
    status = 0;
  }
  std::cout.flush();
  std::cerr.flush();
  std::exit(status);
}

}  // namespace kelvaro::fw
