#include "src/UserWx/BlockDataTargetWx.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserWx/BlockDataWx.h"
#include "src/UserWx/CommandRoutingWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/app.h>

#include <exception>
#include <string>

namespace LVUserWx {

namespace {

constexpr const char* block_data_target_wx_unit = "src/UserWx/BlockDataTargetWx";

} // namespace

BlockDataTargetWx::BlockDataTargetWx(const std::shared_ptr<LVUserLogic::BlockControl>& controller_A,
                                     wxWindow* cell_A)
    : wxDropTarget(new BlockDataWx), controller_M(controller_A), cell_M(cell_A) {
  LV_REQUIRE_NOT_NULL(block_data_target_wx_unit, controller_M);
}

void BlockDataTargetWx::retarget(const std::shared_ptr<LVUserLogic::BlockControl>& controller_A) {
  controller_M = controller_A;
}

wxDragResult BlockDataTargetWx::OnData(wxCoord, wxCoord, wxDragResult suggested_A) {
  return take_data([this] { return GetData(); }, suggested_A);
}

void BlockDataTargetWx::take_empty_data(const wxDataFormat& format_A) {
  take_data([&] { return GetDataObject()->SetData(format_A, 0, nullptr); }, wxDragError);
}

wxDragResult BlockDataTargetWx::take_data(const std::function<bool()>& fetch_A,
                                          wxDragResult suggested_A) {
  // The platform calls this from its own drop callback, which no exception may reach.
  try {
    if (!controller_M)
      return wxDragNone;
    if (!fetch_A()) {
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
    } catch (const LVException::RuntimeError&) {
      // Refused as a paste is, in a box, and the cell stays as it was: a text that could not be
      // typed there, or data that does not read as a cell.
      report_after_the_drop(std::current_exception());
      return wxDragError;
    }
    try {
      if (cell_M)
        CommandRouting::end_open_edit_around(*cell_M);
    } catch (...) {
      report_after_the_drop(std::current_exception());
      return wxDragNone;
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
