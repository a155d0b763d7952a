/*
 * Checks a store of configuration values kept as a tree under dotted keys, together with its XML
 * form. A store may have declarations, which say what keys exist, and defaults, another store that
 * answers for values it lacks. Changing values sets a modified mark, and a successful read or
 * write clears it, while a failed one must leave both the values and the mark. The first tests go
 * through string streams, and those on the fixture write real files in a folder of their own.
 */
#include "kiv/configuration.h"

#include "src/Exception/BaseException.h"
#include "tests/support/temporary_folder.h"

#include <boost/property_tree/xml_parser.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace lvtest_file::configuration_test {

namespace {

namespace fs = std::filesystem;
using kiv::configuration;
using lvtest::file_text;

// Declares three keys. An "is_key" entry below a path makes that path a full key, so
// "font.normal.size" is one while "font" and "font.normal" are only parts of a key.
std::shared_ptr<const configuration::tree> declarations() {
  auto tree = std::make_shared<configuration::tree>();
  tree->put("font.normal.size.is_key", true);
  tree->put("layout.word_matrix.saved.is_key", true);
  tree->put("findings_log.is_key", true);
  return tree;
}

// Gives the text the store writes. Writing also clears the modified mark, and some tests call this
// only for that.
std::string written(configuration& store_A) {
  std::ostringstream out;
  store_A.write(out);
  return out.str();
}

// Reads the text into the store in place of what it held; an exception from read() passes through
// to the caller.
void read_text(configuration& store_A, const std::string& text_A) {
  std::istringstream in(text_A);
  store_A.read(in);
}

TEST(Configuration, DefaultsAnswerForMissingKeys) {
  auto defaults = std::make_shared<configuration>();
  defaults->put("layout.word_matrix.saved", "from program");
  defaults->put("font.normal.size", "10");
  configuration store(declarations(), defaults);
  store.put("font.normal.size", "12");

  EXPECT_EQ(store.get("font.normal.size"), "12");
  EXPECT_FALSE(store.is_defaulted("font.normal.size"));
  EXPECT_EQ(store.get("layout.word_matrix.saved"), "from program");
  // has() looks only at the store's own values, while get() goes on to the defaults.
  // is_defaulted() is true only if the value comes from there, so a key found nowhere is not
  // defaulted either.
  EXPECT_FALSE(store.has("layout.word_matrix.saved"));
  EXPECT_TRUE(store.is_defaulted("layout.word_matrix.saved"));
  EXPECT_EQ(store.get("layout.own_layout.saved"), std::nullopt);
  EXPECT_FALSE(store.is_defaulted("layout.own_layout.saved"));

  // The chain goes on through the defaults' own defaults.
  auto deeper = std::make_shared<configuration>();
  deeper->put("findings_log.title", "on");
  // The defaults get their own defaults after store was built on them. The new value is seen at
  // once because store holds a pointer to them and no copy.
  defaults->set_declarations_and_defaults(nullptr, deeper);
  EXPECT_EQ(store.get("findings_log.title"), "on");
  EXPECT_TRUE(store.is_defaulted("findings_log.title"));
  // get_child() does not follow the chain: store has no findings_log of its own, so the tree is
  // empty although get() finds the title.
  EXPECT_TRUE(store.get_child("findings_log").empty());
}

TEST(Configuration, KeysAreCheckedAgainstTheDeclarations) {
  configuration store(declarations(), nullptr);
  EXPECT_NO_THROW(store.check_key("layout.word_matrix.saved"));
  EXPECT_NO_THROW(store.check_path("layout.word_matrix.saved"));
  // check_path() also takes the beginning of a declared key, such as "layout", which check_key()
  // refuses.
  EXPECT_NO_THROW(store.check_path("layout"));
  EXPECT_NO_THROW(store.check_path("findings_log"));
  try {
    store.check_key("layout");
    ADD_FAILURE() << "a part of a key passed as a key";
  } catch (const configuration::unknown_key& error) {
    EXPECT_EQ(error.key(), "layout");
    EXPECT_STREQ(error.what(), "unknown configuration key");
  }
  EXPECT_THROW(store.check_key("findings_log.title"), configuration::unknown_key);
  EXPECT_THROW(store.check_path("colour"), std::bad_cast);

  // Without declarations there is nothing to check against, so any key or path passes.
  configuration open;
  EXPECT_NO_THROW(open.check_key("anything.at.all"));
  EXPECT_NO_THROW(open.check_path("anything"));
}

TEST(Configuration, ChangesSetTheModifiedMarkOnlyWhenTheyChangeSomething) {
  configuration store;
  EXPECT_FALSE(store.is_modified());
  store.clear();
  EXPECT_FALSE(store.is_modified());
  store.erase("layout.word_matrix");
  EXPECT_FALSE(store.is_modified());
  store.erase("layout");
  EXPECT_TRUE(store.is_modified());

  store.put("layout.word_matrix.saved", "a");
  store.put("layout.own_layout.saved", "b");
  // The text is dropped. The call clears the mark left by the two puts, so that the erase below is
  // what sets it again.
  written(store);
  EXPECT_FALSE(store.is_modified());
  store.erase("layout.word_matrix");
  EXPECT_TRUE(store.is_modified());
  EXPECT_FALSE(store.has("layout.word_matrix.saved"));
  EXPECT_EQ(store.get("layout.own_layout.saved"), "b");

  configuration::tree log;
  log.put("title", "1");
  log.put("matrix", "0");
  // put_child() sets a whole subtree in one call, and its values can then be reached through the
  // parent's path.
  store.put_child("findings_log", log);
  EXPECT_EQ(store.get_child("findings_log").get<std::string>("matrix"), "0");
  written(store);
  store.clear();
  EXPECT_TRUE(store.is_modified());
  EXPECT_FALSE(store.has("findings_log"));
}

TEST(Configuration, WritesTheFileForm) {
  configuration store;
  store.put("font.normal.size", "12");
  // This value holds the characters that XML must escape, and the next one is empty and is written
  // as a single closed element. Elements come out in the order they were put, four spaces deeper
  // at each level.
  store.put("layout.word_matrix.saved", "a<b & \"c\"");
  store.put("layout.empty", "");
  EXPECT_EQ(written(store), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<configuration>\n"
                            "    <font>\n"
                            "        <normal>\n"
                            "            <size>12</size>\n"
                            "        </normal>\n"
                            "    </font>\n"
                            "    <layout>\n"
                            "        <word_matrix>\n"
                            "            <saved>a&lt;b &amp; &quot;c&quot;</saved>\n"
                            "        </word_matrix>\n"
                            "        <empty/>\n"
                            "    </layout>\n"
                            "</configuration>\n");
}

TEST(Configuration, ReadsBackWhatItWrote) {
  configuration store;
  // Blanks at either end and a line break inside a value belong to the value and must survive,
  // unlike the indentation between elements.
  store.put("layout.word_matrix.saved", "  layout2|name=a;caption=<b>  ");
  store.put("layout.own_layout.saved", "line one\nline two");
  store.put("findings_log.title", "1");
  const std::string text = written(store);

  configuration again;
  // The old value shows that read() replaces the tree and does not merge into it. It also sets the
  // mark, which the read must clear.
  again.put("stale", "x");
  // The first line of the written text, the XML declaration, is cut off and replaced by another
  // declaration and a comment, as in a file edited by hand.
  read_text(again,
            "<?xml version=\"1.0\"?>\n<!-- kept by hand -->\n" + text.substr(text.find('\n') + 1));
  EXPECT_FALSE(again.is_modified());
  EXPECT_FALSE(again.has("stale"));
  EXPECT_EQ(again.get("layout.word_matrix.saved"), "  layout2|name=a;caption=<b>  ");
  EXPECT_EQ(again.get("layout.own_layout.saved"), "line one\nline two");
  // Read and written again, the file stays the same: it does not gather layout whitespace.
  EXPECT_EQ(written(again), text);
  // layout has only child elements, so the whitespace around them must not turn up as its own
  // value.
  EXPECT_EQ(again.get("layout"), "");
}

TEST(Configuration, BadFilesFailAndKeepTheValues) {
  // Text that does not parse gives a parser error. Text that parses but has no configuration
  // element at the top gives unknown_key, and the empty text counts as that.
  const struct {
    const char* name;
    std::string text;
    bool unknown_root;
  } cases[] = {
      {"not XML", "layout = 1\n", false},
      {"truncated", "<configuration><layout><saved>x</sav", false},
      {"wrong root", "<settings><layout>1</layout></settings>", true},
      {"empty", "", true},
      {"deep nesting", std::string(200000, '<') + "a>", false},
      {"deeply nested elements",
       [] {
         // A hundred thousand elements are opened and none is closed. The reader must end with an
         // error here; one call for each level could use up the stack.
         std::string text = "<configuration>";
         for (int i = 0; i < 100000; ++i)
           text += "<a>";
         return text;
       }(),
       false},
  };
  for (const auto& c : cases) {
    configuration store;
    store.put("layout.word_matrix.saved", "kept");
    std::istringstream in(c.text);
    try {
      store.read(in);
      ADD_FAILURE() << c.name << ": read";
    } catch (const configuration::unknown_key& error) {
      EXPECT_TRUE(c.unknown_root) << c.name;
      EXPECT_EQ(error.key(), "configuration") << c.name;
    } catch (const boost::property_tree::xml_parser_error& error) {
      EXPECT_FALSE(c.unknown_root) << c.name << ": " << error.what();
    }
    // The put above set the mark, and the failed read must keep it along with the value: the store
    // still holds something not yet written.
    EXPECT_EQ(store.get("layout.word_matrix.saved"), "kept") << c.name;
    EXPECT_TRUE(store.is_modified()) << c.name;
  }

  // Undeclared keys in a file are read and kept; only changes are checked.
  configuration store(declarations(), nullptr);
  read_text(store, "<configuration><colour>red</colour></configuration>");
  EXPECT_EQ(store.get("colour"), "red");
  EXPECT_THROW(store.check_key("colour"), configuration::unknown_key);
}

TEST(Configuration, AFailedStreamGetsNothing) {
  configuration store;
  store.put("font.normal.size", "12");
  std::ostringstream failed;
  // The stream has failed before the write starts, so nothing may go into it and the mark must
  // stay.
  failed.setstate(std::ios::failbit);
  store.write(failed);
  EXPECT_TRUE(store.is_modified());
  EXPECT_TRUE(failed.str().empty());

  // A stream that fails while the text is written keeps the mark too.
  std::ofstream full("/dev/full");
  // On Linux this device opens normally but refuses data with "no space left". A text this short
  // fits in the stream's buffer, so the failure may only show when the buffer is flushed. Where
  // the device can't be opened the check is skipped.
  if (full.is_open()) {
    store.write(full);
    EXPECT_TRUE(store.is_modified());
  }
}

// Gives each test an empty folder and the path of a configuration file in it, which does not exist
// yet.
class ConfigurationFile : public testing::Test {
protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. Anything left under the same name by an earlier run is removed first.
    folder =
        fs::temp_directory_path() / ("lv_configuration_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = folder / "lv_user_configuration.xml";
  }
  void TearDown() override { fs::remove_all(folder); }

