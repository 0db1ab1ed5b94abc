#include "framework/bridge_message.hpp"

namespace kelvaro::fw {

std::optional<IncomingCall> parse_bridge_message(std::string_view json_text) {
  try {
    Json message = Json::parse(json_text.begin(), json_text.end(), nullptr, /*allow_exceptions=*/false);
    if (!message.is_object()) return std::nullopt;
    auto cmd = message.find("cmd");
    auto args = message.find("args");
    auto key = message.find("key");
    auto bytes = message.find("bytes");
    if (cmd == message.end() || !cmd->is_string()) return std::nullopt;
    if (args == message.end()) return std::nullopt;
    if (key == message.end() || !key->is_string()) return std::nullopt;
    if (bytes != message.end() && !bytes->is_boolean()) return std::nullopt;

    IncomingCall in;
    in.call.command = cmd->get<std::string>();
    in.call.args = std::move(*args);
    in.call.bytes_payload = bytes != message.end() && bytes->get<bool>();
    in.key = key->get<std::string>();
    return in;
  } catch (const Json::exception&) {
    // Not expected once the checks above passed; still page input.
    return std::nullopt;
  }
}

}  // namespace kelvaro::fw
