/*
 * Pins how a UserConfiguration keeps options in an XML file: what is written, what falls back to
 * the defaults, which keys are refused, and what a failed read or write leaves behind. The fixture
 * gives a test its own folder, file path and defaults tree, and its stores share them. Where
 * saving is tested, one store writes and a second one on the same path reads, so the value must
 * have passed through the file. Reading is a separate call to read_file or read_file_at_start,
 * while changing an option writes at once, and several tests depend on that order.
 */
#include "src/UserLogic/UserConfiguration.h"

#include "src/Exception/BaseException.h"
#include "src/UserLogic/UserLog.h"

#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace lvtest_file::user_configuration_test {

namespace {

namespace fs = std::filesystem;
using lvtest::file_text;
using LVUserLogic::UserConfiguration;
using tree = UserConfiguration::tree;

// Keys that hold one string each. The key findings_log is declared as well, but as a
// property_tree, so it goes through write_user_options instead.
const std::vector<std::string> single_value_keys = {"font.normal.size",
                                                    "layout.own_layout.saved",
                                                    "layout.initial_layout.saved",
                                                    "layout.building_word_sum.saved",
                                                    "layout.word_matrix.saved",
                                                    "layout.findings_log.saved"};

// Replaces what the file held. The stream is a temporary, so it is flushed and closed before the
// function returns and a store can read the whole text at once.
void write_text(const fs::path& path_A, const std::string& text_A) {
  std::ofstream(path_A, std::ios::binary) << text_A;
}

std::string repeated(const std::string& text_A, int times_A) {
  std::string result;
  for (int i = 0; i < times_A; ++i)
    result += text_A;
  return result;
}

// Gives a refusal's text for an exact comparison. Another kind of exception passes through and
// fails the test by itself.
std::string runtime_message_of(const std::function<void()>& action_A) {
  try {
    action_A();
  } catch (const LVException::RuntimeError& error) {
    return error.message();
  }
  // Differs from the messages expected here, so a call that wrongly succeeds shows up as a
  // mismatch.
  return "nothing thrown";
}

// Keeps finished lines in memory, with the mark that the base class has already put in front, such
// as "! " for a failure.
class ConfigurationLogLines : public LVUserLogic::UserLogDefault {
public:
  void write_line(const std::string& line_A) override { lines.push_back(line_A); }
  std::vector<std::string> lines;
};

class UserConfigurationFile : public ::testing::Test {
protected:
  // The configuration as start-up sets it up, over the program's defaults.
  std::shared_ptr<UserConfiguration> configuration(const fs::path& path_A) const {
    // Leaves reading the file to the caller. The defaults are passed as a shared pointer, so
    // stores made in one test look at the same tree.
    return std::make_shared<UserConfiguration>(path_A.string(), "Lorvane User Configuration",
                                               LVUserLogic::make_user_option_declarations(),
                                               defaults);
  }

