/*
 * Ties the pages of a WebKitGTK view to the desktop: downloads, addresses that leave the app,
 * notifications and untaken drops. A download goes from its start signal through a save dialog
 * into a part file, committed when the transfer finishes; the app's own files are written from the
 * asset table after the same kind of dialog. PageServices takes notification requests from its
 * injected scripts, forwards them to the session bus and matches the service's signals to waiting
 * replies through the ids in shown_. Dialogs and bus calls answer later, so their state lives on
 * the heap, and alive_ tells late answers whether the owner may still be used.
 */
#include "platform/linux/gtk_desktop.hpp"

#include <iostream>
#include <optional>

#include "assets/serve.hpp"
#include "framework/printable.hpp"
#include "framework/web_policy.hpp"
#include "platform/linux/gtk_bridge.hpp"
#include "platform/linux/gtk_scheme.hpp"

namespace kelvaro::platform::gtk {
namespace {

namespace desktop = fw::desktop;
using fw::printable;

// ---- Saving ---------------------------------------------------------------

std::string download_folder() {
  // Null when the user has no download folder configured, so the home folder stands in. GLib owns
  // both strings; the return value copies them. An empty result makes the dialog keep its own
  // starting folder.
  const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (dir == nullptr) dir = g_get_home_dir();
  return dir != nullptr ? dir : "";
}

// The desktop's save dialog: it starts in the download folder with the
// suggested name and asks before replacing a file.
class DialogChooser final : public desktop::SaveChooser {
 public:
  explicit DialogChooser(GtkWindow* parent) : parent_(parent) {}

  // Returns at once; the answer reaches `done` later, from on_response. It gets an empty optional
  // when the user cancels.
  void choose(const desktop::SaveRequest& request,
              std::function<void(std::optional<desktop::SaveChoice>)> done) override {
    // The reference created here keeps the dialog alive after this method returns. on_response
    // drops it.
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(nullptr, parent_, GTK_FILE_CHOOSER_ACTION_SAVE,
                                                               nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    if (!request.start_folder.empty()) gtk_file_chooser_set_current_folder(chooser, request.start_folder.c_str());
    gtk_file_chooser_set_current_name(chooser, request.suggested_name.c_str());
    // A signal handler carries only a plain pointer, so the function moves to the heap.
    // on_response owns it from then on and deletes it after the one call.
    auto* callback = new std::function<void(std::optional<desktop::SaveChoice>)>(std::move(done));
    g_signal_connect(dialog, "response", G_CALLBACK(&DialogChooser::on_response), callback);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  }

 private:
  // Static, and reaches everything through its arguments: the DialogChooser may be gone by the
  // time the user answers (see chooser_for).
  static void on_response(GtkNativeDialog* d, gint response, gpointer data) {
    auto* cb = static_cast<std::function<void(std::optional<desktop::SaveChoice>)>*>(data);
    // Stays empty unless the user accepted and the dialog gives a local file name, so a choice
    // without a local path counts as a cancel.
    std::optional<desktop::SaveChoice> choice;
    if (response == GTK_RESPONSE_ACCEPT) {
      if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d))) {
        // With an error code the check does not throw, which matters inside a callback called from
        // GTK's C code. If the check fails, `exists` is false.
        std::error_code ec;
        // The dialog has asked before accepting a name that exists.
        bool exists = std::filesystem::exists(file, ec);
        choice = desktop::SaveChoice{file, exists};
        g_free(file);
      }
    }
    (*cb)(std::move(choice));
    // Freed after the call, since the function's captures are in use while it runs.
    delete cb;
    g_object_unref(d);
  }

  // Borrowed, no reference is taken. Null gives a dialog without a parent.
  GtkWindow* parent_;
};

