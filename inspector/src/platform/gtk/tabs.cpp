/*
 * Keeps a GtkNotebook of web views and a map from each TabId to its view and label, through which
 * the targets' calls to open, retitle, deliver to, restart and close tabs find their page. The
 * constructor chosen sets the mode. For a single inspector, the main view is the first page and
 * WindowTargets decide the tabs. For a program, ProgramTargets get the run's events on the main
 * loop through idle calls that the run's waker adds. A tab's frontend messages go to whichever
 * targets object exists, and replies come back through deliver as a script run in that tab's view.
 * The strip shows only while the notebook holds more than one page.
 */
#include "platform/gtk/tabs.hpp"

#include "platform/gtk/inspector_session.hpp"
#include "platform/gtk/signal_callback.hpp"
#include "worker_transport.hpp"

namespace tavrik::shell::gtkhost {

namespace {

constexpr const char* main_tab_label = "Main thread";
// Each worker view carries its TabId under this key, which close_visible reads back from the shown
// page.
constexpr const char* tab_id_key = "tavrik-tab";

// One per signal connection; GLib frees it through forget_request when that handler goes.
struct CloseRequest {
  GtkTabs* tabs;
  TabId tab;
};

void forget_request(gpointer request, GClosure*) { delete static_cast<CloseRequest*>(request); }

void on_close_clicked(GtkButton*, gpointer request) {
  const auto* close = static_cast<CloseRequest*>(request);
  close->tabs->close_tab(close->tab);
}

void on_label_pressed(GtkGestureClick*, int, double, double, gpointer request) {
  const auto* close = static_cast<CloseRequest*>(request);
  close->tabs->close_tab(close->tab);
}

// Keys go to the page shown, as in a browser: F8 works in a tab just switched to.
void on_page_switched(GObject* notebook, GParamSpec*, gpointer) {
  auto* book = GTK_NOTEBOOK(notebook);
  GtkWidget* page = gtk_notebook_get_nth_page(book, gtk_notebook_get_current_page(book));
  // With no pages, no page comes back and nothing takes focus.
  if (page != nullptr) gtk_widget_grab_focus(page);
}

}  // namespace

GtkTabs::GtkTabs(GtkNotebook* notebook, WebKitWebView* main_view, WorkerViewMaker make_view,
                 std::function<void()> lost)
    : notebook_(notebook),
      main_view_(main_view),
      make_view_(std::move(make_view)),
      lost_(std::move(lost)) {
  set_up_notebook();
  gtk_notebook_append_page(notebook_, GTK_WIDGET(main_view_), gtk_label_new(main_tab_label));
  // The targets are given this object to call back into, so they are made once the main page is in
  // place.
  targets_ = std::make_unique<WindowTargets>(open_inspector_session, *this);
}

// The status view is not added here: show_status inserts it when there is a status to show.
GtkTabs::GtkTabs(GtkNotebook* notebook, WebKitWebView* status_view, WorkerViewMaker make_view,
                 ProgramWindow& program)
    : notebook_(notebook),
      main_view_(status_view),
      make_view_(std::move(make_view)),
      program_(&program) {
  set_up_notebook();
  program_targets_ = std::make_unique<ProgramTargets>(
      open_inspector_session, *this, program.command_line(),
      [&program](std::int64_t pid) { return program.run().alive(pid); });
  program_targets_->start();
  // Every wake adds one idle call; each takes whatever has come by then.
  program.run().set_waker([this] { g_idle_add(take_program_events, this); });
}

void GtkTabs::set_up_notebook() {
  gtk_notebook_set_show_border(notebook_, FALSE);
  gtk_notebook_set_show_tabs(notebook_, FALSE);
  gtk_notebook_set_scrollable(notebook_, TRUE);
  g_signal_connect(notebook_, "notify::page", callback(on_page_switched), nullptr);
}

gboolean GtkTabs::take_program_events(gpointer data) {
  auto* tabs = static_cast<GtkTabs*>(data);
  // True from take_events ends the window: the toplevel holding the notebook is asked to close.
  if (tabs->program_->take_events(*tabs->program_targets_)) {
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(tabs->notebook_));
    if (root != nullptr) gtk_window_close(GTK_WINDOW(root));
  }
  // Each idle call runs once; the next wake adds another.
  return G_SOURCE_REMOVE;
}

void GtkTabs::frontend_message(TabId tab, std::string_view text) {
  if (program_targets_) {
    program_targets_->frontend_message(tab, text);
  } else {
    targets_->frontend_message(tab, text);
  }
}

void GtkTabs::restart_tab(TabId tab, const std::string& title) {
  const auto page = pages_.find(tab);
  if (page == pages_.end()) return;
  gtk_label_set_text(page->second.label, title.c_str());
  // The same page again: a new frontend for the process that took the tab over.
  const char* uri = webkit_web_view_get_uri(page->second.view);
  if (uri != nullptr) {
    const std::string again(uri);
    webkit_web_view_load_uri(page->second.view, again.c_str());
  }
}

