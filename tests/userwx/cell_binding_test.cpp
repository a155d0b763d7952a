// Binding a toolkit control to its model: one live control per model, a control that goes away
// frees its model, and a control whose window has gone fails instead of drawing on it.
#include "src/UserLogic/ControlOf.h"
#include "src/UserWx/ControlWxOf.h"
#include "tests/userlogic/test_support.h"
#include "tests/userwx/cell_bench.h"

#include <gtest/gtest.h>

#include <wx/panel.h>

#include <memory>
#include <string>

namespace lvtest_file::cell_binding_test {

namespace {

using LVUserLogicTest::error_of;

// Compared with the whole of what error_of returns, so a reworded message fails these tests.
const std::string second_control = "Tried to attach more than one control to mirror.";
const std::string no_graphic = "src/UserWx/ControlWxOf: graphic_M is null!";

// Adds nothing of its own: control() and update_control(), which the tests call on it, come from
// the base.
class Gauge : public LVUserLogic::HasBasicControlOf<LVUserLogic::BasicControl> {};

class GaugeControl : public LVUserLogic::BasicControlOf<Gauge> {
public:
  using BasicControlOf::BasicControlOf;
};

// Shows its model on its panel's label, and counts how many of its kind are alive.
class GaugeControlWx : public GaugeControl,
                       public LVUserWx::ControlWxOf<GaugeControlWx, Gauge, wxPanel> {
public:
  GaugeControlWx(const std::shared_ptr<Gauge>& model_A, wxPanel* panel_A)
      : GaugeControl(model_A), ControlWxOf(panel_A) {
    // Runs only once both bases are built, so a control whose base constructor throws is neither
    // counted here nor taken off by the destructor.
    ++alive;
  }
  ~GaugeControlWx() override { --alive; }

  // The fixed text shows that an update reached this panel; graphic() is what throws no_graphic
  // once the window has gone.
  void update() override { graphic().SetLabel("shown"); }

  // Shared by all the tests in the process, so the exact counts they expect hold only while each
  // test lets go of its controls.
  static inline int alive = 0;
};

using Binding = lvtest::CellBench;

TEST_F(Binding, AModelTakesOneLiveControlAndANewOneOnlyWhenTheFirstHasGone) {
  auto gauge = std::make_shared<Gauge>();
  // The frame owns the panel and deletes it with its other children, so the test never does.
  auto* panel = new wxPanel(frame);
  auto first = GaugeControlWx::create(gauge, panel);

  EXPECT_EQ(error_of([&] { GaugeControlWx::create(gauge, panel); }), second_control);
  EXPECT_EQ(GaugeControlWx::alive, 1) << "the refused control is not kept";
  EXPECT_EQ(gauge->control().get(), first.get());

  // Drops the last owner. The model's own link must not keep the control alive, or the next create
  // would be refused like the one above.
  first.reset();
  const auto second = GaugeControlWx::create(gauge, panel);
  gauge->update_control();
  EXPECT_EQ(panel->GetLabel(), "shown");
  EXPECT_EQ(gauge->control().get(), second.get());
}

TEST_F(Binding, OnlyTheModelsOwnControlMayLeaveIt) {
  auto gauge = std::make_shared<Gauge>();
  auto* panel = new wxPanel(frame);
  const auto own = GaugeControlWx::create(gauge, panel);
  // Built without create, so it has gauge as its model but is not attached to it.
  const auto stranger = std::make_shared<GaugeControlWx>(gauge, panel);

  // Two controls count as the same when neither orders before the other; own and stranger differ,
  // so one comparison is true and the check fails.
  EXPECT_EQ(error_of([&] { GaugeControlWx::detach(stranger); }),
            "src/UserLogic/ControlOf: !(control_A < control_M) && !(control_M < control_A) "
            "failed!");
  EXPECT_EQ(gauge->control().get(), own.get());

  // Detaching is enough to free the model: own is still alive when stranger takes its place.
  GaugeControlWx::detach(own);
  EXPECT_EQ(error_of([&] { gauge->control(); }), "src/UserLogic/ControlOf: result is null!");
  EXPECT_EQ(error_of([&] { GaugeControlWx::attach(stranger); }), "nothing thrown");

  const auto without_model = std::make_shared<GaugeControlWx>(nullptr, panel);
  EXPECT_EQ(error_of([&] { GaugeControlWx::detach(without_model); }), "nothing thrown");
}

TEST_F(Binding, AControlWithoutItsWindowFailsAndCanStillGo) {
  auto gauge = std::make_shared<Gauge>();
  auto control = GaugeControlWx::create(gauge, new wxPanel(frame));
  control->release_graphic();
  EXPECT_EQ(error_of([&] { gauge->update_control(); }), no_graphic);
  control.reset();
  EXPECT_EQ(GaugeControlWx::alive, 0);

  // The control before has gone, so the model is free and the error is the missing window, not
  // second_control. The temporary pointer keeps the new control alive through update().
  EXPECT_EQ(error_of([&] { GaugeControlWx::create(gauge, nullptr)->update(); }), no_graphic);
}

TEST_F(Binding, ACellsControlOutlivingItsPanelFailsInsteadOfDrawing) {
  auto cell = make_cell("act:B");
  const auto control = cell.control;
  // A model or an editor may still hold the control when its container clears the panel.
  cell.panel->Destroy();
  // From here the local control is the test's only hold on it, and set_term still reaches it
  // through the block.
  cell.control.reset();
  EXPECT_EQ(error_of([&] { cell.block->set_term(LVCore::quick_term_as_written("re:P")); }),
            no_graphic);

  auto again = make_cell("act:B");
  auto* spare = new BlockWx;
  spare->Create(frame);
  EXPECT_EQ(error_of([&] { LVUserWx::BlockControlWx::create(again.block, spare); }),
            second_control);
  // Unlike GaugeControlWx, which is built above with a null model, this control refuses a null
  // block by name.
  EXPECT_EQ(error_of([&] { LVUserWx::BlockControlWx::create(nullptr, again.panel); }),
            "src/UserWx/BlockControlWx: block_A is null!");
}

} // namespace

} // namespace lvtest_file::cell_binding_test
