// The main window's docking layout: the frame's pages and toolbars as panes, the layouts' default
// arrangements, the View menu's layout and page items through the layout model, and arrangements
// read back from the user's configuration.
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"
#include "src/Session/CoreCommands.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutHandling.h"
#include "src/UserWx/DeferredHtmlPage.h"
#include "src/UserWx/MainLayoutControlWx.h"
#include "src/UserWx/MainLayoutWx.h"
#include "tests/support/logic_message.h"
#include "tests/userwx/main_control_support.h"
#include "tests/userwx/main_frame_support.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/toolkit_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lvtest_file::main_layout_test {

namespace {

using namespace LVUserLogic::LVLayout;
using lvtest::ItemState;

// Fixture for the docking layout: SetUp puts a MainLayoutWx over the frame, and start() joins it
// to the model for the tests that need commands to work. Tests then send menu events to the frame
// and read the outcome from the docking manager's panes, the handler and the model.
class MainLayout : public lvtest::MainFrameTest {
protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    handler = new LVUserWx::MainLayoutWx(frame);
    // The panes are added before the handler joins the frame's event chain. Once pushed, it is
    // offered the frame's events before the frame itself, which is how the menu events sent below
    // reach it.
    handler->add_panes();
    frame->PushEventHandler(handler);
  }
  void TearDown() override {
    // The handler is unhooked before it is deleted, as the frame would otherwise keep a pointer to
    // a deleted handler and pass it later events. The false leaves the deleting to the line below,
    // so the handler is freed once.
    if (frame)
      frame->PopEventHandler(false);
    delete handler;
    MainFrameTest::TearDown();
  }

  // The layout model with the toolkit's control, showing the initial layout as start-up does.
  void start() {
    // The control comes first, then the commands, and the initial layout last, since showing a
    // layout works through the control. A test that skips start() finds the layout items disabled.
    LVUserWx::MainLayoutControlWx::create(layout, handler);
    LVUserLogic::connect_layout_commands(*handler->GetController()->signals(), layout, {});
    layout->view_initial_layout();
  }

  // The reference is to the docking manager's own record, so a setter called on it changes the
  // live pane, though nothing moves until the manager's Update(). A name the manager does not know
  // gives its shared empty pane, whose IsOk() is false.
  wxAuiPaneInfo& pane(const char* name_A) const { return frame->aui_manager().GetPane(name_A); }
  bool shown(const char* name_A) const { return pane(name_A).IsShown(); }
  bool view_page(const char* item_A, bool shown_A) const {
    // The event carries the wanted state as its integer, as a check item's event does, so a test
    // asks for shown or hidden outright and need not know the page's present state.
    wxCommandEvent event(wxEVT_MENU, XRCID(item_A));
    event.SetInt(shown_A);
    return frame->GetEventHandler()->ProcessEvent(event);
  }
  // Which of the twelve pages are shown, one digit each in page order.
  std::string pages_shown() const {
    std::string digits;
    // The digit's place is the page's number: in the tests below the fifth digit goes with the
    // details page and the ninth with the notes page. A change in the order of MainPageNumber
    // alters every expected string here.
    for (int page = 0; page < static_cast<int>(main_page_count); ++page)
      digits += handler->is_page_shown(static_cast<MainPageNumber>(page)) ? '1' : '0';
    return digits;
  }

  // Each test gets a fixture of its own and with it a new model, so no arrangement is carried from
  // one test to the next. As a member, the model outlives the handler, which TearDown deletes.
  std::shared_ptr<LVUserLogic::MainLayout> layout =
      std::make_shared<LVUserLogic::MainLayout>(LVUserLogic::make_main_layout_context());
  LVUserWx::MainLayoutWx* handler = nullptr;
};

