#include "src/Session/ArchiveCheck.h"

#include "kiv/text.h"
#include "src/Core/LetterModifier.h"
#include "src/Core/Piece.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"
#include "src/Session/ArchiveScanner.h"
#include "src/Session/ArchiveText.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>

#include <array>
#include <charconv>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace LVSession::Detail {

namespace {

using enum ArchiveClass;

// How a field of a class is written.
enum class Content {
  text,
  integer,
  truth,
  // By value: the element is the object.
  object,
  // The element is a pointer whose object is shared with every other pointer that names it.
  shared_pointer,
  // The element is the only pointer to its object.
  owning_pointer,
};

struct Field {
  std::string_view name;
  Content content;
  ArchiveClass class_ = session_state;
};

struct ClassForm {
  // As the program's code names it, for the library's class-version message.
  const char* name;
  bool tracked;
  unsigned version;
};

constexpr std::size_t class_count = static_cast<std::size_t>(cell_list) + 1;

constexpr std::array<ClassForm, class_count> class_forms = {{
    {"LVSession::SessionState", false, 1},
    {"std::shared_ptr<LVCore::LexicalPiece>", false, 1},
    {"LVCore::LexicalPiece", true, 0},
    {"LVCore::Piece", false, 0},
    {"std::shared_ptr<LVCore::WordSum>", false, 1},
    {"LVCore::WordSum", true, 0},
    {"std::list<LVCore::WordSumTerm>", false, 0},
    {"LVCore::WordSumTerm", false, 1},
    {"std::list<LVCore::LetterModifier>", false, 0},
    {"LVCore::LetterModifier", false, 0},
    {"std::shared_ptr<LVCore::WordFamily>", false, 1},
    {"LVCore::WordFamily", true, 0},
    {"std::vector<LVCore::WordSum>", true, 0},
    {"std::shared_ptr<std::vector<LVCore::WordSum>>", false, 1},
    {"std::shared_ptr<LVCore::WordMatrix>", false, 1},
    {"LVCore::WordMatrix", true, 0},
    {"LVCore::WordMatrix::Body", true, 0},
    {"LVCore::MatrixForest", false, 0},
    {"LVCore::MatrixForestPairs", false, 0},
    {"std::pair<LVCore::MatrixCellList, LVCore::MatrixForest>", false, 0},
    {"LVCore::MatrixCellList", false, 0},
}};

const ClassForm& form_of(ArchiveClass class_A) {
  return class_forms[static_cast<std::size_t>(class_A)];
}

constexpr Field session_fields_0[] = {
    {"user", Content::text},
    {"anchor_word", Content::object, lexical_piece_handle},
    {"pivot_element", Content::object, lexical_piece_handle},
    {"current_word_sum", Content::object, word_sum_handle},
    {"word_family", Content::object, word_sums_handle},
    {"word_matrix", Content::object, word_matrix_handle},
};
constexpr Field session_fields_1[] = {
    {"user", Content::text},
    {"anchor_word", Content::object, lexical_piece_handle},
    {"pivot_element", Content::object, lexical_piece_handle},
    {"current_word_sum", Content::object, word_sum_handle},
    {"word_family", Content::object, word_family_handle},
    {"word_matrix", Content::object, word_matrix_handle},
};
constexpr Field lexical_piece_handle_fields[] = {{"px", Content::shared_pointer, lexical_piece}};
constexpr Field lexical_piece_fields[] = {{"piece", Content::object, piece}};
constexpr Field piece_fields[] = {{"lemma_form", Content::text}, {"role", Content::integer}};
constexpr Field word_sum_handle_fields[] = {{"px", Content::shared_pointer, word_sum}};
constexpr Field word_sum_fields[] = {{"expression", Content::object, term_list},
                                     {"result", Content::object, lexical_piece_handle}};
constexpr Field term_fields_0[] = {{"element", Content::object, lexical_piece_handle},
                                   {"stub_has_terminator", Content::truth}};
constexpr Field term_fields_1[] = {{"element", Content::object, lexical_piece_handle},
                                   {"ending", Content::object, modifier_list}};
constexpr Field modifier_fields[] = {{"kind", Content::integer},
                                     {"marker", Content::text},
                                     {"removed", Content::text},
                                     {"added", Content::text}};
constexpr Field word_family_handle_fields[] = {{"px", Content::shared_pointer, word_family}};
constexpr Field word_family_fields[] = {{"contents", Content::object, word_sums}};
constexpr Field word_sums_handle_fields[] = {{"px", Content::shared_pointer, word_sums}};
constexpr Field word_matrix_handle_fields[] = {{"px", Content::shared_pointer, word_matrix}};
constexpr Field word_matrix_fields[] = {{"body", Content::owning_pointer, matrix_body}};
constexpr Field matrix_body_fields[] = {{"pivot", Content::object, lexical_piece_handle},
                                        {"left_sub_matrix", Content::object, cell_forest},
                                        {"right_sub_matrix", Content::object, cell_forest}};
constexpr Field cell_forest_fields[] = {{"sub_tree", Content::object, forest_trees}};
constexpr Field forest_tree_fields[] = {{"first", Content::object, cell_list},
                                        {"second", Content::object, cell_forest}};

// A class is written either as its fields in order or, for a sequence, as "count",
// "item_version" and one "item" per entry.
struct ClassRule {
  std::span<const Field> fields;
  bool sequence = false;
  ArchiveClass item = session_state;
};

ClassRule rule_of(ArchiveClass class_A, unsigned version_A) {
  switch (class_A) {
  case session_state: return {version_A == 0 ? session_fields_0 : session_fields_1};
  case lexical_piece_handle: return {lexical_piece_handle_fields};
  case lexical_piece: return {lexical_piece_fields};
  case piece: return {piece_fields};
  case word_sum_handle: return {word_sum_handle_fields};
  case word_sum: return {word_sum_fields};
  case term_list: return {{}, true, word_sum_term};
  case word_sum_term: return {version_A == 0 ? term_fields_0 : term_fields_1};
  case modifier_list: return {{}, true, letter_modifier};
  case letter_modifier: return {modifier_fields};
  case word_family_handle: return {word_family_handle_fields};
  case word_family: return {word_family_fields};
  case word_sums: return {{}, true, word_sum};
  case word_sums_handle: return {word_sums_handle_fields};
  case word_matrix_handle: return {word_matrix_handle_fields};
  case word_matrix: return {word_matrix_fields};
  case matrix_body: return {matrix_body_fields};
  case cell_forest: return {cell_forest_fields};
  case forest_trees: return {{}, true, forest_tree};
  case forest_tree: return {forest_tree_fields};
  case cell_list: return {{}, true, lexical_piece_handle};
  }
  return {};
}

// The library's escapes for character data.
std::string escaped(std::string_view text_A) {
  std::string result;
  result.reserve(text_A.size());
  for (const char character : text_A) {
    switch (character) {
    case '<': result += "&lt;"; break;
    case '>': result += "&gt;"; break;
    case '&': result += "&amp;"; break;
    case '\'': result += "&apos;"; break;
    case '"': result += "&quot;"; break;
    default: result += character;
    }
  }
  return result;
}

std::string_view trimmed(std::string_view text_A) {
  constexpr std::string_view space = " \t\n\r";
  const std::size_t first = text_A.find_first_not_of(space);
  if (first == std::string_view::npos)
    return {};
  return text_A.substr(first, text_A.find_last_not_of(space) + 1 - first);
}

// Writes elements with the archive library's layout less its indentation: a child on a line of
// its own, an element without children on one line.
class ArchiveWriter {
public:
  using Attributes = std::vector<std::pair<const char*, std::string>>;

