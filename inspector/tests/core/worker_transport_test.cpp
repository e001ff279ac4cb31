// The script a worker's page gets and the call that feeds it, checked as text: the window tests run
// them in the real web views.
#include "worker_transport.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tavrik {
namespace {

TEST(WorkerTransport, TheHostsSendStatementTakesThePlaceholdersPlace) {
  const std::string script = worker_transport_script("window.chrome.webview.postMessage(message)");
  EXPECT_NE(script.find("window.chrome.webview.postMessage(message);"), std::string::npos);
  EXPECT_EQ(script.find("{{"), std::string::npos);
  EXPECT_NE(script.find("isHostedMode"), std::string::npos);
}

TEST(WorkerTransport, AMessageReachesThePageAsOneStringLiteralWhateverItHolds) {
  struct Case {
    std::string message;
    std::string script;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"id":1})", R"(InspectorFrontendAPI.dispatchMessage("{\"id\":1}"))"},
           {"a\nb\\\")</script>", R"(InspectorFrontendAPI.dispatchMessage("a\nb\\\")</script>"))"},
           {"\xFF", "InspectorFrontendAPI.dispatchMessage(\"\xEF\xBF\xBD\")"},
       }) {
    EXPECT_EQ(dispatch_script(c.message), c.script);
  }
}

}  // namespace
}  // namespace tavrik
