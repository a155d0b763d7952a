// A window shown again looks as at its first showing: its place and size on the screen, and every
// control in it where GTK draws it, not only where the toolkit's record puts it. Shown through the
// program's own commands on the whole wiring, three times each.
// tests/program/toolkit_window_manager_test.sh runs these once more under a window manager, which
// is where showings used to differ.
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbePage.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/GuidePopupWx.h"
#include "src/UserWx/HelpDialogWx.h"
#include "src/UserWx/ProbeDialogControlWx.h"
#include "src/UserWx/ProbeDialogWx.h"
#include "src/UserWx/ProbePageControlWx.h"
#include "tests/userwx/gtk_entries.h"
#include "tests/userwx/main_control_support.h"
#include "tests/userwx/real_input.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/generic/aboutdlgg.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::shown_again_test {

namespace {

// A window as the user sees it: where its inside stands on the screen, and each control in it as
// GTK draws it.
struct Picture {
  struct Part {
    std::string kind;
    std::string label;
    wxRect drawn;
    bool enabled;
    int value;
    bool operator==(const Part&) const = default;
  };
  wxRect inside;
  std::vector<Part> parts;
  bool operator==(const Picture&) const = default;

  friend std::ostream& operator<<(std::ostream& out_A, const Picture& picture_A) {
    const auto rect = [&](const wxRect& rect_A) {
      out_A << rect_A.width << "x" << rect_A.height << "+" << rect_A.x << "+" << rect_A.y;
    };
    out_A << "inside ";
    rect(picture_A.inside);
    for (const Part& part : picture_A.parts) {
      out_A << "\n  " << part.kind << " \"" << part.label << "\" ";
      rect(part.drawn);
      out_A << (part.enabled ? "" : " greyed") << " value " << part.value;
    }
    return out_A;
  }
};

bool is_drawn(const wxWindow& window_A) {
  static const auto mapped = lvtest::gtk::entry<int (*)(void*)>("gtk_widget_get_mapped");
  return mapped && window_A.GetHandle() && mapped(window_A.GetHandle());
}

// The rectangle GTK gives window_A, in the coordinates of top_A.
wxRect drawn_rect(const wxWindow& window_A, const wxWindow& top_A) {
  static const auto translate = lvtest::gtk::entry<int (*)(void*, void*, int, int, int*, int*)>(
      "gtk_widget_translate_coordinates");
  static const auto width = lvtest::gtk::entry<int (*)(void*)>("gtk_widget_get_allocated_width");
  static const auto height = lvtest::gtk::entry<int (*)(void*)>("gtk_widget_get_allocated_height");
  wxRect drawn;
  if (!translate || !width || !height ||
      !translate(window_A.GetHandle(), top_A.GetHandle(), 0, 0, &drawn.x, &drawn.y))
    return wxRect(-1, -1, -1, -1);
  drawn.width = width(window_A.GetHandle());
  drawn.height = height(window_A.GetHandle());
  return drawn;
}

void add_parts(const wxWindow& window_A, const wxWindow& top_A,
               std::vector<Picture::Part>& parts_A) {
  for (const wxWindow* child : window_A.GetChildren()) {
    // A window of its own, pictured on its own.
    if (child->IsTopLevel() || !is_drawn(*child))
      continue;
    int value = -1;
    if (const auto* radio = dynamic_cast<const wxRadioButton*>(child))
      value = radio->GetValue();
    else if (const auto* box = dynamic_cast<const wxCheckBox*>(child))
      value = box->GetValue();
    parts_A.push_back({wxString(child->GetClassInfo()->GetClassName()).utf8_string(),
                       child->GetLabel().utf8_string(), drawn_rect(*child, top_A),
                       child->IsEnabled(), value});
    add_parts(*child, top_A, parts_A);
  }
}

Picture picture_of(const wxWindow& window_A) {
  Picture picture{wxRect(window_A.ClientToScreen(wxPoint(0, 0)), window_A.GetClientSize()), {}};
  add_parts(window_A, window_A, picture.parts);
  return picture;
}

// The picture once the window is on the screen and has stopped changing, as the user looks at it:
// the same through several turns of the event loop, in which the display and a window manager
// have their say.
std::optional<Picture> settled_picture(const wxWindow& window_A) {
  constexpr int turns_unchanged = 5;
  std::optional<Picture> last;
  int unchanged = 0;
  const bool settled = lvtest::run_until([&] {
    if (!is_drawn(window_A)) {
      unchanged = 0;
      return false;
    }
    Picture now = picture_of(window_A);
    unchanged = last && now == *last ? unchanged + 1 : 0;
    last = std::move(now);
    return unchanged >= turns_unchanged;
  });
  return settled ? last : std::nullopt;
}

// Lets the program's modal dialogs show, takes each one's picture once it has settled, and closes
// it as Cancel would.
class ModalPictures : public wxModalDialogHook {
public:
  ModalPictures() { Register(); }
  ~ModalPictures() override { Unregister(); }
  ModalPictures(const ModalPictures&) = delete;
  ModalPictures& operator=(const ModalPictures&) = delete;

