#include "framework/web_policy.hpp"

#include "assets/serve.hpp"
#include "framework/bridge_message.hpp"
#include "framework/printable.hpp"

namespace kelvaro::fw::web {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

// Why a request or a message was not taken.
constexpr const char* kNoSuchAddress = "no such address";
constexpr const char* kAssetNotFound = "asset not found";
constexpr const char* kForeignPage = "not the app's own origin";
constexpr const char* kTooLong = "more than the bridge carries";
constexpr const char* kMalformed = "malformed message";

}  // namespace

std::optional<UriParts> split_uri(std::string_view uri) {
  std::string scheme = desktop::scheme_of(uri);
  if (scheme.empty()) return std::nullopt;
  UriParts out;
  out.scheme = scheme;
  std::string_view rest = uri.substr(scheme.size() + 1);
  // Query and fragment are not part of the path.
  if (std::size_t end = rest.find_first_of("?#"); end != std::string_view::npos) rest = rest.substr(0, end);
  if (rest.starts_with("//")) {
    out.has_authority = true;
    rest.remove_prefix(2);
    std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      out.has_user = true;
      authority = authority.substr(at + 1);
    }
    // A port follows the last colon outside brackets.
    std::size_t bracket = authority.rfind(']');
    std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
      out.has_port = true;
      authority = authority.substr(0, colon);
    }
    // Characters no host may hold (a ";" or "\" would end it in some parsers).
    if (authority.find_first_of(";\\ %") != std::string_view::npos) return std::nullopt;
    out.host = lowered(authority);
  }
  out.path = std::string(rest);
  return out;
}

bool is_own_origin(std::string_view uri, const Origin& origin) {
  auto parts = split_uri(uri);
  return parts && parts->has_authority && parts->scheme == origin.scheme && parts->host == origin.host &&
         !parts->has_port && !parts->has_user;
}

std::optional<assets::Response> serve_request(const assets::AssetTable& table, std::string_view uri,
                                              const Origin& origin, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<assets::Response> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!is_own_origin(uri, origin)) return refuse(kNoSuchAddress);
  auto parts = split_uri(uri);
  std::optional<assets::Response> res = assets::serve(table, parts->path.empty() ? "/" : parts->path);
  if (!res) return refuse(kAssetNotFound);
  return res;
}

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

desktop::Address navigation(const NavigationRequest& request, const Origin& origin, std::string* why) {
  using desktop::Address;
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return Address::refuse;
  };
  Address where = navigation(request.uri, origin);
  if (where == Address::stay) return where;
  if (where == Address::refuse) return refuse("no address the window hands out");
  if (request.frame == Frame::inner) return refuse("from a frame inside the page");
  switch (request.cause) {
    case Cause::redirect: return refuse("a redirect");
    case Cause::reload:
    case Cause::back_forward: return refuse("not a click");
    case Cause::link:
    case Cause::form:
    case Cause::other: break;
  }
  if (!request.user_gesture) return refuse("not a click");
  if (request.frame == Frame::unknown && request.cause == Cause::other) return refuse("not a link the user followed");
  return Address::hand_out;
}

std::string refused_navigation_line(std::string_view how, std::string_view uri, std::string_view why) {
  return "navigation refused (" + std::string(how) + "): " + printable(uri) + " (" + std::string(why) + ")";
}

std::optional<std::string> payload_page(std::string_view uri, const Origin& origin) {
  if (!is_own_origin(uri, origin)) return std::nullopt;
  auto parts = split_uri(uri);
  // The path as the asset table reads it: escapes decoded, a backslash a separator,
  // empty and "." components and a trailing "/" dropped.
  std::string key = assets::normalize_key(assets::percent_decode(parts->path));
  constexpr std::string_view kPayload = "/index.txt";
  if (!key.ends_with(kPayload)) return std::nullopt;
  std::string out = std::string(origin.scheme) + "://" + std::string(origin.host);
  // The route's folder, escaped again where a path needs it.
  constexpr std::string_view kKept = "-._~!$&'()*+,;=:@/";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : std::string_view(key).substr(0, key.size() - kPayload.size() + 1)) {
    auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
        kKept.find(c) != std::string_view::npos) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
  if (std::size_t rest = uri.find_first_of("?#"); rest != std::string_view::npos) out.append(uri.substr(rest));
  return out;
}

std::optional<std::string> page_instead(const NavigationRequest& request, const Origin& origin) {
  if (request.frame != Frame::top) return std::nullopt;
  return payload_page(request.uri, origin);
}

