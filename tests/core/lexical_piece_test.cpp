/*
 * Checks how lexical pieces share groups: copies, assignments and joins put pieces into one group,
 * and its members must agree on a kind. Most tests read a group through counts(), which gives the
 * members, those of known kind, and the group's kind, and compare it after each change. Refused
 * changes must leave piece and group as they were. Membership follows the lifetime of the pieces,
 * so the inner scopes and the order of the statements are part of what is tested.
 */
#include "src/Core/LexicalPiece.h"

#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace lvtest_file::lexical_piece_test {

namespace {

using namespace LVCore;

struct Counts {
  int members, known;
  ElementKind kind;
  bool operator==(const Counts&) const = default;
};

Counts counts(const LexicalPiece& piece_A) {
  const auto& group = *piece_A.group();
  return {group.member_count(), group.known_count(), group.kind()};
}

std::shared_ptr<const LexicalItem> item(ElementKind kind_A) {
  return std::make_shared<const LexicalItem>("item", kind_A);
}

// GoogleTest finds this through the namespace of Counts, so it must stay beside that type; a
// failed comparison then prints the three values instead of raw bytes.
void PrintTo(const Counts& c, std::ostream* out) {
  *out << "{" << c.members << ", " << c.known << ", " << c.kind << "}";
}

TEST(LexicalPiece, GroupsCountTheirMembers) {
  const LexicalPiece blank;
  EXPECT_TRUE(blank.is_blank());
  EXPECT_EQ(counts(blank), (Counts{1, 0, 0}));

  const LexicalPiece base(quick_piece("act:B"));
  {
    // The copy enters base's group, so both counts rise to 2; when the scope ends its destructor
    // takes it out and they fall back to 1.
    const LexicalPiece copy(base);
    EXPECT_EQ(copy.group(), base.group());
    EXPECT_EQ(counts(base), (Counts{2, 2, base_kind}));
  }
  EXPECT_EQ(counts(base), (Counts{1, 1, base_kind}));
  {
    const LexicalPiece unknown(quick_piece("act"), base.group());
    EXPECT_EQ(counts(base), (Counts{2, 1, base_kind}));
  }
  EXPECT_EQ(counts(base), (Counts{1, 1, base_kind}));

  // Assignment keeps the object and moves it into the other's group.
  LexicalPiece target(quick_piece("un:P"));
  // The copied pointer keeps the group alive after target leaves it, so that its emptied state can
  // still be read.
  const auto old_group = target.group();
  target = base;
  EXPECT_EQ(target.group(), base.group());
  EXPECT_EQ(counts(base), (Counts{2, 2, base_kind}));
  EXPECT_EQ(old_group->member_count(), 0);
  EXPECT_EQ(old_group->kind(), unknown_kind);
}

TEST(LexicalPiece, SetPieceKeepsTheGroupToOneKind) {
  const auto first = make_lexical_piece(quick_piece("act:B"));
  const LexicalPiece second(*first);
  // second still holds the group to the base kind, so a suffix is refused and the old spelling
  // stays.
  EXPECT_FALSE(first->set_piece(quick_piece("ion:S")));
  EXPECT_EQ(first->spelling(), "act");
  // Giving up the kind is allowed: first stays a member but is no longer counted as known, which
  // gives 2 and 1.
  EXPECT_TRUE(first->set_piece(quick_piece("act")));
  EXPECT_EQ(counts(second), (Counts{2, 1, base_kind}));
  EXPECT_TRUE(first->set_piece(quick_piece("react:B")));
  EXPECT_EQ(counts(second), (Counts{2, 2, base_kind}));

  // The only member with a known kind may change kind, and the group follows it.
  LexicalPiece base(quick_piece("act:B"));
  const LexicalPiece unknown(quick_piece("act"), base.group());
  EXPECT_TRUE(base.set_piece(quick_piece("ion:S")));
  EXPECT_EQ(counts(base), (Counts{2, 1, suffix_kind}));

  // With no other known member, the item's kind rules.
  LexicalPiece itemised(quick_piece("act"), item(base_kind));
  EXPECT_FALSE(itemised.set_piece(quick_piece("un:P")));
  EXPECT_TRUE(itemised.set_piece(quick_piece("act:B")));
}

TEST(LexicalPiece, JoinGroup) {
  const LexicalPiece suffix(quick_piece("ion:S"));
  LexicalPiece unknown(quick_piece("ion"));
  EXPECT_TRUE(unknown.join_group(suffix.group()));
  EXPECT_EQ(counts(suffix), (Counts{2, 1, suffix_kind}));
  EXPECT_TRUE(unknown.join_group(suffix.group())); // already there: nothing changes
  EXPECT_EQ(counts(suffix), (Counts{2, 1, suffix_kind}));

  LexicalPiece prefix(quick_piece("un:P"));
  const auto own_group = prefix.group();
  EXPECT_FALSE(prefix.join_group(suffix.group()));
  EXPECT_EQ(prefix.group(), own_group);

  const LexicalPiece holds_prefix_item(quick_piece("un"), item(prefix_kind));
  const LexicalPiece holds_base_item(quick_piece("un"), item(base_kind));
  // kind() speaks for the members alone, while effective_kind() falls back on the item. Joining
  // goes by the latter: a prefix may enter the group with the prefix item, but not the one with
  // the base item.
  EXPECT_EQ(holds_prefix_item.group()->kind(), unknown_kind);
  EXPECT_EQ(holds_prefix_item.group()->effective_kind(), prefix_kind);
  EXPECT_TRUE(prefix.join_group(holds_prefix_item.group()));
  EXPECT_FALSE(LexicalPiece(quick_piece("un:P")).join_group(holds_base_item.group()));

  // A null group raises an exception instead of returning false. Only the two ends of the message
  // are compared, so the text between the brackets may change.
  try {
    prefix.join_group(nullptr);
    ADD_FAILURE() << "joined no group";
  } catch (const LVException::LogicError& error) {
    EXPECT_TRUE(error.message().starts_with("src/Core/LexicalPiece ["));
    EXPECT_TRUE(error.message().ends_with("] group_A is null!"));
  }
  EXPECT_EQ(prefix.group(), holds_prefix_item.group());
}

TEST(LexicalPiece, ConstructorsRefuseDisagreeingKinds) {
  const char* message =
      "A morphological element type doesn't match the corresponding lexical item.";
  const LexicalPiece suffix(quick_piece("ion:S"));
  // The first attempt clashes with an item, the second with a group; both constructors must give
  // the same message.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (attempt == 0)
        LexicalPiece(quick_piece("un:P"), item(suffix_kind));
      else
        LexicalPiece(quick_piece("un:P"), suffix.group());
      ADD_FAILURE() << "made";
    } catch (const LVException::LogicError& error) {
      EXPECT_EQ(error.message(), message);
    }
  }
  // The failed construction must leave no member behind in the group it was offered.
  EXPECT_EQ(counts(suffix), (Counts{1, 1, suffix_kind}));
  EXPECT_THROW(LexicalPiece(quick_piece("un:P"), std::shared_ptr<LexicalPiece::Group>()),
               LVException::LogicError);
}

