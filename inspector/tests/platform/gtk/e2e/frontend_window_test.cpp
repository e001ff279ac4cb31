// The Linux host's window as a person debugging a script uses it: the embedded frontend against a
// real Node.js, driven with real key presses and clicks, with the page's state read back to check
// what the person would see. The host runs in this process (the same code as in the tool) so
// that the page can be asked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit/webkit.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bundle.hpp"
#include "devtools_protocol.hpp"
#include "node_target.hpp"
#include "page_script.hpp"
#include "platform/shell.hpp"
#include "x_session.hpp"

namespace tavrik {
namespace {

using namespace std::chrono_literals;
using testing::Child;
using testing::NodeTarget;
using testing::start_node;
using testing::XSession;

const std::string title = "tavrik \xE2\x80\x94 script inspector";
const std::string artifacts = TAVRIK_ARTIFACTS_DIR;
constexpr auto ready_limit = 90s;

// Every element matching the selector, in the document and in every shadow root beneath it.
constexpr const char* deep_query = R"js(
  const deep = (selector, root = document, found = []) => {
    for (const element of root.querySelectorAll('*')) {
      if (element.matches(selector)) found.push(element);
      if (element.shadowRoot) deep(selector, element.shadowRoot, found);
    }
    return found;
  };
  const centre = (element) => {
    const box = element.getBoundingClientRect();
    return {x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2)};
  };
)js";

// What the host handed to the user's web browser: the tests never start a real one.
std::vector<std::string> launched;
void record_launch(const std::string& link) { launched.push_back(link); }

// The host's window and web view, made by the host's own constructors, on the test's display.
class FrontendWindow {
 public:
  FrontendWindow(XSession& x, const std::string& ws_target) : x_(x) {
    ::setenv("DISPLAY", x.display_name().c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", x.bus_address().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", x.runtime_dir().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    const shell::Platform& platform = shell::platform();
    auto loop = platform.create_event_loop();
    if (!loop) throw std::runtime_error(loop.error().message());
    loop_ = std::move(loop).value();
    auto window = platform.create_window(*loop_, {title});
    if (!window) throw std::runtime_error(window.error().message());
    window_ = std::move(window).value();
    shell::WebViewOptions options;
    options.protocol_name = std::string(devtools_scheme_name);
    options.protocol_handler = handle_devtools_request;
    options.constant_image = frontend_image();
    options.open_in_browser = record_launch;
    options.initial_url =
        "http://devtools.localhost/js_app.html?ws=" + ws_target + "&experiments=true&v8only=true";
    auto view = platform.build_webview(*window_, options);
    if (!view) throw std::runtime_error(view.error().message());
    webview_ = std::move(view).value();

    // The web view the host made is the first page of its window's tabs.
    GListModel* toplevels = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(toplevels) && view_ == nullptr; ++i) {
      auto* candidate = static_cast<GtkWindow*>(g_list_model_get_item(toplevels, i));
      if (title == gtk_window_get_title(candidate)) {
        tabs_ = GTK_NOTEBOOK(gtk_window_get_child(candidate));
        view_ = WEBKIT_WEB_VIEW(gtk_notebook_get_nth_page(tabs_, 0));
      }
      g_object_unref(candidate);
    }
    if (view_ == nullptr) throw std::runtime_error("no web view in the host's window");
    pump(500ms);
    const auto found = x.find_window(title, 10s);
    if (!found) throw std::runtime_error("the window is not on the display");
    x_window_ = *found;
  }

  ~FrontendWindow() {
    webview_.reset();
    window_.reset();
    loop_.reset();
  }

  WebKitWebView* view() const { return view_; }
  unsigned long x_window() const { return x_window_; }
  GtkNotebook* tabs() const { return tabs_; }
  int tab_count() const { return gtk_notebook_get_n_pages(tabs_); }
  bool strip_shown() const { return gtk_notebook_get_show_tabs(tabs_) != FALSE; }
  WebKitWebView* tab_view(int index) const {
    return WEBKIT_WEB_VIEW(gtk_notebook_get_nth_page(tabs_, index));
  }
  // The text of a tab's label (a worker's tab: its label beside its close button).
  std::string tab_label(int index) const {
    GtkWidget* label = gtk_notebook_get_tab_label(tabs_, gtk_notebook_get_nth_page(tabs_, index));
    if (label != nullptr && !GTK_IS_LABEL(label)) label = gtk_widget_get_first_child(label);
    return label != nullptr ? gtk_label_get_text(GTK_LABEL(label)) : "";
  }
  // Pumps until the window has `count` tabs, within the limit.
  bool wait_for_tabs(int count, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (tab_count() != count && std::chrono::steady_clock::now() < end) pump(100ms);
    return tab_count() == count;
  }

