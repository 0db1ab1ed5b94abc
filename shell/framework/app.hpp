// The application builder and the running application.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "framework/bridge.hpp"
#include "framework/dispatch.hpp"
#include "framework/plugin.hpp"
#include "framework/runtime.hpp"

namespace kelvaro::fw {

class App;

class Builder {
 public:
  // The framework's defaults: no plug-ins of the program's own, a command
  // handler that knows no command.
  static Builder make_default();

  // Registered after the core plug-ins, in the order given.
  Builder& plugin(std::unique_ptr<Plugin> plugin);
  Builder& invoke_handler(CommandHandler handler);

  // Takes the context and builds the application: the event loop's runtime,
  // the core plug-ins, the registered plug-ins, then the windows the
  // configuration creates at start-up. Throws fw::Error.
  std::unique_ptr<App> build(config::Context context);

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
  CommandHandler handler_;
};

class App final : public AppHandle {
 public:
  ~App() override;

  // Runs the event loop on the starting thread and ends the process when it
  // stops: status 0 when the last window closed, the requested status after
  // `exit`, a new instance then 0 after `restart`. A fatal error raised in a
  // callback is rethrown to the caller's fatal-error boundary.
  [[noreturn]] void run();

  const config::Context& context() const override { return context_; }
  Window* window(std::string_view label) override;
  std::vector<std::string> window_labels() const override;
  std::optional<std::string> directory(BaseDirectory which) const override;
  void request_exit(int code) override;
  void request_restart() override;

 private:
  friend class Builder;
  App(config::Context context, std::vector<std::unique_ptr<Plugin>> plugins, CommandHandler handler);
  void exit_cleanup();

  config::Context context_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<Runtime> runtime_;
  bool restart_ = false;
};

// Starts the executable recorded before `main` with the arguments this
// process was started with. False (with a line on standard error) when it
// could not be started.
bool spawn_self();

}  // namespace kelvaro::fw
