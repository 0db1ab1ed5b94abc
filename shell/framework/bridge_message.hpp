// Reading the message a page posts to the bridge. Its contents come from the
// page and are never trusted: anything but the shape the invoke object sends
// is dropped, and nothing in it can raise an error.
#pragma once

#include <optional>
#include <string_view>

#include "framework/runtime.hpp"

namespace kelvaro::fw {

// `json_text` is the posted value as JSON text. The invoke object sends
// {"cmd": string, "args": any, "key": string, "bytes": boolean}; "bytes" may
// be left out (false). Returns the call with command, args, bytes flag and
// key filled in, or nothing for any other message. Never throws for the
// message's contents.
std::optional<IncomingCall> parse_bridge_message(std::string_view json_text);

}  // namespace kelvaro::fw
