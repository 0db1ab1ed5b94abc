// The desktop's services behind the window's pages on Windows: addresses that
// leave the app go to the default handler, notifications are for the app's
// own pages only, and downloads go through the save dialog.
#pragma once

#include <string_view>

#include "framework/web_policy.hpp"

struct ICoreWebView2;

namespace kelvaro::win {

class WinWindow;

// Carries out the navigation policy for `request`: an address that does not
// stay on the app's origin is handed to the system's default handler or
// refused, and a refusal is logged. Returns true when the web view may follow
// the address itself.
bool follow_or_hand_out(const fw::web::NavigationRequest& request, const char* how);

// Keeps `view` on the app's origin, in its main frame, in frames and in the
// windows its pages open; the main frame sent to a route's payload file loads
// the route's page instead (from the message loop of `window`).
void keep_on_app_origin(ICoreWebView2* view, WinWindow& window);

// Grants the notification permission to the app's own pages and denies it
// to others; other permissions take the web view's own course.
void grant_notifications(ICoreWebView2* view);

// Asks where each download of `view` goes, in a save dialog of `window`.
void watch_downloads(ICoreWebView2* view, WinWindow& window);

}  // namespace kelvaro::win
