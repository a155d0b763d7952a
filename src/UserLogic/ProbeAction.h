#pragma once

#include <list>
#include <memory>
#include <string>

namespace LVUserLogic {

// What one option of an Ideas Probe page does, and what Forward runs from a page. Actions are
// always held by shared pointer: a page remembers the chosen option by its id, and a page action
// uses the same id as the key of the page it opens, so the id must not change while the action
// lives.
class ProbeAction {
public:
  virtual ~ProbeAction() = default;
  ProbeAction(const ProbeAction&) = delete;
  ProbeAction& operator=(const ProbeAction&) = delete;

  // The text of the option (HTML).
  virtual std::string label() const = 0;
  virtual void execute() = 0;
  // A null action has nothing to run: Forward on its page only steps through the history.
  virtual bool is_null() const = 0;
  virtual int use_count() const = 0;
  virtual std::string option_id() const = 0;

protected:
  ProbeAction() = default;
};

// Shows another action under a text of its own; wrapping nothing, it is the null action.
class ProbeWrapperAction : public ProbeAction {
public:
  ProbeWrapperAction() = default;
  explicit ProbeWrapperAction(std::string text_A);
  ProbeWrapperAction(std::shared_ptr<ProbeAction> action_A, std::string text_A);

  // Always the wrapper's own text, never the wrapped action's label.
  std::string label() const override;
  void execute() override;
  bool is_null() const override;
  // Those of the wrapped action, so that a page opened through the wrapper is the page the
  // wrapped action opens and both report one count; 0 and "null_action" when nothing is wrapped.
  int use_count() const override;
  std::string option_id() const override;

private:
  std::shared_ptr<ProbeAction> action_M;
  std::string text_M;
};

// The options of a choice page, in the order the page shows them.
using ProbeActionList = std::list<std::shared_ptr<ProbeAction>>;

// The option id of an action that wraps nothing.
inline constexpr const char* null_action_id = "null_action";

std::shared_ptr<ProbeAction> make_null_action(const std::string& text_A);
std::shared_ptr<ProbeAction> make_wrapper_action(const std::shared_ptr<ProbeAction>& action_A,
                                                 const std::string& text_A);

} // namespace LVUserLogic
