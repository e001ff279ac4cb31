// The row of tabs above the web views: the main target's and one per worker thread (or, for a
// program, its status page while shown and a tab per process). A Win32 tab control, made only
// once a second page has a tab and hidden whenever one page is left, so that a window of one
// target looks as it always has.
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
  // The main tab, first, with this label; none: it has no tab (a program's status page hidden).
  void set_main(const std::optional<std::string>& title);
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
  std::string main_title_ = main_tab_title;
};

}  // namespace tavrik::shell::win32
