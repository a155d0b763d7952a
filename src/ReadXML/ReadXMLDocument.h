#pragma once

#include "src/ReadXML/XMLElementHandler.h"

#include <cstddef>
#include <istream>

namespace LVReadXML {

// Bounds that keep hostile input from exhausting the stack, memory or time. Texts of the program
// stay far below them.
inline constexpr std::size_t max_element_depth = 256;
// A tag, comment or declaration longer than this is refused before the parser has it whole: the
// parser rescans an unfinished item on every chunk, so its cost would grow with the square.
inline constexpr std::size_t max_markup_item_bytes = 32 * 1024;
// The attribute values of one start tag, after entity references were expanded.
inline constexpr std::size_t max_attribute_bytes = 32 * 1024;
// Entities may refer to one another as deep as there are entities, and the parser follows such a
// chain by recursion.
inline constexpr std::size_t max_entity_declarations = 1024;

// The failure of a stream that ends before its text does.
inline constexpr const char* unreadable_stream_text =
    "The markup text could not be read to its end.";

// Reads the markup text of in_A from its current position to its end and passes every element and
// text event to handler_A. The text must be well-formed XML; external entities are never loaded.
// Throws GenericReadXMLException with the first failure of a handler, the parser's error ("Parsing
// error: " and the parser's text), a broken bound, or a stream that fails before its end.
void read_xml_document(std::istream& in_A, XMLDocumentHandler& handler_A);

} // namespace LVReadXML
