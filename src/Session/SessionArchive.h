#pragma once

// Writing and reading one object as an XML archive of the serialization library, the form of a
// session file. Reading checks the whole text before the library sees any of it.

#include "src/Exception/BaseException.h"
#include "src/Session/ArchiveCheck.h"
#include "src/Session/ArchiveText.h"
#include "src/Session/CompactArchiveBuffer.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace LVSession::Detail {

// Writes object_A, of class class_A, as the archive's one element, named name_A, and flushes the
// stream, so that a stream that fails only when flushed says so here. What is written is what
// reading accepts: laid out without indentation, no longer than read_archive_bytes reads, and
// passed through the same check, so every archive written reads again; one that would not fails
// here with LVException::RuntimeError. The library writes to a buffer of its own: it flushes its
// stream in its destructor, where a stream that throws would end the program.
template <class T>
void write_archive(std::ostream& out_A, const char* name_A, ArchiveClass class_A,
                   const T& object_A) {
  CompactArchiveBuffer buffer(max_session_file_size);
  try {
    std::ostream text(&buffer);
    boost::archive::xml_oarchive archive(text);
    archive << boost::serialization::make_nvp(name_A, object_A);
  } catch (const boost::archive::archive_exception&) {
    // A buffer past its bounds fails the stream; the buffer knows why.
    buffer.finish();
    throw;
  }
  buffer.finish();
  const std::string written = checked_archive(buffer.text(), name_A, class_A);
  if (!out_A.write(written.data(), static_cast<std::streamsize>(written.size())).flush())
    throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error);
}

// The bytes that write_archive writes for object_A, or nothing when they would be more than
// most_A; the writing stops there. Nothing is checked or written anywhere: what the library writes
// is what reading accepts, so the count is what a file of it would hold. Other failures throw as
// write_archive's do.
template <class T>
std::optional<std::size_t> written_archive_size(const char* name_A, const T& object_A,
                                                std::size_t most_A) {
  CompactArchiveBuffer buffer(most_A);
  const auto finish = [&buffer] {
    try {
      buffer.finish();
    } catch (const LVException::RuntimeError&) {
      if (!buffer.too_large())
        throw;
    }
  };
  try {
    std::ostream text(&buffer);
    boost::archive::xml_oarchive archive(text);
    archive << boost::serialization::make_nvp(name_A, object_A);
  } catch (const boost::archive::archive_exception&) {
    finish();
    if (buffer.too_large())
      return std::nullopt;
    throw;
  }
  finish();
  if (buffer.too_large())
    return std::nullopt;
  return buffer.text().size();
}

// Reads the archive's one element, named name_A and of class class_A, into object_A. The text is
// read whole, brought to UTF-8 and checked first; a failure may leave object_A partly read.
template <class T>
void read_archive(std::istream& in_A, const char* name_A, ArchiveClass class_A, T& object_A) {
  std::istringstream checked(
      checked_archive(session_text_as_utf8(read_archive_bytes(in_A)), name_A, class_A));
  boost::archive::xml_iarchive archive(checked);
  archive >> boost::serialization::make_nvp(name_A, object_A);
}

} // namespace LVSession::Detail