TEST_F(MainLayout, EveryPageAndToolbarIsAPaneWhereItsFirstPlaced) {
  // The twelve pages come first, then the five toolbars. The toolbars share layer 100, beyond any
  // page's layer, and their positions 0 to 4 set their order along the top edge.
  const struct {
    const char* name;
    const char* caption;
    int direction;
    int layer;
    int position;
    unsigned state;
  } panes[] = {
      {"ID_MESSAGE_PAGE", "Messages", wxAUI_DOCK_CENTRE, 0, 0, 0x5BC},
      {"ID_SPECIMEN_PAGE", "Specimen", wxAUI_DOCK_CENTRE, 0, 0, 0x2007FC},
      {"ID_GALLERY_BOOK", "Gallery", wxAUI_DOCK_LEFT, 14, 0, 0x2007CC},
      {"ID_WORD_SUM_PAGE", "Active Word Sum", wxAUI_DOCK_LEFT, 0, 0, 0x2007FC},
      {"ID_DETAIL_PAGE", "Details", wxAUI_DOCK_LEFT, 0, 0, 0x2007FC},
      {"ID_WORD_LIST_PAGE", "Word List", wxAUI_DOCK_LEFT, 0, 0, 0x2007F0},
      {"ID_WORD_SUM_FAMILY_PAGE", "Word Family Sums", wxAUI_DOCK_LEFT, 0, 0, 0x2007FC},
      {"ID_WORD_MATRIX_PAGE", "Word Matrix", wxAUI_DOCK_LEFT, 0, 0, 0x2007FC},
      {"ID_NOTES_PAGE", "Scratch Pad", wxAUI_DOCK_LEFT, 0, 0, 0x2007FC},
      {"ID_FINDINGS_LOG_PAGE", "Findings Log", wxAUI_DOCK_LEFT, 0, 0, 0x2007FC},
      {"ID_WELCOME_PAGE", "Welcome", wxAUI_DOCK_CENTRE, 0, 0, 0x2007FC},
      {"ID_GUIDE_BAR_PAGE", "Ideas for Next Steps", wxAUI_DOCK_RIGHT, 14, 0, 0x2007FC},
      {"ID_MAIN_TOOLBAR", "", wxAUI_DOCK_TOP, 100, 0, 0x2AB0},
      {"ID_LAYOUT_TOOLBAR", "", wxAUI_DOCK_TOP, 100, 1, 0x2ABC},
      {"ID_CELL_TOOLBAR", "", wxAUI_DOCK_TOP, 100, 2, 0x2ABC},
      {"ID_PROBE_TOOLBAR", "", wxAUI_DOCK_TOP, 100, 3, 0x2ABC},
      {"ID_POST_TOOLBAR", "", wxAUI_DOCK_TOP, 100, 4, 0x2ABC},
  };
  // With the count equal and each name found below, the window can have no pane that the table
  // leaves out. A new page or toolbar therefore needs its own row here.
  EXPECT_EQ(frame->aui_manager().GetAllPanes().GetCount(), std::size(panes));
  for (const auto& expected : panes) {
    const wxAuiPaneInfo& info = pane(expected.name);
    // A missing pane would come back as the manager's empty one, and the checks after this would
    // then compare meaningless defaults, so the test stops here.
    ASSERT_TRUE(info.IsOk()) << expected.name;
    EXPECT_EQ(info.window, frame->FindWindow(XRCID(expected.name))) << expected.name;
    EXPECT_EQ(info.caption, expected.caption) << expected.name;
    EXPECT_EQ(info.dock_direction, expected.direction) << expected.name;
    EXPECT_EQ(info.dock_layer, expected.layer) << expected.name;
    EXPECT_EQ(info.dock_row, 0) << expected.name;
    EXPECT_EQ(info.dock_pos, expected.position) << expected.name;
    // The state is compared as one whole number, so a change to any single option of a pane fails
    // here, even one the other checks do not look at.
    EXPECT_EQ(info.state, expected.state) << std::hex << expected.name;
  }
  // The specimen's minimum comes from its page's sizer and varies with fonts and theme, so it is
  // measured and not written as numbers. The best size keeps the width and doubles the height: a
  // minimum of 200 by 150 would give 200 by 300.
  const wxSize specimen = frame->widgets().specimen_page->GetSizer()->GetMinSize();
  EXPECT_EQ(pane("ID_SPECIMEN_PAGE").min_size, specimen);
  EXPECT_EQ(pane("ID_SPECIMEN_PAGE").best_size, wxSize(specimen.x, 2 * specimen.y));
  EXPECT_EQ(pane("ID_MESSAGE_PAGE").min_size.y, 80);
  EXPECT_EQ(pane("ID_WELCOME_PAGE").min_size, wxSize(200, 150));
  EXPECT_EQ(pane("ID_GUIDE_BAR_PAGE").min_size.x, 150);
  EXPECT_EQ(pane("ID_GUIDE_BAR_PAGE").best_size, wxSize(300, -1));
}

