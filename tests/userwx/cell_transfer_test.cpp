// A cell's element through the clipboard and by drag and drop: what a cell offers, what it takes
// from this program and from others, and that a drag survives a rebuild of the views.
#include "src/Exception/BaseException.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockDataTargetWx.h"
#include "src/UserWx/BlockDataWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "tests/userlogic/test_support.h"
#include "tests/userwx/cell_bench.h"
#include "tests/userwx/real_drag.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/toolkit_records.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/log.h>
#include <wx/panel.h>

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::cell_transfer_test {

namespace {

using LVUserWx::BlockDataWx;
using Lines = std::vector<lvtest::RecordedLog::Line>;

// What data offers in a format, every byte it counts.
std::string bytes_in(const wxDataObject& data_A, const wxDataFormat& format_A) {
  std::string bytes(data_A.GetDataSize(format_A), '?');
  EXPECT_TRUE(data_A.GetDataHere(format_A, bytes.data()));
  return bytes;
}

TEST(CellData, ACellOffersItsElementInItsOwnFormatFirstAndAsTextBeside) {
  LVCore::WordSumTerm term = LVCore::quick_term_as_written("act:B");
  term.add_modifier(LVCore::make_double_modifier('t'));
  const BlockDataWx data(term);

  for (const auto direction : {wxDataObject::Get, wxDataObject::Set}) {
    ASSERT_EQ(data.GetFormatCount(direction), 3u);
    std::vector<wxDataFormat> formats(3);
    data.GetAllFormats(formats.data(), direction);
    EXPECT_EQ(formats[0].GetId(), "LV_BLOCK_DATA_QUICK_PIECE");
    EXPECT_EQ(formats[1], wxDataFormat(wxDF_UNICODETEXT));
    EXPECT_EQ(formats[2], wxDataFormat(wxDF_TEXT));
    EXPECT_EQ(data.GetPreferredFormat(direction), BlockDataWx::cell_format());
  }
  using namespace std::string_literals;
  // Text as it stands, without the zero byte that ends the own format.
  EXPECT_EQ(bytes_in(data, BlockDataWx::cell_format()), "act:B\0"s);
  EXPECT_EQ(bytes_in(data, wxDataFormat(wxDF_UNICODETEXT)), "act");
  EXPECT_EQ(bytes_in(data, wxDataFormat(wxDF_TEXT)), "act");
  EXPECT_EQ(data.GetDataSize(wxDataFormat(wxDF_BITMAP)), 0u);
}

// The term read from a receiving object fed exactly these bytes (no zero byte unless given), or
// the runtime message.
std::string received(const wxDataFormat& format_A, const std::string& bytes_A) {
  BlockDataWx data;
  const auto buffer = std::make_unique<char[]>(bytes_A.size());
  bytes_A.copy(buffer.get(), bytes_A.size());
  if (!data.SetData(format_A, bytes_A.size(), buffer.get()))
    return "refused";
  try {
    return data.term().text();
  } catch (const LVException::RuntimeError& error) {
    return error.message();
  }
}

TEST(CellData, AReceivedObjectReadsTheBytesItWasGivenInTheirFormat) {
  EXPECT_EQ(received(BlockDataWx::cell_format(), "ness:S"), "ness:S");
  EXPECT_EQ(received(BlockDataWx::cell_format(), "ness"), "Couldn't interpret data in transfer.");
  EXPECT_EQ(received(wxDataFormat(wxDF_UNICODETEXT), "re:P"), "re:P:U");
  EXPECT_EQ(received(wxDataFormat(wxDF_TEXT), "word"), "word:U");
  EXPECT_EQ(received(wxDataFormat(wxDF_BITMAP), "word"), "refused");

  try {
    BlockDataWx().term();
    ADD_FAILURE() << "nothing received, nothing read";
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), "Unrecognised data format in transfer.");
  }
}

using CellTransfer = lvtest::CellBench;

