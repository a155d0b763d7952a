#include "src/Session/ArchiveScanner.h"

#include "kiv/text.h"
#include "src/Exception/BaseException.h"

#include <algorithm>
#include <optional>

namespace LVSession::Detail {

namespace {

bool is_space(char character_A) noexcept {
  return character_A == ' ' || character_A == '\t' || character_A == '\n' || character_A == '\r';
}

bool is_name_start(char character_A) noexcept {
  return (character_A >= 'a' && character_A <= 'z') || (character_A >= 'A' && character_A <= 'Z') ||
         character_A == '_';
}

bool is_name_character(char character_A) noexcept {
  return is_name_start(character_A) || (character_A >= '0' && character_A <= '9') ||
         character_A == '.' || character_A == '-' || character_A == ':';
}

// A file's texts may hold tabs and line breaks, and the line and paragraph separators: pasted
// spellings could hold them once, and the files saved then must still open.
constexpr std::string_view tolerated = "\t\n\r\xE2\x80\xA8\xE2\x80\xA9";

} // namespace

const std::string* XmlStartTag::attribute(std::string_view name_A) const noexcept {
  const auto found =
      std::find_if(attributes.begin(), attributes.end(),
                   [&](const XmlAttribute& attribute_A) { return attribute_A.name == name_A; });
  return found == attributes.end() ? nullptr : &found->value;
}

void ArchiveScanner::refuse_what_no_text_holds() const {
  const std::optional<kiv::text_fault> fault = kiv::find_text_fault(text_M, tolerated);
  if (!fault)
    return;
  const auto end = text_M.begin() + static_cast<std::ptrdiff_t>(fault->offset);
  fail_at(kiv::text_fault_words(*fault, text_M),
          1 + static_cast<int>(std::count(text_M.begin(), end, '\n')));
}

void ArchiveScanner::fail(const std::string& fault_A) const {
  fail_at(fault_A, line_M);
}

void ArchiveScanner::fail_at(const std::string& fault_A, int line_A) const {
  throw LVException::RuntimeError(fault_A + " at line " + std::to_string(line_A));
}

bool ArchiveScanner::at(std::string_view markup_A) const noexcept {
  return text_M.substr(position_M).starts_with(markup_A);
}

char ArchiveScanner::peek() const {
  if (position_M == text_M.size())
    fail("unexpected end of file");
  return text_M[position_M];
}

void ArchiveScanner::advance(std::size_t count_A) noexcept {
  const std::size_t end = std::min(text_M.size(), position_M + count_A);
  line_M += static_cast<int>(std::count(text_M.begin() + static_cast<std::ptrdiff_t>(position_M),
                                        text_M.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
  position_M = end;
}

void ArchiveScanner::skip_space() noexcept {
  while (position_M < text_M.size() && is_space(text_M[position_M]))
    advance(1);
}

void ArchiveScanner::skip_space_and_comments() {
  for (skip_space(); at("<!--"); skip_space())
    skip_past("-->", "comment");
}

void ArchiveScanner::skip_past(std::string_view end_A, const char* construct_A) {
  const std::size_t end = text_M.find(end_A, position_M);
  if (end == std::string_view::npos)
    fail(std::string("unterminated ") + construct_A);
  advance(end + end_A.size() - position_M);
}

void ArchiveScanner::read_prolog() {
  skip_space();
  if (at("<?xml"))
    skip_past("?>", "XML declaration");
  for (skip_space_and_comments(); at("<!DOCTYPE"); skip_space_and_comments()) {
    const std::size_t end = text_M.find('>', position_M);
    if (end == std::string_view::npos)
      fail("unterminated document type declaration");
    // An internal subset could declare entities; archives never have one.
    if (text_M.substr(position_M, end - position_M).find('[') != std::string_view::npos)
      fail("document type declaration with an internal subset");
    advance(end + 1 - position_M);
  }
  if (!at("<") || at("<?") || at("<!"))
    fail("no archive element");
}

std::string ArchiveScanner::read_name() {
  if (!is_name_start(peek()))
    fail("bad element or attribute name");
  const std::size_t start = position_M;
  while (position_M < text_M.size() && is_name_character(text_M[position_M]))
    advance(1);
  return std::string(text_M.substr(start, position_M - start));
}

void ArchiveScanner::read_reference(std::string& text_A) {
  // The longest reference, "#x" and six digits with leading zeros to spare, ends within a few
  // characters; looking no farther keeps a text full of '&' from being searched again and again.
  constexpr std::size_t longest = 12;
  const std::size_t end = text_M.substr(position_M, longest + 1).find(';');
  if (end == std::string_view::npos)
    fail("bad character reference");
  const std::string_view name = text_M.substr(position_M, end);
  if (name == "lt")
    text_A += '<';
  else if (name == "gt")
    text_A += '>';
  else if (name == "amp")
    text_A += '&';
  else if (name == "quot")
    text_A += '"';
  else if (name == "apos")
    text_A += '\'';
  else if (name.starts_with('#') && name.size() > 1) {
    const bool hexadecimal = name[1] == 'x';
    const std::string_view digits = name.substr(hexadecimal ? 2 : 1);
    unsigned long code_point = 0;
    for (const char digit : digits) {
      int value = -1;
      if (digit >= '0' && digit <= '9')
        value = digit - '0';
      else if (hexadecimal && digit >= 'a' && digit <= 'f')
        value = digit - 'a' + 10;
      else if (hexadecimal && digit >= 'A' && digit <= 'F')
        value = digit - 'A' + 10;
      if (value < 0 || code_point > 0x10FFFF)
        fail("bad character reference");
      code_point = code_point * (hexadecimal ? 16 : 10) + static_cast<unsigned long>(value);
    }
    if (digits.empty() || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
      fail("bad character reference");
    std::string character;
    kiv::append_utf8(character, static_cast<char32_t>(code_point));
    if (const std::optional<kiv::text_fault> fault = kiv::find_text_fault(character, tolerated))
      fail(kiv::text_fault_words(*fault, character));
    text_A += character;
  } else {
    fail("unknown entity reference");
  }
  advance(end + 1);
}

XmlStartTag ArchiveScanner::read_start_tag() {
  skip_space_and_comments();
  if (position_M == text_M.size())
    fail("unexpected end of file");
  if (!at("<") || at("</") || at("<!") || at("<?"))
    fail(at("</") ? "missing element" : "text or markup where an element belongs");
  XmlStartTag tag;
  tag.line = line_M;
  advance(1);
  tag.name = read_name();
  for (;;) {
    const bool spaced = position_M < text_M.size() && is_space(text_M[position_M]);
    skip_space();
    if (at("/>")) {
      advance(2);
      tag.empty = true;
      break;
    }
    if (at(">")) {
      advance(1);
      break;
    }
    if (!spaced)
      fail("bad start tag <" + tag.name + ">");
    if (tag.attributes.size() == max_attributes)
      fail("too many attributes in <" + tag.name + ">");
    XmlAttribute attribute;
    attribute.name = read_name();
    skip_space();
    if (peek() != '=')
      fail("bad attribute " + attribute.name);
    advance(1);
    skip_space();
    const char quote = peek();
    if (quote != '"' && quote != '\'')
      fail("bad attribute " + attribute.name);
    advance(1);
    for (char character = peek(); character != quote; character = peek()) {
      if (character == '<')
        fail("bad attribute " + attribute.name);
      advance(1);
      if (character == '&')
        read_reference(attribute.value);
      else
        attribute.value += character;
    }
    advance(1);
    if (tag.attribute(attribute.name))
      fail("repeated attribute " + attribute.name);
    tag.attributes.push_back(std::move(attribute));
  }
  if (!tag.empty && ++depth_M > max_depth)
    fail("elements nested too deeply");
  return tag;
}

bool ArchiveScanner::at_end_tag() {
  skip_space_and_comments();
  return at("</");
}

std::string ArchiveScanner::read_text(std::string_view name_A) {
  std::string text;
  for (char character = peek(); character != '<'; character = peek()) {
    if (character == '&') {
      advance(1);
      read_reference(text);
      continue;
    }
    // Plain characters up to the next reference or markup go in one piece.
    const std::size_t plain_end = std::min(text_M.find_first_of("<&", position_M), text_M.size());
    text.append(text_M.substr(position_M, plain_end - position_M));
    advance(plain_end - position_M);
  }
  if (!at("</"))
    fail("markup inside the text of <" + std::string(name_A) + ">");
  read_end_tag(name_A);
  return text;
}

void ArchiveScanner::read_end_tag(std::string_view name_A) {
  skip_space_and_comments();
  if (position_M == text_M.size())
    fail("unexpected end of file");
  if (!at("</"))
    fail("more content than <" + std::string(name_A) + "> holds");
  advance(2);
  if (read_name() != name_A)
    fail("end tag that does not match <" + std::string(name_A) + ">");
  skip_space();
  if (peek() != '>')
    fail("bad end tag of <" + std::string(name_A) + ">");
  advance(1);
  --depth_M;
}

void ArchiveScanner::read_document_end() {
  skip_space_and_comments();
  if (position_M != text_M.size())
    fail("content after the archive element");
}

} // namespace LVSession::Detail
