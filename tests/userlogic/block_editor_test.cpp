// The two editors of a cell, the edit-cell dialog and the in-place editor, turn the same answers
// into the same change; the cases that concern the answers run through both.
#include "src/UserLogic/EditBlockDialog.h"
#include "src/UserLogic/EditBlockDialogControl.h"
#include "src/UserLogic/EditBlockOverlay.h"
#include "src/UserLogic/EditBlockOverlayControl.h"

#include "cell_support.h"
#include "src/Exception/BaseException.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace lvtest_file::block_editor_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
using CellRef = const std::weak_ptr<Block>&;

std::string editor_flag(bool value_A) {
  return value_A ? " true" : " false";
}

// What the user leaves in the editor. A constructor, not an aggregate: GCC 12 at -O3 wrongly
// warns (-Wmaybe-uninitialized) at the end of a table of cases that holds it as an aggregate.
struct Answers {
  Answers(std::string typed_A = {}, int role_A = 0, bool share_A = false)
      : typed(std::move(typed_A)), role(role_A), share(share_A) {}

  std::string typed;
  int role;
  bool share;
};

// Both views record every call, in order, and give the answers set by the test.
template <class Base>
class RecordingEditorView : public Base {
public:
  using Base::Base;

  Calls calls;
  Answers answers;

  int role_index() override { return record("role index", answers.role); }
  void set_role_index(int kind_A, bool enabled_A) override {
    calls.push_back("set role " + std::to_string(kind_A) + editor_flag(enabled_A));
  }
  void set_share(bool checked_A, bool enabled_A) override {
    calls.push_back("set share" + editor_flag(checked_A) + editor_flag(enabled_A));
  }
  void set_spelling(const std::string& text_A) override {
    calls.push_back("set spelling " + text_A);
  }
  bool share() override { return record("share", answers.share); }
  std::string spelling() override { return record("spelling", answers.typed); }

protected:
  template <class T>
  T record(const std::string& call_A, T answer_A) {
    calls.push_back(call_A);
    return answer_A;
  }
};

class RecordingDialogView : public RecordingEditorView<EditBlockDialogControl> {
public:
  using RecordingEditorView::RecordingEditorView;

  bool confirm = true;
  // Runs while the dialog is showing.
  std::function<void()> while_shown;

  bool run_modal() override {
    calls.push_back("run modal");
    if (while_shown)
      while_shown();
    return confirm;
  }
  void set_title(const std::string& text_A) override { calls.push_back("set title " + text_A); }
};

class RecordingOverlayView : public RecordingEditorView<EditBlockOverlayControl> {
public:
  using RecordingEditorView::RecordingEditorView;

  bool free_to_open = true;
  std::shared_ptr<BasicControl> opened_on;

  void close() override { calls.push_back("close"); }
  void open_on_block(const std::shared_ptr<BasicControl>& cell_control_A) override {
    calls.push_back("open on block");
    opened_on = cell_control_A;
  }
  bool confirm_unfinished_changes() override {
    return record("confirm unfinished changes", free_to_open);
  }
  bool is_open() override { return record("is open", opened_on != nullptr); }
  bool has_changes() override { return record("has changes", changed); }
  void finish(bool commit_A) override { calls.push_back(commit_A ? "finish keeping" : "finish"); }
  void update_layout() override { calls.push_back("update layout"); }

  bool changed = false;
};

// One cell with a control, the program's signal set with change_element recorded, and both
// editors with their views attached.
struct BlockEditorFixture {
  explicit BlockEditorFixture(const BlockPolicyPtr& policy_A,
                              const LVCore::WordSumTerm& term_A = LVCore::WordSumTerm()) {
    cell = container->make_cell(policy_A, term_A);
    cell_control = std::make_shared<RecordingBlockControl>(cell);
    cell->attach_control(cell_control);
    signals->change_element.connect([this](CellRef cell_A, const LVCore::Piece& piece_A,
                                           bool share_A) {
      raised.push_back("change_element" + std::string(cell_A.lock() == cell ? " cell " : " ? ") +
                       LVCore::quick_piece_text(piece_A) + editor_flag(share_A));
    });
    dialog->attach_control(dialog_view);
    overlay->attach_control(overlay_view);
  }

  // The user keeps the answers in the dialog; what is raised, or the runtime error's message.
  std::string keep_in_dialog(const Answers& answers_A) {
    dialog_view->answers = answers_A;
    return outcome([&] { dialog->edit(cell); });
  }
  // The same in the in-place editor: it opens on the cell and the user finishes, keeping.
  std::string keep_in_place(const Answers& answers_A) {
    overlay_view->answers = answers_A;
    overlay->open(cell);
    return outcome([&] { overlay->finish(cell, true); });
  }

