#include "platform/gtk/process_setup.hpp"

#include <gtk/gtk.h>
#include <malloc.h>

#include <cstdlib>
#include <string_view>

#include "platform/gtk/gtk_loader.hpp"

namespace tavrik::shell::gtkhost {

namespace {

std::string display_error() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
    return "no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  std::string names;
  if (wayland != nullptr && *wayland != '\0') names += std::string("WAYLAND_DISPLAY=") + wayland;
  if (x11 != nullptr && *x11 != '\0') {
    if (!names.empty()) names += ", ";
    names += std::string("DISPLAY=") + x11;
  }
  return "cannot open display (" + names + ")";
}

// The libraries' warnings and notices are not for the user: standard error carries only the
// tool's own report. Fatal ones still get through, since they end the process and must say why.
// Whoever debugs the tool itself sets G_MESSAGES_DEBUG and sees everything, as GLib would show it.
GLogWriterOutput quiet_log_writer(GLogLevelFlags level, const GLogField* fields, gsize count,
                                  gpointer data) {
  if ((level & (G_LOG_FLAG_FATAL | G_LOG_LEVEL_ERROR)) != 0) {
    return g_log_writer_default(level, fields, count, data);
  }
  return G_LOG_WRITER_HANDLED;
}

void keep_library_messages_quiet() {
  const char* debug = std::getenv("G_MESSAGES_DEBUG");
  if (debug == nullptr || *debug == '\0') g_log_set_writer_func(quiet_log_writer, nullptr, nullptr);
}

// Without a session bus there is no accessibility bus either, and GTK and the web process would
// each warn about it on every start. Where a bus answers, accessibility stays as the user has it.
void leave_out_accessibility_without_session_bus() {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus != nullptr) {
    g_object_unref(bus);  // GLib keeps the shared connection for GTK
    return;
  }
  g_error_free(error);
  g_setenv("GTK_A11Y", "none", FALSE);
  // An empty address tells WebKit's processes there is no accessibility bus to connect to.
  g_setenv("WEBKIT_A11Y_BUS_ADDRESS", "", FALSE);
}

// Every frame of the web view (a blinking caret is one) is drawn through buffers the size of the
// window. With malloc's own thresholds they were mapped and unmapped, or trimmed off the heap and
// grown back, each time, so each frame paid for zeroing fresh pages: more than a quarter of the
// window process's time with a caret blinking. Buffers of up to 32 MiB (a 4K window) now come from
// the heap, which keeps up to 64 MiB free before it gives memory back.
void keep_frame_buffers_on_the_heap() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

constexpr const char* egl_vendor_variable = "__EGL_VENDOR_LIBRARY_FILENAMES";

}  // namespace

Status prepare_window_process() {
  if (auto loaded = load_gtk_libraries(); !loaded) return std::move(loaded).error();
  keep_library_messages_quiet();
  // GTK's recently used files and the window's class name take the program's name.
  g_set_prgname("tavrik_inspector");
  leave_out_accessibility_without_session_bus();
  // GTK's cairo renderer: the window shows nothing but web views, whose pages are painted without
  // compositing (see the web view's settings), and a GL renderer only adds its own buffers and,
  // without a GPU, a software rasteriser. A renderer the user names still wins.
  g_setenv("GSK_RENDERER", "cairo", FALSE);
  // Nothing in this process draws with GL then, yet GDK would still set up its GL context when
  // the display opens: about 80 ms of the start (measured under Xvfb). WebKit's own EGL display
  // is untouched by this. A GDK_DEBUG the user sets wins, and with it GDK's GL.
  g_setenv("GDK_DEBUG", "gl-disable", FALSE);
  keep_frame_buffers_on_the_heap();
  if (!gtk_init_check()) return Error(display_error());
  return success();
}

NoEglVendorWhileMade::NoEglVendorWhileMade() {
  const char* renderer = std::getenv("GSK_RENDERER");
  active_ = renderer != nullptr && std::string_view(renderer) == "cairo";
  if (!active_) return;
  if (const char* value = std::getenv(egl_vendor_variable)) saved_ = value;
  g_setenv(egl_vendor_variable, "/dev/null", TRUE);
}

NoEglVendorWhileMade::~NoEglVendorWhileMade() {
  if (!active_) return;
  if (saved_) {
    g_setenv(egl_vendor_variable, saved_->c_str(), TRUE);
  } else {
    g_unsetenv(egl_vendor_variable);
  }
}

}  // namespace tavrik::shell::gtkhost
