// Calls the command handler with a responder that records the answers.
#pragma once

#include <memory>
#include <string>

#include "devices/command_handler.hpp"

namespace kelvaro::test {

using fw::Json;

// Keeps the latest answer and counts them all, so a test can tell a missing or a double answer
// from a single one.
class RecordingResponder : public fw::Responder {
 public:
  void resolve(const Json& value) override { ++answers; resolved = true; this->value = value; }
  void reject(const Json& error) override { ++answers; resolved = false; this->value = error; }
  int answers = 0;
  bool resolved = false;
  Json value;
};

struct Outcome {
  bool handled = false;
  int answers = 0;
  bool resolved = false;
  Json value;
};

// The recorder is read as soon as the handler returns, so only answers given before that point
// reach the Outcome. A local shared_ptr keeps the recorder available for that reading.
inline Outcome invoke(const std::string& command, Json args, bool bytes_payload = false) {
  auto responder = std::make_shared<RecordingResponder>();
  fw::Invoke call;
  call.command = command;
  call.args = std::move(args);
  call.bytes_payload = bytes_payload;
  call.window_label = "main";
  call.responder = responder;
  Outcome out;
  out.handled = devices::command_handler(call);
  out.answers = responder->answers;
  out.resolved = responder->resolved;
  out.value = responder->value;
  return out;
}

}  // namespace kelvaro::test