  // Has to be declared before path, which is initialised from it.
  lvtest::TemporaryFolder folder;
  fs::path path = folder / "lv_user_configuration.xml";
  std::shared_ptr<kiv::configuration> defaults = std::make_shared<kiv::configuration>();
};

TEST_F(UserConfigurationFile, EveryOptionSurvivesTheFile) {
  tree findings;
  findings.put("show.word_matrix", "false");
  findings.put("show.elements", "false");
  {
    auto written = configuration(path);
    // The " <&>" at the end of the value forces escaping on the way out and unescaping on the way
    // in.
    for (const std::string& key : single_value_keys)
      written->set_user_option(key, "value of " + key + " <&>");
    written->write_user_options(LVUserLogic::findings_log_option_key, findings);
  }
  auto read = configuration(path);
  read->read_file();
  for (const std::string& key : single_value_keys)
    EXPECT_EQ(read->read_user_option(key), "value of " + key + " <&>");
  // Reads by the literal name what was written through findings_log_option_key, so the name used
  // in the file is pinned too.
  EXPECT_EQ(read->read_user_options("findings_log"), findings);
  // Each part of a key is one element below the root.
  EXPECT_NE(file_text(path).find("<configuration>\n    <font>\n        <normal>\n            "
                                 "<size>value of font.normal.size &lt;&amp;&gt;</size>"),
            std::string::npos)
      << file_text(path);
}

TEST_F(UserConfigurationFile, UndeclaredElementsAreKeptAndEachWriteRewritesTheWholeFile) {
  write_text(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<configuration><!-- note -->"
                   "<later><version>2</version></later></configuration>\n");
  auto store = configuration(path);
  store->read_file();
  store->set_user_option("layout.word_matrix.saved", "one");
  // The second write must still carry the first value and the undeclared element, because the file
  // is written anew from all that the store holds.
  store->set_user_option("layout.findings_log.saved", "two");
  auto again = configuration(path);
  again->read_file();
  EXPECT_EQ(again->read_user_option("layout.word_matrix.saved"), "one");
  EXPECT_EQ(again->read_user_option("layout.findings_log.saved"), "two");
  // Reading a subtree by an undeclared key is not refused, unlike the single-value calls with
  // unknown keys further down.
  EXPECT_EQ(again->read_user_options("later").get<std::string>("version"), "2");

  // Dropping a value that is not there writes the same file again.
  const std::string before = file_text(path);
  again->write_default_user_option("font.normal.size");
  EXPECT_EQ(file_text(path), before);
  again->write_default_user_option("layout.word_matrix.saved");
  EXPECT_EQ(file_text(path).find("<saved>one</saved>"), std::string::npos) << file_text(path);
}

TEST_F(UserConfigurationFile, SingleValuesFallBackToTheDefaultsSubtreesNever) {
  defaults->put("layout.word_matrix.saved", "program's");
  // Placed in the defaults only, to show that read_user_options answers from the user's values
  // alone and gives an empty tree when there are none.
  defaults->put("findings_log.show.title", "false");
  auto store = configuration(path);
  EXPECT_EQ(store->read_user_option("layout.word_matrix.saved"), "program's");
  EXPECT_EQ(store->read_user_option("layout.findings_log.saved"), std::nullopt);
  EXPECT_TRUE(store->read_user_options("findings_log").empty());

  store->set_user_option("layout.word_matrix.saved", "user's");
  EXPECT_EQ(store->read_user_option("layout.word_matrix.saved"), "user's");
  // Dropping the user's value uncovers the default again.
  store->write_default_user_option("layout.word_matrix.saved");
  EXPECT_EQ(store->read_user_option("layout.word_matrix.saved"), "program's");
}

TEST_F(UserConfigurationFile, KeysAreTestedAgainstTheDeclarations) {
  auto store = configuration(path);
  const std::string unknown = "unknown configuration key.";
  // The path "layout" leads to declared keys but is no key itself, so a single value is refused
  // there; "font" below is the same case for reading.
  EXPECT_EQ(runtime_message_of([&] { store->set_user_option("layout", "x"); }),
            "Error writing user option: " + unknown);
  EXPECT_EQ(runtime_message_of([&] { store->read_user_option("font"); }),
            "Error reading user option: " + unknown);
  EXPECT_EQ(runtime_message_of([&] { store->write_default_user_option("layout.word_list.saved"); }),
            "Error writing default user option: " + unknown);
  EXPECT_EQ(runtime_message_of([&] { store->write_user_options("layouts", tree()); }),
            "Error writing user options: " + unknown);
  // The refusals come before any writing, so not even an empty file appears.
  EXPECT_FALSE(fs::exists(path));

  // A declared path may take a whole subtree; without declarations every key passes.
  tree layouts;
  layouts.put("word_matrix.saved", "p");
  store->write_user_options("layout", layouts);
  EXPECT_EQ(store->read_user_option("layout.word_matrix.saved"), "p");
  // Null declarations switch the key check off, and null defaults are allowed as well.
  UserConfiguration open((folder / "open.xml").string(), "", nullptr, nullptr);
  open.set_user_option("anything.at.all", "x");
  EXPECT_EQ(open.read_user_option("anything.at.all"), "x");
}

TEST_F(UserConfigurationFile, ReadFailuresNameTheirCauseAndChangeNothing) {
  auto store = configuration(path);
  store->set_user_option("layout.word_matrix.saved", "kept");
  const std::string kept_text = file_text(path);

  struct Case {
    std::string file;
    std::string message_start;
  };
  // The empty file counts as a missing root key, not as malformed XML. The last two cases are
  // about 100,000 and 15,000 bytes, well below the 1 MiB bound, so it is their content that has to
  // be refused, with an ordinary error message.
  const std::vector<Case> cases = {
      {"<?xml version=\"1.0\"?>\n<settings><a>1</a></settings>\n",
       "Bad key in configuration file: \"configuration\"."},
      {"<configuration><layout></configuration>", "Error reading configuration file: "},
      {"", "Bad key in configuration file: \"configuration\"."},
      {"<configuration>" + std::string(100000, '<') + "</configuration>",
       "Error reading configuration file: "},
      {"<configuration>" + repeated("<a>", 5000) + "</configuration>",
       "Error reading configuration file: "},
  };
  const fs::path other = folder / "other.xml";
  for (const Case& c : cases) {
    write_text(other, c.file);
    UserConfiguration reader(other.string(), "", LVUserLogic::make_user_option_declarations(),
                             nullptr);
    reader.set_user_option("font.normal.size", "12");
    // Setting the option has just written a good file over the case's text, so the text is put
    // back before read_file sees it.
    write_text(other, c.file);
    const std::string message = runtime_message_of([&] { reader.read_file(); });
    EXPECT_TRUE(message.starts_with(c.message_start)) << message;
    // A file that is no XML is named, with the line where the reader stopped.
    if (c.message_start.starts_with("Error reading")) {
      EXPECT_TRUE(message.starts_with(c.message_start + "\"" + other.string() + "\", line "))
          << message;
    }
    // A failed read must not clear or half replace the values already in memory. The text is cut
    // to 40 characters to keep a failure report short.
    EXPECT_EQ(reader.read_user_option("font.normal.size"), "12") << c.file.substr(0, 40);
  }
  const fs::path missing = folder / "missing.xml";
  UserConfiguration reader(missing.string(), "", nullptr, nullptr);
  // An explicit read_file treats a missing file as an error, whereas read_file_at_start passes
  // over it in silence.
  EXPECT_EQ(runtime_message_of([&] { reader.read_file(); }),
            "Error reading configuration file: couldn't open file \"" + missing.string() + "\".");
  EXPECT_EQ(file_text(path), kept_text);
}

// A named pipe in the file's place is never waited for, and neither an endless device nor a
// file larger than the settings' bound of 1 MiB is read; each is named. At start only a file is
// kept aside: nothing could be recovered from the others.
TEST_F(UserConfigurationFile, ANameThatIsNoFileOrAFileOverItsBoundIsNamedAndNotRead) {
  // In a reason, "<path>" stands for the real path, known only at run time; kept says whether a
  // ".bad" file is expected afterwards.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string reason;
    bool kept = false;
  } cases[] = {
      {"a named pipe", [](const fs::path& path_A) { ASSERT_EQ(::mkfifo(path_A.c_str(), 0600), 0); },
       "couldn't open file \"<path>\": it is not a file."},
      {"a link to an endless device",
       [](const fs::path& path_A) { fs::create_symlink("/dev/zero", path_A); },
       "couldn't open file \"<path>\": it is not a file."},
      {"a file one byte over its bound",
       [](const fs::path& path_A) {
         // The tags take 15 and 16 characters, so 1,048,546 spaces between them give 1,048,577
         // bytes, one more than 1 MiB. The text is well-formed, which leaves its size as the only
         // ground for refusal.
         const std::string start = "<configuration>", end = "</configuration>";
         write_text(path_A,
                    start + std::string(1024 * 1024 + 1 - start.size() - end.size(), ' ') + end);
       },
       "couldn't read file \"<path>\": it is larger than 1 MiB.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left at the path, since a refused pipe or link stays there.
    fs::remove(path);
    c.make(path);
    std::string reason = c.reason;
    reason.replace(reason.find("<path>"), 6, path.string());
    // Must be in force before the store touches the path: opening a pipe for reading normally
    // blocks until a writer comes.
    const lvtest::TimeLimit no_hang(20, c.what);
    auto store = configuration(path);
    ConfigurationLogLines log;
    const std::string line = store->read_file_at_start(log).value_or("");
    EXPECT_TRUE(
        line.starts_with("Configuration error! Error reading configuration file: " + reason))
        << line;
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(fs::exists(path.string() + ".bad"), c.kept);
    fs::remove(path.string() + ".bad");
  }
}

TEST_F(UserConfigurationFile, AFailedWriteKeepsTheOldFileAndTheNewValue) {
  const fs::path unwritable = folder / "no such folder" / "user.xml";
  auto store = configuration(unwritable);
  EXPECT_EQ(runtime_message_of([&] { store->set_user_option("font.normal.size", "14"); }),
            "Error writing configuration file: couldn't write file \"" + unwritable.string() +
                "\": no such file or directory.");
  // The new value is taken into memory even though the call threw.
  EXPECT_EQ(store->read_user_option("font.normal.size"), "14");
  fs::create_directory(unwritable.parent_path());
  // Once the folder exists, this write also brings the "14" that failed before into the file, as
  // the whole tree is written.
  store->set_user_option("layout.word_matrix.saved", "later");
  auto again = configuration(unwritable);
  again->read_file();
  EXPECT_EQ(again->read_user_option("font.normal.size"), "14");

  // A folder in the file's place is not replaced.
  auto blocked = configuration(folder.path());
  EXPECT_TRUE(runtime_message_of([&] {
                blocked->set_user_option("font.normal.size", "1");
              }).starts_with("Error writing configuration file: "));
  EXPECT_TRUE(fs::is_directory(folder.path()));
}

TEST_F(UserConfigurationFile, AnUnreadableFileIsKeptAsideAtStartAndTheDefaultsApply) {
  // Cut off in the middle of an element, so the parser fails after it has already met a value,
  // which must not come through.
  const std::string broken = "<configuration><layout><word_matrix><saved>lost?";
  write_text(path, broken);
  defaults->put("layout.word_matrix.saved", "program's");
  auto store = configuration(path);
  ConfigurationLogLines log;
  store->read_file_at_start(log);

  const fs::path kept = path.string() + ".bad";
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.lines[0].starts_with("! Configuration error! Error reading configuration file: "))
      << log.lines[0];
  EXPECT_TRUE(log.lines[0].ends_with(" The file was kept as \"" + kept.string() +
                                     "\" and the default options are used."))
      << log.lines[0];
  EXPECT_EQ(file_text(kept), broken);
  // The file was moved, not copied, so the next start would find none to complain about.
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(store->read_user_option("layout.word_matrix.saved"), "program's");

