// The Ideas Probe dialog loaded from the staged layout archive, on the probe model with the
// toolkit's page controls, driven as the user drives it: buttons, links, radio items and list
// lines, with the event loop's queue run where the dialog defers work.
#include "src/UserWx/HelpDialogWx.h"
#include "src/UserWx/ProbeDialogControlWx.h"
#include "src/UserWx/ProbeDialogWx.h"
#include "src/UserWx/ProbePageControlFactoryWx.h"
#include "src/UserWx/ProbePageControlWx.h"

#include "src/Core/WordSum.h"
#include "src/UserLogic/ElementProbes.h"
#include "src/UserLogic/ProbeDialog.h"

#include "src/UserWx/LorvaneAppControlWx.h"
#include "tests/userlogic/british_probe.h"
#include "tests/userlogic/test_support.h"
#include "tests/userwx/program_layouts.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/toolkit_records.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/htmllbox.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace lvtest_file::probe_dialog_test {

namespace {

namespace fs = std::filesystem;

const char* const word_sum_text = "re:P + act:B -> react:B";

int occurrences(const std::string& text_A, const std::string& part_A) {
  int count = 0;
  for (auto at = text_A.find(part_A); at != std::string::npos; at = text_A.find(part_A, at + 1))
    ++count;
  return count;
}

// The text of a line of the page index or the page path for a page of this title.
std::string list_line(const std::string& title_A) {
  return "<font size=\"-1\">" + title_A + "<hr></font>";
}

class ProbeDialogs : public testing::Test {
protected:
  static void SetUpTestSuite() {
    layouts = std::make_unique<lvtest::ProgramLayouts>();
    ASSERT_TRUE(layouts->loaded());
  }
  // Other suites bring layouts of the same names, or need none. The toolkit keeps an archive that
  // is unloaded as a whole, so that the suites that ran after this one found its layouts.
  static void TearDownTestSuite() { layouts.reset(); }

