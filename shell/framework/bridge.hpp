// The bridge between page scripts and native commands.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kelvaro::fw {

// Objects keep their members in insertion order (a printer record is sent as
// name, kind, address).
using Json = nlohmann::ordered_json;

// Answers one call exactly once: a JSON result, or a rejection carrying a JSON
// value (the device commands always reject with a JSON string).
class Responder {
 public:
  virtual ~Responder() = default;
  virtual void resolve(const Json& value) = 0;
  virtual void reject(const Json& error) = 0;
};

// One bridge call as the command handler sees it.
struct Invoke {
  std::string command;          // "print_raw", or "plugin:window|title"
  Json args;                    // normally an object; may be any JSON value
  bool bytes_payload = false;   // the page sent raw bytes instead of an object
  std::string window_label;     // "main"
  bool local = true;            // served from the app's own origin
  std::shared_ptr<Responder> responder;
};

// The application-command handler: returns false (without answering) for a
// name it does not know; the bridge then rejects "Command <name> not found".
using CommandHandler = std::function<bool(Invoke&)>;

// A handler that knows no command (used when the program has none of its own).
inline bool no_commands(Invoke&) { return false; }

}  // namespace kelvaro::fw
