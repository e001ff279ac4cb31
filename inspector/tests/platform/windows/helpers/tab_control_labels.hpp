// The labels of a Win32 tab control as the user sees them, for the tests and the stand-in engine's
// log alike.
#pragma once

#include <commctrl.h>
#include <windows.h>

#include <string>
#include <vector>

#include "win32_text.hpp"

namespace tavrik::testing {

// None for no control, or one that is hidden unless `hidden_too`.
inline std::vector<std::string> tab_control_labels(HWND control, bool hidden_too = false) {
  std::vector<std::string> labels;
  if (control == nullptr || (!hidden_too && !IsWindowVisible(control))) return labels;
  const auto count = SendMessageW(control, TCM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(control, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    labels.push_back(tavrik::win32::to_utf8_lossy(text));
  }
  return labels;
}

}  // namespace tavrik::testing
