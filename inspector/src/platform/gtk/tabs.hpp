// The window's tabs: the main target's web view, and one web view for each worker the shared
// window targets report. The tab strip shows only once there is more than the main target. For a
// program run under the tool, the main view is its status page, shown while no tab is open, and
// every process and worker has a tab as the shared program targets report them.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <map>
#include <memory>

#include "program_targets.hpp"
#include "program_window.hpp"
#include "window_targets.hpp"

namespace tavrik::shell::gtkhost {

// Makes the web view of a worker's tab, its frontend loading, its messages going to `tabs`; the
// caller gets its one reference.
class GtkTabs;
using WorkerViewMaker = std::function<WebKitWebView*(GtkTabs& tabs, TabId tab)>;

class GtkTabs final : public ProgramView {
 public:
  // `lost` runs when the session closes from the inspector's side.
  GtkTabs(GtkNotebook* notebook, WebKitWebView* main_view, WorkerViewMaker make_view,
          std::function<void()> lost);
  // A program's tabs; `status_view` shows its status page.
  GtkTabs(GtkNotebook* notebook, WebKitWebView* status_view, WorkerViewMaker make_view,
          ProgramWindow& program);
  ~GtkTabs();
  GtkTabs(const GtkTabs&) = delete;
  GtkTabs& operator=(const GtkTabs&) = delete;

  // The single inspector's targets; none for a program.
  WindowTargets* targets() { return targets_.get(); }
  // A message of the frontend in a tab, to whoever decides that tab.
  void frontend_message(TabId tab, std::string_view text);

  void open_tab(TabId tab, const std::string& title) override;
  void retitle_tab(TabId tab, const std::string& title) override;
  void deliver(TabId tab, const std::string& message) override;
  void session_lost() override {
    if (lost_) lost_();
  }
  void restart_tab(TabId tab, const std::string& title) override;
  void show_status(const std::optional<std::string>& text) override;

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
  void set_up_notebook();
  // The run's events, on the window's thread.
  static gboolean take_program_events(gpointer tabs);

  GtkNotebook* notebook_;
  WebKitWebView* main_view_;
  WorkerViewMaker make_view_;
  std::function<void()> lost_;
  std::map<TabId, Page> pages_;
  ProgramWindow* program_ = nullptr;
  // Last: they may call back into the pages while they end.
  std::unique_ptr<WindowTargets> targets_;
  std::unique_ptr<ProgramTargets> program_targets_;
};

}  // namespace tavrik::shell::gtkhost