TEST_F(MainLayout, DefaultArrangementsStackThePagesAroundTheCentrePage) {
  const struct {
    MainLayoutNumber layout;
    const char* shown;
  } layouts[] = {
      {own_layout, "000000000000"},        {initial_layout, "100000000010"},
      {building_word_sum, "001110000010"}, {word_matrix, "001100110000"},
      {findings_log, "000000000100"},
  };
  for (const auto& [number, expected] : layouts) {
    // The guide bar is switched on before every layout, so the twelve zeros expected for
    // own_layout also show that applying a default arrangement hides it again.
    handler->show_guide_bar(true);
    handler->apply_default_layout(number);
    EXPECT_EQ(pages_shown(), expected) << number;
  }

  // The docking manager puts higher layers farther from the centre. At the top, Messages (13) lies
  // outside the word sum (10), which lies outside the family sums (7); the gallery and guide bar
  // at 14 stand outside them all and run the full height beside them. Pages hidden in this layout,
  // such as the notes, are given their places too, ready for when they are shown.
  handler->apply_default_layout(word_matrix);
  const struct {
    const char* name;
    int direction;
    int layer;
  } placed[] = {
      {"ID_MESSAGE_PAGE", wxAUI_DOCK_TOP, 13},        {"ID_WORD_SUM_PAGE", wxAUI_DOCK_TOP, 10},
      {"ID_WORD_SUM_FAMILY_PAGE", wxAUI_DOCK_TOP, 7}, {"ID_NOTES_PAGE", wxAUI_DOCK_BOTTOM, 9},
      {"ID_WELCOME_PAGE", wxAUI_DOCK_BOTTOM, 11},     {"ID_GALLERY_BOOK", wxAUI_DOCK_LEFT, 14},
      {"ID_GUIDE_BAR_PAGE", wxAUI_DOCK_RIGHT, 14},
  };
  for (const auto& [name, direction, layer] : placed) {
    EXPECT_EQ(pane(name).dock_direction, direction) << name;
    EXPECT_EQ(pane(name).dock_layer, layer) << name;
  }
  // The centre page keeps its layer.
  EXPECT_EQ(pane("ID_WORD_MATRIX_PAGE").dock_direction, wxAUI_DOCK_CENTRE);
  // The centre page's state is a far smaller set of options than it was given when first placed,
  // so applying a layout replaces the options of the page it puts in the centre.
  EXPECT_EQ(pane("ID_WORD_MATRIX_PAGE").state, 0x300u);
  // Messages gains the close button and may float from now on.
  EXPECT_TRUE(pane("ID_MESSAGE_PAGE").HasCloseButton());
  EXPECT_TRUE(pane("ID_MESSAGE_PAGE").IsFloatable());
}

