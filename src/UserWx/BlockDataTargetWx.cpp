#include "src/UserWx/BlockDataTargetWx.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/EnteredText.h"
#include "src/UserWx/BlockDataWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/app.h>

#include <exception>
#include <string>

namespace LVUserWx {

namespace {

constexpr const char* unit = "src/UserWx/BlockDataTargetWx";

// The program that the drag came from waits for the drop's answer: the box that says why the
// text was refused shows once the drop has ended, and outside a drag of our own.
void tell_after_the_drop(const std::string& refusal_A) {
  static const int key = 0;
  wxTheApp->CallAfter([refusal_A] {
    catch_and_report(
        [&] { run_outside_nested_loops(&key, [refusal_A] { show_error_message(refusal_A); }); });
  });
}

} // namespace

BlockDataTargetWx::BlockDataTargetWx(const std::shared_ptr<LVUserLogic::BlockControl>& controller_A)
    : wxDropTarget(new BlockDataWx), controller_M(controller_A) {
  LV_REQUIRE_NOT_NULL(unit, controller_M);
}

void BlockDataTargetWx::retarget(const std::shared_ptr<LVUserLogic::BlockControl>& controller_A) {
  controller_M = controller_A;
}

wxDragResult BlockDataTargetWx::OnData(wxCoord, wxCoord, wxDragResult suggested_A) {
  // The platform calls this from its own drop callback, which no exception may reach.
  try {
    if (!controller_M)
      return wxDragNone;
    if (!GetData()) {
      log_failure("Couldn't copy data from drag and drop.");
      return wxDragNone;
    }
    const auto* data = dynamic_cast<const BlockDataWx*>(GetDataObject());
    if (data == nullptr) {
      log_failure("Received unrecognised data in drag and drop.");
      return wxDragError;
    }
    LVCore::WordSumTerm term;
    try {
      term = data->term();
    } catch (const LVUserLogic::RefusedText& refusal) {
      // Refused as a paste or a typed text is, in a box, and the cell stays as it was.
      tell_after_the_drop(refusal.message());
      return wxDragError;
    }
    controller_M->drop_term(term);
    return suggested_A;
  } catch (const LVException::BaseException& error) {
    log_failure(error.message());
  } catch (const std::exception& error) {
    log_failure(error.what());
  } catch (...) {
    log_failure("Unknown exception.");
  }
  return wxDragError;
}

} // namespace LVUserWx
