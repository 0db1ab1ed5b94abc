/*
 * Hands the program's existing main view to WebKit automation sessions. The startup arguments tell
 * whether a driver asked for this; allowing it on a context sets up a signal chain: session start,
 * then the request for a view, then its close. One heap record with the two callbacks serves every
 * handler.
 */
#include "platform/linux/automation.hpp"

#include <algorithm>
#include <iostream>

#include "framework/process_info.hpp"

namespace kelvaro::platform::gtk {
namespace {

struct Automation {
  std::function<WebKitWebView*()> main_view;
  std::function<void()> close_main;
};

// Returns the view that already exists instead of making one; null, once it is gone, is logged and
// passed on.
WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
  auto* automation = static_cast<Automation*>(data);
  WebKitWebView* view = automation->main_view();
  if (view == nullptr) std::cerr << "automation: the window is gone; no browsing context to give" << std::endl;
  return view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  std::cerr << "automation: session " << webkit_automation_session_get_id(session) << " started" << std::endl;
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "kelvaro-safar");
  webkit_application_info_set_version(info, 1, 0, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), data);
  auto* automation = static_cast<Automation*>(data);
  // With no view at session start, no close handler is connected.
  if (WebKitWebView* view = automation->main_view())
    g_signal_connect(view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer p) {
                       static_cast<Automation*>(p)->close_main();
                     }),
                     data);
}

}  // namespace

bool automation_requested() {
  const auto& args = fw::process::startup_args();
  // Skips the program name, so {"app", "--automation"} matches but {"--automation"} alone does
  // not; the empty check keeps the iterator in range.
  return std::find(args.begin() + (args.empty() ? 0 : 1), args.end(), "--automation") != args.end();
}

void allow_automation(WebKitWebContext* context, std::function<WebKitWebView*()> main_view,
                      std::function<void()> close_main) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  // This connection owns the record and deletes it when disconnected; the session and view
  // handlers only borrow the pointer.
  g_signal_connect_data(context, "automation-started", G_CALLBACK(on_automation_started),
                        new Automation{std::move(main_view), std::move(close_main)},
                        [](gpointer p, GClosure*) { delete static_cast<Automation*>(p); }, GConnectFlags(0));
}

}  // namespace kelvaro::platform::gtk