TEST_F(MainLayout, ItemsFollowTheLayoutModel) {
  start();
  EXPECT_EQ(pages_shown(), "100000000010");
  // In an ItemState the first value tells whether the item is enabled and the letter whether it is
  // checked; the letter is left out where the item reports no check.
  const auto layout_item = [&](const char* item_A) { return item_state(XRCID(item_A)); };
  EXPECT_EQ(layout_item("ID_VIEW_INITIAL_LAYOUT_ITEM"), (ItemState{true, 'y'}));
  EXPECT_EQ(layout_item("ID_VIEW_OWN_LAYOUT_ITEM"), (ItemState{false, 'n'}));
  EXPECT_EQ(layout_item("ID_VIEW_ADOPT_LAYOUT"), (ItemState{false}));
  EXPECT_EQ(layout_item("ID_VIEW_SAVE_LAYOUT"), (ItemState{false}));

  EXPECT_TRUE(command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM")));
  EXPECT_EQ(pages_shown(), "001100110000");
  // The manager's record and the window itself are both checked, because a pane marked as shown
  // appears only once the manager's update has shown its window.
  EXPECT_TRUE(shown("ID_WORD_MATRIX_PAGE") && pane("ID_WORD_MATRIX_PAGE").window->IsShown());
  EXPECT_FALSE(pane("ID_WELCOME_PAGE").window->IsShown());
  const struct {
    const char* item;
    ItemState state;
  } items[] = {
      {"ID_VIEW_WORD_MATRIX_LAYOUT_ITEM", {true, 'y'}},
      {"ID_VIEW_INITIAL_LAYOUT_ITEM", {true, 'n'}},
      {"ID_VIEW_ADOPT_LAYOUT", {true}},
      {"ID_VIEW_SAVE_LAYOUT", {false}},
      {"ID_RESTORE_LAYOUT_DEFAULTS", {false}},
      // The centre page holds the layout together.
      {"ID_VIEW_WORD_MATRIX_ITEM", {false, 'y'}},
      {"ID_VIEW_WORD_SUM_ITEM", {true, 'y'}},
      {"ID_VIEW_NOTES_ITEM", {true, 'n'}},
      {"ID_VIEW_GUIDE_BAR_ITEM", {true, 'n'}},
  };
  for (const auto& [item, state] : items)
    EXPECT_EQ(layout_item(item), state) << item;

  // Showing one more page makes the arrangement differ from the layout's default, and that is what
  // enables saving and restoring; both were disabled just after the layout was chosen.
  EXPECT_TRUE(view_page("ID_VIEW_NOTES_ITEM", true));
  EXPECT_EQ(layout_item("ID_VIEW_NOTES_ITEM"), (ItemState{true, 'y'}));
  EXPECT_EQ(layout_item("ID_VIEW_SAVE_LAYOUT"), (ItemState{true}));
  EXPECT_EQ(layout_item("ID_RESTORE_LAYOUT_DEFAULTS"), (ItemState{true}));

  // The same command sent twice shows the guide bar and then hides it. The model is asked each
  // time, so the item's check and the model are seen to agree.
  EXPECT_TRUE(command(XRCID("ID_VIEW_GUIDE_BAR_ITEM")));
  EXPECT_TRUE(layout->guide_bar_shown());
  EXPECT_EQ(layout_item("ID_VIEW_GUIDE_BAR_ITEM"), (ItemState{true, 'y'}));
  EXPECT_TRUE(command(XRCID("ID_VIEW_GUIDE_BAR_ITEM")));
  EXPECT_FALSE(layout->guide_bar_shown());
}

TEST_F(MainLayout, ALayoutLeftAndReturnedToIsShownAsTheUserLeftIt) {
  // The toolkit's log levels count downwards with severity, so a level greater than wxLOG_Warning
  // is an ordinary message. The check at the end of this test fails on warnings and errors but
  // lets other lines pass.
  lvtest::RecordedLog log;
  start();
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  EXPECT_EQ(pages_shown(), "001110000010");
  view_page("ID_VIEW_DETAILS_ITEM", false);
  view_page("ID_VIEW_NOTES_ITEM", true);
  // This changes the pane behind the model's back, as a drag with the mouse would. The layer can
  // come back later only if the arrangement is read from the docking manager when the layout is
  // left.
  pane("ID_WORD_SUM_PAGE").Layer(5);
  frame->aui_manager().Update();

  command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"));
  EXPECT_EQ(pages_shown(), "001100110000");
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  // From the default 001110000010 the details page's fifth digit has gone and the notes page's
  // ninth has come, giving 001100001010.
  EXPECT_EQ(pages_shown(), "001100001010");
  EXPECT_EQ(pane("ID_WORD_SUM_PAGE").dock_layer, 5);
  // The window's own arrangements are always taken up as they are.
  for (const auto& line : log.lines)
    EXPECT_GT(line.level, wxLOG_Warning) << line;
}

TEST_F(MainLayout, AnArrangementThatIsNotTheWindowsOwnGivesTheDefaultAndALogLine) {
  start();
  command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"));
  // The good text is the manager's own: a format mark, then one part for each pane and each dock
  // size, with bars between the parts and semicolons between a pane's fields. The bad cases are
  // made from it by single changes, so each is refused for its own fault alone.
  const std::string good = frame->aui_manager().SavePerspective().utf8_string();
  const auto replaced = [&](const std::string& from_A, const std::string& to_A) {
    std::string text = good;
    // Only the first match is changed. A text that does not occur makes replace throw, so a case
    // cannot quietly test the unchanged arrangement.
    text.replace(text.find(from_A), from_A.size(), to_A);
    return text;
  };
  const wxRect screen = wxDisplay(0u).GetGeometry();
  // The cases below work out the edges from this one screen's width and height, which holds only
  // with a single screen whose corner is at 0,0.
  ASSERT_EQ(wxDisplay::GetCount(), 1u);
  ASSERT_EQ(screen.GetTopLeft(), wxPoint(0, 0));
  const std::size_t notes = good.find("name=ID_NOTES_PAGE;");
  // The cut runs from the pane's name through the bar that ends its part, so the parts on either
  // side still join properly: "a|name=ID_NOTES_PAGE;...|b" becomes "a|b".
  const std::string without_notes = good.substr(0, notes) + good.substr(good.find('|', notes) + 1);
  // The arrangement (base_A, else the good one) with one field of one pane (or the first dock
  // size) set to value_A.
  const auto with = [&](const std::string& pane_A, const std::string& field_A,
                        const std::string& value_A, const std::string& base_A = {}) {
    std::string text = base_A.empty() ? good : base_A;
    // The search starts at the named pane's part, since every pane has fields of the same names.
    // Without a pane it starts at the first dock size, where the field ")=" leads to the number:
    // "dock_size(4,14,0)=200" becomes "dock_size(4,14,0)=100000".
    const std::size_t part =
        pane_A.empty() ? text.find("dock_size(") : text.find("name=" + pane_A + ";");
    const std::size_t at = text.find(field_A, part) + field_A.size();
    // A value ends at a semicolon, or at a bar when it is the last field of its pane, so both are
    // looked for.
    text.replace(at, text.find_first_of(";|", at) - at, value_A);
    return text;
  };
  // The notes page placed at the screen's top left corner.
  const std::string on_screen =
      with("ID_NOTES_PAGE", "floatx=", "0", with("ID_NOTES_PAGE", "floaty=", "0"));
  // On a screen 1920 wide, a floating page 1921 wide is refused, and so is one placed at 1920, the
  // first column past the right edge. The page destroyed when closed is an extra entry for
  // Messages put before the full list, so that pane is named twice and its later, ordinary entry
  // must not hide the first.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"not an arrangement", "garbage"},
      {"older format", replaced("layout2", "layout1")},
      {"a pane the window lacks", replaced("name=ID_NOTES_PAGE", "name=ID_OTHER_PAGE")},
      {"a pane missing", without_notes},
      {"no panes at all", "layout2|"},
      {"a field the manager does not know", replaced("caption=Scratch Pad;", "colour=red;")},
      {"a number that is not one", replaced("layer=", "layer=x")},
      {"a side that does not exist", replaced("dir=", "dir=9")},
      {"a broken dock size", replaced("dock_size(", "dock_size(x,")},
      {"a page destroyed when closed",
       "layout2|name=ID_MESSAGE_PAGE;state=4096;" + good.substr(good.find("|name=") + 1)},
      // Numbers beyond what a screen can show, which would swamp the display or stall the layout
      // at every start.
      {"a floating page wider than the screens", with("ID_NOTES_PAGE", "floatw=", "100000")},
      {"a floating page taller than the screens", with("ID_NOTES_PAGE", "floath=", "5121")},
      {"a page placed far off the screens", with("ID_NOTES_PAGE", "floatx=", "-5121")},
      // A floating page is a window of the display server's own: it keeps to the screen.
      {"a floating page wider than the screen",
       with("ID_NOTES_PAGE", "floatw=", std::to_string(screen.width + 1), on_screen)},
      {"a page placed beside the screen",
       with("ID_NOTES_PAGE", "floatx=", std::to_string(screen.width), on_screen)},
      {"a largest width of nothing", with("ID_WORD_SUM_PAGE", "maxw=", "0")},
      {"a best size beyond the screens", with("ID_WORD_SUM_PAGE", "bestw=", "100000")},
      {"a dock wider than the screens", with("", ")=", "100000")},
      {"a layer beyond all others", with("ID_WORD_SUM_PAGE", "layer=", "100000")},
      {"a row beyond all others", with("ID_WORD_SUM_PAGE", "row=", "100000")},
      {"no share of its dock", with("ID_WORD_SUM_PAGE", "prop=", "0")},
      {"a negative share of its dock", with("ID_WORD_SUM_PAGE", "prop=", "-5")},
      {"a share beyond all panes'", with("ID_WORD_SUM_PAGE", "prop=", "1700001")},
  };
  for (const auto& [name, text] : cases) {
    lvtest::RecordedLog log;
    // The text is put in while another layout is on show, so that going back to the word matrix's
    // layout is what reads it.
    command(XRCID("ID_VIEW_INITIAL_LAYOUT_ITEM"));
    layout->set_saved_layout(LVUserLogic::saved_layout_key(word_matrix), text);
    command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"));
    EXPECT_EQ(pages_shown(), "001100110000") << name;
    // One refused arrangement gives one log line, however many of its parts are at fault. The log
    // is made anew for each case, so earlier warnings are not counted.
    ASSERT_EQ(log.lines.size(), 1u) << name;
    EXPECT_EQ(log.lines[0].level, wxLOG_Warning) << name;
    EXPECT_EQ(log.lines[0].text, "The saved arrangement of the window's pages could not be used; "
                                 "the layout's default arrangement is shown instead.");
  }
  // What the docking manager itself makes of the user's moves stays within the bounds: a share
  // taken from a neighbour, a page docked outside the toolbars, a second row, a page floating as
  // large as the screen, partly beyond its left edge.
  const std::string floating_notes =
      with("ID_NOTES_PAGE", "floatw=", std::to_string(screen.width),
           with("ID_NOTES_PAGE", "floath=", std::to_string(screen.height),
                with("ID_NOTES_PAGE", "floatx=", std::to_string(1 - screen.width), on_screen)));
  // These are the accepted neighbours of the cases above. Layer 101 is just outside the toolbars'
  // 100, and on a screen 1920 wide the floating page starts at -1919, so only its last column, at
  // 0, is still on the screen.
  for (const std::string& text :
       {with("ID_WORD_SUM_PAGE", "prop=", "190000"), with("ID_WORD_SUM_PAGE", "layer=", "101"),
        with("ID_WORD_SUM_PAGE", "row=", "1"),
        with("ID_NOTES_PAGE", "state=", "2099199", floating_notes)}) {
    lvtest::RecordedLog log;
    command(XRCID("ID_VIEW_INITIAL_LAYOUT_ITEM"));
    layout->set_saved_layout(LVUserLogic::saved_layout_key(word_matrix), text);
    command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"));
    for (const auto& line : log.lines)
      EXPECT_GT(line.level, wxLOG_Warning) << line << "\n" << text;
  }
}

