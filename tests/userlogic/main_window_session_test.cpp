#include "src/UserLogic/MainWindow.h"

#include "kiv/file_identity.h"
#include "kiv/replace_file.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordMatrixIndex.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionFileReckoning.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/LongWork.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainWindowHandling.h"
#include "src/UserLogic/MainWindowSignals.h"
#include "src/UserLogic/SessionSizeCheck.h"
#include "src/UserLogic/WordFamilyList.h"

#include "main_window_support.h"
#include "test_support.h"
#include "tests/support/held_save.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/rewrite_in_place.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lvtest_file::main_window_session_test {

namespace {

namespace fs = std::filesystem;
using LVUserLogic::LVLayout::MainLayoutNumber;
using LVUserLogicTest::MainWindowRig;

// An investigation with something in every part that the session file keeps.
void fill(MainWindowRig& rig_A) {
  auto& window = *rig_A.window;
  window.set_user("Jo");
  window.set_specimen_word("signature");
  rig_A.set_pivot("sign:B");
  window.update_views();
  rig_A.session().execute(window.word_family_list()->make_add_sum_command(
      LVCore::quick_word_sum("sign:B + ure:S -> signature:B")));
  window.update_views();
}

// What the screen would show of the investigation, as one text.
std::string investigation(const MainWindowRig& rig_A) {
  const auto& state = rig_A.state();
  return state.user() + " | " + state.anchor_word()->spelling() + " | " +
         state.pivot_element()->spelling() + " | " + state.current_word_sum()->text() + " | " +
         std::to_string(state.word_family()->size());
}

class MainWindowSession : public ::testing::Test {
protected:
  lvtest::TemporaryFolder folder;
  std::string path(const std::string& name_A) const { return (folder / name_A).string(); }
};

TEST_F(MainWindowSession, LoadsWhatWasSavedAsOneUndoableStepWithTheMatrixLayout) {
  std::string saved;
  {
    MainWindowRig rig;
    fill(rig);
    rig.window->save_session_as(path("sign--signature.xlv"), true);
    EXPECT_EQ(rig.window->data_file().pathname, path("sign--signature.xlv"));
    EXPECT_FALSE(rig.window->data_file().modified);
    EXPECT_EQ(rig.renderer->title, "sign : signature : Lorvane [Jo: sign--signature.xlv]");
    saved = investigation(rig);
  }
  MainWindowRig rig;
  rig.window->start();
  rig.window->update_views();
  const std::string before = investigation(rig);

  rig.window->load_session(path("sign--signature.xlv"));
  EXPECT_EQ(investigation(rig), saved);
  EXPECT_EQ(rig.window->data_file().pathname, path("sign--signature.xlv"));
  EXPECT_TRUE(rig.window->main_layout()->is_current_layout(LVUserLogic::LVLayout::word_matrix));
  EXPECT_EQ(rig.session().next_undo_description(), "load session");
  rig.window->update_views();
  EXPECT_EQ(rig.renderer->undo_text, "Undo load session");
  EXPECT_FALSE(rig.renderer->modified);

  // Undone, the new investigation of before comes back as it was: without a file, and with
  // nothing in it to save.
  rig.window->undo();
  EXPECT_EQ(investigation(rig), before);
  EXPECT_TRUE(rig.window->main_layout()->is_current_layout(LVUserLogic::LVLayout::initial_layout));
  rig.window->update_views();
  EXPECT_FALSE(rig.renderer->modified);
  EXPECT_EQ(rig.window->data_file().pathname, "");
}

// A session file does not keep the automatic word matrix. One whose matrix its family does not
// make was made by hand: it opens with the automatic update off, so that the family's next change
// leaves it as it is, and the opening undone gives the flag back. One that its family makes opens
// with the flag as it was.
TEST_F(MainWindowSession, AMatrixMadeByHandOpensWithTheAutomaticUpdateOff) {
  struct Case {
    bool automatic_while_posting;
    bool on_before_opening;
    bool on_after_opening;
  };
  const Case cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.automatic_while_posting) + std::to_string(c.on_before_opening));
    const std::string file = path("sign.xlv");
    {
      LVUserLogicTest::ListenerRig rig;
      rig.set_pivot("sign:B");
      if (!c.automatic_while_posting)
        rig.control().toggle_automatic_matrix(false);
      const auto& pivot = rig.state().pivot_element();
      for (const auto& [prefix, suffix, result] :
           {std::tuple{"con:P", "", "consign:B"}, {"", "ify:S", "signify:B"}}) {
        std::list<LVCore::WordSumTerm> terms{LVCore::WordSumTerm(pivot)};
        if (*prefix)
          terms.emplace_front(LVCore::quick_lexical_piece(prefix));
        if (*suffix)
          terms.emplace_back(LVCore::quick_lexical_piece(suffix));
        *rig.state().current_word_sum() =
            LVCore::WordSum(terms, LVCore::quick_lexical_piece(result));
        rig.window->update_views();
        rig.control().post_active_word_sum();
        rig.window->update_views();
      }
      ASSERT_EQ(rig.state().word_family()->size(), 2u);
      rig.window->save_session_as(file, true);
    }
    LVUserLogicTest::ListenerRig rig;
    if (!c.on_before_opening)
      rig.control().toggle_automatic_matrix(false);
    rig.window->load_session(file);
    rig.window->update_views();
    EXPECT_EQ(rig.control().automatic_matrix_on(), c.on_after_opening);
    const std::vector<std::string> opened = rig.matrix_view->cells;
    EXPECT_EQ(opened.size(), c.automatic_while_posting ? 3u : 1u);

    rig.window->undo();
    EXPECT_EQ(rig.control().automatic_matrix_on(), c.on_before_opening);
    rig.window->redo();
    EXPECT_EQ(rig.control().automatic_matrix_on(), c.on_after_opening);
    rig.window->update_views();

    // The family's next change rebuilds only a matrix that follows it.
    rig.control().remove_family_sum(0);
    rig.window->update_views();
    EXPECT_EQ(rig.matrix_view->cells.size(), c.on_after_opening ? 2u : opened.size());
    rig.window->undo();
    rig.window->undo();
    EXPECT_EQ(rig.control().automatic_matrix_on(), c.on_before_opening);
  }
}

// A load that fails anywhere, in opening, reading or running its step, leaves everything as it
// was: above all the session's file, so that a later Save cannot write this investigation over
// the file that could not be loaded.
std::string times(const std::string& text_A, std::size_t count_A) {
  std::string repeated;
  for (std::size_t time = 0; time < count_A; ++time)
    repeated += text_A;
  return repeated;
}

std::string replaced(const std::string& text_A, const std::string& from_A,
                     const std::string& to_A) {
  std::string result;
  std::size_t done = 0;
  for (std::size_t at = text_A.find(from_A); at != std::string::npos;
       at = text_A.find(from_A, done)) {
    result.append(text_A, done, at - done).append(to_A);
    done = at + from_A.size();
  }
  return result.append(text_A, done);
}

// A session file as the earlier version may have written it, its texts in Windows-1252, where
// "€" takes one byte of the three it takes in UTF-8, and without line ends: under the 16 MiB that
// a session file may hold, its family of sums of the working element alone, each with a result of
// the longest spelling of "€", takes more once written again. Made from what this version writes
// for two such sums, the first repeated with ids and a result of its own.
std::string grown_once_written_again() {
  const std::string euro = "\xE2\x82\xAC";
  const auto result = [&euro](std::size_t number_A) {
    return times(euro, LVCore::max_spelling_length - 6) + std::to_string(100000 + number_A);
  };
  LVSession::SessionState state = LVSession::make_new_session_state();
  for (std::size_t number : {0, 1})
    state.word_family()->insert_sorted(
        LVCore::WordSum({LVCore::WordSumTerm(state.pivot_element())},
                        LVCore::make_lexical_piece(LVCore::quick_piece(result(number) + ":B"))));
  std::ostringstream saved;
  LVSession::save_session(saved, state);
  const std::string text = saved.str();
  const std::string item_start = "<item object_id=\"_";
  const std::size_t first = text.find(item_start);
  const std::size_t second = text.find(item_start, first + 1);
  const std::size_t end = text.find("</contents>");
  const std::string item = text.substr(first, second - first);
  const std::size_t id = std::stoul(text.substr(first + item_start.size()));
  const auto object_id = [](std::size_t id_A) {
    return "object_id=\"_" + std::to_string(id_A) + "\"";
  };
  const std::size_t sums = LVSession::max_session_file_size / item.size() + 100;
  std::string head = text.substr(0, first);
  head.replace(head.rfind("<count>2</count>"), 16, "<count>" + std::to_string(sums) + "</count>");
  std::string file = head;
  for (std::size_t number = 0; number < sums; ++number)
    file += replaced(replaced(replaced(item, object_id(id), object_id(id + 2 * number)),
                              object_id(id + 1), object_id(id + 2 * number + 1)),
                     result(0), result(number));
  file += replaced(replaced(text.substr(end), object_id(id + 4), object_id(id + 2 * sums)),
                   object_id(id + 5), object_id(id + 2 * sums + 1));
  return replaced(replaced(file, euro, "\x80"), "\n", "");
}

