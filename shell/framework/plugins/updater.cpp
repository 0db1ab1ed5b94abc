/*
 * Rejects each of the four updater commands and leaves others unanswered; no update work is done
 * here. setup counts the configured endpoints, and that count decides which rejection the page
 * gets.
 */
#include "framework/plugins/updater.hpp"

#include "config/commands.hpp"
#include "config/config.hpp"
#include "framework/plugins/core.hpp"

namespace kelvaro::fw::plugins::updater {
namespace {

class UpdaterPlugin final : public Plugin {
 public:
  std::string name() const override { return std::string(commands::plugin::kUpdater); }

  void setup(AppHandle& app) override {
    const auto& plugins = app.context().config.plugins;
    const std::string key(commands::plugin::kUpdater);
    // The key is tested first because a const object cannot add a missing one when it is read. A
    // section of another shape leaves the count at 0, as if no endpoints were set.
    if (plugins.is_object() && plugins.contains(key)) {
      const auto& settings = plugins[key];
      if (settings.is_object() && settings.contains("endpoints") && settings["endpoints"].is_array())
        endpoint_count_ = settings["endpoints"].size();
    }
  }

  bool handle(std::string_view command, Invoke& call) override {
    using namespace commands::updater;
    if (command != kCheck && command != kDownload && command != kInstall && command != kDownloadAndInstall)
      return false;
    // No update can be found, downloaded or installed without an endpoint.
    if (endpoint_count_ == 0)
      call.responder->reject(Json("Updater does not have any endpoints set."));
    else
      call.responder->reject(Json(not_supported_text(commands::plugin::kUpdater, command)));
    return true;
  }

 private:
  std::size_t endpoint_count_ = 0;
};

}  // namespace

std::unique_ptr<Plugin> Builder::build() { return std::make_unique<UpdaterPlugin>(); }

}  // namespace kelvaro::fw::plugins::updater
