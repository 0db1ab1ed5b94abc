/*
 * Connects WebView2's resource requests to the shared web policy. Each request that matches the
 * filter reaches one handler, which has the policy look up the address in the asset table, wraps
 * the answer's bytes in a stream and gives WebView2 a response made by the environment. The
 * handler stays registered with the view, so the runtime and the environment must outlive it.
 */
#include "platform/windows/win_scheme.hpp"

#include <windows.h>
#include <shlwapi.h>

#include <WebView2.h>

#include <string>

#include "platform/windows/com_handler.hpp"
#include "platform/windows/wide.hpp"
#include "platform/windows/win_runtime.hpp"

namespace kelvaro::win {

void serve_app_origin(ICoreWebView2* view, ICoreWebView2Environment* environment, WinRuntime& runtime) {
  view->AddWebResourceRequestedFilter(kAppFilter, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  auto* on_resource = make_handler<ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                                   ICoreWebView2WebResourceRequestedEventArgs*>(
      IID_ICoreWebView2WebResourceRequestedEventHandler,
      [environment, &runtime](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) -> HRESULT {
        try {
          Com<ICoreWebView2WebResourceRequest> request;
          CoText uri;
          // Returning without a response leaves the request to WebView2's ordinary loading.
          if (FAILED(args->get_Request(request.put())) || !request || FAILED(request->get_Uri(uri.put())))
            return S_OK;
          const auto* table = runtime.options().context->assets.get();
          // Without an asset table, each request gets a 404 with an empty body.
          fw::web::SchemeAnswer answer = table != nullptr
                                             ? fw::web::answer_request(*table, narrow(uri.str()), kAppOrigin)
                                             : fw::web::SchemeAnswer{404, "Not Found", "text/plain", {}};
          // SHCreateMemStream copies the bytes, so the stream stays valid after `answer` is gone.
          Com<IStream> body(SHCreateMemStream(answer.body.data(), static_cast<UINT>(answer.body.size())));
          std::wstring headers = L"Content-Type: " + widen(answer.content_type);
          Com<ICoreWebView2WebResourceResponse> response;
          if (SUCCEEDED(environment->CreateWebResourceResponse(body.get(), answer.status, widen(answer.reason).c_str(),
                                                               headers.c_str(), response.put())))
            args->put_Response(response.get());
        } catch (...) {
          // A C++ exception must not unwind through the COM caller, so it is handed to the runtime
          // here.
          runtime.fail(std::current_exception());
        }
        return S_OK;
      });
  EventRegistrationToken token{};
  view->add_WebResourceRequested(on_resource, &token);
  // The view holds its own reference after registration, so this one is given up.
  on_resource->Release();
}

}  // namespace kelvaro::win
