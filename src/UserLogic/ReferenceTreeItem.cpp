/*
 * Builds reference tree items from text or pieces, a colon in a line deciding between an element
 * and a heading.
 */
#include "src/UserLogic/ReferenceTreeItem.h"

#include <utility>

namespace LVUserLogic {

ReferenceTreeItem::ReferenceTreeItem(std::string text_A) : text_M(std::move(text_A)) {}

ReferenceTreeItem::ReferenceTreeItem(const LVCore::Piece& piece_A)
    : text_M(piece_A.hyphenated_spelling()), piece_M(piece_A) {}

// The by-value parameter is copied before this body runs, so a copy that throws leaves the target
// unchanged.
ReferenceTreeItem& ReferenceTreeItem::operator=(ReferenceTreeItem other_A) noexcept {
  swap(other_A);
  return *this;
}

void ReferenceTreeItem::swap(ReferenceTreeItem& other_A) noexcept {
  text_M.swap(other_A.text_M);
  piece_M.swap(other_A.piece_M);
}

ReferenceTreeItem parse_reference_line(const std::string& line_A) {
  if (line_A.find(':') != std::string::npos)
    return ReferenceTreeItem(LVCore::quick_piece(line_A));
  return ReferenceTreeItem(line_A);
}

} // namespace LVUserLogic