// A saved arrangement comes from the user's settings file, which anything may have written; the
// docking manager records each pane's caption in it, but the panes keep the window's own captions,
// whatever the text there, so no text from the file shows on the window or a floating page.
TEST_F(MainLayout, APaneKeepsTheWindowsOwnCaptionWhateverTheArrangementSays) {
  start();
  // The captions are noted before any saved text is read, by pane name, because the name is what
  // ties a pane to its entry in an arrangement.
  std::map<std::string, wxString> own;
  // This refers to the manager's live array, so the loop at the end of each case reads the
  // captions as they are after the text was taken up.
  const wxAuiPaneInfoArray& panes = frame->aui_manager().GetAllPanes();
  for (std::size_t i = 0; i < panes.GetCount(); ++i)
    own[panes[i].name.utf8_string()] = panes[i].caption;
  command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"));
  // The gallery floats in a window whose title the manager takes from the caption.
  pane("ID_GALLERY_BOOK").Float().FloatingPosition(10, 10).FloatingSize(200, 300);
  frame->aui_manager().Update();
  const std::string good = frame->aui_manager().SavePerspective().utf8_string();
  // Each case replaces this very text, so the test stops here if the manager did not write it.
  ASSERT_NE(good.find("caption=Gallery;"), std::string::npos);
  const struct {
    const char* name;
    std::string caption;
  } cases[] = {
      {"a turn of direction", "caption=Gal\u202Elery;"},
      {"a line separator", "caption=Gal\u2028lery;"},
      {"a word joiner", "caption=Gal\u2060lery;"},
      {"a byte order mark", "caption=Gal\uFEFFlery;"},
      {"a tag letter", "caption=Gal\U000E0041lery;"},
      {"another pane's caption", "caption=Word Matrix;"},
      {"no caption", ""},
  };
  for (const auto& c : cases) {
    lvtest::RecordedLog log;
    std::string text = good;
    // The last case puts nothing in its place, which removes the field altogether: a caption that
    // is absent must not leave the pane without one.
    text.replace(text.find("caption=Gallery;"), std::strlen("caption=Gallery;"), c.caption);
    command(XRCID("ID_VIEW_INITIAL_LAYOUT_ITEM"));
    layout->set_saved_layout(LVUserLogic::saved_layout_key(word_matrix), text);
    command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"));
    // Taken up: the gallery floats as the arrangement says.
    EXPECT_TRUE(pane("ID_GALLERY_BOOK").IsFloating()) << c.name;
    for (const auto& line : log.lines)
      EXPECT_GT(line.level, wxLOG_Warning) << c.name << ": " << line;
    // All the panes are compared, not just the gallery, so a caption that ends up on the wrong
    // pane is found as well.
    for (std::size_t i = 0; i < panes.GetCount(); ++i)
      EXPECT_EQ(panes[i].caption, own[panes[i].name.utf8_string()])
          << c.name << ": " << panes[i].name;
    // A pane has a frame of its own only while it floats. Its title is checked apart from the
    // caption, since the title is what the user sees.
    const wxWindow* floating = pane("ID_GALLERY_BOOK").frame;
    ASSERT_NE(floating, nullptr) << c.name;
    EXPECT_EQ(floating->GetLabel(), "Gallery") << c.name;
  }
}

