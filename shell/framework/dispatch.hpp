// Where every bridge call goes: the invoke-key check, application commands to
// the command handler, plug-in commands through the permission check.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "config/acl.hpp"
#include "config/commands.hpp"
#include "framework/bridge.hpp"
#include "framework/plugin.hpp"

namespace kelvaro::fw {

inline constexpr std::string_view kPluginPrefix = commands::kPluginPrefix;

class Dispatcher {
 public:
  enum class Outcome {
    dropped,   // wrong invoke key: not executed, not answered
    answered,  // a handler or plug-in took the call
    rejected,  // the dispatcher rejected it (unknown command, not allowed)
  };

  // `authority` and the plug-ins must outlive the dispatcher.
  Dispatcher(const config::acl::Authority& authority, std::string invoke_key,
             CommandHandler handler, std::ostream& log);

  void add_plugin(Plugin& plugin);
  Outcome dispatch(Invoke call, std::string_view key);

 private:
  const config::acl::Authority& authority_;
  std::string key_;
  CommandHandler handler_;
  std::ostream& log_;
  std::map<std::string, Plugin*, std::less<>> plugins_;
};

// Splits "plugin:<plug-in>|<command>"; false when `name` has another form.
bool split_plugin_command(std::string_view name, std::string_view& plugin,
                          std::string_view& command);

}  // namespace kelvaro::fw
