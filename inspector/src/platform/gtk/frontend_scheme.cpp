#include "platform/gtk/frontend_scheme.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <memory>

#include "platform/gtk/served_pages.hpp"

namespace tavrik::shell::gtkhost {

namespace {

// How many bodies from the frontend's image WebKit is still reading. Shared by the scheme and by
// each body in flight, which may outlive the scheme when the web context goes first at exit.
struct ImageReads {
  std::atomic<int> in_flight = 0;
};

// The frontend's scheme: its handler, and the read-only image its bodies come from.
struct SchemeHandler {
  ProtocolHandler handler;
  std::span<const std::uint8_t> image;
  std::size_t page_size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::shared_ptr<ImageReads> reads = std::make_shared<ImageReads>();
};

struct BodyRead {
  std::shared_ptr<ImageReads> reads;
  gtk::PageRange pages;
};

// Once WebKit has read every body it asked for, the frontend's files need not stay in this
// process (about 6 MiB after the start): they are read-only pages of the executable, never
// written, so dropping them loses nothing, and a later touch maps them again from the file's
// cache. Not while other bodies are being read, which would only map them again.
void on_body_read(gpointer data) {
  const std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
  if (--read->reads->in_flight == 0) {
    ::madvise(reinterpret_cast<void*>(read->pages.begin), read->pages.length, MADV_DONTNEED);
  }
}

void answer_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& scheme = *static_cast<SchemeHandler*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const DevtoolsResponse response = scheme.handler(DevtoolsRequest{uri != nullptr ? uri : ""});
  // The body is constant data of the process: the stream reads it in place, never frees it.
  GBytes* bytes = nullptr;
  if (const auto pages = gtk::pages_to_give_back(response.body, scheme.image, scheme.page_size)) {
    ++scheme.reads->in_flight;
    bytes = g_bytes_new_with_free_func(response.body.data(), response.body.size(), on_body_read,
                                       new BodyRead{scheme.reads, *pages});
  } else {
    bytes = g_bytes_new_static(response.body.data(), response.body.size());
  }
  GInputStream* body = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  WebKitURISchemeResponse* answer =
      webkit_uri_scheme_response_new(body, static_cast<gint64>(response.body.size()));
  webkit_uri_scheme_response_set_status(answer, response.status, nullptr);
  const std::string content_type(response.content_type);
  webkit_uri_scheme_response_set_content_type(answer, content_type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, answer);
  g_object_unref(answer);
  g_object_unref(body);
}

void forget_handler(gpointer handler) { delete static_cast<SchemeHandler*>(handler); }

}  // namespace

void register_frontend_scheme(WebKitWebContext* context, const std::string& name,
                              WebKitURISchemeRequestCallback answer, gpointer data,
                              GDestroyNotify forget) {
  webkit_web_context_register_uri_scheme(context, name.c_str(), answer, data, forget);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, name.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, name.c_str());
}

void serve_embedded_frontend(WebKitWebContext* context, const WebViewOptions& options) {
  register_frontend_scheme(context, options.protocol_name, answer_scheme_request,
                           new SchemeHandler{options.protocol_handler, options.constant_image},
                           forget_handler);
}

}  // namespace tavrik::shell::gtkhost
