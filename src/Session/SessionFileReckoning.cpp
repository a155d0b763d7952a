#include "src/Session/SessionFileReckoning.h"

#include "src/Common/Matrix.h"
#include "src/Core/LetterModifier.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Session/ArchiveText.h"
#include "src/Session/SessionState.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

namespace LVSession {

namespace {

// The forms of the archive's text as the library writes them for the classes of a session,
// without indentation: every start and end tag on a line of its own, the texts between them
// escaped. Object ids ("_12") are left out of the forms and counted apart. A class is named by a
// number of two digits at most, but the element class, the third that every file names (after
// the session and the specimen word's handle), is always "2".

// An element written whole at its first handle, its spelling and role left out, and every later
// handle of it.
constexpr std::string_view whole_element =
    "<px class_id_reference=\"2\" object_id=\"_\">\n<piece>\n"
    "<lemma_form></lemma_form>\n<role></role>\n</piece>\n"
    "</px>\n";
constexpr std::string_view element_reference =
    "<px class_id_reference=\"2\" object_id_reference=\"_\"></px>\n";
// A term of a word sum without its element and ending, and one letter modifier of an ending.
constexpr std::string_view term_form = "<item>\n<element>\n</element>\n<ending>\n<count></count>\n"
                                       "<item_version>0</item_version>\n</ending>\n</item>\n";
constexpr std::string_view modifier_form = "<item>\n<kind></kind>\n<marker></marker>\n"
                                           "<removed></removed>\n<added></added>\n</item>\n";
// A word sum without its terms and result; then around it as a member of the family (an object
// of its own, one id) and as the active word sum (behind a handle, one id).
constexpr std::string_view sum_form = "<expression>\n<count></count>\n"
                                      "<item_version>1</item_version>\n</expression>\n<result>\n"
                                      "</result>\n";
constexpr std::string_view family_sum_form = "<item object_id=\"_\">\n</item>\n";
constexpr std::string_view active_sum_form =
    "<current_word_sum>\n<px class_id_reference=\"99\" object_id=\"_\">\n</px>\n"
    "</current_word_sum>\n";
// The rest of the session: the archive, which ends in an empty line, the user's name and the
// handles of the specimen word and the working element; the family (two ids); the matrix (two
// ids), with a side as a level of trees, and each tree as its cells, one item each, and its
// children, another level.
constexpr std::string_view session_form =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
    "<!DOCTYPE boost_serialization>\n"
    "<boost_serialization signature=\"serialization::archive\" version=\"99\">\n<session>\n"
    "<user></user>\n<anchor_word>\n</anchor_word>\n<pivot_element>\n</pivot_element>\n"
    "</session>\n</boost_serialization>\n\n";
constexpr std::string_view family_form =
    "<word_family>\n<px class_id_reference=\"99\" object_id=\"_\">\n"
    "<contents class_id_reference=\"99\" object_id=\"_\">\n<count></count>\n"
    "<item_version>0</item_version>\n</contents>\n</px>\n</word_family>\n";
constexpr std::string_view matrix_form =
    "<word_matrix>\n<px class_id_reference=\"99\" object_id=\"_\">\n"
    "<body class_id_reference=\"99\" object_id=\"_\">\n<pivot>\n</pivot>\n<left_sub_matrix>\n"
    "</left_sub_matrix>\n<right_sub_matrix>\n</right_sub_matrix>\n</body>\n</px>\n"
    "</word_matrix>\n";
constexpr std::string_view trees_form = "<sub_tree>\n<count></count>\n"
                                        "<item_version>0</item_version>\n</sub_tree>\n";
constexpr std::string_view tree_form = "<item>\n<first>\n<count></count>\n"
                                       "<item_version>1</item_version>\n</first>\n<second>\n"
                                       "</second>\n</item>\n";
constexpr std::string_view cell_form = "<item>\n</item>\n";

// The least text that the file gives an object of its own, an element written whole, and the
// least text around an object id, a cell that refers to an element written before; a few handles
// written once each (the specimen word, the working element, the active word sum, the family and
// its list, the matrix, its body and its pivot) may take less.
constexpr std::string_view least_object =
    "<px class_id_reference=\"2\" object_id=\"_0\">\n<piece>\n"
    "<lemma_form></lemma_form>\n<role>0</role>\n</piece>\n"
    "</px>\n";
constexpr std::string_view least_object_id =
    "<item>\n<px class_id_reference=\"2\" object_id_reference=\"_0\"></px>\n</item>\n";
constexpr std::size_t handles_written_once = 8;

constexpr std::size_t digits(std::size_t number_A) {
  std::size_t count = 1;
  for (; number_A >= 10; number_A /= 10)
    ++count;
  return count;
}

// No file that a session may be holds objects whose ids need more digits.
constexpr std::size_t most_object_id_digits =
    digits(max_session_file_size / least_object.size() + handles_written_once);

std::size_t number_size(int number_A) {
  return std::to_string(number_A).size();
}

// As the library escapes a text: the five characters that XML reserves become references.
std::size_t escaped_size(std::string_view text_A) {
  std::size_t size = text_A.size();
  for (const char character : text_A) {
    switch (character) {
    case '&': size += 4; break;
    case '<':
    case '>': size += 3; break;
    case '"':
    case '\'': size += 5; break;
    default: break;
    }
  }
  return size;
}

std::size_t element_text(const LVCore::LexicalPiece& element_A) {
  return whole_element.size() + escaped_size(element_A.spelling()) +
         number_size(static_cast<int>(element_A.kind()));
}

std::size_t ending_text(const std::list<LVCore::LetterModifier>& ending_A) {
  std::size_t size = digits(ending_A.size());
  for (const LVCore::LetterModifier& modifier : ending_A) {
    const LVCore::LetterModifier::State state = modifier.get_state();
    size += modifier_form.size() + number_size(state.kind) + escaped_size(state.marker) +
            escaped_size(state.removed) + escaped_size(state.added);
  }
  return size;
}

// The text of a word sum but for its elements, each of which is given to element_A in the order
// the file writes them: the one count of a sum's own text, for a session and for a command alike.
template <class ElementCount>
std::size_t word_sum_text(const LVCore::WordSum& sum_A, ElementCount&& element_A) {
  std::size_t size = sum_form.size() + digits(sum_A.expression().size());
  for (const LVCore::WordSumTerm& term : sum_A.expression()) {
    size += term_form.size() + ending_text(term.ending());
    element_A(term.element());
  }
  element_A(sum_A.result());
  return size;
}

// The text of a session counted as it is walked. An element is written whole once, wherever it
// is first met, and referred to everywhere else: which of its places comes first in the file
// makes no difference to the count.
class Reckoner {
public:
  void element(const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
    ++ids_M;
    if (!written_M.insert(element_A.get()).second) {
      text_M += element_reference.size();
      return;
    }
    ++objects_M;
    text_M += element_text(*element_A);
  }

