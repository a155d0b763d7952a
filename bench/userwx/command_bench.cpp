// One command of the user on a generated investigation, as the user meets it: the whole program
// started as its start-up starts it (Release run tree, shipped data, a new user), the session file
// opened, then per iteration one command sent to the main frame as its menu sends it, the refresh
// that the command posts, the toolkit's layout and paint of it, and one round of idle processing.
// Post adds the active word sum to the word family (the word matrix follows it), undo and redo
// take it back and do it again; the step that returns the session to where it was is not timed.

#include "src/Session/SessionFile.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/UserLogicContext.h"
#include "src/UserWx/LorvaneAppControlWx.h"
#include "src/UserWx/UserWxUtility.h"

#include "../generated_session.h"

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

namespace {

namespace fs = std::filesystem;

// The program, started once for all the benchmarks with a settings folder of its own. It is left
// to the end of the process: its windows go with the toolkit's clean-up.
class Program {
public:
  Program()
      : settings_M(fs::temp_directory_path() /
                   ("lv_bench_settings_" + std::to_string(::getpid()))) {
    fs::create_directories(settings_M);
    setenv("XDG_CONFIG_HOME", settings_M.c_str(), 1);
    setenv("LORVANE_DIR", LV_RUN_DIR "/bin", 1);
    control_M = std::make_shared<LVUserWx::LorvaneAppControlWx>(wxTheApp);
    if (!control_M->start_up())
      throw std::runtime_error("the program did not start");
    settle();
  }
  ~Program() {
    std::error_code ignored;
    fs::remove_all(settings_M, ignored);
  }

  wxWindow& frame() const { return *wxTheApp->GetTopWindow(); }

  // Opens the generated investigation as the user opens a file.
  void open(const std::string& name_A) {
    const auto [kind, sums] = lvbench::session_name(name_A);
    const fs::path file = settings_M / (name_A + ".xlv");
    LVSession::save_session_file(file,
                                 lvbench::generated_session(kind, sums, LV_SOURCE_DIR "/data"));
    control_M->user_logic_context()->main_window()->load_session(file.string());
    settle();
  }

  // A menu command as the frame's menu sends it, then everything that follows it on screen.
  void command(int id_A) {
    wxCommandEvent event(wxEVT_MENU, id_A);
    event.SetEventObject(&frame());
    frame().GetEventHandler()->ProcessEvent(event);
    settle();
  }

  // The posted refresh, then the toolkit's own events, in which it lays out and paints what the
  // refresh changed, as its main loop does, then idle processing and the paint of what that
  // changed. Painting before the toolkit has laid out would paint a resized container twice,
  // which the program never does.
  void settle() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    frame().Update();
  }

private:
  fs::path settings_M;
  std::shared_ptr<LVUserWx::LorvaneAppControlWx> control_M;
};

Program& program() {
  static Program* const started = new Program;
  return *started;
}

double thread_processor_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Questions before a post (a made-up word sum that does not add up) are answered yes.
int answer_yes(const kiv::user_message_default&) {
  return kiv::user_message::yes;
}

enum Command { post, undo, redo };

void BM_Command(benchmark::State& bench_A, const std::string& session_A, Command command_A) {
  const LVUserWx::ScopedMessageBoxShower yes(answer_yes);
  Program& lorvane = program();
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

const bool registered = (register_commands(), true);

} // namespace