TEST(LexicalPiece, ItemsSeparateClearAndSwap) {
  LexicalPiece piece(quick_piece("act:B"));
  const LexicalPiece partner(piece);
  // partner holds the group to the base kind, so a suffix item moves nobody. An agreeing item
  // takes piece alone into another group and leaves partner behind.
  EXPECT_FALSE(piece.set_lexical_item(item(suffix_kind)));
  EXPECT_EQ(piece.group(), partner.group());
  EXPECT_TRUE(piece.set_lexical_item(item(base_kind)));
  EXPECT_NE(piece.group(), partner.group());
  EXPECT_EQ(counts(partner), (Counts{1, 1, base_kind}));
  ASSERT_TRUE(piece.group()->item());

  const auto copy = LexicalPiece::separate_copy(piece);
  EXPECT_EQ(*copy, piece);
  EXPECT_NE(copy->group(), piece.group());
  ASSERT_TRUE(copy->group()->item());
  EXPECT_NE(copy->group()->item(), piece.group()->item());
  EXPECT_EQ(copy->group()->item()->kind(), base_kind);

  piece.separate();
  EXPECT_FALSE(piece.group()->item());
  EXPECT_EQ(counts(piece), (Counts{1, 1, base_kind}));

  LexicalPiece other(quick_piece("ion:S"));
  const LexicalPiece other_partner(other);
  // The swap exchanges group membership along with the content, so other_partner's group still
  // counts 2 and 2.
  piece.swap(other);
  EXPECT_EQ(piece.group(), other_partner.group());
  EXPECT_EQ(counts(other_partner), (Counts{2, 2, suffix_kind}));
  EXPECT_EQ(other.spelling(), "act");

  piece.clear();
  EXPECT_TRUE(piece.is_blank());
  EXPECT_EQ(counts(piece), (Counts{1, 0, 0}));
  EXPECT_EQ(counts(other_partner), (Counts{1, 1, suffix_kind}));
}

TEST(LexicalPiece, EqualityOrderAndText) {
  EXPECT_EQ(LexicalPiece(quick_piece("make:B")), LexicalPiece(quick_piece("make:B#E")));
  EXPECT_NE(LexicalPiece(quick_piece("make:B")), LexicalPiece(quick_piece("make:U")));

  const auto un = quick_lexical_piece("un:P");
  const auto act = quick_lexical_piece("act:B");
  const auto ion = quick_lexical_piece("ion:S");
  const auto unknown = quick_lexical_piece("zzz");
  // Kind outranks spelling: zzz has no kind and comes first, then prefix, suffix and base.
  std::vector elements{act, ion, un, unknown};
  std::sort(elements.begin(), elements.end(), lexical_piece_less);
  EXPECT_EQ(elements, (std::vector{unknown, un, ion, act}));

  const auto make = quick_lexical_piece("make:B");
  const auto other_make = quick_lexical_piece("make:B");
  // Equal content still gets a strict order, so exactly one of the two comparisons holds; the test
  // doesn't depend on which.
  EXPECT_NE(lexical_piece_less(make, other_make), lexical_piece_less(other_make, make));
  EXPECT_FALSE(lexical_piece_less(make, make));
  // Letters compare by character code, so capital Z comes before small a.
  EXPECT_TRUE(lexical_piece_less(quick_lexical_piece("Z:B"), quick_lexical_piece("a:B")));
  EXPECT_TRUE(lexical_piece_less(quick_lexical_piece("run:B"), quick_lexical_piece("runner:B")));

  // quick_lexical_piece fills in markers that the text leaves open; the as-written variant
  // doesn't.
  EXPECT_EQ(lexical_piece_text(make), "make:B1E");
  EXPECT_EQ(lexical_piece_text(quick_lexical_piece_as_written("make:B")), "make:B");
  EXPECT_THROW(quick_lexical_piece("make:B:x"), LVException::LogicError);
}

} // namespace

} // namespace lvtest_file::lexical_piece_test
