#pragma once

// Writing and reading one object as an XML archive of the serialization library, the form of a
// session file. Reading checks the whole text before the library sees any of it.

#include "src/Session/ArchiveCheck.h"
#include "src/Session/ArchiveText.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <istream>
#include <ostream>
#include <sstream>

namespace LVSession::Detail {

// Writes object_A as the archive's one element, named name_A, and flushes the stream: a stream
// that fails as the archive closes shows it only afterwards.
template <class T>
void write_archive(std::ostream& out_A, const char* name_A, const T& object_A) {
  {
    boost::archive::xml_oarchive archive(out_A);
    archive << boost::serialization::make_nvp(name_A, object_A);
  }
  if (!out_A.flush())
    throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error);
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
