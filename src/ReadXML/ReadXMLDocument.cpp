#include "src/ReadXML/ReadXMLDocument.h"

#include "src/Exception/LocatedError.h"

#include <boost/format.hpp>
#include <expat.h>

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

namespace {
constexpr const char* read_xml_document_unit = "src/ReadXML/ReadXMLDocument";

// Small chunks keep memory flat however long the input is.
constexpr std::size_t chunk_size = 64;

struct ParserFree {
  void operator()(XML_Parser parser_A) const { XML_ParserFree(parser_A); }
};
using ParserHandle = std::unique_ptr<XML_ParserStruct, ParserFree>;
} // namespace

namespace LVReadXML {

namespace {

// The parser's user data for one parse.
struct ParserContext {
  XML_Parser parser;
  XMLDocumentHandler* document_handler;
  std::size_t depth = 0;
  std::size_t entity_declarations = 0;
  bool failed = false;
};

// Runs call_A so that nothing it throws crosses the parser's C frames: the first failure is
// recorded in the document handler and stops the parser, and read_xml_document throws it once
// XML_Parse has returned. Events the parser still delivers after the stop reach no handler.
template <class Call>
void call_handler_guarded(ParserContext& context_A, Call&& call_A) noexcept {
  if (context_A.failed)
    return;
  std::string reason;
  try {
    try {
      call_A();
      return;
    } catch (const LVException::BaseException& error) {
      reason = error.message();
    } catch (const std::exception& error) {
      reason = error.what();
    } catch (...) {
    }
  } catch (...) {
    // Taking the message failed in turn.
    reason.clear();
  }
  context_A.failed = true;
  XMLDocumentHandler& handler = *context_A.document_handler;
  if (handler.read_error_reason().empty()) {
    try {
      handler.set_read_error_reason(reason);
    } catch (...) {
      handler.set_read_error_reason({});
    }
  }
  XML_StopParser(context_A.parser, XML_FALSE);
}

ParserContext& context_of(void* user_data_A) {
  return *static_cast<ParserContext*>(user_data_A);
}

void XMLCALL on_start_element(void* user_data_A, const XML_Char* name_A,
                              const XML_Char** attributes_A) noexcept {
  ParserContext& context = context_of(user_data_A);
  call_handler_guarded(context, [&] {
    const std::string name(name_A);
    if (++context.depth > max_element_depth)
      throw GenericReadXMLException(
          (boost::format("Elements are nested more than %1% deep.") % max_element_depth).str());
    AttributeMap attributes;
    std::size_t size = 0;
    for (const XML_Char** pair = attributes_A; pair[0] != nullptr; pair += 2) {
      const std::string value(pair[1]);
      size += value.size();
      if (size > max_attribute_bytes)
        throw GenericReadXMLException(
            (boost::format("The attributes of element \"%1%\" are longer than %2% bytes.") % name %
             max_attribute_bytes)
                .str());
      attributes[pair[0]] = value;
    }
    context.document_handler->start_element(name, attributes);
  });
}

void XMLCALL on_end_element(void* user_data_A, const XML_Char* name_A) noexcept {
  ParserContext& context = context_of(user_data_A);
  call_handler_guarded(context, [&] {
    --context.depth;
    context.document_handler->end_element(std::string(name_A));
  });
}

void XMLCALL on_character_data(void* user_data_A, const XML_Char* text_A, int length_A) noexcept {
  ParserContext& context = context_of(user_data_A);
  call_handler_guarded(context, [&] {
    context.document_handler->character_data(
        std::string(text_A, static_cast<std::size_t>(length_A)));
  });
}

void XMLCALL on_entity_declaration(void* user_data_A, const XML_Char*, int, const XML_Char*, int,
                                   const XML_Char*, const XML_Char*, const XML_Char*,
                                   const XML_Char*) noexcept {
  ParserContext& context = context_of(user_data_A);
  call_handler_guarded(context, [&] {
    if (++context.entity_declarations > max_entity_declarations)
      throw GenericReadXMLException(
          (boost::format("The markup declares more than %1% entities.") % max_entity_declarations)
              .str());
  });
}

[[noreturn]] void throw_parser_error(XML_Parser parser_A) {
  std::ostringstream text;
  text << "Parsing error: ";
  if (const XML_LChar* error = XML_ErrorString(XML_GetErrorCode(parser_A)))
    text << error;
  throw GenericReadXMLException(text.str());
}

} // namespace

void read_xml_document(std::istream& in_A, XMLDocumentHandler& handler_A) {
  const ParserHandle parser(XML_ParserCreate(nullptr));
  XML_Parser p = parser.get();
  LV_REQUIRE_NOT_NULL(read_xml_document_unit, p);

  ParserContext context{p, &handler_A};
  XML_SetUserData(p, &context);
  XML_SetElementHandler(p, on_start_element, on_end_element);
  XML_SetCharacterDataHandler(p, on_character_data);
  XML_SetEntityDeclHandler(p, on_entity_declaration);
  // Nothing is ever read from outside the text: parameter entities stay unparsed (the parser's
  // default, made plain here), and without a handler for external entities none is loaded.
  XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);

  std::array<char, chunk_size> chunk;
  std::int64_t fed = 0;
  for (;;) {
    in_A.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const std::streamsize length = in_A.gcount();
    // Reading past the end sets fail and eof together; fail alone, or bad, means the text was
    // cut short, and a cut text must not pass for a finished document.
    if (in_A.bad() || (in_A.fail() && !in_A.eof()))
      throw GenericReadXMLException(unreadable_stream_text);
    const bool final = in_A.eof();

    if (XML_Parse(p, chunk.data(), static_cast<int>(length), final ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
      if (!handler_A.read_error_reason().empty())
        throw GenericReadXMLException(handler_A.read_error_reason());
      throw_parser_error(p);
    }
    if (final)
      break;

    fed += length;
    // Outside a callback the index is just past the last complete item, so the difference is the
    // part of an unfinished item that the parser holds.
    if (fed - static_cast<std::int64_t>(XML_GetCurrentByteIndex(p)) >
        static_cast<std::int64_t>(max_markup_item_bytes))
      throw GenericReadXMLException(
          (boost::format("A tag, comment or declaration is longer than %1% bytes.") %
           max_markup_item_bytes)
              .str());
  }
  if (!handler_A.read_error_reason().empty())
    throw GenericReadXMLException(handler_A.read_error_reason());
}

} // namespace LVReadXML