TEST_F(MainWindowSession, AFailedLoadChangesNothing) {
  {
    MainWindowRig rig;
    rig.window->save_session_as(path("good.xlv"), false);
  }
  std::ofstream(path("garbage.xlv")) << "<session>not an archive";
  const std::string grown = grown_once_written_again();
  ASSERT_LT(grown.size(), LVSession::max_session_file_size);
  std::ofstream(path("grown.xlv")) << grown;
  fs::create_directory(path("folder.xlv"));
  // Opening a named pipe for reading would wait for a writer for good.
  ASSERT_EQ(::mkfifo(path("pipe.xlv").c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::function<void(MainWindowRig&)> prepare;
    std::string file;
    std::string message_start;
    unsigned seconds = 20;
  };
  const std::vector<Case> cases = {
      {"missing file", [](MainWindowRig&) {}, "missing.xlv",
       "Can't access data file.\n\n\"" + path("missing.xlv") +
           "\" can't be read: no such file or directory."},
      {"no session", [](MainWindowRig&) {}, "garbage.xlv",
       "Error reading session file.\n\n\"" + path("garbage.xlv") +
           "\" is not a Lorvane session file."},
      {"folder", [](MainWindowRig&) {}, "folder.xlv",
       "\"" + path("folder.xlv") + "\" is a folder.\n\nPlease choose a session file."},
      {"named pipe", [](MainWindowRig&) {}, "pipe.xlv",
       "\"" + path("pipe.xlv") + "\" is not a file.\n\nPlease choose a session file."},
      {"step fails", [](MainWindowRig& rig_A) { rig_A.renderer.reset(); }, "good.xlv",
       "src/Session/SessionManager ["},
      {"larger once written again", [](MainWindowRig&) {}, "grown.xlv",
       "Error reading session file.\n\n\"" + path("grown.xlv") +
           "\" can't be opened: the investigation it holds would take more than 16 MiB as this "
           "version of Lorvane writes it, and a session file can't keep that much.",
       120},
  };
  for (const Case& c : cases) {
    const lvtest::TimeLimit no_hang(c.seconds, c.name);
    MainWindowRig rig;
    fill(rig);
    rig.window->save_session_as(path("mine.xlv"), true);
    rig.window->set_specimen_word("signal");
    rig.window->update_views();
    rig.window->main_layout()->view_layout(LVUserLogic::LVLayout::findings_log);
    c.prepare(rig);
    const std::string before = investigation(rig);

    try {
      rig.window->load_session(path(c.file));
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const std::exception& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.message_start))
          << c.name << ": " << error.what();
    }
    EXPECT_EQ(investigation(rig), before) << c.name;
    EXPECT_EQ(rig.window->data_file().pathname, path("mine.xlv")) << c.name;
    EXPECT_TRUE(rig.window->data_file().modified) << c.name;
    EXPECT_EQ(rig.session().next_undo_description(), "shared change to element or word") << c.name;
    EXPECT_TRUE(rig.window->main_layout()->is_current_layout(LVUserLogic::LVLayout::findings_log))
        << c.name;
  }
}

TEST_F(MainWindowSession, SavesToItsOwnFileAndSavesCopiesAside) {
  MainWindowRig rig;
  auto& window = *rig.window;
  fill(rig);
  window.save_session_as(path("mine.xlv"), true);
  window.set_specimen_word("signal");
  window.update_views();
  rig.renderer->take_calls();

  window.save_session_as(path("copy.xlv"), false);
  EXPECT_EQ(window.data_file().pathname, path("mine.xlv"));
  EXPECT_TRUE(window.data_file().modified);
  EXPECT_EQ(rig.renderer->title, "sign : signal : Lorvane [Jo: mine.xlv]");
  EXPECT_FALSE(rig.renderer->take_calls().empty());

  window.save_session();
  EXPECT_FALSE(window.data_file().modified);
  EXPECT_FALSE(rig.renderer->modified);

  for (const std::string name : {"mine.xlv", "copy.xlv"}) {
    MainWindowRig reader;
    reader.window->load_session(path(name));
    EXPECT_EQ(reader.state().anchor_word()->spelling(), "signal") << name;
  }
}

// The session is written whole through a temporary file: a file that cannot be made or named
// where the user asked says which and why, and to check the name or the location where the user
// may not write it; a name too long for the system says so. Either way the mark and the file name
// stay, and the view shows no change.
TEST_F(MainWindowSession, AFailedSaveKeepsTheMarkAndSaysWhy) {
  MainWindowRig rig;
  auto& window = *rig.window;
  window.save_session_as(path("mine.xlv"), true);
  window.update_views();
  window.set_specimen_word("sign");
  window.update_views();
  rig.renderer->take_calls();
  const std::string missing_folder = path("gone/x.xlv");
  const std::string missing = "Can't access data file.\n\n\"" + missing_folder +
                              "\" can't be written: no such file or directory.";
  const std::string too_long = "Can't save: the file name is too long.\n\nPlease choose a shorter "
                               "file name; or try a different location.";
  std::ofstream(path("read_only.xlv")) << "kept";
  fs::permissions(path("read_only.xlv"), fs::perms::owner_read);

  struct Case {
    std::function<void()> save;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[&] { window.save_session_as(missing_folder, true); }, missing},
      {[&] { window.save_session_as(missing_folder, false); }, missing},
      {[&] { window.save_session_as(path("read_only.xlv"), true); },
       "Can't access data file.\n\n\"" + path("read_only.xlv") +
           "\" can't be written: permission denied.\n\nCheck you are allowed to write to this "
           "file name; or try a different location."},
      {[&] { window.save_session_as(path(std::string(252, 'a') + ".xlv"), true); }, too_long},
      {[&] {
         fs::remove(path("mine.xlv"));
         fs::create_directory(path("mine.xlv"));
         window.save_session();
       },
       "Can't access data file.\n\n\"" + path("mine.xlv") + "\" can't be written: it is a folder."},
  };
  for (const Case& c : cases) {
    try {
      c.save();
      ADD_FAILURE() << "saved";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_TRUE(window.data_file().modified);
    EXPECT_EQ(window.data_file().pathname, path("mine.xlv"));
    EXPECT_TRUE(rig.renderer->take_calls().empty());
  }
  EXPECT_EQ(lvtest::file_text(path("read_only.xlv")), "kept");
}

