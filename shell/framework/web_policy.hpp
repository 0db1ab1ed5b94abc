// What a window answers its web view, whatever the platform's web view:
// which addresses are the app's own, what the app scheme serves, which
// bridge messages are taken, and where a navigation goes. The platform
// layers carry these decisions out; the logic is tested once, on every
// platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_table.hpp"
#include "assets/serve.hpp"
#include "framework/bridge_message.hpp"
#include "framework/desktop.hpp"
#include "framework/runtime.hpp"

namespace kelvaro::fw::web {

// The origin the app's pages are served on: scheme and host, no port.
struct Origin {
  std::string_view scheme;
  std::string_view host;
};

// An absolute address split into the parts the decisions need. Scheme and
// host are lower-cased; the path keeps its percent-escapes.
struct UriParts {
  std::string scheme;
  std::string host;
  std::string path;
  bool has_authority = false;
  bool has_port = false;
  bool has_user = false;
};
std::optional<UriParts> split_uri(std::string_view uri);

// True when `uri` is on `origin` exactly: its scheme and host, no port and no
// user information.
bool is_own_origin(std::string_view uri, const Origin& origin);

// The answer to a request of the web view for the app's origin.
struct SchemeAnswer {
  int status = 200;
  std::string reason;  // "OK" or "Not Found"
  std::string content_type;
  std::vector<std::uint8_t> body;
};
// Serves `uri` from the table by the asset serving rules; an address off the
// origin, or one the table cannot answer, is a 404 with a short text body.
SchemeAnswer answer_request(const assets::AssetTable& table, std::string_view uri, const Origin& origin);
// The same decision for web views that fail such a request rather than answer
// it: the file, or nothing when `uri` is off the origin or the table cannot
// answer it, and `why` (when given) says which ("no such address", "asset not
// found").
std::optional<assets::Response> serve_request(const assets::AssetTable& table, std::string_view uri,
                                              const Origin& origin, std::string* why = nullptr);

// Where an address belongs, whoever asked for it: the app's own pages stay,
// another site, mail or phone may be handed to the system's default handler,
// anything else is refused.
desktop::Address navigation(std::string_view uri, const Origin& origin);

// The frame a navigation happens in, as far as the web view tells.
enum class Frame {
  top,         // the window's own page
  inner,       // a frame inside a page
  new_window,  // a window the page asks for (window.open, a link with a target)
  unknown,     // the top page or a frame in it: the web view does not say which
};
// How a navigation came about, as far as the web view tells.
enum class Cause {
  link,          // a link followed
  form,          // a form submitted
  back_forward,  // a step in the history
  reload,
  redirect,      // the server, or the engine, sent it on
  other,         // a script, a frame's own load, or a web view that does not say
};
struct NavigationRequest {
  std::string_view uri;
  Frame frame = Frame::unknown;
  bool user_gesture = false;  // the user clicked or typed for it
  Cause cause = Cause::other;
};
// Where a navigation goes. The app's own pages (and what they load in place)
// stay, whoever asked. Another site, mail or phone leaves for the system's
// default handler only when the user asked for it: a click on a link or a
// button (a gesture) in the top page or for a new window, never in a frame
// inside a page, never by a redirect, a reload or a step in the history. A
// web view that cannot tell the top page from a frame gets the stricter
// reading: only a link or a form the user followed leaves, since a frame's own
// load is never one. Anything else is refused, and `why` (when given) says why.
desktop::Address navigation(const NavigationRequest& request, const Origin& origin, std::string* why = nullptr);
// The log line for a navigation refused for reason `why`, the same on every
// platform; `how` names the kind of navigation ("navigation", "frame
// navigation", "window.open").
std::string refused_navigation_line(std::string_view how, std::string_view uri, std::string_view why);

// A route's payload (the data a client-side navigation fetches:
// "/<route>/index.txt" beside the route's "/<route>/index.html") is no page:
// a document loaded from it shows raw text. The router loads one as the
// document when a navigation's fetch of it fails or is cut short. For an
// address of `origin` that the asset table answers with a payload file (its
// path, read as the table reads it, ends in the component "index.txt"): the
// route's page, the same address without "index.txt", with its query and
// fragment. Else nothing.
std::optional<std::string> payload_page(std::string_view uri, const Origin& origin);
// Where a navigation goes instead of its own address: the top page sent to a
// payload file goes to the route's page (see payload_page). Nothing for any
// other address and for a frame inside the page, a new window or a frame the
// web view does not name (a payload shown in a frame leaves the page as it
// is). A fetch is no navigation and never comes here.
std::optional<std::string> page_instead(const NavigationRequest& request, const Origin& origin);

// A bridge message that a page posted, with the id its answer goes back
// under (web views that answer by posting a message back, not by a reply).
struct Message {
  IncomingCall in;
  std::string id;
};
// Every message of the invoke object starts with its key, {"key":"<key>",
// (JSON.stringify keeps the order the members were made in): the key is
// looked for there before anything else of the message is read.
std::string key_head(std::string_view key);
// True when `text` starts with key_head(key) (compared in full whatever the
// first difference) and the key is not empty.
bool starts_with_key(std::string_view text, std::string_view key);

// Takes a message only from a page of the app's own origin, only when it
// starts with the invoke key `key` (before it is parsed), and only in the
// invoke object's shape ({"key", "cmd", "args", "bytes"} and, when
// `with_id`, a string "id"), not longer than `most` bytes and nested no
// deeper than kMaxMessageDepth; anything else is nothing, and `why` (when
// given) says why. Never throws for the message's contents.
std::optional<Message> accept_message(std::string_view page_uri, std::string_view json_text, const Origin& origin,
                                      std::string_view key, bool with_id, std::string* why = nullptr,
                                      std::size_t most = kMaxMessageBytes);
// The log line for a message accept_message did not take for reason `why`,
// the same on every platform: it names the page of a message from another
// origin and the size of one too long.
std::string dropped_message_line(std::string_view page_uri, std::size_t message_bytes, std::string_view why);

// The address on the app's origin that a page posts a large call to (the
// invoke object sends every print and every message over 64 KiB there, so
// that the web view never hands megabytes over on the window's thread).
inline constexpr std::string_view kBridgePath = "/__kelvaro__/invoke";
// The longest message text (in the page's characters) the invoke object
// sends through a message handler when it has kBridgePath; a longer one is
// posted there.
inline constexpr std::size_t kLargestHandlerText = 65536;
// Takes a call a page posted to kBridgePath, with the same checks as
// accept_message (`with_id` false). The body is a 4-byte big-endian length n,
// n bytes of the message as JSON text, and then the raw bytes of the call's
// args "data" member when the invoke object moved them out of the text (a
// byte array sent as it is, not written out). Those bytes become the member
// exactly as a byte array in the text would. `before` is the bytes the page
// sent ahead in parts (see accept_posted_part): they come first in the
// "data" member.
std::optional<Message> accept_posted_message(std::string_view page_uri, std::string_view body, const Origin& origin,
                                             std::string_view key, std::string* why = nullptr,
                                             std::string_view before = {});
// How many bytes of a posted body (a call or a part) hold its key: a reader
// reads these first and no more of a body whose head posted_head_ok refuses.
std::size_t posted_head_bytes(std::string_view key);
bool posted_head_ok(std::string_view head, std::string_view key);
// A receipt of more than kBridgePartBytes goes ahead in parts of that size,
// each posted to kBridgePath with "?part=<upload>" and a body framed as
// above whose text is {"key": the invoke key}; the call itself then follows
// with "?upload=<upload>" and the last part's bytes. (A web view hands a
// posted body over on the window's thread: a part is small enough not to
// hold it.) Returns the part's bytes when the page is of the origin, the
// frame is whole and the key is `key`; else nothing.
inline constexpr std::size_t kBridgePartBytes = std::size_t{1} << 19;
std::optional<std::string_view> accept_posted_part(std::string_view page_uri, std::string_view body,
                                                   const Origin& origin, std::string_view key);
// The parts of uploads not yet taken by their call, read in order on the
// reader thread. Uploads to different devices go side by side, so several
// may be under way: no more than kMaxUploads (a new one drops the oldest),
// and none holds more than a call may carry.
class PostedParts {
 public:
  static constexpr std::size_t kMaxUploads = 8;
  // False (and the upload dropped) when it would grow past the bound.
  bool add(std::string_view upload, std::string_view bytes);
  // The upload's bytes, taken; empty for an unknown upload.
  std::string take(std::string_view upload);

