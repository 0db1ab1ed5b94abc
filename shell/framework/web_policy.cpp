/*
 * Decides what a page in the web view may reach: which addresses are answered from the asset
 * table, where a navigation goes and which bridge messages become calls. It also writes the
 * scripts that send those messages. Nearly every decision starts from split_uri and is_own_origin.
 * A call arrives as channel text through accept_message, or as a posted body through
 * accept_posted_message, with earlier pieces of a large body collected in PostedParts. A message's
 * origin, size and key are checked before its JSON is parsed, so the scripts must write the key as
 * the first member, exactly as key_head spells it.
 */
#include "framework/web_policy.hpp"

#include <algorithm>

#include "assets/serve.hpp"
#include "framework/bridge_message.hpp"
#include "framework/printable.hpp"

namespace kelvaro::fw::web {
namespace {

// Changes ASCII letters only and ignores the locale, so bytes of UTF-8 text pass through
// unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

// Why a request or a message was not taken.
constexpr const char* kNoSuchAddress = "no such address";
constexpr const char* kAssetNotFound = "asset not found";
// dropped_message_line tells its cases apart by comparing these texts, so a refusal has to pass
// the constant itself and not a wording of its own.
constexpr const char* kForeignPage = "not the app's own origin";
constexpr const char* kTooLong = "more than the bridge carries";
constexpr const char* kMalformed = "malformed message";

}  // namespace

std::optional<UriParts> split_uri(std::string_view uri) {
  std::string scheme = desktop::scheme_of(uri);
  if (scheme.empty()) return std::nullopt;
  UriParts out;
  out.scheme = scheme;
  // The 1 skips the colon, which relies on scheme_of returning as many characters as the address
  // spells.
  std::string_view rest = uri.substr(scheme.size() + 1);
  // Query and fragment are not part of the path.
  if (std::size_t end = rest.find_first_of("?#"); end != std::string_view::npos) rest = rest.substr(0, end);
  // Without "//", as in "mailto:x", has_authority stays false and the remainder becomes the path,
  // so such an address cannot pass is_own_origin.
  if (rest.starts_with("//")) {
    out.has_authority = true;
    rest.remove_prefix(2);
    // With no slash after the host, slash is npos: the authority takes all that is left and the
    // path stays empty. serve_request later reads that empty path as "/".
    std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // The last "@" counts, so "a@b@host" yields the host "host" and not "b@host". An empty user,
    // as in "@host", still sets the flag.
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      out.has_user = true;
      authority = authority.substr(at + 1);
    }
    // A port follows the last colon outside brackets.
    std::size_t bracket = authority.rfind(']');
    std::size_t colon = authority.rfind(':');
    // In "[::1]" the last colon (index 2) lies before the bracket (index 4) and belongs to the
    // address; in "[::1]:80" the colon at index 5 lies after it and starts a port.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
      out.has_port = true;
      authority = authority.substr(0, colon);
    }
    // Characters no host may hold (a ";" or "\" would end it in some parsers).
    if (authority.find_first_of(";\\ %") != std::string_view::npos) return std::nullopt;
    // is_own_origin compares the host byte for byte, so Origin::host has to be given in lower
    // case.
    out.host = lowered(authority);
  }
  out.path = std::string(rest);
  return out;
}

// Scheme and host must match in full, and a port or a user part refuses the address even when they
// do. An address that split_uri cannot read counts as foreign.
bool is_own_origin(std::string_view uri, const Origin& origin) {
  auto parts = split_uri(uri);
  return parts && parts->has_authority && parts->scheme == origin.scheme && parts->host == origin.host &&
         !parts->has_port && !parts->has_user;
}

// Returns the table's response, or nullopt with the reason in `why`. `why` may be null and is left
// alone on success.
std::optional<assets::Response> serve_request(const assets::AssetTable& table, std::string_view uri,
                                              const Origin& origin, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<assets::Response> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!is_own_origin(uri, origin)) return refuse(kNoSuchAddress);
  // Can be dereferenced unchecked, because is_own_origin has just split the same address
  // successfully.
  auto parts = split_uri(uri);
  std::optional<assets::Response> res = assets::serve(table, parts->path.empty() ? "/" : parts->path);
  if (!res) return refuse(kAssetNotFound);
  return res;
}

// Turns every outcome into an answer the web view can be given: a refusal becomes a 404 whose body
// is the reason text from serve_request, while a response from the table keeps its own status,
// type and body.
SchemeAnswer answer_request(const assets::AssetTable& table, std::string_view uri, const Origin& origin) {
  std::string why;
  std::optional<assets::Response> res = serve_request(table, uri, origin, &why);
  SchemeAnswer a;
  if (!res) {
    a.status = 404;
    a.reason = "Not Found";
    a.content_type = "text/plain; charset=utf-8";
    a.body.assign(why.begin(), why.end());
    return a;
  }
  a.status = res->status;
  // A response from the table can carry a status other than 200; all of those get the reason "Not
  // Found".
  a.reason = res->status == 200 ? "OK" : "Not Found";
  a.content_type = std::move(res->content_type);
  a.body = std::move(res->body);
  return a;
}

