// Reading bridge messages off the window's thread. A message of a large print
// is tens of megabytes of text: reading it where the window runs would hold
// the window's keys and drawing for as long. The platform hands the posted
// text over as it comes, and takes the call back on the window's thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/web_policy.hpp"

namespace kelvaro::fw::web {

// Runs `work` on the reader thread, one job after another in the order they
// were handed over (calls reach the handler in the order the page made
// them). The thread is started with the first job and lives as long as the
// process; when it cannot be started, the job runs on the calling thread.
// `work` must not throw.
void read_off_window(std::function<void()> work);

// What the reader made of one message: a call, or why it was dropped.
struct ReadMessage {
  std::optional<Message> message;
  std::string why;
  std::string page;  // the page that posted it
  std::size_t text_bytes = 0;
};

// accept_message of the text `text()` gives, on the reader thread, with the
// key `key`; `done` gets the outcome there too (it posts it on to the
// window's thread). `most` bounds the text as in accept_message.
void read_message(std::string page_uri, std::function<std::string()> text, Origin origin, std::string key,
                  bool with_id, std::function<void(ReadMessage&&)> done, std::size_t most = kMaxMessageBytes);

// Reads up to `n` bytes of a posted body into `to`: how many were read, 0 at
// its end (or on an error).
using ReadSome = std::function<std::size_t(char* to, std::size_t n)>;
// A posted body, read key first: its head (posted_head_bytes) is read and
// checked before anything more, and the rest no further than one byte past
// `most`. Nothing when the head does not hold the key (`why` says so); a
// body past `most` comes back cut there, one byte longer than `most`, for
// the checks that follow to refuse.
std::optional<std::string> read_posted_body(const ReadSome& read, std::string_view key, std::size_t most,
                                            std::string* why = nullptr);

// accept_posted_message of the body `read` gives (a call posted to
// kBridgePath), on the reader thread, in order with read_message's jobs.
// With an `upload`, the parts posted ahead under that name come first in
// the call's bytes; a call whose parts are not all there is dropped.
void read_posted_message(std::string page_uri, ReadSome read, Origin origin, std::string key, std::string upload,
                         std::function<void(ReadMessage&&)> done);
// accept_posted_part of the body, on the reader thread, kept for the call
// of `upload`; `done` gets whether the part was taken.
void read_posted_part(std::string page_uri, ReadSome read, Origin origin, std::string key, std::string upload,
                      std::function<void(bool)> done);

}  // namespace kelvaro::fw::web