  // Lets GTK and WebKit handle what has come in (X events, the page's messages) for a while.
  void pump(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
      std::this_thread::sleep_for(5ms);
    }
  }

  // The page's answer to a script (with the deep query helpers in scope), as text; a thrown
  // error comes back as "error: ..." so that a failing check shows it.
  // `in` is another tab's web view; the main target's by default.
  std::string evaluate(const std::string& script, WebKitWebView* in = nullptr) {
    return testing::run_page_script(in != nullptr ? in : view_,
                                    std::string("(() => {") + deep_query + script + "})()");
  }

  // Evaluates the script until it answers "true", within the limit.
  bool wait_until(const std::string& script, std::chrono::milliseconds limit,
                  WebKitWebView* in = nullptr) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
      if (evaluate(script, in) == "true") return true;
      pump(200ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }

  // The centre of the first element the script's expression finds, as "x,y" page coordinates.
  std::optional<std::pair<int, int>> point_of(const std::string& element_expression) {
    const std::string answer = evaluate("const e = " + element_expression +
                                        "; if (!e) return ''; const c = centre(e);"
                                        " return c.x + ',' + c.y;");
    const auto comma = answer.find(',');
    if (comma == std::string::npos || answer.starts_with("error")) return std::nullopt;
    return std::pair{std::stoi(answer.substr(0, comma)), std::stoi(answer.substr(comma + 1))};
  }

  void click(int x, int y, unsigned int button = 1) {
    x_.click(x_window_, x, y, button);
    pump(300ms);
  }

  void press_key(const std::string& keys) {
    x_.press_key(keys);
    pump(300ms);
  }

  void save_screenshot(const std::string& name) {
    pump(300ms);
    if (const auto shot = x_.capture(x_window_)) shot->save_png(artifacts + "/" + name);
  }

  // What the clipboard of the window's display holds as text.
  std::string clipboard_text() {
    struct Outcome {
      bool done = false;
      std::string text;
    } outcome;
    GdkClipboard* clipboard = gtk_widget_get_clipboard(GTK_WIDGET(view_));
    gdk_clipboard_read_text_async(
        clipboard, nullptr,
        +[](GObject* object, GAsyncResult* result, gpointer data) {
          auto* out = static_cast<Outcome*>(data);
          char* text = gdk_clipboard_read_text_finish(GDK_CLIPBOARD(object), result, nullptr);
          if (text != nullptr) out->text = text;
          g_free(text);
          out->done = true;
        },
        &outcome);
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!outcome.done && std::chrono::steady_clock::now() < end) {
      g_main_context_iteration(nullptr, FALSE);
    }
    return outcome.text;
  }

 private:
  XSession& x_;
  std::unique_ptr<shell::EventLoop> loop_;
  std::unique_ptr<shell::Window> window_;
  std::unique_ptr<shell::WebView> webview_;
  WebKitWebView* view_ = nullptr;
  GtkNotebook* tabs_ = nullptr;
  unsigned long x_window_ = 0;
};

class FrontendWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tavrik-frontend-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::filesystem::create_directories(artifacts);
    // Each test has a session bus of its own that ends with it; GLib's settings store would keep a
    // connection to the first one, and a closed connection ends the process. The tab strip's
    // widgets read settings.
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    // The frontend keeps its settings (theme, open panels) in the web view's storage: each test
    // starts from none, whatever the developer's own runs of the tool left.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
      const std::string folder = dir_ + "/" + name;
      std::filesystem::create_directories(folder);
      ::setenv(name, folder.c_str(), 1);
    }
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A script of 320 lines whose function stops at line 306 each time it is called, and says when
  // it goes on.
  std::string write_long_script() const {
    std::string text;
    for (int line = 1; line <= 318; ++line) {
      if (line == 300) {
        text += "function deep() {\n";
      } else if (line == 306) {
        text += "  debugger; console.log('resumed');\n";
      } else if (line == 310) {
        text += "}\n";
      } else {
        text += "const v" + std::to_string(line) + " = { index: " + std::to_string(line) +
                ", nested: { list: [1, 2, 3] } };\n";
      }
    }
    text += "console.log('frontend ready');\nsetInterval(deep, 1000);\n";
    const std::string path = dir_ + "/long.js";
    std::ofstream(path) << text;
    return path;
  }

  // The window paused at line 306 of the long script, its source shown.
  std::unique_ptr<FrontendWindow> open_paused(XSession& x, NodeTarget& target) {
    target = start_node({write_long_script()});
    if (target.address.empty()) return nullptr;
    auto window = std::make_unique<FrontendWindow>(x, target.ws_target);
    if (!window->wait_until("return deep('.cm-executionLine').length > 0;", ready_limit)) {
      ADD_FAILURE() << "the frontend never showed the paused line";
      return nullptr;
    }
    window->pump(1s);  // the panels' first layout
    return window;
  }

  std::string dir_;
};

