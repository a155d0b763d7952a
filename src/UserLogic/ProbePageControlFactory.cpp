/*
 * Keeps controls in a map and makes one only when a page has none yet. Both control_for overloads
 * run the same template, in which the static page type picks the make_control overload to call.
 * The map is keyed by the shared pointer, so two page objects get two entries however alike they
 * are, and each entry keeps its page alive until clear.
 */
#include "src/UserLogic/ProbePageControlFactory.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbePageControl.h"

namespace LVUserLogic {

namespace {
constexpr const char* probe_page_control_factory_unit = "src/UserLogic/ProbePageControlFactory";
} // namespace

void ProbePageControlFactoryDefault::clear() {
  controls_M.clear();
}

template <class Page>
std::shared_ptr<ProbePageControl>
ProbePageControlFactoryDefault::kept_or_made(const std::shared_ptr<Page>& mirror_A) {
  LV_REQUIRE_NOT_NULL(probe_page_control_factory_unit, mirror_A);
  if (std::shared_ptr<ProbePageControl> kept = find_control(mirror_A))
    return kept;
  std::shared_ptr<ProbePageControl> made = make_control(mirror_A);
  // Stored before it is returned, so the next request finds it; a null from make_control raises
  // here and leaves no entry.
  store_control(mirror_A, made);
  return made;
}

std::shared_ptr<ProbePageControl>
ProbePageControlFactoryDefault::control_for(const std::shared_ptr<ProbeChoicePage>& mirror_A) {
  return kept_or_made(mirror_A);
}

std::shared_ptr<ProbePageControl>
ProbePageControlFactoryDefault::control_for(const std::shared_ptr<ProbeConfirmPage>& mirror_A) {
  return kept_or_made(mirror_A);
}

void ProbePageControlFactoryDefault::release(const std::shared_ptr<ProbePageControl>&) {}

std::shared_ptr<ProbePageControl>
ProbePageControlFactoryDefault::find_control(const std::shared_ptr<ProbePage>& mirror_A) const {
  const auto found = controls_M.find(mirror_A);
  return found == controls_M.end() ? nullptr : found->second;
}

void ProbePageControlFactoryDefault::store_control(
    const std::shared_ptr<ProbePage>& mirror_A, const std::shared_ptr<ProbePageControl>& page_A) {
  LV_REQUIRE_NOT_NULL(probe_page_control_factory_unit, mirror_A);
  LV_REQUIRE_NOT_NULL(probe_page_control_factory_unit, page_A);
  controls_M.insert_or_assign(mirror_A, page_A);
}

} // namespace LVUserLogic
