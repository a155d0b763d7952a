#pragma once

#include "src/Core/WordSumTerm.h"
#include "src/UserLogic/BlockTransfer.h"

#include <wx/dataobj.h>

#include <optional>
#include <string>

namespace LVUserWx {

// A cell's element on the clipboard or in a drag: in the program's own format (the element in
// quick-piece notation, so that a copy keeps its character) and, beside it, as plain text (its
// spelling), so that other programs receive a readable word. The text is sent as it stands: an
// editor or a terminal that pastes it would keep a zero byte at its end as a character. The own
// format, which only this program reads, ends in a zero byte. Received, the own format is
// preferred; text from other programs becomes an element of unknown kind.
class BlockDataWx : public wxDataObject {
public:
  // Empty, to receive into.
  BlockDataWx() = default;
  // Filled with the term's element, to send.
  explicit BlockDataWx(const LVCore::WordSumTerm& term_A);

  // The program's own format, "LV_BLOCK_DATA_QUICK_PIECE", the same for every running copy.
  static const wxDataFormat& cell_format();

  void set_term(const LVCore::WordSumTerm& term_A);

  // A new term of what was last received. Raises in the runtime flavour "Unrecognised data format
  // in transfer." when nothing was, and "Couldn't interpret data in transfer." for bytes that do
  // not read.
  LVCore::WordSumTerm term() const;

  // The own format first, then UTF-8 text, then the older text format, in both directions.
  wxDataFormat GetPreferredFormat(Direction direction_A = Get) const override;
  size_t GetFormatCount(Direction direction_A = Get) const override;
  void GetAllFormats(wxDataFormat* formats_A, Direction direction_A = Get) const override;
  size_t GetDataSize(const wxDataFormat& format_A) const override;
  bool GetDataHere(const wxDataFormat& format_A, void* buffer_A) const override;
  // Keeps exactly the size_A bytes given: data from other programs need not end in a zero byte.
  bool SetData(const wxDataFormat& format_A, size_t size_A, const void* buffer_A) override;

private:
  std::optional<LVUserLogic::TransferFormat> format_of(const wxDataFormat& format_A) const;
  const std::string& text_of(LVUserLogic::TransferFormat format_A) const;

  std::string cell_text_M;
  std::string plain_text_M;
  std::optional<LVUserLogic::TransferFormat> received_M;
};

} // namespace LVUserWx
