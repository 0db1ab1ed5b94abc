// Test helpers: a responder that records its answer.
#pragma once

#include <memory>
#include <optional>

#include "framework/bridge.hpp"

namespace kelvaro::fw::testing {

// answers counts both kinds, so a second answer shows even when it repeats the first. An empty
// optional means no answer of that kind; an answer of JSON null is a held value.
struct Recorder : Responder {
  int answers = 0;
  std::optional<Json> resolved;
  std::optional<Json> rejected;
  void resolve(const Json& v) override {
    ++answers;
    resolved = v;
  }
  void reject(const Json& e) override {
    ++answers;
    rejected = e;
  }
};

inline Invoke make_call(std::string command, Json args = Json::object(), std::string label = "main",
                        bool local = true) {
  Invoke call;
  call.command = std::move(command);
  call.args = std::move(args);
  call.window_label = std::move(label);
  call.local = local;
  call.responder = std::make_shared<Recorder>();
  return call;
}

// Only for calls whose responder is a Recorder, as make_call sets it: the cast is unchecked.
inline Recorder& recorder(const Invoke& call) { return static_cast<Recorder&>(*call.responder); }

}  // namespace kelvaro::fw::testing
