// Reading the message a page posts to the bridge. Its contents come from the
// page and are never trusted: anything but the shape the invoke object sends
// is dropped, and nothing in it can raise an error.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "framework/runtime.hpp"

namespace kelvaro::fw {

// The largest message text read at all: room for a call carrying an array of
// kMaxArrayLength bytes written out in full ("255,"), and far below what
// would let a page make the shell parse for minutes.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{64} << 20;

// The deepest a message's arrays and objects nest (the invoke object's calls
// nest a few levels; a deeper message is no call of the page's).
inline constexpr std::size_t kMaxMessageDepth = 64;

// `json_text` is the posted value as JSON text. The invoke object sends
// {"cmd": string, "args": any, "key": string, "bytes": boolean}; "bytes" may
// be left out (false). Returns the call with command, args, bytes flag and
// key filled in, or nothing for any other message and for a text longer than
// kMaxMessageBytes. An array longer than kMaxArrayLength is measured but not
// built (it is kept empty), and the member of args that holds it is listed in
// the call's `overlong` with its length. A member of args that is an array of
// whole numbers 0..255 only is kept as a JSON binary value holding those
// bytes. A message nested deeper than kMaxMessageDepth is nothing, refused
// where it passes that depth. The time taken grows with the text's length,
// no faster. Never
// throws for the message's contents.
std::optional<IncomingCall> parse_bridge_message(std::string_view json_text);
// The same with another bound on arrays (tests), and, when `id` is given,
// the message's "id" member if it is a string (else nothing).
std::optional<IncomingCall> parse_bridge_message(std::string_view json_text, std::size_t max_array_length);
std::optional<IncomingCall> parse_bridge_message(std::string_view json_text, std::size_t max_array_length,
                                                 std::optional<std::string>* id);

}  // namespace kelvaro::fw
