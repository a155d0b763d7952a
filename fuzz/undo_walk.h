#pragma once

// A walk through the history of one investigation: the user logic wired as start-up wires it,
// with views that show nothing, driven by the user's requests (edits of cells with and without
// sharing, posts, the family's and the matrix's commands, a new session, signing on and off,
// saving and loading, the specimen word) and by undo and redo of any depth. After every step it
// checks what the history promises:
//
// - undoing k steps and redoing k gives back the session file's very bytes of before, and
//   undoing everything gives back the starting file;
// - Undo and Re-do do something exactly when there is something to undo or redo;
// - a request that is refused changes nothing;
// - the session is unmodified exactly where the history stands where its file was last loaded or
//   written (without a file, where the session was last started anew), and then that file holds
//   what is on screen;
// - the session's file is the one the history gives back (a step that replaces the investigation
//   takes its file back when undone and leaves its own when done again): the title names it, and
//   Save writes to it without asking, since no other program changed it.
//
// Steps are short texts, so that a walk that breaks something can be replayed as a row of a
// table. The test of the user logic and the fuzz target share it; it needs no toolkit.
//
// What the steps reach is named from the program's own lists, beside what they list: the
// requests of the main window's listener and the command makers of a cell's element and of the
// word matrix. A name that no list holds does not compile.

#include "src/Common/Matrix.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Core/WordSumTerm.h"
#include "src/Exception/BaseException.h"
#include "src/General/ProgramFolders.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionQuery.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockEdit.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/CommandHandler.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/FindingsLogControl.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutControl.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/ProbeChoicePage.h"
#include "src/UserLogic/ProbeConfirmPage.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbeDialogControl.h"
#include "src/UserLogic/ProbePageControl.h"
#include "src/UserLogic/ProbePageControlFactory.h"
#include "src/UserLogic/UserLogicContext.h"
#include "src/UserLogic/UserLogicContextControl.h"
#include "src/UserLogic/UserMessage.h"
#include "src/UserLogic/WordFamilyList.h"
#include "src/UserLogic/WordFamilyListControl.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lvfuzz {

namespace UL = LVUserLogic;

namespace walk_detail {

// The main window's own operations that the steps call as the toolkit's handlers do, beside the
// requests of its listener.
inline constexpr auto window_operations =
    std::to_array<std::string_view>({"set_specimen_word", "new_session", "set_user", "save_session",
                                     "save_session_as", "load_session"});

// Every list of what the walk reaches: the program's own, and the window's operations.
inline constexpr std::array<std::span<const std::string_view>, 4> reach_lists{
    UL::Detail::MainWindowListener::request_names, UL::block_edit_command_makers,
    UL::BlockMatrix::command_makers, window_operations};

constexpr bool listed(std::string_view name_A) {
  return std::ranges::any_of(
      reach_lists, [name_A](const auto& list_A) { return std::ranges::count(list_A, name_A) > 0; });
}

// A name of what a step reaches, a flag that the steps give both ways named with each value:
// name, name:flag or name:!flag. It is made while compiling, and only from a name that a list
// holds.
class Reach {
public:
  // Implicit, so that the names stand as texts where they are used.
  consteval Reach(const char* text_A) : text_M(text_A) {
    if (!listed(name()))
      throw "no list of what the walk reaches holds this name";
  }
  constexpr std::string_view text() const { return text_M; }
  constexpr std::string_view name() const { return text_M.substr(0, text_M.find(':')); }

private:
  std::string_view text_M;
};

// The main window's view: it only counts the refresh requests, which the program delivers once
// the request that raised them is done.
class WindowView final : public UL::MainWindowControl {
public:
  using MainWindowControl::MainWindowControl;
  int refresh_requests = 0;
  std::string title;

private:
  void request_refresh() override { ++refresh_requests; }
  void complete_update() override {}
  void set_session_file_name(const std::string&) override {}
  void set_session_modified(bool) override {}
  void set_redo_text(const std::string&) override {}
  void set_undo_text(const std::string&) override {}
  void set_title(const std::string& title_A) override { title = title_A; }
  void update_word_sum_buttons() override {}
  void set_word_table(const std::string&) override {}
};

class LayoutView final : public UL::MainLayoutControlDefault {
public:
  using MainLayoutControlDefault::MainLayoutControlDefault;

