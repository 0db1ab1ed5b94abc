/*
 * Passes exit and restart on to the application handle that setup stored, so setup has to come
 * before handle. Neither sends a reply when it goes through; only a bad exit code is rejected.
 */
#include "framework/plugins/process.hpp"

#include <cmath>
#include <limits>

#include "config/commands.hpp"
#include "framework/plugins/plugin_args.hpp"

namespace kelvaro::fw::plugins::process {
namespace {

class ProcessPlugin final : public Plugin {
 public:
  std::string name() const override { return std::string(commands::plugin::kProcess); }
  void setup(AppHandle& app) override { app_ = &app; }

  bool handle(std::string_view command, Invoke& call) override {
    if (command == commands::process::kRestart) {
      // The process ends before the page hears back.
      app_->request_restart();
      return true;
    }
    if (command == commands::process::kExit) {
      try {
        double code = number_arg(call, commands::process::kExit, "code");
        // Checked before the cast, because converting a double outside the range of int is
        // undefined. 2.5 and NaN fail the first test, 3000000000 the last.
        if (code != std::trunc(code) || code < std::numeric_limits<int>::min() ||
            code > std::numeric_limits<int>::max())
          throw ArgError(arg_error_text(commands::process::kExit, "code", "invalid value: expected i32"));
        app_->request_exit(static_cast<int>(code));
      } catch (const ArgError& e) {
        call.responder->reject(Json(e.what()));
      }
      return true;
    }
    return false;
  }

 private:
  AppHandle* app_ = nullptr;
};

}  // namespace

std::unique_ptr<Plugin> init() { return std::make_unique<ProcessPlugin>(); }

}  // namespace kelvaro::fw::plugins::process
