/*
 * Follows a tick on the Findings page and a request to remember it. The control passes a tick to
 * its log, and a real change comes back as one update: document, Remember state, seven ticks, then
 * the finishing call. Remembering goes out as a signal that carries a weak pointer to the log, and
 * Remember is disabled only if that signal's slots return normally. The recording control turns
 * the calls it gets into short texts, which the tests take and compare in order.
 */
#include "src/UserLogic/FindingsLogControl.h"

#include "src/Session/SessionState.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/FindingsLogSignals.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::findings_log_control_test {

namespace {

using LVUserLogic::FindingsLog;
using LVUserLogicTest::error_of;
using Calls = std::vector<std::string>;

// Records, in order, what the Findings page is told; the document by whether it holds its title.
class RecordingFindingsControl : public LVUserLogic::FindingsLogControl {
public:
  using FindingsLogControl::FindingsLogControl;

  void set_remember_enabled(bool enabled_A) override {
    calls.push_back(enabled_A ? "remember on" : "remember off");
  }
  void update_finished() override { calls.push_back("finished"); }
  void set_html(const std::function<std::string()>& render_A) override {
    // Rendered at once, so that html holds the document as it stands at this point of the update.
    html = render_A();
    calls.push_back(html.find("<h1>") == std::string::npos ? "html untitled" : "html titled");
  }
  void set_show_check(std::size_t index_A, bool checked_A) override {
    // at() throws for an index beyond the seven places instead of writing outside the string; a
    // '?' marks a section not reported yet.
    checks.at(index_A) = checked_A ? '1' : '0';
    // The ticks arrive one call at a time, so the whole set is logged once, at index 6. This
    // relies on that index being reported last.
    if (index_A == 6)
      calls.push_back("checks " + checks);
  }

  // Leaves the list empty, so that the next comparison sees only the calls made since this one.
  Calls take_calls() { return std::exchange(calls, {}); }

  Calls calls;
  std::string checks = "???????";
  std::string html;
};

Calls an_update(const char* html_A, const char* remember_A, const char* checks_A) {
  return {html_A, remember_A, std::string("checks ") + checks_A, "finished"};
}

struct FindingsLogControlFixture {
  FindingsLogControlFixture() {
    log->attach_control(control);
    // The slot captures this, so the fixture must neither move nor go away while the signal can
    // still be raised.
    control->signals()->remember_show_flags.connect(
        [this](const std::weak_ptr<FindingsLog>& log_A) {
          remembered.push_back(log_A.lock() == log ? "this log" : "another log");
        });
  }

  std::shared_ptr<FindingsLog> log = LVUserLogic::make_findings_log(
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state()));
  std::shared_ptr<RecordingFindingsControl> control =
      std::make_shared<RecordingFindingsControl>(log);
  Calls remembered;
};

TEST(FindingsLogControl, ATickThatChangesASectionShowsTheDocumentAgainAndEnablesRemember) {
  FindingsLogControlFixture f;
  // Section 0 is shown already, so nothing is sent; the empty list also shows that attaching the
  // control caused no recorded call.
  f.control->set_show_flag(0, true);
  EXPECT_TRUE(f.control->take_calls().empty());

  f.control->set_show_flag(0, false);
  EXPECT_EQ(f.control->take_calls(), an_update("html untitled", "remember on", "0111111"));
  // This restores the starting choice, yet Remember stays enabled: going back by hand doesn't
  // count as remembering.
  f.control->set_show_flag(0, true);
  EXPECT_EQ(f.control->take_calls(), an_update("html titled", "remember on", "1111111"));
  EXPECT_TRUE(f.remembered.empty());

  EXPECT_EQ(error_of([&] { f.control->set_show_flag(7, false); }),
            "src/UserLogic/FindingsLog: Container index out of range.");
  EXPECT_TRUE(f.control->take_calls().empty());
}

TEST(FindingsLogControl, RememberingRaisesTheSignalAndDisablesRemember) {
  FindingsLogControlFixture f;
  f.control->commit_show_flags(); // also with nothing changed
  f.control->set_show_flag(5, false);
  f.control->take_calls();
  f.control->commit_show_flags();
  // Two entries, because the first commit raised the signal even though no section had changed.
  EXPECT_EQ(f.remembered, (Calls{"this log", "this log"}));
  EXPECT_EQ(f.control->take_calls(), an_update("html titled", "remember off", "1111101"));
}

// Remember as it fails on a full disk.
void fail_to_remember(const std::weak_ptr<FindingsLog>&) {
  throw std::runtime_error("disk full");
}

TEST(FindingsLogControl, AFailedRememberKeepsRememberEnabled) {
  FindingsLogControlFixture f;
  f.control->signals()->remember_show_flags.connect(&fail_to_remember);
  f.control->set_show_flag(2, false);
  f.control->take_calls();
  // The slot's exception passes through to the caller, and the empty list that follows shows that
  // no update was sent.
  EXPECT_THROW(f.control->commit_show_flags(), std::runtime_error);
  EXPECT_TRUE(f.control->take_calls().empty());
  // New findings force a full update, which shows that the choice survived the failure: section 2
  // is still hidden and Remember still enabled.
  f.log->update(std::make_shared<LVSession::SessionState>());
  EXPECT_EQ(f.control->take_calls(), an_update("html titled", "remember on", "1101111"));

  EXPECT_EQ(error_of([] { RecordingFindingsControl control(nullptr); }),
            "src/UserLogic/FindingsLogControl: model_A is null!");
}

} // namespace

} // namespace lvtest_file::findings_log_control_test