  void reserve(std::size_t size_A) { text_M.reserve(size_A); }

  void header(unsigned version_A) {
    text_M += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
              "<!DOCTYPE boost_serialization>\n"
              "<boost_serialization signature=\"serialization::archive\" version=\"";
    text_M += std::to_string(version_A);
    text_M += "\">\n";
  }

  void start(std::string_view name_A, const Attributes& attributes_A = {}) {
    if (depth_M > 0)
      text_M += '\n';
    ++depth_M;
    text_M += '<';
    text_M += name_A;
    for (const auto& [name, value] : attributes_A) {
      text_M += ' ';
      text_M += name;
      text_M += "=\"";
      text_M += value;
      text_M += '"';
    }
    text_M += '>';
    indent_next_M = false;
  }

  void end(std::string_view name_A) {
    --depth_M;
    if (indent_next_M)
      text_M += '\n';
    indent_next_M = true;
    text_M += "</";
    text_M += name_A;
    text_M += '>';
    if (depth_M == 0)
      text_M += '\n';
  }

  void leaf(std::string_view name_A, std::string_view text_A) {
    start(name_A);
    text_M += text_A;
    end(name_A);
  }

  std::string trailer() {
    text_M += "</boost_serialization>\n\n";
    return std::move(text_M);
  }

private:
  std::string text_M;
  std::size_t depth_M = 0;
  bool indent_next_M = false;
};

class Checker {
public:
  // The answer is as long as a text that this program wrote, and shorter than an indented one.
  explicit Checker(std::string_view text_A) : scanner_M(text_A) { writer_M.reserve(text_A.size()); }

