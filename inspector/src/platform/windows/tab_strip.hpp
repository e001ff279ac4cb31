// The row of tabs above the web views: the main target's and one per worker thread. A Win32 tab
// control, made only once a worker has a tab and hidden whenever the main tab is the only one, so
// that a window of one target looks as it always has.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "target_tabs.hpp"

namespace tavrik::shell::win32 {

// The main tab's label.
inline constexpr char main_tab_title[] = "Main thread";

class TabStrip {
 public:
  // A middle click on a worker's tab posts `close_message` to `parent`, the tab in wparam.
  TabStrip(HWND parent, UINT close_message) : parent_(parent), close_message_(close_message) {}
  ~TabStrip();
  TabStrip(const TabStrip&) = delete;
  TabStrip& operator=(const TabStrip&) = delete;

  bool shown() const { return tabs_.size() > 1; }
  HWND control() const { return control_; }
  // The tabs from left to right, the main one first.
  const std::vector<TabId>& order() const { return tabs_; }

  // A worker's tab at the end; false when the control could not be made.
  bool add(TabId tab, const std::string& title);
  void retitle(TabId tab, const std::string& title);
  void remove(TabId tab);
  void select(TabId tab);
  // The tab the user picked, after the control said its selection changed.
  std::optional<TabId> selected() const;

  // Lays the strip across the top of `client`, or hides it; the area left for the web views.
  RECT place(const RECT& client);

 private:
  static LRESULT CALLBACK procedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam);
  int index_of(TabId tab) const;

  HWND parent_;
  UINT close_message_;
  HWND control_ = nullptr;
  WNDPROC original_ = nullptr;
  std::vector<TabId> tabs_{main_tab};
};

}  // namespace tavrik::shell::win32