// The clipboard's content in target_A as another program on the display receives it: through a
// connection of its own to the X server, which asks the owner (this program, answering from its
// event loop) and hands over the bytes given. None when the owner offers nothing in that target.
std::optional<std::string> clipboard_read_elsewhere(const char* target_A) {
  GdkDisplay* other = gdk_display_open(gdk_display_get_name(gdk_display_get_default()));
  if (!other) {
    ADD_FAILURE() << "no second connection to the display";
    return std::nullopt;
  }
  std::optional<std::string> bytes;
  GtkClipboard* clipboard = gtk_clipboard_get_for_display(other, GDK_SELECTION_CLIPBOARD);
  if (GtkSelectionData* data =
          gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern(target_A, FALSE))) {
    if (const int length = gtk_selection_data_get_length(data); length >= 0)
      bytes.emplace(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                    static_cast<std::size_t>(length));
    gtk_selection_data_free(data);
  }
  gdk_display_close(other);
  return bytes;
}

// The clipboard is shared by every program on the display, and tests may run side by side: all
// that uses it is one test.
TEST_F(CellTransfer, TheClipboardCarriesACellsElementToAnotherCell) {
  lvtest::RecordedLog log;
  const Cell base = make_cell("act:B");
  const Cell suffix = make_cell("ness:S");
  const Cell fixed =
      make_cell(LVUserLogic::fixed_block_policy(), LVCore::quick_term_as_written("ion:S"));

  // Copy, then paste into another cell: the same element, without the letter modifiers.
  LVCore::WordSumTerm with_ending = LVCore::quick_term_as_written("run:B");
  with_ending.add_modifier(LVCore::make_double_modifier('n'));
  const Cell running = make_cell(LVUserLogic::simple_term_policy(), with_ending);
  ASSERT_TRUE(running.control->copy_to_clipboard());
  // An editor or a terminal pastes the spelling, and nothing after it.
  for (const char* target : {"UTF8_STRING", "STRING"})
    EXPECT_EQ(clipboard_read_elsewhere(target), "run") << target;
  EXPECT_TRUE(suffix.control->can_paste());
  EXPECT_FALSE(fixed.control->can_paste());
  raised.clear();
  EXPECT_TRUE(suffix.control->paste_from_clipboard());
  EXPECT_FALSE(fixed.control->paste_from_clipboard());
  EXPECT_EQ(raised, std::vector<std::string>{"drop run:B on ness:S"});

  // Text from another program: one element of unknown kind, colon and all.
  {
    const wxClipboardLocker locker;
    wxTheClipboard->SetData(new wxTextDataObject("sign:al"));
  }
  raised.clear();
  EXPECT_TRUE(base.control->paste_from_clipboard());
  EXPECT_EQ(raised, std::vector<std::string>{"drop sign:al:U on act:B"});

  // Text that could not be typed as a spelling is refused in a box, as typing it is, and
  // changes nothing.
  const struct {
    wxString text;
    std::string box;
  } refused_pastes[] = {
      {wxString(257, 'a'),
       "A spelling can't be longer than 256 characters.\n\nPlease use a shorter spelling."},
      {wxString::FromUTF8("\xE2\x81\xA6tca"),
       "A spelling can't contain U+2066, a character that changes the direction of text.\n\n"
       "Please use a spelling without it."},
  };
  for (const auto& r : refused_pastes) {
    {
      const wxClipboardLocker locker;
      wxTheClipboard->SetData(new wxTextDataObject(r.text));
    }
    lvtest::RecordedBoxes boxes;
    raised.clear();
    EXPECT_FALSE(base.control->paste_from_clipboard());
    EXPECT_TRUE(raised.empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, r.box);
  }

  // A cut clears the cell where its container allows it, and copies it in any case.
  const struct {
    const char* name;
    bool container_allows;
    std::vector<std::string> raised;
  } cuts[] = {{"clearing allowed", true, {"clear act:B"}}, {"clearing refused", false, {}}};
  for (const auto& c : cuts) {
    container->answer = c.container_allows;
    raised.clear();
    EXPECT_TRUE(base.control->cut_to_clipboard()) << c.name;
    EXPECT_EQ(raised, c.raised) << c.name;
    raised.clear();
    EXPECT_TRUE(suffix.control->paste_from_clipboard()) << c.name;
    EXPECT_EQ(raised, std::vector<std::string>{"drop act:B on ness:S"}) << c.name;
  }
  container->answer = true;
  EXPECT_FALSE(fixed.control->cut_to_clipboard());

  // A blank cell reads back as blank, not as a spelling made of its code.
  const Cell blank = make_cell(LVUserLogic::simple_term_policy(), LVCore::WordSumTerm());
  ASSERT_TRUE(blank.control->copy_to_clipboard());
  raised.clear();
  EXPECT_TRUE(base.control->paste_from_clipboard());
  EXPECT_EQ(raised, std::vector<std::string>{"drop " + LVCore::WordSumTerm().text() + " on act:B"});

  // A paste whose command fails says why in the log, then that the paste failed.
  ASSERT_TRUE(base.control->copy_to_clipboard());
  const auto failing = signals->drop_term.connect(
      [](LVUserLogic::BlockSignals::CellRef, const LVCore::WordSumTerm&) {
        throw LVException::RuntimeError("Screen doesn't match current word sum.");
      });
  log.lines.clear();
  wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
  paste.SetEventObject(suffix.panel->body());
  suffix.panel->body()->GetEventHandler()->ProcessEvent(paste);
  const Lines lines = {{wxLOG_Warning, "Screen doesn't match current word sum."},
                       {wxLOG_Warning, "Couldn't paste from clipboard."}};
  EXPECT_EQ(log.lines, lines);
}