void GtkTabs::show_status(const std::optional<std::string>& text) {
  // This is -1 while the status view is not in the notebook.
  const int index = gtk_notebook_page_num(notebook_, GTK_WIDGET(main_view_));
  if (!text) {
    // Only the notebook's hold on the view goes; the next status text puts it back at index 0.
    if (index >= 0) gtk_notebook_remove_page(notebook_, index);
    show_strip_if_needed();
    return;
  }
  const std::string page = program_status_page(*text);
  webkit_web_view_load_html(main_view_, page.c_str(), nullptr);
  if (index < 0) {
    gtk_notebook_insert_page(notebook_, GTK_WIDGET(main_view_), gtk_label_new("Program"), 0);
  }
  show_strip_if_needed();
}

GtkTabs::~GtkTabs() {
  // Matched by function alone, as the handler was connected without data.
  g_signal_handlers_disconnect_matched(notebook_, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                       reinterpret_cast<gpointer>(on_page_switched), nullptr);
}

void GtkTabs::open_tab(TabId tab, const std::string& title) {
  WebKitWebView* view = make_view_(*this, tab);
  // A view that could not be made leaves no page and no entry.
  if (view == nullptr) return;
  g_object_set_data(G_OBJECT(view), tab_id_key, GSIZE_TO_POINTER(tab));

  GtkWidget* label = gtk_label_new(title.c_str());
  gtk_label_set_single_line_mode(GTK_LABEL(label), TRUE);
  GtkWidget* close = gtk_button_new_from_icon_name("window-close-symbolic");
  gtk_widget_add_css_class(close, "flat");
  gtk_widget_set_focus_on_click(close, FALSE);
  gtk_widget_set_tooltip_text(close, "Close tab");
  // Each connection gets its own request, so each destroy notification frees exactly one.
  g_signal_connect_data(close, "clicked", callback(on_close_clicked), new CloseRequest{this, tab},
                        forget_request, G_CONNECT_DEFAULT);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
  gtk_box_append(GTK_BOX(box), label);
  gtk_box_append(GTK_BOX(box), close);
  GtkGesture* middle = gtk_gesture_click_new();
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(middle), GDK_BUTTON_MIDDLE);
  g_signal_connect_data(middle, "pressed", callback(on_label_pressed), new CloseRequest{this, tab},
                        forget_request, G_CONNECT_DEFAULT);
  gtk_widget_add_controller(box, GTK_EVENT_CONTROLLER(middle));

  gtk_notebook_append_page(notebook_, GTK_WIDGET(view), box);
  g_object_unref(view);  // the notebook's reference keeps it, and its state, from here
  gtk_notebook_set_tab_reorderable(notebook_, GTK_WIDGET(view), TRUE);
  pages_[tab] = Page{view, GTK_LABEL(label)};
  show_strip_if_needed();
}

void GtkTabs::retitle_tab(TabId tab, const std::string& title) {
  const auto page = pages_.find(tab);
  if (page != pages_.end()) gtk_label_set_text(page->second.label, title.c_str());
}

void GtkTabs::deliver(TabId tab, const std::string& message) {
  const auto page = pages_.find(tab);
  if (page == pages_.end()) return;
  // The message reaches the frontend as a script; its result is not waited for.
  const std::string script = dispatch_script(message);
  webkit_web_view_evaluate_javascript(page->second.view, script.c_str(),
                                      static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

void GtkTabs::close_tab(TabId tab) {
  const auto page = pages_.find(tab);
  if (page == pages_.end()) return;
  WebKitWebView* view = page->second.view;
  // Erased before the targets hear of it, so a call back for this tab during tab_closed finds no
  // page.
  pages_.erase(page);
  if (program_targets_) {
    program_targets_->tab_closed(tab);
  } else {
    targets_->tab_closed(tab);
  }
  const int index = gtk_notebook_page_num(notebook_, GTK_WIDGET(view));
  // Removing the page drops the notebook's reference, the one that kept the tab's view and its
  // state alive.
  if (index >= 0) gtk_notebook_remove_page(notebook_, index);
  show_strip_if_needed();
}

void GtkTabs::close_visible() {
  GtkWidget* shown = gtk_notebook_get_nth_page(notebook_, gtk_notebook_get_current_page(notebook_));
  // A program's last tab closes the window, as a browser's does.
  const bool last_of_program = program_ != nullptr && gtk_notebook_get_n_pages(notebook_) < 2;
  // The main view carries no TabId, so it never reaches close_tab here.
  if (shown != nullptr && shown != GTK_WIDGET(main_view_) && !last_of_program) {
    close_tab(static_cast<TabId>(GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(shown), tab_id_key))));
    return;
  }
  // The main target's tab closes the window, as its close button does.
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(notebook_));
  if (root != nullptr) gtk_window_close(GTK_WINDOW(root));
}

void GtkTabs::step(int direction) {
  const int pages = gtk_notebook_get_n_pages(notebook_);
  if (pages < 2) return;
  // Adding pages keeps the sum non-negative: with 3 pages at index 0, -1 gives (0 - 1 + 3) % 3 =
  // 2, the last tab.
  const int next = (gtk_notebook_get_current_page(notebook_) + direction + pages) % pages;
  gtk_notebook_set_current_page(notebook_, next);
}

bool GtkTabs::strip_shown() const { return gtk_notebook_get_show_tabs(notebook_) != FALSE; }

void GtkTabs::show_strip_if_needed() {
  gtk_notebook_set_show_tabs(notebook_, gtk_notebook_get_n_pages(notebook_) > 1);
}

}  // namespace tavrik::shell::gtkhost
