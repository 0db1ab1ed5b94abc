#include "platform/linux/gtk_bridge.hpp"

#include <iostream>
#include <memory>
#include <optional>

#include <libsoup/soup.h>

#include "framework/bridge_message.hpp"
#include "framework/message_reader.hpp"
#include "framework/printable.hpp"
#include "framework/web_policy.hpp"
#include "platform/linux/gtk_scheme.hpp"

namespace kelvaro::platform::gtk {
namespace {

using Json = fw::Json;

std::string to_text(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Answers the page through the reply object of one message.
class ReplyResponder final : public fw::Responder {
 public:
  ReplyResponder(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}

  ~ReplyResponder() override {
    if (reply_ != nullptr) webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }

  void resolve(const Json& value) override { send({{"ok", true}, {"value", value}}); }
  void reject(const Json& error) override { send({{"ok", false}, {"error", error}}); }

 private:
  void send(const Json& envelope) {
    if (reply_ == nullptr) return;  // answered already
    std::string text = to_text(envelope);
    JSCValue* value = jsc_value_new_from_json(context_, text.c_str());
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
    webkit_script_message_reply_unref(reply_);
    reply_ = nullptr;
  }

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

// Runs `task` on the window's thread (the default main context), from any
// thread; an exception it raises goes to the fatal-error boundary.
void post_to_window(std::function<void()> task, const std::function<void(std::exception_ptr)>& on_fatal) {
  struct Posted {
    std::function<void()> task;
    std::function<void(std::exception_ptr)> on_fatal;
  };
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer p) -> gboolean {
        auto* posted = static_cast<Posted*>(p);
        try {
          posted->task();
        } catch (...) {
          if (posted->on_fatal) posted->on_fatal(std::current_exception());
        }
        return G_SOURCE_REMOVE;
      },
      new Posted{std::move(task), on_fatal}, [](gpointer p) { delete static_cast<Posted*>(p); });
}

// Answers a call posted to the bridge address with the response to the
// request: the answer envelope as JSON, which the invoke object reads as the
// message handler's reply. A call dropped unanswered fails the request.
class PostResponder final : public fw::Responder {
 public:
  explicit PostResponder(WebKitURISchemeRequest* request)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))) {}

  ~PostResponder() override {
    if (request_ == nullptr) return;
    GError* err = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "the call was not taken");
    webkit_uri_scheme_request_finish_error(request_, err);
    g_error_free(err);
    g_object_unref(request_);
  }

  void resolve(const Json& value) override { send({{"ok", true}, {"value", value}}); }
  void reject(const Json& error) override { send({{"ok", false}, {"error", error}}); }

 private:
  void send(const Json& envelope) {
    if (request_ == nullptr) return;  // answered already
    auto* text = new std::string(to_text(envelope));
    GBytes* bytes = g_bytes_new_with_free_func(
        text->data(), text->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, text);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    webkit_uri_scheme_response_set_content_type(response, "application/json");
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", "application/json");
    soup_message_headers_append(headers, "Cache-Control", "no-store");
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request_, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
    g_object_unref(request_);
    request_ = nullptr;
  }

  WebKitURISchemeRequest* request_;
};

// Takes what the reader made of one call to the handler, on the window's
// thread, answering through `responder`.
std::function<void(fw::web::ReadMessage&&)> deliver_to(BridgeTarget* target,
                                                       std::shared_ptr<fw::Responder> responder) {
  auto deliver = [label = target->window_label, on_call = target->on_call, on_fatal = target->on_fatal,
                  responder = std::move(responder)](fw::web::ReadMessage& read) mutable {
    if (!read.message) {
      std::cerr << fw::web::dropped_message_line(read.page, read.text_bytes, read.why) << std::endl;
      return;
    }
    read.message->in.call.window_label = label;
    read.message->in.call.responder = std::move(responder);
    read.message->in.call.post = [on_fatal](std::function<void()> task) {
      post_to_window(std::move(task), on_fatal);
    };
    on_call(std::move(read.message->in));
  };
  return [deliver = std::move(deliver), on_fatal = target->on_fatal](fw::web::ReadMessage&& read) mutable {
    auto shared = std::make_shared<fw::web::ReadMessage>(std::move(read));
    post_to_window(
        [deliver = std::move(deliver), shared]() mutable {
          try {
                      deliver(*shared);
          } catch (const fw::Json::exception& e) {
            std::cerr << "bridge: a message was dropped: " << fw::printable(e.what()) << std::endl;
          }
        },
        on_fatal);
  };
}

// The length of a text the script world posted, read without converting
// it; nothing for a value that is not text.
std::optional<double> text_length(JSCValue* value) {
  if (!jsc_value_is_string(value)) return std::nullopt;
  JSCValue* length = jsc_value_object_get_property(value, "length");
  std::optional<double> out;
  if (length != nullptr && jsc_value_is_number(length)) out = jsc_value_to_double(length);
  if (length != nullptr) g_object_unref(length);
  return out;
}

