// The one top-level window, sized for work and reporting its close requests to the loop.
#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "platform/shell.hpp"

namespace tavrik::shell::gtkhost {

class GtkShellWindow final : public Window {
 public:
  explicit GtkShellWindow(GtkWindow* window) : window_(window) {}
  ~GtkShellWindow() override { gtk_window_destroy(window_); }
  GtkShellWindow(const GtkShellWindow&) = delete;
  GtkShellWindow& operator=(const GtkShellWindow&) = delete;

  GtkWindow* get() const { return window_; }

 private:
  GtkWindow* window_;  // owned by GTK's list of top-level windows until destroyed
};

Result<std::unique_ptr<Window>> create_window(EventLoop& loop, const WindowAttributes& attributes);

}  // namespace tavrik::shell::gtkhost