TEST_F(MainLayout, ClosingAPaneHidesItsPageThroughTheModel) {
  lvtest::RecordedBoxes boxes;
  start();
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  const auto close = [&](const char* name_A) {
    // The event is made by hand, as the manager sends it when a pane's close button is pressed. A
    // veto tells the manager not to close the pane itself, so the page is hidden through the model
    // and the View menu stays in step.
    wxAuiManagerEvent event(wxEVT_AUI_PANE_CLOSE);
    event.SetManager(&frame->aui_manager());
    event.SetPane(&pane(name_A));
    frame->GetEventHandler()->ProcessEvent(event);
    return event.GetVeto();
  };
  EXPECT_TRUE(close("ID_DETAIL_PAGE"));
  EXPECT_FALSE(layout->page_shown(detail_page));
  EXPECT_FALSE(shown("ID_DETAIL_PAGE"));
  EXPECT_TRUE(boxes.boxes.empty());

  // A toolbar is a pane but not a page, so the model has nothing to hide. The close is still
  // vetoed, the user is told in a box, and the toolbar stays.
  EXPECT_TRUE(close("ID_MAIN_TOOLBAR"));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("Unrecognised page name."), std::string::npos);
  EXPECT_TRUE(shown("ID_MAIN_TOOLBAR"));
}

