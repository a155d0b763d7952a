/*
 * Turns a cell's term into clipboard or drag bytes and reads received bytes back. To send,
 * set_term writes two texts of the term, and the toolkit then asks for the size and the bytes of
 * the format it wants. To receive, SetData stores the bytes and remembers their format in
 * received_M, by which term reads them.
 */
#include "src/UserWx/BlockDataWx.h"

#include "src/Exception/BaseException.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace LVUserWx {

namespace {

// Callers reserve this many places for GetAllFormats, so it must match the list below.
constexpr std::size_t format_count = 3;

// The platform knows the names of formats only once the toolkit runs, so the own format is
// registered at its first use.
std::array<wxDataFormat, format_count> all_formats() {
  return {BlockDataWx::cell_format(), wxDataFormat(wxDF_UNICODETEXT), wxDataFormat(wxDF_TEXT)};
}

} // namespace

BlockDataWx::BlockDataWx(const LVCore::WordSumTerm& term_A) {
  set_term(term_A);
}

const wxDataFormat& BlockDataWx::cell_format() {
  static const wxDataFormat format(wxString("LV_BLOCK_DATA_QUICK_PIECE"));
  return format;
}

void BlockDataWx::set_term(const LVCore::WordSumTerm& term_A) {
  // received_M is left alone: an object filled only for sending still raises in term.
  plain_text_M = LVUserLogic::plain_transfer_text(term_A);
  cell_text_M = LVUserLogic::cell_transfer_text(term_A);
}

LVCore::WordSumTerm BlockDataWx::term() const {
  if (!received_M)
    throw LVException::RuntimeError("Unrecognised data format in transfer.");
  const std::string& bytes = text_of(*received_M);
  return LVUserLogic::read_transfer_term(*received_M, bytes.data(), bytes.size());
}

std::optional<LVUserLogic::TransferFormat>
BlockDataWx::format_of(const wxDataFormat& format_A) const {
  if (format_A == cell_format())
    return LVUserLogic::TransferFormat::cell;
  if (format_A == wxDataFormat(wxDF_UNICODETEXT) || format_A == wxDataFormat(wxDF_TEXT))
    return LVUserLogic::TransferFormat::text;
  return std::nullopt;
}

const std::string& BlockDataWx::text_of(LVUserLogic::TransferFormat format_A) const {
  return format_A == LVUserLogic::TransferFormat::cell ? cell_text_M : plain_text_M;
}

wxDataFormat BlockDataWx::GetPreferredFormat(Direction) const {
  return cell_format();
}

size_t BlockDataWx::GetFormatCount(Direction) const {
  return format_count;
}

void BlockDataWx::GetAllFormats(wxDataFormat* formats_A, Direction) const {
  const auto formats = all_formats();
  std::copy(formats.begin(), formats.end(), formats_A);
}

size_t BlockDataWx::GetDataSize(const wxDataFormat& format_A) const {
  const auto format = format_of(format_A);
  if (!format)
    return 0;
  // A cell text of 5 bytes takes 6 in the own format, while a plain text of 5 stays at 5.
  const bool with_zero = *format == LVUserLogic::TransferFormat::cell;
  return text_of(*format).size() + (with_zero ? 1 : 0);
}

bool BlockDataWx::GetDataHere(const wxDataFormat& format_A, void* buffer_A) const {
  const auto format = format_of(format_A);
  if (!format || buffer_A == nullptr)
    return false;
  // The string's own terminator is the own format's zero byte.
  std::memcpy(buffer_A, text_of(*format).c_str(), GetDataSize(format_A));
  return true;
}

bool BlockDataWx::SetData(const wxDataFormat& format_A, size_t size_A, const void* buffer_A) {
  const auto format = format_of(format_A);
  // A null buffer is accepted with size 0, as an empty drop brings it, and stores an empty text
  // for term to read.
  if (!format || (buffer_A == nullptr && size_A != 0))
    return false;
  const char* bytes = static_cast<const char*>(buffer_A);
  (*format == LVUserLogic::TransferFormat::cell ? cell_text_M : plain_text_M)
      .assign(bytes, bytes + size_A);
  // Set last, so a refused call leaves the earlier data and format as they were; after several
  // accepted calls, the latest decides what term reads.
  received_M = format;
  return true;
}

} // namespace LVUserWx
