// The window's tabs: the main target's web view, and one web view for each worker the shared
// window targets report. The tab strip shows only once there is more than the main target.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <map>
#include <memory>

#include "window_targets.hpp"

namespace tavrik::shell::gtkhost {

// Makes the web view of a worker's tab, its frontend loading, its messages going to `tabs`; the
// caller gets its one reference.
class GtkTabs;
using WorkerViewMaker = std::function<WebKitWebView*(GtkTabs& tabs, TabId tab)>;

class GtkTabs final : public TabsView {
 public:
  // `lost` runs when the session closes from the inspector's side.
  GtkTabs(GtkNotebook* notebook, WebKitWebView* main_view, WorkerViewMaker make_view,
          std::function<void()> lost);
  ~GtkTabs();
  GtkTabs(const GtkTabs&) = delete;
  GtkTabs& operator=(const GtkTabs&) = delete;

  WindowTargets& targets() { return targets_; }

  void open_tab(TabId tab, const std::string& title) override;
  void retitle_tab(TabId tab, const std::string& title) override;
  void deliver(TabId tab, const std::string& message) override;
  void session_lost() override { lost_(); }

  // Ctrl+W: the visible worker's tab, or with the main target shown, the window.
  void close_visible();
  // Ctrl+Tab, Ctrl+PageDown (+1) and back (-1), round the strip.
  void step(int direction);
  bool strip_shown() const;
  // A worker's tab closed by the user: its close button or a middle click.
  void close_tab(TabId tab);

 private:
  struct Page {
    WebKitWebView* view;  // held by the notebook
    GtkLabel* label;
  };
  void show_strip_if_needed();

  GtkNotebook* notebook_;
  WebKitWebView* main_view_;
  WorkerViewMaker make_view_;
  std::function<void()> lost_;
  std::map<TabId, Page> pages_;
  WindowTargets targets_;  // last: it may call back into the pages while it ends
};

}  // namespace tavrik::shell::gtkhost