TEST_F(FrontendWindowTest, APauseDeepInALongFileShowsThePausedLineInTheEditorsOwnScroller) {
  XSession x;
  NodeTarget target;
  auto window = open_paused(x, target);
  ASSERT_TRUE(window);
  // The editor's scroller keeps to the space it is given, scrolled so that the paused line is
  // inside it and inside the window.
  const std::string state = window->evaluate(R"js(
    const line = deep('.cm-executionLine')[0];
    const scroller = line.closest('.cm-scroller');
    const s = scroller.getBoundingClientRect();
    const l = line.getBoundingClientRect();
    return JSON.stringify({
      bounded: scroller.scrollHeight > scroller.clientHeight && s.bottom <= innerHeight,
      scrolled: scroller.scrollTop > 0,
      visible: l.top >= s.top && l.bottom <= s.bottom && l.bottom <= innerHeight,
    });
  )js");
  window->save_screenshot("frontend_paused_deep.png");
  EXPECT_EQ(state, R"({"bounded":true,"scrolled":true,"visible":true})");
}

TEST_F(FrontendWindowTest, KeysReachThePageWithoutAClickFirstAndZoomItLikeABrowser) {
  XSession x;
  NodeTarget target;
  auto window = open_paused(x, target);
  ASSERT_TRUE(window);
  const std::string width = window->evaluate("return String(innerWidth);");

  // Only the window has the keyboard, as after a window manager gave it: no click into the page.
  x.focus(window->x_window());
  window->press_key("F8");
  EXPECT_TRUE(target.process->wait_for_out("resumed", 20s)) << "F8 did not resume the script";

  window->press_key("Control_L+equal");
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(window->view()), 1.1);
  EXPECT_LT(std::stoi(window->evaluate("return String(innerWidth);")), std::stoi(width))
      << "the page did not grow";
  window->press_key("Control_L+equal");
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(window->view()), 1.25);
  window->save_screenshot("frontend_zoomed.png");
  window->press_key("Control_L+0");
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(window->view()), 1.0);
  EXPECT_EQ(window->evaluate("return String(innerWidth);"), width);
  window->press_key("Control_L+minus");
  EXPECT_DOUBLE_EQ(webkit_web_view_get_zoom_level(window->view()), 0.9);
}

// How many of the pages of `bytes` are in this process's page tables (from /proc/self/pagemap,
// whose entries say so in their top bit).
std::size_t resident_pages(std::span<const std::uint8_t> bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(bytes.data()) / page;
  const auto last = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size() - 1) / page;
  const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (pagemap < 0) throw std::runtime_error("cannot open /proc/self/pagemap");
  std::size_t resident = 0;
  for (auto index = first; index <= last; ++index) {
    std::uint64_t entry = 0;
    const auto at = static_cast<off_t>(index * sizeof entry);
    if (::pread(pagemap, &entry, sizeof entry, at) != static_cast<ssize_t>(sizeof entry)) {
      ::close(pagemap);
      throw std::runtime_error("cannot read /proc/self/pagemap");
    }
    if ((entry >> 63) != 0) ++resident;
  }
  ::close(pagemap);
  return resident;
}

// The window's own process stays small. It draws the pages it gets without GL, so it loads no GL
// driver (Mesa's brings LLVM, some 25 MiB), while the web process, which needs EGL, still gets
// the environment as the user left it. And the frontend's files it served leave its memory once
// read.
TEST_F(FrontendWindowTest, TheWindowsOwnProcessLoadsNoGlDriverAndKeepsNoServedFile) {
  ::unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
  XSession x;
  NodeTarget target;
  auto window = open_paused(x, target);
  ASSERT_TRUE(window);
  EXPECT_EQ(std::getenv("__EGL_VENDOR_LIBRARY_FILENAMES"), nullptr);
  std::ifstream maps("/proc/self/maps");
  const std::string mapped((std::istreambuf_iterator<char>(maps)), {});
  for (const char* driver : {"libEGL_mesa", "_dri.so", "libLLVM"}) {
    EXPECT_EQ(mapped.find(driver), std::string::npos) << driver << " is loaded";
  }
  const auto shot = x.capture(window->x_window());
  ASSERT_TRUE(shot);
  EXPECT_GT(shot->distinct_colours(), 16u) << "the window shows no page";

  // Of the files the start read (some 1600 pages), none stays mapped. A response still being read
  // keeps what the kernel mapped for it, one window of neighbouring pages at most.
  const auto image = frontend_image();
  EXPECT_LE(resident_pages(image), 16u);
  // The check does see a page that is there: one touched here.
  const volatile std::uint8_t touched = image[image.size() / 2];
  (void)touched;
  EXPECT_EQ(resident_pages(image.subspan(image.size() / 2, 1)), 1u);
}