TEST_F(MainLayout, RestoringYourOwnLayoutsDefaultsAsksFirst) {
  start();
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  view_page("ID_VIEW_NOTES_ITEM", true);
  // Adopting makes the present arrangement, the analysis pages with the notes added, into the
  // user's own layout and changes to it. It has no default arrangement to fall back on, hence the
  // question before it is removed.
  command(XRCID("ID_VIEW_ADOPT_LAYOUT"));
  ASSERT_TRUE(layout->is_current_layout(own_layout));
  {
    // The recorder answers the box with cancel, and after that nothing may have changed: the same
    // layout, with the notes still shown. The block ends this recorder before the next one, with
    // another answer, begins.
    lvtest::RecordedBoxes boxes({kiv::user_message::cancel});
    command(XRCID("ID_RESTORE_LAYOUT_DEFAULTS"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "Restoring defaults for Your Own Layout will remove all of its settings.");
    EXPECT_EQ(boxes.boxes[0].caption, "Lorvane");
    EXPECT_EQ(boxes.boxes[0].buttons, kiv::user_message::ok | kiv::user_message::cancel);
    EXPECT_TRUE(layout->is_current_layout(own_layout));
    EXPECT_EQ(pages_shown(), "001110001010");
  }
  {
    lvtest::RecordedBoxes boxes({kiv::user_message::ok});
    command(XRCID("ID_RESTORE_LAYOUT_DEFAULTS"));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    // With its settings removed the own layout has nothing to show, so the window goes to the
    // initial layout.
    EXPECT_TRUE(layout->is_current_layout(initial_layout));
    EXPECT_EQ(pages_shown(), "100000000010");
  }
  // The other layouts can be built again from their defaults, so restoring one asks nothing and
  // the window stays in that layout.
  lvtest::RecordedBoxes boxes;
  command(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"));
  view_page("ID_VIEW_NOTES_ITEM", true);
  command(XRCID("ID_RESTORE_LAYOUT_DEFAULTS"));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(pages_shown(), "001100110000");
}

TEST_F(MainLayout, BeforeItsControlExistsItsItemsAreDisabledAndDoNothing) {
  lvtest::RecordedBoxes boxes;
  // start() has not been called, so the handler is on the frame but has no control to pass
  // commands to. The commands are sent all the same, because a disabled item does not keep an
  // event from arriving by another way.
  for (const char* item : {"ID_VIEW_INITIAL_LAYOUT_ITEM", "ID_VIEW_SAVE_LAYOUT",
                           "ID_VIEW_NOTES_ITEM", "ID_VIEW_GUIDE_BAR_ITEM"}) {
    EXPECT_EQ(item_state(XRCID(item)), (ItemState{false})) << item;
    command(XRCID(item));
  }
  EXPECT_TRUE(boxes.boxes.empty());
  // A new model stands at own_layout, so finding it there shows that none of the commands reached
  // it.
  EXPECT_EQ(layout->current_layout(), own_layout);
  EXPECT_THAT(lvtest::logic_message_of([] { LVUserWx::MainLayoutWx no_frame(nullptr); }),
              testing::EndsWith("m_parent is null!"));
}

// The main window wired as start-up wires it, on the screen.
class LayoutOnScreen : public lvtest::MainWindowControlTest {
protected:
  void SetUp() override {
    MainWindowControlTest::SetUp();
    // The frame must be on the screen before the test begins, since a hidden window is not painted
    // and there would be nothing to record.
    frame->Show();
    ASSERT_TRUE(lvtest::settled_on_screen(*frame));
  }
};

// The word table, shown in the word matrix's layout, waits for its text while another layout
// hides it. A post takes the window back to the word matrix's layout before the post's refresh
// has come, and the table shows the family with the posted sum: every paint of it shows the latest
// table, none the table it held before.
TEST_F(LayoutOnScreen, TheWordTableShownAgainIsNeverDrawnWithItsFormerTable) {
  begin_investigation("Jo", "react", "ID_VIEW_WORD_MATRIX_LAYOUT_ITEM");
  // The word matrix's layout leaves the word list hidden at first, so its page is asked for here;
  // the table's visibility is then asserted before its text is taken.
  wxCommandEvent word_list(wxEVT_MENU, XRCID("ID_VIEW_WORD_LIST_ITEM"));
  word_list.SetInt(1);
  frame->GetEventHandler()->ProcessEvent(word_list);
  settle();
  wxHtmlWindow* table = frame->widgets().word_table_html;
  ASSERT_TRUE(LVUserWx::is_shown_in_frame(*table));
  const auto shown = [table] { return table->ToText().utf8_string(); };
  const std::string former = shown();
  ASSERT_THAT(former, testing::HasSubstr("No words added to word family."));
  command(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"));
  // The table has to be hidden while the sum is edited, or the test would not reach the case it is
  // about: new text that arrives for a table nobody can see.
  ASSERT_FALSE(LVUserWx::is_shown_in_frame(*table));
  const auto& word_sum = state().current_word_sum();
  window->session_manager()->execute(LVSession::make_word_sum_edit(
      word_sum, *word_sum, LVCore::quick_word_sum("re:P + act:B -> react:B")));
  // The edit is allowed to finish before recording begins, so that the paints recorded below come
  // from the post and the table's return.
  settle();

  // At each paint the recorder keeps the text the table holds at that moment. It starts while the
  // table is still hidden, so the very first paint after its return is caught.
  lvtest::RecordedPaints record(*table, shown);
  command(XRCID("ID_POST_WORD_SUM"));
  ASSERT_TRUE(LVUserWx::is_shown_in_frame(*table)) << "not shown again";
  // Without at least one paint the comparison at the end would have nothing to check and would
  // pass.
  ASSERT_TRUE(lvtest::run_until([&] { return !record.painted.empty(); }))
      << "the table was not drawn";
  // The last text is read after the paints. Had the table been drawn before its refresh, the
  // former text would be among the recorded ones and differ from this.
  const std::string latest = shown();
  EXPECT_THAT(latest, testing::HasSubstr("react"));
  for (const std::string& painted : record.painted)
    EXPECT_EQ(painted, latest);
}

} // namespace

} // namespace lvtest_file::main_layout_test
