#include "src/ReadXML/MarkupDigestor.h"

#include "kiv/markup.h"
#include "src/Exception/LocatedError.h"
#include "src/ReadXML/ReadXMLDocument.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/replace.hpp>

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>
#include <utility>

namespace {
constexpr const char* markup_digestor_unit = "src/ReadXML/MarkupDigestor";

// The references that texts may use beyond XML's own pass the reader as plain words and are put
// back afterwards.
void protect_references(std::string& text_A) {
  boost::algorithm::ireplace_all(text_A, "&nbsp;", "_nbsp_");
  boost::algorithm::ireplace_all(text_A, "&lt;", "_lt_");
  boost::algorithm::ireplace_all(text_A, "&gt;", "_gt_");
}

void restore_references(std::string& text_A) {
  boost::algorithm::ireplace_all(text_A, "_nbsp_", "&nbsp;");
  boost::algorithm::ireplace_all(text_A, "_lt_", "&lt;");
  boost::algorithm::ireplace_all(text_A, "_gt_", "&gt;");
}

// The reader hands out text with its references decoded, so it is escaped again before it goes
// into the page. Line ends stay as they are: html_escape would make each one a line break, but
// in the source they are only layout. The protected references come back here, in text and
// attribute values only: put back inside a tag or attribute name they would break the markup.
std::string escape_decoded(std::string_view text_A) {
  std::string escaped;
  for (;;) {
    const std::size_t line_end = text_A.find('\n');
    escaped += kiv::html_escape(text_A.substr(0, line_end));
    if (line_end == std::string_view::npos)
      break;
    escaped += '\n';
    text_A.remove_prefix(line_end + 1);
  }
  restore_references(escaped);
  return escaped;
}

// The page is written in UTF-8, and a name that a text in another encoding allows need not be one
// in UTF-8 (a Latin-1 text may use "\xBA" in a name, UTF-8 may not use U+00BA). HTML names no
// element or attribute outside ASCII, so such an element is written as its content alone and
// such an attribute is left out: the page reads back, and shows what it showed.
bool is_ascii_name(std::string_view name_A) {
  return std::all_of(name_A.begin(), name_A.end(), [](char character_A) {
    return static_cast<unsigned char>(character_A) < 0x80;
  });
}

std::string read_whole(std::istream& in_A) {
  std::string text;
  std::array<char, 4096> buffer;
  do {
    in_A.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    text.append(buffer.data(), static_cast<std::size_t>(in_A.gcount()));
  } while (in_A);
  if (in_A.bad() || !in_A.eof())
    throw LVReadXML::GenericReadXMLException(LVReadXML::unreadable_stream_text);
  return text;
}

kiv::markup page_link_bar(const kiv::markup& links_A) {
  kiv::markup paragraph;
  paragraph.append_element_markup("p", kiv::markup("align", "right"), links_A);
  kiv::markup bar;
  bar.append_element_markup("small", kiv::markup(), paragraph);
  return bar;
}
} // namespace