  // Counts the entries directly in the folder, subfolders included. A result of 1 shows that a
  // write left no temporary file beside the target.
  std::size_t files_in_folder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
  }

  fs::path folder;
  fs::path path;
};

TEST_F(ConfigurationFile, ReplacesTheFileWhole) {
  {
    // The inner block closes the stream, so the old text is on disk before the store replaces the
    // file.
    std::ofstream old(path);
    old << "old text";
  }
  // These rights differ from what a new file usually gets, so finding them afterwards shows that
  // they were carried over from the old file.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  configuration store;
  store.put("layout.word_matrix.saved", "new");
  store.write(path);
  EXPECT_FALSE(store.is_modified());
  EXPECT_EQ(file_text(path), written(store));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(files_in_folder(), 1u);

  // A link to the file stays a link.
  const fs::path link = folder / "link.xml";
  fs::create_symlink(path, link);
  store.put("layout.word_matrix.saved", "through the link");
  // Renaming a new file onto the link would replace the link itself, so the write has to go to the
  // file it points to. The value is read back through the real path.
  store.write(link);
  EXPECT_TRUE(fs::is_symlink(link));
  configuration again;
  std::ifstream in(path);
  again.read(in);
  EXPECT_EQ(again.get("layout.word_matrix.saved"), "through the link");
}

