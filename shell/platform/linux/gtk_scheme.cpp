#include "platform/linux/gtk_scheme.hpp"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <string>

#include "assets/serve.hpp"
#include "framework/web_policy.hpp"
#include "platform/linux/gtk_bridge.hpp"

namespace kelvaro::platform::gtk {
namespace {

struct SchemeData {
  const assets::AssetTable* table;
  const std::function<void(std::exception_ptr)>* on_fatal;
};

void answer(WebKitURISchemeRequest* request, const assets::AssetTable& table) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::string why;
  std::optional<assets::Response> res = fw::web::serve_request(table, uri ? uri : "", kAppOrigin, &why);
  if (!res) {
    GError* err = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s: %s", why.c_str(), uri ? uri : "");
    webkit_uri_scheme_request_finish_error(request, err);
    g_error_free(err);
    return;
  }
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
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* scheme = static_cast<SchemeData*>(data);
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

}  // namespace kelvaro::platform::gtk