// A chooser supplied through desktop::save_chooser() wins over the dialog. Callers hold the result
// just for the choose() call, so a chooser used here must not need itself alive when the answer
// comes.
std::shared_ptr<desktop::SaveChooser> chooser_for(WebKitWebView* view) {
  if (auto chosen = desktop::save_chooser()) return chosen;
  GtkWidget* top = view != nullptr ? gtk_widget_get_toplevel(GTK_WIDGET(view)) : nullptr;
  // For a widget that sits in no window, GTK returns the topmost ancestor, which may be the widget
  // itself. The type check turns that case into a dialog without a parent.
  return std::make_shared<DialogChooser>(top != nullptr && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
}

// What one WebKit download carries while it runs.
struct Transfer {
  // Null until the user has picked a destination, and null again once finish_transfer is through
  // with it.
  std::unique_ptr<desktop::PartFile> part;
  // Set by the "failed" handler and read in finish_transfer. WebKit emits "finished" after
  // "failed" too, so this flag is what tells a broken transfer from a complete one.
  bool failed = false;
};

// Settles the part file once: a failed transfer is discarded, a complete one is committed to its
// destination.
void finish_transfer(WebKitDownload* download) {
  auto* t = static_cast<Transfer*>(g_object_get_data(G_OBJECT(download), "kelvaro-transfer"));
  // No part file means the download ended before a destination was set, for example because the
  // dialog was cancelled. There is nothing to commit or remove then.
  if (t == nullptr || !t->part) return;
  std::string why;
  // Copied before discard() or commit() runs, because the messages below need the name afterwards.
  std::string to = t->part->destination().string();
  if (t->failed) {
    t->part->discard();
    std::cerr << "download: " << printable(to) << " was not saved" << std::endl;
  } else if (!t->part->commit(&why)) {
    std::cerr << "download: " << printable(to) << " was not saved: " << why << std::endl;
  } else {
    std::cerr << "download: saved " << printable(to) << std::endl;
  }
  // With the part gone, a second call for the same download returns at the check above.
  t->part.reset();
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer) {
  // The dialog may stay open for long. This reference keeps the download valid until the answer,
  // and both ways out of the callback release it.
  g_object_ref(download);
  desktop::SaveRequest request{desktop::safe_file_name(suggested != nullptr ? suggested : ""), download_folder()};
  chooser_for(webkit_download_get_web_view(download))
      ->choose(request, [download](std::optional<desktop::SaveChoice> choice) {
        auto* t = static_cast<Transfer*>(g_object_get_data(G_OBJECT(download), "kelvaro-transfer"));
        // Cancelling makes WebKit report the download as failed and then finished; with no part
        // file set, finish_transfer does nothing.
        if (!choice || t == nullptr) {
          webkit_download_cancel(download);
          g_object_unref(download);
          return;
        }
        // Creating the part file can throw, and an exception must not travel up through GTK's C
        // frames. When the constructor throws, `part` stays null and the cancelled download leaves
        // nothing to commit.
        try {
          // The part file is stored in the transfer before WebKit learns the path, so
          // finish_transfer finds it however the transfer ends.
          t->part = std::make_unique<desktop::PartFile>(std::move(*choice));
          // The part file is ours and exists already (empty).
          webkit_download_set_allow_overwrite(download, TRUE);
          // WebKit writes to the part file, not to the chosen name. The chosen file is dealt with
          // at commit().
          webkit_download_set_destination(download, t->part->part().c_str());
        } catch (const std::exception& e) {
          std::cerr << "download: cannot save there: " << printable(e.what()) << std::endl;
          webkit_download_cancel(download);
        }
        g_object_unref(download);
      });
  // TRUE tells WebKit that the destination is being decided here. The transfer waits until the
  // callback sets a destination or cancels.
  return TRUE;
}

// A file of the app's own, served from the table (the web view cannot
// download through the app's scheme).
void save_own_file(WebKitWebView* view, const assets::AssetTable& table, const std::string& uri) {
  // An address that cannot be split gives an empty path, which is then looked up like any other.
  std::optional<fw::web::UriParts> parts = fw::web::split_uri(uri);
  std::string path = parts ? parts->path : std::string();
  // Decoding comes first, so that normalize_key sees the real characters: "a%20b.txt" is looked up
  // as "a b.txt".
  std::string key = assets::normalize_key(assets::percent_decode(path));
  std::optional<std::vector<std::uint8_t>> bytes = table.get(key);
  if (!bytes) {
    std::cerr << "download: " << printable(uri) << " is no file of the program; nothing was saved" << std::endl;
    return;
  }
  desktop::SaveRequest request{desktop::safe_file_name(desktop::file_name_of(path)), download_folder()};
  // The answer comes after this function has returned, so the bytes must outlive it. A shared
  // pointer also keeps copies of the std::function from copying the file's contents.
  auto data = std::make_shared<std::vector<std::uint8_t>>(std::move(*bytes));
  chooser_for(view)->choose(request, [data](std::optional<desktop::SaveChoice> choice) {
    if (!choice) return;
    try {
      desktop::PartFile part(std::move(*choice));
      GError* err = nullptr;
      std::string why;
      // The length is passed explicitly, so contents with zero bytes are written whole. On failure
      // the part is not committed.
      if (!g_file_set_contents(part.part().c_str(), reinterpret_cast<const gchar*>(data->data()),
                               static_cast<gssize>(data->size()), &err)) {
        std::cerr << "download: " << printable(part.destination().string())
                  << " was not saved: " << (err ? err->message : "") << std::endl;
        g_clear_error(&err);
      } else if (!part.commit(&why)) {
        std::cerr << "download: " << printable(part.destination().string()) << " was not saved: " << why
                  << std::endl;
      } else {
        std::cerr << "download: saved " << printable(part.destination().string()) << std::endl;
      }
    } catch (const std::exception& e) {
      std::cerr << "download: cannot save there: " << printable(e.what()) << std::endl;
    }
  });
}

// Sorts a new download: the app's own files go to save_own_file, everything else gets a Transfer
// and the three handlers that carry it to its end.
void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  const auto& table = *static_cast<const assets::AssetTable*>(data);
  const char* uri_c = webkit_uri_request_get_uri(webkit_download_get_request(download));
  std::string uri = uri_c != nullptr ? uri_c : "";
  // Cancelled before any handler is connected, so this cancel prints no failure and opens no
  // second dialog.
  if (is_own_origin(uri)) {
    webkit_download_cancel(download);
    save_own_file(webkit_download_get_web_view(download), table, uri);
    return;
  }
  // The Transfer belongs to the download object and is deleted with it, so the handlers can look
  // it up by name for as long as the download exists.
  g_object_set_data_full(G_OBJECT(download), "kelvaro-transfer", new Transfer,
                         [](gpointer p) { delete static_cast<Transfer*>(p); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(+[](WebKitDownload* d, GError* e, gpointer) {
                     auto* t = static_cast<Transfer*>(g_object_get_data(G_OBJECT(d), "kelvaro-transfer"));
                     // Set for a cancel as well, so that a part file already started is discarded.
                     // The check below just keeps the user's own cancel from being printed as an
                     // error.
                     if (t != nullptr) t->failed = true;
                     if (!g_error_matches(e, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
                       std::cerr << "download failed: " << printable(e->message) << std::endl;
                   }),
                   nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(+[](WebKitDownload* d, gpointer) { finish_transfer(d); }),
                   nullptr);
}

// ---- Notifications --------------------------------------------------------

constexpr const char* kDesktopHandler = "kelvaroDesktop";

// The app's pages get a Notification of the same shape as the browser's; it
// asks the program's script world, which asks the shell with the invoke key,
// which asks the desktop's notification service. The world's script also
// guards against dropped files that nothing takes.
const char* kNotificationPageScript = R"JS(
  var call = connectLink("__kelvaro_desktop");
  function ask(m) { return call(m).then(function (r) { return r && r.ok === true ? r.value : null; }); }
  var state = new WeakMap();
  function fire(n, type) {
    var ev = new Event(type);
    n.dispatchEvent(ev);
    var f = n["on" + type];
    if (typeof f === "function") {
      try { f.call(n, ev); } catch (e) { setTimeout(function () { throw e; }); }
    }
  }
  class Notification extends EventTarget {
    constructor(title, options) {
      super();
      if (arguments.length < 1) throw new TypeError("Notification needs a title");
      options = options || {};
      this.title = String(title);
      this.body = options.body == null ? "" : String(options.body);
      this.tag = options.tag == null ? "" : String(options.tag);
      this.icon = options.icon == null ? "" : String(options.icon);
      this.dir = options.dir || "auto";
      this.lang = options.lang || "";
      this.data = options.data === undefined ? null : options.data;
      this.onclick = null; this.onshow = null; this.onerror = null; this.onclose = null;
      var self = this, s = { id: 0, closed: false };
      state.set(this, s);
      ask({ op: "show", title: this.title, body: this.body }).then(function (r) {
        if (!r || !r.id) { fire(self, "error"); return; }
        s.id = r.id;
        if (s.closed) { ask({ op: "close", nid: s.id }); return; }
        fire(self, "show");
        return ask({ op: "wait", nid: s.id }).then(function (e) {
          if (s.closed) return;
          if (e === "click") fire(self, "click");
          else if (e === "close") { s.closed = true; fire(self, "close"); }
        });
      }, function () { fire(self, "error"); });
    }
    close() {
      var s = state.get(this);
      if (!s || s.closed) return;
      s.closed = true;
      if (s.id) ask({ op: "close", nid: s.id });
      fire(this, "close");
    }
    static get permission() { return "granted"; }
    static requestPermission(callback) {
      if (typeof callback === "function") setTimeout(function () { callback("granted"); });
      return Promise.resolve("granted");
    }
    static get maxActions() { return 0; }
  }
  Object.defineProperty(window, "Notification", { value: Notification, writable: true, configurable: true });
})();)JS";