// A session file that cannot be read, made or named names the file and the system's reason, and
// says to check what the user is allowed only where that is the reason; whatever stands in the
// file's place stays as it was. As an ordinary user, whom permissions bind.
TEST_F(MainWindowSession, AnAccessFailureNamesTheFileAndTheReason) {
  const fs::path words = folder / "words";
  fs::create_directories(words / "read-only");
  fs::create_directory(words / "folder.xlv");
  fs::create_directory_symlink(words / "folder.xlv", words / "to-folder.xlv");
  fs::create_symlink("/dev/null", words / "to-null.xlv");
  fs::create_symlink("loop.xlv", words / "loop.xlv");
  std::ofstream(words / "unreadable.xlv") << "kept";
  fs::permissions(words / "unreadable.xlv", fs::perms::none);
  fs::permissions(words / "read-only", fs::perms(0555));
  fs::permissions(folder.path(), fs::perms(0755));
  fs::permissions(words, fs::perms(0755));
  const std::string start = "Can't access data file.\n\n\"" + words.string() + "/";
  const std::string check_folder =
      "\n\nCheck you are allowed to write to this folder; or try a different location.";
  // The system's refusals that no test can set up are raised through replace_file's seam.
  const struct {
    const char* what;
    std::string file;
    bool save;
    std::string message;
    int refusal = 0;
  } cases[] = {
      {"a read-only folder", "read-only/x.xlv", true,
       start + "read-only/x.xlv\" can't be saved in the folder \"" +
           (words / "read-only").string() + "\": permission denied." + check_folder},
      {"a read-only file system", "x.xlv", true,
       start + "x.xlv\" can't be saved in the folder \"" + words.string() +
           "\": read-only file system." + check_folder,
       EROFS},
      {"a folder that does not permit it", "x.xlv", true,
       start + "x.xlv\" can't be saved in the folder \"" + words.string() +
           "\": operation not permitted." + check_folder,
       EPERM},
      {"a full disk", "x.xlv", true, start + "x.xlv\" can't be written: no space left on device.",
       ENOSPC},
      {"links that lead round in a circle", "loop.xlv", true,
       start + "loop.xlv\" can't be written: it is a symbolic link that leads round in a circle."},
      {"a folder in the file's place", "folder.xlv", true,
       start + "folder.xlv\" can't be written: it is a folder."},
      {"a link to a folder", "to-folder.xlv", true,
       start + "to-folder.xlv\" can't be written: it is a folder."},
      {"a link to a device", "to-null.xlv", true,
       start + "to-null.xlv\" can't be written: it is not a file."},
      {"a missing file", "missing.xlv", false,
       start + "missing.xlv\" can't be read: no such file or directory."},
      {"an unreadable file", "unreadable.xlv", false,
       start + "unreadable.xlv\" can't be read: permission denied.\n\nCheck you are allowed to "
               "read from this file name; or try a different location."},
  };
  for (const auto& c : cases) {
    MainWindowRig rig;
    fill(rig);
    const std::string file = (words / c.file).string();
    EXPECT_EQ(lvtest::as_ordinary_user([&] {
                const kiv::scoped_write_refusal refusal(c.refusal);
                try {
                  if (c.save)
                    rig.window->save_session_as(file, true);
                  else
                    rig.window->load_session(file);
                } catch (const LVException::RuntimeError& error) {
                  return error.message();
                }
                return std::string("done");
              }),
              c.message)
        << c.what;
  }
  EXPECT_TRUE(fs::is_empty(words / "read-only"));
  EXPECT_FALSE(fs::exists(words / "x.xlv"));
  EXPECT_TRUE(fs::is_symlink(words / "loop.xlv"));
  EXPECT_TRUE(fs::is_empty(words / "folder.xlv"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(lvtest::file_text(words / "unreadable.xlv"), "kept");
}

// A chain of boxes of two blank cells each, by the pivot: spread out, the matrix has a cell for
// every way through them, 2 + 4 + ... + 2 to the power of boxes_A.
LVCore::WordMatrix chain_of_pairs(const std::shared_ptr<LVCore::LexicalPiece>& pivot_A,
                                  std::uint32_t boxes_A) {
  LVCore::WordMatrix matrix(pivot_A);
  for (std::uint32_t box = 0; box < boxes_A; ++box)
    matrix.add_blank_cell_at_pivot(1);
  LVCore::WordMatrixIndex::Path path;
  for (std::uint32_t box = 0; box < boxes_A; ++box) {
    path.push_back(0);
    matrix.add_blank_element(LVCore::WordMatrixIndex(1, path, 0));
  }
  return matrix;
}

// Expand weighs the whole investigation as a save writes it: where the family's sums leave the
// matrix too little room, an Expand that the matrix alone would allow is refused before it runs,
// and the investigation still saves; without them the same Expand is made, and saves.
TEST_F(MainWindowSession, AnExpandIsRefusedWhenTheWholeSessionWouldNotSave) {
  for (const bool family : {true, false}) {
    SCOPED_TRACE(family);
    MainWindowRig rig;
    auto& window = *rig.window;
    auto& state = rig.state();
    if (family) {
      LVCore::WordFamily::WordSums sums;
      for (int sum = 0; sum < 10000; ++sum)
        sums.emplace_back(
            std::list<LVCore::WordSumTerm>{LVCore::WordSumTerm(state.pivot_element())},
            LVCore::quick_lexical_piece_as_written("w" + std::to_string(sum) + ":B"));
      *state.word_family() = LVCore::WordFamily(std::move(sums));
    }
    *window.block_matrix()->automatic_update_flag() = false;
    *state.word_matrix() = chain_of_pairs(state.pivot_element(), 15);
    window.update_views();
    ASSERT_EQ(state.word_matrix()->isolated_cell_count(), 65534u);
    ASSERT_LE(65534u, LVSession::max_isolated_word_matrix_cells);
    const std::string before = state.word_matrix()->to_text();

    if (family) {
      const std::string refusal = "Can't expand the word matrix: it would be spread out to more "
                                  "than ";
      try {
        window.block_matrix()->make_isolate_cells_command();
        ADD_FAILURE() << "made";
      } catch (const LVException::RuntimeError& error) {
        ASSERT_TRUE(error.message().starts_with(refusal)) << error.message();
        const std::size_t most = std::stoul(error.message().substr(refusal.size()));
        EXPECT_GT(most, 0u);
        EXPECT_LT(most, 65534u);
        EXPECT_TRUE(error.message().ends_with(
            " cells, one for every way through the boxes that hold several cells, and a session "
            "file can't keep that many.\n\nRemove some cells from those boxes, then try again."));
      }
      EXPECT_EQ(state.word_matrix()->to_text(), before);
      EXPECT_FALSE(rig.session().can_undo());
    } else {
      rig.session().execute(window.block_matrix()->make_isolate_cells_command());
      EXPECT_NE(state.word_matrix()->to_text(), before);
    }
    const std::string file = path(family ? "family.xlv" : "matrix.xlv");
    window.save_session_as(file, true);
    MainWindowRig reader;
    reader.window->load_session(file);
    EXPECT_EQ(reader.state().word_family()->size(), family ? 10000u : 0u);
    EXPECT_EQ(reader.state().word_matrix()->isolated_cell_count(), 65534u);
  }
}

// Any command is refused where it would leave an investigation too large to save, whether the
// session was weighed just before it, comes back by an undo or was loaded; the refused command
// leaves the investigation as it was, and it still saves. A family of sums of long words is built
// to leave room for about one more sum.
TEST_F(MainWindowSession, ACommandIsRefusedWhenTheSessionWouldNotSave) {
  MainWindowRig rig;
  auto& window = *rig.window;
  auto& state = rig.state();
  *window.block_matrix()->automatic_update_flag() = false;
  const auto sum = [&state](std::size_t number_A) {
    return LVCore::WordSum(
        std::list<LVCore::WordSumTerm>{LVCore::WordSumTerm(state.pivot_element())},
        LVCore::quick_lexical_piece_as_written(std::to_string(1000000 + number_A) +
                                               std::string(240, 'a') + ":B"));
  };
  const auto size_with = [&](std::size_t sums_A) {
    LVCore::WordFamily::WordSums sums;
    for (std::size_t number = 0; number < sums_A; ++number)
      sums.push_back(sum(number));
    *state.word_family() = LVCore::WordFamily(std::move(sums));
    return LVSession::session_file_size(state, 2 * LVSession::max_session_file_size).value();
  };
  const std::size_t limit = LVSession::max_session_file_size;
  const std::size_t one = size_with(20001) - size_with(20000);
  std::size_t sums = 20000 + (limit - size_with(20000)) / one - 1;
  while (size_with(sums) + one > limit)
    --sums;
  ASSERT_GT(size_with(sums) + 3 * one, limit);
  window.update_views();

  const std::string refusal =
      "Can't make that change: the investigation would be larger than 16 MiB, and a session file "
      "can't keep that much.\n\nRemove some word sums from the word family or cells from the word "
      "matrix, then try again.";
  // Adds sums, each new, until one is refused; at most two fit.
  std::size_t next = sums;
  const auto add_until_refused = [&](LVUserLogic::MainWindow& window_A) {
    const std::size_t before = window_A.session_state()->word_family()->size();
    for (std::size_t added = 0; added < 3; ++added) {
      try {
        window_A.session_manager()->execute(
            window_A.word_family_list()->make_add_sum_command(sum(next++)));
        window_A.update_views();
      } catch (const LVException::RuntimeError& error) {
        EXPECT_EQ(error.message(), refusal);
        EXPECT_EQ(window_A.session_state()->word_family()->size(), before + added);
        return added;
      }
    }
    ADD_FAILURE() << "no sum refused";
    return std::size_t{3};
  };

  const std::size_t added = add_until_refused(window);
  EXPECT_GE(added, 1u);
  const std::size_t whole = sums + added;
  EXPECT_EQ(rig.session().next_undo_description(), "adding word family sum");

  // The sums that a removal took away come back with its undo, which leaves no room either.
  rig.session().execute(window.word_family_list()->make_remove_all_command());
  rig.session().undo();
  window.update_views();
  ASSERT_EQ(state.word_family()->size(), whole);
  EXPECT_EQ(add_until_refused(window), 0u);

  const std::string file = path("full.xlv");
  window.save_session_as(file, true);
  // Loaded after a small change, the file leaves room for no more than it did.
  MainWindowRig reader;
  reader.window->set_specimen_word("full");
  reader.window->load_session(file);
  reader.window->update_views();
  EXPECT_EQ(reader.state().word_family()->size(), whole);
  EXPECT_LE(add_until_refused(*reader.window), 1u);
  reader.window->save_session_as(path("again.xlv"), true);
}

// Family sum number_A: two prefixes, two suffixes and a result of its own around the working
// element, each named by a number of five digits, so that the sums from 0 to 80,000 take the same
// room. In the matrix that the family makes each affix has a box of its own, beyond the one
// nearer the working element: the matrix takes about two fifths of the file.
LVCore::WordSum own_affixes_sum(const std::shared_ptr<LVCore::LexicalPiece>& pivot_A,
                                std::size_t number_A) {
  const std::string n = std::to_string(10000 + number_A);
  const auto term = [](const std::string& text_A) {
    return LVCore::WordSumTerm(LVCore::make_lexical_piece(LVCore::quick_piece(text_A)));
  };
  return LVCore::WordSum({term("p" + n + "a:P"), term("p" + n + "b:P"),
                          LVCore::WordSumTerm(pivot_A), term("s" + n + "a:S"),
                          term("s" + n + "b:S")},
                         LVCore::make_lexical_piece(LVCore::quick_piece("w" + n + ":B")));
}

// The investigation of sums_A family sums of their own affixes and the matrix that they make.
void set_own_affixes_family(LVSession::SessionState& state_A, std::size_t sums_A) {
  LVCore::WordFamily::WordSums sums;
  for (std::size_t number = 0; number < sums_A; ++number)
    sums.push_back(own_affixes_sum(state_A.pivot_element(), number));
  *state_A.word_family() = LVCore::WordFamily(std::move(sums));
  *state_A.word_matrix() = LVCore::WordMatrix(state_A.pivot_element());
  state_A.word_matrix()->add_word_family(*state_A.word_family());
}

std::size_t file_size(const LVSession::SessionState& state_A) {
  return LVSession::session_file_size(state_A, 2 * LVSession::max_session_file_size).value();
}

// Near the limit, with the automatic matrix on, every command that would leave a session no save
// takes is refused, however little it changes the family: the matrix that follows the family is
// rebuilt with it, and after Clear that brings the whole matrix back. The investigation, sums of
// their own affixes and the matrix they make, is filled to leave some 300 bytes of a file.
// After Clear an Adapt that fits is accepted and brings the matrix back; then neither a Post, nor
// a Replace by a longer sum, nor an Adapt of a sum with a long result fits. What was accepted
// saves. The matrix takes two fifths of the file, so that after Clear the session leaves room for
// several commands that were allowed a megabyte each.
TEST_F(MainWindowSession, NearTheLimitTheAutomaticMatrixCountsWhatItRebuilds) {
  MainWindowRig rig;
  auto& window = *rig.window;
  LVSession::SessionState& state = rig.state();
  state.pivot_element()->set_piece(LVCore::quick_piece("act:B"));
  state.anchor_word()->set_piece(LVCore::quick_piece("a:B"));
  const std::size_t longest = LVCore::max_spelling_length;
  const auto make = [&state](std::size_t sums_A) {
    set_own_affixes_family(state, sums_A);
    // Adapted, its copy takes a result of the longest spelling, of letters of three bytes.
    state.word_family()->at(0).result()->set_piece(
        LVCore::quick_piece(times("\xE2\x82\xAC", longest) + ":B"));
    return file_size(state);
  };
  // A sum more takes the same room, wherever the family ends: weighed where ids have five digits,
  // as they have near the limit.
  const std::size_t target = LVSession::max_session_file_size - 300;
  const std::size_t at_3000 = make(3000);
  const std::size_t step = make(3001) - at_3000;
  const std::size_t estimate = 3001 + (target - at_3000) / step;
  const std::size_t at_estimate = make(estimate);
  const std::size_t sums = at_estimate <= target
                               ? estimate + (target - at_estimate) / step
                               : estimate - (at_estimate - target + step - 1) / step;
  if (sums != estimate)
    make(sums);
  // The rest by letters of two bytes added to the elements of sum 1, then by the names of the
  // user, the specimen word and the working element.
  std::size_t fill = target - (at_estimate + sums * step - estimate * step);
  ASSERT_LT(fill, step);
  const LVCore::WordSum& filled = state.word_family()->at(1);
  std::vector<std::shared_ptr<LVCore::LexicalPiece>> elements = {filled.result()};
  for (const LVCore::WordSumTerm& term : filled.expression())
    if (term.element() != state.pivot_element())
      elements.push_back(term.element());
  for (const auto& element : elements) {
    const std::size_t letters = std::min(fill / 2, longest - element->spelling().size());
    element->set_piece(
        LVCore::Piece(element->spelling() + times("\xC3\xA9", letters), element->piece().role()));
    fill -= 2 * letters;
  }
  const auto take = [&fill](std::size_t most_A) {
    const std::size_t part = std::min(fill, most_A);
    fill -= part;
    return std::string(part, 'x');
  };
  state.set_user("u" + take(longest - 1));
  state.anchor_word()->set_piece(LVCore::quick_piece("a" + take(longest - 1) + ":B"));
  state.pivot_element()->set_piece(LVCore::quick_piece("act" + take(longest - 3) + ":B"));
  ASSERT_EQ(fill, 0u);
  window.update_views();

  LVUserLogic::MainWindowSignals signals;
  LVUserLogic::connect_main_window_handling(signals, window.session_manager(),
                                            rig.user_configuration);
  *window.block_matrix()->automatic_update_flag() = false;
  rig.session().execute(window.block_matrix()->make_clear_matrix_command());
  window.update_views();
  // The commands that follow the family, as its requests make them while the automatic matrix is
  // on.
  *window.block_matrix()->automatic_update_flag() = true;
  signals.change_to_family_sum(rig.window, 2, true);
  window.update_views();
  EXPECT_EQ(rig.session().next_undo_description(), "change to word family sum");
  EXPECT_TRUE(state.word_matrix()->is_made_by(*state.word_family()));

  const std::string refusal =
      "Can't make that change: the investigation would be larger than 16 MiB, and a session file "
      "can't keep that much.\n\nRemove some word sums from the word family or cells from the word "
      "matrix, then try again.";
  const std::string before = investigation(rig);
  std::size_t adapted = 0;
  while (!state.word_family()->at(adapted).result()->spelling().starts_with("\xE2\x82\xAC"))
    ++adapted;
  const auto piece = [](const std::string& text_A) {
    return LVCore::make_lexical_piece(LVCore::quick_piece(text_A));
  };
  // Longer than the sum it replaces by the longest spellings of its own.
  const LVCore::WordSum longer({LVCore::WordSumTerm(piece(std::string(longest, 'q') + ":P")),
                                LVCore::WordSumTerm(piece(std::string(longest, 'v') + ":P")),
                                LVCore::WordSumTerm(state.pivot_element()),
                                LVCore::WordSumTerm(piece(std::string(longest, 'y') + ":S")),
                                LVCore::WordSumTerm(piece(std::string(longest, 'z') + ":S"))},
                               piece(std::string(longest, 'r') + ":B"));
  const std::vector<std::pair<std::string, std::function<void()>>> refused = {
      {"post",
       [&] { signals.add_family_sum(rig.window, own_affixes_sum(state.pivot_element(), sums)); }},
      {"replace", [&] { signals.replace_family_sum(rig.window, 3, longer); }},
      {"adapt", [&] { signals.change_to_family_sum(rig.window, adapted, true); }},
  };
  for (const auto& [name, raise] : refused) {
    SCOPED_TRACE(name);
    try {
      raise();
      ADD_FAILURE() << "accepted";
    } catch (const LVException::RuntimeError& error) {
      EXPECT_EQ(error.message(), refusal);
    }
    window.update_views();
    EXPECT_EQ(investigation(rig), before);
    EXPECT_EQ(rig.session().next_undo_description(), "change to word family sum");
  }
  EXPECT_LE(file_size(state), LVSession::max_session_file_size);
}

// The check finds its bound in the cheapest way that settles it: from the bound before and what
// the command says it adds, else reckoned from the session, else from what its maker found; none
// of them weighs a session that is far below the limit.
TEST(SessionSizeCheck, FindsTheBoundInTheCheapestWayThatSettlesIt) {
  using Found = LVUserLogic::SessionSizeCheck::Found;
  const auto state = std::make_shared<LVSession::SessionState>();
  LVUserLogic::SessionSizeCheck check(state);
  const std::size_t reckoned = LVSession::reckoned_session_file_size(*state);
  const std::size_t limit = LVSession::max_session_file_size;
  struct Case {
    std::string name;
    std::optional<std::size_t> before, added, left;
    Found found;
    std::size_t bound;
  };
  const std::vector<Case> cases = {
      {"an edit after a known bound",
       1000,
       50,
       {},
       Found::from_bound,
       LVSession::most_file_size_after(1000, 50)},
      {"no bound before", {}, 50, {}, Found::reckoned, reckoned},
      {"a command that can't tell", 1000, {}, {}, Found::reckoned, reckoned},
      {"a bound near the limit", limit - 100, 0, {}, Found::reckoned, reckoned},
      {"what the maker found", limit - 100, {}, 5000, Found::from_command, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto command = LVSession::make_function_command(
        "edit", [] {}, [] {});
    if (c.added)
      command->set_most_added_bytes(*c.added);
    if (c.left)
      command->set_leaves_file_bytes(*c.left);
    EXPECT_EQ(check.check_done(*command, c.before), c.bound);
    EXPECT_EQ(check.last_found(), c.found);
  }
  EXPECT_GE(reckoned, LVSession::session_file_size(*state).value());
}

TEST_F(MainWindowSession, ANewSessionIsOneUndoableStepWithTheWordSumLayout) {
  MainWindowRig rig;
  auto& window = *rig.window;
  fill(rig);
  window.save_session_as(path("mine.xlv"), true);
  window.main_layout()->view_layout(LVUserLogic::LVLayout::word_matrix);
  const std::string before = investigation(rig);

  window.new_session();
  EXPECT_EQ(investigation(rig), "Jo |  |  | :U + :B + :U -> :B | 0");
  EXPECT_EQ(window.data_file().pathname, "");
  EXPECT_TRUE(window.main_layout()->is_current_layout(LVUserLogic::LVLayout::building_word_sum));
  window.update_views();
  EXPECT_EQ(rig.renderer->undo_text, "Undo new session");
  EXPECT_FALSE(rig.renderer->modified);
  EXPECT_EQ(rig.renderer->title, "Lorvane [Jo]");

  window.undo();
  EXPECT_EQ(investigation(rig), before);
  EXPECT_TRUE(window.main_layout()->is_current_layout(LVUserLogic::LVLayout::word_matrix));
}

// Whatever the undo or redo of a load or a new session brings back, it brings back its file too:
// Save then writes to the file of the investigation on screen, without a question about another
// program, or asks for a name where that has none. The work that an undone new session brings
// back has its file again. The mark follows the history: undone, the earlier work is modified as
// it was before the step; done again, the session is as after the step and the save that
// followed it.
TEST_F(MainWindowSession, UndoAndRedoOfALoadOrANewSessionBringBackTheFileOfTheWorkShown) {
  const std::string loaded = path("loaded.xlv");
  const std::string mine = path("mine.xlv");
  {
    MainWindowRig writer;
    fill(writer);
    writer.window->save_session_as(loaded, true);
  }
  const std::string later = path("later.xlv");
  // saved: what the step brought in is saved before the undo, under the name given ("" for its
  // own file).
  struct Case {
    std::string name;
    bool earlier_file;
    bool load;
    std::optional<std::string> saved;
    std::string done, undone, redone;
    bool redone_modified;
  };
  const std::vector<Case> cases = {
      {"load over a file", true, true, {}, loaded, mine, loaded, false},
      {"load over no file", false, true, {}, loaded, "", loaded, false},
      {"load, then saved as", true, true, later, later, mine, loaded, false},
      {"load, then saved", true, true, "", loaded, mine, loaded, false},
      {"new over a file", true, false, {}, "", mine, "", false},
      {"new over no file", false, false, {}, "", "", "", false},
      {"new, then saved as", true, false, later, later, mine, "", false},
  };
  for (const Case& c : cases) {
    LVUserLogicTest::ListenerRig rig;
    auto& window = *rig.window;
    if (c.earlier_file)
      window.save_session_as(mine, true);
    window.set_specimen_word("signal");
    window.update_views();
    const auto expect_file = [&](const std::string& step_A, const std::string& file_A,
                                 bool modified_A) {
      window.update_views();
      EXPECT_EQ(window.data_file().pathname, file_A) << c.name << ", " << step_A;
      EXPECT_EQ(window.data_file().modified, modified_A) << c.name << ", " << step_A;
      EXPECT_EQ(rig.control().save_target(), file_A.empty() ? LVUserLogic::SaveTarget::new_name
                                                            : LVUserLogic::SaveTarget::own_file)
          << c.name << ", " << step_A;
    };
    if (c.load)
      window.load_session(loaded);
    else
      window.new_session();
    if (c.saved && c.saved->empty())
      window.save_session();
    else if (c.saved)
      window.save_session_as(*c.saved, true);
    expect_file("done", c.done, false);
    window.undo();
    expect_file("undone", c.undone, true);
    window.redo();
    expect_file("redone", c.redone, c.redone_modified);
    EXPECT_TRUE(rig.message->shown.empty()) << c.name;
  }
}

// Another program, or another copy of this one, wrote the session's file since this one read or
// wrote it: Save asks before it replaces that work, No being the default. A file that has gone is
// simply written, and the session's own writes (a save, a copy over its own file under any
// spelling of its name) ask nothing, nor does a change of the file's permissions or owner alone. A
// symbolic link that makes the name lead to another file is named in the question, and only the
// answer that names that file writes into it.
TEST_F(MainWindowSession, SaveAsksBeforeReplacingAFileChangedOnDisk) {
  using LVUserLogic::SaveTarget;
  using Message = LVUserLogic::UserMessage;
  // A tab in a file's name shows in the question as the text rule shows it.
  const std::string mine = path("mi\tne.xlv");
  // The file that a link in its place leads to: by default, one of another name.
  std::string other;
  const auto shown_name = [](std::string name_A) {
    for (std::size_t at = name_A.find('\t'); at != std::string::npos; at = name_A.find('\t', at))
      name_A.replace(at, 1, "\\x09");
    return name_A;
  };
  const auto change_on_disk = [&] { std::ofstream(mine) << "their work"; };
  using Window = LVUserLogic::MainWindow;
  struct Case {
    std::string name;
    std::function<void(Window&)> prepare;
    int answer;
    SaveTarget target;
    bool asked;
    bool through_link = false;
    std::string other_name = "their\tfile.xlv";
    // The failure that save_target passes on, without a question.
    std::string refused = "";
  };
  const auto saved = [&](Window& window_A) { window_A.save_session_as(mine, true); };
  const auto changed = [&](Window& window_A) {
    saved(window_A);
    change_on_disk();
  };
  const auto linked_elsewhere = [&](Window& window_A) {
    saved(window_A);
    std::ofstream(other) << "their work";
    fs::remove(mine);
    fs::create_symlink(other, mine);
  };
  const std::vector<Case> cases = {
      {"unchanged", saved, Message::yes, SaveTarget::own_file, false},
      {"Yes", changed, Message::yes, SaveTarget::own_file, true},
      {"No", changed, Message::no, SaveTarget::nowhere, true},
      {"Save As", changed, Message::button_code_1, SaveTarget::new_name, true},
      {"rewritten in place, its time put back",
       [&](Window& window_A) {
         saved(window_A);
         lvtest::rewrite_in_place(mine, ' ');
       },
       Message::no, SaveTarget::nowhere, true},
      {"its permissions changed",
       [&](Window& window_A) {
         window_A.save_session_as(mine, false);
         window_A.load_session(mine);
         lvtest::change_status_only(mine, [&] { return ::chmod(mine.c_str(), 0664); });
       },
       Message::no, SaveTarget::own_file, false},
      // Only the superuser may give a file away; anyone else may give it to themselves, which
      // the system records as a change of owner all the same.
      {"its owner changed",
       [&](Window& window_A) {
         saved(window_A);
         const bool root = ::geteuid() == 0;
         lvtest::change_status_only(mine, [&] {
           return ::chown(mine.c_str(), root ? 65534 : ::getuid(), root ? 65534 : ::getgid());
         });
       },
       Message::no, SaveTarget::own_file, false},
      {"closed", changed, Message::cancel, SaveTarget::nowhere, true},
      {"changed after loading",
       [&](Window& window_A) {
         window_A.save_session_as(mine, false);
         window_A.load_session(mine);
         change_on_disk();
       },
       Message::no, SaveTarget::nowhere, true},
      {"gone",
       [&](Window& window_A) {
         saved(window_A);
         fs::remove(mine);
       },
       Message::no, SaveTarget::own_file, false},
      {"saved again, as the user agreed",
       [&](Window& window_A) {
         changed(window_A);
         window_A.save_session({nullptr, kiv::identify_file(mine)});
       },
       Message::no, SaveTarget::own_file, false},
      {"copied over itself",
       [&](Window& window_A) {
         changed(window_A);
         window_A.save_session_as(mine, false);
       },
       Message::no, SaveTarget::own_file, false},
      {"copied over itself under another spelling of its name",
       [&](Window& window_A) {
         changed(window_A);
         window_A.save_session_as(path("./mi\tne.xlv"), false);
       },
       Message::no, SaveTarget::own_file, false},
      {"opened through a link, the file it leads to changed",
       [&](Window& window_A) {
         std::ofstream(other) << "older work";
         fs::create_symlink(other, mine);
         changed(window_A);
       },
       Message::yes, SaveTarget::own_file, true},
      {"a link to another file in its place", linked_elsewhere, Message::no, SaveTarget::nowhere,
       true, true},
      {"a link to another file in its place, Yes", linked_elsewhere, Message::yes,
       SaveTarget::new_name, true, true},
      {"a link to another file in its place, Replace", linked_elsewhere, Message::button_code_1,
       SaveTarget::own_file, true, true},
      {"a link to a file of the same name in another folder, Yes", linked_elsewhere, Message::yes,
       SaveTarget::new_name, true, true, "elsewhere/mi\tne.xlv"},
      // No question offers to replace what is no file, which saving would refuse.
      {"a link to a device in its place",
       [&](Window& window_A) {
         saved(window_A);
         fs::remove(mine);
         fs::create_symlink("/dev/null", mine);
       },
       Message::button_code_1, SaveTarget::nowhere, false, true, "their\tfile.xlv",
       "Can't access data file.\n\n\"" + shown_name(mine) +
           "\" can't be written: it is not a file."},
  };
  fs::create_directory(path("elsewhere"));
  for (const Case& c : cases) {
    other = path(c.other_name);
    const std::string other_shown = shown_name(other);
    fs::remove(mine);
    fs::remove(other);
    LVUserLogicTest::ListenerRig rig;
    c.prepare(*rig.window);
    rig.message->answers = {c.answer};
    SaveTarget target = SaveTarget::nowhere;
    try {
      target = rig.control().save_target();
      EXPECT_EQ(c.refused, "") << c.name;
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), c.refused) << c.name;
      EXPECT_EQ(rig.log->lines,
                std::vector<std::string>{"! Session not saved to \"" + shown_name(mine) +
                                         "\": Can't access data file."})
          << c.name;
    }
    EXPECT_EQ(target, c.target) << c.name;
    EXPECT_EQ(rig.message->shown.size(), c.asked ? 1u : 0u) << c.name;
    if (!c.asked || rig.message->shown.empty())
      continue;
    const auto& shown = rig.message->shown[0];
    EXPECT_EQ(shown.buttons, Message::yes | Message::no | Message::button_code_1) << c.name;
    EXPECT_EQ(shown.default_button, Message::no) << c.name;
    if (!c.through_link) {
      EXPECT_EQ(
          shown.text,
          "mi\\x09ne.xlv was changed by another program since you last opened or saved it. Replace "
          "it with this investigation?")
          << c.name;
      EXPECT_EQ(shown.label, "Save As...") << c.name;
      continue;
    }
    EXPECT_EQ(shown.text, "mi\\x09ne.xlv now leads to another file, \"" + other_shown +
                              "\", through a symbolic link made or changed since you opened "
                              "it.\n\nSave this investigation under a new name instead?")
        << c.name;
    EXPECT_EQ(shown.label, "Replace " + shown_name(fs::path(other).filename().string())) << c.name;
    // Save writes what the answer said: into the other file, the link staying a link, or nowhere.
    if (target == SaveTarget::own_file)
      rig.control().save_to_own_file();
    EXPECT_TRUE(fs::is_symlink(mine)) << c.name;
    std::string first_line;
    std::getline(std::ifstream(other), first_line);
    EXPECT_EQ(first_line.starts_with("<?xml"), target == SaveTarget::own_file) << c.name;
    if (target == SaveTarget::nowhere) {
      EXPECT_EQ(rig.log->lines,
                std::vector<std::string>{"  Session not saved: mi\\x09ne.xlv now leads "
                                         "to another file, \"" +
                                         other_shown + "\", which is kept as it is."})
          << c.name;
    }
  }
}

// The progress of a save that waits, as the user would see it: each text shown, whether it is
// on the screen, and the user's answer to the first showing (false: Cancel), which at_first
// gives.
class WaitProgress : public LVUserLogic::LongWorkControl {
public:
  bool show_progress(int /*permille_A*/, const std::string& text_A) override {
    texts.push_back(text_A);
    on_screen = true;
    if (texts.size() > 1)
      return true;
    return at_first ? at_first() : true;
  }
  void hide_progress() override { on_screen = false; }

  std::function<bool()> at_first;
  std::vector<std::string> texts;
  bool on_screen = false;
};

// The specimen word of the investigation that the session file path_A holds.
std::string specimen_in(const std::string& path_A) {
  MainWindowRig reader;
  reader.window->load_session(path_A);
  return reader.state().anchor_word()->spelling();
}

// Two windows on one file save close together: the first writes while the second, which looked
// at the file before the first wrote, waits to hold it. The second never writes over the first's
// work unasked: once it holds the file it finds it changed, lets go, asks, and writes what the
// answer says. The first window, whose work is then no longer in the file though nothing changed
// in it, asks before it quits and before it writes again.
TEST_F(MainWindowSession, TheLaterOfTwoSavesCloseTogetherAsksBeforeWritingOverTheEarlier) {
  using LVUserLogic::SaveTarget;
  using Message = LVUserLogic::UserMessage;
  const std::string file = path("shared.xlv");
  const kiv::scoped_lock_patience patience(std::chrono::seconds(5));
  const std::string changed_question = "shared.xlv was changed by another program since you last "
                                       "opened or saved it. Replace it with this "
                                       "investigation?";
  for (const int answer : {Message::no, Message::yes}) {
    SCOPED_TRACE(answer == Message::yes ? "Yes" : "No");
    {
      MainWindowRig writer;
      fill(writer);
      writer.window->save_session_as(file, true);
    }
    LVUserLogicTest::ListenerRig first;
    LVUserLogicTest::ListenerRig second;
    for (auto* rig : {&first, &second})
      rig->window->load_session(file);
    first.window->set_specimen_word("first");
    second.window->set_specimen_word("second");
    std::optional<lvtest::HeldSave> holder(std::in_place, file, "");
    const auto progress = std::make_shared<WaitProgress>();
    // The first window's save comes between the second's look at the file and its hold on it.
    progress->at_first = [&] {
      holder.reset();
      EXPECT_EQ(first.control().save_asking(), SaveTarget::own_file);
      return true;
    };
    second.control().set_save_progress(progress);
    second.message->answers = {answer};
    EXPECT_EQ(second.control().save_asking(),
              answer == Message::yes ? SaveTarget::own_file : SaveTarget::nowhere);

    EXPECT_EQ(progress->texts.front(),
              "Waiting to save \"shared.xlv\": another program holds the file.");
    EXPECT_FALSE(progress->on_screen);
    ASSERT_EQ(second.message->shown.size(), 1u);
    EXPECT_EQ(second.message->shown[0].text, changed_question);
    EXPECT_TRUE(first.message->shown.empty());
    EXPECT_EQ(specimen_in(file), answer == Message::yes ? "second" : "first");
    EXPECT_EQ(second.window->data_file().modified, answer != Message::yes);
    EXPECT_EQ(second.log->lines.back(),
              answer == Message::yes ? "  Session saved to \"" + file + "\"."
                                     : "  Session not saved: shared.xlv was changed by another "
                                       "program, and is kept as that program left it.");

    // The first window, its mark clean all along.
    EXPECT_FALSE(first.window->data_file().modified);
    first.message->answers = {Message::cancel, Message::no};
    EXPECT_EQ(first.control().ask_to_save_first(),
              answer == Message::yes ? Message::cancel : Message::no);
    EXPECT_EQ(first.control().save_target(),
              answer == Message::yes ? SaveTarget::nowhere : SaveTarget::own_file);
    if (answer == Message::yes) {
      ASSERT_EQ(first.message->shown.size(), 2u);
      EXPECT_EQ(first.message->shown[0].text,
                "shared.xlv was changed by another program since you last opened or saved it, so "
                "the investigation shown here is no longer in that file.\n\nWould you like to "
                "save to a file now before continuing?");
      EXPECT_EQ(first.message->shown[1].text, changed_question);
    } else {
      EXPECT_TRUE(first.message->shown.empty());
    }
  }
}

// A save that waits for another program that holds the file shows so, at once rather than once
// the wait has lasted as long as other long work waits before it shows, and the user may call it
// off: nothing is written, and the log says it was cancelled. A wait in vain, shorter here than
// that, fails with the writing message and what the user can do. Either way the progress leaves
// the screen.
TEST_F(MainWindowSession, ASaveThatWaitsForAnotherProgramShowsSoAndMayBeCalledOff) {
  const std::string file = path("held.xlv");
  const std::string copy = path("copy.xlv");
  const struct {
    const char* name;
    bool own_file;
    bool called_off;
    std::string log;
  } cases[] = {
      {"Save, called off", true, true, "  Session not saved: cancelled."},
      {"Save a Copy, called off", false, true, "  Copy of the session not saved: cancelled."},
      {"Save, in vain", true, false, "! Session not saved to \"" + file + "\": Error writing "},
      {"Save a Copy, in vain", false, false,
       "! Copy of the session not saved to \"" + copy + "\": Error writing "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const kiv::scoped_lock_patience patience(
        c.called_off ? std::chrono::milliseconds(5000) : LVUserLogic::LongWork::show_after * 3 / 5);
    LVUserLogicTest::ListenerRig rig;
    rig.window->save_session_as(file, true);
    rig.window->set_specimen_word("mine");
    std::ofstream(copy) << "their work";
    const std::string target = c.own_file ? file : copy;
    const std::string before = lvtest::file_text(target);
    const auto progress = std::make_shared<WaitProgress>();
    progress->at_first = [&] { return !c.called_off; };
    rig.control().set_save_progress(progress);
    const lvtest::HeldSave holder(target, "");
    try {
      if (c.own_file)
        EXPECT_EQ(rig.control().save_asking(), LVUserLogic::SaveTarget::nowhere);
      else
        EXPECT_FALSE(rig.control().save_to_file(copy, false));
      EXPECT_TRUE(c.called_off) << "no failure";
    } catch (const LVException::RuntimeError& error) {
      EXPECT_FALSE(c.called_off) << error.message();
      EXPECT_EQ(error.message(),
                "Error writing session file \"" + target +
                    "\": another program holds the file and has not let go of it.\n\nSave again "
                    "once that program has finished with the file; or choose Save As to save this "
                    "investigation under another name.");
    }
    EXPECT_FALSE(progress->texts.empty());
    EXPECT_FALSE(progress->on_screen);
    EXPECT_EQ(lvtest::file_text(target), before);
    EXPECT_TRUE(rig.window->data_file().modified);
    EXPECT_TRUE(rig.log->lines.back().starts_with(c.log)) << rig.log->lines.back();
  }
}

// Another program that only reads the file, holding a read lock on it, holds a save off as a
// writer does: the wait shows as for a writer, and a wait in vain says that a program is reading
// the file, with what the user can do.
TEST_F(MainWindowSession, ASaveHeldOffByAReaderShowsSoAndSaysWhy) {
  const std::string file = path("read.xlv");
  const kiv::scoped_lock_patience patience(LVUserLogic::LongWork::show_after * 3 / 5);
  LVUserLogicTest::ListenerRig rig;
  rig.window->save_session_as(file, true);
  rig.window->set_specimen_word("mine");
  const std::string before = lvtest::file_text(file);
  const auto progress = std::make_shared<WaitProgress>();
  rig.control().set_save_progress(progress);
  const int reader = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct flock whole {};
  whole.l_type = F_RDLCK;
  ASSERT_EQ(::fcntl(reader, F_OFD_SETLK, &whole), 0);
  std::string failure = "saved";
  try {
    rig.control().save_asking();
  } catch (const LVException::RuntimeError& error) {
    failure = error.message();
  }
  ::close(reader);
  EXPECT_EQ(failure, "Error writing session file \"" + file +
                         "\": another program is reading the file and has not let go of it.\n\n"
                         "Save again once that program has finished with the file; or choose Save "
                         "As to save this investigation under another name.");
  ASSERT_FALSE(progress->texts.empty());
  EXPECT_EQ(progress->texts.front(),
            "Waiting to save \"read.xlv\": another program holds the file.");
  EXPECT_FALSE(progress->on_screen);
  EXPECT_EQ(lvtest::file_text(file), before);
  EXPECT_TRUE(rig.window->data_file().modified);
}

// A file that another program changes again while Save's question about its change is open is
// asked about again: the answer was about the file as it stood then, and the save finds the later
// change once it holds the file.
TEST_F(MainWindowSession, AFileChangedAgainWhileSaveAsksIsAskedAboutAgain) {
  using LVUserLogic::SaveTarget;
  using Message = LVUserLogic::UserMessage;
  const std::string file = path("mine.xlv");
  const struct {
    std::deque<int> answers;
    SaveTarget target;
    std::string left;
  } cases[] = {
      {{Message::yes, Message::no}, SaveTarget::nowhere, "their later work"},
      {{Message::yes, Message::yes}, SaveTarget::own_file, "mine"},
  };
  for (const auto& c : cases) {
    LVUserLogicTest::ListenerRig rig;
    rig.window->save_session_as(file, true);
    rig.window->set_specimen_word("mine");
    std::ofstream(file) << "their work";
    rig.message->answers = c.answers;
    rig.message->while_shown = [&] {
      if (rig.message->shown.size() == 1)
        std::ofstream(file) << "their later work";
    };
    EXPECT_EQ(rig.control().save_asking(), c.target);
    ASSERT_EQ(rig.message->shown.size(), 2u);
    EXPECT_EQ(rig.message->shown[1].text, rig.message->shown[0].text);
    EXPECT_EQ(c.target == SaveTarget::own_file ? specimen_in(file) : lvtest::file_text(file),
              c.left);
  }
}

// Before the work on screen goes, the user is asked whether to save it where it is in no file:
// changed here, or unchanged here while another program wrote over its file. A file whose
// permissions alone changed still holds the work.
TEST_F(MainWindowSession, AsksToSaveFirstWhereTheWorkIsInNoFile) {
  using Message = LVUserLogic::UserMessage;
  const std::string file = path("mine.xlv");
  using Window = LVUserLogic::MainWindow;
  const struct {
    const char* name;
    std::function<void(Window&)> prepare;
    std::string asked;
  } cases[] = {
      {"new", [](Window&) {}, ""},
      {"saved", [&](Window& window_A) { window_A.save_session_as(file, true); }, ""},
      {"changed", [&](Window& window_A) { window_A.set_specimen_word("mine"); },
       "You may have made changes that haven't been saved."},
      {"saved, then written by another program",
       [&](Window& window_A) {
         window_A.save_session_as(file, true);
         std::ofstream(file) << "their work";
       },
       "mine.xlv was changed by another program since you last opened or saved it, so the "
       "investigation shown here is no longer in that file."},
      {"opened, then rewritten in place by another program",
       [&](Window& window_A) {
         window_A.save_session_as(file, false);
         window_A.load_session(file);
         lvtest::rewrite_in_place(file, ' ');
       },
       "mine.xlv was changed by another program since you last opened or saved it, so the "
       "investigation shown here is no longer in that file."},
      {"saved, then its permissions changed",
       [&](Window& window_A) {
         window_A.save_session_as(file, true);
         lvtest::change_status_only(file, [&] { return ::chmod(file.c_str(), 0640); });
       },
       ""},
  };
  for (const auto& c : cases) {
    fs::remove(file);
    LVUserLogicTest::ListenerRig rig;
    c.prepare(*rig.window);
    rig.message->answers = {Message::yes};
    EXPECT_EQ(rig.control().ask_to_save_first(), c.asked.empty() ? Message::no : Message::yes)
        << c.name;
    if (c.asked.empty()) {
      EXPECT_TRUE(rig.message->shown.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(rig.message->shown.size(), 1u) << c.name;
    EXPECT_EQ(rig.message->shown[0].text,
              c.asked + "\n\nWould you like to save to a file now before continuing?")
        << c.name;
    EXPECT_EQ(rig.message->shown[0].buttons, Message::yes | Message::no | Message::cancel)
        << c.name;
  }
}

// A save of the file path_A (which has another name, so that the save writes into the file
// itself) cut short by a kill once half of the window's session stands over the old text: a copy
// of that text stands beside the file, and the file is torn.
void cut_short_save(const std::string& path_A, const LVUserLogic::MainWindow& window_A) {
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    const kiv::scoped_kill_mid_write kill;
    LVSession::save_session_file(path_A, *window_A.session_state());
    return std::string("not killed");
  });
  ASSERT_TRUE(end && end->status == -1) << (end ? end->answer : "no child");
}

// A file that a cut-short save left torn is told in the error box, and to the log, with the button
// "Open the Copy" beside OK, which answers the newest copy of the text it held before. A file that
// is merely damaged has OK alone.
TEST_F(MainWindowSession, ADamagedFileOffersToOpenTheNewestCopyOfItsOldText) {
  using Message = LVUserLogic::UserMessage;
  const std::string file = path("torn.xlv");
  const struct {
    const char* name;
    int cut_short;
    int answer;
    std::optional<std::string> opened;
  } cases[] = {
      {"no copy", 0, Message::ok, std::nullopt},
      {"copies, OK", 2, Message::ok, std::nullopt},
      {"copies, Open the Copy", 2, Message::button_code_1, path("torn (old text 2).xlv")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(folder.path()))
      fs::remove(entry.path());
    LVUserLogicTest::ListenerRig rig;
    rig.window->save_session_as(file, true);
    fs::create_hard_link(file, path("link.xlv"));
    for (int save = 0; save < c.cut_short; ++save) {
      rig.window->set_specimen_word(std::string(40 * (save + 1), 'x'));
      cut_short_save(file, *rig.window);
    }
    if (c.cut_short == 0)
      fs::resize_file(file, fs::file_size(file) / 2);
    std::optional<LVSession::damaged_file_error> damaged;
    try {
      rig.window->load_session(file);
    } catch (const LVSession::damaged_file_error& error) {
      damaged = error;
    }
    ASSERT_TRUE(damaged) << "no damaged file";
    rig.message->answers = {c.answer};
    const std::optional<fs::path> opened = rig.control().report_damaged_file(*damaged);
    EXPECT_EQ(opened ? std::optional<std::string>(opened->string()) : std::nullopt, c.opened);
    ASSERT_EQ(rig.message->shown.size(), 1u);
    const auto& shown = rig.message->shown[0];
    EXPECT_EQ(shown.kind, Message::error);
    EXPECT_EQ(shown.text, damaged->message());
    EXPECT_EQ(shown.buttons, Message::ok | (c.cut_short > 0 ? Message::button_code_1 : 0));
    EXPECT_EQ(shown.default_button, Message::ok);
    EXPECT_EQ(shown.label, c.cut_short > 0 ? "Open the Copy" : "");
    EXPECT_EQ(rig.log->lines, std::vector<std::string>{"! " + damaged->message()});
  }
}

// Save a Copy proposes a name beside the session's file that is not yet taken, never the file
// itself; without a file, the name the investigation would be saved under.
TEST_F(MainWindowSession, ACopyIsProposedUnderANameNotYetTaken) {
  struct Case {
    std::string own;
    std::vector<std::string> taken;
    std::string proposed;
  };
  const std::vector<Case> cases = {
      {"", {}, "investigation.xlv"},
      {"mine.xlv", {}, "mine copy.xlv"},
      {"mine.xlv", {"mine copy.xlv"}, "mine copy 2.xlv"},
      {"mine.xlv", {"mine copy.xlv", "mine copy 2.xlv"}, "mine copy 3.xlv"},
      {"Ann.XLV", {}, "Ann copy.XLV"},
      {"notes", {}, "notes copy.xlv"},
  };
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const Case& c = cases[index];
    const fs::path own_folder = folder / std::to_string(index);
    fs::create_directory(own_folder);
    for (const std::string& name : c.taken)
      std::ofstream(own_folder / name) << "taken";
    MainWindowRig rig;
    if (!c.own.empty())
      rig.window->save_session_as((own_folder / c.own).string(), true);
    EXPECT_EQ(rig.window->copy_file_name(), c.proposed) << c.own;
  }
}

TEST_F(MainWindowSession, NamesItsFile) {
  struct Case {
    std::string saved_as, leaf, name;
  };
  const std::vector<Case> cases = {
      {"", "", "investigation.xlv"},
      {"a.xlv", "a.xlv", "a.xlv"},
      {"work\\sign--signature.xlv", "work\\sign--signature.xlv", "work\\sign--signature.xlv"},
  };
  for (const Case& c : cases) {
    MainWindowRig rig;
    if (!c.saved_as.empty())
      rig.window->save_session_as(path(c.saved_as), true);
    EXPECT_EQ(rig.window->session_file_leaf(), c.leaf) << c.saved_as;
    EXPECT_EQ(rig.window->session_file_name(), c.name) << c.saved_as;
  }
}

} // namespace

} // namespace lvtest_file::main_window_session_test
