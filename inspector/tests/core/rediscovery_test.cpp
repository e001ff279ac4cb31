// The rules of finding the frontend again, driven as a host drives them: a follow timer once a
// second and lookups that take time, all on a clock of the test's own, so nothing waits.
#include "rediscovery.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace tavrik {
namespace {

// The inspector's answer to one look: an address, or nobody there.
struct Answer {
  std::string address;  // empty: nothing answers
  int takes_ms = 100;
};

// A host that carries out what the rules decide: it starts one lookup at a time, which ends
// `takes_ms` later with the next scripted answer, and it fires the follow timer every second.
class FakeHost {
 public:
  FakeHost(bool reloads, bool follows, std::deque<Answer> answers)
      : answers_(std::move(answers)), rules_(lookups(reloads, follows), "devtools://a") {}

  // Runs the fake clock to `until_ms`, with a user's reload at each time in `reloads_at` and the
  // target's session closing at each time in `lost_at`.
  void run_until(int until_ms, std::vector<int> reloads_at = {}, std::vector<int> lost_at = {}) {
    for (; now_ < until_ms; ++now_) {
      if (look_ends_at_ && *look_ends_at_ == now_) {
        look_ends_at_.reset();
        Answer answer = answers_.front();
        answers_.pop_front();
        Result<std::string> found = answer.address.empty()
                                        ? Result<std::string>(Error("connection refused"))
                                        : Result<std::string>(answer.address);
        carry_out(rules_.look_finished(found));
      }
      for (int at : reloads_at) {
        if (at == now_) carry_out(rules_.reload_requested());
      }
      for (int at : lost_at) {
        if (at == now_) carry_out(rules_.target_lost());
      }
      if (rules_.follows() && now_ > 0 && now_ % follow_interval_ms == 0) {
        carry_out(rules_.follow_tick());
      }
    }
  }

  std::vector<std::string> opened;  // "time: address"
  std::vector<std::string> looks;   // "time: reload|follow"
  const RediscoveryRules& rules() const { return rules_; }

 private:
  static Rediscovery lookups(bool reloads, bool follows) {
    Rediscovery lookups;
    // Never called: the fake host plays the answers itself, as a worker thread would.
    if (reloads) lookups.full = [] { return Result<std::string>(Error("unused")); };
    if (follows) lookups.once = [] { return Result<std::string>(Error("unused")); };
    return lookups;
  }

  void carry_out(const RediscoveryStep& step) {
    if (step.open) opened.push_back(std::to_string(now_) + ": " + *step.open);
    if (step.start_look) {
      ASSERT_FALSE(look_ends_at_) << "a second look started while one runs, at " << now_;
      ASSERT_FALSE(answers_.empty()) << "a look nobody scripted, at " << now_;
      ASSERT_TRUE(rules_.lookup_for(*step.start_look));
      const char* kind = *step.start_look == LookKind::reload   ? "reload"
                         : *step.start_look == LookKind::follow ? "follow"
                                                                : "catch up";
      looks.push_back(std::to_string(now_) + ": " + kind);
      look_ends_at_ = now_ + answers_.front().takes_ms;
    }
  }