desktop::Address navigation(std::string_view uri, const Origin& origin) {
  bool own = is_own_origin(uri, origin);
  bool blob_own = desktop::scheme_of(uri) == "blob" && is_own_origin(uri.substr(5), origin);
  return desktop::classify(uri, own, blob_own);
}

// Starts from the verdict on the address alone and then narrows it: an address that would be
// handed out must also come from a user's action in the page itself. `why` is written on refusal
// only and may be null.
desktop::Address navigation(const NavigationRequest& request, const Origin& origin, std::string* why) {
  using desktop::Address;
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return Address::refuse;
  };
  Address where = navigation(request.uri, origin);
  // Staying inside the app needs neither a gesture nor a particular frame, so this returns before
  // the tests below.
  if (where == Address::stay) return where;
  if (where == Address::refuse) return refuse("no address the window hands out");
  if (request.frame == Frame::inner) return refuse("from a frame inside the page");
  switch (request.cause) {
    // A redirect is refused even with a gesture, since the user's click was on a different address
    // from the one now asked for.
    case Cause::redirect: return refuse("a redirect");
    case Cause::reload:
    case Cause::back_forward: return refuse("not a click");
    case Cause::link:
    case Cause::form:
    case Cause::other: break;
  }
  // Applies to links and forms too: a script can start either without the user.
  if (!request.user_gesture) return refuse("not a click");
  // When the platform cannot tell the frame, the cause has to make up for it: unknown with link or
  // form is handed out, unknown with other is not. A known top frame with other passes.
  if (request.frame == Frame::unknown && request.cause == Cause::other) return refuse("not a link the user followed");
  return Address::hand_out;
}

// Only the address goes through printable, which replaces control characters and cuts it at 300
// bytes; `how` and `why` are inserted as they are and should be short fixed texts.
std::string refused_navigation_line(std::string_view how, std::string_view uri, std::string_view why) {
  return "navigation refused (" + std::string(how) + "): " + printable(uri) + " (" + std::string(why) + ")";
}

// The exact bytes a message must begin with: for the key "ab" this is {"key":"ab", with the comma,
// 12 bytes. The key is not escaped, so it must hold no quote, backslash or control character;
// otherwise JSON.stringify in the scripts would spell it differently and no message would match.
std::string key_head(std::string_view key) { return "{\"key\":\"" + std::string(key) + "\","; }

namespace {

// Compared in full whatever the first difference, so the time taken says
// nothing about the key.
bool same_bytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // A differing bit, once set in diff, is not cleared by later bytes, so zero at the end means
  // that all bytes matched.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

constexpr const char* kNoKey = "without the invoke key";

}  // namespace

// Compares raw text before any parsing, so a message with a space after the brace or with another
// member first is refused, even if its JSON holds the right key.
bool starts_with_key(std::string_view text, std::string_view key) {
  // Without this, an unset key would match any text that begins with an empty key member.
  if (key.empty()) return false;
  std::string head = key_head(key);
  return text.size() >= head.size() && same_bytes(text.substr(0, head.size()), head);
}

