// One command of the user on a generated investigation, as the user meets it: the whole program
// started as its start-up starts it (Release run tree, shipped data, a new user), the session file
// opened, then per iteration one command sent to the main frame as its menu sends it, the refresh
// that the command posts, the toolkit's layout and paint of it, and one round of idle processing.
// Post adds the active word sum to the word family (the word matrix follows it), undo and redo
// take it back and do it again; the step that returns the session to where it was is not timed.

#include "src/UserWx/UserWxUtility.h"

#include "started_program.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace lvtest_file::command_bench {

namespace {

using lvbench::program;
using lvbench::thread_processor_ms;

// Questions before a post (a made-up word sum that does not add up) are answered yes.
int answer_yes(const kiv::user_message_default&) {
  return kiv::user_message::yes;
}

enum Command { post, undo, redo };

void BM_Command(benchmark::State& bench_A, const std::string& session_A, Command command_A) {
  const LVUserWx::ScopedMessageBoxShower yes(answer_yes);
  lvbench::Program& lorvane = program();
  lorvane.open(session_A);
  const int post_id = wxXmlResource::GetXRCID("ID_POST_WORD_SUM");
  // The timed command and the one that brings the session back, as (timed, back).
  const std::pair<int, int> steps[] = {
      {post_id, wxID_UNDO}, {wxID_UNDO, wxID_REDO}, {wxID_REDO, wxID_UNDO}};
  if (command_A != post)
    lorvane.command(post_id);
  if (command_A == redo)
    lorvane.command(wxID_UNDO);
  double processor_ms = 0;
  for (auto _ : bench_A) {
    const double processor_start = thread_processor_ms();
    const auto start = std::chrono::steady_clock::now();
    lorvane.command(steps[command_A].first);
    bench_A.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    processor_ms += thread_processor_ms() - processor_start;
    lorvane.command(steps[command_A].second);
  }
  // The wall time swings with the load of a shared machine; the processor time of the program's
  // user-interface thread (without the display server's) much less.
  bench_A.counters["thread_ms"] =
      benchmark::Counter(processor_ms, benchmark::Counter::kAvgIterations);
}

void register_commands() {
  for (const char* session : {"d50", "d100", "d400", "s3200", "b55000"})
    for (const auto& [name, command] : {std::pair{"post", post}, {"undo", undo}, {"redo", redo}})
      benchmark::RegisterBenchmark((std::string("BM_Command/") + session + "/" + name).c_str(),
                                   BM_Command, std::string(session), command)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(5);
}

const bool command_registered = (register_commands(), true);

} // namespace

} // namespace lvtest_file::command_bench
