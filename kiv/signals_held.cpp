#include "kiv/signals_held.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

#include <signal.h>

namespace kiv {
namespace {

// The signals that would end the program while it saves.
constexpr std::array<int, 3> held_signals = {SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t signal_arrived[held_signals.size()] = {};

extern "C" void note_signal(int signal_A) {
  for (std::size_t at = 0; at < held_signals.size(); ++at)
    if (held_signals[at] == signal_A)
      signal_arrived[at] = 1;
}

std::mutex holding_mutex;
// The threads whose holds are in force: some hold and have not set them aside.
int threads_holding = 0;
struct sigaction previous_action[held_signals.size()] = {};
bool noting[held_signals.size()] = {};

// This thread's holds, and whether it has set them aside.
thread_local int holds_in_thread = 0;
thread_local bool set_aside_in_thread = false;

// The program's own action for each signal is kept, and the noting one put in its place; one the
// program ignores stays ignored.
void start_noting() {
  struct sigaction noting_action {};
  noting_action.sa_handler = note_signal;
  noting_action.sa_flags = SA_RESTART;
  sigfillset(&noting_action.sa_mask);
  for (std::size_t at = 0; at < held_signals.size(); ++at) {
    signal_arrived[at] = 0;
    noting[at] = ::sigaction(held_signals[at], nullptr, &previous_action[at]) == 0 &&
                 previous_action[at].sa_handler != SIG_IGN &&
                 ::sigaction(held_signals[at], &noting_action, nullptr) == 0;
  }
}

// Puts back the program's own actions; answers the signals that arrived meanwhile, to be raised
// once the lock is let go (the program's own handler may save in turn).
std::vector<int> stop_noting() {
  std::vector<int> arrived;
  for (std::size_t at = 0; at < held_signals.size(); ++at)
    if (noting[at])
      ::sigaction(held_signals[at], &previous_action[at], nullptr);
  for (std::size_t at = 0; at < held_signals.size(); ++at)
    if (noting[at] && signal_arrived[at] != 0) {
      signal_arrived[at] = 0;
      arrived.push_back(held_signals[at]);
    }
  return arrived;
}

void raise_each(const std::vector<int>& signals_A) {
  for (const int signal : signals_A)
    ::raise(signal);
}

// One thread's holds come into force.
void thread_starts_holding() {
  if (threads_holding++ == 0)
    start_noting();
}

// One thread's holds end or are set aside: the signals that arrived, where no thread holds them.
std::vector<int> thread_stops_holding() {
  return --threads_holding == 0 ? stop_noting() : std::vector<int>{};
}

} // namespace

signals_held::signals_held() {
  const std::lock_guard<std::mutex> lock(holding_mutex);
  if (holds_in_thread++ == 0 && !set_aside_in_thread)
    thread_starts_holding();
}

signals_held::~signals_held() {
  std::vector<int> arrived;
  {
    const std::lock_guard<std::mutex> lock(holding_mutex);
    if (--holds_in_thread == 0 && !set_aside_in_thread)
      arrived = thread_stops_holding();
  }
  raise_each(arrived);
}

signals_let_through::signals_let_through() : set_aside_M(false) {
  std::vector<int> arrived;
  {
    const std::lock_guard<std::mutex> lock(holding_mutex);
    if (holds_in_thread == 0 || set_aside_in_thread)
      return;
    set_aside_M = set_aside_in_thread = true;
    arrived = thread_stops_holding();
  }
  raise_each(arrived);
}

signals_let_through::~signals_let_through() {
  if (!set_aside_M)
    return;
  const std::lock_guard<std::mutex> lock(holding_mutex);
  set_aside_in_thread = false;
  if (holds_in_thread > 0)
    thread_starts_holding();
}

} // namespace kiv
