/*
 * Puts capture-phase key and scroll controllers on a WebKit view, so browser shortcuts act before
 * the page sees them. F5 and Ctrl+R ask the reload owner to find the target again. Ctrl+W closes
 * what is shown, and Ctrl with Tab, PageUp or PageDown moves between tabs. Ctrl with +, -, 0 or
 * the wheel moves the zoom one step through gtk::next_zoom_level. The key handler gets the whole
 * ViewState; the scroll handler gets only the view.
 */
#include "platform/gtk/browser_keys.hpp"

#include <gtk/gtk.h>

#include "platform/gtk/reload_and_follow.hpp"
#include "platform/gtk/signal_callback.hpp"
#include "platform/gtk/tabs.hpp"
#include "platform/gtk/zoom_steps.hpp"

namespace tavrik::shell::gtkhost {

namespace {

// One step of the page zoom, from wherever it stands.
void step_zoom(WebKitWebView* view, gtk::ZoomChange change) {
  // The level is worked out from the current one, so each press or wheel notch moves exactly one
  // step.
  webkit_web_view_set_zoom_level(
      view, gtk::next_zoom_level(webkit_web_view_get_zoom_level(view), change));
}

// Ctrl+Tab and Ctrl+PageDown show the next tab, with Shift or PageUp the one before; 0 for any
// other key.
int tab_step(guint key, int modifiers) {
  // The comparison is exact, so Ctrl with Alt or Shift added falls through. Ctrl+Shift+Tab is
  // matched below under both keysyms, since Shift+Tab may arrive as ISO_Left_Tab.
  if (modifiers == GDK_CONTROL_MASK) {
    if (key == GDK_KEY_Tab || key == GDK_KEY_Page_Down || key == GDK_KEY_KP_Page_Down) return 1;
    if (key == GDK_KEY_Page_Up || key == GDK_KEY_KP_Page_Up) return -1;
  }
  if (modifiers == (GDK_CONTROL_MASK | GDK_SHIFT_MASK) &&
      (key == GDK_KEY_ISO_Left_Tab || key == GDK_KEY_Tab)) {
    return -1;
  }
  return 0;
}

gboolean on_browser_key(GtkEventControllerKey*, guint key, guint, GdkModifierType state,
                        gpointer data) {
  auto* view_state = static_cast<ViewState*>(data);
  // Only Ctrl, Alt and Shift are kept, so lock keys such as Caps Lock or Num Lock never stop a
  // shortcut from matching.
  const auto modifiers = state & (GDK_CONTROL_MASK | GDK_ALT_MASK | GDK_SHIFT_MASK);
  if ((key == GDK_KEY_F5 && modifiers == 0) ||
      ((key == GDK_KEY_r || key == GDK_KEY_R) && modifiers == GDK_CONTROL_MASK)) {
    ViewState& owner = view_state->reload_owner();
    // FALSE lets the key reach the page when the owner's rules do not turn a reload into finding
    // the target again.
    if (!owner.rules.reloads_find_again()) return FALSE;
    // Taken even while a look runs: the rules keep the reload for when it ends.
    request_reload(owner);
    return TRUE;
  }
  if ((key == GDK_KEY_w || key == GDK_KEY_W) && modifiers == GDK_CONTROL_MASK) {
    // As in a browser, Ctrl+W closes what is shown: a worker's tab, or with the main target
    // shown, the window, as its close button does.
    if (view_state->tabs != nullptr) {
      view_state->tabs->close_visible();
    } else if (GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view_state->view))) {
      gtk_window_close(GTK_WINDOW(root));
    }
    return TRUE;
  }
  // Tab keys are taken only while a tab strip is shown; otherwise they pass on to the page.
  if (const int direction = tab_step(key, modifiers);
      direction != 0 && view_state->tabs != nullptr && view_state->tabs->strip_shown()) {
    view_state->tabs->step(direction);
    return TRUE;
  }
  // Shift is ignored here, so Ctrl+Shift+= (plus on many layouts) still zooms in, while anything
  // with Alt is left to the page.
  if ((state & (GDK_CONTROL_MASK | GDK_ALT_MASK)) != GDK_CONTROL_MASK) return FALSE;
  gtk::ZoomChange change;
  switch (key) {
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add:
      change = gtk::ZoomChange::in;
      break;
    case GDK_KEY_minus:
    case GDK_KEY_underscore:
    case GDK_KEY_KP_Subtract:
      change = gtk::ZoomChange::out;
      break;
    case GDK_KEY_0:
    case GDK_KEY_KP_0:
      change = gtk::ZoomChange::reset;
      break;
    default:
      return FALSE;
  }
  step_zoom(view_state->view, change);
  return TRUE;
}

gboolean on_zoom_scroll(GtkEventControllerScroll* controller, double, double dy, gpointer view) {
  const GdkModifierType state =
      gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(controller));
  // A zero delta is passed on to the page; a negative dy (wheel up) zooms in, a positive one zooms
  // out.
  if ((state & (GDK_CONTROL_MASK | GDK_ALT_MASK)) != GDK_CONTROL_MASK || dy == 0) return FALSE;
  step_zoom(static_cast<WebKitWebView*>(view), dy < 0 ? gtk::ZoomChange::in : gtk::ZoomChange::out);
  return TRUE;
}

}  // namespace

void add_browser_controls(ViewState& state) {
  WebKitWebView* view = state.view;
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  // The handler keeps only the address of the state, so the ViewState must outlive the view's
  // controllers.
  g_signal_connect(keys, "key-pressed", callback(on_browser_key), &state);
  gtk_widget_add_controller(GTK_WIDGET(view), keys);
  GtkEventController* wheel =
      gtk_event_controller_scroll_new(static_cast<GtkEventControllerScrollFlags>(
          GTK_EVENT_CONTROLLER_SCROLL_VERTICAL | GTK_EVENT_CONTROLLER_SCROLL_DISCRETE));
  gtk_event_controller_set_propagation_phase(wheel, GTK_PHASE_CAPTURE);
  // Unlike the key controller, the scroll handler gets the view itself as its data.
  g_signal_connect(wheel, "scroll", callback(on_zoom_scroll), view);
  gtk_widget_add_controller(GTK_WIDGET(view), wheel);
}

}  // namespace tavrik::shell::gtkhost