TEST_F(FrontendWindowTest, AClickOnAScopeEntrysTriangleExpandsIt) {
  XSession x;
  NodeTarget target;
  auto window = open_paused(x, target);
  ASSERT_TRUE(window);
  // v301 is an object in the paused function's scope, shown collapsed.
  const std::string entry = "deep('li.parent').find((li) => li.textContent.startsWith('v301'))";
  ASSERT_TRUE(window->wait_until("return !!" + entry + ";", 20s));
  const std::string triangle = window->evaluate(
      "const li = " + entry +
      "; const box = li.getBoundingClientRect();"
      " const left = box.left + parseFloat(getComputedStyle(li).paddingLeft);"
      " return Math.round(left + 5) + ',' + Math.round(box.top + Math.min(box.height, 16) / 2);");
  const auto comma = triangle.find(',');
  ASSERT_NE(comma, std::string::npos) << triangle;
  window->click(std::stoi(triangle.substr(0, comma)), std::stoi(triangle.substr(comma + 1)));
  EXPECT_TRUE(window->wait_until("return " + entry + ".classList.contains('expanded');", 10s));
  // Its members are listed beneath it.
  EXPECT_TRUE(window->wait_until(
      "return " + entry + ".nextElementSibling.textContent.includes('nested');", 10s));
  window->save_screenshot("frontend_scope_expanded.png");
}

