#pragma once

// The whole program for the toolkit benchmarks, started once as its start-up starts it (Release
// run tree, shipped data, a settings folder of its own), with generated session files opened as
// the user opens a file.

#include "src/Session/SessionFile.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/UserLogicContext.h"
#include "src/UserWx/LorvaneAppControlWx.h"

#include "../generated_session.h"

#include <wx/app.h>
#include <wx/window.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace lvbench {

// The program, started once for all the benchmarks with a settings folder of its own. It is left
// to the end of the process: its windows go with the toolkit's clean-up.
class Program {
public:
  Program()
      : settings_M(std::filesystem::temp_directory_path() /
                   ("lv_bench_settings_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(settings_M);
    setenv("XDG_CONFIG_HOME", settings_M.c_str(), 1);
    setenv("LORVANE_DIR", LV_RUN_DIR "/bin", 1);
    control_M = std::make_shared<LVUserWx::LorvaneAppControlWx>(wxTheApp);
    if (!control_M->start_up())
      throw std::runtime_error("the program did not start");
    settle();
  }
  ~Program() {
    std::error_code ignored;
    std::filesystem::remove_all(settings_M, ignored);
  }

  wxWindow& frame() const { return *wxTheApp->GetTopWindow(); }
  LVUserLogic::MainWindow& main_window() const {
    return *control_M->user_logic_context()->main_window();
  }

  // Opens the generated investigation as the user opens a file.
  void open(const std::string& name_A) {
    const auto [kind, sums] = lvbench::session_name(name_A);
    const std::filesystem::path file = settings_M / (name_A + ".xlv");
    LVSession::save_session_file(file,
                                 lvbench::generated_session(kind, sums, LV_SOURCE_DIR "/data"));
    main_window().load_session(file.string());
    settle();
  }

  // A menu command as the frame's menu sends it (a check item with its new state), then
  // everything that follows it on screen.
  void command(int id_A, bool checked_A = false) {
    wxCommandEvent event(wxEVT_MENU, id_A);
    event.SetInt(checked_A ? 1 : 0);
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
  std::filesystem::path settings_M;
  std::shared_ptr<LVUserWx::LorvaneAppControlWx> control_M;
};

inline Program& program() {
  static Program* const started = new Program;
  return *started;
}

inline double thread_processor_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

} // namespace lvbench
