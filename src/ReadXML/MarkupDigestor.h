#pragma once

#include "src/ReadXML/XMLElementHandler.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

// Help and guide texts are shown a page at a time. Their author marks the places where a page may
// end with pause elements (class "pause"); page N holds the text up to its (N+1)-th pause element,
// so each page repeats the one before and adds a section. Just before the body's end tag every
// page carries a bar of links: "more" and "whole page" while something was left out, else a link
// back to the top.
namespace LVReadXML {

struct DigestHtmlOptions {
  // The page to hand out; 0 hands out the whole text.
  std::size_t page = 0;
  // The name that the text's root element must have (letter case counts).
  std::string root_element;
  // The element before whose end tag the links are written (letter case ignored).
  std::string body_element;
  // Written there when nothing was left out.
  std::string top_link;
  // Written there when something was left out.
  std::string more_links;
  // The exact value of a "class" attribute that makes its element a pause element.
  std::string pause_class;
};

// Writes its element again when the element belongs to the page, and leaves it out otherwise.
// All handlers of one digest share the pause count, the left-out flag, the text not yet written
// and the output.
class DigestHtmlHandler final : public XMLElementHandlerDefault {
public:
  // The root handler; its name is the options' root element.
  DigestHtmlHandler(const DigestHtmlOptions& options_A, std::ostream* out_A,
                    std::shared_ptr<XMLHandlerPolicy> policy_A);
  // A child handler.
  DigestHtmlHandler(const std::string& name_A, const DigestHtmlOptions& options_A,
                    std::shared_ptr<std::size_t> pause_count_A, std::shared_ptr<bool> more_A,
                    std::shared_ptr<std::string> text_A, std::ostream* out_A,
                    std::shared_ptr<XMLHandlerPolicy> policy_A);

  std::shared_ptr<XMLElementHandler> make_child_handler(const std::string& name_A,
                                                        const AttributeMap& attributes_A) override;
  void start_element(const std::string& name_A, const AttributeMap& attributes_A) override;
  void character_data(const std::string& text_A) override;
  void end_element(const std::string& name_A) override;

  // Whether an element was left out so far.
  bool more() const { return *more_M; }

private:
  bool is_pause(const AttributeMap& attributes_A) const;
  // Writes the text gathered since the last tag.
  void write_text();

  DigestHtmlOptions options_M;
  bool copying_M;
  std::shared_ptr<std::size_t> pause_count_M;
  std::shared_ptr<bool> more_M;
  // The reader hands a run of text over in pieces, cut wherever its input was, and a protected
  // reference cut in two would not be put back: the run is written whole at the next tag.
  std::shared_ptr<std::string> text_M;
  std::ostream* out_M;
};

// Reads in_A to its end and writes one page of it to out_A as HTML. Returns whether an element was
// left out, that is, whether more pages follow. Text and attribute values are written escaped, so
// a reference such as "&lt;" never turns into live markup. The page is UTF-8: an element whose name
// is not ASCII is written as its content alone, such an attribute not at all. Throws the reader's
// GenericReadXMLException and then writes nothing.
bool digest_html(std::istream& in_A, std::ostream& out_A, const DigestHtmlOptions& options_A);

// The link that ends paging, with the given text.
std::string page_done_link(const std::string& text_A);
std::string page_top_link();
std::string page_close_link();
// The "more" and "whole page" links.
std::string page_more_links();

// Keeps one text and hands it out page by page. Set the overrides once, then set_markup and
// digest; on each page link call next_page, close or restart and digest again.
class MarkupDigestor {
public:
  MarkupDigestor() = default;
  explicit MarkupDigestor(const std::string& markup_A);
  virtual ~MarkupDigestor() = default;

  // Stores the text and starts again at its first page.
  void set_markup(const std::string& markup_A);
  std::string markup() const { return markup_M; }

  // Overrides take effect when not empty; an empty one brings the default back.
  void set_root_element(const std::string& name_A) { root_element_M = name_A; }
  void set_top_link(const std::string& html_A) { top_link_M = html_A; }
  void set_top_link_text(const std::string& text_A);
  void set_more_links(const std::string& html_A) { more_links_M = html_A; }

  // Page 1 and open for a text, else closed at page 0.
  void restart();
  void next_page() { ++page_M; }
  // The next digest hands out the whole text.
  void close();
  bool is_open() const { return open_M && !markup_M.empty(); }

  // The HTML of the current page (empty for an empty text); afterwards the digestor is open when
  // more pages follow. A text that cannot be read throws GenericReadXMLException and changes
  // nothing.
  std::string digest();

private:
  std::string root_element_M;
  std::string top_link_M;
  std::string more_links_M;
  std::string markup_M;
  bool open_M = false;
  std::size_t page_M = 0;
};

} // namespace LVReadXML