  std::string perspective() const override {
    std::string text;
    for (bool shown : pages_M)
      text += shown ? '1' : '0';
    return text;
  }
  bool page_shown(UL::LVLayout::MainPageNumber page_A) const override { return pages_M.at(page_A); }
  void refresh() override {}
  void show_default_pages(UL::LVLayout::MainLayoutNumber layout_A, bool guide_bar_A) override {
    for (std::size_t page = 0; page < pages_M.size(); ++page)
      pages_M[page] =
          UL::default_page_shown(layout_A, static_cast<UL::LVLayout::MainPageNumber>(page));
    pages_M[UL::LVLayout::guide_bar_page] = guide_bar_A;
  }
  void apply_perspective(UL::LVLayout::MainLayoutNumber, const std::string& perspective_A,
                         bool guide_bar_A) override {
    for (std::size_t page = 0; page < pages_M.size(); ++page)
      pages_M[page] = page < perspective_A.size() && perspective_A[page] == '1';
    pages_M[UL::LVLayout::guide_bar_page] = guide_bar_A;
  }
  void show_page(UL::LVLayout::MainPageNumber page_A, bool shown_A) override {
    pages_M.at(page_A) = shown_A;
  }

private:
  std::array<bool, UL::LVLayout::main_page_count> pages_M{};
};

// Keeps the cells as laid out, the pivot's first, so that steps can name them.
class MatrixView final : public UL::BlockMatrixControl {
public:
  using BlockMatrixControl::BlockMatrixControl;
  std::vector<std::shared_ptr<UL::Block>> cells;

private:
  // A box's cells after those of the boxes below it, as the steps have always named them.
  void show_matrix(const Cells& cells_A) override {
    cells = {cells_A.pivot};
    for (unsigned side = 0; side < 2; ++side)
      LVCommon::walk_forest(
          cells_A.side(side), [](const auto&) {},
          [this](const auto& tree_A) {
            cells.insert(cells.end(), tree_A.value.begin(), tree_A.value.end());
          });
  }
  void relayout() override {}
  void clear() override { cells.clear(); }
};

class FamilyView final : public UL::WordFamilyListControl {
public:
  using WordFamilyListControl::WordFamilyListControl;

private:
  void update_finished() override {}
  void set_lines(const std::vector<std::string>&) override {}
};

class FindingsView final : public UL::FindingsLogControl {
public:
  using FindingsLogControl::FindingsLogControl;

private:
  void set_remember_enabled(bool) override {}
  void update_finished() override {}
  void set_html(const std::function<std::string()>&) override {}
  void set_show_check(std::size_t, bool) override {}
};

// The Ideas Probe's pages, written as the dialog writes them, onto nothing.
template <class Base, class Page>
class PageView : public Base {
public:
  explicit PageView(const std::shared_ptr<Page>& page_A) : Base(page_A) {}

private:
  void clear_text() override {}
  void write_analyst_text(const std::string&) override {}
  void write_intro_text(const std::string&) override {}
  void write_footer_text(const std::string&) override {}
  void finish_text() override {}
  void show_text() override {}
  void write_body_text(const std::string&) override {}
};

class ChoicePageView final : public PageView<UL::ProbeChoicePageControl, UL::ProbeChoicePage> {
public:
  using PageView::PageView;

private:
  void write_option_item(const std::string&, const std::string&, bool, bool) override {}
  void write_after_options(const std::string&) override {}
};

using ConfirmPageView = PageView<UL::ProbeConfirmPageControl, UL::ProbeConfirmPage>;

class PageViews final : public UL::ProbePageControlFactoryDefault {
public:
  std::shared_ptr<UL::ProbeChoicePageControl>
  make_control(const std::shared_ptr<UL::ProbeChoicePage>& page_A) override {
    return attached<ChoicePageView>(page_A);
  }
  std::shared_ptr<UL::ProbeConfirmPageControl>
  make_control(const std::shared_ptr<UL::ProbeConfirmPage>& page_A) override {
    return attached<ConfirmPageView>(page_A);
  }

private:
  template <class View, class Page>
  static std::shared_ptr<View> attached(const std::shared_ptr<Page>& page_A) {
    auto view = std::make_shared<View>(page_A);
    page_A->attach_control(view);
    return view;
  }
};

class ProbeView final : public UL::ProbeDialogControl {
public:
  explicit ProbeView(const std::shared_ptr<UL::ProbeDialog>& dialog_A)
      : ProbeDialogControl(dialog_A, std::make_shared<PageViews>()) {}

private:
  bool show() override { return false; }
  void add_index_item(const std::string&) override {}
  void add_path_item(const std::string&) override {}
  void update_finished() override {}
  void refresh() override {}
  void set_show_all_enabled(bool) override {}
  void set_back_enabled(bool) override {}
  void set_forward_enabled(bool) override {}
  void select_index_item(std::uint32_t) override {}
  void select_path_item(std::uint32_t) override {}
  void set_clear_history_enabled(bool) override {}
  void set_show_all_checked(bool) override {}
  void clear_lists() override {}
};

// Says yes to every question but whether to replace a family sum of the same word, which the
// step answers.
class Answers final : public UL::UserMessage {
public:
  int replace_answer = yes;
  int shown = 0;

