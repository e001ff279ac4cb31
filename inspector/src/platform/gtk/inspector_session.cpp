/*
 * Opens the tool's own WebSocket to the inspector through libsoup and passes the listener each
 * text message, the opening and the closing. open_inspector_session builds the session and starts
 * an asynchronous connect; on_connected then either drops the connection, when the session object
 * was destroyed first, or keeps it and connects the message and closed signals. The destructor
 * cancels the cancellable that it shares with the pending connect, and that is how a late answer
 * learns that its session pointer no longer points at a live object.
 */
#include "platform/gtk/inspector_session.hpp"

#include <libsoup/soup.h>

#include <string_view>

#include "platform/gtk/signal_callback.hpp"
#include "worker_relay.hpp"

namespace tavrik::shell::gtkhost {

namespace {

class SoupInspectorSession final : public InspectorSession {
 public:
  explicit SoupInspectorSession(SessionListener& listener)
      : listener_(listener), session_(soup_session_new()), cancellable_(g_cancellable_new()) {}

  // Cancelling comes first, so that an on_connected still pending sees its session gone.
  // Disconnecting every handler whose data is this object comes before the close, so closing
  // cannot reach the listener through on_closed.
  ~SoupInspectorSession() override {
    g_cancellable_cancel(cancellable_);
    if (connection_ != nullptr) {
      g_signal_handlers_disconnect_matched(connection_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                           this);
      if (soup_websocket_connection_get_state(connection_) == SOUP_WEBSOCKET_STATE_OPEN) {
        soup_websocket_connection_close(connection_, SOUP_WEBSOCKET_CLOSE_NORMAL, nullptr);
      }
      g_object_unref(connection_);
    }
    g_object_unref(cancellable_);
    g_object_unref(session_);
  }
  SoupInspectorSession(const SoupInspectorSession&) = delete;
  SoupInspectorSession& operator=(const SoupInspectorSession&) = delete;

  bool start(const std::string& address) {
    // libsoup speaks WebSocket over its http and https messages.
    std::string http = address;
    if (http.starts_with("ws://")) {
      http.replace(0, 2, "http");
    } else if (http.starts_with("wss://")) {
      http.replace(0, 3, "https");
    } else {
      return false;
    }
    SoupMessage* message = soup_message_new("GET", http.c_str());
    if (message == nullptr) return false;
    // The Pending holds its own reference to the cancellable, so it can still be asked after the
    // destructor has dropped the member's reference.
    soup_session_websocket_connect_async(session_, message, nullptr, nullptr, G_PRIORITY_DEFAULT,
                                         cancellable_, on_connected,
                                         new Pending{g_object_ref(cancellable_), this});
    g_object_unref(message);
    return true;
  }

  // Text sent before the connection opens, or after it has closed, is dropped, not queued.
  void send(const std::string& text) override {
    if (connection_ == nullptr ||
        soup_websocket_connection_get_state(connection_) != SOUP_WEBSOCKET_STATE_OPEN) {
      return;
    }
    GBytes* bytes = g_bytes_new(text.data(), text.size());
    soup_websocket_connection_send_message(connection_, SOUP_WEBSOCKET_DATA_TEXT, bytes);
    g_bytes_unref(bytes);
  }

 private:
  // The answer may come after the session object is gone: its cancellable, cancelled by the
  // destructor and held here, says so.
  struct Pending {
    GCancellable* cancellable;
    SoupInspectorSession* session;
  };

  // The Pending is freed first, on every path, and any connect error is discarded. If the session
  // was destroyed, a connection that did arrive is released without touching self. A failed
  // connect reports closed without opened ever having been reported.
  static void on_connected(GObject* source, GAsyncResult* result, gpointer data) {
    const auto* pending = static_cast<Pending*>(data);
    const bool gone = g_cancellable_is_cancelled(pending->cancellable);
    SoupInspectorSession* self = pending->session;
    g_object_unref(pending->cancellable);
    delete pending;
    GError* error = nullptr;
    SoupWebsocketConnection* connection =
        soup_session_websocket_connect_finish(SOUP_SESSION(source), result, &error);
    if (error != nullptr) g_error_free(error);
    if (gone) {
      if (connection != nullptr) g_object_unref(connection);
      return;
    }
    if (connection == nullptr) {
      self->listener_.closed();
      return;
    }
    self->connection_ = connection;
    // One answer of a worker may be large (its heap snapshot comes in chunks, but not every
    // value does); the relay bounds what it reads, and libsoup's own default of 128 KiB would
    // close the session first.
    soup_websocket_connection_set_max_incoming_payload_size(connection,
                                                            RelayLimits{}.message_bytes);
    // An interval of 0 makes libsoup send no keepalive pings of its own.
    soup_websocket_connection_set_keepalive_interval(connection, 0);
    // Both handlers take the session as their data, which the destructor's disconnect by data
    // relies on.
    g_signal_connect(connection, "message", callback(on_message), self);
    g_signal_connect(connection, "closed", callback(on_closed), self);
    self->listener_.opened();
  }

  static void on_message(SoupWebsocketConnection*, gint type, GBytes* message, gpointer data) {
    // Binary frames are ignored. The text reaches the listener as a view of the message's bytes,
    // valid only during this call.
    if (type != SOUP_WEBSOCKET_DATA_TEXT) return;
    gsize size = 0;
    const auto* bytes = static_cast<const char*>(g_bytes_get_data(message, &size));
    static_cast<SoupInspectorSession*>(data)->listener_.received(std::string_view(bytes, size));
  }

  static void on_closed(SoupWebsocketConnection*, gpointer data) {
    static_cast<SoupInspectorSession*>(data)->listener_.closed();
  }

  SessionListener& listener_;
  SoupSession* session_;
  GCancellable* cancellable_;
  SoupWebsocketConnection* connection_ = nullptr;
};

}  // namespace

// Null when the address is refused; otherwise the connect is still under way, and the listener
// hears opened or closed later on the main loop.
std::unique_ptr<InspectorSession> open_inspector_session(const std::string& address,
                                                         SessionListener& listener) {
  auto session = std::make_unique<SoupInspectorSession>(listener);
  if (!session->start(address)) return nullptr;
  return session;
}

}  // namespace tavrik::shell::gtkhost
