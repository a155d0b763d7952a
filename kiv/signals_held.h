#pragma once

namespace kiv {

// While one lives, SIGTERM, SIGHUP and SIGINT are noted instead of taken, and take effect once the
// last of them ends (saves may run in several threads, and one save may hold them at several
// levels: from the making of its text to its last write), as they would have before it began. A
// save holds them from its start, so that a signal cannot cut short what would leave a file torn,
// or a save that has begun unmade. A handler rather than a blocked mask, since the system hands a
// signal to any thread that does not block it. A signal the program ignores stays ignored.
class signals_held {
public:
  signals_held();
  ~signals_held();
  signals_held(const signals_held&) = delete;
  signals_held& operator=(const signals_held&) = delete;
};

// While one lives, the holds of signals_held in this thread are set aside: a thread that waits
// for another program (a save that waits for another's lock) writes nothing that a signal could
// tear, and a signal should end a wait that may be long. Those that arrived while they were held
// take effect as it begins, unless another thread still holds them; the holds come back as it
// ends. Nothing where this thread holds none.
class signals_let_through {
public:
  signals_let_through();
  ~signals_let_through();
  signals_let_through(const signals_let_through&) = delete;
  signals_let_through& operator=(const signals_let_through&) = delete;

private:
  bool set_aside_M;
};

} // namespace kiv