// Maps the address of a route's "index.txt" to the route's page: a key of "/settings/index.txt"
// asked for with "?x=1" becomes the origin followed by "/settings/?x=1". Any other address, and
// any foreign one, gives nullopt.
std::optional<std::string> payload_page(std::string_view uri, const Origin& origin) {
  if (!is_own_origin(uri, origin)) return std::nullopt;
  auto parts = split_uri(uri);
  // The path as the asset table reads it: escapes decoded, a backslash a separator,
  // empty and "." components and a trailing "/" dropped.
  std::string key = assets::normalize_key(assets::percent_decode(parts->path));
  constexpr std::string_view kPayload = "/index.txt";
  // The suffix includes its slash, so a file such as "/myindex.txt" does not match.
  if (!key.ends_with(kPayload)) return std::nullopt;
  std::string out = std::string(origin.scheme) + "://" + std::string(origin.host);
  // The route's folder, escaped again where a path needs it.
  constexpr std::string_view kKept = "-._~!$&'()*+,;=:@/";
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The + 1 keeps the slash that begins the suffix: of the 19 characters of "/settings/index.txt"
  // the first 10, "/settings/", remain. For "/index.txt" that leaves "/".
  for (char c : std::string_view(key).substr(0, key.size() - kPayload.size() + 1)) {
    auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
        kKept.find(c) != std::string_view::npos) {
      out.push_back(c);
    } else {
      // Escapes byte by byte, so a space becomes %20 and a two-byte UTF-8 character becomes two
      // escapes. A literal "%" is not among the kept characters and becomes %25, which keeps the
      // decoded name intact on the next reading.
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
  // Taken from the address as it was written, not from the decoded key, so the query and fragment
  // keep their own escapes.
  if (std::size_t rest = uri.find_first_of("?#"); rest != std::string_view::npos) out.append(uri.substr(rest));
  return out;
}

std::optional<std::string> page_instead(const NavigationRequest& request, const Origin& origin) {
  // An unknown frame is treated like an inner one here: only a navigation known to replace the
  // whole page is redirected to the route's page.
  if (request.frame != Frame::top) return std::nullopt;
  return payload_page(request.uri, origin);
}

// Checks a message in order of cost: origin, size, key, then the JSON. With with_id the message
// must carry an id, which the answer is matched by; without it an id in the text is ignored. On
// refusal the reason goes to `why` if that is not null.
std::optional<Message> accept_message(std::string_view page_uri, std::string_view json_text, const Origin& origin,
                                      std::string_view key, bool with_id, std::string* why, std::size_t most) {
  auto refuse = [&](const char* reason) -> std::optional<Message> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!is_own_origin(page_uri, origin)) return refuse(kForeignPage);
  // `most` can lower the limit for one channel but cannot raise it above kMaxMessageBytes.
  if (json_text.size() > std::min(most, kMaxMessageBytes)) return refuse(kTooLong);
  if (!starts_with_key(json_text, key)) return refuse(kNoKey);
  std::optional<std::string> id;
  std::optional<IncomingCall> in = parse_bridge_message(json_text, kMaxArrayLength, &id);
  if (!in) return refuse(kMalformed);
  Message m;
  if (with_id) {
    // An id has 1 to 64 bytes. It is sent back in the answer, so a missing, empty or very long one
    // is treated as malformed.
    if (!id || id->empty() || id->size() > 64) return refuse(kMalformed);
    m.id = std::move(*id);
  }
  // Set here and not read from the message, since the origin test above is what establishes it.
  in->call.local = true;
  m.in = std::move(*in);
  return m;
}

namespace {

// The text and the bytes of a posted body: a 4-byte big-endian length, the
// text, the bytes.
bool split_posted(std::string_view body, std::string_view& text, std::string_view& raw) {
  // Both views point into `body`, so the body must outlive them. An empty `raw` is valid and means
  // that the text fills the rest of the body.
  if (body.size() < 4) return false;
  std::size_t n = 0;
  // Each round shifts the earlier bytes up by 8 bits: 00 00 01 02 gives 1 * 256 + 2 = 258. The
  // cast keeps bytes from 0x80 upward from being sign-extended.
  for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(body[i]);
  // Compared with what is left after the prefix instead of computing 4 + n, which could wrap where
  // size_t has 32 bits. The subtraction itself cannot wrap after the test above.
  if (n > body.size() - 4) return false;
  text = body.substr(4, n);
  raw = body.substr(4 + n);
  return true;
}

}  // namespace

// How many leading bytes posted_head_ok needs: the length prefix plus the key's head without its
// final comma. For the key "ab" that is 4 + 12 - 1 = 15.
std::size_t posted_head_bytes(std::string_view key) { return 4 + key_head(key).size() - 1; }

// Needs just the first posted_head_bytes of a body, so it can run before the rest is at hand. The
// length prefix is skipped here and judged later by split_posted.
bool posted_head_ok(std::string_view head, std::string_view key) {
  // The text's start: the key, then "," (a call) or "}" (a part).
  std::string want = key_head(key);
  want.pop_back();
  return !key.empty() && head.size() >= 4 + want.size() && same_bytes(head.substr(4, want.size()), want);
}

// Takes one piece of a large upload, whose text must be the key object and nothing else. The
// result is a view into `body`, to be copied (as PostedParts::add does) before the body goes away.
// An empty piece is refused.
std::optional<std::string_view> accept_posted_part(std::string_view page_uri, std::string_view body,
                                                   const Origin& origin, std::string_view key) {
  // The 4096 bytes on top of a full part leave room for the length prefix and the key's text.
  if (!is_own_origin(page_uri, origin) || body.size() > kBridgePartBytes + 4096) return std::nullopt;
  if (!posted_head_ok(body, key)) return std::nullopt;
  std::string_view text, raw;
  if (!split_posted(body, text, raw) || raw.empty()) return std::nullopt;
  // Nothing but the key.
  std::string want = key_head(key);
  // Turns the head into a complete object: for the key "ab" it becomes {"key":"ab"}, which is what
  // the script's stringify writes for a message holding just the key.
  want.back() = '}';
  if (!same_bytes(text, want)) return std::nullopt;
  return raw;
}

