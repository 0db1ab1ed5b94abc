#include "platform/linux/gtk_bridge.hpp"

#include <iostream>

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

// Hands what a page posted to the reader thread at once, and delivers the
// call on the window's thread when it has been read. The invoke object posts
// the message as one JSON text; any other value is written out as JSON here
// (small: the invoke object never sends one).
gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* target = static_cast<BridgeTarget*>(data);
  try {
    // Every page can reach the message handler, but only the app's own page
    // in the main frame holds the invoke object; the page shown must be ours.
    // What the page posted is its own business: a message the policy does not
    // take is dropped and never ends the program. A page of another origin
    // is dropped before its message is read.
    const char* uri = webkit_web_view_get_uri(target->view);
    std::string page = uri != nullptr ? uri : "";
    auto text = std::make_shared<std::string>();
    if (is_own_origin(page)) {
      char* json = jsc_value_is_string(value) ? jsc_value_to_string(value) : jsc_value_to_json(value, 0);
      if (json != nullptr) *text = json;
      g_free(json);
    }
    // The reply belongs to the window's thread: it is taken here, travels
    // with the message and is released there.
    auto responder = std::make_shared<ReplyResponder>(reply, jsc_value_get_context(value));
    auto deliver = [label = target->window_label, on_call = target->on_call, on_fatal = target->on_fatal,
                    responder](fw::web::ReadMessage& read) mutable {
      if (!read.message) {
        std::cerr << fw::web::dropped_message_line(read.page, read.text_bytes, read.why)
                  << std::endl;
        return;
      }
      read.message->in.call.window_label = label;
      read.message->in.call.responder = std::move(responder);
      read.message->in.call.post = [on_fatal](std::function<void()> task) {
        post_to_window(std::move(task), on_fatal);
      };
      on_call(std::move(read.message->in));
    };
    fw::web::read_message(
        page, [text] { return std::move(*text); }, kAppOrigin, /*with_id=*/false,
        [deliver = std::move(deliver), on_fatal = target->on_fatal](fw::web::ReadMessage&& read) mutable {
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
        });
  } catch (const fw::Json::exception& e) {
    std::cerr << "bridge: a message was dropped: " << fw::printable(e.what()) << std::endl;
  } catch (...) {
    target->on_fatal(std::current_exception());
  }
  return TRUE;
}

}  // namespace

std::string bridge_script(const std::string& invoke_key) {
  return fw::web::bridge_script(invoke_key, kAppOrigin, fw::web::webkit_channel(kMessageHandler));
}

void install_bridge(WebKitUserContentManager* manager, const std::string& invoke_key, BridgeTarget* target) {
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kMessageHandler, nullptr);
  std::string signal = std::string("script-message-with-reply-received::") + kMessageHandler;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), target);

  std::string allow = std::string(kOrigin) + "/*";
  const char* allow_list[] = {allow.c_str(), nullptr};
  std::string source = bridge_script(invoke_key);
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

}  // namespace kelvaro::platform::gtk
