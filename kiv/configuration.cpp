#include "kiv/configuration.h"

#include "kiv/replace_file.h"

#include <boost/property_tree/xml_parser.hpp>

#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

namespace kiv {
namespace {

namespace pt = boost::property_tree;

// The XML reader recurses once per nested element: this bound keeps a hostile file from
// exhausting the stack.
constexpr std::size_t deepest_nesting = 256;

[[noreturn]] void refuse(const char* reason_A) {
  throw pt::xml_parser_error(reason_A, "", 0);
}

std::string read_bounded(std::istream& in_A) {
  if (in_A.fail())
    refuse("read error");
  std::string text;
  char buffer[64 * 1024];
  while (in_A.read(buffer, sizeof buffer) || in_A.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in_A.gcount()));
    if (text.size() > configuration::largest_file)
      refuse("configuration file too large");
  }
  if (in_A.bad())
    refuse("read error");
  return text;
}

// Finds how deeply elements nest, the way the XML reader will see them, or deeper: markup that
// the reader would refuse may count as an open element, never the other way round.
void check_nesting(const std::string& text_A) {
  std::size_t depth = 0;
  std::size_t at = text_A.find('<');
  auto skip_past = [&](const char* end_A, std::size_t from_A) {
    const std::size_t found = text_A.find(end_A, from_A);
    return found == std::string::npos ? text_A.size() : found + std::strlen(end_A);
  };
  while (at < text_A.size()) {
    if (text_A.compare(at, 4, "<!--") == 0) {
      at = skip_past("-->", at + 4);
    } else if (text_A.compare(at, 9, "<![CDATA[") == 0) {
      at = skip_past("]]>", at + 9);
    } else if (text_A.compare(at, 2, "<?") == 0) {
      at = skip_past("?>", at + 2);
    } else if (text_A.compare(at, 2, "<!") == 0 || text_A.compare(at, 2, "</") == 0) {
      if (text_A[at + 1] == '/' && depth > 0)
        --depth;
      at = skip_past(">", at + 2);
    } else {
      // An opening tag, unless it closes itself; quoted attribute values may hold '>' and '/'.
      std::size_t end = at + 1;
      char quote = 0;
      for (; end < text_A.size(); ++end) {
        const char c = text_A[end];
        if (quote) {
          if (c == quote)
            quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      if (end >= text_A.size() || text_A[end - 1] != '/') {
        if (++depth > deepest_nesting)
          refuse("elements nested too deeply");
      }
      at = end + 1;
    }
    at = text_A.find('<', at);
  }
}

// The reader keeps the line breaks and indentation around child elements as part of the text of
// the element that holds them, and the writer puts its own indentation around that text again,
// so the file would grow at every save. The text of an element with child elements is therefore
// taken without the layout around it; the text of the innermost elements, the values, stays
// exactly as written.
void drop_layout_whitespace(configuration::tree& node_A) {
  if (node_A.empty())
    return;
  constexpr const char* layout = " \t\r\n";
  std::string& text = node_A.data();
  const auto first = text.find_first_not_of(layout);
  if (first == std::string::npos)
    text.clear();
  else
    text = text.substr(first, text.find_last_not_of(layout) - first + 1);
  for (auto& child : node_A)
    drop_layout_whitespace(child.second);
}

} // namespace

configuration::configuration(std::shared_ptr<const tree> declarations_A,
                             std::shared_ptr<const configuration> defaults_A)
    : declarations_M(std::move(declarations_A)), defaults_M(std::move(defaults_A)) {}

void configuration::set_declarations_and_defaults(std::shared_ptr<const tree> declarations_A,
                                                  std::shared_ptr<const configuration> defaults_A) {
  declarations_M = std::move(declarations_A);
  defaults_M = std::move(defaults_A);
}

std::optional<std::string> configuration::get(const std::string& key_A) const {
  for (const configuration* store = this; store; store = store->defaults_M.get()) {
    if (auto node = store->values_M.get_child_optional(key_A)) {
      auto value = node->get_value_optional<std::string>();
      if (!value)
        throw bad_value_cast();
      return *value;
    }
  }
  return std::nullopt;
}

bool configuration::has(const std::string& key_A) const {
  return values_M.get_child_optional(key_A).has_value();
}

bool configuration::is_defaulted(const std::string& key_A) const {
  if (has(key_A))
    return false;
  for (const configuration* store = defaults_M.get(); store; store = store->defaults_M.get()) {
    if (store->has(key_A))
      return true;
  }
  return false;
}

const configuration::tree& configuration::get_child(const std::string& key_A) const {
  static const tree empty;
  auto node = values_M.get_child_optional(key_A);
  return node ? *node : empty;
}

void configuration::check_key(const std::string& key_A) const {
  if (declarations_M && !declarations_M->get_child_optional(key_A + ".is_key"))
    throw unknown_key(key_A);
}

void configuration::check_path(const std::string& key_A) const {
  if (declarations_M && !declarations_M->get_child_optional(key_A))
    throw unknown_key(key_A);
}

void configuration::put(const std::string& key_A, const std::string& value_A) {
  values_M.put(key_A, value_A);
  modified_M = true;
}

void configuration::put_child(const std::string& key_A, const tree& value_A) {
  values_M.put_child(key_A, value_A);
  modified_M = true;
}

void configuration::erase(const std::string& key_A) {
  const auto last_dot = key_A.rfind('.');
  if (last_dot == std::string::npos) {
    values_M.erase(key_A);
    modified_M = true;
    return;
  }
  auto parent = values_M.get_child_optional(key_A.substr(0, last_dot));
  if (!parent)
    return;
  parent->erase(key_A.substr(last_dot + 1));
  modified_M = true;
}

void configuration::clear() {
  if (values_M.empty())
    return;
  values_M.clear();
  modified_M = true;
}

std::string configuration::text() const {
  tree document;
  document.add_child("configuration", values_M);
  std::ostringstream text;
  pt::write_xml(text, document, pt::xml_writer_make_settings<std::string>(' ', 4, "utf-8"));
  return text.str();
}

void configuration::write(std::ostream& out_A) {
  if (!out_A.good())
    return;
  const std::string written = text();
  out_A.write(written.data(), static_cast<std::streamsize>(written.size()));
  out_A.flush();
  if (out_A.good())
    modified_M = false;
}

void configuration::write(const std::filesystem::path& path_A) {
  replace_file(path_A, text());
  modified_M = false;
}

void configuration::read(std::istream& in_A) {
  const std::string contents = read_bounded(in_A);
  check_nesting(contents);
  std::istringstream source(contents);
  tree document;
  pt::read_xml(source, document, pt::xml_parser::no_comments);
  auto root = document.get_child_optional("configuration");
  if (!root)
    throw unknown_key("configuration");
  drop_layout_whitespace(*root);
  values_M.swap(*root);
  modified_M = false;
}

} // namespace kiv
