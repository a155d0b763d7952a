/*
 * Checks the link between a model and the one control that shows it. A change sets the mirror's
 * value and calls update_control, which reaches the attached control's update; that reads the
 * value back through the model and adds a line to the fixture's list. Ownership runs one way: the
 * control keeps the model alive, while the model merely observes the control, so a control can
 * vanish without being detached. The tests compare the recorded lines and the errors of attaching,
 * detaching and asking for the control.
 */
#include "src/UserLogic/ControlOf.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::control_of_test {

namespace {

using LVUserLogic::BasicControl;
using LVUserLogic::BasicControlOf;
using LVUserLogic::HasBasicControlOf;
using LVUserLogicTest::error_of;

const std::string second_control = "Tried to attach more than one control to mirror.";
const std::string expired_control = "src/UserLogic/ControlOf: !control_A.expired() failed!";
const std::string no_control = "src/UserLogic/ControlOf: result is null!";

struct Mirror : HasBasicControlOf<BasicControl> {
  void change(const std::string& value_A) {
    // Set before the control is told, because update() reads the value back from the model; in the
    // other order it would record the old one.
    value = value_A;
    update_control();
  }
  std::string value = "new";
};

// Records, in order, what the mirror showed at each update, under the control's name.
class RecordingControl : public BasicControlOf<Mirror> {
public:
  RecordingControl(const std::shared_ptr<Mirror>& mirror_A, std::string name_A,
                   std::vector<std::string>& seen_A)
      : BasicControlOf<Mirror>(mirror_A), name_M(std::move(name_A)), seen_M(seen_A) {}
  void update() override { seen_M.push_back(name_M + " shows " + model()->value); }

private:
  std::string name_M;
  std::vector<std::string>& seen_M;
};

struct ControlOfFixture {
  std::shared_ptr<RecordingControl> make_control(const std::string& name_A) {
    // Makes a control that knows the mirror, but the mirror doesn't know it until a test calls
    // attach_control.
    return std::make_shared<RecordingControl>(mirror, name_A, seen);
  }
  // Controls write here through a reference, so none may be updated after the fixture has gone.
  std::vector<std::string> seen;
  std::shared_ptr<Mirror> mirror = std::make_shared<Mirror>();
};

TEST(ControlOf, AModelUpdatesItsOneLiveControl) {
  ControlOfFixture f;
  f.mirror->change("unseen"); // no control: changes silently
  auto first = f.make_control("first");
  f.mirror->attach_control(first);
  f.mirror->change("one");
  EXPECT_EQ(f.mirror->control(), first);
  EXPECT_EQ(f.seen, (std::vector<std::string>{"first shows one"}));
}

TEST(ControlOf, ASecondControlIsRefusedOnlyWhileTheFirstLives) {
  ControlOfFixture f;
  auto first = f.make_control("first");
  auto second = f.make_control("second");
  f.mirror->attach_control(first);
  EXPECT_EQ(error_of([&] { f.mirror->attach_control(second); }), second_control);
  // Attaching the control that is already attached is refused too: a repeat is an error, not a
  // no-op.
  EXPECT_EQ(error_of([&] { f.mirror->attach_control(first); }), second_control);
  f.mirror->change("still first");

  first.reset(); // the toolkit closes the first view; nobody tells the model
  // With its only owner reset, the first control has expired, so this change leaves no line in the
  // list.
  f.mirror->change("no view");
  EXPECT_EQ(error_of([&] { f.mirror->control(); }), no_control);
  // An expired control no longer holds the place, so the second one is accepted without a detach.
  f.mirror->attach_control(second);
  f.mirror->change("second");
  EXPECT_EQ(f.seen, (std::vector<std::string>{"first shows still first", "second shows second"}));
}

TEST(ControlOf, ExpiredOrMissingControlsAreRefused) {
  ControlOfFixture f;
  // The shared pointer that make_control returns is a temporary and the only owner, so the control
  // is gone by the end of this statement.
  std::weak_ptr<RecordingControl> dead = f.make_control("dead");
  EXPECT_EQ(error_of([&] { f.mirror->attach_control(dead); }), expired_control);
  // An empty weak pointer counts as expired and gets the same message.
  EXPECT_EQ(error_of([&] { f.mirror->attach_control({}); }), expired_control);
  EXPECT_EQ(error_of([&] { f.mirror->control(); }), no_control);
  f.mirror->update_control(); // nothing to update: no error
  EXPECT_TRUE(f.seen.empty());
}

TEST(ControlOf, OnlyTheAttachedControlCanBeDetached) {
  ControlOfFixture f;
  auto attached = f.make_control("attached");
  auto other = f.make_control("other");
  f.mirror->attach_control(attached);
  // The message spells out an ownership comparison: two weak pointers are equivalent when neither
  // orders before the other, which fails for two separate controls.
  EXPECT_EQ(error_of([&] { f.mirror->detach_control(other); }),
            "src/UserLogic/ControlOf: !(control_A < control_M) && !(control_M < control_A) "
            "failed!");
  EXPECT_EQ(f.mirror->control(), attached);

  f.mirror->detach_control(attached);
  EXPECT_EQ(error_of([&] { f.mirror->control(); }), no_control);
  f.mirror->change("detached");
  // Accepted although the earlier control still lives: detaching frees the place just as expiry
  // does.
  f.mirror->attach_control(other);
  f.mirror->change("other");
  EXPECT_EQ(f.seen, (std::vector<std::string>{"other shows other"}));
}

TEST(ControlOf, TheControlKeepsItsModelAlive) {
  ControlOfFixture f;
  auto control = f.make_control("only");
  // Weak, so that the test itself doesn't keep the model alive; once the fixture's pointer is
  // reset, the control is the last owner.
  std::weak_ptr<Mirror> mirror = f.mirror;
  f.mirror->attach_control(control);
  f.mirror.reset();
  ASSERT_FALSE(mirror.expired());
  control.reset();
  EXPECT_TRUE(mirror.expired()); // the model never kept its control alive
}

} // namespace

} // namespace lvtest_file::control_of_test
