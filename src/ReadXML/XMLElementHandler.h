#pragma once

#include "src/Exception/BaseException.h"

#include <map>
#include <memory>
#include <string>

// Element handlers receive the events of a markup text read by read_xml_document. The document
// handler routes every event down a chain of open element handlers: the root's, its open child's,
// that child's open child's and so on. The deepest open handler makes the handler of each new
// child element, and its parent lets go of that handler again at the child's end tag.
namespace LVReadXML {

// The attributes of one start tag, ordered by name. It lives only for that start-tag event.
using AttributeMap = std::map<std::string, std::string>;

// Failures of reading markup. They derive from the program's own root alone, so that a caller
// must name them (or BaseException) to catch them.
class ReadXMLException : public LVException::BaseException {
public:
  // A short text that names the kind of failure.
  virtual const char* what_text() const = 0;
};

class MismatchedXMLTag final : public ReadXMLException {
public:
  MismatchedXMLTag(std::string found_A, std::string expected_A);
  std::string message() const override;
  const char* what_text() const override;

private:
  std::string found_M;
  std::string expected_M;
};

class UnexpectedXMLTag final : public ReadXMLException {
public:
  explicit UnexpectedXMLTag(std::string name_A);
  std::string message() const override;
  const char* what_text() const override;

private:
  std::string name_M;
};

class UnexpectedXMLCharacters final : public ReadXMLException {
public:
  explicit UnexpectedXMLCharacters(std::string text_A);
  std::string message() const override;
  const char* what_text() const override;

private:
  std::string text_M;
};

// What read_xml_document throws: the text of whatever stopped the read.
class GenericReadXMLException final : public ReadXMLException {
public:
  explicit GenericReadXMLException(std::string message_A);
  std::string message() const override;
  const char* what_text() const override;

private:
  std::string message_M;
};

class XMLElementHandler;

// A handler's answer to an element it does not expect. Every handler carries its policy and hands
// it on to the handlers made for its children; the reader itself never asks it anything.
class XMLHandlerPolicy {
public:
  virtual ~XMLHandlerPolicy() = default;
  virtual bool no_unexpected_elements() const = 0;
  virtual std::shared_ptr<XMLElementHandler>
  make_unexpected_element_handler(const std::string& name_A, const XMLElementHandler& parent_A) = 0;
};

// Accepts the unexpected element (its subtree is ignored) and remembers that there was one.
class XMLHandlerPolicyDefault final : public XMLHandlerPolicy {
public:
  explicit XMLHandlerPolicyDefault(bool no_unexpected_elements_A = true);
  bool no_unexpected_elements() const override;
  std::shared_ptr<XMLElementHandler>
  make_unexpected_element_handler(const std::string& name_A,
                                  const XMLElementHandler& parent_A) override;

private:
  bool no_unexpected_elements_M;
};

// The handler of one element. A handler owns the handler of its open child; a child does not know
// its parent, so a handler that must hand results upwards shares a result object with its children.
class XMLElementHandler {
public:
  explicit XMLElementHandler(std::shared_ptr<XMLHandlerPolicy> policy_A);
  virtual ~XMLElementHandler();
  XMLElementHandler(const XMLElementHandler&) = delete;
  XMLElementHandler& operator=(const XMLElementHandler&) = delete;

  // The name of the element the handler was made for; compared byte for byte with end tags.
  virtual std::string name() const = 0;
  // The handler of a child element that starts while this handler is the deepest open one, or null
  // to have the child's subtree accepted and ignored.
  virtual std::shared_ptr<XMLElementHandler>
  make_child_handler(const std::string& name_A, const AttributeMap& attributes_A) = 0;
  // Called once, right after the parent stored this handler (for the root: at its start tag).
  virtual void start_element(const std::string& name_A, const AttributeMap& attributes_A) = 0;
  // Called only while this handler is the deepest open one. One run of text may come in several
  // calls; a handler that needs whole texts joins them itself.
  virtual void character_data(const std::string& text_A) = 0;
  virtual void end_element(const std::string& name_A) = 0;

  void dispatch_start_element(const std::string& name_A, const AttributeMap& attributes_A);
  void dispatch_end_element(const std::string& name_A);
  void dispatch_character_data(const std::string& text_A);

  const std::shared_ptr<XMLHandlerPolicy>& policy() const { return policy_M; }

private:
  std::shared_ptr<XMLHandlerPolicy> policy_M;
  std::shared_ptr<XMLElementHandler> child_M;
};

// Accepts any well-formed structure below its element and ignores every attribute and text.
class XMLElementHandlerDefault : public XMLElementHandler {
public:
  XMLElementHandlerDefault(std::string name_A, std::shared_ptr<XMLHandlerPolicy> policy_A);

  std::string name() const override;
  std::shared_ptr<XMLElementHandler> make_child_handler(const std::string& name_A,
                                                        const AttributeMap& attributes_A) override;
  void start_element(const std::string& name_A, const AttributeMap& attributes_A) override;
  void character_data(const std::string& text_A) override;
  void end_element(const std::string& name_A) override;

private:
  std::string name_M;
};

// Receives every event of one parse and passes it to the chain of element handlers below the root.
// One document handler serves one parse: the first failure it records is never cleared.
class XMLDocumentHandler {
public:
  explicit XMLDocumentHandler(std::shared_ptr<XMLElementHandler> root_A);
  virtual ~XMLDocumentHandler() = default;

  void start_element(const std::string& name_A, const AttributeMap& attributes_A);
  void end_element(const std::string& name_A);
  void character_data(const std::string& text_A);

  // Records why the read failed; an empty reason is kept as "Unknown error.".
  void set_read_error_reason(const std::string& reason_A);
  const std::string& read_error_reason() const { return read_error_reason_M; }

private:
  bool in_root_M = false;
  std::shared_ptr<XMLElementHandler> root_M;
  std::string read_error_reason_M;
};

} // namespace LVReadXML
