#include "kiv/signals_held.h"

#include "tests/support/ordinary_user.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace lvtest_file::signals_held_test {

namespace {

// How a child process that runs work_A ends: "ended by <signal number>" or "exited", after the
// marks that it made on its way (mark_A), each followed by " ".
std::string marks_of(const std::function<void(const std::function<void(const char*)>&)>& work_A) {
  int marks[2];
  if (::pipe(marks) != 0)
    return "no pipe";
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    ::close(marks[0]);
    work_A([&](const char* mark_A) {
      const std::string text = std::string(mark_A) + " ";
      (void)::write(marks[1], text.data(), text.size());
    });
    return std::string();
  });
  ::close(marks[1]);
  std::string made;
  char buffer[256];
  for (ssize_t count; (count = ::read(marks[0], buffer, sizeof buffer)) > 0;)
    made.append(buffer, static_cast<std::size_t>(count));
  ::close(marks[0]);
  if (!end)
    return "no child";
  return made + (end->signal != 0 ? "ended by " + std::to_string(end->signal) : "exited");
}

volatile sig_atomic_t handled = 0;

extern "C" void note_handled(int) {
  handled = 1;
}

// SIGTERM, SIGHUP and SIGINT that arrive while they are held take effect once the last hold ends,
// not before: nested holds, as a save within a command that has begun, end together. A signal the
// program ignores stays ignored; one it handles reaches its handler then.
TEST(SignalsHeld, ASignalTakesEffectOnceTheLastHoldEnds) {
  using mark_t = std::function<void(const char*)>;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT})
    EXPECT_EQ(marks_of([&](const mark_t& mark_A) {
                {
                  const kiv::signals_held outer;
                  {
                    const kiv::signals_held inner;
                    ::raise(signal);
                    mark_A("inner");
                  }
                  mark_A("outer");
                }
                mark_A("after");
              }),
              "inner outer ended by " + std::to_string(signal));
  EXPECT_EQ(marks_of([](const mark_t& mark_A) {
              std::signal(SIGTERM, SIG_IGN);
              {
                const kiv::signals_held held;
                ::raise(SIGTERM);
              }
              mark_A(std::signal(SIGTERM, SIG_DFL) == SIG_IGN ? "still ignored" : "not ignored");
            }),
            "still ignored exited");
  EXPECT_EQ(marks_of([](const mark_t& mark_A) {
              std::signal(SIGTERM, note_handled);
              {
                const kiv::signals_held held;
                ::raise(SIGTERM);
                mark_A(handled ? "handled early" : "held");
              }
              mark_A(handled ? "handled" : "lost");
            }),
            "held handled exited");
}

// While a thread that holds signals lets them through (a save that waits for another program),
// those that arrived take effect at once, as do those that arrive meanwhile; the holds come back
// as it ends. Another thread's hold keeps them held all the while.
TEST(SignalsHeld, LettingThroughSetsAsideThisThreadsHoldsAlone) {
  using mark_t = std::function<void(const char*)>;
  EXPECT_EQ(marks_of([](const mark_t& mark_A) {
              const kiv::signals_held held;
              ::raise(SIGTERM);
              mark_A("held");
              const kiv::signals_let_through through;
              mark_A("let through");
            }),
            "held ended by " + std::to_string(SIGTERM));
  EXPECT_EQ(marks_of([](const mark_t& mark_A) {
              const kiv::signals_held held;
              {
                const kiv::signals_let_through through;
                mark_A("let through");
              }
              ::raise(SIGTERM);
              mark_A("held again");
            }),
            "let through held again ended by " + std::to_string(SIGTERM));
  EXPECT_EQ(marks_of([](const mark_t& mark_A) {
              std::atomic<int> step = 0;
              std::thread other([&] {
                const kiv::signals_held held;
                step = 1;
                while (step != 2)
                  std::this_thread::yield();
              });
              while (step != 1)
                std::this_thread::yield();
              {
                const kiv::signals_held held;
                const kiv::signals_let_through through;
                ::raise(SIGTERM);
                mark_A("held by the other thread");
              }
              mark_A("own hold ended");
              step = 2;
              other.join();
              mark_A("after");
            }),
            "held by the other thread own hold ended ended by " + std::to_string(SIGTERM));
}

} // namespace

} // namespace lvtest_file::signals_held_test