TEST_F(FrontendWindowTest, CopyObjectPutsTheInspectorsJsonOnTheClipboard) {
  XSession x;
  NodeTarget target;
  auto window = open_paused(x, target);
  ASSERT_TRUE(window);
  const auto console_tab = window->point_of("deep('#tab-console')[0]");
  ASSERT_TRUE(console_tab);
  window->click(console_tab->first, console_tab->second);
  const auto prompt = window->point_of("deep('#console-prompt')[0]");
  ASSERT_TRUE(prompt);
  window->click(prompt->first, prompt->second);
  x.type_text("({answer: 42, list: [1, 2]})\n");
  window->pump(500ms);

  const std::string result = "deep('.console-user-command-result .object-value-object').at(-1)";
  ASSERT_TRUE(window->wait_until("return !!" + result + ";", 20s));
  const auto object = window->point_of(result);
  ASSERT_TRUE(object);
  window->click(object->first, object->second, 3);
  const std::string item =
      "deep('.soft-context-menu-item').find((e) => e.textContent.trim() === 'Copy object')";
  ASSERT_TRUE(window->wait_until("return !!" + item + ";", 10s));
  const auto copy = window->point_of(item);
  ASSERT_TRUE(copy);
  window->click(copy->first, copy->second);

  std::string copied;
  for (int attempt = 0; attempt < 20 && copied.find("answer") == std::string::npos; ++attempt) {
    window->pump(250ms);
    copied = window->clipboard_text();
  }
  std::erase_if(copied, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_EQ(copied, R"({"answer":42,"list":[1,2]})");
}

// Compiled output with its source map in a file of its own beside it, as a TypeScript compiler
// writes them: the frontend shows the original source, read from the disk through the host.
TEST_F(FrontendWindowTest, ASourceMapInAFileOfItsOwnShowsTheOriginalSource) {
  std::filesystem::create_directories(dir_ + "/src");
  std::filesystem::create_directories(dir_ + "/out");
  const std::string body =
      "function add(a, b) {\n  const sum = a + b;\n  debugger;\n  return sum;\n}\n"
      "console.log('frontend ready');\nsetInterval(() => console.log('result ' + add(20, 22)), "
      "1000);\n";
  std::ofstream(dir_ + "/out/app.js") << body << "//# sourceMappingURL=app.js.map\n";
  std::ofstream(dir_ + "/src/app.ts")
      << "function add(a: number, b: number): number {\n  const sum: number = a + b;\n"
         "  debugger;\n  return sum;\n}\nconsole.log('frontend ready');\n"
         "setInterval(() => console.log('result ' + add(20, 22)), 1000);\n";
  // Line for line, the sources not embedded: the frontend must read app.ts itself.
  std::ofstream(dir_ + "/out/app.js.map")
      << R"({"version":3,"file":"app.js","sources":["../src/app.ts"],"names":[],)"
      << R"("mappings":"AAAA;AACA;AACA;AACA;AACA;AACA;AACA"})";

  XSession x;
  NodeTarget target = start_node({dir_ + "/out/app.js"});
  ASSERT_FALSE(target.address.empty());
  FrontendWindow window(x, target.ws_target);
  const bool shown = window.wait_until(
      "return deep('.cm-content').some((e) => e.textContent.includes('a: number, b: number'));",
      ready_limit);
  window.save_screenshot("frontend_source_map.png");
  EXPECT_TRUE(shown) << "the original source was not shown";
}

// The host writes the clipboard and reads local files for the embedded frontend only: another page
// in the same view (an override's) keeps WebKit's rule that a clipboard write needs the user's
// gesture, and reads no file, not even a source map.
TEST_F(FrontendWindowTest, OnlyTheEmbeddedFrontendGetsTheClipboardAndLocalFiles) {
  const std::string map = dir_ + "/app.js.map";
  std::ofstream(map) << R"({"version":3,"sources":[],"mappings":""})";
  const std::string fetch_map = "fetch('file://" + map +
                                "').then((r) => r.text()).then((t) => { window.got = t; },"
                                " () => { window.got = 'refused'; }); return '';";
  XSession x;
  NodeTarget target = start_node({"-e", "setInterval(() => {}, 1000)"}, false);
  ASSERT_FALSE(target.address.empty());
  FrontendWindow window(x, target.ws_target);
  ASSERT_TRUE(window.wait_until("return !!globalThis.InspectorFrontendHost;", ready_limit));
  // Well after anything that could count as a gesture, as after a round trip to the inspector.
  window.evaluate(
      "setTimeout(() => navigator.clipboard.writeText('from the frontend'), 2000); return '';");
  window.pump(3s);
  EXPECT_EQ(window.clipboard_text(), "from the frontend");
  window.evaluate(fetch_map);
  EXPECT_TRUE(window.wait_until("return window.got !== undefined;", 10s));
  EXPECT_EQ(window.evaluate("return window.got;"), R"({"version":3,"sources":[],"mappings":""})");

  webkit_web_view_load_html(window.view(), "<!doctype html><title>other</title>",
                            "http://elsewhere.localhost/");
  ASSERT_TRUE(window.wait_until("return document.title === 'other';", 20s));
  window.evaluate(
      "setTimeout(() => {"
      "  window.webkit.messageHandlers.tavrikClipboard.postMessage('from elsewhere');"
      "  navigator.clipboard.writeText('from elsewhere').catch(() => {});"
      "}, 2000); return '';");
  window.pump(3s);
  EXPECT_EQ(window.clipboard_text(), "from the frontend");
  window.evaluate(std::string(fetch_map).replace(fetch_map.find("file://"), 7, "devtools-file://"));
  EXPECT_TRUE(window.wait_until("return window.got !== undefined;", 10s));
  EXPECT_EQ(window.evaluate("return window.got;"), "refused");
}

// A link the frontend opens in a new window ("Learn more", a URL printed in the console) goes to
// the user's web browser, clicked as a user clicks it: a web address only, never a window of the
// tool's own, and nothing at all for any other kind of address.
TEST_F(FrontendWindowTest, ALinkForANewWindowGoesToTheBrowserAndNothingElseOpens) {
  XSession x;
  NodeTarget target = start_node({"-e", "setInterval(() => {}, 1000)"}, false);
  ASSERT_FALSE(target.address.empty());
  FrontendWindow window(x, target.ws_target);
  ASSERT_TRUE(window.wait_until("return deep('#tab-console').length > 0;", ready_limit));
  window.pump(1s);
  launched.clear();
  // What each click does: window.open as the frontend's host calls it, then a link with a target.
  const std::vector<std::string> actions = {
      "window.opened.push(String(window.open('https://example.org/docs?a=1#b', '_blank')))",
      "window.opened.push(String(window.open('file:///etc/passwd', '_blank')))",
      "window.opened.push(String(window.open('javascript:void 0', '_blank')))",
      "window.opened.push(String(window.open('data:text/html,x', '_blank')))",
      "window.opened.push(String(window.open('about:blank', '_blank')))",
      "const a = document.createElement('a'); a.href = 'https://example.org/anchor';"
      " a.target = '_blank'; document.body.append(a); a.click(); a.remove()",
  };
  window.evaluate("window.opened = []; return '';");
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const int top = 40 + static_cast<int>(i) * 50;
    window.evaluate("const b = document.createElement('button'); b.id = 'open" + std::to_string(i) +
                    "'; b.style.cssText = 'position:fixed;left:200px;top:" + std::to_string(top) +
                    "px;width:300px;height:40px;z-index:2147483647';"
                    "b.onclick = () => { " +
                    actions[i] + "; b.remove(); }; document.body.append(b); return '';");
    window.pump(300ms);
    window.click(350, top + 20);
    ASSERT_TRUE(
        window.wait_until("return !document.getElementById('open" + std::to_string(i) + "');", 5s))
        << "the click did not reach button " << i;
  }
  window.pump(1s);
  EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org/docs?a=1#b",
                                                "https://example.org/anchor"}));
  // The page is told that no window opened, as by a blocked pop-up.
  EXPECT_EQ(window.evaluate("return window.opened.join(',');"), "null,null,null,null,null");
  GListModel* toplevels = gtk_window_get_toplevels();
  EXPECT_EQ(g_list_model_get_n_items(toplevels), 1u) << "a window of the tool's own opened";
}