  static inline std::unique_ptr<lvtest::ProgramLayouts> layouts;

  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Lorvane", wxDefaultPosition, wxSize(800, 720));
    frame->Show();
    dialog = new ProbeDialogWx(frame, wxID_ANY, "Ideas Probe", wxDefaultPosition, wxDefaultSize,
                               wxDEFAULT_DIALOG_STYLE);
    ASSERT_NE(dialog->page_html(), nullptr);
    dialog->set_help_folder(LV_RUN_DIR "/help");
    factory = std::make_shared<LVUserWx::ProbePageControlFactoryWx>(dialog->page_html());
    control = LVUserWx::ProbeDialogControlWx::create(probe, factory, dialog);
  }
  void TearDown() override {
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  // Opens the probe on the word sum as the main window does: the ideas for the word sum, with
  // the inspection of the word sum, their first option, in front of them.
  void open_on_word_sum() {
    LVUserLogic::probe_explore_word_sum(
        probe, LVProbeTest::british_context(word_sum_text, "react:B", "act:B"),
        LVCore::quick_word_sum(word_sum_text));
  }

  std::string current_key() const { return probe->current_page()->page_key(); }

  static std::vector<std::string> keys_of(const LVUserLogic::ProbePageList& pages_A) {
    std::vector<std::string> keys;
    for (const auto& page : pages_A)
      keys.push_back(page->page_key());
    return keys;
  }

  // What the dialog shows beside the page, and what the model says it should show.
  struct Lists {
    std::vector<std::string> index;
    int index_selection;
    std::vector<std::string> path;
    int path_selection;
    bool operator==(const Lists&) const = default;
  };
  Lists shown_lists() const {
    const auto lines = [](const wxSimpleHtmlListBox* list_A) {
      std::vector<std::string> found;
      for (unsigned line = 0; line < list_A->GetCount(); ++line)
        found.push_back(list_A->GetString(line).utf8_string());
      return found;
    };
    return {lines(dialog->index_list()), dialog->index_list()->GetSelection(),
            lines(dialog->path_list()), dialog->path_list()->GetSelection()};
  }
  Lists model_lists() const {
    const auto lines = [](const LVUserLogic::ProbePageList& pages_A) {
      std::vector<std::string> found;
      for (const auto& page : pages_A)
        found.push_back(list_line(page->title()));
      return found;
    };
    return {lines(probe->index_pages()), static_cast<int>(probe->index_position()),
            lines(probe->path_pages()), static_cast<int>(probe->path_position())};
  }

  struct Buttons {
    bool back;
    bool forward;
    bool clear_history;
    bool show_all_enabled;
    bool show_all_checked;
    bool operator==(const Buttons&) const = default;
  };
  Buttons shown_buttons() const {
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    const auto* show_all =
        wxDynamicCast(dialog->FindWindow(XRCID("ID_SHOW_ALL_CHECK")), wxCheckBox);
    return {dialog->FindWindow(wxID_BACKWARD)->IsEnabled(),
            dialog->FindWindow(wxID_FORWARD)->IsEnabled(),
            dialog->FindWindow(XRCID("ID_CLEAR_HISTORY"))->IsEnabled(), show_all->IsEnabled(),
            show_all->GetValue()};
  }
  Buttons model_buttons() const {
    return {probe->can_go_back(), probe->can_go_forward(), probe->can_clear_history(),
            probe->offers_show_all(), probe->shows_all()};
  }

  // The page window shows the current page as its control wrote it last.
  std::string page_text() const {
    const auto control = probe->current_page()->page_control(*factory);
    if (const auto* choice = dynamic_cast<const LVUserWx::ProbeChoicePageControlWx*>(control.get()))
      return choice->page_text();
    return dynamic_cast<const LVUserWx::ProbeConfirmPageControlWx&>(*control).page_text();
  }
  std::string shown_text() const { return dialog->page_html()->ToText().utf8_string(); }

  std::vector<std::pair<int, bool>> radios() const {
    std::vector<std::pair<int, bool>> found;
    for (wxWindow* child : dialog->page_html()->GetChildren())
      if (auto* item = dynamic_cast<wxRadioButton*>(child))
        found.emplace_back(item->GetId(), item->GetValue());
    return found;
  }

  // Each user action as the widget itself sends it.
  void press(wxWindowID id_A) {
    wxWindow* button = dialog->FindWindow(id_A);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id_A);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }
  void choose(int widget_id_A) {
    auto* item = wxDynamicCast(dialog->page_html()->FindWindow(widget_id_A), wxRadioButton);
    ASSERT_NE(item, nullptr) << widget_id_A;
    item->SetValue(true);
    send_radio(item, widget_id_A);
  }
  void send_radio(wxWindow* from_A, int widget_id_A) {
    wxCommandEvent selected(wxEVT_RADIOBUTTON, widget_id_A);
    selected.SetEventObject(from_A);
    selected.SetInt(1);
    from_A->GetEventHandler()->ProcessEvent(selected);
  }
  void select_line(wxSimpleHtmlListBox* list_A, int line_A) {
    if (line_A != wxNOT_FOUND)
      list_A->SetSelection(line_A);
    wxCommandEvent selected(wxEVT_LISTBOX, list_A->GetId());
    selected.SetEventObject(list_A);
    selected.SetInt(line_A);
    list_A->GetEventHandler()->ProcessEvent(selected);
  }
  void check_show_all(bool on_A) {
    auto* box = wxDynamicCast(dialog->FindWindow(XRCID("ID_SHOW_ALL_CHECK")), wxCheckBox);
    box->SetValue(on_A);
    wxCommandEvent clicked(wxEVT_CHECKBOX, box->GetId());
    clicked.SetEventObject(box);
    clicked.SetInt(on_A ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(clicked);
  }
  void click_link(const std::string& target_A) {
    dialog->page_html()->OnLinkClicked(wxHtmlLinkInfo(wxString::FromUTF8(target_A)));
  }

  // The user's actions written to the log since the last call.
  std::vector<std::string> take_actions() {
    std::vector<std::string> actions;
    for (const auto& line : log.lines)
      if (line.text.starts_with("  "))
        actions.push_back(line.text);
    log.lines.clear();
    return actions;
  }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes.boxes)
      texts.push_back(box.text);
    return texts;
  }

  int help_dialogs() const {
    int count = 0;
    for (wxWindow* child : dialog->GetChildren())
      count += dynamic_cast<HelpDialogWx*>(child) && child->IsShown();
    return count;
  }

  lvtest::RecordedLog log;
  lvtest::RecordedBoxes boxes;
  std::shared_ptr<LVUserLogic::ProbeDialog> probe = std::make_shared<LVUserLogic::ProbeDialog>();
  wxFrame* frame = nullptr;
  ProbeDialogWx* dialog = nullptr;
  std::shared_ptr<LVUserWx::ProbePageControlFactoryWx> factory;
  std::shared_ptr<LVUserWx::ProbeDialogControlWx> control;
};

