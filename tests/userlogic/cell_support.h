#pragma once

#include "kiv/dynamic_context.h"
#include "src/Session/Command.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockContainer.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockEdit.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/CommandHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace LVUserLogicTest {

using Calls = std::vector<std::string>;

// A container whose answers are set by the test and which records, in order, what it is asked.
// Its change-term command does nothing; the terms it was asked for are kept for inspection.
class RecordingContainer : public LVUserLogic::BlockContainerDefault {
public:
  explicit RecordingContainer(const std::shared_ptr<kiv::dynamic_context>& block_context_A)
      : BlockContainerDefault(block_context_A) {}

  std::shared_ptr<LVUserLogic::Block> make_cell(const LVUserLogic::BlockPolicyPtr& policy_A) {
    return std::make_shared<LVUserLogic::Block>(weak_self(), policy_A, block_context());
  }
  std::shared_ptr<LVUserLogic::Block> make_cell(const LVUserLogic::BlockPolicyPtr& policy_A,
                                                const LVCore::WordSumTerm& term_A) {
    auto cell = make_cell(policy_A);
    cell->current_state().term() = term_A;
    return cell;
  }

  bool can_add_beside(const LVUserLogic::Block&) const override { return ask("add beside"); }
  bool can_add_vertical(const LVUserLogic::Block&) const override { return ask("add vertical"); }
  bool can_clear(const LVUserLogic::Block&) const override { return ask("clear"); }
  bool can_remove(const LVUserLogic::Block&) const override { return ask("remove"); }

  std::unique_ptr<LVSession::Command>
  make_change_term_command(const LVUserLogic::Block&,
                           const LVCore::WordSumTerm& term_A) const override {
    changed_terms.push_back(term_A);
    return LVSession::make_function_command(
        "change term", [] {}, [] {});
  }

  bool answer = true;
  mutable Calls asked;
  mutable std::vector<LVCore::WordSumTerm> changed_terms;

private:
  bool ask(const std::string& question_A) const {
    asked.push_back(question_A);
    return answer;
  }
};

inline std::shared_ptr<RecordingContainer>
make_recording_container(const std::shared_ptr<LVUserLogic::BlockSignals>& signals_A =
                             std::make_shared<LVUserLogic::BlockSignals>()) {
  return std::make_shared<RecordingContainer>(LVUserLogic::make_block_context(signals_A));
}

// Records, in order, every call the cell's control receives from update.
class RecordingBlockControl : public LVUserLogic::BlockControl {
public:
  using BlockControl::BlockControl;
  Calls calls;

private:
  void end_editing() override { calls.push_back("end editing"); }
  void after_update() override { calls.push_back("after update"); }
  void refresh() override { calls.push_back("refresh"); }
  void set_detail(const std::string& text_A) override { calls.push_back("detail " + text_A); }
  void set_colour_style(int style_A) override {
    calls.push_back("colour " + std::to_string(style_A));
  }
  void set_status_text(const std::string& text_A) override { calls.push_back("status " + text_A); }
  void set_label(const std::string& text_A) override { calls.push_back("label " + text_A); }
  void set_text_style(int style_A) override {
    calls.push_back("text style " + std::to_string(style_A));
  }
  void set_wide(bool wide_A) override { calls.push_back(wide_A ? "wide" : "narrow"); }
};

// What the program does with a term dropped on a cell, for tests that follow a drop from the
// cell's view to the session: the cell's policy decides whether the change is shared.
inline void connect_drop_handler(LVUserLogic::BlockSignals& signals_A,
                                 const LVUserLogic::BlockEditContext& context_A,
                                 const LVUserLogic::CommandHandler& handler_A) {
  signals_A.drop_term.connect(
      [=](const std::weak_ptr<LVUserLogic::Block>& cell_A, const LVCore::WordSumTerm& term_A) {
        if (const auto cell = cell_A.lock())
          handler_A.execute(LVUserLogic::make_change_element_command(
              context_A, *cell, term_A.piece(), cell->current_state().policy()->shares_edits()));
      });
}

} // namespace LVUserLogicTest