  std::string run(std::string_view root_name_A, ArchiveClass root_class_A) {
    XmlStartTag root;
    XmlStartTag first;
    // Up to the one element inside the root, a fault shows a file of another kind (a page, a
    // document, an archive of something else), not a damaged archive.
    try {
      scanner_M.read_prolog();
      root = scanner_M.read_start_tag();
      if (root.name != "boost_serialization")
        fail(root, "no archive element");
      require_attributes(root, {"signature", "version"});
      if (*root.attribute("signature") != "serialization::archive")
        throw boost::archive::archive_exception(
            boost::archive::archive_exception::invalid_signature);
      if (root.empty)
        fail(root, "empty archive");
      first = scanner_M.read_start_tag();
      if (first.name != root_name_A)
        fail(first, "unexpected element where <" + std::string(root_name_A) + "> belongs");
    } catch (const LVException::RuntimeError& error) {
      throw not_an_archive_error(error.message());
    } catch (const boost::archive::archive_exception& error) {
      throw not_an_archive_error(error.what());
    }
    const unsigned version = unsigned_number(root, *root.attribute("version"));
    if (version > boost::archive::BOOST_ARCHIVE_VERSION())
      throw boost::archive::archive_exception(
          boost::archive::archive_exception::unsupported_version);
    scanner_M.refuse_what_no_text_holds();
    // The library reads some forms differently in older archive versions (before version 4 a
    // sequence has no item version). The text has just been checked to be in the current form, so
    // the library is told to read it as that.
    writer_M.header(boost::archive::BOOST_ARCHIVE_VERSION());
    check_field(first, {root_name_A, Content::object, root_class_A});
    scanner_M.read_end_tag(root.name);
    scanner_M.read_document_end();
    return writer_M.trailer();
  }

private:
  struct ClassRecord {
    bool registered = false;
    unsigned id = 0;
    unsigned version = 0;
  };

  struct ObjectRecord {
    ArchiveClass class_;
    // Made through a shared pointer, so that other shared pointers may name it.
    bool shared;
  };

  [[noreturn]] void fail(const XmlStartTag& tag_A, const std::string& fault_A) const {
    scanner_M.fail_at(fault_A + " in <" + tag_A.name + ">", tag_A.line);
  }

  ClassRecord& record_of(ArchiveClass class_A) {
    return classes_M[static_cast<std::size_t>(class_A)];
  }

  void require_attributes(const XmlStartTag& tag_A, std::initializer_list<const char*> names_A) {
    bool all_there = tag_A.attributes.size() == names_A.size();
    for (const char* name : names_A)
      all_there = all_there && tag_A.attribute(name);
    if (!all_there)
      fail(tag_A, "unexpected class or object information");
  }

  unsigned unsigned_number(const XmlStartTag& tag_A, std::string_view text_A) const {
    // Nine digits reach past anything that a file could hold.
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text_A.data(), text_A.data() + text_A.size(), value);
    if (error != std::errc() || end != text_A.data() + text_A.size() || text_A.size() > 9)
      fail(tag_A, "bad number \"" + kiv::shown_text(text_A) + "\"");
    return value;
  }

  int integer(const XmlStartTag& tag_A, std::string_view text_A) const {
    int value = 0;
    const auto [end, error] = std::from_chars(text_A.data(), text_A.data() + text_A.size(), value);
    if (text_A.empty() || error != std::errc() || end != text_A.data() + text_A.size())
      fail(tag_A, "bad number \"" + kiv::shown_text(text_A) + "\"");
    return value;
  }

  unsigned object_id(const XmlStartTag& tag_A, const char* attribute_A) const {
    const std::string& text = *tag_A.attribute(attribute_A);
    if (!text.starts_with('_'))
      fail(tag_A, "bad object id");
    return unsigned_number(tag_A, std::string_view(text).substr(1));
  }

  // The character data of an element without attributes.
  std::string leaf_text(const XmlStartTag& tag_A) {
    require_attributes(tag_A, {});
    return tag_A.empty ? std::string() : scanner_M.read_text(tag_A.name);
  }

