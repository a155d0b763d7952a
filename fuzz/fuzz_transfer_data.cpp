// Reads any bytes as a cell's transfer data, as the clipboard and drag and drop hand them over from
// any program: without a terminating zero byte, of any length. Each read gives an element or the
// runtime-flavour refusal; an element read in the program's own format writes back what reads
// again to the same element and a spelling the user could have typed, and text is taken whole up
// to a zero byte, less the line breaks that end it, unless it is empty or the user could not have
// typed it as a spelling.
#include "fuzz/fuzz_support.h"
#include "src/Exception/BaseException.h"
#include "src/UserLogic/BlockTransfer.h"
#include "src/UserLogic/EnteredText.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  // A copy of exactly the bytes given, so that the sanitizer sees any read past them.
  const auto bytes = std::make_unique<char[]>(size_A);
  if (size_A != 0)
    std::memcpy(bytes.get(), data_A, size_A);
  const std::string up_to_zero(bytes.get(), strnlen(bytes.get(), size_A));
  std::string line = up_to_zero;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.pop_back();

  using LVUserLogic::TransferFormat;
  const std::optional<std::string> refusal = LVUserLogic::entered_text_refusal(line, "spelling");
  try {
    const LVCore::WordSumTerm text =
        LVUserLogic::read_transfer_term(TransferFormat::text, bytes.get(), size_A);
    lvfuzz::require(!line.empty() && !refusal);
    lvfuzz::require(text.lemma_form() == line);
    lvfuzz::require(text.kind() == LVCore::unknown_kind);
    lvfuzz::require(text.ending().empty());
  } catch (const LVUserLogic::RefusedText& error) {
    lvfuzz::require(line.empty() ? error.message().starts_with("There is no text")
                                 : refusal && error.message() == *refusal);
  }

  try {
    const LVCore::WordSumTerm cell =
        LVUserLogic::read_transfer_term(TransferFormat::cell, bytes.get(), size_A);
    lvfuzz::require(cell.ending().empty());
    lvfuzz::require(!LVUserLogic::entered_text_refusal(cell.lemma_form(), "spelling"));
    const std::string written = LVUserLogic::cell_transfer_text(cell);
    const LVCore::WordSumTerm again =
        LVUserLogic::read_transfer_term(TransferFormat::cell, written.c_str(), written.size() + 1);
    lvfuzz::require(again.lemma_form() == cell.lemma_form());
    lvfuzz::require(again.piece().role().state() == cell.piece().role().state());
    lvfuzz::require(LVUserLogic::cell_transfer_text(again) == written);
    lvfuzz::require(LVUserLogic::plain_transfer_text(cell) == cell.lemma_form());
  } catch (const LVUserLogic::RefusedText&) {
  } catch (const LVException::RuntimeError& error) {
    lvfuzz::require(error.message() == "Couldn't interpret data in transfer.");
  }
  return 0;
}
