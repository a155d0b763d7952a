#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace LVUserLogic {

// Where long work shows its progress: a window with a bar, a line of text and a button that calls
// the work off.
class LongWorkControl {
public:
  virtual ~LongWorkControl();

  // Shows the progress, permille_A of the way (0 to 1000), with text_A. Answers false once the
  // user has called the work off.
  virtual bool show_progress(int permille_A, const std::string& text_A) = 0;
  // Takes the progress off the screen; called once, and only after show_progress.
  virtual void hide_progress() = 0;
};

// Work on the user-interface thread that may take long, such as laying out and paginating a long
// document. Work that is done within show_after is never shown: a window that flashes up for a
// moment tells the user nothing. From then on the progress shows, is brought up to date no more
// often than every update_every, and the user may call the work off; the work asks at each of its
// steps and stops when told. The progress leaves the screen when the work ends, whichever way.
class LongWork {
public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds show_after{1000};
  static constexpr std::chrono::milliseconds update_every{100};

  // The work starts now, by clock_A.
  explicit LongWork(LongWorkControl& control_A, Clock clock_A = &std::chrono::steady_clock::now);
  ~LongWork();
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

  // The work has done done_A of total_A and is about to do what text_A says. Answers false when
  // the user has called it off, then and at every later step.
  bool step(std::size_t done_A, std::size_t total_A, const std::string& text_A);
  // Shows the progress at once, however short the work has been so far: for a step that is known
  // to take long and cannot report from inside.
  bool step_now(std::size_t done_A, std::size_t total_A, const std::string& text_A);
  bool called_off() const noexcept { return called_off_M; }

private:
  bool show(std::size_t done_A, std::size_t total_A, const std::string& text_A);

  LongWorkControl& control_M;
  Clock clock_M;
  std::chrono::steady_clock::time_point started_M;
  std::chrono::steady_clock::time_point shown_at_M;
  bool shown_M = false;
  bool called_off_M = false;
};

} // namespace LVUserLogic
