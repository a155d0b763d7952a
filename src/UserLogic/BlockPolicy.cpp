/*
 * Supplies the answers that make one kind of cell differ from another: its default term, its
 * texts, its look and the edits it allows. The plain kinds derive from BlockPolicyDefault and
 * change only yes/no answers, while the specimen word, the target word and the working element
 * derive from OwnPolicy and bring their own texts, emphasis and style. Each getter goes through
 * single_instance, so cells of one kind share one object. The policies have no data members; what
 * is kept between calls are function-local statics, namely the instances and the texts of the
 * default terms.
 */
#include "src/UserLogic/BlockPolicy.h"

#include "src/Core/PieceCharacter.h"
#include "src/Session/SessionState.h"

#include <boost/format.hpp>

namespace LVUserLogic {

namespace {

// The role_name switches return this for a kind they do not list, rather than raising an error.
const char* const unexpected_role = "unexpected role!";

// A term is blank while its element has no spelling.
int blank_or(const LVCore::WordSumTerm& term_A, int style_A) {
  // Being blank outranks the style asked for: blank_or(term, 3) gives 0 while the term is blank
  // and 3 once it has a spelling.
  return term_A.is_blank() ? 0 : style_A;
}

// Only a base gets the larger style 2; the other kinds, unknown included, get 1.
int by_kind(const LVCore::WordSumTerm& term_A) {
  return term_A.kind() == LVCore::base_kind ? 2 : 1;
}

// The answers of plain element cells; the kinds below it differ only in some yes/no answers.
class BlockPolicyDefault : public BlockPolicy {
public:
  LVCore::WordSumTerm default_term() const override { return LVCore::WordSumTerm(); }
  std::string empty_text(LVCore::ElementKind) const override { return {}; }
  bool can_set_role() const override { return true; }
  bool can_set_sharing() const override { return true; }
  bool is_editable() const override { return true; }
  bool changes_through_container() const override { return true; }
  bool links_element() const override { return true; }
  bool shares_edits() const override { return false; }
  std::string description(const LVCore::WordSumTerm& term_A) const override {
    if (term_A.kind() == LVCore::unknown_kind)
      return "unknown type - try to decide if it's a prefix, base or suffix";
    return LVCore::element_kind_name(term_A.kind());
  }
  // One held default term serves all the plain kinds: their default terms are alike.
  bool is_default_term(const LVCore::WordSumTerm& term_A) const override {
    // Built on the first call and kept from then on. default_term is virtual, so a derived class
    // that overrides it must override this method too, or its terms would be compared with a text
    // shared with the other plain kinds.
    static const std::string held = default_term().text();
    // Texts are compared, not element objects: default_term makes a new element on every call, so
    // a comparison by identity would never match.
    return term_A.text() == held;
  }
  bool is_word() const override { return false; }
  std::string role_name(const LVCore::ElementKind& kind_A) const override {
    switch (kind_A) {
    case LVCore::unknown_kind: return "unknown type";
    case LVCore::prefix_kind: return "prefix";
    case LVCore::base_kind: return "base";
    case LVCore::connector_kind: return "connecting vowel";
    case LVCore::suffix_kind: return "suffix";
    default: return unexpected_role;
    }
  }
  int emphasis(const LVCore::WordSumTerm&) const override { return 0; }
  // There is no blank_or here, so a blank plain cell keeps the style of its kind, 2 for a base and
  // 1 otherwise, and never gets the placeholder style 0.
  int style(const LVCore::WordSumTerm& term_A) const override { return by_kind(term_A); }
  std::string title(const LVCore::WordSumTerm&) const override { return {}; }
};

// Takes the defaults unchanged: the cell is open to every edit, and a change stays with this cell
// unless the user chooses to share it.
class SimpleTermPolicy : public BlockPolicyDefault {};

// Refuses the edits but keeps links_element true from the defaults, so a copy or drag of a fixed
// cell still carries the element object itself.
class FixedBlockPolicy : public BlockPolicyDefault {
public:
  bool can_set_role() const override { return false; }
  bool can_set_sharing() const override { return false; }
  bool is_editable() const override { return false; }
  bool changes_through_container() const override { return false; }
};

// shares_edits is true while can_set_sharing is false, so a change reaches every place that holds
// the element and the editors offer no way to limit it.
class GalleryBlockPolicy : public BlockPolicyDefault {
public:
  bool can_set_sharing() const override { return false; }
  bool changes_through_container() const override { return false; }
  bool shares_edits() const override { return true; }
};

// Has the refusals of FixedBlockPolicy and also turns links_element off, so a copy or drag does
// not carry the element object.
class ReferenceTermPolicy : public BlockPolicyDefault {
public:
  bool can_set_role() const override { return false; }
  bool can_set_sharing() const override { return false; }
  bool is_editable() const override { return false; }
  bool changes_through_container() const override { return false; }
  bool links_element() const override { return false; }
};

// The three word and working-element kinds answer everything themselves; only their fixed
// yes/no answers are shared here.
class OwnPolicy : public BlockPolicy {
public:
  // As no choice of sharing is offered, the shares_edits answer of each derived class is final:
  // false for the two word kinds, true for the working element.
  bool can_set_sharing() const override { return false; }
  bool is_editable() const override { return true; }
  bool changes_through_container() const override { return false; }
  bool links_element() const override { return false; }
};

class AnchorWordPolicy : public OwnPolicy {
public:
  LVCore::WordSumTerm default_term() const override {
    return LVCore::WordSumTerm(LVSession::make_default_anchor_word());
  }
  std::string empty_text(LVCore::ElementKind) const override { return "START HERE!"; }
  bool can_set_role() const override { return false; }
  bool shares_edits() const override { return false; }
  std::string description(const LVCore::WordSumTerm&) const override {
    return "specimen word - your starting point for investigation";
  }
  bool is_default_term(const LVCore::WordSumTerm& term_A) const override {
    // Each class below OwnPolicy holds a static text of its own, because each default term comes
    // from a different LVSession function.
    static const std::string held = default_term().text();
    return term_A.text() == held;
  }
  bool is_word() const override { return true; }
  std::string role_name(const LVCore::ElementKind&) const override { return "specimen word"; }
  int emphasis(const LVCore::WordSumTerm&) const override { return 1; }
  // The element's kind plays no part in a word's style: 2 with a spelling, 0 while blank.
  int style(const LVCore::WordSumTerm& term_A) const override { return blank_or(term_A, 2); }
  std::string title(const LVCore::WordSumTerm&) const override { return "Specimen Word"; }
};

// Apart from its texts and default term, this differs from the specimen word only in look:
// emphasis 0 instead of 1, and style 3 instead of 2 once there is a spelling.
class TargetWordPolicy : public OwnPolicy {
public:
  LVCore::WordSumTerm default_term() const override {
    return LVCore::WordSumTerm(LVSession::make_default_target());
  }
  std::string empty_text(LVCore::ElementKind) const override { return "target word"; }
  bool can_set_role() const override { return false; }
  bool shares_edits() const override { return false; }
  std::string description(const LVCore::WordSumTerm&) const override {
    return "result of word sum";
  }
  bool is_default_term(const LVCore::WordSumTerm& term_A) const override {
    static const std::string held = default_term().text();
    return term_A.text() == held;
  }
  bool is_word() const override { return true; }
  std::string role_name(const LVCore::ElementKind&) const override { return "target word"; }
  int emphasis(const LVCore::WordSumTerm&) const override { return 0; }
  int style(const LVCore::WordSumTerm& term_A) const override { return blank_or(term_A, 3); }
  std::string title(const LVCore::WordSumTerm&) const override { return "Word Sum Result"; }
};

// The only kind below OwnPolicy whose role can be set, so its texts and style are worked out from
// the element's current kind on each call.
class PivotElementPolicy : public OwnPolicy {
public:
  LVCore::WordSumTerm default_term() const override {
    return LVCore::WordSumTerm(LVSession::make_default_pivot_element());
  }
  // The placeholder follows the kind: a blank element of prefix_kind shows "working prefix".
  std::string empty_text(LVCore::ElementKind kind_A) const override { return role_name(kind_A); }
  bool can_set_role() const override { return true; }
  bool shares_edits() const override { return true; }
  std::string description(const LVCore::WordSumTerm& term_A) const override {
    // The unknown kind is replaced by the word "element", so the text then reads "working element
    // - build your word family from this".
    const std::string kind = term_A.kind() == LVCore::unknown_kind
                                 ? std::string("element")
                                 : LVCore::element_kind_name(term_A.kind());
    return (boost::format("working %1% - build your word family from this") % kind).str();
  }
  bool is_default_term(const LVCore::WordSumTerm& term_A) const override {
    static const std::string held = default_term().text();
    return term_A.text() == held;
  }
  bool is_word() const override { return false; }
  std::string role_name(const LVCore::ElementKind& kind_A) const override {
    switch (kind_A) {
    case LVCore::unknown_kind: return "working element";
    case LVCore::prefix_kind: return "working prefix";
    case LVCore::base_kind: return "working base";
    case LVCore::connector_kind: return "working connector";
    case LVCore::suffix_kind: return "working suffix";
    default: return unexpected_role;
    }
  }
  int emphasis(const LVCore::WordSumTerm&) const override { return 1; }
  int style(const LVCore::WordSumTerm& term_A) const override {
    // Blankness is settled before the kind counts: a blank base gives 0, a spelled base 2 and a
    // spelled suffix 1.
    return blank_or(term_A, by_kind(term_A));
  }
  std::string title(const LVCore::WordSumTerm& term_A) const override {
    switch (term_A.kind()) {
    case LVCore::unknown_kind: return "Working Element";
    case LVCore::prefix_kind: return "Working Prefix";
    case LVCore::base_kind: return "Working Base";
    case LVCore::connector_kind: return "Working Connector";
    case LVCore::suffix_kind: return "Working Suffix";
    // An unlisted kind still gets a caption; the exclamation mark alone tells it from that of the
    // unknown kind.
    default: return "Working Element!";
    }
  }
};

// The static belongs to each instantiation, which gives one object per policy class, made on the
// first call. The object is const and has no data members, so many cells can hold it without
// affecting each other.
template <class Policy>
BlockPolicyPtr single_instance() {
  static const BlockPolicyPtr instance = std::make_shared<const Policy>();
  return instance;
}

} // namespace

BlockPolicyPtr anchor_word_policy() {
  return single_instance<AnchorWordPolicy>();
}
BlockPolicyPtr target_word_policy() {
  return single_instance<TargetWordPolicy>();
}
BlockPolicyPtr pivot_element_policy() {
  return single_instance<PivotElementPolicy>();
}
BlockPolicyPtr simple_term_policy() {
  return single_instance<SimpleTermPolicy>();
}
BlockPolicyPtr fixed_block_policy() {
  return single_instance<FixedBlockPolicy>();
}
BlockPolicyPtr gallery_block_policy() {
  return single_instance<GalleryBlockPolicy>();
}
BlockPolicyPtr reference_term_policy() {
  return single_instance<ReferenceTermPolicy>();
}

} // namespace LVUserLogic
