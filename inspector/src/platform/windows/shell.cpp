// The Win32 window shell: one top-level window and a message loop that follows the control modes.
#include "platform/system_error.hpp"
#include "win32_text.hpp"
#include "win32_window.hpp"

namespace tavrik::shell {

namespace win32 {

namespace {

// Registered once per module and shared by every window made here.
constexpr wchar_t window_class_name[] = L"tavrik_inspector_window";

// GetLastError is read first, so this must be called straight after the failing call, before
// anything else can reset the code.
Error last_error(std::string doing) {
  return Error(platform::system_error_text(static_cast<int>(GetLastError())))
      .context(std::move(doing));
}

class Win32EventLoop final : public EventLoop {
 public:
  int run(EventHandler handler) override {
    // Each step blocks for one message and dispatches it; it returns false only after asking the
    // control to exit, which ends the pumping.
    return control_.run(handler, [this] {
      MSG message;
      const BOOL got = GetMessageW(&message, nullptr, 0, 0);
      // 0 means WM_QUIT, whose wParam is the exit code; -1 means GetMessageW failed, which gives
      // exit code 1.
      if (got == 0 || got == -1) {
        // Nothing in the tool posts WM_QUIT; should anything else, leave as Windows programs do.
        control_.request_exit(got == 0 ? static_cast<int>(message.wParam) : 1);
        return false;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
      return true;
    });
  }
  LoopControl& control() { return control_; }

 private:
  LoopControl control_;
};

Result<std::unique_ptr<EventLoop>> create_event_loop() {
  return std::unique_ptr<EventLoop>(std::make_unique<Win32EventLoop>());
}

Result<std::unique_ptr<Window>> create_window(EventLoop& loop, const WindowAttributes& attributes) {
  // Windows deliver their events to the loop's LoopControl, so only a loop made by this shell is
  // accepted.
  auto* own_loop = dynamic_cast<Win32EventLoop*>(&loop);
  if (own_loop == nullptr) return Error("the event loop does not belong to the Win32 shell");
  const auto title = tavrik::win32::to_wide(attributes.title);
  if (!title) return Error("the window title is not valid UTF-8");
  auto window = Win32Window::create(own_loop->control(), *title);
  if (!window) return std::move(window).error();
  return std::unique_ptr<Window>(std::move(window).value());
}

}  // namespace

Result<std::unique_ptr<Win32Window>> Win32Window::create(LoopControl& loop,
                                                         const std::wstring& title) {
  // The object exists before the class is registered, so on every later error return its
  // destructor unregisters a class it registered.
  std::unique_ptr<Win32Window> window(new Win32Window(loop));
  const HINSTANCE instance = GetModuleHandleW(nullptr);

  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  window_class.lpszClassName = window_class_name;
  // A class left by an earlier window is used as it is; this window does not own it and will not
  // unregister it.
  if (RegisterClassExW(&window_class) != 0) {
    window->owns_class_ = true;
  } else if (GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return last_error("register the window class");
  }

  // Only the title is the tool's; style, place and size are the system's defaults.
  if (CreateWindowExW(0, window_class_name, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance,
                      window.get()) == nullptr) {
    return last_error("create the window");
  }
  // handle_ was already set during CreateWindowExW, when window_procedure took the window from the
  // creation parameter.
  ShowWindow(window->handle_, SW_SHOWDEFAULT);
  UpdateWindow(window->handle_);
  return window;
}

Win32Window::~Win32Window() {
  // DestroyWindow ends in WM_NCDESTROY, which tells the content and clears handle_ and content_,
  // so the next line acts only when that has not happened.
  if (handle_ != nullptr) DestroyWindow(handle_);
  if (content_ != nullptr) content_->window_gone();
  // The class is unregistered last, once its window is gone.
  if (owns_class_) UnregisterClassW(window_class_name, GetModuleHandleW(nullptr));
}

LRESULT Win32Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  // Every message reaches the loop as one event kind.
  switch (message) {
    case WM_CLOSE:
      // The loop decides what a close request means; the window is not destroyed here.
      loop_.deliver(EventKind::close_requested);
      return 0;
    case WM_SIZE:
      // The content is fitted to the new client area before the loop hears of the change.
      if (content_ != nullptr) {
        RECT client{};
        GetClientRect(handle_, &client);
        content_->fit(client);
      }
      loop_.deliver(EventKind::window_other);
      break;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale: take the size and place the system suggests.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(handle_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      loop_.deliver(EventKind::window_other);
      return 0;
    }
    case WM_SETFOCUS:
      if (content_ != nullptr) content_->take_focus();
      loop_.deliver(EventKind::window_other);
      break;
    case WM_PAINT:
      loop_.deliver(EventKind::redraw);
      // Left to DefWindowProcW, which validates the area so that WM_PAINT does not keep arriving.
      break;
    case WM_INPUT:
      loop_.deliver(EventKind::device);
      break;
    default:
      // A message the content claims returns 0 and skips the system's default handling.
      if (content_ != nullptr && content_->content_message(message, wparam, lparam)) {
        loop_.deliver(EventKind::window_other);
        return 0;
      }
      loop_.deliver(EventKind::window_other);
      break;
  }
  return DefWindowProcW(handle_, message, wparam, lparam);
}

LRESULT CALLBACK window_procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
  // The first message that carries the creation parameter; messages that come before it find no
  // pointer and get default handling.
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* window = static_cast<Win32Window*>(creation->lpCreateParams);
    window->handle_ = handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(handle, message, wparam, lparam);
  // The window's last message: the pointer is cleared first, so nothing later can reach this
  // object through it.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    window->handle_ = nullptr;
    if (window->content_ != nullptr) window->content_->window_gone();
    window->content_ = nullptr;
    window->loop_.deliver(EventKind::window_other);
    return DefWindowProcW(handle, message, wparam, lparam);
  }
  return window->handle_message(message, wparam, lparam);
}

}  // namespace win32

// Built once; the platform's entry points are plain function pointers.
const Platform& platform() {
  static constexpr Platform windows_platform{win32::create_event_loop, win32::create_window,
                                             win32::build_webview};
  return windows_platform;
}

}  // namespace tavrik::shell