const std::string explore_key = "explore_" + LVCore::quick_word_sum(word_sum_text).text();
const std::string check_key = "check_" + LVCore::quick_word_sum(word_sum_text).text();
const std::string family_key = "view_family_react";

TEST_F(ProbeDialogs, OpensOnAWordSumAndBrowsesItsOptionsForwardAndBack) {
  const auto shows_the_model = [&](const char* step_A) {
    EXPECT_EQ(shown_lists(), model_lists()) << step_A;
    EXPECT_EQ(shown_buttons(), model_buttons()) << step_A;
    EXPECT_NE(shown_text().find(probe->current_page()->label()), std::string::npos) << step_A;
  };

  open_on_word_sum();
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_FALSE(dialog->IsModal());
  EXPECT_EQ(keys_of(probe->path_pages()), (std::vector<std::string>{explore_key, check_key}));
  EXPECT_EQ(current_key(), check_key);
  EXPECT_EQ(shown_buttons(), (Buttons{true, true, true, false, true}));
  shows_the_model("opened");

  press(wxID_BACKWARD);
  EXPECT_EQ(current_key(), explore_key);
  // The inspection ran when the probe opened, so its option is marked; Forward would run it.
  EXPECT_EQ(radios(), (std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}}));
  shows_the_model("back on the ideas for the word sum");

  // Choosing only records the choice: the page and the buttons stay as they are.
  const std::string before_choice = page_text();
  choose(2);
  EXPECT_EQ(page_text(), before_choice);
  EXPECT_EQ(probe->current_page()->action()->option_id(), family_key);
  shows_the_model("chosen");

  press(wxID_FORWARD);
  EXPECT_EQ(current_key(), family_key);
  EXPECT_FALSE(dialog->GetCursor().IsOk());
  // The new step drops the inspection that lay ahead; the index still keeps it.
  EXPECT_EQ(keys_of(probe->path_pages()), (std::vector<std::string>{explore_key, family_key}));
  EXPECT_EQ(keys_of(probe->index_pages()),
            (std::vector<std::string>{check_key, explore_key, family_key}));
  shows_the_model("forward to the family");

  // Back on the ideas for the word sum, the choice is still the user's, and both options were run.
  press(wxID_BACKWARD);
  EXPECT_EQ(current_key(), explore_key);
  EXPECT_EQ(radios(), (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}}));
  EXPECT_EQ(occurrences(page_text(), "VISITED"), 2);
  shows_the_model("back again");

  select_line(dialog->path_list(), 1);
  EXPECT_EQ(current_key(), family_key);
  shows_the_model("a line of the path");
  select_line(dialog->index_list(), 0);
  EXPECT_EQ(current_key(), check_key);
  shows_the_model("a line of the index");

  // Closing only hides the dialog; the probe shows it again as it left it.
  const Lists before_closing = shown_lists();
  dialog->Close();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(dialog));
  probe->show();
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(shown_lists(), before_closing);
  shows_the_model("shown again");

  EXPECT_EQ(take_actions(), (std::vector<std::string>{
                                "  Go to previous probe page.", "  Select probe page option 3.",
                                "  Go to next probe page.", "  Go to previous probe page.",
                                "  Go to probe path page 1.", "  Go to probe index page 0."}));
  EXPECT_TRUE(boxes.boxes.empty());
}

