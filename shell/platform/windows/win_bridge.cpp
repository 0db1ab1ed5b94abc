#include "platform/windows/win_bridge.hpp"

#include <windows.h>

#include <WebView2.h>

#include <iostream>
#include <memory>

#include "framework/message_reader.hpp"
#include "framework/printable.hpp"
#include "framework/web_policy.hpp"
#include "platform/windows/com_handler.hpp"
#include "platform/windows/wide.hpp"
#include "platform/windows/win_runtime.hpp"
#include "platform/windows/win_scheme.hpp"

namespace kelvaro::win {
namespace {

// Answers one page call by posting a message back to its page.
class MessageResponder final : public fw::Responder {
 public:
  MessageResponder(ICoreWebView2* view, std::string id) : view_(view), id_(std::move(id)) { view_->AddRef(); }
  ~MessageResponder() override { view_->Release(); }
  void resolve(const fw::Json& value) override { send(true, value); }
  void reject(const fw::Json& error) override { send(false, error); }

 private:
  void send(bool ok, const fw::Json& value) {
    if (answered_) return;
    answered_ = true;
    std::wstring text = widen(fw::web::answer_message(id_, ok, value));
    view_->PostWebMessageAsJson(text.c_str());
  }
  ICoreWebView2* view_;
  std::string id_;
  bool answered_ = false;
};

// The invoke object in every document of the app's origin.
void add_invoke_script(ICoreWebView2* view, const std::string& invoke_key) {
  std::wstring script = widen(fw::web::bridge_script(invoke_key, kAppOrigin, fw::web::webview_channel()));
  auto* on_script = make_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, HRESULT, LPCWSTR>(
      IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
      [](HRESULT hr, LPCWSTR) -> HRESULT {
        if (FAILED(hr)) std::cerr << "bridge: the invoke object could not be installed: " << hresult_text(hr) << std::endl;
        return S_OK;
      });
  view->AddScriptToExecuteOnDocumentCreated(script.c_str(), on_script);
  on_script->Release();
}

// One message a page posted: handed to the reader thread at once, and a call
// for the runtime's handler, on the window's thread, when the shared policy
// takes it; else a line in the log. WebView2 raises this event only for
// messages of the top-level document (a frame's go to its CoreWebView2Frame,
// which the program does not listen to) and names the document that sent
// it: the policy takes it only from the app's own page and only with the
// invoke key at its start. The invoke object posts a JSON text; any other
// value is refused without being read.
void take_message(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args, WinRuntime& runtime,
                  const std::string& window_label) {
  CoText source;
  args->get_Source(source.put());
  auto posted = std::make_shared<CoText>();
  if (FAILED(args->TryGetWebMessageAsString(posted->put())) || posted->p == nullptr) {
    std::cerr << "bridge: a message that is not a text was dropped" << std::endl;
    return;
  }
  // The view is held until the answer has gone, and released on the
  // window's thread.
  sender->AddRef();
  std::shared_ptr<ICoreWebView2> view(sender, [](ICoreWebView2* v) { v->Release(); });
  fw::web::read_message(
      narrow(source.str()), [posted] { return posted->p != nullptr ? narrow(posted->p) : std::string(); },
      kAppOrigin, runtime.options().invoke_key, /*with_id=*/true,
      [runtime = &runtime, window_label, view](fw::web::ReadMessage&& read) mutable {
        auto shared = std::make_shared<fw::web::ReadMessage>(std::move(read));
        runtime->post_to_window([runtime, window_label, view = std::move(view), shared]() mutable {
          fw::web::ReadMessage& read = *shared;
          if (!read.message) {
            std::cerr << fw::web::dropped_message_line(read.page, read.text_bytes, read.why) << std::endl;
            return;
          }
          read.message->in.call.window_label = window_label;
          read.message->in.call.post = [runtime](std::function<void()> task) {
            runtime->post_to_window(std::move(task));
          };
          read.message->in.call.responder = std::make_shared<MessageResponder>(view.get(), read.message->id);
          try {
            runtime->options().on_call(std::move(read.message->in));
          } catch (const fw::Json::exception& e) {
            std::cerr << "bridge: a message was dropped: " << fw::printable(e.what()) << std::endl;
          }
        });
      });
}

}  // namespace

void install_bridge(ICoreWebView2* view, WinRuntime& runtime, const std::string& window_label) {
  add_invoke_script(view, runtime.options().invoke_key);
  auto* on_message = make_handler<ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*,
                                  ICoreWebView2WebMessageReceivedEventArgs*>(
      IID_ICoreWebView2WebMessageReceivedEventHandler,
      [&runtime, window_label](ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) -> HRESULT {
        // What the page posted is its own business: a message the policy
        // does not take is dropped and never ends the program.
        try {
          take_message(sender, args, runtime, window_label);
        } catch (const fw::Json::exception& e) {
          std::cerr << "bridge: a message was dropped: " << fw::printable(e.what()) << std::endl;
        } catch (...) {
          runtime.fail(std::current_exception());
        }
        return S_OK;
      });
  EventRegistrationToken token{};
  view->add_WebMessageReceived(on_message, &token);
  on_message->Release();
}

}  // namespace kelvaro::win
