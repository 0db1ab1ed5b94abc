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

// The program's own script world: the bridge's handlers are registered in
// it and the scripts that hold the invoke key run in it, in the top frame of
// the app's pages only. No frame and no script of a page can reach it.
inline constexpr const char* kScriptWorld = "kelvaro";

// The world's script that holds the key and serves window.__KELVARO__'s
// calls (bridge_world_script).
std::string bridge_script(const std::string& invoke_key);

// Adds `source` to the top frame of the app's pages, at document start, in
// `world` (nullptr: the page's own).
void add_top_page_script(WebKitUserContentManager* manager, const std::string& source, const char* world);

struct BridgeTarget {
  WebKitWebView* view = nullptr;
  std::string window_label;
  std::function<void(fw::IncomingCall&&)> on_call;
  // Receives an exception thrown while a call was handled.
  std::function<void(std::exception_ptr)> on_fatal;
  std::string invoke_key;  // set by install_bridge
};

// Injects the invoke object into the main frame of the app's own pages and
// connects the message handler. `target` must outlive the manager.
void install_bridge(WebKitUserContentManager* manager, const std::string& invoke_key, BridgeTarget* target);

// Takes a request of the app scheme to the bridge address (a call the invoke
// object posted): reads it off the window's thread and answers it with the
// call's answer. False for any other address, which the scheme serves.
bool take_posted_call(WebKitURISchemeRequest* request);

}  // namespace kelvaro::platform::gtk
