/*
 * Keeps tabs_, the tab ids from left to right, in step with the items of a Win32 tab control, so
 * that an index in one names the same tab in the other. The control is made on the first add,
 * which also inserts the main tab when tabs_ holds it; until then set_main changes tabs_ alone.
 * The control's window procedure is replaced so that a middle click on a worker's tab becomes a
 * message posted to the parent. place gives the control the height of its tab row, or hides it
 * while at most one tab is left.
 */
#include "tab_strip.hpp"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "win32_text.hpp"

namespace tavrik::shell::win32 {

namespace {

bool insert(HWND control, int index, TabId tab, const std::string& title) {
  std::wstring text = tavrik::win32::to_wide_lossy(title);
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = text.data();
  item.lParam = static_cast<LPARAM>(tab);
  // TCM_INSERTITEMW gives the new item's index, or -1 on failure; the TabId is stored in the
  // item's lParam.
  return SendMessageW(control, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&item)) >= 0;
}

}  // namespace

TabStrip::~TabStrip() {
  // The control is a child of parent_, so it may already have been destroyed along with the
  // parent.
  if (control_ != nullptr && IsWindow(control_)) DestroyWindow(control_);
}

int TabStrip::index_of(TabId tab) const {
  const auto found = std::find(tabs_.begin(), tabs_.end(), tab);
  // A tab's place in tabs_ is its item's index in the control.
  return found == tabs_.end() ? -1 : static_cast<int>(found - tabs_.begin());
}

bool TabStrip::add(TabId tab, const std::string& title) {
  if (control_ == nullptr) {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    // Hidden until placed; clicks never take the focus from the web view.
    control_ = CreateWindowExW(0, WC_TABCONTROLW, L"",
                               WS_CHILD | WS_CLIPSIBLINGS | TCS_FOCUSNEVER | TCS_TABS, 0, 0, 0, 0,
                               parent_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (control_ == nullptr) return false;
    SendMessageW(control_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    // The strip pointer is stored before the procedure is swapped, so procedure always finds it.
    SetWindowLongPtrW(control_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    original_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TabStrip::procedure)));
    // Before the control exists, tabs_ holds at most the main tab. Starting from {main}, adding
    // worker 7 inserts main at 0 and 7 at 1, which leaves {main, 7} and the strip shown.
    if (!tabs_.empty() && !insert(control_, 0, main_tab, main_title_)) return false;
  }
  // A failed insert leaves tabs_ as it was, so it stays in step with the control.
  if (!insert(control_, static_cast<int>(tabs_.size()), tab, title)) return false;
  tabs_.push_back(tab);
  return true;
}

void TabStrip::set_main(const std::optional<std::string>& title) {
  const bool present = !tabs_.empty() && tabs_.front() == main_tab;
  if (title) {
    main_title_ = *title;
    if (present) {
      retitle(main_tab, *title);
      return;
    }
    // Without a control only tabs_ changes; main_title_ already holds the label the control will
    // get when it is made.
    if (control_ != nullptr && !insert(control_, 0, main_tab, *title)) return;
    tabs_.insert(tabs_.begin(), main_tab);
  } else if (present) {
    // When the main tab is present, it is always item 0.
    if (control_ != nullptr) SendMessageW(control_, TCM_DELETEITEM, 0, 0);
    tabs_.erase(tabs_.begin());
  }
}

void TabStrip::retitle(TabId tab, const std::string& title) {
  const int index = index_of(tab);
  if (control_ == nullptr || index < 0) return;
  std::wstring text = tavrik::win32::to_wide_lossy(title);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  SendMessageW(control_, TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void TabStrip::remove(TabId tab) {
  const int index = index_of(tab);
  // The main tab is removed only through set_main.
  if (control_ == nullptr || index < 0 || tab == main_tab) return;
  SendMessageW(control_, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
  tabs_.erase(tabs_.begin() + index);
}

void TabStrip::select(TabId tab) {
  const int index = index_of(tab);
  if (control_ != nullptr && index >= 0) {
    SendMessageW(control_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

std::optional<TabId> TabStrip::selected() const {
  if (control_ == nullptr) return std::nullopt;
  const auto index = SendMessageW(control_, TCM_GETCURSEL, 0, 0);
  // No selection gives -1, which is turned away just like an index past the end of tabs_.
  if (index < 0 || static_cast<std::size_t>(index) >= tabs_.size()) return std::nullopt;
  return tabs_[static_cast<std::size_t>(index)];
}

RECT TabStrip::place(const RECT& client) {
  if (!shown()) {
    if (control_ != nullptr) ShowWindow(control_, SW_HIDE);
    return client;
  }
  // The height of the row of tabs: where the control's own display area would begin.
  RECT display = client;
  SendMessageW(control_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  // TCM_ADJUSTRECT with FALSE turns the control's rectangle into its display area, whose top gives
  // the height of the tab row. With a client top of 0 and a display top of 24, the strip is 24
  // high and the web views start at 24.
  const LONG height = std::clamp(display.top - client.top, LONG{0}, client.bottom - client.top);
  SetWindowPos(control_, HWND_TOP, client.left, client.top, client.right - client.left, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  RECT rest = client;
  rest.top += height;
  return rest;
}

LRESULT CALLBACK TabStrip::procedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* strip = reinterpret_cast<TabStrip*>(GetWindowLongPtrW(control, GWLP_USERDATA));
  if (message == WM_MBUTTONUP) {
    TCHITTESTINFO hit{};
    hit.pt = POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    const auto index = SendMessageW(control, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // The main tab cannot be closed; a worker's closes after this message, not inside it.
    if (index >= 0 && static_cast<std::size_t>(index) < strip->tabs_.size() &&
        strip->tabs_[static_cast<std::size_t>(index)] != main_tab) {
      PostMessageW(strip->parent_, strip->close_message_,
                   static_cast<WPARAM>(strip->tabs_[static_cast<std::size_t>(index)]), 0);
    }
  }
  // Every message, middle clicks included, still goes on to the control's own procedure.
  return CallWindowProcW(strip->original_, control, message, wparam, lparam);
}

}  // namespace tavrik::shell::win32