// Hovering over a value while paused shows it in a popover that fits it: the popover is measured
// right after it is shown, which must not leave out its padding or its font.
TEST_F(FrontendWindowTest, AValuesPopoverOnHoverIsLargeEnoughForTheValue) {
  const std::string path = dir_ + "/values.js";
  std::ofstream(path) << "function work() {\n"
                         "  const count = 42;\n"
                         "  const label = 'a fairly long label for the popover';\n"
                         "  const flag = true;\n"
                         "  debugger;\n"
                         "  return count + label + flag;\n"
                         "}\n"
                         "console.log('frontend ready');\n"
                         "setInterval(work, 1000);\n";
  XSession x;
  NodeTarget target = start_node({path});
  ASSERT_FALSE(target.address.empty());
  FrontendWindow window(x, target.ws_target);
  ASSERT_TRUE(window.wait_until("return deep('.cm-executionLine').length > 0;", ready_limit));
  window.pump(1s);
  const std::string popover = "deep('[data-stable-name-for-test=\"object-popover-content\"]')[0]";
  // Each word, and the popover's text for its value.
  const std::pair<std::string, std::string> values[] = {
      {"count", "42"},
      {"label", "\\\"a fairly long label for the popover\\\""},
      {"flag", "true"},
  };
  for (const auto& [word, shown] : values) {
    SCOPED_TRACE(word);
    // The word where it stands in the returned expression.
    const auto point = window.point_of(
        "(() => { const line = deep('.cm-line').find((l) => l.textContent.includes('return'));"
        " const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);"
        " for (let n = walker.nextNode(); n; n = walker.nextNode()) {"
        "   const i = n.textContent.indexOf('" +
        word +
        "'); if (i < 0) continue;"
        "   const r = document.createRange(); r.setStart(n, i); r.setEnd(n, i + " +
        std::to_string(word.size()) + "); return r; } })()");
    ASSERT_TRUE(point);
    x.move_pointer(window.x_window(), 3, 3);  // away, so that the last popover goes
    ASSERT_TRUE(window.wait_until("return !" + popover + ";", 10s));
    x.move_pointer(window.x_window(), point->first, point->second);
    ASSERT_TRUE(window.wait_until("return !!" + popover + ";", 10s)) << "no popover";
    window.pump(500ms);
    // The popover's box holds all of its text, padding included.
    const std::string fits =
        window.evaluate("const pane = " + popover +
                        ".parentElement; return JSON.stringify({"
                        " text: pane.textContent, wide: pane.scrollWidth <= pane.clientWidth,"
                        " tall: pane.scrollHeight <= pane.clientHeight});");
    EXPECT_EQ(fits, R"({"text":")" + shown + R"(","wide":true,"tall":true})");
    window.save_screenshot("frontend_popover_" + word + ".png");
  }
}

// A top-level GTK window of this process by its title, if it is shown.
GtkWindow* shown_toplevel(const std::string& name) {
  GtkWindow* found = nullptr;
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(toplevels) && found == nullptr; ++i) {
    auto* candidate = static_cast<GtkWindow*>(g_list_model_get_item(toplevels, i));
    const char* text = gtk_window_get_title(candidate);
    if (text != nullptr && name == text && gtk_widget_get_visible(GTK_WIDGET(candidate))) {
      found = candidate;
    }
    g_object_unref(candidate);
  }
  return found;
}

// The X window of the shown GTK window with that title, letting GTK work while it comes up.
std::optional<unsigned long> wait_for_dialog(FrontendWindow& window, XSession& x,
                                             const std::string& name) {
  for (int i = 0; i < 150 && shown_toplevel(name) == nullptr; ++i) window.pump(200ms);
  if (shown_toplevel(name) == nullptr) return std::nullopt;
  window.pump(500ms);
  return x.find_window(name, 10s);
}

// How each download of the view ended, as WebKit reports it.
struct DownloadEnds {
  int finished = 0;           // WebKit reports a failed download as finished too
  std::vector<int> failures;  // WebKitDownloadError codes
};