  int show() override {
    ++shown;
    return text().find("replace the existing word sum") == std::string::npos ? yes : replace_answer;
  }
};

// The program without its toolkit: the context and the main window as start-up makes them, the
// views the wiring needs, every handler wired, started and shown once.
class HeadlessProgram final : public UL::UserLogicContextControl {
public:
  explicit HeadlessProgram(const ProgramFolders& folders_A)
      : context(UL::create_user_logic_context(folders_A)), window(context->main_window()),
        view(std::make_shared<WindowView>(window)) {
    view->set_user_message(answers);
    view->set_word_matrix_control(matrix = bind<MatrixView>(window->block_matrix()));
    view->set_word_family_list_control(bind<FamilyView>(window->word_family_list()));
    view->set_findings_log_control(bind<FindingsView>(window->findings_log()));
    probe = bind<ProbeView>(window->probe_dialog());
    window->attach_control(view);
    view->set_layout_control(bind<LayoutView>(window->main_layout()));
    UL::wire_user_logic(*context, *this);
    context->start();
    window->start();
    window->update_views();
  }

  std::shared_ptr<UL::MainWindowControl> main_window_control() override { return view; }

  // Delivers the refresh requests as the event loop does once a request is done; answers how
  // many changes of the session asked for one.
  int settle() {
    const int changes = view->refresh_requests;
    for (; view->refresh_requests > 0; --view->refresh_requests)
      window->update_views();
    return changes;
  }

  std::shared_ptr<UL::UserLogicContext> context;
  std::shared_ptr<UL::MainWindow> window;
  std::shared_ptr<WindowView> view;
  std::shared_ptr<Answers> answers = std::make_shared<Answers>();
  std::shared_ptr<MatrixView> matrix;
  std::shared_ptr<ProbeView> probe;

private:
  template <class View, class Model>
  std::shared_ptr<View> bind(const std::shared_ptr<Model>& model_A) {
    auto bound = std::make_shared<View>(model_A);
    model_A->attach_control(bound);
    return bound;
  }
};

} // namespace walk_detail

class UndoWalk {
public:
  // choose_A(n) answers a number below n.
  using Choose = std::function<std::size_t(std::size_t)>;

  // The program's files from folders_A; the walk's session files go into files_A.
  UndoWalk(const ProgramFolders& folders_A, std::filesystem::path files_A)
      : program_M(folders_A), files_M(std::move(files_A)), forms_M{form()} {}

  // A step for the investigation as it now stands.
  std::string draw(const Choose& choose_A) const {
    std::size_t weights = 0;
    for (const StepKind& kind : step_kinds())
      weights += kind.weight;
    std::size_t pick = choose_A(weights);
    for (const StepKind& kind : step_kinds()) {
      if (pick < kind.weight)
        return kind.draw(*this, choose_A);
      pick -= kind.weight;
    }
    return step_kinds().back().draw(*this, choose_A);
  }

  // The lists that name what the steps reach: the listener's requests, the command makers of a
  // cell's element and of the word matrix, and the main window's operations.
  static std::span<const std::span<const std::string_view>> lists() {
    return walk_detail::reach_lists;
  }

  // What the step kinds that are drawn claim to reach, by the names of the lists, each flag
  // named with each value: name:flag and name:!flag.
  static std::set<std::string> reached() {
    std::set<std::string> names;
    for (const StepKind& kind : step_kinds())
      for (const walk_detail::Reach& reach : kind.reaches)
        if (kind.weight > 0)
          names.insert({std::string(reach.text()), std::string(reach.name())});
    return names;
  }

  // What the steps run so far have asked of the program, named as reached() names it: each
  // request and operation that a step called, and each command maker on the road that the
  // program's code takes from there, with its flags. A walk may miss what a step kind claims to
  // reach however long it is (a flag that few investigations allow, say): a test asks it of one
  // walk whose choices it keeps.
  const std::set<std::string>& asked() const { return asked_M; }

