/*
 * Builds HTML by appending pieces to the one string that a fragment holds. An attribute list is a
 * fragment too: each attribute brings its own leading blank, so the list goes straight after the
 * tag name and an empty list leaves no gap. The element methods write the opening tag, the content
 * and the closing tag in that order. Nothing on that path escapes text, so html_escape has to run
 * on plain text before it is handed over.
 */
#include "kiv/markup.h"

namespace kiv {

markup::markup(const char* name_A, const char* value_A) {
  add_attribute(name_A, value_A);
}

markup::markup(const char* name_A, const std::string& value_A) {
  add_attribute(name_A, value_A.c_str());
}

markup::markup(const char* tag_A, const markup& attributes_A) {
  text_M.push_back('<');
  text_M.append(tag_A);
  text_M.append(attributes_A.text_M);
  text_M.append("/>");
}

markup::markup(const char* tag_A, const markup& attributes_A, const std::string& html_A) {
  append_element(tag_A, attributes_A, html_A);
}

void markup::add_attribute(const char* name_A, const char* value_A) {
  text_M.push_back(' ');
  text_M.append(name_A);
  text_M.append("=\"");
  text_M.append(value_A);
  text_M.push_back('"');
}

void markup::open_tag(std::string_view tag_A, const markup& attributes_A) {
  text_M.push_back('<');
  text_M.append(tag_A);
  text_M.append(attributes_A.text_M);
  text_M.push_back('>');
}

void markup::close_tag(std::string_view tag_A) {
  text_M.append("</");
  text_M.append(tag_A);
  text_M.push_back('>');
}

void markup::append_element(const char* tag_A, const markup& attributes_A,
                            const std::string& html_A) {
  open_tag(tag_A, attributes_A);
  text_M.append(html_A);
  close_tag(tag_A);
}

void markup::append_element_literal(const char* tag_A, const markup& attributes_A,
                                    const char* html_A) {
  open_tag(tag_A, attributes_A);
  text_M.append(html_A);
  close_tag(tag_A);
}

void markup::append_element_markup(const char* tag_A, const markup& attributes_A,
                                   const markup& content_A) {
  // Copy first: the content may be this very fragment.
  const std::string content = content_A.text_M;
  open_tag(tag_A, attributes_A);
  text_M.append(content);
  close_tag(tag_A);
}

// The copy holds the text as it was before the call, so a fragment appended to itself is doubled
// exactly once.
void markup::append(const markup& other_A) {
  const std::string other = other_A.text_M;
  text_M.append(other);
}

std::ostream& operator<<(std::ostream& out_A, const markup& markup_A) {
  return out_A << markup_A.text();
}

// Works in a single pass, so the "&" of an entity just written is not escaped again. Escaping
// twice does change the text: "<" becomes "&lt;" and then "&amp;lt;".
std::string html_escape(std::string_view text_A) {
  std::string escaped;
  // Only a lower bound, since every replacement is longer than the character it stands for.
  escaped.reserve(text_A.size());
  for (char c : text_A) {
    switch (c) {
    case '&': escaped.append("&amp;"); break;
    case '<': escaped.append("&lt;"); break;
    case '>': escaped.append("&gt;"); break;
    case '"': escaped.append("&quot;"); break;
    case '\'': escaped.append("&#39;"); break;
    case '\n': escaped.append("<br>"); break;
    default: escaped.push_back(c);
    }
  }
  return escaped;
}

} // namespace kiv
