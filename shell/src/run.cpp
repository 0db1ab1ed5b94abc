/*
 * Starts the application in a fixed order. The builder gets its plugins and command handler, a
 * separate thread with its own stack size generates the context, and only after that thread is
 * joined is the app built and run. Failures on the way become fatal errors with their own text.
 */
#include "src/run.hpp"

#include <optional>
#include <system_error>

#include "framework/app.hpp"
#include "framework/error.hpp"
#include "framework/fatal.hpp"
#include "framework/plugins/process.hpp"
#include "framework/plugins/updater.hpp"
#include "framework/thread.hpp"

#if KELVARO_HAVE_DEVICES
#include "devices/command_handler.hpp"
#endif

namespace kelvaro::shell {
namespace {

// The application-command handler: stateless, captures nothing.
fw::CommandHandler command_handler() {
#if KELVARO_HAVE_DEVICES
  return &devices::command_handler;
#else
  return &fw::no_commands;
#endif
}

}  // namespace

// Takes the table by value so that it can be moved into the context.
config::Context context_thread_body(assets::AssetTable table) {
  return config::generate_application_context(std::move(table));
}

void run_sequence(ContextThreadBody body) {
  fw::Builder builder = fw::Builder::make_default();
  builder.plugin(fw::plugins::process::init());
  builder.plugin(fw::plugins::updater::Builder().build());
  builder.invoke_handler(command_handler());

  // Filled by the other thread and read only after join(), so it needs no lock.
  std::optional<config::Context> context;
  std::optional<fw::thread::Handle> thread;
  try {
    // The asset table is captured on the calling thread; the lambda is mutable so that it can move
    // the table out.
    thread.emplace(fw::thread::spawn(kContextThreadName, kContextThreadStack,
                                     [&context, body, table = assets::embedded_assets()]() mutable {
                                       context.emplace(body(std::move(table)));
                                     }));
  } catch (const std::system_error& e) {
    throw fw::Fatal("unable to create thread with 8MiB stack: " + e.code().message() + " (os error " +
                    std::to_string(e.code().value()) + ")");
  }
  // A failed thread leaves `context` empty, so this check must come before it is dereferenced.
  if (auto failure = thread->join()) {
    // One line: the context thread's report, then what it means for the run.
    fw::fatal_exit(fw::fatal_report(*failure) + " -- building the generated context failed with a fatal error");
  }

  std::unique_ptr<fw::App> app;
  try {
    // Only building is wrapped; exceptions from run() pass through unchanged.
    app = builder.build(std::move(*context));
  } catch (const std::exception& e) {
    throw fw::Fatal(std::string("اجرای کلوارو ناموفق بود: ") + e.what());
  }
  app->run();
}

}  // namespace kelvaro::shell
