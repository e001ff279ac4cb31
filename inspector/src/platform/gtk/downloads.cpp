/*
 * Makes downloads started from a given web view ask for a destination through a native save
 * dialog. ask_where_downloads_go listens on the view's network session. Each download that belongs
 * to that view gets a decide-destination handler. That handler opens the dialog and holds a
 * reference to the download until on_save_answered sets the path or cancels. stop_asking_for
 * disconnects the session handlers whose data is that view.
 */
#include "platform/gtk/downloads.hpp"

#include <gtk/gtk.h>

#include "platform/gtk/signal_callback.hpp"

namespace tavrik::shell::gtkhost {

namespace {

// The answer of the save dialog: the download goes to the chosen file, or is dropped.
void on_save_answered(GtkNativeDialog* dialog, int response, gpointer data) {
  auto* download = static_cast<WebKitDownload*>(data);
  char* path = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog))) {
      path = g_file_get_path(file);
      g_object_unref(file);
    }
  }
  // A refused dialog, or a chosen file with no local path, cancels the download.
  if (path != nullptr) {
    // The dialog has already asked before replacing a file.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, path);
    g_free(path);
  } else {
    webkit_download_cancel(download);
  }
  // Releases the reference taken when the dialog was connected, then the dialog made in
  // on_decide_destination.
  g_object_unref(download);
  g_object_unref(dialog);
}

// Asks where, with the suggested name, and holds the download until the answer comes.
gboolean on_decide_destination(WebKitDownload* download, const char* suggested, gpointer view) {
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new("Save File", root != nullptr ? GTK_WINDOW(root) : nullptr,
                                  GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // Home is used when no download folder is set or it is not an existing directory.
  if (folder == nullptr || !g_file_test(folder, G_FILE_TEST_IS_DIR)) folder = g_get_home_dir();
  GFile* start = g_file_new_for_path(folder);
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), start, nullptr);
  g_object_unref(start);
  gtk_file_chooser_set_current_name(
      GTK_FILE_CHOOSER(chooser),
      suggested != nullptr && *suggested != '\0' ? suggested : "download");
  g_signal_connect(chooser, "response", callback(on_save_answered), g_object_ref(download));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  // TRUE stops further handlers; the download, kept alive by the added reference, waits for the
  // answer.
  return TRUE;
}

void on_download_started(WebKitNetworkSession*, WebKitDownload* download, gpointer view) {
  // The session's signal also fires for downloads of other views; those are left alone.
  if (webkit_download_get_web_view(download) != view) return;
  g_signal_connect(download, "decide-destination", callback(on_decide_destination), view);
}

}  // namespace

void ask_where_downloads_go(WebKitWebView* view) {
  g_signal_connect(webkit_web_view_get_network_session(view), "download-started",
                   callback(on_download_started), view);
}

void stop_asking_for(WebKitWebView* view) {
  // The match is on data alone, so every session handler connected with this view as its data
  // goes, whatever its callback.
  g_signal_handlers_disconnect_matched(webkit_web_view_get_network_session(view),
                                       G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, view);
}

}  // namespace tavrik::shell::gtkhost
