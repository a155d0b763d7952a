// Feeds arbitrary text to the paged digest. The first byte chooses the page (its low three bits)
// and whether the root is "body" in place of "html" (bit 3); the rest is the text.
//
// Beyond crashes, hangs and leaks it checks two promises: a text that yields one page yields the
// whole text too, with nothing left out; and the whole page is well-formed markup again, so no
// decoded text can have turned into a tag.

#include "src/ReadXML/MarkupDigestor.h"
#include "src/ReadXML/ReadXMLDocument.h"

#include <boost/algorithm/string/find.hpp>
#include <boost/algorithm/string/replace.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

bool starts_with(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

void check_well_formed(std::string page, const std::string& root) {
  boost::algorithm::replace_all(page, "&nbsp;", "&#160;");
  std::istringstream in(page);
  LVReadXML::XMLDocumentHandler document(std::make_shared<LVReadXML::XMLElementHandlerDefault>(
      root, std::make_shared<LVReadXML::XMLHandlerPolicyDefault>()));
  try {
    LVReadXML::read_xml_document(in, document);
  } catch (const LVReadXML::ReadXMLException& error) {
    // Escaping lengthens text, so a page may break a size bound that its source kept.
    const std::string message = error.message();
    if (starts_with(message, "A tag, comment or declaration is longer") ||
        starts_with(message, "The attributes of element"))
      return;
    fail(message.c_str(), page);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const unsigned page = data[0] & 0x07u;
  const std::string root = (data[0] & 0x08u) ? "body" : "html";
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  LVReadXML::MarkupDigestor digestor;
  digestor.set_root_element(root);
  digestor.set_markup(text);
  if (page == 0)
    digestor.close();
  for (unsigned i = 1; i < page; ++i)
    digestor.next_page();
  try {
    digestor.digest();
  } catch (const LVReadXML::ReadXMLException&) {
    return 0;
  }

  digestor.close();
  std::string whole;
  try {
    whole = digestor.digest();
  } catch (const LVReadXML::ReadXMLException& error) {
    fail("a page read but the whole text did not", error.message());
  }
  if (digestor.is_open())
    fail("the whole text left something out", whole);
  if (!text.empty())
    check_well_formed(whole, root);
  return 0;
}
