/*
 * Builds a live window for cell tests and turns what the cells signal into lines of text that a
 * test can compare. A test calls make_cell, which gets a block from the container, wraps it in a
 * panel and joins the two with a control. The container is built on the same signal set that the
 * recording handlers are connected to, so requests raised there end up in one list, in order.
 */
#pragma once

#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockPolicy.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "tests/userlogic/cell_support.h"
#include "tests/userwx/real_input.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest {

// A shown frame in which cells are made as the containers make them, with one signal set whose
// raises are recorded in order, as "<signal> <arguments>".
class CellBench : public testing::Test {
public:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Lorvane", wxDefaultPosition, wxSize(400, 300));
    frame->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    frame->Show();
    record_signals();
    // The tests read screen places and give real input: only once the frame holds still.
    ASSERT_TRUE(settled_on_screen(*frame));
  }
  // Runs even when the wait in SetUp fails, since the frame is assigned before it. Destroy only
  // schedules a top-level window for deletion; the idle pass carries it out, so no window is left
  // over for the next test.
  void TearDown() override {
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  // The panel is a plain pointer because its parent window owns and deletes it; the block and
  // control are shared.
  struct Cell {
    std::shared_ptr<LVUserLogic::Block> block;
    BlockWx* panel;
    std::shared_ptr<LVUserWx::BlockControlWx> control;
  };

  // A cell of the policy holding the term, shown in a new panel of the frame (or of parent_A).
  Cell make_cell(const LVUserLogic::BlockPolicyPtr& policy_A, const LVCore::WordSumTerm& term_A,
                 wxWindow* parent_A = nullptr) {
    auto block = container->make_cell(policy_A, term_A);
    auto* panel = new BlockWx;
    panel->Create(parent_A ? parent_A : frame);
    // With a parent_A of its own, the caller has to place the panel.
    if (!parent_A)
      frame->GetSizer()->Add(panel);
    auto control = LVUserWx::BlockControlWx::create(block, panel);
    return {block, panel, control};
  }
  Cell make_cell(const std::string& quick_piece_A) {
    return make_cell(LVUserLogic::simple_term_policy(),
                     LVCore::quick_term_as_written(quick_piece_A));
  }

  std::shared_ptr<LVUserLogic::BlockSignals> signals =
      std::make_shared<LVUserLogic::BlockSignals>();
  // Must stay declared after signals, which its initializer uses.
  std::shared_ptr<LVUserLogicTest::RecordingContainer> container =
      LVUserLogicTest::make_recording_container(signals);
  std::vector<std::string> raised;
  wxFrame* frame = nullptr;

private:
  // Takes a weak reference, so a cell that has already been destroyed gives "(gone)".
  static std::string term_text_of(const std::weak_ptr<LVUserLogic::Block>& cell_A) {
    const auto cell = cell_A.lock();
    return cell ? cell->current_state().term().text() : "(gone)";
  }

  void record_signals() {
    using CellRef = LVUserLogic::BlockSignals::CellRef;
    // Each handler copies this lambda and with it the fixture's pointer, so nothing may raise
    // these signals once the fixture is destroyed.
    auto note = [this](std::string text_A) { raised.push_back(std::move(text_A)); };
    signals->add_beside.connect([=](CellRef cell_A, bool before_A) {
      note("add beside " + term_text_of(cell_A) + (before_A ? " before" : " after"));
    });
    // For a term whose text is x, above_A true and box_A false record "add vertical x above cell".
    signals->add_vertical.connect([=](CellRef cell_A, bool above_A, bool box_A) {
      note("add vertical " + term_text_of(cell_A) + (above_A ? " above" : " below") +
           (box_A ? " box" : " cell"));
    });
    signals->check_cell.connect([=](CellRef cell_A) { note("check " + term_text_of(cell_A)); });
    signals->clear_cell.connect([=](CellRef cell_A) { note("clear " + term_text_of(cell_A)); });
    signals->change_element.connect(
        [=](CellRef cell_A, const LVCore::Piece& piece_A, bool share_A) {
          note("change " + term_text_of(cell_A) + " to " + LVCore::quick_piece_text(piece_A) +
               (share_A ? " shared" : " alone"));
        });
    signals->merge_duplicates.connect(
        [=](CellRef cell_A) { note("merge " + term_text_of(cell_A)); });
    signals->remove_cell.connect([=](CellRef cell_A) { note("remove " + term_text_of(cell_A)); });
    signals->drop_term.connect([=](CellRef cell_A, const LVCore::WordSumTerm& term_A) {
      note("drop " + term_A.text() + " on " + term_text_of(cell_A));
    });
    signals->edit_in_place.connect(
        [=](CellRef cell_A) { note("edit in place " + term_text_of(cell_A)); });
    signals->edit_cell.connect([=](CellRef cell_A) { note("edit " + term_text_of(cell_A)); });
  }
};

} // namespace lvtest
