// A cell on the screen: what it shows for its block, how it draws, and how the user's mouse, keys,
// context menu and menu commands reach the cell's operations.
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/DescriptionEvent.h"
#include "src/UserWx/NestedLoopWx.h"
#include "tests/userwx/cell_bench.h"
#include "tests/userwx/toolkit_records.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace lvtest_file::cell_view_test {

namespace {

using LVUserWx::Detail::BlockBodyWx;

// A hand-made event carries no origin, so the window is entered as its source before the event
// goes out. ProcessEvent runs the handlers before it returns, so a test can check the effects on
// the next line without running the event loop.
void send_to_view(wxWindow* window_A, wxEvent& event_A) {
  event_A.SetEventObject(window_A);
  window_A->GetEventHandler()->ProcessEvent(event_A);
}

// What a user sees of a window: its drawing on a bitmap of its client size.
template <class Window>
wxImage picture_of(const Window& window_A) {
  // Draws through the window's own draw() into memory, so the result doesn't depend on the window
  // being on the screen or on what covers it.
  wxBitmap bitmap(window_A.GetClientSize());
  {
    // The device context lives in a block of its own because the bitmap stays selected into it
    // until it is destroyed, and the image is to be taken from a bitmap that is free again.
    wxMemoryDC dc(bitmap);
    // A new bitmap's content is undefined. White also differs from both face colours, so a spot
    // that draw() left out can't pass for the face.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    window_A.draw(dc);
  }
  return bitmap.ConvertToImage();
}

wxColour pixel(const wxImage& image_A, int x_A, int y_A) {
  return wxColour(image_A.GetRed(x_A, y_A), image_A.GetGreen(x_A, y_A), image_A.GetBlue(x_A, y_A));
}

// The ink of the label: every pixel clearly unlike the background (the edges of the face are
// smoothed a little), with its bounds and the pixel with the least red in it (the darkest for
// black text).
struct Ink {
  // Stays empty, and darkest stays an unset colour, when no pixel of the picture counts as ink.
  wxRect bounds;
  wxColour darkest;
};

Ink ink_of(const wxImage& image_A, const wxColour& background_A) {
  Ink ink;
  // Starting at the largest int makes the first ink pixel found the darkest so far, whatever its
  // red is.
  int least_red = INT_MAX;
  for (int y = 0; y < image_A.GetHeight(); ++y)
    for (int x = 0; x < image_A.GetWidth(); ++x) {
      const wxColour colour = pixel(image_A, x, y);
      // The three channels' distances are added up. Against a face of (255, 255, 224), a pixel of
      // (250, 250, 215) is 5 + 5 + 9 = 19 away and is passed over as smoothing, while (245, 245,
      // 214) is 30 away and counts as ink.
      const int difference = std::abs(colour.Red() - background_A.Red()) +
                             std::abs(colour.Green() - background_A.Green()) +
                             std::abs(colour.Blue() - background_A.Blue());
      if (difference < 24)
        continue;
      // The first ink pixel replaces the empty rectangle and later ones stretch it: ink at (4, 7)
      // and (9, 3) gives x 4, y 3, width 6 and height 5.
      ink.bounds = ink.bounds.IsEmpty() ? wxRect(x, y, 1, 1) : ink.bounds.Union(wxRect(x, y, 1, 1));
      if (colour.Red() < least_red) {
        least_red = colour.Red();
        ink.darkest = colour;
      }
    }
  return ink;
}

// The two face colours that the tests expect: the light one for ordinary terms and colour style 0,
// the dark one for the specimen word and colour style 5.
const wxColour light_face("#FFFFE0");
const wxColour dark_face("#F0F0C0");

using CellView = lvtest::CellBench;

// The label is not simply the spelling: a prefix gains its hyphen, and a blank term under the
// anchor word's policy gets a prompt instead. Each case gets a cell of its own, so nothing is left
// over from the case before.
TEST_F(CellView, ACellShowsItsBlockAsItsPolicySays) {
  const struct {
    const char* name;
    LVUserLogic::BlockPolicyPtr policy;
    LVCore::WordSumTerm term;
    std::string label;
    std::string detail;
    std::string status_text;
    wxColour face;
  } cases[] = {
      {"a base term", LVUserLogic::simple_term_policy(), LVCore::quick_term_as_written("act:B"),
       "act", "base element or word", "base", light_face},
      {"a prefix term", LVUserLogic::simple_term_policy(), LVCore::quick_term_as_written("re:P"),
       "re-", "prefix", "prefix", light_face},
      {"a blank specimen word", LVUserLogic::anchor_word_policy(), LVCore::WordSumTerm(),
       "START HERE!", "specimen word - your starting point for investigation", "specimen word",
       dark_face},
  };
  for (const auto& c : cases) {
    const Cell cell = make_cell(c.policy, c.term);
    EXPECT_EQ(cell.panel->body()->GetLabel().utf8_string(), c.label) << c.name;
    EXPECT_EQ(cell.panel->get_detail(), c.detail) << c.name;
    EXPECT_EQ(cell.panel->get_status_text(), c.status_text) << c.name;
    // The top left corner lies clear of the centred label, so its pixel is the plain face colour.
    EXPECT_EQ(pixel(picture_of(*cell.panel->body()), 0, 0), c.face) << c.name;
    // The panel asks for eight pixels more than its face in each direction, which leaves room for
    // the frame drawn around the face.
    EXPECT_EQ(cell.panel->GetMinSize(), cell.panel->body()->GetBestSize() + wxSize(8, 8)) << c.name;
  }

  // A change of the block shows at once, re-measured.
  const Cell cell = make_cell("act:B");
  // Measured before set_term(), and compared right after it with no event loop run in between, so
  // the cell has to re-measure within the call. The new word goes beyond the seven characters that
  // the face reserves anyway, so the width has to grow.
  const wxSize before = cell.panel->GetMinSize();
  cell.block->set_term(LVCore::quick_term_as_written("establishment:B"));
  EXPECT_EQ(cell.panel->body()->GetLabel(), "establishment");
  EXPECT_GT(cell.panel->GetMinSize().x, before.x);
}

TEST_F(CellView, TheFaceAsksForRoomForSevenCharactersOrFourteenForAWord) {
  // Made without a block or a control, so the face shows its placeholder and the test sets label
  // and width directly. The panel is a child of the frame, which destroys it.
  auto* panel = new BlockWx;
  panel->Create(frame);
  BlockBodyWx& body = *panel->body();
  EXPECT_EQ(body.GetLabel(), "--blank--");
  const int unit = body.GetCharWidth();
  // The size expected for an extent of text, in whole numbers with the remainder dropped. With
  // characters 8 pixels wide, seven take 56 and give (168 + 6) * 4 / 10 = 69, and fourteen take
  // 112 and give (336 + 6) * 4 / 10 = 136.
  const auto stretched = [](int extent_A) { return ((3 * extent_A + 6) * 4) / 10; };
  // Only a lower bound, because the placeholder has nine characters and may need more than the
  // seven that are reserved.
  EXPECT_GE(body.GetBestSize().x, stretched(7 * unit));
  EXPECT_EQ(panel->GetMinSize(), body.GetBestSize() + wxSize(8, 8));

  panel->set_label("a");
  panel->set_wide(true);
  // wxWindow keeps the best size it last worked out, so the kept one is dropped before asking
  // again. Otherwise the check could read the size of an earlier label.
  body.InvalidateBestSize();
  // A single letter is narrower than the reserved room, so here the size is exact: fourteen
  // characters wide, and one character's height stretched by the same rule.
  EXPECT_EQ(body.GetBestSize(), wxSize(stretched(14 * unit), stretched(body.GetCharHeight())));

  // The fourteen characters are a minimum and not a limit: forty wide letters push the face beyond
  // it.
  panel->set_label(std::string(40, 'w'));
  body.InvalidateBestSize();
  EXPECT_GT(body.GetBestSize().x, stretched(14 * unit));
}

TEST_F(CellView, TheFaceDrawsItsLabelByTheTwoStyles) {
  auto* panel = new BlockWx;
  panel->Create(frame);
  BlockBodyWx& body = *panel->body();
  panel->set_label("establish");
  body.SetSize(body.GetBestSize());

  // Sets both styles, draws, and measures the ink against the corner of that same picture, so it
  // works on either face colour. The styles stay set afterwards: the checks that call
  // picture_of(body) directly see those of the last call, so their order matters.
  const auto ink_with = [&](int colour_style_A, int text_style_A) {
    panel->set_colour_style(colour_style_A);
    panel->set_text_style(text_style_A);
    const wxImage picture = picture_of(body);
    return ink_of(picture, pixel(picture, 0, 0));
  };
  const Ink normal = ink_with(0, 1);
  EXPECT_LT(normal.darkest.Red(), 100) << "the toolkit's text colour";
  EXPECT_EQ(pixel(picture_of(body), 0, 0), light_face);

  const Ink larger = ink_with(5, 2);
  EXPECT_EQ(pixel(picture_of(body), 0, 0), dark_face);
  EXPECT_GT(larger.bounds.width, normal.bounds.width);
  // Text styles 2 and 3 take up the same room, so a change to the size of one has to be made to
  // the other.
  EXPECT_EQ(ink_with(5, 3).bounds, larger.bounds);

  // Text styles 0 and 7 lie on either side of the styles 1 to 3 used above, and both draw the
  // small, pale placeholder text.
  for (const int placeholder_style : {0, 7}) {
    const Ink hint = ink_with(0, placeholder_style);
    EXPECT_LT(hint.bounds.width, normal.bounds.width) << placeholder_style;
    // Light steel blue, blended only towards the face colour.
    EXPECT_GE(hint.darkest.Red(), 143) << placeholder_style;
    // The light face has red 255 and blue 224, so more blue than red can't come from the
    // background and must come from the text colour.
    EXPECT_GT(hint.darkest.Blue(), hint.darkest.Red()) << placeholder_style;
  }

  // Centred, but never pushed out on the left.
  const Ink centred = ink_with(0, 1);
  // Compares the free room on both sides of the ink. In a face 100 wide, ink from x 30 to 69
  // leaves 30 on the left and 100 - 69 - 1 = 30 on the right. Three pixels of difference are
  // allowed, since letters don't fill their advance width evenly.
  EXPECT_NEAR(centred.bounds.x, body.GetClientSize().x - centred.bounds.GetRight() - 1, 3);
  body.SetSize(wxSize(normal.bounds.width / 2, body.GetSize().y));
  EXPECT_LE(ink_with(0, 1).bounds.x, 2);
}

TEST_F(CellView, TheFrameThickensWhileThePointerIsOverTheCell) {
  const Cell cell = make_cell("act:B");
  // The layout gives the panel and its face their sizes. It has to come before the size is read
  // and the pictures are taken.
  frame->Layout();
  const wxSize size = cell.panel->GetClientSize();
  const wxColour brown(213, 148, 84);

  wxImage picture = picture_of(*cell.panel);
  EXPECT_EQ(pixel(picture, 0, size.y / 2), brown);
  EXPECT_EQ(pixel(picture, 2, size.y / 2), light_face) << "one pixel wide";

  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  // The pointer event goes to the face, but the picture is taken of the panel around it, which
  // draws the frame. The check therefore covers the way from the one to the other as well.
  send_to_view(cell.panel->body(), enter);
  picture = picture_of(*cell.panel);
  EXPECT_EQ(pixel(picture, 1, size.y / 2), brown) << "three pixels wide";

  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  send_to_view(cell.panel->body(), leave);
  EXPECT_EQ(pixel(picture_of(*cell.panel), 2, size.y / 2), light_face);
}

// The keyboard focus on the cell's face turns the frame blue and adds an outline two pixels inside
// it; the focus deeper inside the cell (a field of its editor) or elsewhere leaves it brown.
TEST_F(CellView, TheFrameTurnsBlueWithAnInnerOutlineWhileTheFocusIsOnTheCell) {
  const Cell cell = make_cell("act:B");
  const Cell other = make_cell("re:P");
  // A window two levels down, neither the face nor a direct child of the cell's panel, stands in
  // for an editor's field.
  auto* inner_panel = new wxPanel(cell.panel);
  auto* field = new wxWindow(inner_panel, wxID_ANY);
  frame->Layout();
  const int middle = cell.panel->GetClientSize().y / 2;
  // The colours of the first five pixels from the left edge, halfway down: "b" for brown, "B" for
  // blue, "." for the face.
  const auto edge_with_focus_on = [&](wxWindow* focus_A) {
    // The focus is moved before each picture, so one cell is seen in all three states in turn.
    // Coming to the field last also shows that the blue goes away again when the focus moves from
    // the face to somewhere deeper in the same cell.
    focus_A->SetFocus();
    const wxImage picture = picture_of(*cell.panel);
    std::string edge;
    for (int x = 0; x < 5; ++x) {
      const wxColour colour = pixel(picture, x, middle);
      // A colour that is none of the three becomes a question mark, so a blended or misplaced line
      // shows up in the failure text at its position.
      edge += colour == wxColour(213, 148, 84)  ? 'b'
              : colour == wxColour(9, 149, 204) ? 'B'
              : colour == light_face            ? '.'
                                                : '?';
    }
    return edge;
  };
  EXPECT_EQ(edge_with_focus_on(other.panel->body()), "b....");
  // Read from the edge inwards: the blue frame, one pixel of face, the blue outline, then face
  // again.
  EXPECT_EQ(edge_with_focus_on(cell.panel->body()), "B.B..");
  EXPECT_EQ(edge_with_focus_on(field), "b....");
}

TEST_F(CellView, ThePointerOverACellShowsItsDetailAndStatusTextUntilItLeaves) {
  std::vector<std::pair<std::string, std::string>> shown;
  // Bound to the frame and not to the cell, so an event counts only if it gets from the cell up to
  // the window that displays the texts.
  frame->Bind(LVUserWx::description_event_type, [&](LVUserWx::DescriptionEvent& event_A) {
    shown.emplace_back(event_A.detail(), event_A.status_text());
    // The main frame keeps a copy when it queues an event.
    const std::unique_ptr<wxEvent> copy(event_A.Clone());
    const auto& copied = static_cast<const LVUserWx::DescriptionEvent&>(*copy);
    EXPECT_EQ(copied.detail(), event_A.detail());
    EXPECT_EQ(copied.status_text(), event_A.status_text());
    EXPECT_EQ(copy->GetId(), event_A.GetId());
  });
  const Cell cell = make_cell("re:P");
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  send_to_view(cell.panel->body(), enter);
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  send_to_view(cell.panel->body(), leave);
  // Leaving sends a second event with both texts empty, which takes the first pair off the
  // display.
  const std::vector<std::pair<std::string, std::string>> expected = {{"prefix", "prefix"},
                                                                     {"", ""}};
  EXPECT_EQ(shown, expected);
}

// One user gesture on the face: a mouse event at (x, y), the left button held or not, or a key.
struct Gesture {
  wxEventType type;
  int x = 0;
  int y = 0;
  bool left_down = false;
  int key = 0;
};

void perform(BlockBodyWx* body_A, const Gesture& gesture_A) {
  // A key gesture uses only its key code, and a mouse gesture only its place and button, so a case
  // leaves the other fields at their defaults.
  if (gesture_A.type == wxEVT_KEY_UP || gesture_A.type == wxEVT_KEY_DOWN) {
    wxKeyEvent key(gesture_A.type);
    key.m_keyCode = gesture_A.key;
    send_to_view(body_A, key);
    return;
  }
  wxMouseEvent mouse(gesture_A.type);
  mouse.m_x = gesture_A.x;
  mouse.m_y = gesture_A.y;
  // The button state has to be filled in by hand. The cases of moving and leaving turn on it,
  // because the same move starts a drag or not depending on whether the button is held.
  mouse.m_leftDown = gesture_A.left_down;
  send_to_view(body_A, mouse);
}

TEST_F(CellView, GesturesOnTheFaceReachTheCellsOperations) {
  // Takes the place of the platform's drag loop while it is in scope, so a drag only leaves a word
  // in the list that the cell's signals also write to. Gestures and their order can then be
  // compared in one go.
  const LVUserWx::ScopedDragLoop drags([this](wxWindow&, wxDataObject&) {
    raised.push_back("drag");
    return wxDragCopy;
  });
  // The distance from this press decides whether a drag starts, and it is the horizontal and
  // vertical parts added: (12, 11) is 2 + 1 = 3 away and starts nothing, (12, 12) is 2 + 2 = 4
  // away and starts one.
  const Gesture press{wxEVT_LEFT_DOWN, 10, 10, true};
  const Gesture release{wxEVT_LEFT_UP, 10, 10, false};
  const auto move_to = [](int x_A, int y_A, bool left_A = true) {
    return Gesture{wxEVT_MOTION, x_A, y_A, left_A};
  };
  const auto key = [](wxEventType type_A, int code_A) {
    return Gesture{type_A, 0, 0, false, code_A};
  };
  // Leaving with the button held keeps the press, so a later move still drags. Leaving without it
  // forgets the press, even if a later move reports the button as down.
  const auto leave = [](bool left_A) { return Gesture{wxEVT_LEAVE_WINDOW, 0, 0, left_A}; };
  const struct {
    const char* name;
    LVUserLogic::BlockPolicyPtr policy;
    std::vector<Gesture> gestures;
    std::vector<std::string> raised;
  } cases[] = {
      {"double click",
       LVUserLogic::simple_term_policy(),
       {{wxEVT_LEFT_DCLICK, 5, 5}},
       {"edit in place act:B"}},
      {"space released",
       LVUserLogic::simple_term_policy(),
       {key(wxEVT_KEY_UP, WXK_SPACE)},
       {"edit in place act:B"}},
      {"other keys, and space pressed",
       LVUserLogic::simple_term_policy(),
       {key(wxEVT_KEY_UP, 'a'), key(wxEVT_KEY_DOWN, WXK_SPACE), key(wxEVT_KEY_UP, WXK_RETURN)},
       {}},
      {"double click and space on a cell not to be edited",
       LVUserLogic::fixed_block_policy(),
       {{wxEVT_LEFT_DCLICK, 5, 5}, key(wxEVT_KEY_UP, WXK_SPACE)},
       {}},
      {"a move of three pixels", LVUserLogic::simple_term_policy(), {press, move_to(12, 11)}, {}},
      {"a move of four pixels",
       LVUserLogic::simple_term_policy(),
       {press, move_to(12, 12)},
       {"drag"}},
      {"a drag keeps the press for the next",
       LVUserLogic::simple_term_policy(),
       {press, move_to(12, 12), move_to(20, 20)},
       {"drag", "drag"}},
      {"a move without the button",
       LVUserLogic::simple_term_policy(),
       {press, move_to(20, 20, false)},
       {}},
      {"a move after the release",
       LVUserLogic::simple_term_policy(),
       {press, release, move_to(20, 20)},
       {}},
      {"leaving with the button held",
       LVUserLogic::simple_term_policy(),
       {press, leave(true), move_to(20, 20)},
       {"drag"}},
      {"leaving without the button",
       LVUserLogic::simple_term_policy(),
       {press, leave(false), move_to(20, 20)},
       {}},
      {"a drag from a cell not to be edited",
       LVUserLogic::fixed_block_policy(),
       {press, move_to(20, 20)},
       {"drag"}},
  };
  for (const auto& c : cases) {
    // A new cell for each case, because a drag keeps its press and would otherwise carry it into
    // the next case.
    const Cell cell = make_cell(c.policy, LVCore::quick_term_as_written("act:B"));
    raised.clear();
    for (const Gesture& gesture : c.gestures)
      perform(cell.panel->body(), gesture);
    EXPECT_EQ(raised, c.raised) << c.name;
  }
}

// Builds the expected text with the program's own writer, so the cases don't repeat how a piece is
// spelled out.
std::string role_text(const char* spelling_A, LVCore::ElementKind kind_A) {
  return LVCore::quick_piece_text(LVCore::Piece(spelling_A, LVCore::make_piece_character(kind_A)));
}

TEST_F(CellView, MenuCommandsThatReachTheFaceRaiseTheCellsSignals) {
  // The policy decides whether a change of kind is raised as "alone" or, in the gallery, as
  // "shared". Asking for the kind that the element already has raises nothing.
  const struct {
    const char* name;
    const char* id;
    LVUserLogic::BlockPolicyPtr policy;
    std::vector<std::string> raised;
  } cases[] = {
      {"edit", "ID_EDIT_CELL", LVUserLogic::simple_term_policy(), {"edit act:B"}},
      {"add before",
       "ID_ADD_BEFORE_CELL_ITEM",
       LVUserLogic::simple_term_policy(),
       {"add beside act:B before"}},
      {"add after",
       "ID_ADD_AFTER_CELL_ITEM",
       LVUserLogic::simple_term_policy(),
       {"add beside act:B after"}},
      {"add above",
       "ID_ADD_ABOVE_CELL_ITEM",
       LVUserLogic::simple_term_policy(),
       {"add vertical act:B above cell"}},
      {"add below",
       "ID_ADD_BELOW_CELL_ITEM",
       LVUserLogic::simple_term_policy(),
       {"add vertical act:B below cell"}},
      {"add box above",
       "ID_ADD_ABOVE_BOX_ITEM",
       LVUserLogic::simple_term_policy(),
       {"add vertical act:B above box"}},
      {"add box below",
       "ID_ADD_BELOW_BOX_ITEM",
       LVUserLogic::simple_term_policy(),
       {"add vertical act:B below box"}},
      {"inspect", "ID_CHECK_CELL", LVUserLogic::simple_term_policy(), {"check act:B"}},
      {"merge", "ID_MERGE_DUPLICATES_ITEM", LVUserLogic::simple_term_policy(), {"merge act:B"}},
      {"clear", "ID_CLEAR_CELL_ITEM", LVUserLogic::simple_term_policy(), {"clear act:B"}},
      {"remove", "ID_DELETE_CELL_ITEM", LVUserLogic::simple_term_policy(), {"remove act:B"}},
      {"make a prefix",
       "ID_SET_PREFIX",
       LVUserLogic::simple_term_policy(),
       {"change act:B to " + role_text("act", LVCore::prefix_kind) + " alone"}},
      {"make an unknown kind",
       "ID_SET_UNKNOWN",
       LVUserLogic::simple_term_policy(),
       {"change act:B to " + role_text("act", LVCore::unknown_kind) + " alone"}},
      {"make a suffix, shared in the gallery",
       "ID_SET_SUFFIX",
       LVUserLogic::gallery_block_policy(),
       {"change act:B to " + role_text("act", LVCore::suffix_kind) + " shared"}},
      {"the kind it has", "ID_SET_BASE", LVUserLogic::simple_term_policy(), {}},
  };
  for (const auto& c : cases) {
    const Cell cell = make_cell(c.policy, LVCore::quick_term_as_written("act:B"));
    raised.clear();
    wxCommandEvent command(wxEVT_MENU, XRCID(c.id));
    send_to_view(cell.panel->body(), command);
    EXPECT_EQ(raised, c.raised) << c.name;
  }
}

// The state the face gives a menu item: "on", "off", "on ticked" or "off ticked".
std::string item_state(BlockBodyWx* body_A, int id_A) {
  // An item counts as on or ticked only if a handler actually set that state in the query. A query
  // that nobody answers therefore reads as "off", just like a refusal.
  wxUpdateUIEvent query(id_A);
  send_to_view(body_A, query);
  std::string state = query.GetSetEnabled() && query.GetEnabled() ? "on" : "off";
  if (query.GetSetChecked() && query.GetChecked())
    state += " ticked";
  return state;
}

TEST_F(CellView, MenuItemsFollowWhatTheCellAllows) {
  // The queries come at every idle time: none may raise, with or without a control.
  lvtest::RecordedBoxes boxes;
  auto* lone_panel = new BlockWx;
  lone_panel->Create(frame);
  const Cell open = make_cell("act:B");
  const Cell fixed =
      make_cell(LVUserLogic::fixed_block_policy(), LVCore::quick_term_as_written("act:B"));
  // Its kind is none of those in the menu, so none of the kind items is ticked for it, although
  // all of them are enabled.
  const Cell silent_e =
      make_cell(LVUserLogic::simple_term_policy(), LVCore::make_term("e", LVCore::terminator_kind));

  const struct {
    const char* id;
    // An open cell whose container allows everything; a fixed cell whose container refuses
    // everything; a final silent e; a face without a control.
    const char* open;
    const char* fixed;
    const char* silent_e;
    const char* lone;
  } cases[] = {
      {"wxID_CUT", "on", "off", "on", "off"},
      {"wxID_COPY", "on", "off", "on", "off"},
      {"ID_EDIT_CELL", "on", "off", "on", "off"},
      {"ID_ADD_BEFORE_CELL_ITEM", "on", "off", "on", "off"},
      {"ID_ADD_AFTER_CELL_ITEM", "on", "off", "on", "off"},
      {"ID_ADD_ABOVE_CELL_ITEM", "on", "off", "on", "off"},
      {"ID_ADD_BELOW_CELL_ITEM", "on", "off", "on", "off"},
      {"ID_ADD_ABOVE_BOX_ITEM", "on", "off", "on", "off"},
      {"ID_ADD_BELOW_BOX_ITEM", "on", "off", "on", "off"},
      {"ID_CHECK_CELL", "on", "off", "on", "off"},
      {"ID_MERGE_DUPLICATES_ITEM", "off", "off", "off", "off"},
      {"ID_CLEAR_CELL_ITEM", "on", "off", "on", "off"},
      {"ID_DELETE_CELL_ITEM", "on", "off", "on", "off"},
      {"ID_SET_UNKNOWN", "on", "off", "on", "off"},
      {"ID_SET_PREFIX", "on", "off", "on", "off"},
      {"ID_SET_BASE", "on ticked", "off ticked", "on", "off"},
      {"ID_SET_VOWEL", "on", "off", "on", "off"},
      {"ID_SET_SUFFIX", "on", "off", "on", "off"},
  };
  const auto id_of = [](const std::string& name_A) -> int {
    if (name_A == "wxID_CUT")
      return wxID_CUT;
    return name_A == "wxID_COPY" ? wxID_COPY : XRCID(name_A.c_str());
  };
  // Merging is off in every column here, yet the command sent directly in the test above still
  // raises its signal: an item's state and its command are separate paths. The fixed cell's base
  // item stays ticked while off, since the tick tells the kind and not whether it can be changed.
  for (const auto& c : cases) {
    // All cells share one container, so its answer is switched right before the queries that
    // depend on it.
    container->answer = true;
    EXPECT_EQ(item_state(open.panel->body(), id_of(c.id)), c.open) << c.id;
    EXPECT_EQ(item_state(silent_e.panel->body(), id_of(c.id)), c.silent_e) << c.id;
    container->answer = false;
    EXPECT_EQ(item_state(fixed.panel->body(), id_of(c.id)), c.fixed) << c.id;
    EXPECT_EQ(item_state(lone_panel->body(), id_of(c.id)), c.lone) << c.id;
  }
  // Paste needs something on the clipboard that a cell can take.
  EXPECT_EQ(item_state(lone_panel->body(), wxID_PASTE), "off");
  // Only cells that refuse a paste whatever the clipboard holds are asked. An open cell's answer
  // would depend on what other programs on the display have put there.
  EXPECT_EQ(item_state(fixed.panel->body(), wxID_PASTE), "off");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(CellView, AFaceWithoutAControlReportsCommandsThatNeedOne) {
  auto* lone_panel = new BlockWx;
  lone_panel->Create(frame);
  // The recorder has to exist before the commands are sent, since each of them reports its failure
  // in a box.
  lvtest::RecordedBoxes boxes;
  lvtest::RecordedLog log;
  for (const char* id : {"ID_ADD_BEFORE_CELL_ITEM", "ID_CHECK_CELL", "ID_SET_PREFIX"}) {
    wxCommandEvent command(wxEVT_MENU, XRCID(id));
    send_to_view(lone_panel->body(), command);
  }
  ASSERT_EQ(boxes.boxes.size(), 3u);
  for (const auto& box : boxes.boxes)
    EXPECT_NE(box.text.find("src/UserWx/BlockBodyWx"), std::string::npos) << box.text;
  EXPECT_NE(boxes.boxes.front().text.find("controller_M is null!"), std::string::npos);

  // Cut, paste and edit quietly do nothing; copy says that it could not.
  boxes.boxes.clear();
  // Both records are emptied, so the second half counts only what its own four commands cause.
  log.lines.clear();
  for (const int id :
       {int(wxID_CUT), int(wxID_PASTE), int(XRCID("ID_EDIT_CELL")), int(wxID_COPY)}) {
    wxCommandEvent command(wxEVT_MENU, id);
    send_to_view(lone_panel->body(), command);
  }
  EXPECT_TRUE(boxes.boxes.empty());
  const std::vector<lvtest::RecordedLog::Line> lines = {
      {wxLOG_Warning, "Couldn't copy to clipboard."}};
  EXPECT_EQ(log.lines, lines);
}

TEST_F(CellView, TheContextMenuOffersTheCellCommandsEnabledAsTheCellAllows) {
  const Cell cell = make_cell("act:B");
  BlockBodyWx* body = cell.panel->body();
  std::vector<std::string> items;
  body->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event_A) {
    // The toolkit's own handling asks the items' states; read them once it has.
    event_A.Skip();
    wxMenu* menu = event_A.GetMenu();
    // Put off until the toolkit has updated the items. It runs in the menu's own loop, while the
    // menu and the local list still exist.
    wxTheApp->CallAfter([&items, menu] {
      for (const wxMenuItem* item : menu->GetMenuItems())
        items.push_back(item->IsSeparator() ? "---"
                                            : item->GetItemLabelText().utf8_string() +
                                                  (item->IsEnabled() ? "" : " (off)"));
      // Closes the menu, which would otherwise wait for a click.
      menu->m_popupShown = false;
    });
  });
  // With the container refusing, only editing and inspecting stay enabled, as these two depend on
  // the cell alone.
  container->answer = false;
  wxMouseEvent press(wxEVT_RIGHT_DOWN);
  // Doesn't return until the menu has closed, so the list is complete when it is compared below.
  send_to_view(body, press);
  const std::vector<std::string> expected = {"Edit Cell",
                                             "---",
                                             "Add Cell Before (off)",
                                             "Add Cell After (off)",
                                             "Add Cell Above (off)",
                                             "Add Cell Below (off)",
                                             "---",
                                             "Add Box Above (off)",
                                             "Add Box Below (off)",
                                             "---",
                                             "Inspect Cell",
                                             "---",
                                             "Merge Duplicate Elements (off)",
                                             "Clear Cell (off)",
                                             "Remove Cell (off)"};
  EXPECT_EQ(items, expected);
}