  // The class information where a class occurs first: its id, the next one free, its tracking,
  // which must be the program's, and its version, which must not be newer than the program's.
  void register_class(const XmlStartTag& tag_A, ArchiveClass class_A,
                      ArchiveWriter::Attributes& attributes_A) {
    const ClassForm& form = form_of(class_A);
    const unsigned version = unsigned_number(tag_A, *tag_A.attribute("version"));
    if (version > form.version)
      throw boost::archive::archive_exception(
          boost::archive::archive_exception::unsupported_class_version, form.name);
    if (unsigned_number(tag_A, *tag_A.attribute("class_id")) != class_total_M)
      fail(tag_A, "unexpected class id");
    if (unsigned_number(tag_A, *tag_A.attribute("tracking_level")) != (form.tracked ? 1u : 0u))
      fail(tag_A, "unexpected tracking level");
    record_of(class_A) = {true, class_total_M++, version};
    attributes_A = {{"class_id", std::to_string(record_of(class_A).id)},
                    {"tracking_level", form.tracked ? "1" : "0"},
                    {"version", std::to_string(version)}};
  }

  // A new object takes the next object id.
  void add_object(const XmlStartTag& tag_A, ArchiveClass class_A, bool shared_A,
                  ArchiveWriter::Attributes& attributes_A) {
    if (object_id(tag_A, "object_id") != objects_M.size())
      fail(tag_A, "unexpected object id");
    attributes_A.emplace_back("object_id", '_' + std::to_string(objects_M.size()));
    objects_M.push_back({class_A, shared_A});
  }

  // Answers the text of a text or number field, as the library will read it, and nothing for an
  // object.
  std::string check_field(const Field& field_A) {
    return check_field(scanner_M.read_start_tag(), field_A);
  }

  // The same where the field's start tag, tag_A, has been read.
  std::string check_field(const XmlStartTag& tag, const Field& field_A) {
    if (tag.name != field_A.name)
      fail(tag, "unexpected element where <" + std::string(field_A.name) + "> belongs");
    std::string text;
    switch (field_A.content) {
    case Content::text:
      text = leaf_text(tag);
      // Spellings and the user's name: nothing that long is a word or a name, and one such text
      // would take minutes to show.
      if (LVCore::is_too_long_spelling(text))
        fail(tag,
             "a text of more than " + std::to_string(LVCore::max_spelling_length) + " characters");
      // What no spelling or name may hold the scanner has refused, written or referenced.
      writer_M.leaf(tag.name, escaped(text));
      break;
    case Content::integer:
      text = std::to_string(integer(tag, trimmed(leaf_text(tag))));
      writer_M.leaf(tag.name, text);
      break;
    case Content::truth:
      text = trimmed(leaf_text(tag));
      if (text != "0" && text != "1")
        fail(tag, "bad truth value \"" + kiv::shown_text(text) + "\"");
      writer_M.leaf(tag.name, text);
      break;
    case Content::object: check_object(tag, field_A.class_); break;
    case Content::shared_pointer: check_pointer(tag, field_A.class_, true); break;
    case Content::owning_pointer: check_pointer(tag, field_A.class_, false); break;
    }
    return text;
  }

  void check_object(const XmlStartTag& tag_A, ArchiveClass class_A) {
    const bool tracked = form_of(class_A).tracked;
    ArchiveWriter::Attributes attributes;
    if (!record_of(class_A).registered) {
      if (tracked)
        require_attributes(tag_A, {"class_id", "tracking_level", "version", "object_id"});
      else
        require_attributes(tag_A, {"class_id", "tracking_level", "version"});
      register_class(tag_A, class_A, attributes);
    } else if (tracked) {
      require_attributes(tag_A, {"object_id"});
    } else {
      require_attributes(tag_A, {});
    }
    if (tracked)
      add_object(tag_A, class_A, false, attributes);
    writer_M.start(tag_A.name, attributes);
    check_contents(tag_A, class_A);
    writer_M.end(tag_A.name);
  }

