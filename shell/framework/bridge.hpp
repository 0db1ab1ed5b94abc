// The bridge between page scripts and native commands.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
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

// The longest array a bridge call carries: well over the largest receipt
// (print_raw's bytes), and the bound on what one call can make the shell hold.
inline constexpr std::size_t kMaxArrayLength = std::size_t{8} << 20;

// Runs a task on the window's thread, after the current callback; callable
// from any thread.
using PostToWindow = std::function<void(std::function<void()>)>;

// One bridge call as the command handler sees it.
struct Invoke {
  std::string command;          // "print_raw", or "plugin:window|title"
  Json args;                    // normally an object; may be any JSON value
  bool bytes_payload = false;   // the page sent raw bytes instead of an object
  std::string window_label;     // "main"
  bool local = true;            // served from the app's own origin
  std::shared_ptr<Responder> responder;
  // Members of `args` that held an array longer than kMaxArrayLength (at any
  // depth), with that array's length. Such an array was measured but not kept
  // (it reads as empty), so the member cannot be read.
  std::map<std::string, std::size_t, std::less<>> overlong;
  // How an answer given on another thread reaches the window's thread, where
  // the responder must be called. Empty when the platform offers none; a
  // handler then answers on the thread that delivered the call.
  PostToWindow post;
};

// The application-command handler: returns false (without answering) for a
// name it does not know; the bridge then rejects "Command <name> not found".
using CommandHandler = std::function<bool(Invoke&)>;

// A handler that knows no command (used when the program has none of its own).
inline bool no_commands(Invoke&) { return false; }

}  // namespace kelvaro::fw