  std::deque<Answer> answers_;
  RediscoveryRules rules_;
  int now_ = 0;
  std::optional<int> look_ends_at_;
};

struct FollowCase {
  const char* name;
  std::deque<Answer> answers;  // one per second, from the first tick on
  std::vector<std::string> opened;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowRules : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowRules, OpenOnlyWhatChangedOrCameBack) {
  FakeHost host(true, true, GetParam().answers);
  host.run_until(static_cast<int>(GetParam().answers.size()) * 1000 + 500);
  EXPECT_EQ(host.opened, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowRules,
    testing::Values(
        FollowCase{"Unchanged", {{"devtools://a"}, {"devtools://a"}}, {}},
        FollowCase{"Changed",
                   {{"devtools://a"}, {"devtools://b"}, {"devtools://b"}},
                   {"2100: devtools://b"}},
        FollowCase{"BackAfterAbsence",
                   {{""}, {""}, {"devtools://a"}, {"devtools://a"}},
                   {"3100: devtools://a"}},
        FollowCase{"BackChangedAfterAbsence", {{""}, {"devtools://b"}}, {"2100: devtools://b"}},
        FollowCase{"GoneForGood", {{""}, {""}, {""}}, {}}),
    [](const testing::TestParamInfo<FollowCase>& test) { return std::string(test.param.name); });

TEST(RediscoveryRules, AReloadDuringASlowFollowLookIsCarriedOutWhenItEnds) {
  // The follow look at 1 s takes 1.5 s; F5 at 1.2 s must not be lost, and it opens the page even
  // though the address is unchanged.
  FakeHost host(true, true, {{"devtools://a", 1500}, {"devtools://a", 200}, {"devtools://a"}});
  host.run_until(3000, {1200});
  EXPECT_EQ(host.looks, (std::vector<std::string>{"1000: follow", "2500: reload"}));
  EXPECT_EQ(host.opened, std::vector<std::string>{"2700: devtools://a"});
}

TEST(RediscoveryRules, OneLookAtATime) {
  // A reload look of 2.5 s: the ticks and the second F5 during it start nothing more.
  FakeHost host(true, true, {{"devtools://b", 2500}, {"devtools://b"}});
  host.run_until(3500, {100, 600, 2000});
  EXPECT_EQ(host.looks, (std::vector<std::string>{"100: reload", "3000: follow"}));
  EXPECT_EQ(host.opened, std::vector<std::string>{"2600: devtools://b"});
}

TEST(RediscoveryRules, AFailedReloadShowsThePageAgainAndTheNextAnswerOpensIt) {
  FakeHost host(true, true, {{""}, {"devtools://a"}, {"devtools://a"}});
  host.run_until(2500, {500});
  // Nothing found: the page shown is reloaded, and says its connection is gone.
  EXPECT_EQ(host.opened, (std::vector<std::string>{"600: devtools://a", "1100: devtools://a"}));
}

TEST(RediscoveryRules, AReloadThatOpenedTheTargetEndsTheAbsence) {
  // Absent at 1 s, reopened by F5 at 1.5 s: the tick at 2 s sees the same address and leaves the
  // page alone instead of reloading it a second time.
  FakeHost host(true, true, {{""}, {"devtools://a"}, {"devtools://a"}});
  host.run_until(2500, {1500});
  EXPECT_EQ(host.opened, std::vector<std::string>{"1600: devtools://a"});
}

TEST(RediscoveryRules, ALostSessionLooksAtOnceAndOpensOnlyWhatChanged) {
  // The session closes at 1.3 s: a look with the start-up retries begins then, not at the 2 s
  // tick, and finds the restarted process 400 ms later; the ticks during it start nothing.
  FakeHost restarted(true, true, {{"devtools://a"}, {"devtools://b", 400}, {"devtools://b"}});
  restarted.run_until(2500, {}, {1300});
  EXPECT_EQ(restarted.looks,
            (std::vector<std::string>{"1000: follow", "1300: catch up", "2000: follow"}));
  EXPECT_EQ(restarted.opened, std::vector<std::string>{"1700: devtools://b"});

  // A session that closed while the process goes on reloads nothing; an F5 during the look is
  // carried out when it ends; without following, a lost session starts no look at all.
  FakeHost unchanged(true, true, {{"devtools://a", 300}, {"devtools://a"}});
  unchanged.run_until(900, {400}, {200});
  EXPECT_EQ(unchanged.looks, (std::vector<std::string>{"200: catch up", "500: reload"}));
  EXPECT_EQ(unchanged.opened, std::vector<std::string>{"600: devtools://a"});
  FakeHost not_following(true, false, {});
  not_following.run_until(900, {}, {200});
  EXPECT_TRUE(not_following.looks.empty());
}

TEST(RediscoveryRules, WithoutLookupsNothingIsDecided) {
  FakeHost host(false, false, {});
  host.run_until(3000, {500});
  EXPECT_FALSE(host.rules().reloads_find_again());
  EXPECT_FALSE(host.rules().follows());
  EXPECT_TRUE(host.looks.empty());
  EXPECT_TRUE(host.opened.empty());
}

TEST(RediscoveryRules, ReloadWithoutFollowing) {
  FakeHost host(true, false, {{"devtools://b"}});
  host.run_until(3000, {500});
  EXPECT_EQ(host.looks, std::vector<std::string>{"500: reload"});
  EXPECT_EQ(host.opened, std::vector<std::string>{"600: devtools://b"});
  EXPECT_EQ(host.rules().shown(), "devtools://b");
}

TEST(RediscoveryRules, AnAnswerWithNoLookRunningIsIgnored) {
  RediscoveryRules rules(Rediscovery{[] { return Result<std::string>("x"); }, {}}, "a");
  EXPECT_EQ(rules.look_finished(Result<std::string>("b")), RediscoveryStep{});
  EXPECT_EQ(rules.shown(), "a");
}

}  // namespace
}  // namespace tavrik