// A fragment, not a whole script: `key` and offerLink come from the text the constructor puts
// before it, and its last line closes the function top_page_guard opened. The request is rebuilt
// field by field, so nothing but op, title, body and a numeric id is passed on; the page's `nid`
// becomes `id`.
const char* kDesktopWorldScript = R"JS(
  var handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.kelvaroDesktop;
  if (!handler) return;
  var stringify = JSON.stringify;
  function ask(m) {
    var r = { key: key, op: String(m.op) };
    if (m.title !== undefined) r.title = String(m.title);
    if (m.body !== undefined) r.body = String(m.body);
    if (typeof m.nid === "number") r.id = m.nid;
    return handler.postMessage(stringify(r));
  }
  offerLink("__kelvaro_desktop", function (m, reply) {
    ask(m).then(function (v) { reply({ ok: true, value: v }); },
                function (e) { reply({ ok: false, error: String(e) }); });
  });

  // A file (or an address) dropped anywhere but on a file field, and not
  // taken by the page, would be lost without a word: the shell says so.
  function fileField(t) { return t instanceof HTMLInputElement && t.type === "file"; }
  // Files from a file manager come as a list of addresses until dropped.
  function files(e) {
    var types = e.dataTransfer ? Array.prototype.slice.call(e.dataTransfer.types) : [];
    return types.indexOf("Files") >= 0 || types.indexOf("text/uri-list") >= 0;
  }
  addEventListener("dragover", function (e) {
    if (e.defaultPrevented || !files(e) || fileField(e.target)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = "copy";
  });
  addEventListener("drop", function (e) {
    if (e.defaultPrevented || !files(e) || fileField(e.target)) return;
    e.preventDefault();
    ask({ op: "drop-not-taken" });
  });
})();)JS";

