// What the Linux host adds for the frontend, shown in a real WebKit web view: without it a rule
// with a selector that WebKit rejects stops `insertRule`, and with it the styles go in.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "page_script.hpp"
#include "platform/gtk/page_scripts.hpp"
#include "x_session.hpp"

namespace tavrik {
namespace {

using namespace std::chrono_literals;

// The engine fixes take no names from the host, so their files' text is what goes into a page.
std::string_view engine_fix(std::string_view name) {
  for (const gtk::PageScript& fix : gtk::engine_fixes()) {
    if (fix.name == name) return fix.text;
  }
  ADD_FAILURE() << "no engine fix named " << name;
  return {};
}

// The code editor's way of adding rules: one after the other, counting the index itself.
constexpr const char* insert_rules = R"js(
  const sheet = new CSSStyleSheet();
  const results = [];
  let index = 0;
  for (const rule of ['.a { color: red; }',
                      ':host-context(.dark) .b, .c { color: blue; }',
                      ':host-context(.dark) .d { color: green; }',
                      '.e { color: black; }']) {
    try {
      results.push(String(sheet.insertRule(rule, index++)));
    } catch (error) {
      results.push(error.name);
    }
  }
  let outOfRange;
  try {
    sheet.insertRule('.f { color: gray; }', 99);
  } catch (error) {
    outOfRange = error.name;
  }
  JSON.stringify({results, outOfRange,
                  rules: [...sheet.cssRules].map((rule) => rule.constructor.name + ' ' +
                                                          (rule.selectorText ?? ''))});
)js";

// Runs GLib's main context until `done` or the limit; says whether it got done.
bool iterate_until(const bool& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done && std::chrono::steady_clock::now() < deadline)
    g_main_context_iteration(nullptr, FALSE);
  return done;
}

// The page script's answer in a fresh web view, with the fix put before the page's own scripts (or
// without it, to show the fault).
std::string run_in_page(std::string_view fix, const char* page_script) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  if (!fix.empty()) {
    const std::string source(fix);
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }
  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
  g_object_unref(content);
  GtkWidget* window = gtk_window_new();
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  gtk_window_present(GTK_WINDOW(window));

  bool loaded = false;
  g_signal_connect(
      view, "load-changed",
      reinterpret_cast<GCallback>(+[](WebKitWebView*, WebKitLoadEvent event, gpointer flag) {
        if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(flag) = true;
      }),
      &loaded);
  webkit_web_view_load_html(view, "<!doctype html><title>styles</title>", "about:blank");
  std::string answer = "(page did not load)";
  if (iterate_until(loaded, 60s)) {
    answer = testing::run_page_script(view, page_script);
  }
  gtk_window_destroy(GTK_WINDOW(window));
  return answer;
}

// GTK stays on the display it first opened, so every test of this program shares one session.
class FrontendFixes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    x_ = std::make_unique<testing::XSession>();
    ::setenv("DISPLAY", x_->display_name().c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", x_->bus_address().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", x_->runtime_dir().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
  }
  static void TearDownTestSuite() { x_.reset(); }
  void SetUp() override { ASSERT_TRUE(gtk_init_check()); }

 private:
  static inline std::unique_ptr<testing::XSession> x_;
};

TEST_F(FrontendFixes, RulesWithSelectorsWebKitRejectsKeepTheRestAndTheIndices) {
  // The fault: the second rule throws (which stops the editor's set-up), and a caller that went
  // on would find its indices past the end of the sheet.
  EXPECT_EQ(run_in_page({}, insert_rules),
            R"({"results":["0","SyntaxError","IndexSizeError","IndexSizeError"],)"
            R"("outOfRange":"IndexSizeError",)"
            R"("rules":["CSSStyleRule .a"]})");
  // The fix: what WebKit understands of each rule goes in, a rule with nothing left becomes an
  // empty one that keeps the count, and other errors still reach the caller.
  EXPECT_EQ(run_in_page(engine_fix("insert_rule_fix"), insert_rules),
            R"({"results":["0","1","2","3"],"outOfRange":"IndexSizeError",)"
            R"("rules":["CSSStyleRule .a","CSSStyleRule .c","CSSMediaRule ","CSSStyleRule .e"]})");
}

// A popover's way of showing: a shadow tree with a style element and an adopted sheet, asked for
// its size or style while out of the document, then shown and measured. Each case says whether the
// measured width is the one of a tree that was never asked early; the last case nests the tree in
// another shadow root.
constexpr const char* measure_shadow_trees = R"js(
  const sheet = new CSSStyleSheet();
  sheet.replaceSync('.text { font: 10px monospace; }');
  const make = (nested) => {
    const host = document.createElement('div');
    const root = host.attachShadow({mode: 'open'});
    const style = document.createElement('style');
    style.textContent = '.pane { position: absolute; padding: 6px; border: 1px solid; }';
    root.appendChild(style);
    root.adoptedStyleSheets = [sheet];
    const pane = root.appendChild(document.createElement('div'));
    pane.className = 'pane';
    const text = pane.appendChild(document.createElement('span'));
    text.className = 'text';
    text.textContent = '42';
    if (!nested) return {top: host, pane, text};
    const outer = document.createElement('div');
    outer.attachShadow({mode: 'open'}).appendChild(host);
    return {top: outer, pane, text};
  };
  const show = ({top, pane}) => {
    document.body.appendChild(top);
    return pane.getBoundingClientRect().width;
  };
  const expected = show(make(false));
  const early = {
    getBoundingClientRect: (t) => t.pane.getBoundingClientRect(),
    offsetWidth: (t) => t.pane.offsetWidth,
    scrollWidth: (t) => t.pane.scrollWidth,
    getComputedStyle: (t) => getComputedStyle(t.text).fontSize,
    nested: (t) => t.pane.getBoundingClientRect(),
  };
  const out = {};
  for (const [name, ask] of Object.entries(early)) {
    const tree = make(name === 'nested');
    ask(tree);
    out[name] = show(tree) === expected;
  }
  JSON.stringify(out);
)js";

TEST_F(FrontendFixes, AShadowTreeMeasuredBeforeItIsShownHasItsStylesWhenShown) {
  // The fault: every way of asking early leaves the shown tree without its styles.
  EXPECT_EQ(run_in_page({}, measure_shadow_trees),
            R"({"getBoundingClientRect":false,"offsetWidth":false,"scrollWidth":false,)"
            R"("getComputedStyle":false,"nested":false})");
  EXPECT_EQ(run_in_page(engine_fix("stale_shadow_style_fix"), measure_shadow_trees),
            R"({"getBoundingClientRect":true,"offsetWidth":true,"scrollWidth":true,)"
            R"("getComputedStyle":true,"nested":true})");
}

}  // namespace
}  // namespace tavrik
