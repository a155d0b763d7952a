#pragma once

#include "src/UserLogic/ControlOf.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace LVUserLogic {

class FindingsLog;
class FindingsLogSignals;

// The view of the Findings log: the document, one check box per section and a remember button
// that is enabled from the first tick that changes a section until the choices are stored.
class FindingsLogControl : public BasicControlOf<FindingsLog> {
public:
  // An empty Findings log raises "model_A is null!".
  explicit FindingsLogControl(const std::shared_ptr<FindingsLog>& model_A);
  // Shows the document, the remember button's state and the seven check boxes, then
  // update_finished.
  void update() override;
  ~FindingsLogControl() override;

  virtual void set_remember_enabled(bool enabled_A) = 0;
  virtual void update_finished() = 0;
  // The document as render_A writes it, called when the view needs the document: a view that
  // shows it only when seen need not write a long document at every refresh. render_A writes the
  // log as it is when called and lasts as long as this control.
  virtual void set_html(const std::function<std::string()>& render_A) = 0;
  virtual void set_show_check(std::size_t index_A, bool checked_A) = 0;

  // A tick on the check box of section index_A (0 to 6, else "Container index out of range.").
  // A tick to the state the section already has changes nothing.
  void set_show_flag(std::size_t index_A, bool on_A);
  // The remember button: raises the signal, then disables the button. When a handler fails the
  // failure passes on and the button stays enabled.
  void commit_show_flags();

  std::shared_ptr<FindingsLogSignals> signals() const { return signals_M; }

private:
  std::shared_ptr<FindingsLogSignals> signals_M;
  bool changed_M = false;
};

} // namespace LVUserLogic
