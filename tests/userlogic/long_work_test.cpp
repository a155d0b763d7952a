/*
 * Drives LongWork on a clock moved by hand and compares the exact list of calls its progress
 * control receives. StepClock supplies the time, run_steps moves it and reports one step per turn,
 * and RecordingProgress logs shows and hides and can refuse to go on. Each test keeps the LongWork
 * in an inner block, so the log is compared only after its destruction, when a hide is due if
 * anything was shown.
 */
#include "src/UserLogic/LongWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lvtest_file::long_work_test {

namespace {

using LVUserLogic::LongWork;
using namespace std::chrono_literals;

// Records what the progress window is told; the user calls the work off at the show numbered
// call_off_at (from 0), if set.
class RecordingProgress : public LVUserLogic::LongWorkControl {
public:
  bool show_progress(int permille_A, const std::string& text_A) override {
    calls.push_back("show " + std::to_string(permille_A) + " " + text_A);
    // The count moves only while call_off_at is set, because && skips shows++ otherwise. With
    // call_off_at 1 the first show returns true and the second false.
    return !(call_off_at && shows++ == *call_off_at);
  }
  void hide_progress() override { calls.push_back("hide"); }

  std::vector<std::string> calls;
  std::optional<int> call_off_at;

private:
  int shows = 0;
};

// A clock that moves only when told.
struct StepClock {
  std::chrono::steady_clock::time_point now{};
  LongWork::Clock clock() {
    // The function holds this StepClock's address, so the StepClock must outlive the LongWork and
    // stay where it is.
    return [this] { return now; };
  }
};

// Steps of work, the clock moving by gap_A before each; answers the steps that went on.
std::size_t run_steps(LongWork& work_A, StepClock& time_A, std::chrono::milliseconds gap_A,
                      std::size_t steps_A = 10) {
  std::size_t done = 0;
  for (; done < steps_A; ++done) {
    time_A.now += gap_A;
    if (!work_A.step(done, steps_A, "page " + std::to_string(done + 1)))
      break;
  }
  return done;
}

TEST(LongWork, ShowsOnlyWorkThatTakesLongerThanASecondAndNoMoreOftenThanItCanBeRead) {
  const struct {
    const char* name;
    std::chrono::milliseconds gap;
    std::size_t steps;
    std::vector<std::string> calls;
  } cases[] = {
      {"all within the second", 99ms, 10, {}},
      {"past the second at the fifth step",
       200ms,
       10,
       {"show 400 page 5", "show 500 page 6", "show 600 page 7", "show 700 page 8",
        "show 800 page 9", "show 900 page 10", "hide"}},
      {"quick steps after the second are shown a tenth of a second apart",
       40ms,
       40,
       {"show 600 page 25", "show 675 page 28", "show 750 page 31", "show 825 page 34",
        "show 900 page 37", "show 975 page 40", "hide"}},
  };
  // Time starts at 0 and moves before each step. At 200ms the fifth step falls at 1000ms with four
  // of ten done, hence 400; at 40ms the 25th falls at 1000ms, and the first one at least 100ms
  // later is the 28th, at 1120ms.
  for (const auto& c : cases) {
    RecordingProgress progress;
    StepClock time;
    {
      LongWork work(progress, time.clock());
      EXPECT_EQ(run_steps(work, time, c.gap, c.steps), c.steps) << c.name;
      EXPECT_FALSE(work.called_off()) << c.name;
    }
    EXPECT_EQ(progress.calls, c.calls) << c.name;
  }
}

TEST(LongWork, WorkCalledOffStopsAtItsNextStepAndTheProgressLeavesOnce) {
  RecordingProgress progress;
  progress.call_off_at = 1;
  StepClock time;
  {
    LongWork work(progress, time.clock());
    // The shows come at 1000ms and 1500ms; the second is refused, so the third step returns false
    // and is not counted.
    EXPECT_EQ(run_steps(work, time, 500ms), 2u);
    EXPECT_TRUE(work.called_off());
    time.now += 10s;
    EXPECT_FALSE(work.step(5, 10, "page 6")) << "called off stays called off";
    EXPECT_FALSE(work.step_now(5, 10, "page 6"));
  }
  EXPECT_EQ(progress.calls,
            (std::vector<std::string>{"show 100 page 2", "show 200 page 3", "hide"}));
}

TEST(LongWork, AStepKnownToTakeLongShowsAtOnce) {
  RecordingProgress progress;
  StepClock time;
  {
    LongWork work(progress, time.clock());
    // A total of 0 is accepted and shows as 0 permille.
    EXPECT_TRUE(work.step_now(0, 0, "laying out"));
    time.now += 50ms;
    EXPECT_TRUE(work.step(3, 4, "page 4")) << "too soon after the last";
  }
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"show 0 laying out", "hide"}));
}

} // namespace

} // namespace lvtest_file::long_work_test
