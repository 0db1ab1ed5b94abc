// The bridge on WebKitGTK: the invoke object injected into the app's own
// pages and the script-message handler that receives their calls.
#pragma once

#include <functional>
#include <string>

#include <webkit2/webkit2.h>

#include "framework/runtime.hpp"

namespace kelvaro::platform::gtk {

// The name of the message handler (window.webkit.messageHandlers.<name>).
inline constexpr const char* kMessageHandler = "kelvaro";

// The script that defines window.__KELVARO__ with invoke(command, args).
std::string bridge_script(const std::string& invoke_key);

struct BridgeTarget {
  WebKitWebView* view = nullptr;
  std::string window_label;
  std::function<void(fw::IncomingCall&&)> on_call;
  // Receives an exception thrown while a call was handled.
  std::function<void(std::exception_ptr)> on_fatal;
};

// Injects the invoke object into the main frame of the app's own pages and
// connects the message handler. `target` must outlive the manager.
void install_bridge(WebKitUserContentManager* manager, const std::string& invoke_key, BridgeTarget* target);

// Takes a request of the app scheme to the bridge address (a call the invoke
// object posted): reads it off the window's thread and answers it with the
// call's answer. False for any other address, which the scheme serves.
bool take_posted_call(WebKitURISchemeRequest* request);

}  // namespace kelvaro::platform::gtk