// Appends a piece to the named upload, starting one if the name is new. Pieces carry no position,
// so they must arrive in order; the scripts ensure this by waiting for each answer before they
// post the next piece. Returns false when nothing of the upload is kept.
bool PostedParts::add(std::string_view upload, std::string_view bytes) {
  if (upload.empty()) return false;
  auto it = std::find_if(uploads_.begin(), uploads_.end(), [&](const auto& u) { return u.first == upload; });
  if (it == uploads_.end()) {
    // New uploads go to the end, so the first entry is the one started longest ago; it gives way
    // to let the new one in, and its pieces are lost.
    if (uploads_.size() >= kMaxUploads) uploads_.erase(uploads_.begin());
    uploads_.emplace_back(std::string(upload), std::string());
    // Looked up again because adding or erasing an element can invalidate the earlier iterator.
    it = uploads_.end() - 1;
  }
  // An upload that grows past the limit is dropped whole, including the pieces already stored, so
  // its memory is released at once and no truncated data is left for take.
  if (it->second.size() + bytes.size() > kMaxArrayLength) {
    uploads_.erase(it);
    return false;
  }
  it->second.append(bytes);
  return true;
}

// Hands over the collected bytes and forgets the upload, so a second call with the same name gives
// an empty string, as an unknown name does.
std::string PostedParts::take(std::string_view upload) {
  std::string out;
  auto it = std::find_if(uploads_.begin(), uploads_.end(), [&](const auto& u) { return u.first == upload; });
  if (it == uploads_.end()) return out;
  // Swapping moves the buffer out without copying what may be a large upload.
  out.swap(it->second);
  uploads_.erase(it);
  return out;
}

