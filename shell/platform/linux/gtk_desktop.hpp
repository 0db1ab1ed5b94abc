// The desktop's services behind the window's pages on GTK: addresses that
// leave the app go to the default handler, downloads go through the save
// dialog, and the app's pages notify through the desktop's notification
// service (org.freedesktop.Notifications on the session bus).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "assets/asset_table.hpp"
#include "framework/desktop.hpp"
#include "framework/web_policy.hpp"

namespace kelvaro::platform::gtk {

// Carries out the navigation policy for `request`: an address that does not
// stay on the app's origin is handed to the system's default handler or
// refused, and a refusal is logged. Returns true when the page may follow the
// address itself.
bool follow_or_hand_out(const fw::web::NavigationRequest& request, const char* how);
// The request a navigation action of WebKit makes, `new_window` for a window
// the page asks for.
fw::web::NavigationRequest navigation_request(WebKitNavigationAction* action, std::string_view uri, bool new_window);

// A file dropped on the window was not taken by the page: tells the user so
// in a small dialog.
void tell_drop_not_taken(GtkWidget* any_widget_of_window);

// Saves every download of `context` (blob and data addresses, and the app's
// own files served from `table`) where the user chooses. `table` must outlive
// the context.
void watch_downloads(WebKitWebContext* context, const assets::AssetTable& table);

// What the app's own pages get from the desktop beside the bridge: their
// Notification, shown by the desktop's notification service, and a guard
// that keeps a dropped file from being lost without a word.
class PageServices {
 public:
  // Adds the scripts and the message handler to `content`, the handler in
  // the program's own script world, taking messages with `invoke_key` only.
  // The window that holds `view` (it may be put in one later) is brought to
  // the front when a notification is clicked.
  PageServices(WebKitUserContentManager* content, WebKitWebView* view, std::string invoke_key);
  ~PageServices();
  PageServices(const PageServices&) = delete;
  PageServices& operator=(const PageServices&) = delete;

  // The window is gone; later events from the service change nothing.
  void detach();

 private:
  struct Shown;
  static gboolean on_message(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply*, gpointer);
  void show(const std::string& title, const std::string& body, WebKitScriptMessageReply* reply, JSCContext* js);
  void wait(guint id, WebKitScriptMessageReply* reply, JSCContext* js);
  void close(guint id);
  // The window that holds the view, or nullptr.
  GtkWindow* window() const;
  void service_event(guint id, const std::string& event);
  static void on_signal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*, gpointer);

  WebKitUserContentManager* content_;
  WebKitWebView* view_;
  std::string key_;
  gulong handler_ = 0;
  GDBusConnection* bus_ = nullptr;
  guint action_sub_ = 0, closed_sub_ = 0;
  // Notifications shown and not yet clicked or closed, by the service's id.
  std::map<guint, std::unique_ptr<Shown>> shown_;
  std::shared_ptr<bool> alive_;
};

}  // namespace kelvaro::platform::gtk
