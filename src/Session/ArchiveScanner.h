#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace LVSession::Detail {

struct XmlAttribute {
  std::string name;
  // With its character references resolved.
  std::string value;
};

struct XmlStartTag {
  std::string name;
  std::vector<XmlAttribute> attributes;
  // Written <name/>: the element has no content and no end tag.
  bool empty = false;
  int line = 0;

  // The attribute's value, or nullptr when the tag has none of that name.
  const std::string* attribute(std::string_view name_A) const noexcept;
};

// Reads the markup of an archive one piece at a time, in document order, taking only the part of
// XML that archives are written in: a declaration, a document type declaration without internal
// subset, comments, elements with attributes, and character data with the five predefined entity
// references and numeric character references. Nothing is read from outside the text, and no
// construct can make the reader expand the text or recurse.
//
// Every failure throws LVException::RuntimeError naming the fault and its line.
class ArchiveScanner {
public:
  // Elements may nest this deep, the root included.
  static constexpr int max_depth = 512;
  // Archives write four attributes at most; a tag with many more is no archive's.
  static constexpr std::size_t max_attributes = 8;

  explicit ArchiveScanner(std::string_view text_A) noexcept : text_M(text_A) {}

  // Reads the prolog, up to the root element's start tag.
  void read_prolog();
  // Fails at the first text anywhere in the whole text that the program would refuse to take in
  // (kiv::find_text_fault), where the archive holds it written out; tabs, line breaks and the line
  // and paragraph separators pass.
  // Referenced characters face the same rule as they are read. Called once the root has shown the
  // text to be an archive at all, so that a file of another kind is not refused for its bytes.
  void refuse_what_no_text_holds() const;

  // The next markup must be a start tag; white space and comments before it are passed over.
  XmlStartTag read_start_tag();
  // True when the next markup, after white space and comments, is an end tag.
  bool at_end_tag();
  // The character data of an element whose start tag has been read, up to its end tag, which is
  // read too.
  std::string read_text(std::string_view name_A);
  // The end tag of the element open last, which must be named name_A.
  void read_end_tag(std::string_view name_A);
  // Only white space and comments may follow the root element.
  void read_document_end();

  int line() const noexcept { return line_M; }
  [[noreturn]] void fail(const std::string& fault_A) const;
  [[noreturn]] void fail_at(const std::string& fault_A, int line_A) const;

private:
  bool at(std::string_view markup_A) const noexcept;
  char peek() const;
  void advance(std::size_t count_A) noexcept;
  void skip_space() noexcept;
  void skip_space_and_comments();
  void skip_past(std::string_view end_A, const char* construct_A);
  std::string read_name();
  // One reference after '&', resolved and appended to text_A.
  void read_reference(std::string& text_A);

  std::string_view text_M;
  std::size_t position_M = 0;
  int line_M = 1;
  int depth_M = 0;
};

} // namespace LVSession::Detail
