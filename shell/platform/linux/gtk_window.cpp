#include "platform/linux/gtk_window.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "framework/error.hpp"
#include "platform/linux/gtk_desktop.hpp"
#include "platform/linux/gtk_scheme.hpp"

namespace kelvaro::platform::gtk {
namespace {

GdkPixbuf* pixbuf_from_png(const std::vector<unsigned char>& png) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return nullptr;
  GdkPixbuf* pixbuf = nullptr;
  if (gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf != nullptr) g_object_ref(pixbuf);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return pixbuf;
}


fw::Monitor describe(GdkMonitor* m, int index) {
  fw::Monitor out;
  const char* model = gdk_monitor_get_model(m);
  out.name = model != nullptr && *model != '\0' ? model : "Monitor " + std::to_string(index + 1);
  int s = gdk_monitor_get_scale_factor(m);
  GdkRectangle g, w;
  gdk_monitor_get_geometry(m, &g);
  gdk_monitor_get_workarea(m, &w);
  out.scale_factor = s;
  out.size = {g.width * s, g.height * s};
  out.position = {g.x * s, g.y * s};
  out.work_size = {w.width * s, w.height * s};
  out.work_position = {w.x * s, w.y * s};
  return out;
}

int index_of(GdkDisplay* display, GdkMonitor* m) {
  int n = gdk_display_get_n_monitors(display);
  for (int i = 0; i < n; ++i)
    if (gdk_display_get_monitor(display, i) == m) return i;
  return 0;
}

// Notifications of the app's own pages are granted (its pages use their own
// Notification, which needs no request); other pages never get them.
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  if (!WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return FALSE;
  const char* uri = webkit_web_view_get_uri(view);
  if (fw::desktop::may_notify(uri != nullptr && is_own_origin(uri)))
    webkit_permission_request_allow(request);
  else
    webkit_permission_request_deny(request);
  return TRUE;
}

gboolean on_query_permission(WebKitWebView*, WebKitPermissionStateQuery* query, gpointer) {
  if (g_strcmp0(webkit_permission_state_query_get_name(query), "notifications") != 0) return FALSE;
  WebKitSecurityOrigin* origin = webkit_permission_state_query_get_security_origin(query);
  gchar* text = origin != nullptr ? webkit_security_origin_to_string(origin) : nullptr;
  bool own = text != nullptr && is_own_origin(std::string(text) + "/");
  g_free(text);
  webkit_permission_state_query_finish(
      query, fw::desktop::may_notify(own) ? WEBKIT_PERMISSION_STATE_GRANTED : WEBKIT_PERMISSION_STATE_DENIED);
  return TRUE;
}

// What every web view of the app's windows listens to.
void watch_view(WebKitWebView* view, gpointer policy_data) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(&GtkAppWindow::decide_policy), policy_data);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  g_signal_connect(view, "query-permission-state", G_CALLBACK(on_query_permission), nullptr);
}

}  // namespace

