/*
 * Answers requests for the app scheme and compiles the filter that keeps child frames off it.
 * WebKit calls `on_request` for a load; the bridge may take it as a posted call, and otherwise
 * `answer` finishes it from the asset table, with a response or an error. An exception stops in
 * `on_request`, which fails the request and passes the exception to the fatal handler.
 */
#include "platform/linux/gtk_scheme.hpp"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <iostream>
#include <memory>
#include <string>

#include "assets/serve.hpp"
#include "framework/web_policy.hpp"
#include "platform/linux/gtk_bridge.hpp"

namespace kelvaro::platform::gtk {
namespace {

// Holds addresses only: freeing it, as the context does through the destroy function given at
// registration, leaves the table and the handler alone.
struct SchemeData {
  const assets::AssetTable* table;
  const std::function<void(std::exception_ptr)>* on_fatal;
};

void answer(WebKitURISchemeRequest* request, const assets::AssetTable& table) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::string why;
  std::optional<assets::Response> res = fw::web::serve_request(table, uri ? uri : "", kAppOrigin, &why);
  // A refusal ends as a failed load carrying the policy's reason, not as a response with an error
  // status.
  if (!res) {
    GError* err = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s: %s", why.c_str(), uri ? uri : "");
    webkit_uri_scheme_request_finish_error(request, err);
    g_error_free(err);
    return;
  }
  // The bytes are not copied: GBytes points into this vector, and its free function deletes the
  // vector with the last reference. That can be after this function returns, while WebKit still
  // reads the stream.
  auto* body = new std::vector<std::uint8_t>(std::move(res->body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(res->status), "OK");
  webkit_uri_scheme_response_set_content_type(response, res->content_type.c_str());
  // fetch() and the front end's router read the type from the headers.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", res->content_type.c_str());
  // The response takes over `headers`, which is why they are not freed below with the rest.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* scheme = static_cast<SchemeData*>(data);
  // WebKit calls this from C code, which an exception must not unwind through, and a request left
  // unfinished would keep the page waiting.
  try {
    if (!take_posted_call(request)) answer(request, *scheme->table);
  } catch (...) {
    GError* err = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "the request could not be answered");
    webkit_uri_scheme_request_finish_error(request, err);
    g_error_free(err);
    (*scheme->on_fatal)(std::current_exception());
  }
}

}  // namespace

void register_app_scheme(WebKitWebContext* context, const assets::AssetTable& table,
                         const std::function<void(std::exception_ptr)>& on_fatal) {
  webkit_web_context_register_uri_scheme(context, kScheme, &on_request, new SchemeData{&table, &on_fatal},
                                         [](gpointer p) { delete static_cast<SchemeData*>(p); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

void compile_frame_filter(const std::string& store_dir, GCancellable* cancellable,
                          std::function<void(WebKitUserContentFilter*)> done) {
  // A frame's own loads of the scheme, whatever their kind: the top frame's
  // are the program's page.
  std::string rules = std::string(R"([{"trigger":{"url-filter":"^)") + kScheme +
                      R"(:","load-context":["child-frame"]},"action":{"type":"block"}}])";
  // Carries the callback and the folder name, needed for the log, until the save ends; `store_dir`
  // itself may be gone by then.
  struct Pending {
    std::string store_dir;
    std::function<void(WebKitUserContentFilter*)> done;
  };
  WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(store_dir.c_str());
  GBytes* source = g_bytes_new(rules.data(), rules.size());
  webkit_user_content_filter_store_save(
      store, "app-scheme-frames", source, cancellable,
      [](GObject* from, GAsyncResult* result, gpointer data) {
        // Owned from the first line, so the early return on cancelling frees it too.
        std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
        GError* error = nullptr;
        WebKitUserContentFilter* filter =
            webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(from), result, &error);
        // Drops the reference from `webkit_user_content_filter_store_new`, held until now because
        // the finish call needs the store.
        g_object_unref(from);
        if (error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
          // The program is ending: nobody is waiting for it.
          g_error_free(error);
          return;
        }
        if (filter == nullptr) {
          std::cerr << "the filter that keeps frames off the app scheme could not be compiled in " << pending->store_dir
                    << ": " << (error != nullptr ? error->message : "no reason given")
                    << "; the scheme refuses their loads only once they reach it" << std::endl;
        }
        if (error != nullptr) g_error_free(error);
        // Reached after a failed compile too, with null, so `done` must check for it.
        pending->done(filter);
      },
      new Pending{store_dir, std::move(done)});
  g_bytes_unref(source);
}

}  // namespace kelvaro::platform::gtk
