#pragma once

#include <boost/signals2/signal.hpp>

#include <memory>

namespace LVUserLogic {

class FindingsLog;

// The user asks to keep the Findings log's section choices for the next run. The Findings log
// travels as a weak pointer: a handler whose log has gone does nothing.
class FindingsLogSignals {
public:
  FindingsLogSignals();
  ~FindingsLogSignals();
  FindingsLogSignals(const FindingsLogSignals&) = delete;
  FindingsLogSignals& operator=(const FindingsLogSignals&) = delete;

  boost::signals2::signal<void(const std::weak_ptr<FindingsLog>&)> remember_show_flags;
};

} // namespace LVUserLogic