GtkAppWindow::GtkAppWindow(const config::WindowConfig& config, WebKitWebContext* context,
                           const std::optional<std::vector<unsigned char>>& icon_png, WindowHooks hooks)
    : config_(config), hooks_(std::move(hooks)), always_on_top_(config.always_on_top) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  bridge_.window_label = config_.label;
  bridge_.on_call = hooks_.on_call;
  bridge_.on_fatal = hooks_.on_fatal;

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings, !config_.javascript_disabled);
  webkit_settings_set_enable_developer_extras(settings, config_.devtools.value_or(false));
  webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
  if (config_.user_agent) webkit_settings_set_user_agent(settings, config_.user_agent->c_str());
  if (hooks_.draw_with_cpu)
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                            content, "settings", settings, "is-controlled-by-automation",
                                            hooks_.automated ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  if (view == nullptr) {
    g_object_unref(content);
    throw fw::Error("failed to create the web view of the window " + config_.label);
  }
  g_object_ref_sink(view);
  view_ = WEBKIT_WEB_VIEW(view);
  bridge_.view = view_;
  // Everything the page is given (the bridge, the page services, the
  // navigation lock) is in place before its load starts.
  install_bridge(content, hooks_.invoke_key, &bridge_);
  notifications_ = std::make_unique<PageServices>(content, view_, hooks_.invoke_key);
  g_object_unref(content);
  watch_view(view_, this);
  g_signal_connect(view_, "create", G_CALLBACK(&GtkAppWindow::on_create), this);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (window_ == nullptr) {
    notifications_->detach();
    gtk_widget_destroy(view);
    g_object_unref(view);
    view_ = nullptr;
    bridge_.view = nullptr;
    throw fw::Error("failed to create the window " + config_.label);
  }
  GtkWindow* win = GTK_WINDOW(window_);
  gtk_window_set_title(win, config_.title.c_str());
  gtk_window_set_default_size(win, static_cast<int>(config_.width), static_cast<int>(config_.height));
  if (config_.min_width || config_.min_height || config_.max_width || config_.max_height) {
    GdkGeometry geometry{};
    int mask = 0;
    if (config_.min_width || config_.min_height) {
      geometry.min_width = static_cast<int>(config_.min_width.value_or(0));
      geometry.min_height = static_cast<int>(config_.min_height.value_or(0));
      mask |= GDK_HINT_MIN_SIZE;
    }
    if (config_.max_width || config_.max_height) {
      geometry.max_width = static_cast<int>(config_.max_width.value_or(G_MAXSHORT));
      geometry.max_height = static_cast<int>(config_.max_height.value_or(G_MAXSHORT));
      mask |= GDK_HINT_MAX_SIZE;
    }
    gtk_window_set_geometry_hints(win, nullptr, &geometry, static_cast<GdkWindowHints>(mask));
  }
  if (config_.x && config_.y)
    gtk_window_move(win, static_cast<int>(*config_.x), static_cast<int>(*config_.y));
  else if (config_.center)
    gtk_window_set_position(win, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(win, config_.resizable);
  gtk_window_set_decorated(win, config_.decorations);
  gtk_window_set_deletable(win, config_.closable);
  gtk_window_set_keep_above(win, config_.always_on_top);
  gtk_window_set_keep_below(win, config_.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(win, config_.skip_taskbar);
  gtk_window_set_accept_focus(win, config_.focusable);
  gtk_window_set_focus_on_map(win, config_.focus);
  if (config_.visible_on_all_workspaces) gtk_window_stick(win);
  if (icon_png) {
    if (GdkPixbuf* icon = pixbuf_from_png(*icon_png)) {
      gtk_window_set_icon(win, icon);
      g_object_unref(icon);
    }
  }
  if (config_.maximized) gtk_window_maximize(win);
  if (config_.fullscreen) gtk_window_fullscreen(win);

  g_signal_connect(window_, "destroy", G_CALLBACK(&GtkAppWindow::on_destroy), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(&GtkAppWindow::on_window_state), this);
  gtk_container_add(GTK_CONTAINER(window_), view);
  g_object_unref(view);  // the window holds it now
  if (config_.visible) {
    gtk_widget_show_all(window_);
    if (config_.focus) gtk_window_present(win);
  }
  // The page last, into a view that already has its window and size: the web
  // process is launched for a page of that size instead of learning it while
  // the first page loads. Building and showing the window takes a few
  // milliseconds; on a quiet machine the login page then reaches the screen
  // about 90 ms sooner than when the load starts first (bench/startup), and
  // the window shows sooner.
  std::string url = std::string(kOrigin) + "/" + config_.url;
  webkit_web_view_load_uri(view_, url.c_str());
}

GtkAppWindow::~GtkAppWindow() { destroy(); }

void GtkAppWindow::destroy() {
  if (window_ != nullptr) gtk_widget_destroy(window_);
}

void GtkAppWindow::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<GtkAppWindow*>(data);
  for (GtkWidget* popup : std::vector<GtkWidget*>(self->popups_)) gtk_widget_destroy(popup);
  self->window_ = nullptr;
  self->view_ = nullptr;
  self->bridge_.view = nullptr;
  if (self->notifications_) self->notifications_->detach();
  if (self->hooks_.on_destroyed) self->hooks_.on_destroyed(self->config_.label);
}

