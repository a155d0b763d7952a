#pragma once

#include "src/Core/Piece.h"

#include <optional>
#include <string>

namespace LVUserLogic {

// One line of the reference tree: a heading, or an element with the text the tree shows for it.
class ReferenceTreeItem {
public:
  // An empty heading.
  ReferenceTreeItem() = default;
  // A heading.
  explicit ReferenceTreeItem(std::string text_A);
  // An element, shown hyphenated as it attaches: re-, -o-, -ing.
  explicit ReferenceTreeItem(const LVCore::Piece& piece_A);
  ReferenceTreeItem(const ReferenceTreeItem&) = default;
  // Copy and swap.
  ReferenceTreeItem& operator=(ReferenceTreeItem other_A) noexcept;
  void swap(ReferenceTreeItem& other_A) noexcept;

  const std::string& text() const noexcept { return text_M; }
  // Present exactly when the line is an element.
  const std::optional<LVCore::Piece>& piece() const noexcept { return piece_M; }

private:
  std::string text_M;
  std::optional<LVCore::Piece> piece_M;
};

// One line of the reference tree file, less its indentation. A line that holds a colon anywhere
// is an element in the quick-piece notation, and raises that notation's logic error when it
// breaks it; any other line is a heading, trailing blanks and all.
ReferenceTreeItem parse_reference_line(const std::string& line_A);

} // namespace LVUserLogic