// Opens a function and leaves it open; the script appended to it must end with "})();". The early
// return makes the script do nothing in a frame or on a page of another origin.
std::string top_page_guard() {
  return "(function () {\n  if (window.top !== window || window.location.origin !== \"" + std::string(kOrigin) +
         "\") return;\n";
}

// `json` must be valid JSON text, as it is parsed into a value in the page's context. The local
// reference to that value is dropped after the reply is sent.
void reply_json(WebKitScriptMessageReply* reply, JSCContext* js, const std::string& json) {
  JSCValue* value = jsc_value_new_from_json(js, json.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

std::string json_text(const std::string& s) {
  std::string out = "\"";
  // Read as unsigned so that the bytes of UTF-8 text, 0x80 and above, do not look negative and
  // fall under the control-character test. They are copied unchanged.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      // Room for the six characters of the escape and the closing zero.
      char buf[8];
      g_snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

// True means the web view should load the address itself. False means it must not, either because
// the address was refused or because it was handed to the desktop's default program.
bool follow_or_hand_out(const fw::web::NavigationRequest& request, const char* how) {
  std::string why;
  desktop::Address where = fw::web::navigation(request, kAppOrigin, &why);
  if (where == desktop::Address::stay) return true;
  // A copy that ends in a zero, which the GIO call below needs.
  std::string text(request.uri);
  if (where == desktop::Address::refuse) {
    std::cerr << fw::web::refused_navigation_line(how, text, why) << std::endl;
    return false;
  }
  GError* err = nullptr;
  if (!g_app_info_launch_default_for_uri(text.c_str(), nullptr, &err)) {
    std::cerr << "failed to open " << printable(text) << " with the default handler: " << (err ? err->message : "")
              << std::endl;
    g_clear_error(&err);
  }
  // Also false when the launch failed: the view stays on its page instead of loading the address
  // itself.
  return false;
}

fw::web::NavigationRequest navigation_request(WebKitNavigationAction* action, std::string_view uri, bool new_window) {
  using fw::web::Cause;
  fw::web::NavigationRequest r;
  r.uri = uri;
  // WebKitGTK does not tell a navigation of the top page from one of a frame
  // in it; a window the page asks for is neither.
  r.frame = new_window ? fw::web::Frame::new_window : fw::web::Frame::unknown;
  r.user_gesture = webkit_navigation_action_is_user_gesture(action) != FALSE;
  // Tested before the type, so a redirect that began with a link click is reported as a redirect
  // and not as a link.
  if (webkit_navigation_action_is_redirect(action) != FALSE) {
    r.cause = Cause::redirect;
    return r;
  }
  switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: r.cause = Cause::link; break;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: r.cause = Cause::form; break;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: r.cause = Cause::back_forward; break;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
    // Sending a form again through a reload counts as a reload, not as a new form.
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: r.cause = Cause::reload; break;
    default: r.cause = Cause::other; break;
  }
  return r;
}

// Schedules the message and returns. Without a window around the widget nothing is shown.
void tell_drop_not_taken(GtkWidget* any_widget_of_window) {
  GtkWidget* top = any_widget_of_window != nullptr ? gtk_widget_get_toplevel(any_widget_of_window) : nullptr;
  if (top == nullptr || !GTK_IS_WINDOW(top)) return;
  // Shown once the drop is over: a dialog that grabs the pointer in the
  // middle of it would leave the drop half done.
  GWeakRef* ref = g_new0(GWeakRef, 1);
  // The window may be destroyed before the idle callback runs. The weak reference then yields null
  // instead of a dangling pointer.
  g_weak_ref_init(ref, top);
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* ref = static_cast<GWeakRef*>(data);
        // This is a strong reference, or null if the window is gone. It keeps the window alive
        // while the dialog is built and is released at the end.
        GObject* object = static_cast<GObject*>(g_weak_ref_get(ref));
        // The weak reference must be cleared before its memory is freed, because GLib keeps track
        // of its location.
        g_weak_ref_clear(ref);
        g_free(ref);
        if (object == nullptr) return G_SOURCE_REMOVE;
        GtkWindow* parent = GTK_WINDOW(object);
        GtkWidget* dialog = gtk_message_dialog_new(
            parent, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO, GTK_BUTTONS_NONE, "%s",
            "پرونده باز نشد. برای فرستادن پرونده، آن را روی جای انتخاب پرونده رها کنید.");
        gtk_dialog_add_button(GTK_DIALOG(dialog), "باشه", GTK_RESPONSE_OK);
        gtk_window_set_title(GTK_WINDOW(dialog), gtk_window_get_title(parent));
        // The dialog destroys itself on any response, so nothing here has to keep a pointer to it.
        g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
        gtk_widget_show_all(dialog);
        g_object_unref(object);
        return G_SOURCE_REMOVE;
      },
      ref);
}

