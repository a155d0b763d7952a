#include "src/UserLogic/MainWindow.h"

#include "kiv/replace_file.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordMatrixIndex.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/SessionSizeCheck.h"
#include "src/UserLogic/WordFamilyList.h"

#include "main_window_support.h"
#include "test_support.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/rewrite_in_place.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>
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
TEST_F(MainWindowSession, AFailedLoadChangesNothing) {
  {
    MainWindowRig rig;
    rig.window->save_session_as(path("good.xlv"), false);
  }
  std::ofstream(path("garbage.xlv")) << "<session>not an archive";
  fs::create_directory(path("folder.xlv"));
  // Opening a named pipe for reading would wait for a writer for good.
  ASSERT_EQ(::mkfifo(path("pipe.xlv").c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::function<void(MainWindowRig&)> prepare;
    std::string file;
    std::string message_start;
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
  };
  for (const Case& c : cases) {
    const lvtest::TimeLimit no_hang(20, c.name);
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

// A session far below the limit is weighed once, then only after a large command, an undo or a
// redo, or once its ordinary commands could have filled the room it had: not at every edit.
TEST(SessionSizeCheck, WeighsOnlyWhereTheSessionCouldPassTheLimit) {
  const auto state = std::make_shared<LVSession::SessionState>();
  LVUserLogic::SessionSizeCheck check(state);
  const auto command = [](bool large_A) {
    auto made = LVSession::make_function_command(
        "edit", [] {}, [] {});
    if (large_A)
      made->mark_large();
    return made;
  };
  const std::size_t room =
      (LVSession::max_session_file_size - LVSession::session_file_size(*state).value()) /
      LVUserLogic::SessionSizeCheck::changed_bytes_margin;
  std::vector<bool> weighed;
  const auto run = [&](bool large_A) {
    check.check_done(*command(large_A));
    weighed.push_back(check.weighed());
  };
  run(false);
  for (std::size_t edit = 0; edit < room + 1; ++edit)
    run(false);
  run(true);
  run(false);
  check.moved();
  run(false);
  std::vector<bool> expected(room + 5, false);
  expected[0] = expected[room + 1] = expected[room + 2] = expected[room + 4] = true;
  EXPECT_EQ(weighed, expected);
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
      {"saved again",
       [&](Window& window_A) {
         changed(window_A);
         window_A.save_session();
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
      EXPECT_EQ(shown.text,
                "mi\\x09ne.xlv was changed by another program since you opened it. Replace "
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