std::optional<Message> accept_message(std::string_view page_uri, std::string_view json_text, const Origin& origin,
                                      bool with_id, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<Message> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!is_own_origin(page_uri, origin)) return refuse(kForeignPage);
  if (json_text.size() > kMaxMessageBytes) return refuse(kTooLong);
  std::optional<std::string> id;
  std::optional<IncomingCall> in = parse_bridge_message(json_text, kMaxArrayLength, &id);
  if (!in) return refuse(kMalformed);
  Message m;
  if (with_id) {
    if (!id || id->empty() || id->size() > 64) return refuse(kMalformed);
    m.id = std::move(*id);
  }
  in->call.local = true;
  m.in = std::move(*in);
  return m;
}

namespace {

// The text and the bytes of a posted body: a 4-byte big-endian length, the
// text, the bytes.
bool split_posted(std::string_view body, std::string_view& text, std::string_view& raw) {
  if (body.size() < 4) return false;
  std::size_t n = 0;
  for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(body[i]);
  if (n > body.size() - 4) return false;
  text = body.substr(4, n);
  raw = body.substr(4 + n);
  return true;
}

}  // namespace

std::optional<std::string_view> accept_posted_part(std::string_view page_uri, std::string_view body,
                                                   const Origin& origin, std::string_view key) {
  if (!is_own_origin(page_uri, origin) || body.size() > kBridgePartBytes + 4096) return std::nullopt;
  std::string_view text, raw;
  if (!split_posted(body, text, raw) || raw.empty()) return std::nullopt;
  Json header = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!header.is_object() || header.size() != 1 || !header.contains("key") || !header["key"].is_string())
    return std::nullopt;
  const std::string& sent = header["key"].get_ref<const std::string&>();
  // Compared in full whatever the first difference.
  if (key.empty() || sent.size() != key.size()) return std::nullopt;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < key.size(); ++i) diff |= static_cast<unsigned char>(sent[i] ^ key[i]);
  if (diff != 0) return std::nullopt;
  return raw;
}

bool PostedParts::add(std::string_view upload, std::string_view bytes) {
  if (upload != upload_) {
    upload_ = std::string(upload);
    std::string().swap(bytes_);
  }
  if (upload_.empty() || bytes_.size() + bytes.size() > kMaxArrayLength) {
    upload_.clear();
    std::string().swap(bytes_);
    return false;
  }
  bytes_.append(bytes);
  return true;
}

std::string PostedParts::take(std::string_view upload) {
  std::string out;
  if (!upload.empty() && upload == upload_) out.swap(bytes_);
  upload_.clear();
  std::string().swap(bytes_);
  return out;
}