// Returns the first matching value as written, without decoding escapes: for "part",
// "/x?part=a-1&y=2#z" gives "a-1". The upload names the scripts make consist of letters, digits
// and hyphens, which need no escapes. A missing name and an empty value both give an empty string.
std::string query_value(std::string_view uri, std::string_view name) {
  std::size_t q = uri.find('?');
  if (q == std::string_view::npos) return {};
  std::string_view query = uri.substr(q + 1);
  if (std::size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    // The size test keeps the index in range, and the "=" test keeps "partial=1" from matching the
    // name "part".
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
      return std::string(pair.substr(name.size() + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return {};
}

// Reads a call posted as text plus raw bytes. The text passes through accept_message like a
// channel message; then `before` (the pieces posted earlier) and the bytes of this body are
// joined, in that order, into args["data"]. No id is needed, because the answer returns on the
// same request.
std::optional<Message> accept_posted_message(std::string_view page_uri, std::string_view body, const Origin& origin,
                                             std::string_view key, std::string* why, std::string_view before) {
  auto refuse = [&](const char* reason) -> std::optional<Message> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!is_own_origin(page_uri, origin)) return refuse(kForeignPage);
  if (body.size() > kMaxMessageBytes) return refuse(kTooLong);
  // Tested before the length prefix is used, so a body without the key is reported as such even if
  // its framing is broken too.
  if (!posted_head_ok(body, key)) return refuse(kNoKey);
  std::string_view text, raw;
  if (!split_posted(body, text, raw)) return refuse(kMalformed);
  std::optional<Message> m = accept_message(page_uri, text, origin, key, /*with_id=*/false, why);
  // Covers two cases: a refusal, whose reason accept_message has already stored, and a call
  // without bytes, whose args stay as the text gave them, with or without a "data" member.
  if (!m || (raw.empty() && before.empty())) return m;
  // The bytes are the "data" member of args, which the text must not also
  // carry.
  Json& args = m->in.call.args;
  // Two sources for "data" would leave it open which one the command sees, so the message is
  // refused instead of one overwriting the other.
  if (!args.is_object() || args.contains("data")) return refuse(kMalformed);
  std::size_t length = before.size() + raw.size();
  if (length > kMaxArrayLength) {
    // Data over the limit does not refuse the message: the call goes on with an empty array and
    // the real length in `overlong`, so that the length can still be reported.
    args["data"] = Json::array();
    m->in.call.overlong["data"] = length;
  } else {
    Json b = Json::binary({});
    // Reserving the full length first means that the two copies below cause no second allocation.
    b.get_binary().reserve(length);
    b.get_binary().assign(before.begin(), before.end());
    b.get_binary().insert(b.get_binary().end(), raw.begin(), raw.end());
    args["data"] = std::move(b);
  }
  return m;
}

// Picks the wording by the text of `why`, compared as characters and not as pointers. The page's
// address is shown only for a foreign page, and then through printable; a reason not listed here
// falls through to the malformed line.
std::string dropped_message_line(std::string_view page_uri, std::size_t message_bytes, std::string_view why) {
  if (why == kForeignPage)
    return "bridge: a message from " + printable(page_uri.empty() ? "(no page)" : page_uri) + " was dropped: " +
           std::string(why);
  if (why == kTooLong)
    return "bridge: a message of " + std::to_string(message_bytes) + " bytes was dropped: more than the bridge carries";
  if (why == kNoKey) return "bridge: a message without the invoke key was dropped";
  return "bridge: a malformed message was dropped";
}

namespace {

// Characters of UTF-8 text: the bytes that start one.
std::size_t characters(std::string_view s) {
  std::size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted, so the two bytes C3 A9
  // count as one.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

// Reads a notification request from the script world. Size and key are tested on the raw text
// before parsing; a missing text or id leaves the field at its default, while one of the wrong
// type refuses the whole request.
std::optional<PageRequest> read_page_request(std::string_view text, std::string_view key) {
  // The script world writes the text; its length in bytes is at most three
  // times its length in characters.
  if (text.size() > 3 * kLargestPageRequestText || !starts_with_key(text, key)) return std::nullopt;
  // Shallow: a request is one object of texts and a number.
  Json v = Json::parse(
      text, [](int depth, Json::parse_event_t, Json&) { return depth <= 1; }, /*allow_exceptions=*/false);
  // With exceptions off, a parse error gives a discarded value, which is not an object, so broken
  // JSON ends here as well.
  if (!v.is_object()) return std::nullopt;
  auto text_of = [&](const char* name, std::string& out) {
    auto it = v.find(name);
    if (it == v.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  PageRequest r;
  // Read for its type alone; its value was already matched against the key at the start of the
  // text.
  std::string sent_key;
  if (!text_of("key", sent_key) || !text_of("op", r.op) || !text_of("title", r.title) || !text_of("body", r.body))
    return std::nullopt;
  if (auto id = v.find("id"); id != v.end()) {
    // Refuses negative and fractional numbers, and values above 4294967295, which the cast below
    // would otherwise cut to a different id.
    if (!id->is_number_unsigned() || id->get<std::uint64_t>() > 0xFFFFFFFFu) return std::nullopt;
    r.id = static_cast<std::uint32_t>(id->get<std::uint64_t>());
  }
  // Also refuses a request without "op", which leaves the text empty.
  if (r.op != "show" && r.op != "wait" && r.op != "close" && r.op != "drop-not-taken") return std::nullopt;
  // The limits are in characters, so a title in a script that takes three bytes per character may
  // be as long as an ASCII one.
  if (characters(r.title) > kLongestNotificationTitle || characters(r.body) > kLongestNotificationBody)
    return std::nullopt;
  return r;
}

// Builds the envelope the scripts settle a call with: id "7", ok true and value 1 give
// {"id":"7","ok":true,"value":1}. When ok is false, `value` goes under "error", which the script
// throws.
std::string answer_message(std::string_view id, bool ok, const Json& value) {
  Json envelope = {{"id", std::string(id)}, {"ok", ok}};
  envelope[ok ? "value" : "error"] = value;
  // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw and
  // leave the page's promise without an answer.
  return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Gives the body of a function that invoke_core runs once to obtain `send`; returning null there
// means that no bridge is set up. text() is called without an id because postMessage itself
// returns the promise of the answer. `handler` is spliced in as a property name, so it must be a
// plain script identifier.
std::string webkit_channel(std::string_view handler) {
  // The handler's reply is the answer envelope itself.
  return R"JS(var handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.)JS" +
         std::string(handler) + R"JS(;
    if (!handler) return null;
    return function (text) { return handler.postMessage(text()); };)JS";
}

// The same contract as webkit_channel, for a host whose postMessage returns nothing. Each call
// gets a counter as its id, sent as a string to match answer_message, and its resolver waits in
// `pending`. An entry is removed before it is settled, so a repeated or unknown answer has no
// effect.
std::string webview_channel() {
  // Answers come back as messages carrying the call's id.
  return R"JS(var channel = window.chrome && window.chrome.webview;
    if (!channel) return null;
    var pending = new Map();
    var next = 0;
    channel.addEventListener("message", function (e) {
      var r = e.data;
      if (!r || typeof r.id !== "string" || !pending.has(r.id)) return;
      var settle = pending.get(r.id);
      pending.delete(r.id);
      settle(r);
    });
    return function (text) {
      var id = String(++next);
      return new Promise(function (resolve) {
        pending.set(id, resolve);
        channel.postMessage(text(id));
      });
    };)JS";
}

namespace {

// Has no trailing slash, so it equals window.location.origin as the guard compares it and can be
// followed directly by a path.
std::string own_origin(const Origin& origin) { return std::string(origin.scheme) + "://" + std::string(origin.host); }

// The invoke object's work, in a function scope of its own: it defines
// invoke(cmd, args) over the channel, with the key in its closure.
std::string invoke_core(const std::string& invoke_key, const Origin& origin, std::string_view channel,
                        std::string_view post_path) {
  // The script picks a route for each call: print_raw, a Uint8Array in args.data, or text longer
  // than kLargestHandlerText is posted by fetch; the rest goes through the channel. With an empty
  // post_path, postTo is empty and the channel carries everything. The text must sit inside a
  // function, as its "if (!send) return" leaves the caller's wrapper. The key goes between quotes
  // unescaped, under the same rule as in key_head.
  const std::string own = own_origin(origin);
  // The message goes out as one JSON text whose first member is the key:
  // the shell reads a text without holding its window (a structured value
  // would be rebuilt there element by element) and looks for the key before
  // it reads anything else.
  return R"JS(
  var send = (function () {
    )JS" + std::string(channel) + R"JS(
  })();
  if (!send) return;
  var key = ")JS" + invoke_key + R"JS(";
  var postTo = ")JS" + (post_path.empty() ? std::string() : own + std::string(post_path)) + R"JS(";
  var largest = )JS" + std::to_string(kLargestHandlerText) + R"JS(;
  var partBytes = )JS" + std::to_string(kBridgePartBytes) + R"JS(;
  // Uploads of several devices go side by side; their names differ from
  // those of any page before this one.
  var uploadTag = Math.random().toString(36).slice(2, 10);
  var uploads = 0;
  // Taken before any of the page's own scripts run: the key never passes
  // through a function the page has put in their place.
  var fetchOwn = typeof window.fetch === "function" ? window.fetch.bind(window) : null;
  var stringify = JSON.stringify;
  var Encoder = window.TextEncoder;
  var Bytes = Uint8Array;
  var tagOf = Object.prototype.toString;
  var isView = ArrayBuffer.isView;
  // A Uint8Array of any realm (one cloned from the page's world is of this
  // world, but the test does not depend on it).
  function isBytes(a) { return isView(a) && tagOf.call(a) === "[object Uint8Array]"; }
  // A byte array sent as it is: a Uint8Array, or an array whose every
  // element is a whole number 0..255.
  function byteArray(a) {
    if (isBytes(a)) return a.length > 0 ? a : null;
    if (!Array.isArray(a) || a.length === 0) return null;
    for (var i = 0; i < a.length; ++i) {
      var v = a[i];
      if (typeof v !== "number" || !(v >= 0 && v <= 255) || Math.floor(v) !== v) return null;
    }
    return Bytes.from(a);
  }
  function isArgs(args) {
    return args !== null && typeof args === "object" && !Array.isArray(args) && !ArrayBuffer.isView(args);
  }
  // The message as JSON text: a Uint8Array in args.data is written out as
  // the array of numbers it holds.
  function text(message) {
    var args = message.args;
    if (isArgs(args) && isBytes(args.data)) {
      var copy = {};
      Object.keys(args).forEach(function (k) { copy[k] = args[k]; });
      copy.data = Array.from(args.data);
      message = { key: message.key, cmd: message.cmd, args: copy, bytes: message.bytes, id: message.id };
    }
    return stringify(message);
  }
  // Posts the call to the shell's own address: the message's text, then the
  // bytes of args.data when they are a byte array.
  function post(message) {
    var raw = null;
    var args = message.args;
    if (isArgs(args)) {
      raw = byteArray(args.data);
      if (raw) {
        var rest = {};
        Object.keys(args).forEach(function (k) { if (k !== "data") rest[k] = args[k]; });
        message = { key: message.key, cmd: message.cmd, args: rest, bytes: message.bytes };
      }
    }
    if (!raw || raw.length <= partBytes) return postFrame("", message, raw);
    // A large receipt goes ahead in parts, one after another; another
    // receipt's parts may go between them.
    var upload = uploadTag + "-" + String(++uploads);
    var lastAt = Math.floor((raw.length - 1) / partBytes) * partBytes;
    function step(at) {
      if (at >= lastAt) return postFrame("?upload=" + upload, message, raw.subarray(lastAt));
      return postFrame("?part=" + upload, { key: key }, raw.subarray(at, at + partBytes)).then(function (r) {
        if (!r || r.ok !== true) throw "no answer";
        return step(at + partBytes);
      });
    }
    return step(0);
  }
  // One part of an upload the page's world sends in parts, and the call that
  // ends it, with the last part's bytes as args.data.
  var uploadName = /^[a-z0-9-]{1,40}$/;
  function postPart(upload, bytes) {
    if (!postTo || !fetchOwn || !uploadName.test(upload) || !isBytes(bytes) || bytes.length > partBytes)
      return Promise.reject("no answer");
    return postFrame("?part=" + upload, { key: key }, bytes).then(function (r) {
      if (!r || r.ok !== true) throw "no answer";
      return null;
    });
  }
  function postLast(upload, cmd, args) {
    if (!postTo || !fetchOwn || !uploadName.test(upload) || !isArgs(args) || !isBytes(args.data) ||
        args.data.length > partBytes)
      return Promise.reject("no answer");
    var rest = {};
    Object.keys(args).forEach(function (k) { if (k !== "data") rest[k] = args[k]; });
    return postFrame("?upload=" + upload, { key: key, cmd: String(cmd), args: rest, bytes: false }, args.data)
      .then(function (r) {
        if (r && r.ok === true) return r.value;
        throw (r ? r.error : "no answer");
      });
  }
  function postFrame(query, message, raw) {
    var head = new Encoder().encode(text(message));
    var body = new Bytes(4 + head.length + (raw ? raw.length : 0));
    new DataView(body.buffer).setUint32(0, head.length);
    body.set(head, 4);
    if (raw) body.set(raw, 4 + head.length);
    return fetchOwn(postTo + query, { method: "POST", body: body, cache: "no-store", credentials: "omit" })
      .then(function (r) { return r.json(); });
  }
  function invoke(cmd, args) {
    var bytes = false;
    if (args instanceof ArrayBuffer) {
      args = Array.from(new Bytes(args)); bytes = true;
    } else if (ArrayBuffer.isView(args)) {
      args = Array.from(new Bytes(args.buffer, args.byteOffset, args.byteLength)); bytes = true;
    } else if (args === undefined) {
      args = {};
    }
    // The key first: the shell reads it before the rest.
    var message = { key: key, cmd: String(cmd), args: args, bytes: bytes };
    try {
      var answer;
      if (postTo && fetchOwn &&
          (message.cmd === "print_raw" || (isArgs(args) && isBytes(args.data)) || text(message).length > largest)) {
        answer = post(message);
      } else {
        answer = send(function (id) {
          if (id !== undefined) message.id = id;
          return text(message);
        });
      }
      return answer.then(function (r) {
        if (r && r.ok === true) return r.value;
        throw (r ? r.error : "no answer");
      });
    } catch (e) {
      return Promise.reject(e);
    }
  })JS";
}

// The two ends of a link between the page's own scripts and the program's
// script world: events of the top document's window, which no other frame
// can reach. An event's detail crosses from one world to the other as a
// structured clone made in the page's process (a receipt's bytes are copied
// once, not sent anywhere); the key never crosses. The world takes a call by
// cancelling its event, so the page knows at once when a call was not taken
// (a value a clone cannot carry: it is then sent as its JSON would be).
constexpr const char* kLinkOffer = R"JS(
  function offerLink(name, serve) {
    window.addEventListener(name + ":call", function (e) {
      var m = e.detail;
      if (!m || typeof m !== "object" || typeof m.id !== "number") return;
      e.preventDefault();
      var id = m.id;
      serve(m, function (r) {
        r.id = id;
        if (r.ok !== true && typeof r.error !== "string") r.error = String(r.error);
        window.dispatchEvent(new CustomEvent(name + ":answer", { detail: r }));
      });
    });
  })JS";

// The calling end. The resolver is stored before the event is sent, because dispatchEvent runs
// listeners synchronously and an answer may come back during it. put reports whether the other end
// cancelled the event; if not, a JSON copy with the same id is tried once. If that is not taken
// either, the promise resolves with ok false instead of waiting forever.
constexpr const char* kLinkConnect = R"JS(
  function connectLink(name) {
    var next = 0, pending = new Map();
    window.addEventListener(name + ":answer", function (e) {
      var r = e.detail;
      if (!r || typeof r !== "object" || !pending.has(r.id)) return;
      var settle = pending.get(r.id);
      pending.delete(r.id);
      settle(r);
    });
    function put(message) {
      var ev = new CustomEvent(name + ":call", { detail: message, cancelable: true });
      window.dispatchEvent(ev);
      return ev.defaultPrevented;
    }
    return function (message) {
      return new Promise(function (resolve) {
        var id = ++next;
        message.id = id;
        pending.set(id, resolve);
        if (put(message)) return;
        var plain;
        try { plain = JSON.parse(JSON.stringify(message)); } catch (e) { plain = null; }
        if (plain && put(plain)) return;
        pending.delete(id);
        resolve({ ok: false, error: "no answer" });
      });
    };
  })JS";

// Emits a bare return, so it has to stand first inside a function. Each of the three bridge
// scripts starts with it, and in an inner frame or on another origin they define nothing.
std::string top_page_guard(const Origin& origin) {
  return "if (window.top !== window || window.location.origin !== \"" + own_origin(origin) + "\") return;";
}

}  // namespace

// For a page that shares one world with the bridge: the key stays in the closure, and the page
// sees a frozen object with invoke alone. The early exit when the object exists matters, since
// defining a non-configurable property again with a new value would throw.
std::string bridge_script(const std::string& invoke_key, const Origin& origin, std::string_view channel,
                          std::string_view post_path) {
  // The object cannot be replaced.
  return "(function () {\n  " + top_page_guard(origin) + "\n  if (window.__KELVARO__) return;" +
         invoke_core(invoke_key, origin, channel, post_path) + R"JS(
  Object.defineProperty(window, "__KELVARO__", {
    value: Object.freeze({ invoke: invoke }), writable: false, configurable: false, enumerable: false
  });
})();)JS";
}

