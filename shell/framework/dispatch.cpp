/*
 * Routes each bridge call to one of three outcomes. A wrong key drops the call with a log line and
 * no answer; names without the plug-in prefix go straight to the command handler; prefixed names
 * must pass the permission check before the plug-in is looked up. Refusals after the key check go
 * back through the call's responder, if it has one.
 */
#include "framework/dispatch.hpp"

#include <ostream>

#include "framework/printable.hpp"

namespace kelvaro::fw {
namespace {

bool same_key(std::string_view a, std::string_view b) {
  // Compared in full whatever the first difference, so the time taken says
  // nothing about the key.
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  // Differences only accumulate in diff, and unequal lengths start it at 1, so a matching prefix
  // still fails.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
  return diff == 0;
}

// The most of a command name a log line shows.
constexpr std::size_t kCommandNameShown = 120;

void reject(Invoke& call, const std::string& text) {
  if (call.responder) call.responder->reject(Json(text));
}

}  // namespace

// Splits at the first bar, so "plugin:a|b|c" gives "a" and "b|c". Both results are views into
// `name`, and stay untouched on false.
bool split_plugin_command(std::string_view name, std::string_view& plugin, std::string_view& command) {
  if (!name.starts_with(kPluginPrefix)) return false;
  name.remove_prefix(kPluginPrefix.size());
  auto bar = name.find('|');
  if (bar == std::string_view::npos) return false;
  plugin = name.substr(0, bar);
  command = name.substr(bar + 1);
  return true;
}

Dispatcher::Dispatcher(const config::acl::Authority& authority, std::string invoke_key,
                       CommandHandler handler, std::ostream& log)
    : authority_(authority), key_(std::move(invoke_key)), handler_(std::move(handler)), log_(log) {
  if (!handler_) handler_ = &no_commands;
}

// Registering a second plug-in under the same name replaces the first.
void Dispatcher::add_plugin(Plugin& plugin) { plugins_[plugin.name()] = &plugin; }

Dispatcher::Outcome Dispatcher::dispatch(Invoke call, std::string_view key) {
  if (!same_key(key, key_)) {
    log_ << "bridge: the invoke key of a call to " << printable(call.command, kCommandNameShown)
         << " did not match; the call was dropped" << std::endl;
    return Outcome::dropped;
  }

  if (!call.command.starts_with(kPluginPrefix)) {
    // Application commands are not tested against the permission tables.
    if (handler_(call)) return Outcome::answered;
    reject(call, "Command " + call.command + " not found");
    return Outcome::rejected;
  }

  std::string denied = config::acl::check(authority_, call.command, call.window_label, call.local);
  if (!denied.empty()) {
    reject(call, denied);
    return Outcome::rejected;
  }
  std::string_view plugin_name, command;
  if (!split_plugin_command(call.command, plugin_name, command)) {
    reject(call, "Command " + call.command + " not found");
    return Outcome::rejected;
  }
  // `command` points into call.command; this copy keeps the rejection text independent of what the
  // plug-in does with the call.
  std::string command_text(command);
  auto it = plugins_.find(plugin_name);
  if (it != plugins_.end() && it->second->handle(command, call)) return Outcome::answered;
  reject(call, "Command " + command_text + " not found");
  return Outcome::rejected;
}

}  // namespace kelvaro::fw
