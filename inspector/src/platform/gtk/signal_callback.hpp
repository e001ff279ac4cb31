// GLib takes every signal handler as a GCallback, whatever its real type.
#pragma once

#include <glib-object.h>

namespace tavrik::shell::gtkhost {

template <typename F>
GCallback callback(F* function) {
  return reinterpret_cast<GCallback>(function);
}

}  // namespace tavrik::shell::gtkhost