  // The next write makes a new file and leaves the kept one alone.
  store->set_user_option("layout.findings_log.saved", "p");
  EXPECT_EQ(file_text(kept), broken);
  auto next_run = configuration(path);
  // A sound file adds no line to the log and returns none, even with an older ".bad" file beside
  // it.
  EXPECT_EQ(next_run->read_file_at_start(log), std::nullopt);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(next_run->read_user_option("layout.findings_log.saved"), "p");

  // A file damaged again is kept beside the first one, which stays as it was.
  for (const char* const number : {".2", ".3"}) {
    // The number makes each damaged text different, which shows that "….bad.2" and "….bad.3" hold
    // their own content and did not overwrite an earlier one.
    const std::string damaged = std::string("<configuration>") + number;
    write_text(path, damaged);
    const fs::path next = kept.string() + number;
    const std::optional<std::string> line = configuration(path)->read_file_at_start(log);
    ASSERT_TRUE(line) << number;
    // The returned line is the logged one without its "! " mark.
    EXPECT_EQ("! " + *line, log.lines.back());
    EXPECT_TRUE(line->ends_with(" The file was kept as \"" + next.string() +
                                "\" and the default options are used."))
        << *line;
    EXPECT_EQ(file_text(next), damaged);
    EXPECT_EQ(file_text(kept), broken);
  }
}