// The table is passed by address, not copied, and must outlive the downloads of this context. The
// const_cast is there because signal data is untyped; on_download_started reads it as const again.
void watch_downloads(WebKitWebContext* context, const assets::AssetTable& table) {
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started),
                   const_cast<assets::AssetTable*>(&table));
}

// One notification on screen, keyed by the service's id in shown_. It holds either a page's open
// wait or an event that came before the wait, and it is erased once the event is delivered.
struct PageServices::Shown {
  // Set together with `js`, each with a reference of its own, because the reply is sent after
  // on_message has returned.
  WebKitScriptMessageReply* wait = nullptr;
  JSCContext* js = nullptr;
  std::string event;  // arrived before the page waited for it
  // Releases the references without sending an answer. Whoever wants the page answered must reply
  // before erasing the entry.
  ~Shown() {
    if (wait != nullptr) webkit_script_message_reply_unref(wait);
    if (js != nullptr) g_object_unref(js);
  }
};

// Takes a reference on the content manager, so that the destructor can still disconnect from it.
// The view is only borrowed, and detach() forgets it.
PageServices::PageServices(WebKitUserContentManager* content, WebKitWebView* view, std::string invoke_key)
    : content_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content))),
      view_(view),
      key_(std::move(invoke_key)),
      alive_(std::make_shared<bool>(true)) {
  // As the bridge: the handler and the script that holds the key live in the
  // program's own world; the page gets its Notification.
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, kDesktopHandler, kScriptWorld);
  // The handler's name is the signal's detail, so messages to other handlers do not arrive here.
  std::string signal = std::string("script-message-with-reply-received::") + kDesktopHandler;
  handler_ = g_signal_connect(content_, signal.c_str(), G_CALLBACK(&PageServices::on_message), this);
  // Runs in the page's own world and therefore carries no key. It reaches the other script through
  // the link that the two prefixes set up.
  add_top_page_script(content_, top_page_guard() + fw::web::link_connect_js() + kNotificationPageScript, nullptr);
  // The key is placed between the quotes as it is, so it must hold no quote, backslash or line
  // break.
  add_top_page_script(content_,
                      top_page_guard() + "  var key = \"" + key_ + "\";\n" + fw::web::link_offer_js() +
                          kDesktopWorldScript,
                      kScriptWorld);
}

