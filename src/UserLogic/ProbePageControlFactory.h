#pragma once

#include <map>
#include <memory>

namespace LVUserLogic {

class ProbePage;
class ProbeChoicePage;
class ProbeConfirmPage;
class ProbePageControl;
class ProbeChoicePageControl;
class ProbeConfirmPageControl;

// Makes and keeps one control per probe page, until the dialog is shown afresh. Each page asks
// through the operation for its own kind.
class ProbePageControlFactory {
public:
  virtual ~ProbePageControlFactory() = default;
  ProbePageControlFactory(const ProbePageControlFactory&) = delete;
  ProbePageControlFactory& operator=(const ProbePageControlFactory&) = delete;

  // Forgets every page and control it keeps.
  virtual void clear() = 0;
  virtual std::shared_ptr<ProbePageControl>
  control_for(const std::shared_ptr<ProbeChoicePage>& mirror_A) = 0;
  virtual std::shared_ptr<ProbePageControl>
  control_for(const std::shared_ptr<ProbeConfirmPage>& mirror_A) = 0;
  // The dialog no longer shows the page of this control.
  virtual void release(const std::shared_ptr<ProbePageControl>& control_A) = 0;

protected:
  ProbePageControlFactory() = default;
};

// The keeping; the toolkit's factory makes the controls and lets them go.
class ProbePageControlFactoryDefault : public ProbePageControlFactory {
public:
  void clear() override;
  // The control kept for the page, else a new one from make_control, kept from then on. An empty
  // page raises "mirror_A is null!" and the toolkit is not asked.
  std::shared_ptr<ProbePageControl>
  control_for(const std::shared_ptr<ProbeChoicePage>& mirror_A) override;
  std::shared_ptr<ProbePageControl>
  control_for(const std::shared_ptr<ProbeConfirmPage>& mirror_A) override;
  // Keeps the control: the toolkit's factory detaches it from its page.
  void release(const std::shared_ptr<ProbePageControl>& control_A) override;

  virtual std::shared_ptr<ProbeChoicePageControl>
  make_control(const std::shared_ptr<ProbeChoicePage>& page_A) = 0;
  virtual std::shared_ptr<ProbeConfirmPageControl>
  make_control(const std::shared_ptr<ProbeConfirmPage>& page_A) = 0;

  // Empty when none is kept for the page.
  std::shared_ptr<ProbePageControl> find_control(const std::shared_ptr<ProbePage>& mirror_A) const;
  // Keeps the control for the page (its "mirror"), replacing any kept before. An empty page
  // raises "mirror_A is null!", an empty control "page_A is null!"; nothing is kept then.
  void store_control(const std::shared_ptr<ProbePage>& mirror_A,
                     const std::shared_ptr<ProbePageControl>& page_A);

protected:
  ProbePageControlFactoryDefault() = default;

private:
  template <class Page>
  std::shared_ptr<ProbePageControl> kept_or_made(const std::shared_ptr<Page>& mirror_A);

  // The factory owns what it keeps: the pages and their controls.
  std::map<std::shared_ptr<ProbePage>, std::shared_ptr<ProbePageControl>> controls_M;
};

} // namespace LVUserLogic