// A damaged file whose folder will not let it be renamed stays where it was, and the line says
// why it could not be kept aside.
TEST_F(UserConfigurationFile, ADamagedFileThatCannotBeKeptAsideSaysWhy) {
  write_text(path, "<configuration>");
  // Renaming needs write permission on the folder, not on the file. The superuser would pass this
  // check, hence the ordinary account below.
  fs::permissions(folder.path(), fs::perms(0555));
  const std::optional<std::string> line = lvtest::as_ordinary_user([&] {
    ConfigurationLogLines log;
    // Turns a silent start into text, so that an empty result outside can only mean that no
    // ordinary account was available.
    return configuration(path)->read_file_at_start(log).value_or("nothing said");
  });
  // Restored before the assertions, because a failing ASSERT leaves the test at once and the
  // folder must still be removable.
  fs::permissions(folder.path(), fs::perms::owner_all);
  ASSERT_TRUE(line) << "no account whose permissions bind could be taken";
  EXPECT_TRUE(line->ends_with(" The file could not be kept as \"" + path.string() +
                              ".bad\": permission denied."))
      << *line;
  EXPECT_EQ(file_text(path), "<configuration>");
}

TEST_F(UserConfigurationFile, WithoutAFileStartReadsNothingAndWritesNothing) {
  auto store = configuration(path);
  ConfigurationLogLines log;
  store->read_file_at_start(log);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(store->read_user_option("font.normal.size"), std::nullopt);
}