  void check_pointer(const XmlStartTag& tag_A, ArchiveClass class_A, bool shared_A) {
    if (const std::string* id = tag_A.attribute("class_id"); id && *id == "-1")
      fail(tag_A, "null handle");
    ArchiveWriter::Attributes attributes;
    if (!record_of(class_A).registered) {
      require_attributes(tag_A, {"class_id", "tracking_level", "version", "object_id"});
      register_class(tag_A, class_A, attributes);
    } else {
      const bool reference = tag_A.attribute("object_id_reference");
      require_attributes(tag_A,
                         {"class_id_reference", reference ? "object_id_reference" : "object_id"});
      if (unsigned_number(tag_A, *tag_A.attribute("class_id_reference")) != record_of(class_A).id)
        fail(tag_A, "reference to another class");
      attributes.emplace_back("class_id_reference", std::to_string(record_of(class_A).id));
      if (reference) {
        const unsigned id = object_id(tag_A, "object_id_reference");
        if (id >= objects_M.size())
          fail(tag_A, "reference to no object");
        // Only an object made through a shared pointer may be named again, and only by another
        // shared pointer of its own class: anything else would give one object two owners or
        // read one class's object as another's.
        if (objects_M[id].class_ != class_A || !objects_M[id].shared || !shared_A)
          fail(tag_A, "reference to an object of another class");
        attributes.emplace_back("object_id_reference", '_' + std::to_string(id));
        if (!tag_A.empty)
          scanner_M.read_end_tag(tag_A.name);
        writer_M.start(tag_A.name, attributes);
        writer_M.end(tag_A.name);
        return;
      }
    }
    add_object(tag_A, class_A, shared_A, attributes);
    writer_M.start(tag_A.name, attributes);
    check_contents(tag_A, class_A);
    writer_M.end(tag_A.name);
  }

  void check_contents(const XmlStartTag& tag_A, ArchiveClass class_A) {
    if (tag_A.empty)
      fail(tag_A, "missing content");
    const ClassRule rule = rule_of(class_A, record_of(class_A).version);
    if (rule.sequence) {
      check_sequence(rule.item);
    } else if (class_A == letter_modifier) {
      std::vector<std::string> texts;
      for (const Field& field : rule.fields)
        texts.push_back(check_field(field));
      check_letter_modifier(texts);
    } else {
      for (const Field& field : rule.fields)
        check_field(field);
    }
    scanner_M.read_end_tag(tag_A.name);
  }

  // A record that lacks a letter its kind needs fails here, with the word model's own message:
  // failing inside the library would lose the objects it had made so far.
  static void check_letter_modifier(const std::vector<std::string>& texts_A) {
    LVCore::LetterModifier::State state;
    state.kind = std::stoi(texts_A[0]);
    state.marker = texts_A[1];
    state.removed = texts_A[2];
    state.added = texts_A[3];
    LVCore::LetterModifier().set_state(state);
  }

  void check_sequence(ArchiveClass item_A) {
    const XmlStartTag count_tag = scanner_M.read_start_tag();
    if (count_tag.name != "count")
      fail(count_tag, "unexpected element where <count> belongs");
    const unsigned count = unsigned_number(count_tag, trimmed(leaf_text(count_tag)));
    if (item_A == word_sum_term && count > LVCore::max_word_sum_terms)
      scanner_M.fail_at("a word sum of " + std::to_string(count) + " terms", count_tag.line);
    const XmlStartTag version_tag = scanner_M.read_start_tag();
    if (version_tag.name != "item_version")
      fail(version_tag, "unexpected element where <item_version> belongs");
    const unsigned item_version = unsigned_number(version_tag, trimmed(leaf_text(version_tag)));
    if (item_version > form_of(item_A).version)
      throw boost::archive::archive_exception(
          boost::archive::archive_exception::unsupported_class_version, form_of(item_A).name);
    writer_M.leaf("count", std::to_string(count));
    writer_M.leaf("item_version", std::to_string(item_version));
    // Items are counted as they come, so a count is never trusted beyond what the file holds.
    unsigned items = 0;
    for (; !scanner_M.at_end_tag(); ++items) {
      if (items == count)
        scanner_M.fail("more items than the count of " + std::to_string(count));
      check_field({"item", Content::object, item_A});
    }
    if (items != count)
      scanner_M.fail("count of " + std::to_string(count) + " for " + std::to_string(items) +
                     " items");
  }

  ArchiveScanner scanner_M;
  ArchiveWriter writer_M;
  std::array<ClassRecord, class_count> classes_M{};
  unsigned class_total_M = 0;
  std::vector<ObjectRecord> objects_M;
};

} // namespace

std::string checked_archive(std::string_view text_A, std::string_view root_name_A,
                            ArchiveClass root_class_A) {
  return Checker(text_A).run(root_name_A, root_class_A);
}

} // namespace LVSession::Detail