std::string query_value(std::string_view uri, std::string_view name) {
  std::size_t q = uri.find('?');
  if (q == std::string_view::npos) return {};
  std::string_view query = uri.substr(q + 1);
  if (std::size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
      return std::string(pair.substr(name.size() + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return {};
}

std::optional<Message> accept_posted_message(std::string_view page_uri, std::string_view body, const Origin& origin,
                                             std::string* why, std::string_view before) {
  auto refuse = [&](const char* reason) -> std::optional<Message> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!is_own_origin(page_uri, origin)) return refuse(kForeignPage);
  if (body.size() > kMaxMessageBytes) return refuse(kTooLong);
  std::string_view text, raw;
  if (!split_posted(body, text, raw)) return refuse(kMalformed);
  std::optional<Message> m = accept_message(page_uri, text, origin, /*with_id=*/false, why);
  if (!m || (raw.empty() && before.empty())) return m;
  // The bytes are the "data" member of args, which the text must not also
  // carry.
  Json& args = m->in.call.args;
  if (!args.is_object() || args.contains("data")) return refuse(kMalformed);
  std::size_t length = before.size() + raw.size();
  if (length > kMaxArrayLength) {
    args["data"] = Json::array();
    m->in.call.overlong["data"] = length;
  } else {
    Json b = Json::binary({});
    b.get_binary().reserve(length);
    b.get_binary().assign(before.begin(), before.end());
    b.get_binary().insert(b.get_binary().end(), raw.begin(), raw.end());
    args["data"] = std::move(b);
  }
  return m;
}

std::string dropped_message_line(std::string_view page_uri, std::size_t message_bytes, std::string_view why) {
  if (why == kForeignPage)
    return "bridge: a message from " + printable(page_uri.empty() ? "(no page)" : page_uri) + " was dropped: " +
           std::string(why);
  if (why == kTooLong)
    return "bridge: a message of " + std::to_string(message_bytes) + " bytes was dropped: more than " +
           std::to_string(kMaxMessageBytes) + " bytes";
  return "bridge: a malformed message was dropped";
}

std::string answer_message(std::string_view id, bool ok, const Json& value) {
  Json envelope = {{"id", std::string(id)}, {"ok", ok}};
  envelope[ok ? "value" : "error"] = value;
  return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string webkit_channel(std::string_view handler) {
  // The handler's reply is the answer envelope itself.
  return R"JS(var handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.)JS" +
         std::string(handler) + R"JS(;
    if (!handler) return null;
    return function (text) { return handler.postMessage(text()); };)JS";
}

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

std::string bridge_script(const std::string& invoke_key, const Origin& origin, std::string_view channel,
                          std::string_view post_path) {
  const std::string own = std::string(origin.scheme) + "://" + std::string(origin.host);
  // The key lives only in this closure; the object cannot be replaced. The
  // message goes out as one JSON text: the shell reads a text without
  // holding its window, where a structured value would be rebuilt there
  // element by element.
  return R"JS((function () {
  if (window.top !== window || window.__KELVARO__ || window.location.origin !== ")JS" + own + R"JS(") return;
  var send = (function () {
    )JS" + std::string(channel) + R"JS(
  })();
  if (!send) return;
  var key = ")JS" + invoke_key + R"JS(";
  var postTo = ")JS" + (post_path.empty() ? std::string() : own + std::string(post_path)) + R"JS(";
  var largest = 65536;
  var partBytes = )JS" + std::to_string(kBridgePartBytes) + R"JS(;
  var uploads = 0;
  var uploading = Promise.resolve();
  // Taken before any of the page's own scripts run: the key never passes
  // through a function the page has put in their place.
  var fetchOwn = typeof window.fetch === "function" ? window.fetch.bind(window) : null;
  var stringify = JSON.stringify;
  var Encoder = window.TextEncoder;
  // A byte array sent as it is: every element a whole number 0..255.
  function byteArray(a) {
    if (!Array.isArray(a) || a.length === 0) return null;
    for (var i = 0; i < a.length; ++i) {
      var v = a[i];
      if (typeof v !== "number" || !(v >= 0 && v <= 255) || Math.floor(v) !== v) return null;
    }
    return Uint8Array.from(a);
  }
  // Posts the call to the shell's own address: the message's text, then the
  // bytes of args.data when they are a byte array.
  function post(message) {
    var raw = null;
    var args = message.args;
    if (args && typeof args === "object" && !Array.isArray(args) && !ArrayBuffer.isView(args)) {
      raw = byteArray(args.data);
      if (raw) {
        var rest = {};
        Object.keys(args).forEach(function (k) { if (k !== "data") rest[k] = args[k]; });
        message = { cmd: message.cmd, args: rest, key: message.key, bytes: message.bytes };
      }
    }
    if (!raw || raw.length <= partBytes) return postFrame("", message, raw);
    // A large receipt goes ahead in parts, one upload after another.
    var upload = String(++uploads);
    var lastAt = Math.floor((raw.length - 1) / partBytes) * partBytes;
    function step(at) {
      if (at >= lastAt) return postFrame("?upload=" + upload, message, raw.subarray(lastAt));
      return postFrame("?part=" + upload, { key: key }, raw.subarray(at, at + partBytes)).then(function (r) {
        if (!r || r.ok !== true) throw "no answer";
        return step(at + partBytes);
      });
    }
    var run = function () { return step(0); };
    var answer = uploading.then(run, run);
    uploading = answer.then(function () {}, function () {});
    return answer;
  }
  function postFrame(query, message, raw) {
    var text = new Encoder().encode(stringify(message));
    var body = new Uint8Array(4 + text.length + (raw ? raw.length : 0));
    new DataView(body.buffer).setUint32(0, text.length);
    body.set(text, 4);
    if (raw) body.set(raw, 4 + text.length);
    return fetchOwn(postTo + query, { method: "POST", body: body, cache: "no-store", credentials: "omit" })
      .then(function (r) { return r.json(); });
  }
  function invoke(cmd, args) {
    var bytes = false;
    if (args instanceof ArrayBuffer) {
      args = Array.from(new Uint8Array(args)); bytes = true;
    } else if (ArrayBuffer.isView(args)) {
      args = Array.from(new Uint8Array(args.buffer, args.byteOffset, args.byteLength)); bytes = true;
    } else if (args === undefined) {
      args = {};
    }
    var message = { cmd: String(cmd), args: args, key: key, bytes: bytes };
    try {
      var answer;
      if (postTo && fetchOwn && (message.cmd === "print_raw" || stringify(message).length > largest)) {
        answer = post(message);
      } else {
        answer = send(function (id) {
          if (id !== undefined) message.id = id;
          return stringify(message);
        });
      }
      return answer.then(function (r) {
        if (r && r.ok === true) return r.value;
        throw (r ? r.error : "no answer");
      });
    } catch (e) {
      return Promise.reject(e);
    }
  }
  Object.defineProperty(window, "__KELVARO__", {
    value: Object.freeze({ invoke: invoke }), writable: false, configurable: false, enumerable: false
  });
})();)JS";
}

}  // namespace kelvaro::fw::web