// The tree is addressed by a key followed by "type" or "description".
TEST(UserOptionDeclarations, DeclareTheSevenKeysWithTypeAndDescription) {
  const auto declarations = LVUserLogic::make_user_option_declarations();
  EXPECT_EQ(declarations->get<std::string>("layout.word_matrix.saved.description"),
            "perspective for Building Word Matrix");
  EXPECT_EQ(declarations->get<std::string>("findings_log.type"), "property_tree");
  EXPECT_EQ(declarations->get<std::string>("font.normal.size.type"), "int");
  EXPECT_EQ(declarations->get<std::string>("layout.own_layout.saved.description"),
            "perspective for Your Own Layout");
  // The branch "layout" has no is_key mark; it only groups the keys below it.
  EXPECT_FALSE(declarations->get_child_optional("layout.is_key"));
}

// Settings that cannot be kept refuse every change with the reason, until the configuration is
// reset to a file that can be: then changes are written again.
TEST_F(UserConfigurationFile, AResetTakesBackThatTheSettingsCannotBeKept) {
  auto store = configuration(path);
  store->keep_nothing("Your settings cannot be kept: no room.");
  // The message given to keep_nothing comes back with a sentence added, and nothing reaches the
  // disk.
  EXPECT_EQ(runtime_message_of([&] { store->set_user_option("layout.word_matrix.saved", "a"); }),
            "Your settings cannot be kept: no room. The change lasts until Lorvane closes.");
  EXPECT_FALSE(fs::exists(path));
  // Uses the same path as before, so the reset alone accounts for the change being written.
  store->reset(path.string(), "Lorvane User Configuration",
               LVUserLogic::make_user_option_declarations(), defaults);
  store->set_user_option("layout.word_matrix.saved", "b");
  EXPECT_NE(file_text(path).find("<saved>b</saved>"), std::string::npos) << file_text(path);
}

} // namespace

} // namespace lvtest_file::user_configuration_test