// The bytes of a drag: none, in the format asked for, whatever the toolkit's source gave.
void give_no_bytes(GtkWidget*, GdkDragContext*, GtkSelectionData* data_A, guint, guint, gpointer) {
  gtk_selection_data_set(data_A, gtk_selection_data_get_target(data_A), 8,
                         reinterpret_cast<const guchar*>(""), 0);
}

// A drag whose data comes empty, which the toolkit ends without handing anything to the cell, is
// told once the drop has ended, as a drop of no text is: a real drag on the X server, from a
// window of the test's that offers text and then gives none, or gives text of no bytes.
TEST_F(CellTransfer, ADragThatGivesNothingIsToldOnceTheDropHasEnded) {
  const Cell cell = make_cell("act:B");
  frame->Layout();
  ASSERT_TRUE(lvtest::run_until([&] { return cell.panel->IsShownOnScreen(); }));
  const wxRect cell_place = cell.panel->GetScreenRect();
  const wxPoint to =
      cell_place.GetPosition() + wxPoint(cell_place.width / 2, cell_place.height / 2);
  const struct {
    const char* name;
    bool no_bytes;
  } drags[] = {{"the source gives nothing", false}, {"the source gives text of no bytes", true}};
  // One source for both, as one program is dragged from twice: the second drag starts where the
  // first did, soon enough to count as a double click.
  lvtest::RealDrag drag(wxPoint(frame->GetRect().GetRight() + 20, 20));
  ASSERT_TRUE(drag.shown());
  for (const auto& d : drags) {
    SCOPED_TRACE(d.name);
    const gulong no_bytes = d.no_bytes
                                ? g_signal_connect_after(drag.source().GetHandle(), "drag-data-get",
                                                         G_CALLBACK(&give_no_bytes), nullptr)
                                : 0;
    lvtest::RecordedBoxes boxes;
    wxTextDataObject nothing;
    EXPECT_TRUE(drag.drop(nothing, to, [&] { return !boxes.boxes.empty(); }));
    if (no_bytes)
      g_signal_handler_disconnect(drag.source().GetHandle(), no_bytes);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(
        boxes.boxes[0].text,
        "There is no text to take as a spelling.\n\nPlease use a text that holds a spelling.");
    EXPECT_TRUE(raised.empty());
  }
}

// A drop target as the platform uses it, fed by the test instead of a drag: either nothing could
// be fetched, or these bytes arrived in this format.
class FedDropTarget : public LVUserWx::BlockDataTargetWx {
public:
  FedDropTarget(const std::shared_ptr<LVUserLogic::BlockControl>& control_A,
                std::optional<std::pair<wxDataFormat, std::string>> fed_A)
      : BlockDataTargetWx(control_A), fed_M(std::move(fed_A)) {}

  bool GetData() override {
    return fed_M &&
           GetDataObject()->SetData(fed_M->first, fed_M->second.size(), fed_M->second.data());
  }

private:
  std::optional<std::pair<wxDataFormat, std::string>> fed_M;
};

