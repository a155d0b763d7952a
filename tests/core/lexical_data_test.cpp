#include "src/Core/LexicalData.h"

#include "src/Exception/BaseException.h"

#include "tests/support/failing_buffer.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace {

using namespace LVCore;
namespace fs = std::filesystem;

// What a failure costs, and what to do: the lists read at start stop it; the example words stop
// only the Ideas Probe, which reads them when it opens.
const std::string advice =
    "\n\nLorvane cannot start without this list. Re-installing Lorvane should help.";
const std::string probe_advice =
    "\n\nThe Ideas Probe cannot open without this list. Re-installing Lorvane should help.";

// The readers take their files relative to the working folder, as the program does from its
// bin/ folder: each case runs in the bin/ folder of a fixture, beside its data/ folder.
struct InFixtureBin : lvtest::InFixtureBin {
  explicit InFixtureBin(const std::string& name_A) : lvtest::InFixtureBin("lexical", name_A) {}
};

std::string spellings(const PieceList& words_A) {
  std::string text;
  for (const Piece& word : words_A)
    text.append(text.empty() ? "" : " ").append(word.lemma_form());
  return text;
}

std::string spellings(const LexicalPieceList& elements_A) {
  std::string text;
  for (const auto& element : elements_A)
    text.append(text.empty() ? "" : " ").append(lexical_piece_text(element));
  return text;
}

// What a reader gives: its entries, or the flavour and message of its failure.
template <class Read>
std::string outcome(Read read_A) {
  try {
    return "read: " + spellings(*read_A());
  } catch (const LVException::RuntimeError& error) {
    return "runtime: " + error.message();
  } catch (const LVException::LogicError& error) {
    return "logic: " + error.message();
  }
}

// text_A with "<data>" standing for the data/ folder beside the working folder.
std::string with_data_folder(std::string text_A) {
  const std::string data = (fs::current_path().parent_path() / "data").string();
  if (const auto at = text_A.find("<data>"); at != std::string::npos)
    text_A.replace(at, 6, data);
  return text_A;
}

TEST(LexicalData, FilesAndTheirFailures) {
  struct Case {
    const char* fixture;
    std::function<std::string()> read;
    std::string expected;
  };
  const auto pool = [] { return outcome(read_word_pool); };
  const auto examples = [] { return outcome(load_example_pool); };
  const auto prefixes = [] { return outcome(read_known_prefixes); };
  const auto bases = [] { return outcome(read_known_bases); };
  const auto suffixes = [] { return outcome(read_known_suffixes); };
  const Case cases[] = {
      // Blanks, tabs, line breaks of either kind and blank lines only separate tokens.
      {"complete", pool, "read: re act cat:B make read reads acted reacted"},
      {"complete", examples, "read: unkind reaction"},
      {"complete", prefixes, "read: re:P1 un:P1"},
      {"complete", bases, "read: act:B1$ make:B1E read:U"},
      {"complete", suffixes, "read: ment:S1$ ment:S1$ ing:S1$"},
      {"blank", pool, "runtime: No words found in Word Pool." + advice},
      {"blank", examples, "read: "},
      {"blank", bases, "read: "},
      {"missing", pool, "runtime: No words found in Word Pool." + advice},
      {"missing", examples, "runtime: Error opening Example Word Pool." + probe_advice},
      {"missing", prefixes, "runtime: Error opening Known Prefix List." + advice},
      {"missing", bases, "runtime: Error opening Known Base List." + advice},
      {"missing", suffixes, "runtime: Error opening Known Suffix List." + advice},
      // An entry that is no element damages the file like a read error.
      {"faulty", prefixes, "runtime: Error reading Known Prefix List." + advice},
      {"faulty", suffixes, "runtime: Error reading Known Suffix List." + advice},
      // A folder in a file's place is an error that names it, not an empty list.
      {"faulty", examples,
       "runtime: Error reading Example Word Pool: couldn't open file "
       "\"<data>/example_pool_BR.txt\": "
       "it is a folder." +
           probe_advice},
      {"unreadable", pool,
       "runtime: Error reading Word Pool: couldn't open file \"<data>/sorted_pool_BR.txt\": it is "
       "a folder." +
           advice},
      {"unreadable", prefixes,
       "runtime: Error reading Known Prefix List: couldn't open file "
       "\"<data>/known_prefixes_BR.txt\": it is a folder." +
           advice},
  };
  const fs::path before = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " -> " + c.expected);
    InFixtureBin in_bin(c.fixture);
    EXPECT_EQ(c.read(), with_data_folder(c.expected));
  }
  EXPECT_EQ(fs::current_path(), before);
}