  // As when the cell's container replaces it: its widget and control go with it.
  void remove_cell() {
    overlay_view->opened_on.reset();
    cell_control.reset();
    cell.reset();
  }

  std::string outcome(const std::function<void()>& action_A) {
    raised.clear();
    try {
      action_A();
    } catch (const LVException::RuntimeError& error) {
      return "runtime: " + error.message();
    }
    return raised.empty() ? "nothing raised" : raised.front();
  }

  std::shared_ptr<BlockSignals> signals = std::make_shared<BlockSignals>();
  std::shared_ptr<RecordingContainer> container = make_recording_container(signals);
  std::shared_ptr<Block> cell;
  std::shared_ptr<RecordingBlockControl> cell_control;
  Calls raised;

  std::shared_ptr<EditBlockDialog> dialog = std::make_shared<EditBlockDialog>();
  std::shared_ptr<RecordingDialogView> dialog_view = std::make_shared<RecordingDialogView>(dialog);
  std::shared_ptr<EditBlockOverlay> overlay = std::make_shared<EditBlockOverlay>();
  std::shared_ptr<RecordingOverlayView> overlay_view =
      std::make_shared<RecordingOverlayView>(overlay);
};

const std::string colon_refused =
    "runtime: A spelling can't contain a colon (\":\"): Lorvane uses the colon to mark an "
    "element's kind.\n\nPlease type the spelling without it.";

const std::string too_long = "runtime: A spelling can't be longer than 256 characters.\n\nPlease "
                             "use a shorter spelling.";

const std::string hyphen_refused =
    "runtime: A spelling can't begin or end with a hyphen (\"-\") unless it marks where the "
    "element joins: after a prefix, before a suffix, or on either side of a connecting "
    "vowel.\n\nPlease type the spelling without it.";

const std::string hyphens_alone = "runtime: A spelling can't be made of hyphens (\"-\") "
                                  "alone.\n\nPlease type its letters.";

const std::string control_refused =
    "runtime: A spelling can't contain a control character, such as a tab or a line "
    "break.\n\nPlease use a spelling without one.";

TEST(BlockEditors, AnswersBecomeTheRaisedPiece) {
  using LVCore::base_kind;
  using LVCore::suffix_kind;
  struct Case {
    BlockPolicyPtr policy;
    const char* term;
    Answers answers;
    std::string expected;
  };
  const Case cases[] = {
      // Confirming untouched gives the cell's own piece, markers and all, and the share as shown.
      {simple_term_policy(),
       "act:B1$",
       {"act", base_kind, false},
       "change_element cell act:B1$ false"},
      {pivot_element_policy(),
       "act:B1$",
       {"act", base_kind, true},
       "change_element cell act:B1$ true"},
      // Blanks around the spelling go, blanks inside stay; an empty field is not refused here.
      {simple_term_policy(),
       "act:B1$",
       {" \tre act\n ", base_kind, true},
       "change_element cell re act:B1$ true"},
      {simple_term_policy(), "act:B1$", {"  ", base_kind, false}, "change_element cell :B1$ false"},
      // Another role resets the markers to that kind's defaults.
      {simple_term_policy(),
       "ness:S1$",
       {"ness", base_kind, false},
       "change_element cell ness:B false"},
      {simple_term_policy(),
       "act:B1$",
       {"act", suffix_kind, false},
       "change_element cell act:S false"},
      // Where the role is fixed, the view's role is ignored and the character stays.
      {anchor_word_policy(),
       "react:B1$",
       {"reacted", suffix_kind, false},
       "change_element cell reacted:B1$ false"},
      {target_word_policy(),
       "react:B1$",
       {"react", suffix_kind, false},
       "change_element cell react:B1$ false"},
      // A colon would come back from the clipboard as another element: refused, nothing raised.
      {simple_term_policy(), "act:B1$", {"re:act", base_kind, false}, colon_refused},
      {simple_term_policy(), "act:B1$", {" act: ", base_kind, false}, colon_refused},
      // A spelling too long to show at once: refused, nothing raised. Blanks around it count not.
      {simple_term_policy(),
       "act:B1$",
       {" " + std::string(256, 'a') + " ", base_kind, false},
       "change_element cell " + std::string(256, 'a') + ":B1$ false"},
      {simple_term_policy(), "act:B1$", {std::string(257, 'a'), base_kind, false}, too_long},
      // Control characters inside the spelling would show as boxes: refused, nothing raised.
      {simple_term_policy(), "act:B1$", {"re\tact", base_kind, false}, control_refused},
      {simple_term_policy(), "act:B1$", {"act\x7F", base_kind, false}, control_refused},
      {simple_term_policy(), "act:B1$", {"act\xC2\x85", base_kind, false}, control_refused},
      // A direction control turns the text around it: refused, nothing raised. Signs of Latin-1
      // are no controls.
      {simple_term_policy(),
       "act:B1$",
       {"\xE2\x80\xAEtca", base_kind, false},
       "runtime: A spelling can't contain U+202E, a character that changes the direction of "
       "text.\n\nPlease use a spelling without it."},
      {simple_term_policy(),
       "act:B1$",
       {"\xC2\xBD\xC2\xA0\xC2\xB0", base_kind, false},
       "change_element cell \xC2\xBD\xC2\xA0\xC2\xB0:B1$ false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " <- \"" + c.answers.typed + "\"");
    BlockEditorFixture f(c.policy, LVCore::quick_term_as_written(c.term));
    EXPECT_EQ(f.keep_in_dialog(c.answers), c.expected);
    EXPECT_EQ(f.keep_in_place(c.answers), c.expected);
  }
}

