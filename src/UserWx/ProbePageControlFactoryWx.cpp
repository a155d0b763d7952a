/*
 * Builds each page control through its kind's own create, on the one stored window, and detaches
 * either kind again through their common base ProbePageControlWx.
 */
#include "src/UserWx/ProbePageControlFactoryWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserWx/ProbePageControlWx.h"

namespace LVUserWx {

namespace {
constexpr const char* probe_page_control_factory_wx_unit = "src/UserWx/ProbePageControlFactoryWx";
} // namespace

ProbePageControlFactoryWx::ProbePageControlFactoryWx(wxHtmlWindow* page_window_A) noexcept
    : page_window_M(page_window_A) {}

std::shared_ptr<LVUserLogic::ProbeChoicePageControl> ProbePageControlFactoryWx::make_control(
    const std::shared_ptr<LVUserLogic::ProbeChoicePage>& page_A) {
  return ProbeChoicePageControlWx::create(page_A, page_window_M);
}

std::shared_ptr<LVUserLogic::ProbeConfirmPageControl> ProbePageControlFactoryWx::make_control(
    const std::shared_ptr<LVUserLogic::ProbeConfirmPage>& page_A) {
  return ProbeConfirmPageControlWx::create(page_A, page_window_M);
}

void ProbePageControlFactoryWx::release(
    const std::shared_ptr<LVUserLogic::ProbePageControl>& control_A) {
  // This casts across from one base of the control to another; a foreign control or an empty
  // pointer gives null, and the check below then raises before anything is detached.
  const std::shared_ptr<ProbePageControlWx> page_wx =
      std::dynamic_pointer_cast<ProbePageControlWx>(control_A);
  LV_REQUIRE_NOT_NULL(probe_page_control_factory_wx_unit, page_wx);
  // The control is passed to itself because detaching needs its shared pointer.
  page_wx->detach_page(page_wx);
}

} // namespace LVUserWx