void watch_downloads(WebKitWebView* view, DownloadEnds& ends) {
  g_signal_connect(
      webkit_web_view_get_network_session(view), "download-started",
      G_CALLBACK(+[](WebKitNetworkSession*, WebKitDownload* download, gpointer data) {
        g_signal_connect(download, "finished", G_CALLBACK(+[](WebKitDownload*, gpointer out) {
                           ++static_cast<DownloadEnds*>(out)->finished;
                         }),
                         data);
        g_signal_connect(download, "failed",
                         G_CALLBACK(+[](WebKitDownload*, GError* error, gpointer out) {
                           static_cast<DownloadEnds*>(out)->failures.push_back(error->code);
                         }),
                         data);
      }),
      &ends);
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saving a profile or a heap snapshot goes through the frontend's host: save, append, close, which
// clicks a download link. The window asks where, offers the suggested name, writes exactly the
// bytes saved where the user said, and a cancelled dialog writes nothing anywhere.
TEST_F(FrontendWindowTest, ASaveAsksWhereWritesThereAndACancelWritesNothing) {
  XSession x;
  NodeTarget target = start_node({"-e", "setInterval(() => {}, 1000)"}, false);
  ASSERT_FALSE(target.address.empty());
  FrontendWindow window(x, target.ws_target);
  ASSERT_TRUE(window.wait_until("return deep('#tab-console').length > 0;", ready_limit));
  window.pump(2s);
  DownloadEnds ends;
  watch_downloads(window.view(), ends);
  const auto save = [&](const std::string& name) {
    window.evaluate(
        "const host = InspectorFrontendHost;"
        "host.save('" +
        name +
        "', '{\"nodes\":[1,2', false);"
        "host.append('" +
        name +
        "', ',3],\"t\":\"\u00e9\\n\"}');"
        "host.close('" +
        name + "'); return '';");
  };

  save("Profile-20240101T101010.cpuprofile");
  const auto dialog = wait_for_dialog(window, x, "Save File");
  ASSERT_TRUE(dialog) << "no dialog asked where to save";
  GtkWindow* chooser = shown_toplevel("Save File");
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(GTK_IS_FILE_CHOOSER(chooser));
  char* offered = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser));
  EXPECT_STREQ(offered, "Profile-20240101T101010.cpuprofile");
  g_free(offered);
  window.pump(500ms);
  window.save_screenshot("frontend_save_dialog.png");

  const std::string chosen = dir_ + "/chosen.cpuprofile";
  x.focus(*dialog);
  window.press_key("Control_L+a");
  x.type_text(chosen + "\n");
  for (int i = 0; i < 100 && ends.finished == 0 && ends.failures.empty(); ++i) window.pump(100ms);
  EXPECT_EQ(ends.finished, 1);
  EXPECT_TRUE(ends.failures.empty());
  EXPECT_EQ(file_bytes(chosen), "{\"nodes\":[1,2,3],\"t\":\"\xC3\xA9\n\"}");
  EXPECT_EQ(shown_toplevel("Save File"), nullptr) << "the dialog stayed open";

  // Cancelled: the download ends as cancelled and its file appears nowhere.
  save("Heap-20240101T101010.heapsnapshot");
  const auto second = wait_for_dialog(window, x, "Save File");
  ASSERT_TRUE(second) << "the second save did not ask";
  x.focus(*second);
  window.press_key("Escape");
  for (int i = 0; i < 50 && ends.failures.empty(); ++i) window.pump(100ms);
  EXPECT_EQ(ends.failures, std::vector<int>{WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER});
  EXPECT_EQ(shown_toplevel("Save File"), nullptr);
  for (const char* folder :
       {g_get_home_dir(), g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD), dir_.c_str()}) {
    if (folder == nullptr) continue;
    EXPECT_FALSE(
        std::filesystem::exists(std::string(folder) + "/Heap-20240101T101010.heapsnapshot"))
        << folder;
  }
}

}  // namespace
}  // namespace tavrik

namespace tavrik {
namespace {

class WorkerTabsTest : public FrontendWindowTest {
 protected:
  std::string write(const std::string& name, const std::string& text) const {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path) << text;
    return path;
  }

