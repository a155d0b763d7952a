/*
 * Routes the start, end and text events of one markup text to a chain of element handlers, in
 * which each handler owns the one for its open child. XMLDocumentHandler takes the events first:
 * it matches the outermost element against its root handler and, while that is open, hands events
 * to the root's dispatch methods, which walk to the deepest open handler. A start tag adds a link
 * to the chain and an end tag drops one, so events must arrive in document order. Events that do
 * not fit are thrown as the exceptions defined here.
 */
#include "src/ReadXML/XMLElementHandler.h"

#include "src/Exception/LocatedError.h"

#include <boost/format.hpp>

#include <utility>

namespace {
constexpr const char* xml_element_handler_unit = "src/ReadXML/XMLElementHandler";
}

namespace LVReadXML {

// Read errors ----------------------------------------------------------------------------------

MismatchedXMLTag::MismatchedXMLTag(std::string found_A, std::string expected_A)
    : found_M(std::move(found_A)), expected_M(std::move(expected_A)) {}

// Found "b" with "a" expected gives: Found mismatched end element "b". Expected "a". Without a
// found name the fixed text is used, even if an expected name is set.
std::string MismatchedXMLTag::message() const {
  if (found_M.empty())
    return what_text();
  std::string text = (boost::format("Found mismatched end element \"%1%\".") % found_M).str();
  if (expected_M.empty())
    text += " None expected.";
  else
    text += (boost::format(" Expected \"%1%\".") % expected_M).str();
  return text;
}

const char* MismatchedXMLTag::what_text() const {
  return "Mismatched end element.";
}

UnexpectedXMLTag::UnexpectedXMLTag(std::string name_A) : name_M(std::move(name_A)) {}

std::string UnexpectedXMLTag::message() const {
  if (name_M.empty())
    return what_text();
  return (boost::format("Unexpected element name \"%1%\".") % name_M).str();
}

const char* UnexpectedXMLTag::what_text() const {
  return "Unexpected element name.";
}

UnexpectedXMLCharacters::UnexpectedXMLCharacters(std::string text_A) : text_M(std::move(text_A)) {}

std::string UnexpectedXMLCharacters::message() const {
  if (text_M.empty())
    return what_text();
  return (boost::format("Unexpected character data \"%1%\".") % text_M).str();
}

const char* UnexpectedXMLCharacters::what_text() const {
  return "Unexpected character data.";
}

GenericReadXMLException::GenericReadXMLException(std::string message_A)
    : message_M(std::move(message_A)) {}

std::string GenericReadXMLException::message() const {
  return message_M;
}

// The pointer is into this exception's own string, so it must not be used after the exception is
// gone.
const char* GenericReadXMLException::what_text() const {
  return message_M.c_str();
}

// Policies -------------------------------------------------------------------------------------

XMLHandlerPolicyDefault::XMLHandlerPolicyDefault(bool no_unexpected_elements_A)
    : no_unexpected_elements_M(no_unexpected_elements_A) {}

bool XMLHandlerPolicyDefault::no_unexpected_elements() const {
  return no_unexpected_elements_M;
}

std::shared_ptr<XMLElementHandler>
XMLHandlerPolicyDefault::make_unexpected_element_handler(const std::string& name_A,
                                                         const XMLElementHandler& parent_A) {
  // Nothing sets the flag back to true, so one unexpected element marks the policy for good.
  // Elements nested inside it get default handlers without the policy being asked again.
  no_unexpected_elements_M = false;
  return std::make_shared<XMLElementHandlerDefault>(name_A, parent_A.policy());
}

// Element handlers -----------------------------------------------------------------------------

XMLElementHandler::XMLElementHandler(std::shared_ptr<XMLHandlerPolicy> policy_A)
    : policy_M(std::move(policy_A)) {
  // The member is tested because the parameter has been moved from and is null by now.
  LV_REQUIRE_NOT_NULL(xml_element_handler_unit, policy_M);
}

XMLElementHandler::~XMLElementHandler() = default;

// The chain is walked in loops rather than by recursion; the reader bounds its length.

void XMLElementHandler::dispatch_start_element(const std::string& name_A,
                                               const AttributeMap& attributes_A) {
  XMLElementHandler* deepest = this;
  while (deepest->child_M)
    deepest = deepest->child_M.get();

  std::shared_ptr<XMLElementHandler> child = deepest->make_child_handler(name_A, attributes_A);
  if (!child)
    child = std::make_shared<XMLElementHandlerDefault>(name_A, deepest->policy_M);
  deepest->child_M = child;
  child->start_element(name_A, attributes_A);
}

void XMLElementHandler::dispatch_end_element(const std::string& name_A) {
  if (!child_M)
    throw UnexpectedXMLTag(name_A);
  // Stops one link above the deepest handler, since only its parent can release it. With a open
  // below this handler and b below a, the loop ends at a, and a's link to b is reset.
  XMLElementHandler* parent = this;
  while (parent->child_M->child_M)
    parent = parent->child_M.get();

  XMLElementHandler& deepest = *parent->child_M;
  // Names are compared before anything is called, so a mismatched end tag leaves the chain as it
  // was.
  const std::string expected = deepest.name();
  if (expected != name_A)
    throw MismatchedXMLTag(name_A, expected);
  deepest.end_element(name_A);
  // Comes last because the reference to the deepest handler may dangle once its owner lets go.
  parent->child_M.reset();
}

void XMLElementHandler::dispatch_character_data(const std::string& text_A) {
  XMLElementHandler* deepest = this;
  while (deepest->child_M)
    deepest = deepest->child_M.get();
  deepest->character_data(text_A);
}

XMLElementHandlerDefault::XMLElementHandlerDefault(std::string name_A,
                                                   std::shared_ptr<XMLHandlerPolicy> policy_A)
    : XMLElementHandler(std::move(policy_A)), name_M(std::move(name_A)) {}

std::string XMLElementHandlerDefault::name() const {
  return name_M;
}

std::shared_ptr<XMLElementHandler>
XMLElementHandlerDefault::make_child_handler(const std::string& name_A,
                                             const AttributeMap& /*attributes_A*/) {
  return std::make_shared<XMLElementHandlerDefault>(name_A, policy());
}

void XMLElementHandlerDefault::start_element(const std::string& /*name_A*/,
                                             const AttributeMap& /*attributes_A*/) {}

void XMLElementHandlerDefault::character_data(const std::string& /*text_A*/) {}

void XMLElementHandlerDefault::end_element(const std::string& /*name_A*/) {}

// Document handler -----------------------------------------------------------------------------

XMLDocumentHandler::XMLDocumentHandler(std::shared_ptr<XMLElementHandler> root_A)
    : root_M(std::move(root_A)) {
  LV_REQUIRE_NOT_NULL(xml_element_handler_unit, root_M);
}

void XMLDocumentHandler::start_element(const std::string& name_A,
                                       const AttributeMap& attributes_A) {
  if (in_root_M) {
    root_M->dispatch_start_element(name_A, attributes_A);
    return;
  }
  if (name_A != root_M->name())
    throw UnexpectedXMLTag(name_A);
  // The root counts as open only after its start_element has returned; if that throws, the flag
  // stays false.
  root_M->start_element(name_A, attributes_A);
  in_root_M = true;
}

void XMLDocumentHandler::end_element(const std::string& name_A) {
  if (!in_root_M)
    throw UnexpectedXMLTag(name_A);
  // An element named like the root ends the root, whatever is open below it.
  if (name_A == root_M->name()) {
    // Called directly, because dispatch_end_element ends only handlers below the one it is called
    // on.
    root_M->end_element(name_A);
    in_root_M = false;
    return;
  }
  root_M->dispatch_end_element(name_A);
}

void XMLDocumentHandler::character_data(const std::string& text_A) {
  if (!in_root_M)
    throw UnexpectedXMLCharacters(text_A);
  root_M->dispatch_character_data(text_A);
}

void XMLDocumentHandler::set_read_error_reason(const std::string& reason_A) {
  // Readers of the reason take an empty string to mean that nothing failed, so a failure without a
  // text must still leave one.
  read_error_reason_M = reason_A.empty() ? std::string("Unknown error.") : reason_A;
}

} // namespace LVReadXML