gboolean GtkAppWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto* self = static_cast<GtkAppWindow*>(data);
  if ((event->changed_mask & GDK_WINDOW_STATE_ABOVE) != 0)
    self->always_on_top_ = (event->new_window_state & GDK_WINDOW_STATE_ABOVE) != 0;
  return FALSE;
}

gboolean GtkAppWindow::decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return decide_response(view, decision);
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri_c = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string_view uri = uri_c != nullptr ? uri_c : "";
  // The window stays on the app's own origin; another site goes to the
  // system's default handler when the user clicked for it, else nowhere.
  bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  if (follow_or_hand_out(navigation_request(action, uri, new_window), new_window ? "new window" : "navigation"))
    return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

gboolean GtkAppWindow::decide_response(WebKitWebView* view, WebKitPolicyDecision* decision) {
  // A navigation's action does not tell the top page from a frame in it; its
  // response does. A route's payload file the top page was sent to (the
  // router's fallback when it could not fetch it) is not shown as text: the
  // view loads the route's page instead. A payload a frame loads, and every
  // fetch of one, are left alone.
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (webkit_response_policy_decision_is_main_frame_main_resource(response) == FALSE) return FALSE;
  const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
  if (uri == nullptr) return FALSE;
  std::optional<std::string> page = fw::web::page_instead({uri, fw::web::Frame::top}, kAppOrigin);
  if (!page) return FALSE;
  webkit_policy_decision_ignore(decision);
  webkit_web_view_load_uri(view, page->c_str());
  return TRUE;
}

void GtkAppWindow::keep_frames_off(WebKitUserContentFilter* filter) {
  if (frame_filter_ != nullptr || view_ == nullptr) return;
  frame_filter_ = filter;
  webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(view_), filter);
}

GtkWidget* GtkAppWindow::on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
  auto* self = static_cast<GtkAppWindow*>(data);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (self->window_ == nullptr || uri == nullptr) return nullptr;
  // window.open() of another site: the default handler opens it when the
  // user clicked for it.
  if (!is_own_origin(uri)) {
    follow_or_hand_out(navigation_request(action, uri, /*new_window=*/true), "window.open");
    return nullptr;
  }
  // A view handed back here would be related to this one, and WebKit gives a
  // related view the user content of the page that asked: the invoke object
  // and the message handler. The page therefore opens in a view of its own,
  // with a content manager of its own that has no bridge (only the page
  // services: notifications and the drop guard), in a window of its own; the opener gets
  // null from window.open(), as with "noopener". The window is no window of
  // the runtime: closing it does not end the program; it closes with this one.
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Its frames are kept off the app scheme as the main window's are.
  if (self->frame_filter_ != nullptr) webkit_user_content_manager_add_filter(content, self->frame_filter_);
  // Driven by a WebDriver session, the window it opens is driven too.
  GtkWidget* popup_view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", webkit_web_view_get_context(view),
                              "user-content-manager", content, "settings", webkit_web_view_get_settings(view),
                              "is-controlled-by-automation", self->hooks_.automated ? TRUE : FALSE, nullptr));
  if (popup_view == nullptr) {
    g_object_unref(content);
    return nullptr;
  }

  GtkWidget* popup = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* main = GTK_WINDOW(self->window_);
  gtk_window_set_title(GTK_WINDOW(popup), gtk_window_get_title(main));
  if (GdkPixbuf* icon = gtk_window_get_icon(main)) gtk_window_set_icon(GTK_WINDOW(popup), icon);
  gtk_window_set_default_size(GTK_WINDOW(popup), 1024, 700);
  gtk_container_add(GTK_CONTAINER(popup), popup_view);
  self->popups_.push_back(popup);
  g_signal_connect(popup, "destroy", G_CALLBACK(&GtkAppWindow::on_popup_destroyed), self);
  auto* services = new PageServices(content, WEBKIT_WEB_VIEW(popup_view), self->hooks_.invoke_key);
  g_object_unref(content);
  g_signal_connect(popup, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer p) { delete static_cast<PageServices*>(p); }),
                   services);

  // It stays on our origin as the main window does, and may open windows too.
  watch_view(WEBKIT_WEB_VIEW(popup_view), nullptr);
  g_signal_connect(popup_view, "create", G_CALLBACK(&GtkAppWindow::on_create), self);
  // window.close() of its page.
  g_signal_connect(popup_view, "close", G_CALLBACK(+[](WebKitWebView* v, gpointer) {
                     gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(v)));
                   }),
                   nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(popup_view), uri);
  gtk_widget_show_all(popup);
  return nullptr;
}

