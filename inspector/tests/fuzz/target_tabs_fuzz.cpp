// The window's tabs as a host drives them: NUL-separated steps, each "o" (the session opens), "c"
// (it closes), "i" and a message from the inspector, "f" and a worker frontend's message, "x" (the
// user closes a tab), "a" and a frontend address, or "t" and a worker's title; after "f" and "x"
// one byte picks the tab. Any other first byte is a message from the inspector as it stands. The
// fuzzer keeps its own list of the tabs open and checks every step against it: tabs are opened
// once, and nothing names a tab that is not open.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_check.hpp"
#include "target_tabs.hpp"
#include "utf8.hpp"

namespace {

using tavrik::TabId;
using tavrik::TabStep;

constexpr tavrik::RelayLimits limits{.message_bytes = 2048, .depth = 3, .workers = 4};

// One line of printable text, at most 60 characters and an ellipsis, then maybe " (ended)".
void check_title(const std::string& title) {
  TAVRIK_FUZZ_CHECK(!title.empty() && tavrik::is_valid_utf8(title));
  std::size_t characters = 0;
  for (std::string_view rest = title; !rest.empty(); ++characters) {
    const auto byte = static_cast<unsigned char>(rest[0]);
    TAVRIK_FUZZ_CHECK(byte >= 0x20 && byte != 0x7f);
    rest.remove_prefix(tavrik::utf8_sequence_length(rest));
  }
  TAVRIK_FUZZ_CHECK(characters <= 61 + 8);
  TAVRIK_FUZZ_CHECK(title.front() != ' ');
}

void check_steps(const std::vector<TabStep>& steps, std::set<TabId>& open, TabId& last) {
  for (const TabStep& step : steps) {
    if (const auto* opened = std::get_if<tavrik::OpenTab>(&step)) {
      TAVRIK_FUZZ_CHECK(opened->tab > last);
      last = opened->tab;
      open.insert(opened->tab);
      check_title(opened->title);
    } else if (const auto* retitled = std::get_if<tavrik::RetitleTab>(&step)) {
      TAVRIK_FUZZ_CHECK(open.contains(retitled->tab));
      check_title(retitled->title);
    } else if (const auto* delivered = std::get_if<tavrik::DeliverToTab>(&step)) {
      TAVRIK_FUZZ_CHECK(open.contains(delivered->tab));
    } else {
      TAVRIK_FUZZ_CHECK(!std::get<tavrik::SendOnSession>(step).text.empty());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavrik::TargetTabs tabs(limits);
  std::set<TabId> open;
  TabId last = tavrik::main_tab;
  const auto pick = [&](const std::string& field) -> TabId {
    if (field.size() < 2 || open.empty()) return static_cast<TabId>(field.size());
    auto at = open.begin();
    std::advance(at, static_cast<unsigned char>(field[1]) % open.size());
    return *at;
  };
  for (const std::string& field : tavrik::fuzz::split_at_nul(tavrik::fuzz::as_text(data, size))) {
    const char kind = field.empty() ? 'i' : field[0];
    const std::string rest = field.empty() ? "" : field.substr(1);
    switch (kind) {
      case 'o':
        check_steps(tabs.session_opened(), open, last);
        break;
      case 'c':
        check_steps(tabs.session_closed(), open, last);
        for (const TabId tab : open) TAVRIK_FUZZ_CHECK(tabs.ended(tab));
        break;
      case 'f':
        check_steps(tabs.frontend_message(pick(field), field.size() > 2 ? field.substr(2) : ""),
                    open, last);
        break;
      case 'x': {
        const TabId tab = pick(field);
        check_steps(tabs.tab_closed(tab), open, last);
        open.erase(tab);
        TAVRIK_FUZZ_CHECK(tabs.worker_tabs() == open.size());
        break;
      }
      case 'a':
        if (const auto address = tavrik::session_address_of(rest)) {
          TAVRIK_FUZZ_CHECK(address->starts_with("ws://") || address->starts_with("wss://"));
          for (const char c : *address) TAVRIK_FUZZ_CHECK(c > 0x20 && c < 0x7f);
        }
        break;
      case 't':
        check_title(tavrik::worker_tab_title(rest, false));
        check_title(tavrik::worker_tab_title(rest, true));
        break;
      case 'i':
        check_steps(tabs.session_message(rest), open, last);
        break;
      default:
        check_steps(tabs.session_message(field), open, last);
        break;
    }
    TAVRIK_FUZZ_CHECK(tabs.worker_tabs() == open.size());
  }
  return 0;
}