PageServices::~PageServices() {
  detach();
  // The manager can outlive this object, so the handler, which holds `this`, has to go first.
  if (handler_ != 0) g_signal_handler_disconnect(content_, handler_);
  g_object_unref(content_);
}

// Cuts every tie to the view and the bus, and may run more than once: the destructor calls it
// again. Afterwards on_message refuses requests because view_ is null, and bus answers still under
// way see the flag and leave this object alone.
void PageServices::detach() {
  *alive_ = false;
  view_ = nullptr;
  if (bus_ != nullptr) {
    // The subscriptions hold a plain pointer to this object, so they must end before it does. The
    // ids are zeroed so that they are not used twice.
    if (action_sub_ != 0) g_dbus_connection_signal_unsubscribe(bus_, action_sub_);
    if (closed_sub_ != 0) g_dbus_connection_signal_unsubscribe(bus_, closed_sub_);
    action_sub_ = closed_sub_ = 0;
    g_object_unref(bus_);
    bus_ = nullptr;
  }
  shown_.clear();
}

// Every path either answers the reply or hands it to show() or wait(), which answer it later. TRUE
// tells WebKit that the reply is taken care of.
gboolean PageServices::on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                       gpointer data) {
  auto* self = static_cast<PageServices*>(data);
  JSCContext* js = jsc_value_get_context(value);
  // Only the app's own page in this window may notify, through the program's
  // world, with the key; a value that is not a short text is refused
  // without being converted.
  const char* uri = self->view_ != nullptr ? webkit_web_view_get_uri(self->view_) : nullptr;
  std::optional<fw::web::PageRequest> request;
  if (uri != nullptr && desktop::may_notify(is_own_origin(uri)) && jsc_value_is_string(value)) {
    // Reading the length property gives the size without copying the text out first. The
    // conversion happens only once the text is known to be within the limit.
    JSCValue* length = jsc_value_object_get_property(value, "length");
    bool short_text = length != nullptr && jsc_value_is_number(length) &&
                      jsc_value_to_double(length) <= static_cast<double>(fw::web::kLargestPageRequestText);
    if (length != nullptr) g_object_unref(length);
    if (short_text) {
      char* text = jsc_value_to_string(value);
      request = fw::web::read_page_request(text != nullptr ? text : "", self->key_);
      g_free(text);
    }
  }
  if (!request) {
    std::cerr << "desktop: a request of a page was refused" << std::endl;
    // The page sees null as a missing result, so a refused "show" ends in the notification's error
    // event.
    reply_json(reply, js, "null");
    return TRUE;
  }
  const std::string& op = request->op;
  if (op == "show") {
    self->show(request->title, request->body, reply, js);
  } else if (op == "wait") {
    self->wait(request->id, reply, js);
  } else if (op == "drop-not-taken") {
    if (GtkWindow* window = self->window()) tell_drop_not_taken(GTK_WIDGET(window));
    reply_json(reply, js, "null");
  } else {
    // An op not known here is answered with null as well, so the page's promise still settles.
    if (op == "close") self->close(request->id);
    reply_json(reply, js, "null");
  }
  return TRUE;
}

