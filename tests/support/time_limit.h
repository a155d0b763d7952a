#pragma once

#include <unistd.h>

namespace lvtest {

// Ends the whole test program when the scope takes longer than seconds_A: a read that waits for
// a writer that never comes fails the run rather than holding it for good.
class TimeLimit {
public:
  explicit TimeLimit(unsigned seconds_A) { ::alarm(seconds_A); }
  ~TimeLimit() { ::alarm(0); }
  TimeLimit(const TimeLimit&) = delete;
  TimeLimit& operator=(const TimeLimit&) = delete;
};

} // namespace lvtest
