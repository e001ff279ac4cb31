/*
 * Answers requests of the local-file scheme for the embedded frontend. A request is refused unless
 * its view shows the embedded frontend, its address is of this scheme and maps back to a file
 * path, and SourceMapFiles agrees to serve that path. read_local_file is the reader that
 * SourceMapFiles is given; the bytes it returns are copied into a plain-text UTF-8 response with
 * an open CORS header. The SourceMapFiles instance is the scheme's data and is deleted when WebKit
 * forgets the scheme.
 */
#include "platform/gtk/local_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/gtk/frontend_scheme.hpp"
#include "platform/gtk/page_scripts.hpp"
#include "platform/gtk/source_map_files.hpp"
#include "platform/gtk/view_state.hpp"

namespace tavrik::shell::gtkhost {

namespace {

// A regular file, whole, within the size limit; a pipe, device or directory is refused unread.
Result<std::string> read_local_file(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; such a file is then
  // refused by the S_ISREG check.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Error("cannot open " + path);
  struct stat status {};
  std::string bytes;
  // The size is checked before reading and again as bytes arrive, since the file may grow in
  // between; a file of exactly the limit passes both checks.
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            static_cast<std::size_t>(status.st_size) <= gtk::local_file_size_limit;
  while (ok) {
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    // Any failed read, EINTR included, refuses the whole file rather than serving part of it.
    if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > gtk::local_file_size_limit) {
      ok = false;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!ok) return Error("not a readable regular file within the size limit: " + path);
  return bytes;
}

void refuse_local_file(WebKitURISchemeRequest* request, const std::string& why) {
  GError* error =
      g_error_new_literal(g_io_error_quark(), G_IO_ERROR_PERMISSION_DENIED, why.c_str());
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// Only while the view shows the embedded frontend, only what the rules of SourceMapFiles allow.
void answer_local_file_request(WebKitURISchemeRequest* request, gpointer files) {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  if (view == nullptr || !shows_embedded_frontend(view)) {
    refuse_local_file(request, "local files are for the embedded frontend only");
    return;
  }
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const std::string_view text = uri != nullptr ? uri : "";
  const std::string_view scheme = gtk::local_file_scheme;
  if (!text.starts_with(scheme) || text.substr(scheme.size(), 1) != ":") {
    refuse_local_file(request, "not a local file address");
    return;
  }
  // Back to the file: URL the frontend asked for, which GLib turns into a path.
  const std::string file_uri = "file" + std::string(text.substr(scheme.size()));
  char* path = g_filename_from_uri(file_uri.c_str(), nullptr, nullptr);
  if (path == nullptr) {
    refuse_local_file(request, "not a local file address");
    return;
  }
  // serve applies its own rules to the path and calls read_local_file only for paths it allows;
  // the message of its error goes to the page as the refusal.
  auto bytes = static_cast<gtk::SourceMapFiles*>(files)->serve(path, read_local_file);
  g_free(path);
  if (!bytes) {
    refuse_local_file(request, bytes.error().message());
    return;
  }
  const std::string& body = bytes.value();
  // The body is copied, because the string dies with this function; the stream frees the copy with
  // g_free.
  GInputStream* stream = g_memory_input_stream_new_from_data(
      g_memdup2(body.data(), body.size()), static_cast<gssize>(body.size()), g_free);
  WebKitURISchemeResponse* answer =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
  webkit_uri_scheme_response_set_content_type(answer, "text/plain; charset=utf-8");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // The frontend's page is of another scheme: without this its fetch would be refused.
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
  webkit_uri_scheme_response_set_http_headers(answer, headers);
  webkit_uri_scheme_request_finish_with_response(request, answer);
  g_object_unref(answer);
  g_object_unref(stream);
}

void forget_local_files(gpointer files) { delete static_cast<gtk::SourceMapFiles*>(files); }

}  // namespace

// Registered through the same helper as the frontend's scheme, so this one too is secure and
// CORS-enabled.
void serve_local_files(WebKitWebContext* context) {
  register_frontend_scheme(context, std::string(gtk::local_file_scheme), answer_local_file_request,
                           new gtk::SourceMapFiles(), forget_local_files);
}

}  // namespace tavrik::shell::gtkhost