  // Runs the step and checks the history after it: "" when everything held, else what broke.
  std::string run(const std::string& step_A) {
    std::istringstream in(step_A);
    Words words{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    words.resize(std::max<std::size_t>(words.size(), 4));
    if (words[0] == "undo" || words[0] == "redo") {
      for (std::size_t count = std::stoul(words[1]); count > 0; --count)
        if (std::string fault = move(words[0] == "undo"); !fault.empty())
          return fault;
      return check();
    }
    const std::string before = form();
    const std::string file_before = session_file_M;
    std::string refusal;
    written_M.reset();
    try {
      request(words);
    } catch (const LVException::RuntimeError& error) {
      refusal = error.message();
    } catch (const std::exception& error) {
      return std::string("raised: ") + error.what();
    }
    const int changes = program_M.settle();
    if (!refusal.empty()) {
      if (changes != 0 || form() != before)
        return "refused (" + refusal + "), yet changed the investigation";
      return check();
    }
    if (changes > 0) {
      // The history now grows from here; undone steps, and the places of files among them, are
      // gone.
      std::erase_if(saved_M, [this](const auto& saved_A) { return saved_A.second > depth_M; });
      forms_M.resize(depth_M + 1);
      // A request that ran several commands passed steps whose files nobody saw.
      forms_M.insert(forms_M.end(), changes - 1, std::nullopt);
      forms_M.push_back(form());
      file_steps_M.resize(depth_M + 1);
      depth_M += changes;
      file_steps_M.resize(depth_M + 1);
      if (const std::optional<std::string> left = file_left(words)) {
        file_steps_M[depth_M] = {file_before, *left};
        session_file_M = *left;
      }
    }
    if (written_M)
      saved_M[*written_M] = depth_M;
    if (words[0] == "save" && words[1] == "as")
      session_file_M = path(words[2]);
    return check();
  }

  // Undoes everything, which must give back the starting file, then redoes everything.
  std::string unwind() {
    const std::size_t depth = depth_M;
    while (depth_M > 0)
      if (std::string fault = move(true); !fault.empty())
        return fault;
    while (depth_M < depth)
      if (std::string fault = move(false); !fault.empty())
        return fault;
    return check();
  }

private:
  using Cell = std::shared_ptr<UL::Block>;
  using Words = std::vector<std::string>;

  // A kind of step: what its steps reach, how often it is drawn among the others, how one of its
  // steps is drawn, its choices made in the order of its words (the operands of one expression
  // are evaluated in an order of the compiler's, and a fuzz input must mean the same walk under
  // every compiler), the first words of the steps that it runs ("clear sum": the first two, which
  // go before the first alone), and how it runs one, asking for what the program's code reaches
  // on the way. A step that no kind runs is no step; undo and redo are the walk's own.
  struct StepKind {
    std::vector<walk_detail::Reach> reaches;
    std::size_t weight;
    std::function<std::string(const UndoWalk&, const Choose&)> draw;
    std::vector<std::string> verbs;
    std::function<void(UndoWalk&, const Words&)> run;
  };

  static std::string pick(const Choose& choose_A, const std::vector<std::string>& items_A) {
    return items_A[choose_A(items_A.size())];
  }
  static std::string number(const Choose& choose_A, std::size_t count_A) {
    return std::to_string(choose_A(count_A == 0 ? 1 : count_A));
  }
  static std::string drawn_piece(const Choose& choose_A) {
    return pick(choose_A, {"act:B", "re:P", "ion:S", "run:B", "s:S", "ing:S", "un:P", "react:B"});
  }
  // A cell of the investigation as it stands: the specimen, one of the matrix's, one of the
  // word sum's.
  std::string drawn_cell(const Choose& choose_A) const {
    switch (choose_A(5)) {
    case 0: return "x";
    case 1:
    case 2: return "m" + number(choose_A, program_M.matrix->cells.size());
    default: return "s" + number(choose_A, sum_cells().size());
    }
  }

  static const std::vector<StepKind>& step_kinds() {
    using W = const UndoWalk&;
    using C = const Choose&;
    using R = UndoWalk&;
    static const std::vector<StepKind> kinds = {
        // An edit of a matrix cell changes its term through the matrix.
        {{"make_change_element_command:share", "make_change_element_command:!share",
          "make_shared_element_edit", "make_local_element_change", "make_change_term_command"},
         3,
         [](W w_A, C c_A) {
           const std::string cell = w_A.drawn_cell(c_A);
           const std::string piece = drawn_piece(c_A);
           return "edit " + cell + " " + piece + pick(c_A, {" share", " own"});
         },
         {"edit"},
         &UndoWalk::edit_cell},
        {{"make_change_element_command"},
         1,
         [](W w_A, C c_A) {
           const std::string cell = w_A.drawn_cell(c_A);
           return "drop " + cell + " " + drawn_piece(c_A);
         },
         {"drop"},
         &UndoWalk::edit_cell},
        {{"make_remove_command"},
         1,
         [](W w_A, C c_A) {
           const std::string verb = pick(c_A, {"clear ", "remove ", "merge "});
           return verb + w_A.drawn_cell(c_A);
         },
         {"clear", "remove", "merge"},
         &UndoWalk::edit_cell},
        {{"make_add_beside_command:before", "make_add_beside_command:!before"},
         1,
         [](W w_A, C c_A) {
           const std::string cell = w_A.drawn_cell(c_A);
           return "beside " + cell + pick(c_A, {" before", " after"});
         },
         {"beside"},
         &UndoWalk::edit_cell},
        {{"make_add_vertical_command:above", "make_add_vertical_command:!above",
          "make_add_vertical_command:box", "make_add_vertical_command:!box"},
         1,
         [](W w_A, C c_A) {
           const std::string side = pick(c_A, {"above ", "below "});
           const std::string cell = w_A.drawn_cell(c_A);
           return side + cell + pick(c_A, {" cell", " box"});
         },
         {"above", "below"},
         &UndoWalk::edit_cell},
        {{"set_specimen_word"},
         1,
         [](W, C c_A) {
           return "specimen" + pick(c_A, {" react", " running", ""});
         },
         {"specimen"},
         [](R w_A, const Words& words_A) {
           w_A.ask("set_specimen_word");
           w_A.window().set_specimen_word(words_A[1]);
         }},
        {{"post_active_word_sum", "clear_active_word_sum", "inspect_active_word_sum"},
         1,
         [](W, C c_A) {
           return pick(c_A, {"post add", "post replace", "clear sum", "inspect sum"});
         },
         {"post", "clear sum", "inspect"},
         [](R w_A, const Words& words_A) {
           UL::MainWindowControl& control = w_A.control();
           if (words_A[0] == "clear") {
             w_A.ask("clear_active_word_sum");
             control.clear_active_word_sum();
           } else if (words_A[0] == "inspect") {
             w_A.ask("inspect_active_word_sum");
             control.inspect_active_word_sum();
           } else {
             // The answers let every post go on, to the family.
             w_A.ask("post_active_word_sum");
             if (w_A.automatic_matrix())
               w_A.ask("make_automatic_update_command");
             w_A.program_M.answers->replace_answer =
                 words_A[1] == "replace" ? UL::UserMessage::yes : UL::UserMessage::no;
             control.post_active_word_sum();
           }
         }},
        {{"replace_family_sum", "remove_family_sum", "copy_family_sum_to_active:keep",
          "copy_family_sum_to_active:!keep"},
         1,
         [](W w_A, C c_A) {
           const std::size_t family = w_A.window().session_state()->word_family()->size();
           // The family's menu offers no sum of an empty family.
           if (family == 0)
             return std::string("family clear");
           const std::string what = pick(c_A, {"replace", "remove", "copy", "move"});
           return "family " + what + " " + number(c_A, family);
         },
         {"family"},
         &UndoWalk::family},
        // While the matrix follows the family, each family request updates it in the same step.
        {{"remove_all_family_sums", "toggle_automatic_matrix:on", "toggle_automatic_matrix:!on",
          "make_automatic_update_command", "make_update_from_family_command:rebuild",
          "make_matrix_edit"},
         1,
         [](W, C c_A) {
           return pick(c_A, {"family clear", "automatic on", "automatic off"});
         },
         {"automatic"},
         [](R w_A, const Words& words_A) {
           const bool on = words_A[1] == "on";
           w_A.ask("toggle_automatic_matrix", "on", on);
           // Switched on, the matrix is rebuilt from the family.
           if (on) {
             w_A.ask("make_update_from_family_command", "rebuild", true);
             w_A.ask("make_matrix_edit");
           }
           w_A.control().toggle_automatic_matrix(on);
         }},
        {{"clear_word_matrix", "isolate_matrix_cells", "simplify_word_matrix",
          "update_matrix_from_family", "add_active_word_sum_to_matrix", "make_clear_matrix_command",
          "make_isolate_cells_command", "make_simplify_command",
          "make_update_from_family_command:!rebuild", "make_add_word_sum_command",
          "make_matrix_edit"},
         1,
         [](W, C c_A) {
           return "matrix " + pick(c_A, {"clear", "isolate", "simplify", "update", "add"});
         },
         {"matrix"},
         &UndoWalk::matrix},
        {{"new_session", "set_user"},
         1,
         [](W, C c_A) {
           return pick(c_A, {"new", "sign on Jo", "sign on Al", "sign off"});
         },
         {"new", "sign"},
         [](R w_A, const Words& words_A) {
           if (words_A[0] == "new") {
             w_A.ask("new_session");
             w_A.window().new_session();
             w_A.written_M = "";
           } else {
             w_A.ask("set_user");
             w_A.window().set_user(words_A[1] == "on" ? words_A[2] : std::string());
           }
         }},
        {{"save_session", "save_session_as", "load_session"},
         1,
         [](W, C c_A) {
           if (c_A(4) == 0)
             return std::string("save");
           const std::string verb = pick(c_A, {"save as ", "copy ", "load "});
           return verb + pick(c_A, {"a.xlv", "b.xlv"});
         },
         {"save", "copy", "load"},
         &UndoWalk::file},
        {{"request_undo"},
         3,
         [](W, C c_A) { return "undo " + std::to_string(1 + c_A(4)); },
         {},
         nullptr},
        {{"request_redo"},
         3,
         [](W, C c_A) { return "redo " + std::to_string(1 + c_A(4)); },
         {},
         nullptr},
    };
    return kinds;
  }

  UL::MainWindow& window() const { return *program_M.window; }

  std::vector<Cell> sum_cells() const {
    const UL::BlockSum& sum = *window().block_sum();
    std::vector<Cell> cells(sum.blocks().begin(), sum.blocks().end());
    cells.push_back(sum.target_block());
    return cells;
  }

  // The cell a step names: x the specimen, s<n> the active word sum's (its target last), m<n>
  // the word matrix's (its pivot first).
  Cell cell(const std::string& name_A) const {
    if (name_A == "x")
      return window().specimen_block();
    const std::size_t index = std::stoul(name_A.substr(1));
    const std::vector<Cell> cells = name_A[0] == 's' ? sum_cells() : program_M.matrix->cells;
    return index < cells.size() ? cells[index] : nullptr;
  }

  // Notes that a step asks for name_A, with flag_A given as value_A when it names one.
  void ask(walk_detail::Reach name_A, const char* flag_A = nullptr, bool value_A = true) {
    const std::string name(name_A.name());
    asked_M.insert(name);
    if (flag_A)
      asked_M.insert(name + (value_A ? ":" : ":!") + flag_A);
  }

  bool automatic_matrix() const { return *window().block_matrix()->automatic_update_flag(); }

  // The makers that a change of a cell's element reaches, as make_change_element_command
  // decides: a cell that changes through its container takes over the one element equal to the
  // piece when there is exactly one (with share, an element replacement, which no list names);
  // otherwise, with share, an edit of its element object (and the matrix's update while the
  // matrix follows the family), without, a new element of its own when a copy of its element
  // takes the piece. The container makes the change of its term: a matrix cell's, the matrix.
  void ask_element_change(const Cell& cell_A, bool matrix_cell_A, const LVCore::Piece& piece_A,
                          bool share_A) {
    ask("make_change_element_command", "share", share_A);
    const UL::BlockState& state = cell_A->current_state();
    const bool takes_over =
        state.policy()->changes_through_container() &&
        LVSession::SessionQuery(window().session_state()).find_matching_elements(piece_A).size() ==
            1;
    if (share_A) {
      if (!takes_over) {
        ask("make_shared_element_edit");
        if (automatic_matrix())
          ask("make_automatic_update_command");
      }
      return;
    }
    if (!takes_over) {
      ask("make_local_element_change");
      if (!state.term().clone().element()->set_piece(piece_A))
        return;
    }
    if (matrix_cell_A)
      ask("make_change_term_command");
  }

  // The words of a step, padded with empty ones, run by the kind that runs its first words.
  void request(const Words& words_A) {
    const StepKind* kind = runner(words_A[0] + " " + words_A[1]);
    if (!kind)
      kind = runner(words_A[0]);
    if (!kind)
      throw std::invalid_argument("no such step: " + words_A[0]);
    kind->run(*this, words_A);
  }

  // The kind that runs steps that begin with verb_A, or null. Two kinds that claim the same words
  // would leave one of them never run, which no walk could tell.
  static const StepKind* runner(const std::string& verb_A) {
    static const std::map<std::string, const StepKind*> runners = [] {
      std::map<std::string, const StepKind*> verbs;
      for (const StepKind& kind : step_kinds())
        for (const std::string& verb : kind.verbs)
          if (!verbs.emplace(verb, &kind).second)
            throw std::logic_error("two kinds of step run \"" + verb + "\"");
      return verbs;
    }();
    const auto found = runners.find(verb_A);
    return found == runners.end() ? nullptr : found->second;
  }

  UL::MainWindowControl& control() const { return *program_M.view; }

  // A step on a cell, through the cells' signals as its menu and drops raise them. Only a cell
  // of the word matrix reaches the matrix's makers, and a cell that is gone (a row of a table may
  // name one) none.
  void edit_cell(const Words& words_A) {
    const std::string &verb = words_A[0], &first = words_A[1], &second = words_A[2];
    UL::BlockSignals& cells = *window().block_signals();
    const Cell target = cell(first);
    const bool matrix_cell = target && first[0] == 'm';
    if (verb == "edit" || verb == "drop") {
      const LVCore::Piece changed = piece(second);
      // A drop shares as the cell's policy says.
      const bool share = verb == "edit"
                             ? words_A[3] == "share"
                             : target && target->current_state().policy()->shares_edits();
      if (target)
        ask_element_change(target, matrix_cell, changed, share);
      if (verb == "edit")
        cells.change_element(target, changed, share);
      else
        cells.drop_term(target, LVCore::WordSumTerm(changed));
    } else if (verb == "clear") {
      // The cell takes its policy's default term: through the container when it changes there.
      if (matrix_cell && target->current_state().policy()->changes_through_container())
        ask("make_change_term_command");
      cells.clear_cell(target);
    } else if (verb == "remove") {
      if (matrix_cell)
        ask("make_remove_command");
      cells.remove_cell(target);
    } else if (verb == "merge") {
      cells.merge_duplicates(target);
    } else if (verb == "beside") {
      if (matrix_cell)
        ask("make_add_beside_command", "before", second == "before");
      cells.add_beside(target, second == "before");
    } else {
      if (matrix_cell) {
        ask("make_add_vertical_command", "above", verb == "above");
        ask("make_add_vertical_command", "box", second == "box");
      }
      cells.add_vertical(target, verb == "above", second == "box");
    }
  }

  static LVCore::Piece piece(const std::string& quick_A) { return LVCore::quick_piece(quick_A); }

  // The file that a step replacing the investigation leaves: none after a new session or a
  // sign-off, the file read after a load.
  std::optional<std::string> file_left(const Words& words_A) const {
    if (words_A[0] == "load")
      return path(words_A[1]);
    if (words_A[0] == "new" || (words_A[0] == "sign" && words_A[1] != "on"))
      return std::string();
    return std::nullopt;
  }

  // family <what> <index>: while the matrix follows the family, a request that changes the family
  // updates it too.
  void family(const Words& words_A) {
    UL::MainWindowControl& view = control();
    const std::string& what = words_A[1];
    const std::size_t index = words_A[2].empty() ? 0 : std::stoul(words_A[2]);
    if (automatic_matrix() && what != "copy")
      ask("make_automatic_update_command");
    if (what == "clear") {
      ask("remove_all_family_sums");
      view.remove_all_family_sums();
    } else if (what == "replace") {
      ask("replace_family_sum");
      view.replace_family_sum(index);
    } else if (what == "remove") {
      ask("remove_family_sum");
      view.remove_family_sum(index);
    } else {
      ask("copy_family_sum_to_active", "keep", what == "copy");
      view.copy_family_sum_to_active(index, what == "copy");
    }
  }

  // matrix <what>: each request of the matrix as a whole has its maker, which makes an edit of the
  // matrix.
  void matrix(const Words& words_A) {
    UL::MainWindowControl& view = control();
    const std::string& what = words_A[1];
    ask("make_matrix_edit");
    if (what == "clear") {
      ask("clear_word_matrix");
      ask("make_clear_matrix_command");
      view.clear_word_matrix();
    } else if (what == "isolate") {
      ask("isolate_matrix_cells");
      ask("make_isolate_cells_command");
      view.isolate_matrix_cells();
    } else if (what == "simplify") {
      ask("simplify_word_matrix");
      ask("make_simplify_command");
      view.simplify_word_matrix();
    } else if (what == "update") {
      ask("update_matrix_from_family");
      ask("make_update_from_family_command", "rebuild", false);
      view.update_matrix_from_family();
    } else {
      ask("add_active_word_sum_to_matrix");
      ask("make_add_word_sum_command");
      view.add_active_word_sum_to_matrix();
    }
  }

  // save, save as <name>, copy <name>, load <name>: files of the walk's folder.
  void file(const Words& words_A) {
    const std::string &verb = words_A[0], &first = words_A[1], &second = words_A[2];
    UL::MainWindow& window = this->window();
    const std::string own = window.data_file().pathname;
    if (verb == "save" && first.empty()) {
      // Without a file the toolkit asks for a name instead.
      if (own.empty())
        return;
      ask("save_session");
      window.save_session();
      written_M = own;
    } else if (verb == "save") {
      ask("save_session_as");
      window.save_session_as(path(second), true);
      written_M = path(second);
    } else if (verb == "copy") {
      ask("save_session_as");
      window.save_session_as(path(first), false);
      written_M = path(first);
    } else if (verb == "load") {
      ask("load_session");
      window.load_session(path(first));
      written_M = path(first);
    } else {
      throw std::invalid_argument("no such step: " + verb);
    }
  }

  std::string path(const std::string& name_A) const { return (files_M / name_A).string(); }

  // One undo or redo, which must do something exactly when the history has something to undo or
  // redo, and give back the bytes of the file it had there.
  std::string move(bool undo_A) {
    UL::MainWindowControl& control = *program_M.view;
    const bool expected = undo_A ? depth_M > 0 : depth_M + 1 < forms_M.size();
    try {
      if (undo_A) {
        ask("request_undo");
        control.request_undo();
      } else {
        ask("request_redo");
        control.request_redo();
      }
    } catch (const std::exception& error) {
      return std::string(undo_A ? "undo" : "redo") + " raised: " + error.what();
    }
    const int changes = program_M.settle();
    if (changes != (expected ? 1 : 0))
      return std::string(undo_A ? "Undo" : "Re-do") +
             (expected ? " did nothing" : " did something") + " at step " +
             std::to_string(depth_M) + " of the history";
    if (!expected)
      return "";
    if (const auto& replaced = file_steps_M[undo_A ? depth_M : depth_M + 1])
      session_file_M = undo_A ? replaced->first : replaced->second;
    depth_M = undo_A ? depth_M - 1 : depth_M + 1;
    const std::optional<std::string>& then = forms_M[depth_M];
    if (then && *then != form())
      return std::string(undo_A ? "undone" : "redone") + " to step " + std::to_string(depth_M) +
             ", the session file differs from the one it had there";
    return "";
  }

  // The session's file, the modified mark, and the file of an unmodified session.
  std::string check() const {
    const kiv::data_file_manager file = window().data_file();
    if (file.pathname != session_file_M)
      return "the session's file is \"" + file.pathname + "\", not \"" + session_file_M + "\"";
    const std::string leaf = std::filesystem::path(file.pathname).filename().string();
    if (program_M.view->title.ends_with(leaf.empty() ? ".xlv]" : leaf + "]") == leaf.empty())
      return "the title \"" + program_M.view->title + "\" names another file";
    const int asked = program_M.answers->shown;
    const UL::SaveTarget target = program_M.view->save_target();
    if (program_M.answers->shown != asked)
      return "Save asked before writing the session's own file";
    if (target != (leaf.empty() ? UL::SaveTarget::new_name : UL::SaveTarget::own_file))
      return "Save writes elsewhere than to the session's file";
    const auto saved = saved_M.find(file.pathname);
    const bool at_saved_point = saved != saved_M.end() && saved->second == depth_M;
    if (file.modified == at_saved_point)
      return file.modified ? "modified where the session was saved" : "unmodified after a change";
    if (file.modified || file.pathname.empty())
      return "";
    std::ifstream in(file.pathname, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return bytes == form() ? "" : "unmodified, yet its file holds something else";
  }

  // The session file's bytes for the investigation as it stands.
  std::string form() const {
    std::ostringstream out;
    LVSession::save_session(out, *window().session_state());
    return out.str();
  }

  walk_detail::HeadlessProgram program_M;
  std::filesystem::path files_M;
  // The file's bytes at each step of the history, where known (a request may run several
  // commands at once); the history stands at depth_M.
  std::vector<std::optional<std::string>> forms_M;
  std::size_t depth_M = 0;
  // For each file, the step of the history whose investigation it holds ("": the last new
  // investigation's), and the file that the step under way loaded or wrote.
  std::map<std::string, std::size_t> saved_M{{std::string(), 0}};
  std::optional<std::string> written_M;
  // The file the session has where the history stands, and for each step that replaced the
  // investigation, the file it replaced and the one it left.
  std::string session_file_M;
  std::vector<std::optional<std::pair<std::string, std::string>>> file_steps_M{std::nullopt};
  std::set<std::string> asked_M;
};

} // namespace lvfuzz
