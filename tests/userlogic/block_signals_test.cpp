/*
 * Checks two rules that code raising a BlockSignals signal relies on: a query signal gives exactly
 * one answer however many handlers are connected, and an exception from a handler travels back to
 * the raiser.
 */
#include "src/UserLogic/BlockSignals.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lvtest_file::block_signals_test {

namespace {

using LVUserLogic::Block;
using LVUserLogic::BlockSignals;

TEST(BlockSignals, TheMergeQueryAnswersWithItsLastHandlerAndNoWithoutOne) {
  BlockSignals signals;
  // With no handler connected the call still returns a value, false, so a raiser need not test for
  // handlers first.
  EXPECT_FALSE(signals.may_merge_duplicates(std::weak_ptr<Block>()));
  signals.may_merge_duplicates.connect([](const std::weak_ptr<Block>&) { return true; });
  EXPECT_TRUE(signals.may_merge_duplicates(std::weak_ptr<Block>()));
  signals.may_merge_duplicates.connect([](const std::weak_ptr<Block>&) { return false; });
  EXPECT_FALSE(signals.may_merge_duplicates(std::weak_ptr<Block>()));
}

TEST(BlockSignals, AFailingHandlerReachesTheRaiserAndLeavesTheSetUsable) {
  BlockSignals signals;
  std::vector<std::string> calls;
  bool fail = true;
  signals.change_element.connect(
      [&](const std::weak_ptr<Block>&, const LVCore::Piece& piece_A, bool share_A) {
        calls.push_back("first " + piece_A.lemma_form() + (share_A ? " shared" : " alone"));
        // The throw ends the round before the second handler. The first raise therefore logs only
        // "first act shared", while the second raise, with fail cleared, logs both handlers in the
        // order they were connected.
        if (fail)
          throw std::runtime_error("handler failed");
      });
  signals.change_element.connect(
      [&](const std::weak_ptr<Block>&, const LVCore::Piece&, bool) { calls.push_back("second"); });
  const LVCore::Piece piece = LVCore::quick_piece("act:B");

  EXPECT_THROW(signals.change_element(std::weak_ptr<Block>(), piece, true), std::runtime_error);
  fail = false;
  signals.change_element(std::weak_ptr<Block>(), piece, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"first act shared", "first act alone", "second"}));
}

} // namespace

} // namespace lvtest_file::block_signals_test
