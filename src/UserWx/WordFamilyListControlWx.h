#pragma once

#include "src/UserLogic/WordFamilyList.h"
#include "src/UserLogic/WordFamilyListControl.h"
#include "src/UserWx/ControlWxOf.h"

#include <memory>
#include <string>
#include <vector>

class wxSimpleHtmlListBox;

namespace LVUserWx {

// The word family on screen: one HTML line per family sum, in the family's order, so that a
// line's position is its sum's index. The main frame handles the list's clicks and commands.
class WordFamilyListControlWx
    : public LVUserLogic::WordFamilyListControl,
      public ControlWxOf<WordFamilyListControlWx, LVUserLogic::WordFamilyList,
                         wxSimpleHtmlListBox> {
public:
  WordFamilyListControlWx(const std::shared_ptr<LVUserLogic::WordFamilyList>& model_A,
                          wxSimpleHtmlListBox* list_A);
  ~WordFamilyListControlWx() override;

protected:
  void update_finished() override;
  void set_lines(const std::vector<std::string>& lines_A) override;
};

} // namespace LVUserWx
