#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace kiv {

// A fragment of HTML text: an attribute list, an element or a run of elements and text. The
// writer escapes nothing: an element's content and an attribute's value are written as they
// stand, as HTML, which is what every caller gives (pages built from smaller fragments). A text
// from the user or a file goes through html_escape before it is given, or a ">" in it ends up
// as markup. A default fragment is empty and serves as an empty attribute list.
class markup {
public:
  markup() = default;
  // The attribute list of one attribute: ` name="value"`.
  markup(const char* name_A, const char* value_A);
  markup(const char* name_A, const std::string& value_A);
  // The empty element `<tag attributes/>`.
  markup(const char* tag_A, const markup& attributes_A);
  // The element `<tag attributes>html</tag>`.
  markup(const char* tag_A, const markup& attributes_A, const std::string& html_A);

  void add_attribute(const char* name_A, const char* value_A);
  // `<tag attributes>html</tag>` after what the fragment holds.
  void append_element(const char* tag_A, const markup& attributes_A, const std::string& html_A);
  void append_element_literal(const char* tag_A, const markup& attributes_A, const char* html_A);
  void append_element_markup(const char* tag_A, const markup& attributes_A,
                             const markup& content_A);
  void append(const markup& other_A);

  std::string str() const { return text_M; }
  const std::string& text() const { return text_M; }

  // What is written into a fragment is appended unchanged, as HTML.
  template <class T>
  markup& operator<<(const T& value_A) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      text_M.append(std::string_view(value_A));
    } else if constexpr (std::is_same_v<T, char>) {
      text_M.push_back(value_A);
    } else if constexpr (std::is_same_v<T, markup>) {
      text_M.append(value_A.text_M);
    } else {
      std::ostringstream out;
      out << value_A;
      text_M.append(out.str());
    }
    return *this;
  }

private:
  void open_tag(std::string_view tag_A, const markup& attributes_A);
  void close_tag(std::string_view tag_A);

  std::string text_M;
};

std::ostream& operator<<(std::ostream& out_A, const markup& markup_A);

// Plain text as HTML text: & < > " ' become entities and a newline becomes <br>, so the result
// is safe both as element content and inside a quoted attribute value.
std::string html_escape(std::string_view text_A);

} // namespace kiv