// A cell shows a prefix as "con-", so a learner types it so. A hyphen where the cells show the
// kind's join mark is that mark, taken off; any other at either end is refused, as is a text of
// hyphens alone. The kind is the one the element will have: chosen in the same edit, or the
// cell's own where the role is fixed.
TEST(BlockEditors, TypedJoinHyphensAreTheMarksTheCellsShow) {
  using LVCore::base_kind;
  using LVCore::connector_kind;
  using LVCore::prefix_kind;
  using LVCore::suffix_kind;
  using LVCore::terminator_kind;
  using LVCore::unknown_kind;
  const struct {
    const char* term;
    const char* typed;
    int role;
    std::string expected;
  } cases[] = {
      {"act:B", "con-", prefix_kind, "change_element cell con:P false"},
      {"re:P", " con - ", prefix_kind, "change_element cell con:P false"},
      {"act:B", "-ness", suffix_kind, "change_element cell ness:S false"},
      {"i:C", "-o-", connector_kind, "change_element cell o:C false"},
      {"i:C", "o-", connector_kind, "change_element cell o:C false"},
      {"i:C", "-o", connector_kind, "change_element cell o:C false"},
      // Inside a spelling a hyphen is a letter of it.
      {"act:B", "re-act", base_kind, "change_element cell re-act:B false"},
      {"re:P", "co-op-", prefix_kind, "change_element cell co-op:P false"},
      // A mark the kind is not shown with, or one more than it is.
      {"re:P", "-con", prefix_kind, hyphen_refused},
      {"ness:S", "ness-", suffix_kind, hyphen_refused},
      {"act:B", "con-", base_kind, hyphen_refused},
      {"act:B", "-act", base_kind, hyphen_refused},
      {"act:B", "con-", unknown_kind, hyphen_refused},
      {"e:T", "-e", terminator_kind, hyphen_refused},
      {"re:P", "con--", prefix_kind, hyphen_refused},
      {"i:C", "--o-", connector_kind, hyphen_refused},
      {"re:P", "-", prefix_kind, hyphens_alone},
      {"i:C", " -- ", connector_kind, hyphens_alone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " <- \"" + c.typed + "\"");
    BlockEditorFixture f(simple_term_policy(), LVCore::quick_term_as_written(c.term));
    EXPECT_EQ(f.keep_in_dialog({c.typed, c.role, false}), c.expected);
    EXPECT_EQ(f.keep_in_place({c.typed, c.role, false}), c.expected);
  }
  // Where the role is fixed, the cell's kind decides, whatever the view answers.
  BlockEditorFixture word(anchor_word_policy(), LVCore::quick_term_as_written("react:B"));
  EXPECT_EQ(word.keep_in_dialog({"react-", prefix_kind, false}), hyphen_refused);
  EXPECT_EQ(word.keep_in_place({"react-", prefix_kind, false}), hyphen_refused);
}