TEST_F(CellTransfer, ADropReachesTheCellOrTheLogWithTheRightAnswer) {
  const Cell cell = make_cell("act:B");
  ASSERT_NE(dynamic_cast<LVUserWx::BlockDataTargetWx*>(cell.panel->GetDropTarget()), nullptr);
  const Cell fixed =
      make_cell(LVUserLogic::fixed_block_policy(), LVCore::quick_term_as_written("ion:S"));

  const auto own = [](const char* text_A) {
    return std::make_pair(BlockDataWx::cell_format(), std::string(text_A));
  };
  const struct {
    const char* name;
    const Cell* cell;
    std::optional<std::pair<wxDataFormat, std::string>> fed;
    wxDragResult answer;
    std::vector<std::string> raised;
    Lines log;
  } cases[] = {
      {"a cell of this program", &cell, own("ness:S"), wxDragMove, {"drop ness:S on act:B"}, {}},
      {"text from another program",
       &cell,
       std::make_pair(wxDataFormat(wxDF_UNICODETEXT), std::string("re:act")),
       wxDragMove,
       {"drop re:act:U on act:B"},
       {}},
      {"a cell not to be edited still hears of it",
       &fixed,
       own("ness:S"),
       wxDragMove,
       {"drop ness:S on ion:S"},
       {}},
      {"nothing fetched",
       &cell,
       std::nullopt,
       wxDragNone,
       {},
       {{wxLOG_Warning, "Couldn't copy data from drag and drop."}}},
  };
  for (const auto& c : cases) {
    raised.clear();
    lvtest::RecordedLog log;
    FedDropTarget target(c.cell->control, c.fed);
    EXPECT_EQ(target.OnData(5, 5, wxDragMove), c.answer) << c.name;
    EXPECT_EQ(raised, c.raised) << c.name;
    EXPECT_EQ(log.lines, c.log) << c.name;
  }
}

