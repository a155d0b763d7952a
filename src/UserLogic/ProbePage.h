#pragma once

#include "src/UserLogic/ProbeAction.h"
#include "src/UserLogic/ProbePageControlFactory.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace LVUserLogic {

// The value of the page item that the user set: a truth value for a radio item.
using ProbeItemValue = std::variant<bool, std::string>;

// One screen of the Ideas Probe dialog: one display, with what the dialog needs to move between
// screens: the key under which it keeps the page, the action Forward runs from it, a state it
// stores when the user leaves the page and hands back on return, and the page's control.
class ProbePage {
public:
  virtual ~ProbePage() = default;
  ProbePage(const ProbePage&) = delete;
  ProbePage& operator=(const ProbePage&) = delete;

  virtual bool offers_show_all() const = 0;
  // The control attached to the page, else the one the factory keeps or makes for it.
  virtual std::shared_ptr<ProbePageControl>
  page_control(ProbePageControlFactory& factory_A) const = 0;
  // What Forward runs from the page; may be empty.
  virtual std::shared_ptr<ProbeAction> action() const = 0;
  // Hands the attached control, if any, back to the factory when the page stops being current.
  virtual void release_page_control(ProbePageControlFactory& factory_A) const = 0;
  virtual std::string page_key() const = 0;
  virtual std::string title() const = 0;
  virtual void choose_option(const std::string& option_id_A,
                             const ProbeItemValue& item_value_A) = 0;
  virtual void set_show_all(bool on_A) = 0;
  // Takes back a value that saved_state gave.
  virtual void restore_state(const std::any& state_A) = 0;
  virtual bool shows_all() const = 0;
  virtual std::string label() const = 0;
  // Empty when the page has no state.
  virtual std::any saved_state() const = 0;

protected:
  ProbePage() = default;
};

// The control part of a page of class Page: the page's attached control when one lives, else
// the factory's control for this kind of page, so the factory never asks a page for its kind.
// Page provides attached_page_control() and owns the only shared pointer to itself; the maker
// hands it over through set_weak_self.
template <class Page>
class ProbePageOf : public virtual ProbePage {
public:
  std::shared_ptr<ProbePageControl>
  page_control(ProbePageControlFactory& factory_A) const override {
    if (std::shared_ptr<ProbePageControl> control = self().attached_page_control())
      return control;
    return factory_A.control_for(weak_self_M.lock());
  }

  void release_page_control(ProbePageControlFactory& factory_A) const override {
    if (std::shared_ptr<ProbePageControl> control = self().attached_page_control())
      factory_A.release(control);
  }

protected:
  ProbePageOf() = default;

  void set_weak_self(const std::shared_ptr<Page>& self_A) noexcept { weak_self_M = self_A; }

private:
  const Page& self() const noexcept { return static_cast<const Page&>(*this); }

  std::weak_ptr<Page> weak_self_M;
};

// The display part of a page: every text of the page and its show-all choice belong to the
// display, asked afresh on each call.
template <class Display>
class DisplayPageOf : public virtual ProbePage {
public:
  bool offers_show_all() const override { return display_M->offers_show_all(); }
  bool shows_all() const override { return display_M->shows_all(); }
  void set_show_all(bool on_A) override { display_M->set_show_all(on_A); }
  std::string title() const override { return display_M->title(); }
  std::string label() const override { return display_M->label(); }

  virtual std::string option_phrase() const { return display_M->option_phrase(); }
  virtual std::string intro() const { return display_M->intro(); }
  virtual std::string write_body() const { return display_M->write_body(); }
  virtual std::string footer() const { return display_M->footer(); }

  const std::shared_ptr<Display>& display() const noexcept { return display_M; }

protected:
  // The page makers refuse an empty display before they get here.
  explicit DisplayPageOf(std::shared_ptr<Display> display_A) : display_M(std::move(display_A)) {}

private:
  const std::shared_ptr<Display> display_M;
};

} // namespace LVUserLogic