  void word_sum(const LVCore::WordSum& sum_A) {
    text_M += word_sum_text(sum_A, [this](const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
      element(element_A);
    });
  }

  void session(const SessionState& state_A) {
    text_M += class_information_allowance + session_form.size() + escaped_size(state_A.user());
    element(state_A.anchor_word());
    element(state_A.pivot_element());
    text_M += active_sum_form.size();
    add_objects(1);
    word_sum(*state_A.current_word_sum());
    const LVCore::WordFamily& family = *state_A.word_family();
    // A sum of the family brings a few elements of its own, as a rule.
    written_M.reserve(4 * family.size());
    text_M += family_form.size() + digits(family.size());
    add_objects(2);
    for (const LVCore::WordSum& sum : family.word_sums()) {
      text_M += family_sum_form.size();
      add_objects(1);
      word_sum(sum);
    }
    const LVCore::WordMatrix::Body& body = state_A.word_matrix()->body();
    text_M += matrix_form.size();
    add_objects(2);
    element(body.pivot);
    side(body.left_sub_matrix);
    side(body.right_sub_matrix);
  }

  // Every id at the digits that the last object's needs.
  std::size_t size() const { return text_M + ids_M * digits(objects_M); }

private:
  void add_objects(std::size_t count_A) {
    ids_M += count_A;
    objects_M += count_A;
  }

  void side(const LVCore::MatrixForest& trees_A) {
    text_M += trees_form.size() + digits(trees_A.size());
    LVCommon::walk_forest(
        trees_A,
        [this](const LVCore::MatrixTree& tree_A) {
          text_M += tree_form.size() + digits(tree_A.value.size()) + trees_form.size() +
                    digits(tree_A.children.size());
          for (const LVCore::MatrixCell& cell : tree_A.value) {
            text_M += cell_form.size();
            element(cell);
          }
        },
        [](const LVCore::MatrixTree&) {});
  }

  std::size_t text_M = 0;
  std::size_t ids_M = 0;
  std::size_t objects_M = 0;
  std::unordered_set<const LVCore::LexicalPiece*> written_M;
};

} // namespace

std::size_t reckoned_session_file_size(const SessionState& state_A) {
  Reckoner reckoner;
  reckoner.session(state_A);
  return reckoner.size();
}

std::size_t reckoned_word_sum_bytes(const LVCore::WordSum& sum_A) {
  std::size_t elements = 0;
  const std::size_t text =
      word_sum_text(sum_A, [&elements](const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
        elements += element_text(*element_A) + most_object_id_digits;
      });
  return std::max(family_sum_form.size(), active_sum_form.size()) + most_object_id_digits + text +
         elements;
}

std::size_t reckoned_element_bytes(const LVCore::LexicalPiece& element_A) {
  return element_text(element_A) + most_object_id_digits;
}

std::size_t reckoned_text_bytes(std::string_view text_A) {
  return escaped_size(text_A);
}

std::size_t most_file_size_after(std::size_t before_A, std::size_t added_A) {
  const std::size_t ids = before_A / least_object_id.size() + handles_written_once;
  return before_A + added_A + ids * (most_object_id_digits - 1) + class_information_allowance;
}

} // namespace LVSession