void GtkAppWindow::on_popup_destroyed(GtkWidget* popup, gpointer data) {
  auto& popups = static_cast<GtkAppWindow*>(data)->popups_;
  popups.erase(std::remove(popups.begin(), popups.end(), popup), popups.end());
}

GdkWindowState GtkAppWindow::state() const {
  if (window_ == nullptr) return static_cast<GdkWindowState>(0);
  GdkWindow* gdk = gtk_widget_get_window(window_);
  return gdk != nullptr ? gdk_window_get_state(gdk) : static_cast<GdkWindowState>(0);
}

std::string GtkAppWindow::title() const {
  const char* t = window_ != nullptr ? gtk_window_get_title(GTK_WINDOW(window_)) : nullptr;
  return t != nullptr ? t : "";
}

double GtkAppWindow::scale_factor() const {
  return window_ != nullptr ? gtk_widget_get_scale_factor(window_) : 1.0;
}

fw::PhysicalSize GtkAppWindow::inner_size() const {
  if (window_ == nullptr) return {};
  int s = gtk_widget_get_scale_factor(window_);
  if (view_ != nullptr && gtk_widget_get_realized(GTK_WIDGET(view_))) {
    GtkAllocation a;
    gtk_widget_get_allocation(GTK_WIDGET(view_), &a);
    return {a.width * s, a.height * s};
  }
  int w = 0, h = 0;
  gtk_window_get_size(GTK_WINDOW(window_), &w, &h);
  return {w * s, h * s};
}

fw::PhysicalSize GtkAppWindow::outer_size() const {
  GdkWindow* gdk = window_ != nullptr ? gtk_widget_get_window(window_) : nullptr;
  if (gdk == nullptr) return inner_size();
  GdkRectangle r;
  gdk_window_get_frame_extents(gdk, &r);
  int s = gtk_widget_get_scale_factor(window_);
  return {r.width * s, r.height * s};
}

fw::PhysicalPosition GtkAppWindow::inner_position() const {
  GdkWindow* gdk = view_ != nullptr ? gtk_widget_get_window(GTK_WIDGET(view_)) : nullptr;
  if (gdk == nullptr) return {};
  int x = 0, y = 0;
  gdk_window_get_origin(gdk, &x, &y);
  int s = gtk_widget_get_scale_factor(window_);
  return {x * s, y * s};
}

fw::PhysicalPosition GtkAppWindow::outer_position() const {
  GdkWindow* gdk = window_ != nullptr ? gtk_widget_get_window(window_) : nullptr;
  if (gdk == nullptr) return {};
  GdkRectangle r;
  gdk_window_get_frame_extents(gdk, &r);
  int s = gtk_widget_get_scale_factor(window_);
  return {r.x * s, r.y * s};
}