namespace {

// Carries one show request across the bus calls. It owns references to the reply and its context
// and is freed by whichever callback answers. `owner` is a plain pointer and may be used only
// after `alive` has been checked.
struct PendingShow {
  std::weak_ptr<bool> alive;
  PageServices* owner;
  WebKitScriptMessageReply* reply;
  JSCContext* js;
  std::string title, body, app;
  ~PendingShow() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(js);
  }
};

}  // namespace

// Sends the notification and answers with its id, or null on failure. The first call also fetches
// the session bus and subscribes to the service's signals; later ones reuse it.
void PageServices::show(const std::string& title, const std::string& body, WebKitScriptMessageReply* reply,
                             JSCContext* js) {
  GtkWindow* window = this->window();
  // The window's title serves as the application name shown with the notification.
  const char* app = window != nullptr ? gtk_window_get_title(window) : nullptr;
  auto* pending = new PendingShow{alive_, this, webkit_script_message_reply_ref(reply), JSC_CONTEXT(g_object_ref(js)),
                                  title, body, app != nullptr ? app : ""};
  // Captures nothing, so a copy can travel in BusWait and run after this method has returned.
  auto notify = [](PendingShow* p, GDBusConnection* bus) {
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // Actions come in pairs of key and label. "default" is the one the service reports for a click
    // on the notification itself, and on_signal looks for this key.
    g_variant_builder_add(&actions, "s", "default");
    g_variant_builder_add(&actions, "s", "نمایش");
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // The 0 asks for a new notification instead of replacing one, and -1 leaves the display time
    // to the service. The call itself gives up after ten seconds.
    g_dbus_connection_call(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
        "Notify",
        g_variant_new("(susssasa{sv}i)", p->app.c_str(), 0u, "", p->title.c_str(), p->body.c_str(), &actions, &hints,
                      -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 10000, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          // Takes ownership, so the request and its references are released on every way out,
          // after the reply below.
          std::unique_ptr<PendingShow> p(static_cast<PendingShow*>(data));
          GError* err = nullptr;
          GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &err);
          // Stays 0 when the call fails, and 0 is treated as "not shown" from here on.
          guint id = 0;
          if (answer != nullptr) {
            g_variant_get(answer, "(u)", &id);
            g_variant_unref(answer);
          } else {
            std::cerr << "notification not shown: " << (err ? printable(err->message) : "") << std::endl;
            g_clear_error(&err);
          }
          // Entered before the page learns the id, because its "wait" looks the entry up. Both
          // tests are needed: the pointer expires when the owner is destroyed, while the flag
          // turns false on detach() with the owner still there.
          if (id != 0 && !p->alive.expired() && *p->alive.lock()) p->owner->shown_.emplace(id, std::make_unique<Shown>());
          // For id 7 the page receives {"id":7}.
          reply_json(p->reply, p->js, id != 0 ? "{\"id\":" + std::to_string(id) + "}" : "null");
        },
        p);
  };
  if (bus_ != nullptr) {
    notify(pending, bus_);
    return;
  }
  struct BusWait {
    PendingShow* p;
    decltype(notify) send;
  };
  g_bus_get(G_BUS_TYPE_SESSION, nullptr,
            +[](GObject*, GAsyncResult* result, gpointer data) {
              std::unique_ptr<BusWait> w(static_cast<BusWait*>(data));
              GError* err = nullptr;
              GDBusConnection* bus = g_bus_get_finish(result, &err);
              // Without a bus or an owner the request ends here: the page gets null, and the
              // request and any bus reference are released.
              if (bus == nullptr || w->p->alive.expired() || !*w->p->alive.lock()) {
                if (bus == nullptr) {
                  std::cerr << "notification not shown: no session bus: " << (err ? printable(err->message) : "")
                            << std::endl;
                  g_clear_error(&err);
                }
                reply_json(w->p->reply, w->p->js, "null");
                delete w->p;
                if (bus != nullptr) g_object_unref(bus);
                return;
              }
              PageServices* self = w->p->owner;
              // Several requests may have asked for the bus before the first answer came. The
              // first answer keeps its reference and subscribes; the others drop theirs, so each
              // signal is handled once.
              if (self->bus_ == nullptr) {
                self->bus_ = bus;
                self->action_sub_ = g_dbus_connection_signal_subscribe(
                    bus, nullptr, "org.freedesktop.Notifications", "ActionInvoked", "/org/freedesktop/Notifications",
                    nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &PageServices::on_signal, self, nullptr);
                self->closed_sub_ = g_dbus_connection_signal_subscribe(
                    bus, nullptr, "org.freedesktop.Notifications", "NotificationClosed",
                    "/org/freedesktop/Notifications", nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &PageServices::on_signal,
                    self, nullptr);
              } else {
                g_object_unref(bus);
              }
              w->send(w->p, self->bus_);
            },
            new BusWait{pending, notify});
}