// Each option's radio button stands on its label's line, its middle level with the middle of the
// label's first word, not raised above the line.
TEST_F(ProbeDialogs, ARadioButtonStandsLevelWithItsLabel) {
  open_on_word_sum();
  press(wxID_BACKWARD);
  wxHtmlWindow* page = dialog->page_html();
  ASSERT_EQ(radios().size(), 3u);
  // Each radio's place in the page and the first word of the text after it.
  std::vector<std::pair<wxRect, wxRect>> options;
  const wxHtmlWidgetCell* radio_cell = nullptr;
  wxRect radio_place;
  const std::function<void(const wxHtmlCell*, wxPoint)> walk = [&](const wxHtmlCell* first_A,
                                                                   wxPoint origin_A) {
    for (const wxHtmlCell* cell = first_A; cell; cell = cell->GetNext()) {
      const wxPoint at = origin_A + wxPoint(cell->GetPosX(), cell->GetPosY());
      const wxRect place(at, wxSize(cell->GetWidth(), cell->GetHeight()));
      if (auto* widget = dynamic_cast<const wxHtmlWidgetCell*>(cell)) {
        radio_cell = widget;
        radio_place = place;
      } else if (auto* word = dynamic_cast<const wxHtmlWordCell*>(cell); word && radio_cell) {
        if (!word->ConvertToText(nullptr).Trim().Trim(false).empty()) {
          options.emplace_back(radio_place, place);
          radio_cell = nullptr;
        }
      }
      walk(cell->GetFirstChild(), at);
    }
  };
  walk(page->GetInternalRepresentation(), {0, 0});
  ASSERT_EQ(options.size(), 3u);
  for (const auto& [radio, word] : options) {
    SCOPED_TRACE("radio at " + std::to_string(radio.x) + "," + std::to_string(radio.y) + " " +
                 std::to_string(radio.width) + "x" + std::to_string(radio.height) + ", word at " +
                 std::to_string(word.x) + "," + std::to_string(word.y) + " " +
                 std::to_string(word.width) + "x" + std::to_string(word.height));
    EXPECT_GT(word.x, radio.x);
    EXPECT_NEAR(radio.y + radio.height / 2.0, word.y + word.height / 2.0, 2.0);
  }
}

TEST_F(ProbeDialogs, ShowAllRewritesThePageAndClearHistoryKeepsOnlyIt) {
  open_on_word_sum();
  press(wxID_FORWARD);
  EXPECT_EQ(shown_buttons(), (Buttons{true, false, true, true, false}));
  const std::string short_page = page_text();

  check_show_all(true);
  EXPECT_EQ(shown_buttons(), (Buttons{true, false, true, true, true}));
  EXPECT_GT(page_text().size(), short_page.size());
  EXPECT_EQ(page_text(), dialog->page_html()->GetParser()->GetSource()->utf8_string());

  press(XRCID("ID_CLEAR_HISTORY"));
  EXPECT_EQ(keys_of(probe->index_pages()), keys_of({probe->current_page()}));
  EXPECT_EQ(shown_lists(), model_lists());
  EXPECT_EQ(shown_buttons(), (Buttons{false, false, false, true, true}));
  EXPECT_EQ(take_actions(),
            (std::vector<std::string>{"  Go to next probe page.", "  Show all on page.",
                                      "  Clear probe page history."}));
}

