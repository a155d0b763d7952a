#include "src/Core/LexicalData.h"

#include "src/Exception/BaseException.h"

#include "tests/support/failing_buffer.h"
#include "tests/support/shipped_data.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace lvtest_file::lexical_data_test {

namespace {

using namespace LVCore;
namespace fs = std::filesystem;

// What a failure costs, and what to do: the lists read at start stop it; the example words stop
// only the Ideas Probe, which reads them when it opens.
const std::string advice =
    "\n\nLorvane cannot start without this list. Re-installing Lorvane should help.";
const std::string probe_advice =
    "\n\nThe Ideas Probe cannot open without this list. Re-installing Lorvane should help.";

// The readers take the data folder, as the program gives them its own: each case reads the
// data/ folder of a fixture.
fs::path fixture_data(const std::string& name_A) {
  return lvtest::fixture_data("lexical", name_A);
}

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

// What a reader of the data folder gives, for the folder given.
template <class Read>
std::function<std::string(const fs::path&)> reading(Read read_A) {
  return [read_A](const fs::path& data_A) { return outcome([&] { return read_A(data_A); }); };
}

// text_A with "<data>" standing for the data folder data_A.
std::string with_data_folder(std::string text_A, const fs::path& data_A) {
  if (const auto at = text_A.find("<data>"); at != std::string::npos)
    text_A.replace(at, 6, data_A.string());
  return text_A;
}

TEST(LexicalData, FilesAndTheirFailures) {
  struct Case {
    const char* fixture;
    std::function<std::string(const fs::path&)> read;
    std::string expected;
  };
  const auto pool = reading(read_word_pool);
  const auto examples = reading(load_example_pool);
  const auto prefixes = reading(read_known_prefixes);
  const auto bases = reading(read_known_bases);
  const auto suffixes = reading(read_known_suffixes);
  const Case cases[] = {
      // Blanks, tabs, line breaks of either kind and blank lines only separate tokens.
      {"complete", pool, "read: re act cat:B make read reads acted reacted"},
      {"complete", examples, "read: unkind reaction"},
      {"complete", prefixes, "read: re:P1 un:P1"},
      {"complete", bases, "read: act:B1$ make:B1E read:U"},
      {"complete", suffixes, "read: ment:S1$ ment:S1$ ing:S1$"},
      {"blank", pool,
       "runtime: No words found in Word Pool \"<data>/sorted_pool_BR.txt\"." + advice},
      {"blank", examples, "read: "},
      {"blank", bases, "read: "},
      // A file that cannot be opened is named, with the system's reason.
      {"missing", pool,
       "runtime: No words found in Word Pool: couldn't open file \"<data>/sorted_pool_BR.txt\": no "
       "such file or directory." +
           advice},
      {"missing", examples,
       "runtime: Error opening Example Word Pool: couldn't open file "
       "\"<data>/example_pool_BR.txt\": no such file or directory." +
           probe_advice},
      {"missing", prefixes,
       "runtime: Error opening Known Prefix List: couldn't open file "
       "\"<data>/known_prefixes_BR.txt\": no such file or directory." +
           advice},
      {"missing", bases,
       "runtime: Error opening Known Base List: couldn't open file \"<data>/known_bases_BR.txt\": "
       "no such file or directory." +
           advice},
      {"missing", suffixes,
       "runtime: Error opening Known Suffix List: couldn't open file "
       "\"<data>/known_suffixes_BR.txt\": no such file or directory." +
           advice},
      // An entry that is no element damages the file like a read error; the file, the line and
      // the fault are named.
      {"faulty", prefixes,
       "runtime: Error reading Known Prefix List \"<data>/known_prefixes_BR.txt\", line 1: "
       "\"un:P:X\" is not an element: it holds a third part after another colon." +
           advice},
      {"faulty", suffixes,
       "runtime: Error reading Known Suffix List \"<data>/known_suffixes_BR.txt\", line 1: "
       "\"ment:Q\" is not an element: \"Q\" after its colon is not an element type such as P, "
       "B, C, S or T." +
           advice},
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
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " -> " + c.expected);
    const fs::path data = fixture_data(c.fixture);
    EXPECT_EQ(c.read(data), with_data_folder(c.expected, data));
  }
}

// A learner or a teacher who edits a known list finds the broken entry by the message alone: it
// names the file, the line (blank lines counted, any line end) and what is wrong, in words, never
// the reader's own names.
TEST(LexicalData, ABrokenEntryIsNamedByItsFileLineAndFault) {
  const std::string no_type = "\" after its colon is not an element type such as P, B, C, S or T.";
  const std::string third_part = " is not an element: it holds a third part after another colon.";
  const struct {
    const char* file;
    std::function<std::string(const fs::path&)> read;
    const char* list;
    std::string text;
    std::string fault;
  } cases[] = {
      {"known_bases_BR.txt", reading(read_known_bases), "Known Base List",
       "act:B\nmake:BE\n\n  read:B  rea:Z\n", "line 4: \"rea:Z\" is not an element: \"Z" + no_type},
      {"known_bases_BR.txt", reading(read_known_bases), "Known Base List", "make:BE1\n",
       "line 1: \"make:BE1\" is not an element: \"BE1" + no_type},
      {"known_prefixes_BR.txt", reading(read_known_prefixes), "Known Prefix List",
       "re:P\r\nun:P:x\r\n", "line 2: \"un:P:x\"" + third_part},
      {"known_suffixes_BR.txt", reading(read_known_suffixes), "Known Suffix List",
       "ness:S\ning:S\tment:Q:x\n", "line 2: \"ment:Q:x\" is not an element: \"Q" + no_type},
      {"known_suffixes_BR.txt", reading(read_known_suffixes), "Known Suffix List",
       "ness:S\n\n\ning:S1$:E\n", "line 4: \"ing:S1$:E\"" + third_part},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    lvtest::TemporaryFolder folder;
    const fs::path file = folder.path() / c.file;
    std::ofstream(file, std::ios::binary) << c.text;
    const std::string message = c.read(folder.path());
    EXPECT_EQ(message, "runtime: Error reading " + std::string(c.list) + " \"" + file.string() +
                           "\", " + c.fault + advice);
    EXPECT_EQ(message.find("()"), std::string::npos);
  }
}