bool GtkAppWindow::is_fullscreen() const { return (state() & GDK_WINDOW_STATE_FULLSCREEN) != 0; }
bool GtkAppWindow::is_minimized() const { return (state() & GDK_WINDOW_STATE_ICONIFIED) != 0; }
bool GtkAppWindow::is_maximized() const {
  return window_ != nullptr && gtk_window_is_maximized(GTK_WINDOW(window_));
}
bool GtkAppWindow::is_focused() const { return window_ != nullptr && gtk_window_is_active(GTK_WINDOW(window_)); }
bool GtkAppWindow::is_decorated() const {
  return window_ != nullptr && gtk_window_get_decorated(GTK_WINDOW(window_));
}
bool GtkAppWindow::is_resizable() const {
  return window_ != nullptr && gtk_window_get_resizable(GTK_WINDOW(window_));
}
bool GtkAppWindow::is_closable() const {
  return window_ != nullptr && gtk_window_get_deletable(GTK_WINDOW(window_));
}
bool GtkAppWindow::is_visible() const { return window_ != nullptr && gtk_widget_is_visible(window_); }
bool GtkAppWindow::is_enabled() const { return window_ != nullptr && gtk_widget_is_sensitive(window_); }
bool GtkAppWindow::is_always_on_top() const { return always_on_top_; }

std::string GtkAppWindow::theme() const {
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr) return "light";
  gboolean prefer_dark = FALSE;
  gchar* name = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &name, nullptr);
  bool dark = prefer_dark || (name != nullptr && g_str_has_suffix(name, "-dark"));
  g_free(name);
  return dark ? "dark" : "light";
}

std::optional<fw::Monitor> GtkAppWindow::current_monitor() const {
  GdkWindow* gdk = window_ != nullptr ? gtk_widget_get_window(window_) : nullptr;
  GdkDisplay* display = gdk_display_get_default();
  if (gdk == nullptr || display == nullptr) return std::nullopt;
  GdkMonitor* m = gdk_display_get_monitor_at_window(display, gdk);
  if (m == nullptr) return std::nullopt;
  return describe(m, index_of(display, m));
}

std::optional<fw::Monitor> GtkAppWindow::primary_monitor() const {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return std::nullopt;
  GdkMonitor* m = gdk_display_get_primary_monitor(display);
  if (m == nullptr) return std::nullopt;
  return describe(m, index_of(display, m));
}

std::vector<fw::Monitor> GtkAppWindow::available_monitors() const {
  std::vector<fw::Monitor> list;
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return list;
  int n = gdk_display_get_n_monitors(display);
  for (int i = 0; i < n; ++i) list.push_back(describe(gdk_display_get_monitor(display, i), i));
  return list;
}

std::optional<fw::Monitor> GtkAppWindow::monitor_from_point(double x, double y) const {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return std::nullopt;
  double s = scale_factor();
  int n = gdk_display_get_n_monitors(display);
  for (int i = 0; i < n; ++i) {
    GdkMonitor* m = gdk_display_get_monitor(display, i);
    GdkRectangle g;
    gdk_monitor_get_geometry(m, &g);
    double lx = x / s, ly = y / s;
    if (lx >= g.x && lx < g.x + g.width && ly >= g.y && ly < g.y + g.height) return describe(m, i);
  }
  return std::nullopt;
}

std::optional<fw::PhysicalPosition> GtkAppWindow::cursor_position() const {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
  if (pointer == nullptr) return std::nullopt;
  int x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  int s = static_cast<int>(scale_factor());
  return fw::PhysicalPosition{x * s, y * s};
}

void GtkAppWindow::toggle_maximize() {
  if (window_ == nullptr) return;
  if (gtk_window_is_maximized(GTK_WINDOW(window_)))
    gtk_window_unmaximize(GTK_WINDOW(window_));
  else
    gtk_window_maximize(GTK_WINDOW(window_));
}

fw::PhysicalSize GtkAppWindow::webview_size() const { return inner_size(); }
fw::PhysicalPosition GtkAppWindow::webview_position() const { return {0, 0}; }

}  // namespace kelvaro::platform::gtk