  std::vector<std::optional<Picture>> pictures;

protected:
  int Enter(wxDialog* dialog_A) override {
    dialog_A->CallAfter([this, dialog_A] {
      pictures.push_back(settled_picture(*dialog_A));
      dialog_A->EndModal(wxID_CANCEL);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

class ShownAgain : public lvtest::MainWindowControlTest {
protected:
  void SetUp() override {
    MainWindowControlTest::SetUp();
    frame->Show();
    lvtest::give_keyboard(*frame);
  }

  void post(const char* id_A) { command(XRCID(id_A)); }

  // The open window over the frame of the class Window; null without one.
  template <class Window>
  static Window* open_window() {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* found = dynamic_cast<Window*>(window); found && found->IsShown() &&
                                                       !found->IsBeingDeleted() &&
                                                       !wxTheApp->IsScheduledForDestruction(found))
        return found;
    return nullptr;
  }
  // Closes window_A, and goes on as the user does: once a window manager, where one runs, has let
  // go of the window, and the program has heard what the manager said of it meanwhile.
  static void close(wxWindow& window_A) {
    // A closed window may go at any idle time.
    const wxWeakRef<wxWindow> closed(&window_A);
    window_A.Close();
    EXPECT_TRUE(lvtest::run_until([&] { return !closed || !is_managed(*closed); }));
    static const auto sync = lvtest::gtk::entry<void (*)(void*)>("gdk_display_sync");
    static const auto display = lvtest::gtk::entry<void* (*)()>("gdk_display_get_default");
    sync(display());
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessPendingEvents();
  }
  // Whether a window manager manages window_A: ICCCM has it mark the window with WM_STATE, which
  // it takes off again once it let go of the window.
  static bool is_managed(const wxWindow& window_A) {
    static const auto gdk_window = lvtest::gtk::entry<void* (*)(void*)>("gtk_widget_get_window");
    static const auto atom = lvtest::gtk::entry<void* (*)(const char*, int)>("gdk_atom_intern");
    static const auto get =
        lvtest::gtk::entry<int (*)(void*, void*, void*, unsigned long, unsigned long, int, void**,
                                   int*, int*, unsigned char**)>("gdk_property_get");
    static const auto free = lvtest::gtk::entry<void (*)(void*)>("g_free");
    void* window = window_A.GetHandle() ? gdk_window(window_A.GetHandle()) : nullptr;
    if (!window)
      return false;
    void* type = nullptr;
    int format = 0;
    int length = 0;
    unsigned char* data = nullptr;
    const bool found =
        get(window, atom("WM_STATE", 0), nullptr, 0, 1, 0, &type, &format, &length, &data);
    free(data);
    return found;
  }
  // A left click of the mouse on the middle of window_A, as the user gives it.
  static void click_on(const wxWindow& window_A) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(window_A.GetScreenRect().GetPosition() + window_A.GetSize() / 2);
    mouse.MouseClick();
  }
};

// The home page of the probe, written while the probe was hidden after a first showing, has its
// option buttons beside their options each time, and the option the user clicks is the one that
// Forward takes.
TEST_F(ShownAgain, TheProbeShowsItsOptionsAsAtFirstAndForwardTakesTheOneChosen) {
  ProbeDialogWx* probe = toolkit->probe_dialog_graphic();
  const std::shared_ptr<LVUserLogic::ProbeDialog> model = logic->probe_dialog();
  std::vector<std::optional<Picture>> pictures;
  for (int showing = 1; showing <= 3; ++showing) {
    post("ID_VIEW_PROBE_ITEM");
    pictures.push_back(settled_picture(*probe));
    const auto* page = dynamic_cast<const LVUserWx::ProbePageControlWx*>(
        probe->controller()->current_page_control().get());
    ASSERT_NE(page, nullptr) << showing;
    const std::string second_option = page->items().find_probe_page_item(1);
    auto* radio = dynamic_cast<wxRadioButton*>(probe->page_html()->FindWindow(1));
    ASSERT_NE(radio, nullptr) << showing;
    click_on(*radio);
    EXPECT_TRUE(lvtest::run_until([&] { return radio->GetValue(); })) << showing;
    wxCommandEvent forward(wxEVT_BUTTON, wxID_FORWARD);
    forward.SetEventObject(probe->FindWindow(wxID_FORWARD));
    probe->GetEventHandler()->ProcessEvent(forward);
    EXPECT_EQ(model->current_page()->page_key(), second_option) << showing;
    close(*probe);
  }
  ASSERT_TRUE(pictures[0]) << "the probe did not settle";
  EXPECT_EQ(pictures[1], pictures[0]);
  EXPECT_EQ(pictures[2], pictures[0]);
}

// Every other window that the user opens again and again, each shown three times through its
// command; a window made anew for each showing counts as well.
TEST_F(ShownAgain, EveryWindowLooksAsAtItsFirstShowing) {
  // An investigation of react, with the word sum's cells and the specimen's hints on the screen.
  {
    lvtest::DialogAnswers specimen({"react"});
    post("ID_EDIT_SPECIMEN_ITEM");
  }
  post("ID_VIEW_ANALYSIS_LAYOUT_ITEM");
  settle();
  const auto a_cell = [this]() -> wxWindow* {
    for (wxWindow* child : frame->widgets().word_sum_holder->GetChildren())
      if (auto* cell = dynamic_cast<BlockWx*>(child); cell && cell->body())
        return cell->body();
    return nullptr;
  };
  const struct {
    const char* name;
    std::function<void()> show;
    // The window shown; none for a modal dialog, which shows until its picture is taken.
    std::function<wxWindow*()> shown;
  } windows[] = {
      {"Lorvane Help", [this] { command(wxID_HELP); }, [] { return open_window<HelpDialogWx>(); }},
      {"About", [this] { command(wxID_ABOUT); },
       [] { return open_window<wxGenericAboutDialog>(); }},
      {"Edit Cell",
       [&] {
         wxWindow* cell = a_cell();
         ASSERT_NE(cell, nullptr);
         wxCommandEvent edit(wxEVT_MENU, XRCID("ID_EDIT_CELL"));
         edit.SetEventObject(cell);
         cell->GetEventHandler()->ProcessEvent(edit);
       },
       nullptr},
      {"Sign On", [this] { post("ID_SIGN_ON_ITEM"); }, nullptr},
      {"Specimen Word", [this] { post("ID_EDIT_SPECIMEN_ITEM"); }, nullptr},
      {"Message Log", [this] { post("ID_VIEW_MESSAGES"); },
       [] { return dynamic_cast<wxLogWindow&>(*wxLog::GetActiveTarget()).GetFrame(); }},
      {"Print Preview", [this] { command(wxID_PREVIEW); },
       [] { return open_window<wxPreviewFrame>(); }},
      {"the guide's pop-up",
       [this] {
         wxWindow* hints = frame->FindWindow(XRCID("ID_SPECIMEN_HINTS"));
         ASSERT_NE(hints, nullptr);
         wxCommandEvent click(wxEVT_BUTTON, hints->GetId());
         click.SetEventObject(hints);
         hints->GetEventHandler()->ProcessEvent(click);
       },
       [] { return open_window<LVUserWx::GuidePopupWx>(); }},
  };
  for (const auto& w : windows) {
    ModalPictures modal;
    std::vector<std::optional<Picture>> pictures;
    for (int showing = 1; showing <= 3; ++showing) {
      w.show();
      if (!w.shown)
        continue;
      wxWindow* window = w.shown();
      ASSERT_NE(window, nullptr) << w.name << ", showing " << showing;
      pictures.push_back(settled_picture(*window));
      close(*window);
    }
    if (!w.shown)
      pictures = modal.pictures;
    ASSERT_EQ(pictures.size(), 3u) << w.name;
    ASSERT_TRUE(pictures[0]) << w.name << " did not settle";
    EXPECT_EQ(pictures[1], pictures[0]) << w.name;
    EXPECT_EQ(pictures[2], pictures[0]) << w.name;
  }
}

} // namespace

} // namespace lvtest_file::shown_again_test
