#pragma once

#include <wx/app.h>

#include <memory>

namespace LVUserWx {
class LorvaneAppControlWx;
} // namespace LVUserWx

// The program's application object. Start-up is its controller's; the controller also owns, for
// the whole run, everything that start-up builds, and goes with the application object after
// every window has gone.
class LorvaneAppWx : public wxApp {
public:
  LorvaneAppWx();
  ~LorvaneAppWx() override;

  // Runs start-up; false ends the program before the event loop.
  bool OnInit() override;
  // Nothing is saved at exit.
  int OnExit() override;

  const std::shared_ptr<LVUserWx::LorvaneAppControlWx>& control() const { return control_M; }
  void set_control(const std::shared_ptr<LVUserWx::LorvaneAppControlWx>& control_A);

private:
  std::shared_ptr<LVUserWx::LorvaneAppControlWx> control_M;

  wxDECLARE_CLASS(LorvaneAppWx);
};

wxDECLARE_APP(LorvaneAppWx);