// Escape, typed as the user types it, closes the probe from wherever the keyboard is. The probe
// takes the keyboard from the main window when it opens; GTK gives the keys of a greyed control to
// nobody, so the button that greys once pressed must not keep the keyboard; and the layout need
// not have a Close button.
TEST_F(ProbeDialogs, EscapeClosesTheProbeAfterThePressedButtonGreys) {
  const struct {
    const char* name;
    wxWindowID pressed; // wxID_NONE: the page has the keyboard
    bool close_button;
  } cases[] = {
      {"Clear History", XRCID("ID_CLEAR_HISTORY"), true},
      {"Back to the first page", wxID_BACKWARD, true},
      {"no Close button", wxID_NONE, false},
  };
  for (const auto& c : cases) {
    lvtest::give_keyboard(*frame);
    open_on_word_sum();
    ASSERT_TRUE(lvtest::run_until([&] { return dialog->IsActive(); })) << c.name;
    shown_buttons();
    if (!c.close_button)
      delete dialog->FindWindow(wxID_CANCEL);
    wxWindow* keyboard =
        c.pressed == wxID_NONE ? dialog->page_html() : dialog->FindWindow(c.pressed);
    keyboard->SetFocus();
    if (c.pressed != wxID_NONE) {
      press(c.pressed);
      shown_buttons();
      EXPECT_FALSE(keyboard->IsEnabled()) << c.name;
    }
    lvtest::type_key(WXK_ESCAPE);
    EXPECT_TRUE(lvtest::run_until([&] { return !dialog->IsShown(); })) << c.name;
    dialog->Hide();
  }
}