// Hands what the program's script world posted to the reader thread at
// once, and delivers the call on the window's thread when it has been read.
// The handler lives in that world only: no frame and no script of the page
// reaches it. Still, it takes only a text (any other value is refused
// without being converted), no longer than the world's script ever sends
// through it (larger calls go by the app scheme), and the reader looks for
// the invoke key before it reads anything else.
gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* target = static_cast<BridgeTarget*>(data);
  try {
    const char* uri = webkit_web_view_get_uri(target->view);
    std::string page = uri != nullptr ? uri : "";
    std::optional<double> length = text_length(value);
    if (!length || *length > static_cast<double>(fw::web::kLargestHandlerText)) {
      std::cerr << "bridge: a message that is not a text of at most " << fw::web::kLargestHandlerText
                << " characters was dropped" << std::endl;
      return TRUE;  // the reply goes unanswered and is released
    }
    auto text = std::make_shared<std::string>();
    if (is_own_origin(page)) {
      char* json = jsc_value_to_string(value);
      if (json != nullptr) *text = json;
      g_free(json);
    }
    // The reply belongs to the window's thread: it is taken here, travels
    // with the message and is released there.
    auto responder = std::make_shared<ReplyResponder>(reply, jsc_value_get_context(value));
    fw::web::read_message(
        page, [text] { return std::move(*text); }, kAppOrigin, target->invoke_key, /*with_id=*/false,
        deliver_to(target, std::move(responder)), 3 * fw::web::kLargestHandlerText);
  } catch (const fw::Json::exception& e) {
    std::cerr << "bridge: a message was dropped: " << fw::printable(e.what()) << std::endl;
  } catch (...) {
    target->on_fatal(std::current_exception());
  }
  return TRUE;
}

// Reads a request body as the reader asks for it.
fw::web::ReadSome stream_reader(GInputStream* stream) {
  if (stream == nullptr) return [](char*, std::size_t) -> std::size_t { return 0; };
  std::shared_ptr<GInputStream> held(stream, [](GInputStream* s) { g_object_unref(s); });
  return [held](char* to, std::size_t n) -> std::size_t {
    gssize got = g_input_stream_read(held.get(), to, n, nullptr, nullptr);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
  };
}

constexpr const char* kBridgeKey = "kelvaro-bridge-target";

}  // namespace

bool take_posted_call(WebKitURISchemeRequest* request) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (path == nullptr || std::string_view(path) != fw::web::kBridgePath) return false;
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  auto* target = view != nullptr ? static_cast<BridgeTarget*>(g_object_get_data(G_OBJECT(view), kBridgeKey)) : nullptr;
  // Only the window's own page posts here, from the main frame, with its
  // own origin; the call itself carries the invoke key.
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* from = headers != nullptr ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  const char* uri = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
  std::string page = uri != nullptr ? uri : "";
  if (method == nullptr || std::string_view(method) != "POST" || target == nullptr || target->view != view ||
      (from != nullptr && std::string_view(from) != kOrigin)) {
    GError* err = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such address");
    webkit_uri_scheme_request_finish_error(request, err);
    g_error_free(err);
    return true;
  }
  try {
    // The body is read on the reader thread, key first: a body without the
    // key is refused after its first bytes, and none is read past what a
    // call carries.
    GInputStream* stream = is_own_origin(page) ? webkit_uri_scheme_request_get_http_body(request) : nullptr;
    fw::web::ReadSome body = stream_reader(stream);
    const char* full = webkit_uri_scheme_request_get_uri(request);
    std::string part = fw::web::query_value(full != nullptr ? full : "", "part");
    std::string upload = fw::web::query_value(full != nullptr ? full : "", "upload");
    auto responder = std::make_shared<PostResponder>(request);
    if (!part.empty()) {
      fw::web::read_posted_part(page, std::move(body), kAppOrigin, target->invoke_key, std::move(part),
                                [responder, on_fatal = target->on_fatal](bool taken) mutable {
                                  // Answered (or failed, when not taken) on the window's thread.
                                  post_to_window(
                                      [responder = std::move(responder), taken]() mutable {
                                        if (taken) responder->resolve(Json(nullptr));
                                        else std::cerr << "bridge: a malformed message was dropped" << std::endl;
                                        responder.reset();
                                      },
                                      on_fatal);
                                });
    } else {
      fw::web::read_posted_message(page, std::move(body), kAppOrigin, target->invoke_key, std::move(upload),
                                   deliver_to(target, std::move(responder)));
    }
  } catch (...) {
    target->on_fatal(std::current_exception());
  }
  return true;
}

std::string bridge_script(const std::string& invoke_key) {
  return fw::web::bridge_world_script(invoke_key, kAppOrigin, fw::web::webkit_channel(kMessageHandler),
                                      fw::web::kBridgePath);
}

void add_top_page_script(WebKitUserContentManager* manager, const std::string& source, const char* world) {
  std::string allow = std::string(kOrigin) + "/*";
  const char* allow_list[] = {allow.c_str(), nullptr};
  WebKitUserScript* script =
      world != nullptr
          ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, allow_list, nullptr)
          : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

void install_bridge(WebKitUserContentManager* manager, const std::string& invoke_key, BridgeTarget* target) {
  target->invoke_key = invoke_key;
  if (target->view != nullptr) g_object_set_data(G_OBJECT(target->view), kBridgeKey, target);
  // The handler and the script that holds the key live in the program's own
  // world; the page gets only invoke(command, args).
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kMessageHandler, kScriptWorld);
  std::string signal = std::string("script-message-with-reply-received::") + kMessageHandler;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), target);
  add_top_page_script(manager, fw::web::bridge_page_script(kAppOrigin), nullptr);
  add_top_page_script(manager, bridge_script(invoke_key), kScriptWorld);
}

}  // namespace kelvaro::platform::gtk
