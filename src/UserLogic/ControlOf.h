#pragma once

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"

#include <memory>

// The binding of a model of the user logic to its one view. The view (a control) keeps its model
// alive; the model only knows its control by weak pointer and never keeps it alive, so the
// toolkit can close a view at any time and the model goes on without it. The failure messages
// call the model the "mirror" of its control.
namespace LVUserLogic {

namespace Detail {
inline constexpr const char* control_of_unit = "src/UserLogic/ControlOf";
} // namespace Detail

// The one operation a model may ask of its control: read the model and show it again.
class BasicControl {
public:
  virtual void update() = 0;

protected:
  // A control is destroyed through its own class or its ControlOf base, never through this one.
  BasicControl() = default;
  BasicControl(const BasicControl&) = default;
  BasicControl& operator=(const BasicControl&) = default;
  ~BasicControl() = default;
};

// The view side of a model of class T. The model may be empty: the abstract controls that
// derive from this test it before they read it.
template <class T>
class ControlOf {
public:
  explicit ControlOf(const std::shared_ptr<T>& model_A) : model_M(model_A) {}
  virtual ~ControlOf() = default;
  ControlOf(const ControlOf&) = delete;
  ControlOf& operator=(const ControlOf&) = delete;

  const std::shared_ptr<T>& model() const noexcept { return model_M; }

private:
  const std::shared_ptr<T> model_M;
};

template <class T>
class BasicControlOf : public BasicControl, public ControlOf<T> {
public:
  explicit BasicControlOf(const std::shared_ptr<T>& model_A) : ControlOf<T>(model_A) {}
};

// The model side: at most one live control of class C at a time. A control that has been
// destroyed no longer counts, so the toolkit may attach a new one in its place.
template <class C>
class HasControlOf {
public:
  HasControlOf(const HasControlOf&) = delete;
  HasControlOf& operator=(const HasControlOf&) = delete;

  // Raises "!control_A.expired() failed!" for an empty or dead control, and the logic error
  // "Tried to attach more than one control to mirror." while a live control is attached (the
  // same one included); either leaves the binding as it was.
  void attach_control(const std::weak_ptr<C>& control_A) {
    LV_REQUIRE(Detail::control_of_unit, !control_A.expired());
    if (!control_M.expired())
      throw LVException::LogicError("Tried to attach more than one control to mirror.");
    control_M = control_A;
  }

  // The attached control, kept alive while the caller holds it. Raises "result is null!" when
  // no live control is attached.
  std::shared_ptr<C> control() const {
    std::shared_ptr<C> result = control_M.lock();
    LV_REQUIRE_NOT_NULL(Detail::control_of_unit, result);
    return result;
  }

  // Only the attached control may be detached; any other raises and leaves it attached.
  void detach_control(const std::weak_ptr<C>& control_A) {
    if (control_A.owner_before(control_M) || control_M.owner_before(control_A))
      ::raise_located_error(Detail::control_of_unit, __LINE__,
                            "!(control_A < control_M) && !(control_M < control_A) failed!");
    control_M.reset();
  }

protected:
  HasControlOf() = default;
  ~HasControlOf() = default;

  // The attached control while it lives, else empty; never raises.
  std::shared_ptr<C> live_control() const noexcept { return control_M.lock(); }

private:
  std::weak_ptr<C> control_M;
};

// For models whose control has update: each change of what the control shows ends with
// update_control.
template <class C>
class HasBasicControlOf : public HasControlOf<C> {
public:
  // Without a live control the model changes silently; the next control attached shows the
  // model as it then is at its first update.
  void update_control() const {
    if (const std::shared_ptr<C> control = this->live_control())
      control->update();
  }

protected:
  HasBasicControlOf() = default;
  ~HasBasicControlOf() = default;
};

} // namespace LVUserLogic
