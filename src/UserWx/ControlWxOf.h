#pragma once

#include "src/Exception/LocatedError.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace LVUserWx {

// The toolkit half of a view: a control of the user logic (the first base of XControlWx, which
// holds the model X) drawn on a widget XWx. The widget belongs to the toolkit's window tree; the
// control only points at it, and after release_graphic every use of it fails instead of touching
// a window that may be gone.
//
// XControlWx derives from its abstract control first and from this class second; its constructor
// takes the model and the widget. The model knows its control only weakly, so the caller of
// create keeps the control alive (usually the widget, as its controller).
template <class XControlWx, class X, class XWx>
class ControlWxOf {
public:
  virtual ~ControlWxOf() = default;
  ControlWxOf(const ControlWxOf&) = delete;
  ControlWxOf& operator=(const ControlWxOf&) = delete;

  // Raises "graphic_M is null!" once the widget was released.
  XWx& graphic() const {
    LV_REQUIRE_NOT_NULL("src/UserWx/ControlWxOf", graphic_M);
    return *graphic_M;
  }

  bool has_graphic() const noexcept { return graphic_M != nullptr; }
  virtual void release_graphic() { graphic_M = nullptr; }

  // Makes self_A the one control of its model. A model that already has a live control raises
  // "Tried to attach more than one control to mirror." and keeps it; a control without a model
  // raises "model is null!".
  static void attach(const std::shared_ptr<XControlWx>& self_A) {
    const auto& model = self_A->model();
    LV_REQUIRE_NOT_NULL("src/UserWx/ControlWxOf", model);
    model->attach_control(mirrored(self_A));
  }

  // A new control of the model on the widget, attached to the model. When it cannot be attached,
  // the new control is gone again and the failure passes on.
  static std::shared_ptr<XControlWx> create(const std::shared_ptr<X>& model_A, XWx* graphic_A) {
    auto self = std::make_shared<XControlWx>(model_A, graphic_A);
    attach(self);
    return self;
  }

  // Frees the model for another control. Only the model's own control may leave it: any other
  // raises and changes nothing. A control without a model detaches nothing.
  static void detach(const std::shared_ptr<XControlWx>& self_A) {
    if (const auto& model = self_A->model())
      model->detach_control(mirrored(self_A));
  }

protected:
  explicit ControlWxOf(XWx* graphic_A) noexcept : graphic_M(graphic_A) {}

private:
  // The pointer as the model's mirror holds it: the abstract control, at its own place inside
  // the object.
  static auto mirrored(const std::shared_ptr<XControlWx>& self_A) {
    using Mirror = typename std::remove_cvref_t<decltype(*self_A->model())>;
    using Control = typename decltype(std::declval<Mirror&>().control())::element_type;
    return std::weak_ptr<Control>(std::static_pointer_cast<Control>(self_A));
  }

  XWx* graphic_M;
};

} // namespace LVUserWx