  // main.js: says "main runs", starts `file` as a worker named `name` 1.5 s later, and prints
  // what it posts (after "from worker: ") and when it exits.
  std::string write_main(const std::string& file, const std::string& name) const {
    return write("main.js", R"js(
      const { Worker } = require('worker_threads');
      console.log('main runs');
      setTimeout(() => {
        const worker = new Worker(__dirname + '/)js" +
                                file + "', { name: '" + name + R"js(' });
        worker.on('message', (m) => console.log('from worker: ' + m));
        worker.on('exit', () => console.log('worker exited'));
      }, 1500);
      setInterval(() => {}, 1000);
    )js");
  }

  // Whether the process writes `text` after its first `from` bytes of output, within the limit.
  // The window's loop runs meanwhile: a worker's messages pass through it.
  static bool output_after(FrontendWindow& window, NodeTarget& target, std::size_t from,
                           const std::string& text, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    const auto written = [&](const Child& process) {
      return process.out().find(text, from) != std::string::npos;
    };
    do {
      window.pump(50ms);
      if (target.process->wait_for(written, 10ms)) return true;
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }
};

TEST_F(WorkerTabsTest, AWorkerStopsOnItsFirstLineInATabOfItsOwnThatStaysWhenItEnds) {
  write("worker.js",
        "debugger;\n"
        "require('worker_threads').parentPort.postMessage('worker resumed');\n");
  const std::string main = write_main("worker.js", "pool");
  XSession x;
  NodeTarget target = start_node({main});
  ASSERT_FALSE(target.address.empty());
  FrontendWindow window(x, target.ws_target);
  ASSERT_TRUE(output_after(window, target, 0, "main runs", ready_limit));
  EXPECT_EQ(window.tab_count(), 1);
  EXPECT_FALSE(window.strip_shown()) << "a single target shows no tab strip";

  ASSERT_TRUE(window.wait_for_tabs(2, 30s)) << "no tab for the worker";
  EXPECT_TRUE(window.strip_shown());
  EXPECT_EQ(window.tab_label(0), "Main thread");
  EXPECT_EQ(window.tab_label(1), "[worker 1] pool");
  window.pump(1s);
  EXPECT_FALSE(output_after(window, target, 0, "from worker", 0ms))
      << "the worker ran past debugger;";

  x.focus(window.x_window());
  window.press_key("Control_L+Tab");
  EXPECT_EQ(gtk_notebook_get_current_page(window.tabs()), 1);
  // The frontend lays out the paused source once its tab is shown.
  EXPECT_TRUE(window.wait_until("return deep('.cm-executionLine').length > 0;", ready_limit,
                                window.tab_view(1)))
      << "the worker's frontend never showed it paused";
  // Only its connection sees a page of its own; elsewhere it is hosted, as the main target's page
  // is, so its context menus are its own (a stand-in host refuses native ones).
  EXPECT_EQ(window.evaluate("return String(InspectorFrontendHost.isHostedMode());",
                            window.tab_view(1)),
            "true");
  window.save_screenshot("worker_tab_paused.png");
  window.press_key("F8");
  EXPECT_TRUE(output_after(window, target, 0, "from worker: worker resumed", 20s))
      << "F8 in the worker's tab did not resume the worker";
  EXPECT_TRUE(output_after(window, target, 0, "worker exited", 20s));
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (window.tab_label(1) != "[worker 1] pool (ended)" &&
         std::chrono::steady_clock::now() < end) {
    window.pump(100ms);
  }
  EXPECT_EQ(window.tab_label(1), "[worker 1] pool (ended)");
  EXPECT_EQ(window.tab_count(), 2) << "an ended worker's tab stays";

  window.press_key("Control_L+w");
  EXPECT_EQ(window.tab_count(), 1);
  EXPECT_FALSE(window.strip_shown());
}

TEST_F(WorkerTabsTest, NestedWorkersGetTabsAClosedTabsWorkerRunsOnAndAHeapSnapshotArrives) {
  write("inner.js", R"js(
    const { parentPort } = require('worker_threads');
    const kept = Array.from({ length: 20000 }, (_, i) => ({ i, text: 'item ' + i }));
    setInterval(() => parentPort.postMessage('inner alive ' + kept.length), 300);
  )js");
  write("outer.js", R"js(
    const { Worker, parentPort } = require('worker_threads');
    const inner = new Worker(__dirname + '/inner.js', { name: 'inner' });
    inner.on('message', (m) => parentPort.postMessage(m));
  )js");
  const std::string main = write_main("outer.js", "outer");
  XSession x;
  NodeTarget target = start_node({main});
  ASSERT_FALSE(target.address.empty());
  FrontendWindow window(x, target.ws_target);
  ASSERT_TRUE(window.wait_for_tabs(3, ready_limit)) << "no tabs for the two workers";
  EXPECT_EQ(window.tab_label(1), "[worker 1] outer");
  EXPECT_EQ(window.tab_label(2), "[worker 2] inner");
  ASSERT_TRUE(output_after(window, target, 0, "inner alive", ready_limit))
      << "the workers never ran once their frontends were ready";

  // A heap snapshot of the inner worker comes to its frontend in its many chunks.
  WebKitWebView* inner = window.tab_view(2);
  const std::string taken = window.evaluate(R"js(
    const api = globalThis.InspectorFrontendAPI;
    const dispatch = api.dispatchMessage.bind(api);
    globalThis.snapshot = { chunks: 0, bytes: 0, done: false };
    api.dispatchMessage = (message) => {
      const text = typeof message === 'string' ? message : JSON.stringify(message);
      if (text.includes('HeapProfiler.addHeapSnapshotChunk')) {
        snapshot.chunks++;
        snapshot.bytes += text.length;
      }
      if (text.startsWith('{"id":900000,')) { snapshot.done = true; return; }
      return dispatch(message);
    };
    InspectorFrontendHost.sendMessageToBackend(JSON.stringify(
        { id: 900000, method: 'HeapProfiler.takeHeapSnapshot', params: {} }));
    return 'sent';
  )js",
                                            inner);
  ASSERT_EQ(taken, "sent");
  EXPECT_TRUE(window.wait_until("return snapshot.done;", 60s, inner));
  const std::string received = window.evaluate(
      "return snapshot.chunks > 1 && snapshot.bytes > 1000000 ? 'many' : "
      "JSON.stringify(snapshot);",
      inner);
  EXPECT_EQ(received, "many");

  // Closing the outer worker's tab lets it run on; the inner worker keeps its own tab.
  x.focus(window.x_window());
  window.press_key("Control_L+Page_Down");
  ASSERT_EQ(gtk_notebook_get_current_page(window.tabs()), 1);
  window.press_key("Control_L+w");
  EXPECT_EQ(window.tab_count(), 2);
  EXPECT_EQ(window.tab_label(1), "[worker 2] inner");
  window.pump(1s);
  EXPECT_TRUE(output_after(window, target, target.process->out().size(), "inner alive", 10s))
      << "the workers stopped";
  window.save_screenshot("worker_tabs_nested.png");
}

}  // namespace
}  // namespace tavrik