GtkWindow* PageServices::window() const {
  GtkWidget* top = view_ != nullptr ? gtk_widget_get_toplevel(GTK_WIDGET(view_)) : nullptr;
  return top != nullptr && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

// Leaves the page's request open until something happens to the notification, or answers at once
// if it already has.
void PageServices::wait(guint id, WebKitScriptMessageReply* reply, JSCContext* js) {
  auto it = shown_.find(id);
  // Unknown ids include those already closed or already reported.
  if (it == shown_.end()) {
    reply_json(reply, js, "null");
    return;
  }
  Shown& s = *it->second;
  // The service was faster than the page: the stored event is handed over and the entry is
  // finished.
  if (!s.event.empty()) {
    reply_json(reply, js, json_text(s.event));
    shown_.erase(it);
    return;
  }
  // A notification has room for one wait. A newer one takes its place, and the older is answered
  // with null so that its promise does not hang.
  if (s.wait != nullptr) reply_json(s.wait, s.js, "null");
  if (s.wait != nullptr) webkit_script_message_reply_unref(s.wait);
  if (s.js != nullptr) g_object_unref(s.js);
  s.wait = webkit_script_message_reply_ref(reply);
  s.js = JSC_CONTEXT(g_object_ref(js));
}

void PageServices::close(guint id) {
  // Erased before the service is told, so the NotificationClosed signal that follows finds no
  // entry. The page's close() fires its own close event.
  shown_.erase(id);
  if (bus_ == nullptr || id == 0) return;
  g_dbus_connection_call(bus_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                         "org.freedesktop.Notifications", "CloseNotification", g_variant_new("(u)", id), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr, nullptr);
}

// Delivers an event to the page's wait, or stores it until the page asks. Signals about other
// programs' notifications normally end at the lookup.
void PageServices::service_event(guint id, const std::string& event) {
  auto it = shown_.find(id);
  if (it == shown_.end()) return;
  // The window is raised whether or not the page is already waiting.
  if (event == "click") {
    if (GtkWindow* window = this->window()) gtk_window_present(window);
  }
  Shown& s = *it->second;
  if (s.wait == nullptr) {
    // The first event wins. If a click is followed by the service's close before the page waits,
    // the page still learns of the click.
    if (s.event.empty()) s.event = event;
    return;
  }
  // The reply goes out before the erase, which releases the reply and its context. A later close
  // for the same id then finds nothing, so the page gets one event for each notification.
  reply_json(s.wait, s.js, json_text(event));
  shown_.erase(it);
}

void PageServices::on_signal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name,
                                  GVariant* params, gpointer data) {
  auto* self = static_cast<PageServices*>(data);
  guint id = 0;
  // The parameter type is checked before unpacking, since g_variant_get requires the format to
  // match the value.
  if (g_strcmp0(name, "ActionInvoked") == 0 && g_variant_is_of_type(params, G_VARIANT_TYPE("(us)"))) {
    const gchar* action = nullptr;
    // "&s" borrows the text from `params`, so it is not freed and must not be kept beyond this
    // call.
    g_variant_get(params, "(u&s)", &id, &action);
    if (g_strcmp0(action, "default") == 0) self->service_event(id, "click");
  } else if (g_strcmp0(name, "NotificationClosed") == 0 && g_variant_is_of_type(params, G_VARIANT_TYPE("(uu)"))) {
    guint reason = 0;
    g_variant_get(params, "(uu)", &id, &reason);
    self->service_event(id, "close");
  }
}

}  // namespace kelvaro::platform::gtk