 private:
  // In the order they were started.
  std::vector<std::pair<std::string, std::string>> uploads_;
};
// The value of `name` in the query of `uri` ("" when absent).
std::string query_value(std::string_view uri, std::string_view name);

// What the app's pages ask of the desktop beside the bridge (their
// Notification and the guard of dropped files), as the program's script
// world posts it: one JSON text {"key": the invoke key, "op", and "title",
// "body" (show) or "id" (wait, close)}.
struct PageRequest {
  std::string op;
  std::string title, body;
  std::uint32_t id = 0;
};
// The longest such text in the page's characters, and the longest title and
// body a notification shows, in characters: a notification is a line and a
// few sentences.
inline constexpr std::size_t kLargestPageRequestText = 8192;
inline constexpr std::size_t kLongestNotificationTitle = 256;
inline constexpr std::size_t kLongestNotificationBody = 1024;
// The request in `text`, taken only when it starts with the invoke key
// (looked for before the text is parsed) and in that shape, with a title
// and a body no longer than their bounds and an op the page sends; else
// nothing. Never throws for the text's contents.
std::optional<PageRequest> read_page_request(std::string_view text, std::string_view key);

// The message that answers call `id`: {"id", "ok": true, "value"} or
// {"id", "ok": false, "error"}.
std::string answer_message(std::string_view id, bool ok, const Json& value);

// The script run in the main frame of every document of the app's origin
// (and nowhere else: it checks the page's origin itself) that defines
// window.__KELVARO__.invoke(command, args) over a web view's message channel.
// `channel` is the body of a function that returns the send function of the
// web view, or null when the page has no channel: `webkit_channel` (a
// WebKit message handler of that name that replies to each message) or
// `webview_channel` (a channel that answers with messages carrying the
// call's id). Every message goes out as one JSON text that starts with the
// key (key_head). With a `post_path`, every print_raw, every call whose
// args.data is a Uint8Array and every message over 64 KiB is posted to that
// address of the origin instead (see accept_posted_message), and the answer
// envelope comes back as the response.
std::string bridge_script(const std::string& invoke_key, const Origin& origin, std::string_view channel,
                          std::string_view post_path = {});
// The same split in two for a web view with script worlds: the world's
// script holds the key and the channel, and serves the calls of the page's
// script, which defines window.__KELVARO__.invoke(command, args) the same
// way and never sees the key. They meet by events of the top document's
// window, which no other frame can reach.
std::string bridge_world_script(const std::string& invoke_key, const Origin& origin, std::string_view channel,
                                std::string_view post_path = {});
std::string bridge_page_script(const Origin& origin);
// The link's two ends for other scripts split the same way: in the world,
// offerLink(name, serve) with serve(message, reply); in the page,
// connectLink(name), which returns call(message) -> Promise of the reply.
std::string link_offer_js();
std::string link_connect_js();
std::string webkit_channel(std::string_view handler);
std::string webview_channel();

}  // namespace kelvaro::fw::web