std::string bridge_world_script(const std::string& invoke_key, const Origin& origin, std::string_view channel,
                                std::string_view post_path) {
  // The half that holds the key and the channel; it defines no object on the window and serves
  // events instead. A message with `part` stores a piece, one with `upload` ends that upload with
  // its call, and any other is a plain call. The link name must equal the one in
  // bridge_page_script, or calls are answered with "no answer".
  return "(function () {\n  " + top_page_guard(origin) + invoke_core(invoke_key, origin, channel, post_path) +
         kLinkOffer + R"JS(
  offerLink("__kelvaro_bridge", function (m, reply) {
    var answer = typeof m.part === "string" ? postPart(m.part, m.bytes)
      : typeof m.upload === "string" ? postLast(m.upload, m.cmd, m.args)
      : invoke(m.cmd, m.args);
    answer.then(function (value) { reply({ ok: true, value: value }); },
                function (error) { reply({ ok: false, error: error }); });
  });
})();)JS";
}

// The half the page sees: it takes no key and passes calls over the link to bridge_world_script.
// With pieces of 4 bytes, 10 bytes of data give lastAt = floor(9 / 4) * 4 = 8: two parts, then the
// call with the last 2 bytes. For 8 bytes lastAt is 4, so the call carries a full piece and not an
// empty one.
std::string bridge_page_script(const Origin& origin) {
  return "(function () {\n  " + top_page_guard(origin) + "\n  if (window.__KELVARO__) return;" + kLinkConnect +
         R"JS(
  var call = connectLink("__kelvaro_bridge");
  // A quarter of what the shell takes in one part: a piece is cloned and
  // copied twice on the page's thread.
  var partBytes = )JS" + std::to_string(kBridgePartBytes / 4) + R"JS(;
  var uploadTag = Math.random().toString(36).slice(2, 10);
  var uploads = 0;
  var tagOf = Object.prototype.toString;
  var isView = ArrayBuffer.isView;
  function isBytes(a) { return isView(a) && tagOf.call(a) === "[object Uint8Array]"; }
  function ask(m) {
    return call(m).then(function (r) {
      if (r && r.ok === true) return r.value;
      throw (r ? r.error : "no answer");
    });
  }
  // The next task: keys typed meanwhile are taken between two parts.
  function later() { return new Promise(function (resolve) { setTimeout(resolve, 0); }); }
  function invoke(cmd, args) {
    var data = args !== null && typeof args === "object" && !Array.isArray(args) && !isView(args) ? args.data : null;
    if (!isBytes(data) || data.length <= partBytes) return ask({ cmd: String(cmd), args: args });
    // A large receipt's bytes go to the program's world in parts, each
    // copied in a task of its own (a clone of a view would copy all of its
    // buffer), and on to the shell from there.
    var upload = uploadTag + "-" + String(++uploads);
    var lastAt = Math.floor((data.length - 1) / partBytes) * partBytes;
    function step(at) {
      if (at >= lastAt) {
        var rest = {};
        Object.keys(args).forEach(function (k) { if (k !== "data") rest[k] = args[k]; });
        rest.data = data.slice(lastAt);
        return ask({ cmd: String(cmd), args: rest, upload: upload });
      }
      return ask({ part: upload, bytes: data.slice(at, at + partBytes) }).then(later).then(function () {
        return step(at + partBytes);
      });
    }
    try {
      return step(0);
    } catch (e) {
      return Promise.reject(e);
    }
  }
  Object.defineProperty(window, "__KELVARO__", {
    value: Object.freeze({ invoke: invoke }), writable: false, configurable: false, enumerable: false
  });
})();)JS";
}

// Each of these two texts just declares a function, offerLink or connectLink. The script that
// includes it must call that function, with the same name at both ends.
std::string link_offer_js() { return kLinkOffer; }
std::string link_connect_js() { return kLinkConnect; }

}  // namespace kelvaro::fw::web