TEST_F(CellView, ALayoutDescriptionMakesABorderlessCell) {
  // The description asks for a simple border, to show that the cell overrides it: the cell draws
  // its frame itself, and a native border would add a second one.
  const char* const description =
      R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="BlockWx" name="ID_TEST_CELL">
    <style>wxSIMPLE_BORDER</style>
    <size>60,30</size>
  </object>
</resource>)";
  wxXmlResource resources;
  // The handler has to be known before the object is loaded, because it is what turns the class
  // name into a cell. The resources take ownership of it, and of the document loaded below.
  resources.AddHandler(new BlockWxXmlHandler);
  wxMemoryInputStream stream(description, std::strlen(description));
  auto* document = new wxXmlDocument(stream);
  ASSERT_TRUE(resources.LoadDocument(document, "cells.xrc"));
  auto* cell = dynamic_cast<BlockWx*>(resources.LoadObject(frame, "ID_TEST_CELL", "BlockWx"));
  ASSERT_NE(cell, nullptr);
  // The mask picks out the border bits, so other style flags of the window don't disturb the
  // comparison.
  EXPECT_EQ(cell->GetWindowStyleFlag() & wxBORDER_MASK, long(wxBORDER_NONE));
  EXPECT_EQ(cell->GetId(), XRCID("ID_TEST_CELL"));
  ASSERT_NE(cell->body(), nullptr);
  EXPECT_EQ(cell->body()->GetLabel(), "--blank--");
}

} // namespace

} // namespace lvtest_file::cell_view_test
