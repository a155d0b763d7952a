#pragma once

#include "src/General/ProgramFolders.h"
#include "src/UserWx/MainWindowWx.h"
#include "tests/userwx/program_layouts.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <memory>
#include <ostream>

// A main frame as start-up makes it, on the run tree's layouts; destroyed after each test.
namespace lvtest {

// The state the frame's rules give an item: whether it is enabled, and its check mark when a rule
// set one ('-' when no rule did).
struct ItemState {
  bool enabled = true;
  char checked = '-';
  bool operator==(const ItemState&) const = default;
  friend std::ostream& operator<<(std::ostream& out_A, const ItemState& state_A) {
    return out_A << (state_A.enabled ? "enabled" : "disabled") << ", checked " << state_A.checked;
  }
};

class MainFrameTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    layouts = std::make_unique<ProgramLayouts>();
    ASSERT_TRUE(layouts->loaded());
  }
  static void TearDownTestSuite() { layouts.reset(); }

  void SetUp() override { frame = make_frame(); }
  void TearDown() override {
    if (frame && !frame->IsBeingDeleted())
      frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  // With the run tree's folders, as its controller gives them.
  static MainWindowWx* make_frame() {
    auto* frame = new MainWindowWx(nullptr, 10000, "Lorvane", wxDefaultPosition, wxSize(800, 720),
                                   wxDEFAULT_FRAME_STYLE);
    frame->set_program_folders(
        std::make_shared<const ProgramFolders>(program_folders(LV_RUN_DIR "/bin")));
    return frame;
  }

  // Sends a command event to the frame's chain of handlers, as the toolkit does for a menu item.
  bool command(int id_A, wxEventType type_A = wxEVT_MENU) const {
    wxCommandEvent event(type_A, id_A);
    event.SetEventObject(frame);
    return frame->GetEventHandler()->ProcessEvent(event);
  }

  ItemState item_state(int id_A, wxObject* source_A = nullptr) const {
    wxUpdateUIEvent event(id_A);
    event.SetEventObject(source_A ? source_A : frame);
    frame->GetEventHandler()->ProcessEvent(event);
    ItemState state;
    if (event.GetSetEnabled())
      state.enabled = event.GetEnabled();
    if (event.GetSetChecked())
      state.checked = event.GetChecked() ? 'y' : 'n';
    return state;
  }

  // Whether the frame goes at the next idle time, as a closed frame does; afterwards the test has
  // no frame.
  bool destroyed_at_idle() {
    // Shared with the handler, which outlives this call when the frame stays.
    auto destroyed = std::make_shared<bool>(false);
    MainWindowWx* watched = frame;
    frame->Bind(wxEVT_DESTROY, [destroyed, watched](wxWindowDestroyEvent& event_A) {
      if (event_A.GetEventObject() == watched)
        *destroyed = true;
      event_A.Skip();
    });
    wxTheApp->ProcessIdle();
    if (*destroyed)
      frame = nullptr;
    return *destroyed;
  }

  static inline std::unique_ptr<ProgramLayouts> layouts;
  MainWindowWx* frame = nullptr;
};

} // namespace lvtest