// A named pipe is never waited for, and neither a device nor a file larger than its list's bound
// is read: each would hold start-up or take the machine's memory. Each list has a bound of its own,
// some times the size of the shipped file. A name that cannot be opened at all says why.
TEST(LexicalData, ANameThatIsNoFileOrAFileOverItsBoundIsNotRead) {
  lvtest::TemporaryFolder folder;
  constexpr std::size_t mebibyte = 1024 * 1024;
  const struct {
    const char* file;
    std::function<std::string(const fs::path&)> read;
    const char* name;
    std::size_t bound;
    const char* bound_text;
    // The sentence of a file that cannot be opened.
    const char* cannot_open;
  } lists[] = {
      {"sorted_pool_BR.txt", reading(read_word_pool), "Word Pool", 4 * mebibyte, "4 MiB",
       "No words found in Word Pool"},
      {"example_pool_BR.txt", reading(load_example_pool), "Example Word Pool", 4 * mebibyte,
       "4 MiB", "Error opening Example Word Pool"},
      {"known_prefixes_BR.txt", reading(read_known_prefixes), "Known Prefix List", mebibyte,
       "1 MiB", "Error opening Known Prefix List"},
      {"known_bases_BR.txt", reading(read_known_bases), "Known Base List", mebibyte, "1 MiB",
       "Error opening Known Base List"},
      {"known_suffixes_BR.txt", reading(read_known_suffixes), "Known Suffix List", mebibyte,
       "1 MiB", "Error opening Known Suffix List"},
  };
  const struct {
    const char* what;
    std::function<void(const fs::path&, std::size_t)> make;
    std::string reason;
    bool opens = false;
  } kinds[] = {
      {"a named pipe",
       [](const fs::path& path_A, std::size_t) { ASSERT_EQ(::mkfifo(path_A.c_str(), 0600), 0); },
       "couldn't open file \"<path>\": it is not a file"},
      {"a link to an endless device",
       [](const fs::path& path_A, std::size_t) { fs::create_symlink("/dev/zero", path_A); },
       "couldn't open file \"<path>\": it is not a file"},
      {"a file one byte over the bound",
       [](const fs::path& path_A, std::size_t bound_A) {
         std::ofstream(path_A) << std::string(bound_A, ' ') << 'a';
       },
       "couldn't read file \"<path>\": it is larger than <bound>"},
      {"a link that leads back to itself",
       [](const fs::path& path_A, std::size_t) { fs::create_symlink(path_A.filename(), path_A); },
       "couldn't open file \"<path>\": too many levels of symbolic links", true},
  };
  const fs::path data = folder / "data";
  fs::create_directories(data);
  for (const auto& list : lists)
    for (const auto& kind : kinds) {
      const std::string what = std::string(list.name) + ", " + kind.what;
      SCOPED_TRACE(what);
      const fs::path path = data / list.file;
      fs::remove(path);
      kind.make(path, list.bound);
      std::string reason = kind.reason;
      reason.replace(reason.find("<path>"), 6, path.string());
      if (const auto at = reason.find("<bound>"); at != std::string::npos)
        reason.replace(at, 7, list.bound_text);
      const lvtest::TimeLimit no_hang(20, what);
      const std::string result = list.read(data);
      const std::string start =
          "runtime: " +
          (kind.opens ? std::string(list.cannot_open) : "Error reading " + std::string(list.name)) +
          ": " + reason;
      EXPECT_EQ(result.substr(0, start.size() + 1), start + ".") << result;
      EXPECT_TRUE(
          result.ends_with(list.name == std::string("Example Word Pool") ? probe_advice : advice))
          << result;
    }
}

TEST(LexicalData, EntriesOfTheLists) {
  const fs::path data = fixture_data("complete");
  // Words become base pieces, markers decided from the spelling; a colon is part of the word.
  const auto pool = read_word_pool(data);
  for (const Piece& word : *pool)
    EXPECT_EQ(word.kind(), base_kind) << word.lemma_form();
  const Piece& make = *std::next(pool->begin(), 3);
  ASSERT_EQ(make.lemma_form(), "make");
  EXPECT_EQ(make.role().final_e_marker(), marker_true);
  EXPECT_EQ(make.role().syllable_marker(), marker_false);

  // Duplicates are separate elements, each in its own group.
  const auto suffixes = read_known_suffixes(data);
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

} // namespace lvtest_file::lexical_data_test
