// What the window's process sets up once, before GTK opens the display and while WebKit makes the
// web view: quiet libraries, cheap drawing, and the display itself.
#pragma once

#include <optional>
#include <string>

#include "error_chain.hpp"

namespace tavrik::shell::gtkhost {

// Loads GTK and WebKitGTK, makes the process-wide choices and opens the display.
Status prepare_window_process();

// This process draws the pages it is given with cairo (GSK_RENDERER, and no compositing), yet
// WebKit sets up an EGL display in it while the view is made, and Mesa's software driver brings
// LLVM along: about 25 MiB and 40 ms of the start, for nothing. While this object lives, GLVND
// finds no EGL vendor (it reads the variable once, at the process's first EGL call), so WebKit
// does without here. The variable is put back before the first load: WebKit's processes start
// then, from this environment, and the web process does need EGL. Where GL was set up in this
// process before (a renderer the user chose), the variable changes nothing.
class NoEglVendorWhileMade {
 public:
  NoEglVendorWhileMade();
  ~NoEglVendorWhileMade();
  NoEglVendorWhileMade(const NoEglVendorWhileMade&) = delete;
  NoEglVendorWhileMade& operator=(const NoEglVendorWhileMade&) = delete;

 private:
  bool active_ = false;
  std::optional<std::string> saved_;
};

}  // namespace tavrik::shell::gtkhost