// Text that could not be typed as a spelling, and a cell's data that does not read, are refused as
// a paste of them is: in a box, shown once the drop has ended (the program it came from waits for
// the answer), and the cell hears nothing. So is data that came empty, which the toolkit keeps
// from OnData.
TEST_F(CellTransfer, ADropOfTextThatCannotBeASpellingIsRefusedInABox) {
  const Cell cell = make_cell("act:B");
  const std::string no_text =
      "There is no text to take as a spelling.\n\nPlease use a text that holds a spelling.";
  const std::string too_long =
      "A spelling can't be longer than 256 characters.\n\nPlease use a shorter spelling.";
  const auto text = [](std::string bytes_A) {
    return std::make_pair(wxDataFormat(wxDF_UNICODETEXT), std::move(bytes_A));
  };
  const struct {
    const char* name;
    std::pair<wxDataFormat, std::string> fed;
    std::string box;
    bool came_empty = false;
  } cases[] = {
      {"not UTF-8", text("ba\xFF\xFEng"),
       "A spelling can't be read from text that is not UTF-8.\n\nPlease use a spelling in UTF-8."},
      {"nothing, as the toolkit gives for text it could not decode", text(""), no_text},
      {"nothing but a line break", text("\n"), no_text},
      {"a control character", text("re\tact"),
       "A spelling can't contain a control character, such as a tab or a line break.\n\n"
       "Please use a spelling without one."},
      {"a direction control", text("\xE2\x80\xAEtca"),
       "A spelling can't contain U+202E, a character that changes the direction of text.\n\n"
       "Please use a spelling without it."},
      {"300 characters", text(std::string(300, 'a')), too_long},
      {"15 MB", text(std::string(15 << 20, 'a')), too_long},
      {"the older text format", std::make_pair(wxDataFormat(wxDF_TEXT), std::string("caf\xE9")),
       "A spelling can't be read from text that is not UTF-8.\n\nPlease use a spelling in UTF-8."},
      {"a cell's data without its colon", std::make_pair(BlockDataWx::cell_format(), "ness"),
       "Couldn't interpret data in transfer."},
      {"a cell's data with an unknown element code",
       std::make_pair(BlockDataWx::cell_format(), "ness:Q"),
       "Couldn't interpret data in transfer."},
      {"text that came empty", text(""), no_text, true},
      {"a cell's data that came empty", std::make_pair(BlockDataWx::cell_format(), ""),
       "Couldn't interpret data in transfer.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    raised.clear();
    lvtest::RecordedBoxes boxes;
    lvtest::RecordedLog log;
    FedDropTarget target(cell.control, c.fed);
    if (c.came_empty)
      target.take_empty_data(c.fed.first);
    else
      EXPECT_EQ(target.OnData(5, 5, wxDragCopy), wxDragError);
    EXPECT_TRUE(boxes.boxes.empty()) << "no box while the drop goes on";
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(raised.empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Lorvane Error");
    EXPECT_EQ(boxes.boxes[0].text, c.box);
    EXPECT_EQ(log.lines, (Lines{{wxLOG_Error, c.box}}));
  }
}

TEST_F(CellTransfer, ADropThatFailsNeverReachesThePlatform) {
  const Cell cell = make_cell("act:B");
  const struct {
    const char* name;
    std::function<void()> failure;
    std::string logged;
  } cases[] = {
      {"the command failed",
       [] { throw LVException::RuntimeError("Screen doesn't match current word matrix."); },
       "Screen doesn't match current word matrix."},
      {"a broken precondition", [] { throw LVException::LogicError("find_index() failed!!!"); },
       "find_index() failed!!!"},
  };
  for (const auto& c : cases) {
    const boost::signals2::scoped_connection failing = signals->drop_term.connect(
        [&](LVUserLogic::BlockSignals::CellRef, const LVCore::WordSumTerm&) { c.failure(); });
    lvtest::RecordedLog log;
    FedDropTarget target(cell.control, std::make_pair(BlockDataWx::cell_format(), "ness:S"));
    EXPECT_EQ(target.OnData(5, 5, wxDragCopy), wxDragError) << c.name;
    EXPECT_EQ(log.lines, (Lines{{wxLOG_Warning, c.logged}})) << c.name;
  }

  lvtest::RecordedLog log;
  FedDropTarget target(cell.control, std::make_pair(wxDataFormat(wxDF_TEXT), "word"));
  target.SetDataObject(new wxTextDataObject);
  EXPECT_EQ(target.OnData(5, 5, wxDragCopy), wxDragError);
  EXPECT_EQ(log.lines, (Lines{{wxLOG_Warning, "Received unrecognised data in drag and drop."}}));

  EXPECT_EQ(LVUserLogicTest::error_of([] { LVUserWx::BlockDataTargetWx target(nullptr); }),
            "src/UserWx/BlockDataTargetWx: controller_M is null!");
}

// Starts a drag from the cell's face as the user does: a press, then a move of a few pixels.
void drag_from(const lvtest::CellBench::Cell& cell_A) {
  wxWindow* body = cell_A.panel->body();
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.m_x = press.m_y = 5;
  press.m_leftDown = true;
  press.SetEventObject(body);
  body->GetEventHandler()->ProcessEvent(press);
  wxMouseEvent move(wxEVT_MOTION);
  move.m_x = move.m_y = 15;
  move.m_leftDown = true;
  move.SetEventObject(body);
  body->GetEventHandler()->ProcessEvent(move);
}

TEST_F(CellTransfer, ADragCopiesTheElementOntoAnotherCellAndLeavesTheSourceAsItWas) {
  const Cell target = make_cell("ness:S");
  const struct {
    const char* name;
    LVCore::WordSumTerm source;
    wxDragResult platform_outcome;
    std::vector<std::string> raised;
    Lines log;
  } cases[] = {
      {"copied", LVCore::quick_term_as_written("act:B"), wxDragCopy, {"drop act:B on ness:S"}, {}},
      {"moved, as the platform says",
       LVCore::quick_term_as_written("act:B"),
       wxDragMove,
       {"drop act:B on ness:S"},
       {}},
      {"a blank cell",
       LVCore::WordSumTerm(),
       wxDragCopy,
       {"drop " + LVCore::WordSumTerm().text() + " on ness:S"},
       {}},
      {"the platform failed",
       LVCore::quick_term_as_written("act:B"),
       wxDragError,
       {"drop act:B on ness:S"},
       {{wxLOG_Warning, "An error occurred during drag and drop."}}},
  };
  for (const auto& c : cases) {
    const Cell source = make_cell(LVUserLogic::simple_term_policy(), c.source);
    std::vector<std::string> offered;
    const LVUserWx::ScopedDragLoop drops([&](wxWindow& window_A, wxDataObject& data_A) {
      EXPECT_EQ(&window_A, source.panel) << c.name;
      // The user drops on the other cell, whose drop target fetches the cell's own format.
      const std::string bytes = bytes_in(data_A, BlockDataWx::cell_format());
      FedDropTarget drop(target.control, std::make_pair(BlockDataWx::cell_format(), bytes));
      drop.OnData(5, 5, c.platform_outcome);
      return c.platform_outcome;
    });
    raised.clear();
    lvtest::RecordedLog log;
    drag_from(source);
    EXPECT_EQ(raised, c.raised) << c.name;
    EXPECT_EQ(log.lines, c.log) << c.name;
    EXPECT_EQ(source.block->current_state().term().text(), c.source.text()) << c.name;
  }
}

// A refusal of what the program's own drag brought waits for that drag to end: a box shown inside
// the drag's loop would hold the drag up under the pointer.
TEST_F(CellTransfer, ARefusalDuringTheProgramsOwnDragIsShownAfterTheDrag) {
  const Cell source = make_cell("act:B");
  const Cell target = make_cell("ness:S");
  lvtest::RecordedBoxes boxes;
  std::size_t boxes_in_loop = 0;
  const LVUserWx::ScopedDragLoop drops([&](wxWindow&, wxDataObject&) {
    FedDropTarget drop(target.control, std::make_pair(BlockDataWx::cell_format(), "ness"));
    drop.OnData(5, 5, wxDragCopy);
    // The platform's loop handles what was posted meanwhile.
    wxTheApp->ProcessPendingEvents();
    boxes_in_loop = boxes.boxes.size();
    return wxDragError;
  });
  raised.clear();
  drag_from(source);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(boxes_in_loop, 0u);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Couldn't interpret data in transfer.");
  EXPECT_TRUE(raised.empty());
}

// A view of cells that, like the containers, clears its window and makes every cell anew at each
// rebuild.
class CellRow {
public:
  CellRow(lvtest::CellBench& bench_A, wxWindow* parent_A)
      : bench_M(bench_A), window_M(new wxPanel(parent_A)) {
    rebuild();
  }

  void rebuild() {
    ++rebuilds;
    window_M->DestroyChildren();
    cells.clear();
    for (const char* text : {"re:P", "act:B"})
      cells.push_back(bench_M.make_cell(LVUserLogic::simple_term_policy(),
                                        LVCore::quick_term_as_written(text), window_M));
  }
  void refresh_later() {
    wxTheApp->CallAfter(
        [this] { LVUserWx::run_outside_nested_loops(this, [this] { rebuild(); }); });
  }

  std::vector<lvtest::CellBench::Cell> cells;
  int rebuilds = 0;

private:
  lvtest::CellBench& bench_M;
  wxPanel* window_M;
};

TEST_F(CellTransfer, ARefreshDuringADragWaitsUntilTheDragHasEnded) {
  CellRow row(*this, frame);
  const lvtest::CellBench::Cell source = row.cells.back();
  wxWindowID source_id = source.panel->GetId();
  bool source_alive_in_loop = false;
  const LVUserWx::ScopedDragLoop drops([&](wxWindow&, wxDataObject&) {
    // The drop's command makes the views refresh, twice over; the platform's loop handles that.
    row.refresh_later();
    row.refresh_later();
    wxTheApp->ProcessPendingEvents();
    source_alive_in_loop = wxWindow::FindWindowById(source_id, frame) == source.panel;
    return wxDragCopy;
  });
  drag_from(source);
  EXPECT_TRUE(source_alive_in_loop);
  EXPECT_EQ(row.rebuilds, 1) << "nothing rebuilt during the drag";

  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(row.rebuilds, 2) << "rebuilt once, after the drag";
  EXPECT_FALSE(LVUserWx::is_in_nested_loop());

  // Outside a drag a refresh rebuilds at once.
  row.refresh_later();
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(row.rebuilds, 3);
}

} // namespace

} // namespace lvtest_file::cell_transfer_test
