#include "platform/linux/gtk_scheme.hpp"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <string>

#include "assets/serve.hpp"

namespace kelvaro::platform::gtk {
namespace {

struct UriParts {
  std::string scheme, host, path;
  bool has_port = false, has_user = false;
};

bool parse(std::string_view uri, UriParts& out) {
  GError* err = nullptr;
  std::string text(uri);
  // Relaxed: a "%" not followed by two hex digits is kept as it is rather than
  // refusing the address (the serving rules decide what it means).
  GUri* u = g_uri_parse(
      text.c_str(), static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS | G_URI_FLAGS_PARSE_RELAXED),
      &err);
  if (u == nullptr) {
    g_clear_error(&err);
    return false;
  }
  out.scheme = g_uri_get_scheme(u) ? g_uri_get_scheme(u) : "";
  out.host = g_uri_get_host(u) ? g_uri_get_host(u) : "";
  out.path = g_uri_get_path(u) ? g_uri_get_path(u) : "";
  out.has_port = g_uri_get_port(u) != -1;
  out.has_user = g_uri_get_userinfo(u) != nullptr;
  g_uri_unref(u);
  // The relaxed parse also ends the host at a ";" ("scheme://localhost;x/"
  // would read as host "localhost"); after a host the path is empty or starts
  // with "/", so such an address is refused as the strict parse saw it.
  if (!out.host.empty() && !out.path.empty() && out.path.front() != '/') return false;
  return true;
}

struct SchemeData {
  const assets::AssetTable* table;
  const std::function<void(std::exception_ptr)>* on_fatal;
};

void answer(WebKitURISchemeRequest* request, const assets::AssetTable& table) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  UriParts parts;
  if (uri == nullptr || !parse(uri, parts) || parts.host != kHost || parts.has_port || parts.has_user) {
    GError* err = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such address: %s", uri ? uri : "");
    webkit_uri_scheme_request_finish_error(request, err);
    g_error_free(err);
    return;
  }
  std::optional<assets::Response> res = assets::serve(table, parts.path);
  if (!res) {
    GError* err = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found: %s", parts.path.c_str());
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
    answer(request, *scheme->table);
  } catch (...) {
    GError* err = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "the request could not be answered");
    webkit_uri_scheme_request_finish_error(request, err);
    g_error_free(err);
    (*scheme->on_fatal)(std::current_exception());
  }
}

}  // namespace

bool is_own_origin(std::string_view uri) {
  UriParts parts;
  if (!parse(uri, parts)) return false;
  return parts.scheme == kScheme && parts.host == kHost && !parts.has_port && !parts.has_user;
}

void register_app_scheme(WebKitWebContext* context, const assets::AssetTable& table,
                         const std::function<void(std::exception_ptr)>& on_fatal) {
  webkit_web_context_register_uri_scheme(context, kScheme, &on_request, new SchemeData{&table, &on_fatal},
                                         [](gpointer p) { delete static_cast<SchemeData*>(p); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

}  // namespace kelvaro::platform::gtk
