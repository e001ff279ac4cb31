/*
 * Answers the requests of a custom protocol inside a WebView2 web view. serve_protocol registers a
 * ResourceRequested handler and then a URI filter for the protocol's origin. Each filtered request
 * reaches Invoke, which turns its URI into a DevtoolsRequest, calls the protocol handler, and
 * wraps the returned body, status and content type into a response that the environment creates.
 * If the filter cannot be added, the handler registration is removed again, so a failure leaves
 * neither in place.
 */
#include "resource_requests.hpp"

#include <utility>

#include "response_stream.hpp"
#include "win32_text.hpp"

namespace tavrik::shell::win32 {

namespace {

using namespace tavrik::webview2;
using tavrik::win32::ComObject;
using tavrik::win32::ComPtr;
using tavrik::win32::hresult_text;

// Answers each request under the protocol's origin, synchronously, on the window's thread.
class ResourceRequested final : public ComObject<ICoreWebView2WebResourceRequestedEventHandler> {
 public:
  // The handler keeps its own reference to the environment, which creates every response for as
  // long as the web view keeps this handler.
  ResourceRequested(ProtocolHandler handler, ComPtr<ICoreWebView2Environment> environment)
      : ComObject(IID_ICoreWebView2WebResourceRequestedEventHandler),
        handler_(handler),
        environment_(std::move(environment)) {}

  HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2*,
                                   ICoreWebView2WebResourceRequestedEventArgs* args) override {
    if (args == nullptr) return E_INVALIDARG;
    ComPtr<ICoreWebView2WebResourceRequest> request;
    HRESULT result = args->get_Request(request.put());
    if (FAILED(result)) return result;
    // get_Request may succeed and still give no request; that is treated as an error here instead
    // of being dereferenced.
    if (!request) return E_POINTER;
    wchar_t* uri = nullptr;
    result = request->get_Uri(&uri);
    if (FAILED(result)) return result;
    // A null URI is read as empty, and the copy is made before the runtime's string is freed on
    // the next line.
    const std::string uri_text = tavrik::win32::to_utf8_lossy(uri != nullptr ? uri : L"");
    CoTaskMemFree(uri);

    // The protocol handler runs inside this call, so the whole response exists before Invoke
    // returns.
    const DevtoolsResponse response = handler_(DevtoolsRequest{uri_text});
    const ComPtr<IStream> body(new_constant_stream(response.body));
    const std::wstring headers = response_headers(response.content_type);
    ComPtr<ICoreWebView2WebResourceResponse> answer;
    result = environment_->CreateWebResourceResponse(
        body.get(), response.status, reason_phrase(response.status), headers.c_str(), answer.put());
    if (FAILED(result)) return result;
    return args->put_Response(answer.get());
  }

 private:
  ProtocolHandler handler_;
  ComPtr<ICoreWebView2Environment> environment_;
};

}  // namespace

Status serve_protocol(ICoreWebView2& webview, const ComPtr<ICoreWebView2Environment>& environment,
                      const std::string& protocol_name, ProtocolHandler handler,
                      EventRegistrationToken& token) {
  const auto protocol = tavrik::win32::to_wide(protocol_name);
  if (!protocol) return Error("the protocol's name is not valid UTF-8");
  // WebView2 serves a custom protocol N under the origin http://N.<anything>.
  const std::wstring filter = L"http://" + *protocol + L".*";

  HRESULT result = E_FAIL;
  {
    // This reference ends with the block, right after registering; from then on only the
    // registration holds the handler.
    const ComPtr<ResourceRequested> requested(new ResourceRequested(handler, environment));
    result = webview.add_WebResourceRequested(requested.get(), &token);
  }
  if (FAILED(result)) {
    return Error(hresult_text(result))
        .context("register the request handler of the " + protocol_name + " protocol");
  }
  // Workers' requests reach the handler only through the newer filter; older runtimes have
  // only the deprecated one.
  ComPtr<ICoreWebView2_22> webview22;
  // The newer method is called only when QueryInterface succeeds and also gives a non-null
  // pointer.
  if (SUCCEEDED(webview.QueryInterface(IID_ICoreWebView2_22,
                                       reinterpret_cast<void**>(webview22.put()))) &&
      webview22) {
    result = webview22->AddWebResourceRequestedFilterWithRequestSourceKinds(
        filter.c_str(), web_resource_context_all, web_resource_request_source_kinds_all);
  } else {
    result = webview.AddWebResourceRequestedFilter(filter.c_str(), web_resource_context_all);
  }
  if (FAILED(result)) {
    // Without this, the handler would stay registered with no filter feeding it.
    webview.remove_WebResourceRequested(token);
    return Error(hresult_text(result))
        .context("add the resource filter " + tavrik::win32::to_utf8_lossy(filter));
  }
  return success();
}

}  // namespace tavrik::shell::win32