namespace LVReadXML {

// Handler ---------------------------------------------------------------------------------------

DigestHtmlHandler::DigestHtmlHandler(const DigestHtmlOptions& options_A, std::ostream* out_A,
                                     std::shared_ptr<XMLHandlerPolicy> policy_A)
    : XMLElementHandlerDefault(options_A.root_element, std::move(policy_A)), options_M(options_A),
      copying_M(true), pause_count_M(std::make_shared<std::size_t>(0)),
      more_M(std::make_shared<bool>(false)), text_M(std::make_shared<std::string>()), out_M(out_A) {
  LV_REQUIRE_NOT_NULL(markup_digestor_unit, out_M);
}

DigestHtmlHandler::DigestHtmlHandler(const std::string& name_A, const DigestHtmlOptions& options_A,
                                     std::shared_ptr<std::size_t> pause_count_A,
                                     std::shared_ptr<bool> more_A,
                                     std::shared_ptr<std::string> text_A, std::ostream* out_A,
                                     std::shared_ptr<XMLHandlerPolicy> policy_A)
    : XMLElementHandlerDefault(name_A, std::move(policy_A)), options_M(options_A), copying_M(false),
      pause_count_M(std::move(pause_count_A)), more_M(std::move(more_A)), text_M(std::move(text_A)),
      out_M(out_A) {
  LV_REQUIRE_NOT_NULL(markup_digestor_unit, pause_count_M);
  LV_REQUIRE_NOT_NULL(markup_digestor_unit, more_M);
  LV_REQUIRE_NOT_NULL(markup_digestor_unit, text_M);
  LV_REQUIRE_NOT_NULL(markup_digestor_unit, out_M);
  copying_M = options_M.page == 0 || *pause_count_M <= options_M.page;
}

bool DigestHtmlHandler::is_pause(const AttributeMap& attributes_A) const {
  for (const auto& [name, value] : attributes_A) {
    if (boost::algorithm::iequals(name, "class") && value == options_M.pause_class)
      return true;
  }
  return false;
}

std::shared_ptr<XMLElementHandler>
DigestHtmlHandler::make_child_handler(const std::string& name_A, const AttributeMap& attributes_A) {
  // Pauses inside a part already left out are not counted: the count stays at the first cut.
  if (copying_M && is_pause(attributes_A))
    ++*pause_count_M;
  return std::make_shared<DigestHtmlHandler>(name_A, options_M, pause_count_M, more_M, text_M,
                                             out_M, policy());
}

void DigestHtmlHandler::write_text() {
  *out_M << escape_decoded(*text_M);
  text_M->clear();
}

void DigestHtmlHandler::start_element(const std::string& name_A, const AttributeMap& attributes_A) {
  write_text();
  if (!copying_M) {
    *more_M = true;
    return;
  }
  if (!is_ascii_name(name_A))
    return;
  *out_M << '<' << name_A;
  for (const auto& [name, value] : attributes_A)
    if (is_ascii_name(name))
      *out_M << ' ' << name << "=\"" << escape_decoded(value) << '"';
  *out_M << '>';
}

void DigestHtmlHandler::character_data(const std::string& text_A) {
  if (copying_M)
    *text_M += text_A;
}

void DigestHtmlHandler::end_element(const std::string& name_A) {
  write_text();
  // The links go in whether or not the body itself belongs to the page.
  if (boost::algorithm::iequals(name_A, options_M.body_element))
    *out_M << (*more_M ? options_M.more_links : options_M.top_link);
  if (copying_M && is_ascii_name(name_A))
    *out_M << "</" << name_A << '>';
}

// One page ---------------------------------------------------------------------------------------

bool digest_html(std::istream& in_A, std::ostream& out_A, const DigestHtmlOptions& options_A) {
  std::string text = read_whole(in_A);
  protect_references(text);

  std::istringstream in(std::move(text));
  std::ostringstream page;
  const auto policy = std::make_shared<XMLHandlerPolicyDefault>(true);
  const auto root = std::make_shared<DigestHtmlHandler>(options_A, &page, policy);
  XMLDocumentHandler document(root);
  read_xml_document(in, document);

  out_A << std::move(page).str();
  return root->more();
}

// Links -----------------------------------------------------------------------------------------

std::string page_done_link(const std::string& text_A) {
  kiv::markup link;
  link.append_element("a", kiv::markup("href", "lv://command/page/done"), text_A);
  return page_link_bar(link).str();
}

std::string page_top_link() {
  return page_done_link("top");
}

std::string page_close_link() {
  return page_done_link("close");
}

std::string page_more_links() {
  kiv::markup links;
  links.append_element_literal("a", kiv::markup("href", "lv://command/page/more"), "more");
  links << " &nbsp; ";
  links.append_element_literal("a", kiv::markup("href", "lv://command/page/complete"),
                               "whole page");
  return page_link_bar(links).str();
}

// Digestor --------------------------------------------------------------------------------------

MarkupDigestor::MarkupDigestor(const std::string& markup_A) {
  set_markup(markup_A);
}

void MarkupDigestor::set_markup(const std::string& markup_A) {
  markup_M = markup_A;
  restart();
}

void MarkupDigestor::set_top_link_text(const std::string& text_A) {
  top_link_M = text_A.empty() ? page_top_link() : page_done_link(text_A);
}

void MarkupDigestor::restart() {
  open_M = !markup_M.empty();
  page_M = open_M ? 1 : 0;
}

void MarkupDigestor::close() {
  open_M = false;
  page_M = 0;
}

std::string MarkupDigestor::digest() {
  if (markup_M.empty())
    return {};

  DigestHtmlOptions options;
  options.page = page_M;
  options.root_element = root_element_M.empty() ? std::string("html") : root_element_M;
  options.body_element = "body";
  options.top_link = top_link_M.empty() ? page_top_link() : top_link_M;
  options.more_links = more_links_M.empty() ? page_more_links() : more_links_M;
  options.pause_class = "pause";

  std::istringstream in(markup_M);
  std::ostringstream out;
  open_M = digest_html(in, out, options);
  return std::move(out).str();
}

} // namespace LVReadXML
