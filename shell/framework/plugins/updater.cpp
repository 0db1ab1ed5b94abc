#include "framework/plugins/updater.hpp"

#include "config/config.hpp"

namespace kelvaro::fw::plugins::updater {
namespace {

class UpdaterPlugin final : public Plugin {
 public:
  std::string name() const override { return "updater"; }

  void setup(AppHandle& app) override {
    const auto& plugins = app.context().config.plugins;
    if (plugins.is_object() && plugins.contains("updater")) {
      const auto& settings = plugins["updater"];
      if (settings.is_object() && settings.contains("endpoints") && settings["endpoints"].is_array())
        endpoint_count_ = settings["endpoints"].size();
    }
  }

  bool handle(std::string_view command, Invoke& call) override {
    if (command != "check" && command != "download" && command != "install" &&
        command != "download_and_install")
      return false;
    // No update can be found, downloaded or installed without an endpoint.
    if (endpoint_count_ == 0)
      call.responder->reject(Json("Updater does not have any endpoints set."));
    else
      call.responder->reject(Json("Command " + std::string(command) + " of plug-in updater is not supported on this platform"));
    return true;
  }

 private:
  std::size_t endpoint_count_ = 0;
};

}  // namespace

std::unique_ptr<Plugin> Builder::build() { return std::make_unique<UpdaterPlugin>(); }

}  // namespace kelvaro::fw::plugins::updater
