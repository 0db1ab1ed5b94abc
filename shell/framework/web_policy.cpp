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

std::string bridge_script(const std::string& invoke_key, const Origin& origin, std::string_view channel) {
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
      return send(function (id) {
        if (id !== undefined) message.id = id;
        return JSON.stringify(message);
      }).then(function (r) {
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
