/*
 * Keeps the pieces that stand for one element to a single element kind by counting, in a shared
 * group, the members and those of known kind. A piece enters the count with its kind() and has to
 * leave it with that same kind, so set_piece and the methods that change groups pair a
 * remove_member with an add_member. Disagreeing kinds are found before the piece or its group is
 * changed, and a refusal comes back as false or, from the constructors, as a LogicError. The free
 * functions at the end order pieces and build them from plain pieces or quick-piece text.
 */
#include "src/Core/LexicalPiece.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"

namespace LVCore {

namespace {
constexpr const char* lexical_piece_unit = "src/Core/LexicalPiece";

// An unknown kind agrees with everything: prefix against suffix disagrees, unknown against suffix
// does not.
bool kinds_disagree(ElementKind first_A, ElementKind second_A) noexcept {
  return is_known_kind(first_A) && is_known_kind(second_A) && first_A != second_A;
}

[[noreturn]] void raise_kind_mismatch() {
  throw LVException::LogicError(
      "A morphological element type doesn't match the corresponding lexical item.");
}

std::shared_ptr<LexicalPiece::Group> new_group() {
  return std::make_shared<LexicalPiece::Group>();
}

} // namespace

LexicalItem::LexicalItem(std::string text_A, ElementKind kind_A)
    : text_M(std::move(text_A)), kind_M(kind_A) {}

ElementKind LexicalPiece::Group::effective_kind() const noexcept {
  if (is_known_kind(kind_M) || !item_M)
    return kind_M;
  return item_M->kind();
}

// Makes no check of its own: callers see to it that a known kind_A matches the group's, or kind_M
// would change under members counted with the old kind.
void LexicalPiece::Group::add_member(ElementKind kind_A) noexcept {
  if (is_known_kind(kind_A)) {
    ++known_count_M;
    kind_M = kind_A;
  }
  ++member_count_M;
}

void LexicalPiece::Group::remove_member(ElementKind kind_A) noexcept {
  --member_count_M;
  // The kind lapses with the last known member. With two prefixes and one unknown piece, the first
  // prefix to leave takes the count from 2 to 1 and the kind stays; the second takes it to 0.
  if (is_known_kind(kind_A) && --known_count_M == 0)
    kind_M = unknown_kind;
}

bool LexicalPiece::Group::attach_item(std::shared_ptr<const LexicalItem> item_A) noexcept {
  // No item counts as unknown kind, so clearing is never refused.
  if (kinds_disagree(kind_M, item_A ? item_A->kind() : unknown_kind))
    return false;
  item_M = std::move(item_A);
  return true;
}

void LexicalPiece::Group::swap(Group& other_A) noexcept {
  std::swap(member_count_M, other_A.member_count_M);
  std::swap(known_count_M, other_A.known_count_M);
  std::swap(kind_M, other_A.kind_M);
  item_M.swap(other_A.item_M);
}

LexicalPiece::LexicalPiece() : group_M(new_group()) {
  group_M->add_member(kind());
}

LexicalPiece::LexicalPiece(const Piece& piece_A) : piece_M(piece_A), group_M(new_group()) {
  group_M->add_member(kind());
}

LexicalPiece::LexicalPiece(const Piece& piece_A, std::shared_ptr<const LexicalItem> item_A)
    : LexicalPiece(piece_A) {
  // Once the delegated constructor has run, a throw here runs the destructor, which leaves the
  // new group; the refused item goes with the argument.
  if (!group_M->attach_item(std::move(item_A)))
    raise_kind_mismatch();
}

LexicalPiece::LexicalPiece(const Piece& piece_A, const std::shared_ptr<Group>& group_A)
    : LexicalPiece(piece_A) {
  // As above: a refused join leaves this object in its own new group, which its destructor
  // leaves.
  if (!join_group(group_A))
    raise_kind_mismatch();
}

LexicalPiece::LexicalPiece(const LexicalPiece& other_A)
    : piece_M(other_A.piece_M), group_M(other_A.group_M) {
  // Needs no kind check, as a piece of the same kind is already a member.
  group_M->add_member(kind());
}

LexicalPiece& LexicalPiece::operator=(const LexicalPiece& other_A) {
  LexicalPiece copy(other_A);
  // The old piece and the old group pass to the copy together, so its destructor takes the right
  // kind off the right group.
  swap(copy);
  return *this;
}

LexicalPiece::~LexicalPiece() {
  group_M->remove_member(kind());
}

std::shared_ptr<LexicalPiece> LexicalPiece::separate_copy(const LexicalPiece& other_A) {
  auto copy = std::make_shared<LexicalPiece>(other_A.piece_M);
  // The answer of attach_item can be ignored: this item already agreed with the same kind in the
  // other group.
  if (const auto& item = other_A.group_M->item())
    copy->group_M->attach_item(std::make_shared<const LexicalItem>(*item));
  return copy;
}

bool LexicalPiece::set_piece(const Piece& piece_A) {
  const ElementKind old_kind = kind();
  const ElementKind new_kind = piece_A.kind();
  // The piece must not block its own change. A lone prefix gives 1 - 1 = 0 and may become a suffix
  // if the item allows it; beside a second prefix the result is 1 and the change is refused.
  const int other_known = group_M->known_count() - (is_known_kind(old_kind) ? 1 : 0);
  if (other_known > 0) {
    if (kinds_disagree(group_M->kind(), new_kind))
      return false;
  } else if (const auto& item = group_M->item()) {
    if (kinds_disagree(item->kind(), new_kind))
      return false;
  }
  // Assigned before the counts are touched, so a throw here leaves the group as it was.
  piece_M = piece_A;
  group_M->remove_member(old_kind);
  group_M->add_member(new_kind);
  return true;
}

bool LexicalPiece::join_group(const std::shared_ptr<Group>& group_A) {
  LV_REQUIRE_NOT_NULL(lexical_piece_unit, group_A);
  // The effective kind counts here: a suffix cannot join unknown pieces whose item is a prefix.
  if (kinds_disagree(kind(), group_A->effective_kind()))
    return false;
  if (group_A != group_M) {
    group_M->remove_member(kind());
    group_M = group_A;
    group_M->add_member(kind());
  }
  return true;
}

bool LexicalPiece::set_lexical_item(std::shared_ptr<const LexicalItem> item_A) {
  // The item goes into a fresh group, so former companions keep the old group and its item. On
  // refusal the fresh group is dropped and this piece has not moved.
  auto group = new_group();
  group->add_member(kind());
  if (!group->attach_item(std::move(item_A)))
    return false;
  group_M->remove_member(kind());
  group_M = std::move(group);
  return true;
}

void LexicalPiece::separate() {
  auto group = new_group();
  group->add_member(kind());
  group_M->remove_member(kind());
  group_M = std::move(group);
}

void LexicalPiece::clear() {
  auto group = new_group();
  group->add_member(unknown_kind);
  // Has to come before piece_M.clear(): kind() reads the piece, and the old group must lose the
  // kind it counted.
  group_M->remove_member(kind());
  group_M = std::move(group);
  piece_M.clear();
}

void LexicalPiece::swap(LexicalPiece& other_A) noexcept {
  piece_M.swap(other_A.piece_M);
  group_M.swap(other_A.group_M);
}

bool operator==(const LexicalPiece& first_A, const LexicalPiece& second_A) noexcept {
  return first_A.piece_M == second_A.piece_M;
}

bool lexical_piece_less(const std::shared_ptr<LexicalPiece>& first_A,
                        const std::shared_ptr<LexicalPiece>& second_A) noexcept {
  // Bases sort after every other kind.
  const auto rank = [](ElementKind kind_A) {
    return kind_A == base_kind ? element_kind_count : kind_A;
  };
  const int first_rank = rank(first_A->kind());
  const int second_rank = rank(second_A->kind());
  if (first_rank != second_rank)
    return first_rank < second_rank;
  if (const int order = first_A->piece_M.lemma_form().compare(second_A->piece_M.lemma_form());
      order != 0)
    return order < 0;
  // Compares ownership, not content, to settle ties between pieces of the same kind and lemma
  // form.
  return first_A.owner_before(second_A);
}

std::string lexical_piece_text(const std::shared_ptr<LexicalPiece>& element_A) {
  return quick_piece_text(element_A->piece());
}

std::shared_ptr<LexicalPiece> make_lexical_piece(const Piece& piece_A) {
  return std::make_shared<LexicalPiece>(piece_A);
}

std::shared_ptr<LexicalPiece> quick_lexical_piece(const std::string& text_A) {
  return make_lexical_piece(resolved_quick_piece(text_A));
}

std::shared_ptr<LexicalPiece> quick_lexical_piece_as_written(const std::string& text_A) {
  return make_lexical_piece(quick_piece(text_A));
}

} // namespace LVCore