TEST(BlockEditors, ViewsAreFilledFromTheCellsPolicy) {
  struct Case {
    BlockPolicyPtr policy;
    const char* term;
    std::string title;
    std::string share;
    std::string role;
  };
  const Case cases[] = {
      {anchor_word_policy(), "react:B", "Edit Specimen Word", "set share false false",
       "set role 2 false"},
      {target_word_policy(), "react:B", "Edit Word Sum Result", "set share false false",
       "set role 2 false"},
      {pivot_element_policy(), "act:B", "Edit Working Base", "set share true false",
       "set role 2 true"},
      {simple_term_policy(), "re:P", "Edit Cell", "set share false true", "set role 1 true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    BlockEditorFixture f(c.policy, LVCore::quick_term_as_written(c.term));
    f.dialog_view->confirm = false;
    f.dialog->edit(f.cell);
    const std::string spelling = "set spelling " + LVCore::quick_piece(c.term).lemma_form();
    EXPECT_EQ(f.dialog_view->calls,
              (Calls{"set title " + c.title, c.share, spelling, c.role, "run modal"}));

    f.overlay->open(f.cell);
    EXPECT_EQ(f.overlay_view->calls, (Calls{"confirm unfinished changes", "open on block", c.share,
                                            spelling, c.role, "update layout"}));
    EXPECT_EQ(f.overlay_view->opened_on, f.cell_control);
  }
}

TEST(BlockEditors, ViewsAreReadInTheOrderSpellingRoleShare) {
  BlockEditorFixture f(simple_term_policy(), LVCore::quick_term_as_written("act:B"));
  f.keep_in_dialog({"act", LVCore::suffix_kind, true});
  EXPECT_EQ(f.dialog_view->calls,
            (Calls{"set title Edit Cell", "set share false true", "set spelling act",
                   "set role 2 true", "run modal", "spelling", "role index", "share"}));

  // Without a role to set, the role is not asked.
  BlockEditorFixture fixed(anchor_word_policy(), LVCore::quick_term_as_written("act:B"));
  fixed.overlay->open(fixed.cell);
  fixed.overlay_view->calls.clear();
  fixed.overlay->finish(fixed.cell, true);
  EXPECT_EQ(fixed.overlay_view->calls, (Calls{"spelling", "share", "close"}));
}

TEST(EditBlockDialog, CancelOrAGoneCellRaisesNothing) {
  {
    BlockEditorFixture f(simple_term_policy(), LVCore::quick_term_as_written("act:B"));
    f.dialog_view->confirm = false;
    EXPECT_EQ(f.keep_in_dialog({"react", 2, true}), "nothing raised");
    EXPECT_EQ(f.dialog_view->calls.back(), "run modal");
  }
  {
    // Gone while the dialog is showing: it closes normally and nothing is read or raised.
    BlockEditorFixture f(simple_term_policy(), LVCore::quick_term_as_written("act:B"));
    f.dialog_view->while_shown = [&] { f.remove_cell(); };
    const std::weak_ptr<Block> cell = f.cell;
    EXPECT_EQ(f.outcome([&] { f.dialog->edit(cell); }), "nothing raised");
    EXPECT_EQ(f.dialog_view->calls.back(), "run modal");
  }
  {
    // Gone before the dialog opens: it does not open on the previous cell's state.
    BlockEditorFixture f(simple_term_policy(), LVCore::quick_term_as_written("act:B"));
    f.dialog->edit(f.cell);
    f.dialog_view->calls.clear();
    const std::weak_ptr<Block> gone = f.container->make_cell(simple_term_policy());
    EXPECT_EQ(f.outcome([&] { f.dialog->edit(gone); }), "nothing raised");
    EXPECT_TRUE(f.dialog_view->calls.empty());
    EXPECT_EQ(f.dialog->spelling(), "act");
  }
}

TEST(BlockEditors, WithoutAViewTheyFailAndShowNothing) {
  BlockEditorFixture f(simple_term_policy(), LVCore::quick_term_as_written("act:B"));
  const auto dialog = std::make_shared<EditBlockDialog>();
  const auto overlay = std::make_shared<EditBlockOverlay>();
  const std::string no_view = "src/UserLogic/ControlOf: result is null!";
  EXPECT_EQ(error_of([&] { dialog->edit(f.cell); }), no_view);
  EXPECT_EQ(error_of([&] { overlay->open(f.cell); }), no_view);
  EXPECT_EQ(error_of([&] { overlay->finish(f.cell, false); }), no_view);

  // A cell without a control cannot have the editor laid over it.
  const auto bare = f.container->make_cell(simple_term_policy());
  EXPECT_EQ(error_of([&] { f.overlay->open(bare); }), no_view);
  EXPECT_EQ(f.overlay_view->calls, (Calls{"confirm unfinished changes"}));
}

TEST(BlockEditors, FailuresOfTheChangeHandlerPassOn) {
  BlockEditorFixture f(simple_term_policy(), LVCore::quick_term_as_written("act:B"));
  f.signals->change_element.connect(
      [](CellRef, const LVCore::Piece&, bool) { throw LVException::RuntimeError("refused"); });
  EXPECT_EQ(f.keep_in_dialog({"react", 2, false}), "runtime: refused");
  // The editor stays open with the user's answers.
  EXPECT_EQ(f.keep_in_place({"react", 2, false}), "runtime: refused");
  EXPECT_EQ(f.overlay_view->calls.back(), "share");
}

TEST(EditBlockOverlay, FinishingClosesWhetherOrNotAnythingIsKept) {
  BlockEditorFixture f(simple_term_policy(), LVCore::quick_term_as_written("act:B"));
  f.overlay->open(f.cell);
  f.overlay_view->calls.clear();
  EXPECT_EQ(f.outcome([&] { f.overlay->finish(f.cell, false); }), "nothing raised");
  EXPECT_EQ(f.overlay_view->calls, (Calls{"close"}));

  // A cell removed between opening and finishing.
  f.overlay->open(f.cell);
  f.overlay_view->calls.clear();
  const std::weak_ptr<Block> cell = f.cell;
  f.remove_cell();
  EXPECT_EQ(f.outcome([&] { f.overlay->finish(cell, true); }), "nothing raised");
  EXPECT_EQ(f.overlay_view->calls, (Calls{"close"}));

  // A refused spelling keeps the editor open, so the user can mend it.
  BlockEditorFixture g(simple_term_policy(), LVCore::quick_term_as_written("act:B"));
  EXPECT_EQ(g.keep_in_place({"a:b", 2, false}), colon_refused);
  EXPECT_NE(g.overlay_view->calls.back(), "close");
}

TEST(EditBlockOverlay, AnOpenEditIsSettledBeforeAnotherOpens) {
  BlockEditorFixture f(simple_term_policy(), LVCore::quick_term_as_written("act:B"));
  const auto second =
      f.container->make_cell(simple_term_policy(), LVCore::quick_term_as_written("ness:S"));
  const auto second_control = std::make_shared<RecordingBlockControl>(second);
  second->attach_control(second_control);
  f.overlay->open(f.cell);

  // The view settles the open edit by finishing it, then answers that the new cell waits.
  f.overlay_view->free_to_open = false;
  f.overlay_view->calls.clear();
  f.signals->edit_in_place.connect([&](CellRef cell_A) { f.overlay->open(cell_A); });
  f.overlay_view->answers = {"react", 2, false};
  f.raised.clear();
  f.overlay->finish(f.cell, true);
  f.signals->edit_in_place(second);
  EXPECT_EQ(f.raised, (Calls{"change_element cell react:B false"}));
  EXPECT_EQ(f.overlay_view->calls,
            (Calls{"spelling", "role index", "share", "close", "confirm unfinished changes"}));
  EXPECT_EQ(f.overlay->spelling(), "act");
  EXPECT_EQ(f.overlay_view->opened_on, f.cell_control);

  // Asked again, it opens on the second cell.
  f.overlay_view->free_to_open = true;
  f.signals->edit_in_place(second);
  EXPECT_EQ(f.overlay->spelling(), "ness");
  EXPECT_EQ(f.overlay_view->opened_on, second_control);

  // A cell gone by the time the view is free opens nothing.
  f.overlay_view->calls.clear();
  const std::weak_ptr<Block> gone = f.container->make_cell(simple_term_policy());
  f.overlay->open(gone);
  EXPECT_EQ(f.overlay_view->calls, (Calls{"confirm unfinished changes"}));
}

// Before a request reads or replaces the investigation, an open edit ends as Enter would: kept when
// its answers differ from the cell, else only closed; with no edit open nothing is asked.
TEST(EditBlockOverlay, EndsAnOpenEditAsEnterWould) {
  struct Case {
    bool open, changed;
    bool holds_changes;
    Calls calls;
  };
  const Case cases[] = {
      {false, true, false, {"is open"}},
      {true, false, false, {"is open", "has changes", "finish"}},
      {true, true, true, {"is open", "has changes", "finish keeping"}},
  };
  for (const Case& c : cases) {
    BlockEditorFixture f(simple_term_policy(), LVCore::quick_term_as_written("act:B"));
    if (c.open)
      f.overlay->open(f.cell);
    f.overlay_view->changed = c.changed;
    EXPECT_EQ(f.overlay->holds_changes(), c.holds_changes) << c.open << c.changed;
    f.overlay_view->calls.clear();
    f.overlay->end_edit();
    EXPECT_EQ(f.overlay_view->calls, c.calls) << c.open << c.changed;
  }
  // Without a view there is no edit to end.
  const auto overlay = std::make_shared<EditBlockOverlay>();
  EXPECT_FALSE(overlay->holds_changes());
  overlay->end_edit();
}

} // namespace

} // namespace lvtest_file::block_editor_test