TEST_F(ConfigurationFile, AFailedWriteKeepsTheOldFileAndTheMark) {
  configuration store;
  store.put("layout.word_matrix.saved", "new");

  // Nothing can be written where the folder is missing.
  try {
    store.write(folder / "missing" / "lv_user_configuration.xml");
    ADD_FAILURE() << "written into a missing folder";
  } catch (const LVException::RuntimeError& error) {
    EXPECT_NE(std::string(error.what()).find("couldn't write file \""), std::string::npos);
  }
  EXPECT_TRUE(store.is_modified());

  // A folder in the way of the rename.
  fs::create_directories(path / "inside");
  EXPECT_THROW(store.write(path), LVException::RuntimeError);
  EXPECT_TRUE(fs::is_directory(path / "inside"));
  EXPECT_EQ(files_in_folder(), 1u);
  EXPECT_TRUE(store.is_modified());
  fs::remove_all(path);

  // The disk fills up while the file is written: the old file is left as it was.
  {
    std::ofstream old(path);
    old << "old text";
  }
  store.put("layout.own_layout.saved", std::string(4096, 'x'));
  // A limit on file size stands in for the full disk: the value has 4096 characters, and a file
  // may grow to 1024 bytes.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit sends SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with an error instead.
  auto* const previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, since a process without special rights can't raise a hard
  // limit again.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The outcome is kept in a flag so that the limit and the signal handler are put back before
  // anything is checked or reported.
  bool threw = false;
  try {
    store.write(path);
  } catch (const LVException::RuntimeError&) {
    threw = true;
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);
  EXPECT_TRUE(threw);
  EXPECT_EQ(file_text(path), "old text");
  EXPECT_EQ(files_in_folder(), 1u);
  EXPECT_TRUE(store.is_modified());
}

} // namespace

} // namespace lvtest_file::configuration_test
