#include "src/Core/LexicalData.h"

#include "kiv/read_file.h"
#include "kiv/text.h"
#include "src/Exception/BaseException.h"

#include <boost/format.hpp>

#include <optional>
#include <sstream>
#include <stdexcept>

namespace LVCore {

namespace {

const char* const word_pool_file = "sorted_pool_BR.txt";
const char* const example_pool_file = "example_pool_BR.txt";
const char* const known_prefixes_file = "known_prefixes_BR.txt";
const char* const known_bases_file = "known_bases_BR.txt";
const char* const known_suffixes_file = "known_suffixes_BR.txt";

const char* const example_pool_name = "Example Word Pool";

// The advice says what the failure costs: every list but the example words is read at start, and
// the program cannot start without it; the example words are read when the Ideas Probe opens.
[[noreturn]] void raise_data_error(const std::string& sentence_A, const std::string& list_name_A) {
  const char* const cost = list_name_A == example_pool_name
                               ? "The Ideas Probe cannot open without this list."
                               : "Lorvane cannot start without this list.";
  throw LVException::RuntimeError(sentence_A + "\n\n" + cost +
                                  " Re-installing Lorvane should help.");
}

// Reading stops at the first token that cannot be read. Only the end of the file may stop it: a
// stream that gives up before (a read error) would otherwise pass for a shorter list.
void check_read_to_end(const std::string& list_name_A, const std::istream& stream_A) {
  if (stream_A.bad() || !stream_A.eof())
    raise_data_error((boost::format("Error reading %1%.") % list_name_A).str(), list_name_A);
}

template <class List, class MakeEntry>
std::shared_ptr<List> read_tokens(std::istream& stream_A, const std::string& list_name_A,
                                  MakeEntry make_entry_A) {
  auto entries = std::make_shared<List>();
  std::string token;
  while (stream_A >> token)
    entries->push_back(make_entry_A(token));
  check_read_to_end(list_name_A, stream_A);
  return entries;
}

// The text of the file. A file that cannot be opened raises "<cannot_open_A>: <why>." (the file
// and the system's reason); a named pipe or a device in the file's place is never waited for and
// a file over limit_A is not read, either named in "Error reading <list>: <why>.".
std::string read_data_file(const std::filesystem::path& file_A, std::size_t limit_A,
                           const std::string& list_name_A, const std::string& cannot_open_A) {
  try {
    return kiv::read_bounded_file(file_A, limit_A);
  } catch (const kiv::file_access_error& error) {
    raise_data_error(cannot_open_A + ": " + error.message() + ".", list_name_A);
  } catch (const LVException::RuntimeError& error) {
    raise_data_error(
        (boost::format("Error reading %1%: %2%.") % list_name_A % error.message()).str(),
        list_name_A);
  }
}

std::istringstream opened_data_file(const std::filesystem::path& file_A, std::size_t limit_A,
                                    const std::string& list_name_A) {
  return std::istringstream(
      read_data_file(file_A, limit_A, list_name_A, "Error opening " + list_name_A));
}

std::shared_ptr<PieceList> read_word_file(const std::filesystem::path& file_A,
                                          const std::string& list_name_A) {
  std::istringstream file = opened_data_file(file_A, largest_word_pool, list_name_A);
  return read_word_list(file, list_name_A);
}

// The first token of the text that is no element: "line <n>: "<token>" is not an element:
// <why>", lines counted from 1.
std::string first_broken_entry(const std::string& text_A) {
  std::istringstream lines(text_A);
  std::string line;
  for (std::size_t number = 1; std::getline(lines, line); ++number) {
    std::istringstream tokens(line);
    std::string token;
    while (tokens >> token)
      if (const std::optional<std::string> fault = quick_piece_fault(token))
        return "line " + std::to_string(number) + ": \"" + kiv::shown_text(token) +
               "\" is not an element: " + *fault;
  }
  return "an entry is not an element";
}

std::shared_ptr<LexicalPieceList> read_known_list(const std::filesystem::path& file_A,
                                                  const std::string& list_name_A) {
  const std::string text =
      read_data_file(file_A, largest_known_list, list_name_A, "Error opening " + list_name_A);
  std::istringstream file(text);
  try {
    return read_lexical_piece_list(file, list_name_A);
  } catch (const std::logic_error&) {
    // An entry that is no element is damage to the installed file: the user is told which file,
    // where in it and what is wrong, and what to do, as for a file that cannot be read.
    raise_data_error((boost::format("Error reading %1% \"%2%\", %3%.") % list_name_A %
                      kiv::shown_text(file_A.string()) % first_broken_entry(text))
                         .str(),
                     list_name_A);
  }
}

} // namespace

std::shared_ptr<PieceList> read_word_pool(const std::filesystem::path& data_folder_A) {
  // A pool that cannot be opened has no words either; the message says why.
  const std::filesystem::path pool_file = data_folder_A / word_pool_file;
  std::istringstream file(
      read_data_file(pool_file, largest_word_pool, "Word Pool", "No words found in Word Pool"));
  auto words = read_word_list(file, "Word Pool");
  if (words->empty())
    raise_data_error("No words found in Word Pool \"" + kiv::shown_text(pool_file.string()) + "\".",
                     "Word Pool");
  return words;
}

std::shared_ptr<PieceList> load_example_pool(const std::filesystem::path& data_folder_A) {
  return read_word_file(data_folder_A / example_pool_file, example_pool_name);
}

std::shared_ptr<LexicalPieceList> read_known_prefixes(const std::filesystem::path& data_folder_A) {
  return read_known_list(data_folder_A / known_prefixes_file, "Known Prefix List");
}

std::shared_ptr<LexicalPieceList> read_known_bases(const std::filesystem::path& data_folder_A) {
  return read_known_list(data_folder_A / known_bases_file, "Known Base List");
}

std::shared_ptr<LexicalPieceList> read_known_suffixes(const std::filesystem::path& data_folder_A) {
  return read_known_list(data_folder_A / known_suffixes_file, "Known Suffix List");
}

std::shared_ptr<PieceList> read_word_list(std::istream& stream_A, const std::string& list_name_A) {
  return read_tokens<PieceList>(stream_A, list_name_A, [](const std::string& word_A) {
    return make_piece_of_kind(word_A, base_kind);
  });
}

std::shared_ptr<LexicalPieceList> read_lexical_piece_list(std::istream& stream_A,
                                                          const std::string& list_name_A) {
  return read_tokens<LexicalPieceList>(stream_A, list_name_A, quick_lexical_piece);
}

void check_stream_opened(const std::string& list_name_A, const std::istream& stream_A) {
  if (stream_A.fail())
    raise_data_error((boost::format("Error opening %1%.") % list_name_A).str(), list_name_A);
}

} // namespace LVCore