// Only the four command words of the probe's own links are commands; no other link is ever
// loaded into the page window in place of the probe.
TEST_F(ProbeDialogs, ProbeLinksPressTheirButtonOnceTheClickHasBeenHandled) {
  const struct {
    const char* target;
    std::string page_after;
    bool shown_after;
    int help_dialogs;
    std::vector<std::string> actions;
  } cases[] = {
      {"lv://command/probe/backward", explore_key, true, 0, {"  Go to previous probe page."}},
      {"lv://command/probe/forward",
       "activate_" + LVCore::quick_word_sum(word_sum_text).text(),
       true,
       0,
       {"  Go to next probe page."}},
      {"lv://command/probe/close", check_key, false, 0, {}},
      {"lv://command/probe/help", check_key, true, 1, {}},
      {"lv://command/probe/Back", check_key, true, 0, {}},
      {"lv://command/probe/more", check_key, true, 0, {}},
      {"lv://command/probe/", check_key, true, 0, {}},
      {"lv://command/menu/wxID_PRINT", check_key, true, 0, {}},
      {"probe.html", check_key, true, 0, {}},
      {"../help/probe.html", check_key, true, 0, {}},
      {"quillo-32.png", check_key, true, 0, {}},
      {"file:///etc/hostname", check_key, true, 0, {}},
      {"#top", check_key, true, 0, {}},
  };
  for (const auto& c : cases) {
    // Every case starts on the inspection of the word sum, shown.
    if (!dialog->IsShown() || current_key() != check_key)
      open_on_word_sum();
    const std::string page = page_text();
    take_actions();

    click_link(c.target);
    EXPECT_EQ(current_key(), check_key) << c.target;
    EXPECT_TRUE(dialog->IsShown()) << c.target;
    wxTheApp->ProcessPendingEvents();

    EXPECT_EQ(current_key(), c.page_after) << c.target;
    EXPECT_EQ(dialog->IsShown(), c.shown_after) << c.target;
    EXPECT_EQ(help_dialogs(), c.help_dialogs) << c.target;
    EXPECT_EQ(take_actions(), c.actions) << c.target;
    EXPECT_EQ(dialog->page_html()->GetOpenedPage(), "") << c.target;
    if (c.page_after == check_key) {
      EXPECT_EQ(dialog->page_html()->GetParser()->GetSource()->utf8_string(), page) << c.target;
    }
    for (wxWindow* child : dialog->GetChildren())
      if (dynamic_cast<HelpDialogWx*>(child))
        child->Destroy();
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

// A stand-in for xdg-open, first on PATH for the test's scope, that writes down what it was asked
// to open.
class FakeOpener {
public:
  FakeOpener()
      : folder_M(fs::temp_directory_path() / ("lv_probe_open_" + std::to_string(::getpid()))) {
    fs::remove_all(folder_M);
    fs::create_directories(folder_M);
    const fs::path opener = folder_M / "xdg-open";
    std::ofstream(opener)
        << "#!/bin/sh\nexec </dev/null >/dev/null 2>&1\nprintf '%s\\n' \"$@\" >> \""
        << (folder_M / "opened").string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    if (const char* path = std::getenv("PATH"))
      saved_path_M = path;
    setenv("PATH", (folder_M.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  ~FakeOpener() {
    if (saved_path_M)
      setenv("PATH", saved_path_M->c_str(), 1);
    std::error_code ignored;
    fs::remove_all(folder_M, ignored);
  }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  std::string opened() const {
    std::ifstream in(folder_M / "opened");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs the event loop until the opener has written lines_A, in any order: each open is a
  // process of its own, and under load a later one may finish first. The opener is another
  // program, so only a fault makes this give up.
  bool has_opened(std::multiset<std::string> lines_A) const {
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (opened_lines() != lines_A) {
      if (std::chrono::steady_clock::now() > give_up)
        return false;
      loop.DispatchTimeout(20);
    }
    return true;
  }

private:
  std::multiset<std::string> opened_lines() const {
    std::multiset<std::string> lines;
    std::istringstream text(opened());
    for (std::string line; std::getline(text, line);)
      lines.insert(line);
    return lines;
  }

  fs::path folder_M;
  std::optional<std::string> saved_path_M;
};

TEST_F(ProbeDialogs, AWebAddressOpensInTheBrowserAndNothingElseIsOpened) {
  FakeOpener opener;
  open_on_word_sum();
  const std::string page = page_text();
  for (const char* target : {"mailto:quillo@example.org", "file:///etc/hostname", "ftp://x/y",
                             "https://", "javascript:alert(1)", "HTTPS://example.org/Words"})
    click_link(target);
  click_link("https://example.org/a b?c=1&d='2'");
  wxTheApp->ProcessPendingEvents();
  EXPECT_TRUE(opener.has_opened({"HTTPS://example.org/Words", "https://example.org/a b?c=1&d='2'"}))
      << opener.opened();
  EXPECT_EQ(current_key(), check_key);
  EXPECT_EQ(dialog->page_html()->GetParser()->GetSource()->utf8_string(), page);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ProbeDialogs, AQueuedCommandDoesNothingOnceItsPageOrItsDialogHasGone) {
  // Another page came in front before the command ran.
  open_on_word_sum();
  click_link("lv://command/probe/forward");
  press(wxID_BACKWARD);
  take_actions();
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(current_key(), explore_key);
  EXPECT_TRUE(take_actions().empty());

  // The probe was opened afresh: the same key, but not the page the link was on.
  click_link("lv://command/probe/backward");
  open_on_word_sum();
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(current_key(), check_key);
  EXPECT_TRUE(take_actions().empty());

  // The dialog was gone before the command came up.
  click_link("lv://command/probe/backward");
  dialog->Destroy();
  wxTheApp->ProcessIdle();
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(current_key(), check_key);

  // The dialog is on its way out when the command comes up.
  control.reset();
  dialog = new ProbeDialogWx(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0);
  factory = std::make_shared<LVUserWx::ProbePageControlFactoryWx>(dialog->page_html());
  control = LVUserWx::ProbeDialogControlWx::create(probe, factory, dialog);
  probe->show();
  click_link("lv://command/probe/backward");
  dialog->Destroy();
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(current_key(), check_key);
  EXPECT_TRUE(take_actions().empty());
  EXPECT_TRUE(boxes.boxes.empty());

  // The control outlives its dialog and says so instead of drawing on a window that is gone.
  wxTheApp->ProcessIdle();
  EXPECT_EQ(LVUserLogicTest::error_of([&] { probe->go_back(); }),
            "src/UserWx/ControlWxOf: graphic_M is null!");
}

TEST_F(ProbeDialogs, WithoutAControllerCommandsFailAndTheButtonsAreOff) {
  auto* lone = new ProbeDialogWx(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0);
  lone->Show();
  const auto press_on = [&](wxWindowID id_A) {
    wxCommandEvent click(wxEVT_BUTTON, id_A);
    click.SetEventObject(lone->FindWindow(id_A));
    lone->FindWindow(id_A)->GetEventHandler()->ProcessEvent(click);
  };
  press_on(wxID_BACKWARD);
  press_on(wxID_FORWARD);
  press_on(XRCID("ID_CLEAR_HISTORY"));
  {
    auto* list = lone->path_list();
    wxCommandEvent selected(wxEVT_LISTBOX, list->GetId());
    selected.SetEventObject(list);
    selected.SetInt(wxNOT_FOUND);
    list->GetEventHandler()->ProcessEvent(selected);
  }
  send_radio(lone->page_html(), 0);
  EXPECT_EQ(boxes.boxes.size(), 5u);
  for (const std::string& text : box_texts())
    EXPECT_NE(text.find("src/UserWx/ProbeDialogWx"), std::string::npos) << text;
  for (const std::string& text : box_texts())
    EXPECT_NE(text.find("m_controller is null!"), std::string::npos) << text;
  EXPECT_FALSE(lone->GetCursor().IsOk());

  lone->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (wxWindowID id : {int(wxID_BACKWARD), int(wxID_FORWARD), XRCID("ID_CLEAR_HISTORY"),
                        XRCID("ID_SHOW_ALL_CHECK")})
    EXPECT_FALSE(lone->FindWindow(id)->IsEnabled()) << id;
  EXPECT_EQ(boxes.boxes.size(), 5u);

  // Help needs no controller.
  press_on(wxID_HELP);
  int helps = 0;
  for (wxWindow* child : lone->GetChildren())
    helps += dynamic_cast<HelpDialogWx*>(child) != nullptr;
  EXPECT_EQ(helps, 1);
}

TEST_F(ProbeDialogs, OnlyTheRadioItemsThePageWroteChooseAnOption) {
  open_on_word_sum();
  press(wxID_BACKWARD);
  take_actions();
  const struct {
    int widget_id;
    std::vector<std::string> actions;
    const char* box_text;
  } cases[] = {
      {5000, {}, nullptr},
      {3, {"  Select probe page option 4."}, "Looking for unrecognised item on probe page."},
      {0, {"  Select probe page option 1."}, nullptr},
  };
  for (const auto& c : cases) {
    boxes.boxes.clear();
    send_radio(dialog->page_html(), c.widget_id);
    EXPECT_EQ(take_actions(), c.actions) << c.widget_id;
    ASSERT_EQ(boxes.boxes.size(), c.box_text ? 1u : 0u) << c.widget_id;
    if (c.box_text) {
      EXPECT_NE(boxes.boxes[0].text.find(c.box_text), std::string::npos) << boxes.boxes[0].text;
    }
  }
  EXPECT_EQ(probe->current_page()->action()->option_id(), check_key);

  // A confirm page writes no radio items.
  press(wxID_FORWARD);
  boxes.boxes.clear();
  send_radio(dialog->page_html(), 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("Looking for unrecognised item on probe page."),
            std::string::npos);
}

TEST_F(ProbeDialogs, TheControlKeepsItsFlagsWithoutTheDialogAndRefusesASecondBinding) {
  open_on_word_sum();
  control->select_index_item(2);
  EXPECT_EQ(dialog->index_list()->GetSelection(), wxNOT_FOUND);
  control->select_path_item(1);
  EXPECT_EQ(dialog->path_list()->GetSelection(), 1);

  // The dialog keeps its controller, and the model its control.
  EXPECT_EQ(LVUserLogicTest::error_of(
                [&] { LVUserWx::ProbeDialogControlWx::create(probe, factory, dialog); }),
            "Tried to attach more than one control to mirror.");
  EXPECT_EQ(dialog->controller(), control);
  EXPECT_EQ(probe->control(), control);

  control->release_graphic();
  EXPECT_EQ(LVUserLogicTest::error_of([&] { control->show(); }),
            "src/UserWx/ControlWxOf: graphic_M is null!");
  control->set_back_enabled(false);
  EXPECT_FALSE(control->back_enabled());
}

} // namespace

} // namespace lvtest_file::probe_dialog_test