// A named pipe is never waited for, and neither a device nor a file far larger than any list is
// read: each would hold start-up or take the machine's memory.
TEST(LexicalData, ANameThatIsNoFileOrAHugeFileIsNotRead) {
  lvtest::TemporaryFolder folder;
  const struct {
    const char* file;
    std::function<std::string()> read;
    const char* name;
  } lists[] = {
      {"sorted_pool_BR.txt", [] { return outcome(read_word_pool); }, "Word Pool"},
      {"known_bases_BR.txt", [] { return outcome(read_known_bases); }, "Known Base List"},
  };
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string reason;
  } kinds[] = {
      {"a named pipe", [](const fs::path& path_A) { ASSERT_EQ(::mkfifo(path_A.c_str(), 0600), 0); },
       "couldn't open file \"<path>\": it is not a file"},
      {"a link to an endless device",
       [](const fs::path& path_A) { fs::create_symlink("/dev/zero", path_A); },
       "couldn't open file \"<path>\": it is not a file"},
      {"a huge file",
       [](const fs::path& path_A) {
         std::ofstream(path_A) << std::string(5 * 1024 * 1024, 'a') << '\n';
       },
       "couldn't read file \"<path>\": it is larger than "},
  };
  fs::create_directories(folder / "bin");
  fs::create_directories(folder / "data");
  lvtest::WorkingFolder in_bin(folder / "bin");
  for (const auto& list : lists)
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(list.name) + ", " + kind.what);
      const fs::path path = folder / "data" / list.file;
      fs::remove(path);
      kind.make(path);
      std::string reason = kind.reason;
      reason.replace(reason.find("<path>"), 6, path.string());
      const lvtest::TimeLimit no_hang(20);
      const std::string result = list.read();
      EXPECT_TRUE(
          result.starts_with("runtime: Error reading " + std::string(list.name) + ": " + reason))
          << result;
      EXPECT_TRUE(result.ends_with(advice)) << result;
    }
}

TEST(LexicalData, EntriesOfTheLists) {
  InFixtureBin in_bin("complete");
  // Words become base pieces, markers decided from the spelling; a colon is part of the word.
  const auto pool = read_word_pool();
  for (const Piece& word : *pool)
    EXPECT_EQ(word.kind(), base_kind) << word.lemma_form();
  const Piece& make = *std::next(pool->begin(), 3);
  ASSERT_EQ(make.lemma_form(), "make");
  EXPECT_EQ(make.role().final_e_marker(), marker_true);
  EXPECT_EQ(make.role().syllable_marker(), marker_false);

  // Duplicates are separate elements, each in its own group.
  const auto suffixes = read_known_suffixes();
  ASSERT_EQ(suffixes->size(), 3u);
  const auto& first = suffixes->front();
  const auto& second = *std::next(suffixes->begin());
  EXPECT_NE(first, second);
  EXPECT_NE(first->group(), second->group());
  EXPECT_EQ(first->group()->member_count(), 1);
}

TEST(LexicalData, AStreamThatFailsBeforeItsEndIsAnError) {
  lvtest::FailingBuffer words_buffer("cat dog ");
  std::istream words(&words_buffer);
  try {
    read_word_list(words, "Word Pool");
    ADD_FAILURE() << "no error";
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), "Error reading Word Pool." + advice);
  }

  lvtest::FailingBuffer pieces_buffer("re:P un:P");
  std::istream pieces(&pieces_buffer);
  try {
    read_lexical_piece_list(pieces);
    ADD_FAILURE() << "no error";
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), "Error reading lexical data." + advice);
  }

  // A stream that reaches its end reads whole, whether or not the last token ends in a blank.
  std::istringstream ends("cat\tdog");
  EXPECT_EQ(spellings(*read_word_list(ends)), "cat dog");
}

TEST(LexicalData, CheckStreamOpened) {
  std::istringstream opened("");
  EXPECT_NO_THROW(check_stream_opened("Known Base List", opened));
  std::ifstream missing(fs::path(LV_FIXTURES_DIR) / "lexical" / "missing" / "data" / "none.txt");
  try {
    check_stream_opened("Known Base List", missing);
    ADD_FAILURE() << "no error";
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), "Error opening Known Base List." + advice);
  }
}

} // namespace
