// The Findings page: the document with its section boxes and the remember button, the export of the
// document to a file, its preview, and the buttons that stand for the main frame's commands.
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/FindingsLogSignals.h"
#include "src/UserWx/FindingsLogControlWx.h"
#include "src/UserWx/FindingsLogWx.h"
#include "src/UserWx/HtmlPrintingWx.h"
#include "src/UserWx/LongPageHtmlWx.h"
#include "src/UserWx/ScopedOverride.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"
#include "tests/userwx/printing_to_file.h"
#include "tests/userwx/program_layouts.h"
#include "tests/userwx/real_input.h"
#include "tests/userwx/toolkit_records.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <boost/format.hpp>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/html/winpars.h>
#include <wx/infobar.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/prntbase.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::findings_page_test {

namespace {

using namespace std::chrono_literals;

std::shared_ptr<LVCore::LexicalPiece> element(const std::string& spelling_A,
                                              LVCore::ElementKind kind_A) {
  return LVCore::make_lexical_piece(LVCore::make_piece_of_kind(spelling_A, kind_A));
}

// An investigation of "act" with count_A word sums, each with a prefix and a suffix of its own,
// and the word matrix they make: a long table and a long list, many pages of them.
void fill_family(LVSession::SessionState& state_A, std::size_t count_A) {
  const auto pivot = element("act", LVCore::base_kind);
  state_A.set_pivot_element(pivot);
  auto family = std::make_shared<LVCore::WordFamily>();
  for (std::size_t number = 0; number < count_A; ++number) {
    const std::string prefix = "pre" + std::to_string(number);
    const std::string suffix = "suf" + std::to_string(number);
    family->insert_sorted(LVCore::WordSum(
        std::list<LVCore::WordSumTerm>{LVCore::WordSumTerm(element(prefix, LVCore::prefix_kind)),
                                       LVCore::WordSumTerm(pivot),
                                       LVCore::WordSumTerm(element(suffix, LVCore::suffix_kind))},
        element(prefix + "act" + suffix, LVCore::base_kind)));
  }
  auto matrix = std::make_shared<LVCore::WordMatrix>(pivot);
  matrix->add_word_family(*family);
  state_A.set_word_family(family);
  state_A.set_word_matrix(matrix);
}

std::string contents_of(const std::filesystem::path& path_A) {
  std::ifstream in(path_A, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t count_of_windows(const std::function<bool(wxWindow&)>& which_A) {
  std::size_t count = 0;
  for (wxWindow* window : wxTopLevelWindows)
    count += !window->IsBeingDeleted() && !wxPendingDelete.Member(window) && which_A(*window);
  return count;
}

std::size_t previews() {
  return count_of_windows(
      [](wxWindow& window_A) { return dynamic_cast<wxPreviewFrame*>(&window_A) != nullptr; });
}

// Closing, not destroying: a preview frees what it holds while it closes.
void close_previews() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
      preview->Close(true);
}

std::size_t progress_windows() {
  return lvtest::work_progresses().size();
}

// Answers the toolkit's message boxes with answer_A, as the user would, and lets every other modal
// window show.
class AnsweredQuestion : public wxModalDialogHook {
public:
  explicit AnsweredQuestion(int answer_A) : answer_M(answer_A) { Register(); }
  ~AnsweredQuestion() override { Unregister(); }
  AnsweredQuestion(const AnsweredQuestion&) = delete;
  AnsweredQuestion& operator=(const AnsweredQuestion&) = delete;

  int asked = 0;
  std::string message;
  // Whether a progress window was on the screen as well, which hides the question.
  bool progress_over_it = false;

protected:
  int Enter(wxDialog* dialog_A) override {
    auto* question = dynamic_cast<wxMessageDialog*>(dialog_A);
    if (!question)
      return wxID_NONE;
    ++asked;
    message = question->GetMessage().utf8_string();
    progress_over_it = progress_over_it || progress_windows() > 0;
    return answer_M;
  }
  void Exit(wxDialog*) override {}

private:
  int answer_M;
};

class FindingsPage : public testing::Test {
protected:
  static void SetUpTestSuite() { layouts = std::make_unique<lvtest::ProgramLayouts>(); }
  static void TearDownTestSuite() { layouts.reset(); }

  void SetUp() override {
    ASSERT_TRUE(layouts->loaded());
    frame = new wxFrame(nullptr, wxID_ANY, "Lorvane", wxDefaultPosition, wxSize(600, 500));
    page = dynamic_cast<FindingsLogWx*>(
        wxXmlResource::Get()->LoadObjectRecursively(frame, "ID_FINDINGS_LOG_PAGE", "wxPanel"));
    ASSERT_NE(page, nullptr);
    page->find_controls();
    frame->Show();
    state->anchor_word()->set_piece(LVCore::quick_piece("reaction:B"));
    control = LVUserWx::FindingsLogControlWx::create(log, page);
  }
  void TearDown() override {
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  void tick(std::size_t section_A, bool on_A) {
    wxCheckBox* box = page->section_check(section_A);
    box->SetValue(on_A);
    wxCommandEvent ticked(wxEVT_CHECKBOX, box->GetId());
    ticked.SetInt(on_A);
    ticked.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(ticked);
  }
  void press(int id_A) {
    wxWindow* button = page->FindWindow(id_A);
    ASSERT_NE(button, nullptr);
    wxCommandEvent pressed(wxEVT_BUTTON, id_A);
    pressed.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(pressed);
  }
  // Exports, the file chooser answering answer_A ("" calls it off).
  bool export_choosing(const std::string& answer_A) {
    const LVUserWx::ScopedFileChooser chooser(
        [&](const LVUserWx::FileChoice&) { return answer_A; });
    return control->export_to_file("", export_log);
  }
  // The lines that the exports write, each marked with its kind.
  struct ExportLog : LVUserLogic::UserLogDefault {
    void write_line(const std::string& line_A) override { lines.push_back(line_A); }
    std::vector<std::string> lines;
  } export_log;
  bool remember_enabled() const { return page->remember_button()->IsEnabled(); }

  static inline std::unique_ptr<lvtest::ProgramLayouts> layouts;
  // Each test starts from the expected rate: the time of a long layout in one would set the next's.
  const LVUserWx::ScopedOverride<double> layout_rate{LVUserWx::print_layout_rate(),
                                                     LVUserWx::print_layout_rate()};
  wxFrame* frame = nullptr;
  FindingsLogWx* page = nullptr;
  std::shared_ptr<LVSession::SessionState> state =
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  std::shared_ptr<LVUserLogic::FindingsLog> log = LVUserLogic::make_findings_log(state);
  std::shared_ptr<LVUserWx::FindingsLogControlWx> control;
};

TEST_F(FindingsPage, SectionBoxesChangeTheDocumentAtOnceAndRememberStoresThem) {
  const std::string whole = control->text();
  EXPECT_EQ(whole, log->render());
  for (std::size_t section = 0; section < FindingsLogWx::section_count; ++section)
    EXPECT_TRUE(page->section_check(section)->GetValue()) << section;
  EXPECT_FALSE(remember_enabled());
  int remembered = 0;
  control->signals()->remember_show_flags.connect(
      [&](const std::weak_ptr<LVUserLogic::FindingsLog>&) { ++remembered; });

  // The specimen section: unticked it leaves the document, ticked it comes back.
  tick(2, false);
  EXPECT_EQ(control->text().find("reaction"), std::string::npos);
  EXPECT_TRUE(remember_enabled());
  EXPECT_FALSE(log->show_flags().test(2));
  tick(2, true);
  EXPECT_EQ(control->text(), whole);
  EXPECT_TRUE(remember_enabled()) << "until the choice is stored";

  tick(6, false);
  press(XRCID("ID_REMEMBER_LOG_BUTTON"));
  EXPECT_EQ(remembered, 1);
  EXPECT_FALSE(remember_enabled());
  EXPECT_FALSE(page->section_check(6)->GetValue());
}

// The message log says what came of each export: saved where, called off in the chooser (at its
// question whether to replace a file among other places), or not saved and why.
TEST_F(FindingsPage, TheDocumentIsExportedOnlyWhereTheUserChoseAndOnlyWhenWritten) {
  const lvtest::TemporaryFolder folder;
  lvtest::RecordedBoxes boxes;
  const std::string chosen = (folder / "reaction.html").string();
  EXPECT_TRUE(export_choosing(chosen));
  EXPECT_EQ(contents_of(chosen), control->text());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(std::exchange(export_log.lines, {}),
            std::vector<std::string>{"  Findings log saved to \"" + chosen + "\"."});

  EXPECT_FALSE(export_choosing(""));
  EXPECT_EQ(std::exchange(export_log.lines, {}),
            std::vector<std::string>{"  Findings log not saved: cancelled."});

  // A folder that is not there: the user is told, and it never passes for saved. The message log
  // says so once, in its own words; the box says nothing more into it.
  const std::string unwritable = (folder / "missing" / "reaction.html").string();
  {
    const lvtest::RecordedLog toolkit_log;
    EXPECT_FALSE(export_choosing(unwritable));
    EXPECT_TRUE(toolkit_log.lines.empty()) << toolkit_log.lines.front();
  }
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Lorvane Error");
  EXPECT_TRUE(boxes.boxes[0].text.starts_with("Error writing Findings log file: "))
      << boxes.boxes[0].text;
  EXPECT_EQ(std::exchange(export_log.lines, {}),
            std::vector<std::string>{"! Findings log not saved: couldn't write file \"" +
                                     unwritable + "\": no such file or directory."});

  // A name that would turn around every message naming it is refused as the name fields refuse
  // one, and nothing is written.
  const std::string turning = (folder / "re\xE2\x80\xAE"
                                        "action.html")
                                  .string();
  EXPECT_FALSE(export_choosing(turning));
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text,
            "A file name can't contain U+202E, a character that changes the direction of "
            "text.\n\nPlease use a file name without it.");
  EXPECT_FALSE(std::filesystem::exists(turning));
}

// A reader that honours only what the page declares (as the toolkit's own does, guessing
// ISO-8859-1 otherwise) reads the names beyond ASCII as they were written.
TEST_F(FindingsPage, TheExportedPageReadsBackInTheCharacterSetItDeclares) {
  const lvtest::TemporaryFolder folder;
  state->set_user("Zoë Brontë");
  log->update(state);
  const std::string chosen = (folder / "reaction.html").string();
  ASSERT_TRUE(export_choosing(chosen));
  auto* reader = new wxHtmlWindow(frame);
  ASSERT_TRUE(reader->LoadFile(wxFileName(wxString::FromUTF8(chosen))));
  EXPECT_NE(reader->ToText().utf8_string().find("Investigation by Zoë Brontë on "),
            std::string::npos)
      << reader->ToText().utf8_string();
}

// A page hidden among the frame's pages is not written while it is hidden; it shows the latest
// document once it shows again, and the export takes the latest document meanwhile.
TEST_F(FindingsPage, AHiddenPageIsWrittenWhenItShowsAgain) {
  const auto shown = [&] { return page->html_window()->ToText().utf8_string(); };
  ASSERT_NE(shown().find("reaction"), std::string::npos);
  page->Hide();
  tick(2, false);
  EXPECT_EQ(control->text().find("reaction"), std::string::npos);
  EXPECT_NE(shown().find("reaction"), std::string::npos) << "not written while hidden";

  const lvtest::TemporaryFolder folder;
  const std::string chosen = (folder / "reaction.html").string();
  export_choosing(chosen);
  EXPECT_EQ(contents_of(chosen), control->text());

  control->show_waiting_document();
  EXPECT_NE(shown().find("reaction"), std::string::npos) << "still hidden";
  page->Show();
  control->show_waiting_document();
  EXPECT_EQ(shown().find("reaction"), std::string::npos);
}

// What a cell of an HTML page is and how it looks: its kind and what it holds as the toolkit
// describes it (a word, a colour, a font), its link, its background, and where it lies and how
// large it is (x, y, width, height, descent).
struct CellLook {
  std::string description;
  std::string link;
  std::string background;
  std::vector<int> place;
  bool operator==(const CellLook&) const = default;
};

std::ostream& operator<<(std::ostream& out_A, const CellLook& look_A) {
  out_A << look_A.description << " link \"" << look_A.link << "\" on " << look_A.background
        << " at";
  for (const int value : look_A.place)
    out_A << " " << value;
  return out_A;
}

// What the toolkit's description of cell_A says of it (its class, a word, a colour, a font), as
// the first line of its dump gives it, without its address and place; a container's class (its
// dump holds the dumps of all it holds).
std::string description_of(const wxHtmlCell& cell_A) {
  if (!cell_A.IsTerminalCell())
    return wxString(cell_A.GetClassInfo()->GetClassName()).utf8_string();
  std::string line = cell_A.Dump().utf8_string();
  line = line.substr(0, line.rfind(" at ("));
  return line.substr(0, line.rfind("(0x"));
}

CellLook look_of(const wxHtmlCell& cell_A) {
  CellLook look{description_of(cell_A),
                "",
                "",
                {cell_A.GetAbsPos().x, cell_A.GetAbsPos().y, cell_A.GetWidth(), cell_A.GetHeight(),
                 cell_A.GetDescent()}};
  if (const wxHtmlLinkInfo* link = cell_A.IsTerminalCell() ? cell_A.GetLink() : nullptr)
    look.link = (link->GetHref() + " " + link->GetTarget()).utf8_string();
  // The toolkit asks its containers for their background through a call that may not be const.
  if (auto* container = dynamic_cast<wxHtmlContainerCell*>(const_cast<wxHtmlCell*>(&cell_A)))
    look.background = container->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
  return look;
}

// The cells of a page in the order of the toolkit's tree, with their looks.
std::vector<CellLook> looks_of(const wxHtmlCell* top_A) {
  std::vector<CellLook> looks;
  std::vector<const wxHtmlCell*> cells{top_A};
  while (!cells.empty()) {
    const wxHtmlCell* cell = cells.back();
    cells.pop_back();
    if (!cell)
      continue;
    looks.push_back(look_of(*cell));
    cells.push_back(cell->GetNext());
    cells.push_back(cell->GetFirstChild());
  }
  return looks;
}

// Expects every cell of shown_A where plain_A, the toolkit's own HTML window, puts it when given
// the same page, and as it looks there; answers the number of words. The toolkit lays a page that
// needs a vertical scroll bar out in a width that depends on whether the window's bar had come by
// then, which the page before and the toolkit's own time decide: the toolkit's window lays the
// page out at once after an empty page, and if its cells are not the shown ones, again once its
// bars have come, in the same room as the shown one.
std::size_t expect_cells_as_the_toolkits(const wxHtmlWindow& shown_A, wxHtmlWindow& plain_A,
                                         const std::string& when_A) {
  const wxString source = shown_A.GetParser()->GetSource() ? *shown_A.GetParser()->GetSource() : "";
  const std::vector<CellLook> cells = looks_of(shown_A.GetInternalRepresentation());
  plain_A.SetSize(shown_A.GetSize());
  plain_A.SetPage(wxString());
  plain_A.SetPage(source);
  std::vector<CellLook> expected = looks_of(plain_A.GetInternalRepresentation());
  // The cells of the two that differ from the shown ones, as a count.
  const auto differing = [&](const std::vector<CellLook>& looks_A) {
    std::size_t count = looks_A.size() > cells.size() ? looks_A.size() - cells.size()
                                                      : cells.size() - looks_A.size();
    for (std::size_t at = 0; at < std::min(cells.size(), looks_A.size()); ++at)
      count += cells[at] != looks_A[at];
    return count;
  };
  if (cells != expected) {
    const bool same_room = lvtest::run_until([&] {
      const wxSize room = shown_A.GetClientSize();
      if (plain_A.GetClientSize() != room)
        plain_A.SetSize(plain_A.GetSize() + room - plain_A.GetClientSize());
      return plain_A.GetClientSize() == room;
    });
    EXPECT_TRUE(same_room) << when_A << ": the toolkit's window has " << plain_A.GetClientSize().x
                           << "x" << plain_A.GetClientSize().y << ", the page's "
                           << shown_A.GetClientSize().x << "x" << shown_A.GetClientSize().y;
    plain_A.SetPage(source);
    // The nearer of the two shows what differs.
    if (std::vector<CellLook> again = looks_of(plain_A.GetInternalRepresentation());
        differing(again) < differing(expected))
      expected = std::move(again);
  }
  EXPECT_EQ(cells.size(), expected.size()) << when_A;
  std::size_t words = 0;
  int differences = 0;
  for (std::size_t at = 0; at < std::min(cells.size(), expected.size()); ++at) {
    if (cells[at] != expected[at] && ++differences <= 5)
      ADD_FAILURE() << when_A << ", cell " << at << ": " << cells[at] << "\n  the toolkit's "
                    << expected[at];
    words += cells[at].description.starts_with("wxHtmlWordCell(");
  }
  EXPECT_EQ(differences, 0) << when_A;
  return words;
}

// Every cell of the page where the toolkit's own HTML window puts it, and as it looks there: the
// page's window measures a word once per font and page, and must lay out words in bold, in larger
// type and in tables as the toolkit does, and a page set again after a change of its fonts in the
// new fonts.
TEST_F(FindingsPage, ThePageIsLaidOutAsTheToolkitsHtmlWindowLaysItOut) {
  // A window manager gives the frame its size in its own time, and the page's with it.
  ASSERT_TRUE(lvtest::settled_on_screen(*frame));
  fill_family(*state, 40);
  log->update(state);
  wxHtmlWindow& shown = *page->html_window();
  auto* plain = new wxHtmlWindow(shown.GetParent(), wxID_ANY, wxDefaultPosition, shown.GetSize());
  const auto same_cells = [&](const std::string& when_A) {
    EXPECT_GT(expect_cells_as_the_toolkits(shown, *plain, when_A), 1000u)
        << when_A << ": too short a page to show";
  };
  same_cells("in the page's font");
  const wxString face = frame->GetFont().GetFaceName();
  const int larger[] = {10, 12, 14, 16, 18, 22, 26};
  shown.SetFonts(face, face, larger);
  plain->SetFonts(face, face, larger);
  same_cells("in larger type");

  // A long page is laid out in pieces: its beginning shows at once, the rest comes while the
  // program is idle, a piece of about the length asked at each idle time, and the cells are those
  // of the whole page laid out at once; what showed first stays where it was, scrolled or not.
  auto& long_page = dynamic_cast<LVUserWx::LongPageHtmlWx&>(shown);
  const std::size_t piece = 2'000;
  const LVUserWx::ScopedOverride<std::size_t> pieces(LVUserWx::LongPageHtmlWx::piece_characters(),
                                                     piece);
  // The idle times at which the page still waited for a piece.
  struct IdleRounds {
    explicit IdleRounds(LVUserWx::LongPageHtmlWx& page_A) : page(page_A) {
      page.Bind(wxEVT_IDLE, &IdleRounds::on_idle, this);
    }
    ~IdleRounds() { page.Unbind(wxEVT_IDLE, &IdleRounds::on_idle, this); }
    IdleRounds(const IdleRounds&) = delete;
    IdleRounds& operator=(const IdleRounds&) = delete;
    void on_idle(wxIdleEvent& event_A) {
      rounds += page.is_laying_out();
      event_A.Skip();
    }
    LVUserWx::LongPageHtmlWx& page;
    std::size_t rounds = 0;
  };
  const auto laid_out_in_pieces = [&](std::size_t sums_A, const std::string& when_A,
                                      int scrolled_A) {
    fill_family(*state, sums_A);
    log->update(state);
    ASSERT_TRUE(long_page.is_laying_out()) << when_A;
    const wxString beginning = shown.ToText();
    EXPECT_NE(beginning.Find("Lorvane Findings"), wxNOT_FOUND) << when_A;
    const wxString last = "pre" + std::to_string(sums_A - 1) + "act";
    EXPECT_EQ(beginning.Find(last), wxNOT_FOUND) << when_A;
    shown.Scroll(0, scrolled_A);
    const wxPoint view = shown.GetViewStart();
    std::vector<CellLook> first = looks_of(shown.GetInternalRepresentation());
    const IdleRounds idle(long_page);
    ASSERT_TRUE(lvtest::run_until([&] { return !long_page.is_laying_out(); })) << when_A;
    EXPECT_NE(shown.ToText().Find(last), wxNOT_FOUND) << when_A;
    const std::size_t characters = shown.GetParser()->GetSource()->length();
    EXPECT_GE(idle.rounds, characters / piece / 2) << when_A << ": not in pieces";
    EXPECT_LE(idle.rounds, characters / piece + 2) << when_A << ": pieces shorter than asked";
    EXPECT_EQ(shown.GetViewStart(), view) << when_A;
    // The containers that the rest went into have grown; every other cell stays as it was.
    const std::vector<CellLook> whole = looks_of(shown.GetInternalRepresentation());
    std::size_t moved = 0;
    for (std::size_t at = 0; at < first.size() && at < whole.size(); ++at)
      moved += first[at].description.starts_with("wxHtmlWordCell(") && first[at] != whole[at];
    EXPECT_EQ(moved, 0u) << when_A << ": the words that showed first moved";
    same_cells(when_A);
  };
  laid_out_in_pieces(45, "laid out in pieces", 0);
  // Another page while pieces wait takes the place of the one that waits, whole or in pieces.
  fill_family(*state, 50);
  log->update(state);
  ASSERT_TRUE(long_page.is_laying_out());
  laid_out_in_pieces(46, "after a page that waited, scrolled", 3);
  fill_family(*state, 50);
  log->update(state);
  ASSERT_TRUE(long_page.is_laying_out());
  fill_family(*state, 1);
  log->update(state);
  EXPECT_FALSE(long_page.is_laying_out());
  wxTheApp->ProcessIdle();
  EXPECT_EQ(shown.ToText().Find("pre1act"), wxNOT_FOUND);
  EXPECT_NE(shown.ToText().Find("pre0act"), wxNOT_FOUND);

  // New fonts while pieces wait lay out the page again, from its beginning, in those fonts.
  fill_family(*state, 47);
  log->update(state);
  ASSERT_TRUE(long_page.is_laying_out());
  const int smaller[] = {8, 9, 10, 12, 14, 16, 18};
  shown.SetFonts(face, face, smaller);
  plain->SetFonts(face, face, smaller);
  ASSERT_TRUE(lvtest::run_until([&] { return !long_page.is_laying_out(); }));
  same_cells("in new fonts given while pieces waited");

  // A window that goes while its page waits leaves nothing to lay out.
  fill_family(*state, 50);
  auto* going = new LVUserWx::LongPageHtmlWx();
  going->Create(frame, wxID_ANY);
  going->SetPage(wxString::FromUTF8(log->render()));
  ASSERT_TRUE(going->is_laying_out());
  going->Destroy();
  wxTheApp->ProcessIdle();
}

// A piece ends after any kind of element of the page's body: a paragraph, a heading, a table, a
// preformatted text, a list and a run of text in a font of its own. Each element a piece, the
// page is as the toolkit's own HTML window lays it out, with its links, colours and fonts.
TEST_F(FindingsPage, APieceEndsAfterAnyKindOfElement) {
  const struct {
    const char* kind;
    const char* html;
  } kinds[] = {
      {"p", "<p>A paragraph %1% with <a href=\"lv://p%1%\">a link</a>, <b>bold</b>, <i>slanted</i> "
            "and <tt>fixed</tt> words.</p>"},
      {"h2", "<h2>Heading %1% <font color=\"#a00000\">in red</font></h2>"},
      {"table", "<table border=\"1\" bgcolor=\"#e0f0ff\"><tr><td>cell %1%</td><td bgcolor="
                "\"#ffe0e0\"><a href=\"lv://table%1%\" target=\"_blank\">linked</a></td></tr>"
                "<tr><td colspan=\"2\" align=\"right\"><b>wide</b> row</td></tr></table>"},
      {"pre", "<pre>fixed   text %1%\n  on <b>two</b> lines</pre>"},
      {"ul", "<ul><li>first %1% <font size=\"+2\">larger</font></li><li><a href=\"lv://ul%1%\">"
             "linked item</a></li></ul>"},
      {"a font run", "<font size=\"2\" color=\"#008000\">a run %1% of <b>green</b> small words "
                     "<a href=\"lv://font%1%\">linked</a> <font color=\"#0000a0\">blue</font>"
                     "</font>"},
  };
  std::string html = "<html><head><title>Kinds</title></head><body bgcolor=\"#fff8e8\" "
                     "text=\"#202020\" link=\"#6000c0\">\n";
  std::vector<std::string> marks;
  for (int round = 0; round < 2; ++round)
    for (const auto& kind : kinds) {
      const std::string mark = std::string(1, static_cast<char>('A' + marks.size())) + "x";
      html += (boost::format(kind.html) % mark).str() + "\n";
      marks.push_back(mark);
    }
  html += "</body></html>\n";
  const LVUserWx::ScopedOverride<std::size_t> pieces(LVUserWx::LongPageHtmlWx::piece_characters(),
                                                     1);
  auto& shown = dynamic_cast<LVUserWx::LongPageHtmlWx&>(*page->html_window());
  auto* plain = new wxHtmlWindow(shown.GetParent(), wxID_ANY, wxDefaultPosition, shown.GetSize());
  const wxString face = page->GetFont().GetFaceName();
  const wxString fixed = wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)).GetFaceName();
  for (wxHtmlWindow* window : {static_cast<wxHtmlWindow*>(&shown), plain})
    window->SetFonts(face, fixed);
  shown.SetPage(wxString::FromUTF8(html));
  // After the n-th idle time, the page shows the elements up to the n-th and no further.
  for (std::size_t shown_marks = 1; shown_marks <= marks.size(); ++shown_marks) {
    const std::string text = shown.ToText().utf8_string();
    const std::string& after = marks[shown_marks - 1];
    const char* kind = kinds[(shown_marks - 1) % std::size(kinds)].kind;
    EXPECT_NE(text.find(after), std::string::npos) << "after " << kind << " " << after;
    if (shown_marks < marks.size()) {
      EXPECT_EQ(text.find(marks[shown_marks]), std::string::npos)
          << "after " << kind << " " << after;
    }
    ASSERT_TRUE(shown.is_laying_out()) << "after " << kind << " " << after;
    wxIdleEvent idle;
    shown.ProcessWindowEvent(idle);
  }
  EXPECT_FALSE(shown.is_laying_out());
  EXPECT_GT(expect_cells_as_the_toolkits(shown, *plain, "each element a piece"), 60u);

  // A body within an element whose handler has more to do once the body is parsed (a font, which
  // then ends) is never left halfway: its page is laid out whole.
  std::string wrapped = "<html><font color=\"#a00000\"><body>\n";
  for (int number = 0; number < 20; ++number)
    wrapped += "<p>paragraph " + std::to_string(number) + "</p>\n";
  wrapped += "</body></font><p>after the font</p></html>\n";
  shown.SetPage(wxString::FromUTF8(wrapped));
  EXPECT_FALSE(shown.is_laying_out());
  expect_cells_as_the_toolkits(shown, *plain, "a body within a font");
  plain->Destroy();
}

TEST_F(FindingsPage, ThePreviewShowsTheDocumentOfThePage) {
  tick(0, false);
  LVUserWx::HtmlPrintingWx printer("Printing", nullptr);
  control->preview(printer);
  wxPreviewFrame* preview = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* found = dynamic_cast<wxPreviewFrame*>(window))
      preview = found;
  ASSERT_NE(preview, nullptr) << "a preview window was made";
  // Closing, not destroying: the preview frees what it holds while it closes.
  preview->Close(true);
}

// The pages of a long document end where the toolkit's own printing ends them, though only what
// lies across each cut is walked: lines of text, tables of many rows and cells spanning rows,
// a cell taller than a page, paragraphs.
TEST_F(FindingsPage, PagesAreCutWhereTheToolkitsPrintingCutsThem) {
  fill_family(*state, 150);
  log->update(state);
  std::string tall_cell = "<table border=\"1\"><tr><td>";
  for (int line = 0; line < 200; ++line)
    tall_cell += "line " + std::to_string(line) + "<br>\n";
  tall_cell += "</td><td>beside</td></tr></table><p>after</p>";
  const struct {
    const char* name;
    std::string html;
  } documents[] = {{"the Findings of 150 word sums", control->text()},
                   {"a cell taller than a page", tall_cell}};
  wxBitmap bitmap(100, 100);
  wxMemoryDC dc(bitmap);
  const int width = 700;
  const int page = 900;
  for (const auto& d : documents) {
    const wxString html = wxString::FromUTF8(d.html);
    const wxString face = frame->GetFont().GetFaceName();
    wxHtmlDCRenderer toolkit;
    toolkit.SetDC(&dc, 2.0, 2.0);
    toolkit.SetFonts(face, face);
    toolkit.SetSize(width, page);
    toolkit.SetHtmlText(html);
    std::vector<int> expected{0};
    for (int cut = 0; cut < toolkit.GetTotalHeight();) {
      cut = toolkit.FindNextPageBreak(cut);
      if (cut == wxNOT_FOUND)
        break;
      expected.push_back(cut);
    }

    wxHtmlWinParser parser;
    parser.SetDC(&dc, 2.0, 2.0);
    parser.SetFonts(face, face);
    std::unique_ptr<wxHtmlContainerCell> document(
        dynamic_cast<wxHtmlContainerCell*>(parser.Parse(html)));
    ASSERT_NE(document, nullptr) << d.name;
    wxHtmlDCRenderer layout;
    layout.SetDC(&dc, 2.0, 2.0);
    layout.SetSize(width, page);
    layout.SetHtmlCell(*document);
    EXPECT_GT(expected.size(), 4u) << d.name << ": too short to show a cut";
    EXPECT_EQ(LVUserWx::html_page_cuts(*document, page, [](int, int) { return true; }), expected)
        << d.name;
    int steps = 0;
    EXPECT_TRUE(
        LVUserWx::html_page_cuts(*document, page, [&](int, int) { return ++steps < 3; }).empty())
        << d.name << ": cutting called off";
    EXPECT_EQ(steps, 3) << d.name;
  }
}

// A document expected to take longer than a second to lay out shows its progress from the start,
// before any time has passed, so that the menu that asked for it closes at once; one expected to be
// quick shows none until it has taken a second.
TEST_F(FindingsPage, ADocumentExpectedToTakeLongShowsItsProgressFromTheStart) {
  fill_family(*state, 40);
  log->update(state);
  const std::string html = control->text();
  const struct {
    const char* name;
    // Bytes a second: this document in a hundred seconds, or in a thousandth of one.
    double rate;
    bool shown;
  } cases[] = {{"long", static_cast<double>(html.size()) / 100.0, true},
               {"quick", static_cast<double>(html.size()) * 1000.0, false}};
  for (const auto& c : cases) {
    const LVUserWx::ScopedOverride<double> rate(LVUserWx::print_layout_rate(), c.rate);
    std::vector<std::string> shown;
    // The preview windows there were as the progress first showed.
    std::optional<std::size_t> previews_then;
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    {
      // A clock that stands still: only the expected time can show the progress.
      const LVUserWx::ScopedPrintProgress progress(
          [] { return std::chrono::steady_clock::time_point{}; },
          [&](int, const std::string& text_A) {
            shown.push_back(text_A);
            if (!previews_then)
              previews_then = previews();
            return true;
          });
      EXPECT_TRUE(printer.preview_html(html)) << c.name;
    }
    EXPECT_EQ(!shown.empty(), c.shown) << c.name;
    if (c.shown) {
      EXPECT_EQ(shown.front(), "Laying out the pages.") << c.name;
      // Before the preview's window, which a long document takes a moment to make.
      EXPECT_EQ(previews_then, 0u) << c.name;
    }
    close_previews();
  }
}

// The speed of a long layout is what the next document is judged by; a short one's time says too
// little, and the speed expected stays. Blank text is laid out at once, however long.
TEST_F(FindingsPage, ALongLayoutTellsHowQuickTheNextWillBe) {
  const std::string quick = "<p>quick</p>";
  const struct {
    const char* name;
    std::size_t length;
    bool learnt;
  } cases[] = {{"long", 250'000, true}, {"short", 150'000, false}};
  for (const auto& c : cases) {
    // A byte a second: only a speed learnt from the layout can be any higher.
    const LVUserWx::ScopedOverride<double> rate(LVUserWx::print_layout_rate(), 1.0);
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    {
      const LVUserWx::ScopedPrintProgress progress(
          [] { return std::chrono::steady_clock::time_point{}; },
          [](int, const std::string&) { return true; });
      ASSERT_TRUE(printer.preview_html(quick + std::string(c.length - quick.size(), ' ')))
          << c.name;
    }
    close_previews();
    if (c.learnt) {
      EXPECT_GT(LVUserWx::print_layout_rate(), 1000.0) << c.name;
    } else {
      EXPECT_EQ(LVUserWx::print_layout_rate(), 1.0) << c.name;
    }
  }
}

// The preview of a long document shows how its pages are made once that takes longer than a
// second; the user who calls it off gets no preview, and every window works as before.
TEST_F(FindingsPage, ALongPreviewShowsItsProgressAndCanBeCalledOff) {
  fill_family(*state, 150);
  log->update(state);
  auto now = std::chrono::steady_clock::time_point{};
  // Each look at the clock finds it 0.4 s on.
  const auto slow_clock = [&] { return now += 400ms; };
  const struct {
    const char* name;
    std::optional<int> call_off_at;
  } cases[] = {{"called off at the first showing", 0},
               {"called off later", 3},
               {"left to end", std::nullopt}};
  for (const auto& c : cases) {
    std::vector<std::string> shown;
    int showings = 0;
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    {
      const LVUserWx::ScopedPrintProgress progress(
          slow_clock, [&](int permille_A, const std::string& text_A) {
            shown.push_back(std::to_string(permille_A) + " " + text_A);
            return !(c.call_off_at && showings++ == *c.call_off_at);
          });
      control->preview(printer);
    }
    EXPECT_FALSE(shown.empty()) << c.name;
    EXPECT_TRUE(!shown.empty() && shown.front().ends_with(" Laying out the pages.")) << c.name;
    EXPECT_EQ(previews(), c.call_off_at ? 0u : 1u) << c.name;
    if (c.call_off_at) {
      EXPECT_EQ(shown.size(), static_cast<std::size_t>(*c.call_off_at + 1)) << c.name;
    } else {
      EXPECT_GT(shown.size(), 3u) << c.name;
    }
    EXPECT_EQ(frame->IsEnabled(), c.call_off_at.has_value())
        << c.name << ": only an open preview holds the frame";
    close_previews();
    EXPECT_TRUE(frame->IsEnabled()) << c.name;
  }

  // The toolkit's own progress window comes and goes with the work.
  LVUserWx::HtmlPrintingWx printer("Printing", frame);
  {
    const LVUserWx::ScopedPrintProgress progress(slow_clock, nullptr);
    control->preview(printer);
  }
  wxTheApp->ProcessIdle();
  EXPECT_EQ(previews(), 1u);
  EXPECT_EQ(progress_windows(), 0u);
  close_previews();
}

// The user calls a long preview off with the Cancel of its progress, clicked while the preview's
// window lays the pages out: the click is taken, no preview shows, and the frame works. The
// toolkit's app-modal preview window disabled the progress as it was made ready for the layout.
TEST_F(FindingsPage, ALongPreviewsCancelTakesAClickWhileThePagesAreLaidOut) {
  fill_family(*state, 300);
  log->update(state);
  const LVUserWx::ScopedOverride<double> slow(LVUserWx::print_layout_rate(), 1000.0);
  auto now = std::chrono::steady_clock::now();
  bool clicked = false;
  bool enabled_at_click = false;
  LVUserWx::HtmlPrintingWx printer("Printing", frame);
  {
    const LVUserWx::ScopedPrintProgress progress(
        [&] {
          if (!clicked && previews() > 0)
            if (auto* progress = LVUserWx::WorkProgressWx::shown(); progress && progress->IsShown())
              if (wxWindow* cancel = progress->cancel_button()) {
                clicked = true;
                enabled_at_click = cancel->IsEnabled();
                wxUIActionSimulator input;
                input.MouseMove(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2);
                input.MouseClick();
                // The server has taken the click: it waits for the progress's next update.
                gdk_display_sync(gdk_display_get_default());
              }
          return now += 400ms;
        },
        nullptr);
    EXPECT_FALSE(printer.preview_html(control->text()));
  }
  EXPECT_TRUE(clicked) << "the preview's window never laid the pages out under the progress";
  EXPECT_TRUE(enabled_at_click) << "the progress was disabled";
  EXPECT_EQ(previews(), 0u);
  EXPECT_TRUE(frame->IsEnabled());
  close_previews();
}

// The progress windows shown, each with whether the page showed the latest sum by then.
struct ProgressRecord : wxEventFilter {
  explicit ProgressRecord(std::function<bool()> page_set_A) : page_set(std::move(page_set_A)) {
    wxEvtHandler::AddFilter(this);
  }
  ~ProgressRecord() override { wxEvtHandler::RemoveFilter(this); }
  ProgressRecord(const ProgressRecord&) = delete;
  ProgressRecord& operator=(const ProgressRecord&) = delete;
  int FilterEvent(wxEvent& event_A) override {
    if (event_A.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event_A).IsShown())
      if (auto* progress = dynamic_cast<LVUserWx::WorkProgressWx*>(event_A.GetEventObject()))
        shown.push_back(progress->message().utf8_string() + (page_set() ? " (page set)" : ""));
    return Event_Skip;
  }
  std::function<bool()> page_set;
  std::vector<std::string> shown;
};

// A page expected to take half a second or longer until it shows says so in a progress window,
// shown before the toolkit's layout starts (which cannot report) and gone once the page is set; a
// page expected to be quick shows none. The pointer is busy while any page is laid out. A long
// layout tells how quick the next will be.
TEST_F(FindingsPage, APageThatTakesLongToLayOutShowsItsProgressMeanwhile) {
  const auto shows = [&](const std::string& text_A) {
    return page->html_window()->ToText().utf8_string().find(text_A) != std::string::npos;
  };
  fill_family(*state, 60);
  {
    const ProgressRecord progress([&] { return shows("pre59"); });
    log->update(state);
    EXPECT_TRUE(progress.shown.empty()) << "a quick page";
    ASSERT_TRUE(shows("pre59"));
  }
  fill_family(*state, 300);
  {
    const ProgressRecord progress([&] { return shows("pre299"); });
    // As on a machine that lays out a thousand characters a second, until a long page tells.
    const LVUserWx::ScopedOverride<double> slow(LVUserWx::first_layout_rate(), 1000.0);
    log = LVUserLogic::make_findings_log(state);
    control = LVUserWx::FindingsLogControlWx::create(log, page);
    EXPECT_EQ(progress.shown, std::vector<std::string>{"Laying out the Findings log."});
    EXPECT_TRUE(shows("pre299"));
    EXPECT_EQ(progress_windows(), 0u);
    EXPECT_TRUE(frame->IsEnabled());
  }
  {
    // Seven tenths of a second: the progress shows at once. A clock that stands still has no
    // step of the layout show it, and tells whether the pointer was busy at each look.
    const ProgressRecord progress([] { return false; });
    const LVUserWx::ScopedOverride<double> rate(LVUserWx::first_layout_rate(),
                                                static_cast<double>(log->render().size()) / 0.7);
    std::vector<bool> busy;
    const auto still = std::chrono::steady_clock::now();
    const LVUserWx::ScopedOverride<std::function<std::chrono::steady_clock::time_point()>> clock(
        LVUserWx::findings_layout_clock(), [&] {
          busy.push_back(wxIsBusy());
          return still;
        });
    log = LVUserLogic::make_findings_log(state);
    control = LVUserWx::FindingsLogControlWx::create(log, page);
    EXPECT_EQ(progress.shown, std::vector<std::string>{"Laying out the Findings log."});
    EXPECT_TRUE(shows("pre299"));
    EXPECT_GT(busy.size(), 100u) << "the layout did not look at the clock at each tag";
    EXPECT_EQ(std::count(busy.begin(), busy.end(), false), 0) << "a look with the pointer idle";
    EXPECT_FALSE(wxIsBusy()) << "still busy once the page shows";
  }
  {
    // A long page laid out in pieces shows after its first piece and the toolkit's reading of the
    // whole text into its tree of tags, a fifth of its time: here six seconds for the whole page,
    // of which the first piece takes hardly anything, the reading more than a second.
    const ProgressRecord progress([] { return false; });
    const LVUserWx::ScopedOverride<std::size_t> pieces(LVUserWx::LongPageHtmlWx::piece_characters(),
                                                       2'000);
    const LVUserWx::ScopedOverride<double> rate(LVUserWx::first_layout_rate(),
                                                static_cast<double>(log->render().size()) / 6);
    const auto still = std::chrono::steady_clock::now();
    const LVUserWx::ScopedOverride<std::function<std::chrono::steady_clock::time_point()>> clock(
        LVUserWx::findings_layout_clock(), [&] { return still; });
    log = LVUserLogic::make_findings_log(state);
    control = LVUserWx::FindingsLogControlWx::create(log, page);
    EXPECT_EQ(progress.shown, std::vector<std::string>{"Laying out the Findings log."});
    EXPECT_TRUE(shows("pre0"));
  }
  {
    // Only the time until it shows tells: here a second and a half for the whole page, a third of
    // a second to its showing.
    const ProgressRecord progress([&] { return shows("pre0"); });
    const LVUserWx::ScopedOverride<std::size_t> pieces(LVUserWx::LongPageHtmlWx::piece_characters(),
                                                       2'000);
    const LVUserWx::ScopedOverride<double> rate(LVUserWx::first_layout_rate(),
                                                static_cast<double>(log->render().size()) / 1.5);
    ASSERT_GT(log->render().size(), 50'000u);
    log = LVUserLogic::make_findings_log(state);
    control = LVUserWx::FindingsLogControlWx::create(log, page);
    EXPECT_TRUE(progress.shown.empty());
    EXPECT_TRUE(shows("pre0"));
  }
  {
    // One that takes longer than a second before it shows though it was expected to be quick (a
    // first piece that holds a table of many thousand cells) shows its progress once it has.
    const ProgressRecord progress([&] { return shows("pre0"); });
    const LVUserWx::ScopedOverride<std::size_t> pieces(LVUserWx::LongPageHtmlWx::piece_characters(),
                                                       2'000);
    auto now = std::chrono::steady_clock::time_point{};
    // Each look at the clock finds it a tenth of a second on.
    const LVUserWx::ScopedOverride<std::function<std::chrono::steady_clock::time_point()>> clock(
        LVUserWx::findings_layout_clock(), [&] { return now += std::chrono::milliseconds(100); });
    log = LVUserLogic::make_findings_log(state);
    control = LVUserWx::FindingsLogControlWx::create(log, page);
    EXPECT_EQ(progress.shown, std::vector<std::string>{"Laying out the Findings log."});
    EXPECT_TRUE(shows("pre0"));
    EXPECT_EQ(progress_windows(), 0u);
    EXPECT_TRUE(frame->IsEnabled());
  }
  fill_family(*state, 10);
  const ProgressRecord progress([&] { return shows("pre9"); });
  log->update(state);
  EXPECT_TRUE(progress.shown.empty()) << "the long page was laid out quicker than expected";
  EXPECT_FALSE(shows("pre299"));
}

// Whether each progress window had been drawn when the work looked at its clock.
struct ProgressLooks : lvtest::ProgressPaints {
  // Called at each look at the clock.
  void look() {
    if (auto* progress = LVUserWx::WorkProgressWx::shown(); progress && progress->IsShown())
      ++(painted.count(progress) ? drawn_looks : blank_looks);
  }
  int drawn_looks = 0;
  int blank_looks = 0;
};

// The progress of a long preview and of a long layout of the page is on the screen, drawn, before
// the work goes on, not at its next step.
TEST_F(FindingsPage, AProgressWindowIsDrawnBeforeTheWorkGoesOn) {
  fill_family(*state, 300);
  log->update(state);
  const std::string html = control->text();
  const auto still = std::chrono::steady_clock::now();
  const struct {
    const char* name;
    std::function<void(const std::function<std::chrono::steady_clock::time_point()>&)> work;
  } cases[] = {
      {"preview",
       [&](const auto& clock_A) {
         const LVUserWx::ScopedOverride<double> slow(LVUserWx::print_layout_rate(), 1000.0);
         LVUserWx::HtmlPrintingWx printer("Printing", frame);
         {
           const LVUserWx::ScopedPrintProgress progress(clock_A, nullptr);
           EXPECT_TRUE(printer.preview_html(html));
         }
         close_previews();
       }},
      {"layout of the page", [&](const auto& clock_A) {
         const LVUserWx::ScopedOverride<double> slow(LVUserWx::first_layout_rate(), 1000.0);
         const LVUserWx::ScopedOverride<std::function<std::chrono::steady_clock::time_point()>>
             clock(LVUserWx::findings_layout_clock(), clock_A);
         log = LVUserLogic::make_findings_log(state);
         control = LVUserWx::FindingsLogControlWx::create(log, page);
       }}};
  for (const auto& c : cases) {
    ProgressLooks paints;
    // The clock stands still: the progress shows once, at the start, and never again.
    c.work([&] {
      paints.look();
      return still;
    });
    EXPECT_GT(paints.drawn_looks + paints.blank_looks, 0) << c.name << ": no progress showed";
    EXPECT_EQ(paints.blank_looks, 0) << c.name << ": the work went on with the progress not drawn";
    EXPECT_EQ(progress_windows(), 0u) << c.name;
  }
}

// Calls once_A at the first paint of a progress, while the work waits for it.
class AtTheProgresssFirstPaint : public lvtest::ProgressPaints {
public:
  explicit AtTheProgresssFirstPaint(std::function<void()> once_A) : once_M(std::move(once_A)) {}
  int FilterEvent(wxEvent& event_A) override {
    ProgressPaints::FilterEvent(event_A);
    if (once_M && !painted.empty())
      std::exchange(once_M, nullptr)();
    return Event_Skip;
  }

private:
  std::function<void()> once_M;
};

// The first long document that the page shows has its progress drawn before it is written, which
// takes a long one a moment of its own; a later one may prove the same as the page's, and has its
// progress only once it is written and to be laid out. A document written while the page was
// hidden (to be previewed, say) shows its progress as the page shows. What the investigation
// holds at the progress's first paint tells whether the document was written yet.
TEST_F(FindingsPage, TheFirstLongPagesProgressIsDrawnBeforeItsDocumentIsWritten) {
  const auto shows = [&](const std::string& text_A) {
    return page->html_window()->ToText().utf8_string().find(text_A) != std::string::npos;
  };
  fill_family(*state, 300);
  // As on a machine that lays out a thousand characters a second, by a clock that stands still and
  // so never tells another rate.
  const LVUserWx::ScopedOverride<double> slow(LVUserWx::first_layout_rate(), 1000.0);
  const auto still = std::chrono::steady_clock::now();
  const LVUserWx::ScopedOverride<std::function<std::chrono::steady_clock::time_point()>> clock(
      LVUserWx::findings_layout_clock(), [&] { return still; });
  {
    state->set_user("Ada");
    const AtTheProgresssFirstPaint paint([&] { state->set_user("Grace"); });
    log = LVUserLogic::make_findings_log(state);
    control = LVUserWx::FindingsLogControlWx::create(log, page);
    EXPECT_FALSE(paint.painted.empty()) << "the first: no progress";
    EXPECT_TRUE(shows("Investigation by Grace")) << "the first: written before its progress";
  }
  {
    state->set_user("Ada");
    const AtTheProgresssFirstPaint paint([&] { state->set_user("Grace"); });
    log->update(state);
    EXPECT_FALSE(paint.painted.empty()) << "a later one: no progress";
    EXPECT_TRUE(shows("Investigation by Ada")) << "a later one: its progress before its writing";
  }
  {
    page->Hide();
    state->set_user("Alan");
    log->update(state);
    EXPECT_NE(control->text().find("Investigation by Alan"), std::string::npos);
    const ProgressRecord progress([&] { return shows("Investigation by Alan"); });
    page->Show();
    control->show_waiting_document();
    EXPECT_EQ(progress.shown, std::vector<std::string>{"Laying out the Findings log."})
        << "written while hidden";
    EXPECT_TRUE(shows("Investigation by Alan"));
  }
  EXPECT_EQ(progress_windows(), 0u);
  EXPECT_TRUE(frame->IsEnabled());
}

// A long preview's progress is on the screen, drawn, before the document that waits to be written
// is written and before the print engine is made, which take a long document a moment of their
// own: the menu that asked closed over an empty window until both were done.
TEST_F(FindingsPage, APreviewsProgressIsDrawnBeforeItsDocumentIsWritten) {
  page->Hide();
  fill_family(*state, 300);
  log->update(state);
  ASSERT_TRUE(control->is_waiting());
  const LVUserWx::ScopedOverride<double> slow(LVUserWx::print_layout_rate(), 1000.0);
  const auto still = std::chrono::steady_clock::now();
  const LVUserWx::ScopedPrintProgress progress([&] { return still; }, nullptr);
  lvtest::ProgressPaints paints;
  std::optional<bool> drawn_at_writing;
  // The page's work looks at its clock as it begins, at once before the document is written.
  const LVUserWx::ScopedOverride<std::function<std::chrono::steady_clock::time_point()>> clock(
      LVUserWx::findings_layout_clock(), [&] {
        if (!drawn_at_writing)
          drawn_at_writing = paints.drawn();
        return still;
      });
  std::optional<bool> drawn_at_making;
  std::unique_ptr<LVUserWx::HtmlPrintingWx> printer;
  control->preview([&]() -> LVUserWx::HtmlPrintingWx& {
    drawn_at_making = paints.drawn();
    printer = std::make_unique<LVUserWx::HtmlPrintingWx>("Printing", frame);
    return *printer;
  });
  EXPECT_EQ(drawn_at_writing, true) << "the document was written before its progress showed";
  EXPECT_EQ(drawn_at_making, true) << "the print engine was made before the progress showed";
  EXPECT_EQ(previews(), 1u);
  close_previews();
  EXPECT_EQ(progress_windows(), 0u);

  // Judged before it is written by the least it takes, a document never shows a progress that
  // it does not need: the family's sums that it does not show take nothing of it.
  for (std::size_t section = 1; section < LVUserLogic::FindingsLogShowFlags::count; ++section)
    log->set_show_flag(section, false);
  ASSERT_TRUE(control->is_waiting());
  lvtest::ProgressPaints short_paints;
  control->preview([&]() -> LVUserWx::HtmlPrintingWx& { return *printer; });
  EXPECT_TRUE(short_paints.painted.empty()) << "the title alone showed a progress";
  EXPECT_EQ(previews(), 1u);
  close_previews();
}

// The time that a long page took until it showed, by the clock that times the page's showings,
// tells how quick the next will be: a page expected to be slow that shows at once has the next as
// long show no progress, and one that took long has even a short one after it show its progress.
TEST_F(FindingsPage, ThePagesOwnShowingsTellTheRateOfTheNext) {
  fill_family(*state, 600);
  ASSERT_GE(log->render().size(), 100'000u) << "too short a page to tell a rate";
  // As on a machine that lays out a thousand characters a second, until a long page tells.
  const LVUserWx::ScopedOverride<double> slow(LVUserWx::first_layout_rate(), 1000.0);
  auto now = std::chrono::steady_clock::time_point{};
  // Each look at the clock finds it a step on, first a microsecond: the layout, however long it
  // takes here, is over in a moment.
  std::chrono::microseconds step{1};
  const LVUserWx::ScopedOverride<std::function<std::chrono::steady_clock::time_point()>> clock(
      LVUserWx::findings_layout_clock(), [&] { return now += step; });
  {
    const ProgressRecord progress([] { return false; });
    log = LVUserLogic::make_findings_log(state);
    control = LVUserWx::FindingsLogControlWx::create(log, page);
    EXPECT_EQ(progress.shown, std::vector<std::string>{"Laying out the Findings log."})
        << "expected to be slow";
  }
  fill_family(*state, 601);
  const ProgressRecord progress([] { return false; });
  log->update(state);
  EXPECT_TRUE(progress.shown.empty()) << "the first page's time did not tell";
  EXPECT_NE(page->html_window()->ToText().Find("pre600act"), wxNOT_FOUND);

  // A long page whose showing takes a second at each look at the clock, and then, the clock
  // standing still, a page of a hundredth of its length: far quicker than the first, but at the
  // rate that the first told, slow.
  step = std::chrono::seconds(1);
  {
    const ProgressRecord slow_page([] { return false; });
    fill_family(*state, 602);
    log->update(state);
  }
  step = {};
  fill_family(*state, 6);
  const ProgressRecord short_page([] { return false; });
  log->update(state);
  EXPECT_EQ(short_page.shown, std::vector<std::string>{"Laying out the Findings log."})
      << "the long page's time did not tell";
}

// The user presses Cancel in the toolkit's progress window, on the screen, while the preview is
// made: the preview does not open, and no window is left.
TEST_F(FindingsPage, CancelInTheProgressWindowCallsThePreviewOff) {
  fill_family(*state, 150);
  log->update(state);
  auto now = std::chrono::steady_clock::time_point{};
  bool pressed = false;
  // Each look at the clock finds it 0.4 s on; once the progress window is on the screen, its
  // Cancel is pressed, and the press lands between two steps of the work, as a user's does.
  const auto clock_pressing_cancel = [&] {
    auto* progress = LVUserWx::WorkProgressWx::shown();
    if (wxWindow* cancel = progress ? progress->cancel_button() : nullptr;
        !pressed && cancel && progress->IsShown() && lvtest::settled_on_screen(*progress)) {
      wxUIActionSimulator mouse;
      mouse.MouseMove(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2);
      mouse.MouseClick();
      pressed = true;
      wxMilliSleep(200);
    }
    return now += 400ms;
  };
  LVUserWx::HtmlPrintingWx printer("Printing", frame);
  {
    const LVUserWx::ScopedPrintProgress progress(clock_pressing_cancel, nullptr);
    control->preview(printer);
  }
  wxTheApp->ProcessIdle();
  EXPECT_TRUE(pressed) << "the progress window did not show with its Cancel";
  EXPECT_EQ(previews(), 0u);
  EXPECT_EQ(progress_windows(), 0u);
  EXPECT_TRUE(frame->IsEnabled());
  close_previews();
}

// Printing a long document shows its progress, from the layout to the last page, once it takes
// longer than a second, and the user may call it off all the way: then nothing is printed, the
// toolkit reports no error, and every window works as before.
TEST_F(FindingsPage, LongPrintingShowsItsProgressAndCanBeCalledOff) {
  fill_family(*state, 150);
  log->update(state);
  auto now = std::chrono::steady_clock::time_point{};
  // Each look at the clock finds it 0.4 s on.
  const auto slow_clock = [&] { return now += 400ms; };
  const struct {
    const char* name;
    // The start of the showing that calls the printing off; none leaves it to end.
    std::optional<std::string> call_off_at;
  } cases[] = {{"called off while the pages are counted", "Counting the pages: 2 so far."},
               {"called off while the pages are printed", "Printing page 2 of "},
               {"left to end", std::nullopt}};
  const lvtest::TemporaryFolder folder;
  for (const auto& c : cases) {
    const auto file = folder / (std::string(c.name) + ".pdf");
    std::vector<std::string> shown;
    lvtest::RecordedLog lines;
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    bool printed = false;
    bool answered = false;
    // GTK's printing serves the program's windows: they are held while it prints, so that none
    // can close what the printing works with. The frame's parts are held, not the frame: a
    // progress shown in a disabled frame enabled it, and GTK restyled every part of the frame
    // before drawing the progress.
    bool frame_held = true;
    bool frame_reached = false;
    const auto reached = [&](wxEvent&) { frame_reached = true; };
    frame->Bind(wxEVT_CLOSE_WINDOW, reached);
    frame->Bind(wxEVT_CHAR_HOOK, reached);
    wxWindow* keyboard = page->section_check(0);
    keyboard->SetFocus();
    {
      const lvtest::PrintingToFile printing(*printer.GetPrintData(), file);
      const LVUserWx::ScopedPrintProgress progress(slow_clock, [&](int, const std::string& text_A) {
        shown.push_back(text_A);
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
        close.SetEventObject(frame);
        close.SetCanVeto(true);
        frame->GetEventHandler()->ProcessEvent(close);
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(key);
        frame_held = frame_held && frame->IsEnabled() && !page->IsEnabled() && close.GetVeto();
        return !(c.call_off_at && text_A.starts_with(*c.call_off_at));
      });
      printed = printer.print_html(control->text());
      answered = printing.printed_from_dialog.has_value();
    }
    frame->Unbind(wxEVT_CLOSE_WINDOW, reached);
    frame->Unbind(wxEVT_CHAR_HOOK, reached);
    ASSERT_TRUE(answered) << c.name << ": the print dialog did not come, or chose no printer";
    const std::optional<int> pages = lvtest::pdf_pages(file);
    EXPECT_EQ(printed, !c.call_off_at) << c.name;
    EXPECT_EQ(wxPrinter::GetLastError(), c.call_off_at ? wxPRINTER_CANCELLED : wxPRINTER_NO_ERROR)
        << c.name;
    ASSERT_FALSE(shown.empty()) << c.name;
    EXPECT_EQ(shown.front(), "Laying out the pages.") << c.name;
    if (c.call_off_at) {
      EXPECT_TRUE(shown.back().starts_with(*c.call_off_at)) << c.name << ": " << shown.back();
      EXPECT_EQ(pages, std::nullopt) << c.name << ": printed all the same";
    } else {
      ASSERT_TRUE(pages.has_value()) << c.name;
      EXPECT_GT(*pages, 3) << c.name;
      EXPECT_EQ(shown.back(), (boost::format("Printing page %1% of %1%.") % *pages).str())
          << c.name;
    }
    for (const auto& line : lines.lines)
      EXPECT_GT(line.level, wxLOG_Warning) << c.name << ": " << line;
    EXPECT_EQ(progress_windows(), 0u) << c.name;
    EXPECT_TRUE(frame_held) << c.name;
    EXPECT_FALSE(frame_reached) << c.name << ": a close or a key reached the frame meanwhile";
    EXPECT_TRUE(frame->IsEnabled() && page->IsEnabled()) << c.name;
    // The part disabled with the frame lost the keyboard, and had it back after.
    EXPECT_EQ(wxWindow::FindFocus(), keyboard) << c.name;
  }
}

// The layout of a long document, most of the work before the pages are counted, moves the progress
// from its start, and a call-off while the document is laid out ends the preview at once and the
// printing before any page, with nothing printed.
TEST_F(FindingsPage, TheLayoutShowsItsProgressAndStopsWhenCalledOff) {
  fill_family(*state, 1500);
  log->update(state);
  const std::string html = control->text();
  auto now = std::chrono::steady_clock::time_point{};
  const auto slow_clock = [&] { return now += 400ms; };
  const std::string laying_out = "Laying out the pages.";
  const lvtest::TemporaryFolder folder;
  for (const bool printing : {false, true}) {
    const char* name = printing ? "printing" : "preview";
    // The call-off comes a quarter of the way through the layout.
    std::vector<int> layout_permille;
    std::vector<std::string> shown;
    std::optional<std::chrono::steady_clock::time_point> first_shown;
    std::optional<std::chrono::steady_clock::time_point> called_off;
    const auto shower = [&](int permille_A, const std::string& text_A) {
      shown.push_back(text_A);
      if (text_A == laying_out)
        layout_permille.push_back(permille_A);
      if (!first_shown)
        first_shown = std::chrono::steady_clock::now();
      if (called_off || permille_A < 250)
        return !called_off;
      called_off = std::chrono::steady_clock::now();
      return false;
    };
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    bool done = false;
    std::optional<std::chrono::steady_clock::time_point> ended;
    if (printing) {
      const auto file = folder / "called off.pdf";
      const lvtest::PrintingToFile to_file(*printer.GetPrintData(), file);
      const LVUserWx::ScopedPrintProgress progress(slow_clock, shower);
      done = printer.print_html(html);
      ended = std::chrono::steady_clock::now();
      EXPECT_TRUE(to_file.printed_from_dialog.has_value());
      EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_CANCELLED);
      EXPECT_EQ(lvtest::pdf_pages(file), std::nullopt) << "printed all the same";
    } else {
      const LVUserWx::ScopedPrintProgress progress(slow_clock, shower);
      done = printer.preview_html(html);
      ended = std::chrono::steady_clock::now();
    }
    EXPECT_FALSE(done) << name;
    EXPECT_EQ(previews(), 0u) << name;
    ASSERT_GT(layout_permille.size(), 3u) << name << ": the progress stood still";
    EXPECT_TRUE(std::is_sorted(layout_permille.begin(), layout_permille.end())) << name;
    EXPECT_LT(layout_permille.front(), 100) << name << ": shown late in the layout";
    EXPECT_LT(layout_permille.back(), 400) << name;
    EXPECT_EQ(shown.back(), laying_out) << name << ": went on after the call-off";
    ASSERT_TRUE(called_off.has_value() && first_shown.has_value()) << name;
    // Generous, for a busy machine; a layout that went on to its end would take three times as
    // long as it took to its first quarter.
    EXPECT_LT(*ended - *called_off, 1s) << name;
    EXPECT_LT(*ended - *called_off, *called_off - *first_shown) << name;
    EXPECT_EQ(progress_windows(), 0u) << name;
    EXPECT_TRUE(frame->IsEnabled()) << name;
    close_previews();
  }
}

// The preview shows the pages that will print: as many. The preview and the printer each have a
// resolution of their own, at which the type comes out a little larger or smaller, and a long
// paragraph breaks its lines where the words' widths add up.
TEST_F(FindingsPage, ThePreviewShowsAsManyPagesAsArePrinted) {
  fill_family(*state, 150);
  log->update(state);
  std::string paragraph = "<p>";
  for (int word = 0; word < 12000; ++word)
    paragraph += std::string(1 + word % 7, static_cast<char>('a' + word % 26)) + " ";
  const std::string html = control->text() + paragraph + "</p>";
  LVUserWx::HtmlPrintingWx printer("Printing", frame);
  ASSERT_TRUE(printer.preview_html(html));
  int shown_pages = 0;
  for (wxWindow* window : wxTopLevelWindows)
    if (dynamic_cast<wxPreviewFrame*>(window))
      for (wxWindow* child : window->GetChildren())
        if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
          shown_pages = bar->GetPrintPreview()->GetMaxPage();
  close_previews();
  EXPECT_GT(shown_pages, 3);
  const lvtest::TemporaryFolder folder;
  const auto file = folder / "printed.pdf";
  {
    const lvtest::PrintingToFile printing(*printer.GetPrintData(), file);
    ASSERT_TRUE(printer.print_html(html));
  }
  EXPECT_EQ(lvtest::pdf_pages(file), shown_pages);
}

// Printing to a file that cannot be written fails in a box that names the file and the reason,
// before any page is drawn where that can be known, and never passes for a Cancel.
TEST_F(FindingsPage, PrintingToAFileThatCannotBeWrittenSaysWhy) {
  fill_family(*state, 40);
  log->update(state);
  const std::string html = control->text();
  const lvtest::TemporaryFolder folder;
  std::ofstream(folder / "plain file") << "not a folder";
  const auto blocked = folder / "plain file" / "findings.pdf";
  const auto taken_by_a_folder = folder / "taken.pdf";
  auto now = std::chrono::steady_clock::time_point{};
  const auto slow_clock = [&] { return now += 400ms; };
  const struct {
    const char* name;
    std::filesystem::path file;
    std::string text;
  } cases[] = {
      {"in a folder that is a file", blocked,
       "Error printing to file: couldn't write file \"" + blocked.string() +
           "\": not a directory."},
      // Known only once the pages are drawn, as the printed file takes its place.
      {"a folder in its place while printing", taken_by_a_folder,
       "Error printing to file: couldn't write file \"" + taken_by_a_folder.string() +
           "\": it is a folder."},
  };
  for (const auto& c : cases) {
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    std::vector<std::string> shown;
    lvtest::RecordedBoxes boxes;
    bool printed = true;
    {
      const lvtest::PrintingToFile printing(*printer.GetPrintData(), c.file);
      const LVUserWx::ScopedPrintProgress progress(slow_clock, [&](int, const std::string& text_A) {
        if (shown.empty() && c.file == taken_by_a_folder)
          std::filesystem::create_directory(c.file);
        shown.push_back(text_A);
        return true;
      });
      const lvtest::RecordedLog lines;
      printed = printer.print_html(html);
    }
    EXPECT_FALSE(printed) << c.name;
    ASSERT_EQ(boxes.boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes.boxes[0].text, c.text) << c.name;
    if (c.file == blocked) {
      EXPECT_TRUE(shown.empty()) << c.name << ": laid out all the same";
    }
    EXPECT_TRUE(frame->IsEnabled()) << c.name;
  }
}

// A small file system of its own, mounted for the test's lifetime (the tests run as root); none
// where the system will not mount one.
class SmallFileSystem {
public:
  explicit SmallFileSystem(const std::filesystem::path& folder_A) : folder_M(folder_A) {
    std::filesystem::create_directories(folder_A);
    mounted_M = ::mount("lvtest", folder_A.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_M)
      ::umount2(folder_M.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const noexcept { return mounted_M; }
  // Takes every block that is left.
  void fill() const {
    std::ofstream filler(folder_M / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
      ;
  }

private:
  std::filesystem::path folder_M;
  bool mounted_M = false;
};

// Presses Print in the open preview's bar, as the user does; false where no preview is open.
bool press_print_in_preview() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
      for (wxWindow* child : preview->GetChildren())
        if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child)) {
          wxCommandEvent press(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
          press.SetEventObject(bar);
          bar->GetEventHandler()->ProcessEvent(press);
          return true;
        }
  return false;
}

// While one lives, the question whether to replace a file that stands where GTK's print dialog
// prints to is answered yes, and what it asked added to asked_A.
class ReplaceWhenAsked {
public:
  explicit ReplaceWhenAsked(std::string& asked_A) {
    ticks_M.Bind(wxEVT_TIMER, [&asked_A](wxTimerEvent&) {
      GList* windows = gtk_window_list_toplevels();
      for (GList* item = windows; item; item = item->next)
        if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
          gchar* text = nullptr;
          g_object_get(item->data, "text", &text, nullptr);
          asked_A += text ? text : "";
          g_free(text);
          gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_ACCEPT);
        }
      g_list_free(windows);
    });
    ticks_M.Start(50);
  }

private:
  wxTimer ticks_M;
};

// Printing to a file never costs the file that stood there, from File > Print and from the
// preview's Print alike, and where the print dialog asked whether to replace it: the pages go to a
// file beside it, which takes its place once whole. A full disk leaves the old file as it was, says
// why in the box, and leaves nothing beside it.
TEST_F(FindingsPage, PrintingToAFileNeverCostsTheFileThatStoodThere) {
  fill_family(*state, 40);
  log->update(state);
  const std::string html = control->text();
  const lvtest::TemporaryFolder folder;
  const SmallFileSystem disk(folder / "disk");
  if (!disk.mounted())
    GTEST_SKIP() << "no file system of its own could be mounted";
  const auto file = folder / "disk" / "findings.pdf";
  const std::string old_text = "%PDF-1.5 the findings printed before\n";
  const struct {
    const char* name;
    bool full;
    bool from_preview;
    // The file stands there as the dialog is answered, which asks whether to replace it: yes.
    bool asked;
  } cases[] = {{"a disk with room", false, false, false},
               {"a full disk", true, false, false},
               {"a disk with room, from the preview", false, true, false},
               {"a full disk, from the preview", true, true, false},
               {"a disk with room, replacing when asked", false, false, true},
               {"a full disk, replacing when asked", true, false, true}};
  for (const auto& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(folder / "disk"))
      std::filesystem::remove(entry.path());
    std::ofstream(folder / "disk" / "before.pdf", std::ios::binary) << old_text;
    if (c.asked)
      std::filesystem::rename(folder / "disk" / "before.pdf", file);
    if (c.full)
      disk.fill();
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    lvtest::RecordedBoxes boxes;
    std::string question;
    {
      const lvtest::PrintingToFile printing(*printer.GetPrintData(), file);
      const ReplaceWhenAsked replace(question);
      if (c.from_preview) {
        ASSERT_TRUE(printer.preview_html(html)) << c.name;
      }
      auto now = std::chrono::steady_clock::time_point{};
      // The file comes once the dialog has been answered, which would otherwise ask whether to
      // replace it.
      const LVUserWx::ScopedPrintProgress progress([&] { return now += 400ms; },
                                                   [&](int, const std::string&) {
                                                     if (!std::filesystem::exists(file))
                                                       std::filesystem::rename(
                                                           folder / "disk" / "before.pdf", file);
                                                     return true;
                                                   });
      const lvtest::RecordedLog lines;
      if (c.from_preview) {
        EXPECT_TRUE(press_print_in_preview()) << c.name;
        close_previews();
      } else {
        EXPECT_EQ(printer.print_html(html), !c.full) << c.name;
        // The next print offers the file the user chose, not the one the pages went to first.
        EXPECT_EQ(lvtest::file_to_print_to(*printer.GetPrintData()), file) << c.name;
      }
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "disk"))
      left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    const std::vector<std::string> expected_left =
        c.full ? std::vector<std::string>{"filler", "findings.pdf"}
               : std::vector<std::string>{"findings.pdf"};
    EXPECT_EQ(left, expected_left) << c.name;
    EXPECT_EQ(question.find("findings.pdf") != std::string::npos, c.asked)
        << c.name << ": " << question;
    if (c.full) {
      EXPECT_EQ(lvtest::file_text(file), old_text) << c.name;
      ASSERT_EQ(boxes.boxes.size(), 1u) << c.name;
      EXPECT_EQ(boxes.boxes[0].text, "Error printing to file: couldn't write file \"" +
                                         file.string() + "\": no space left on device.")
          << c.name;
    } else {
      EXPECT_GT(lvtest::pdf_pages(file).value_or(0), 1) << c.name;
      EXPECT_TRUE(boxes.boxes.empty()) << c.name;
    }
  }
}

// The first print of a run, which makes GTK's print operation known to the program, in a suite of
// its own, which CTest also runs alone in a program of its own (tests/CMakeLists.txt).
class FirstPrintOfTheRun : public FindingsPage {};

// The first print to a file goes through a file of its own as every later one does: over a file
// that stands there, on a full disk, the old file stays as it was.
TEST_F(FirstPrintOfTheRun, NeverCostsTheFileThatStoodThere) {
  const lvtest::TemporaryFolder folder;
  const SmallFileSystem disk(folder / "disk");
  if (!disk.mounted())
    GTEST_SKIP() << "no file system of its own could be mounted";
  const auto file = folder / "disk" / "findings.pdf";
  const std::string old_text = "%PDF-1.5 the findings printed before\n";
  std::ofstream(file, std::ios::binary) << old_text;
  disk.fill();
  LVUserWx::HtmlPrintingWx printer("Printing", frame);
  lvtest::RecordedBoxes boxes;
  std::string question;
  {
    const lvtest::PrintingToFile printing(*printer.GetPrintData(), file);
    const ReplaceWhenAsked replace(question);
    const lvtest::RecordedLog lines;
    EXPECT_FALSE(printer.print_html("<p>The findings printed now.</p>"));
  }
  EXPECT_NE(question.find("findings.pdf"), std::string::npos) << question;
  EXPECT_EQ(lvtest::file_text(file), old_text);
  EXPECT_EQ(lvtest::entries(folder / "disk"), (std::set<std::string>{"filler", "findings.pdf"}));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Error printing to file: couldn't write file \"" + file.string() +
                                     "\": no space left on device.");
}

// A file that its user may not write, or a new one in a folder that its user may not write, is
// refused before any page is drawn; a file that may be written in place, or a new one in a folder
// that takes it, is not. As an ordinary user: the tests run as root, who may write both.
TEST_F(FindingsPage, AFileThatItsUserMayNotWriteIsRefusedBeforeThePages) {
  const lvtest::TemporaryFolder folder;
  namespace fs = std::filesystem;
  const fs::perms read_only =
      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms searched = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  fs::permissions(folder.path(), fs::perms::all);
  fs::create_directories(folder / "open");
  fs::create_directories(folder / "shut");
  std::ofstream(folder / "open" / "kept.pdf") << "%PDF";
  std::ofstream(folder / "shut" / "open.pdf") << "%PDF";
  fs::permissions(folder / "open" / "kept.pdf", read_only);
  fs::permissions(folder / "shut" / "open.pdf", fs::perms::all & ~searched);
  fs::permissions(folder / "open", fs::perms::all);
  fs::permissions(folder / "shut", read_only | searched);
  const struct {
    const char* name;
    fs::path file;
    bool refused;
  } cases[] = {
      {"a read-only file", folder / "open" / "kept.pdf", true},
      {"a new file in a read-only folder", folder / "shut" / "new.pdf", true},
      {"a new file in a folder that takes it", folder / "open" / "new.pdf", false},
      {"a file written in place in a read-only folder", folder / "shut" / "open.pdf", false}};
  for (const auto& c : cases) {
    const std::optional<std::string> fault =
        lvtest::as_ordinary_user([&] { return LVUserWx::why_unwritable(c.file.string()); });
    ASSERT_TRUE(fault.has_value()) << c.name;
    const std::string refusal =
        "couldn't write file \"" + c.file.string() + "\": permission denied";
    EXPECT_EQ(*fault, c.refused ? refusal : "") << c.name;
  }
}

// Printing to a file goes where a save would: a link of the folder owner's in a folder that others
// may write leads nowhere, and the box names it. A spool that a print cut short left beside the
// chosen file goes with the next print there, while one that another print holds stays.
TEST_F(FindingsPage, PrintingToAFileGoesWhereASaveWould) {
  namespace fs = std::filesystem;
  fill_family(*state, 40);
  log->update(state);
  const std::string html = control->text();
  const lvtest::TemporaryFolder folder;
  // Gone, so that the print dialog does not ask whether to replace it.
  fs::create_directories(folder / "private");
  fs::create_directories(folder / "class");
  ASSERT_EQ(::chown((folder / "class").c_str(), 2001, 2500), 0);
  fs::permissions(folder / "class", fs::perms(02775));
  fs::create_symlink(folder / "private" / "report.pdf", folder / "class" / "print.pdf");
  ASSERT_EQ(::lchown((folder / "class" / "print.pdf").c_str(), 2001, 2500), 0);
  fs::create_directories(folder / "open");
  std::ofstream(folder / "open" / ".lorvane-print-Stale1") << "";
  std::ofstream(folder / "open" / ".lorvane-print-Held22") << "";
  const int held = ::open((folder / "open" / ".lorvane-print-Held22").c_str(), O_RDWR | O_CLOEXEC);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
  const fs::path link = folder / "class" / "print.pdf";
  const struct {
    const char* name;
    fs::path file;
    std::string box;
    std::vector<std::string> left;
  } cases[] = {
      {"the folder owner's link",
       link,
       "Error printing to file: couldn't write file \"" + link.string() +
           "\": it leads through \"" + link.string() +
           "\", another user's symbolic link in a folder that others may write, to \"" +
           (folder / "private" / "report.pdf").string() + "\".",
       {"print.pdf"}},
      {"a spool a print cut short",
       folder / "open" / "findings.pdf",
       "",
       {".lorvane-print-Held22", "findings.pdf"}},
  };
  for (const auto& c : cases) {
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    lvtest::RecordedBoxes boxes;
    {
      const lvtest::PrintingToFile printing(*printer.GetPrintData(), c.file);
      // The dialog asks whether to replace what stands there (the link): yes.
      wxTimer replace;
      replace.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next)
          if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_ACCEPT);
        g_list_free(windows);
      });
      replace.Start(50);
      auto now = std::chrono::steady_clock::time_point{};
      const LVUserWx::ScopedPrintProgress progress([&] { return now += 400ms; },
                                                   [&](int, const std::string&) { return true; });
      const lvtest::RecordedLog lines;
      EXPECT_EQ(printer.print_html(html), c.box.empty()) << c.name;
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(c.file.parent_path()))
      left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left) << c.name;
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.boxes.empty()) << c.name;
      EXPECT_GT(lvtest::pdf_pages(c.file).value_or(0), 1) << c.name;
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u) << c.name;
      EXPECT_EQ(boxes.boxes[0].text, c.box) << c.name;
    }
  }
  ::close(held);
  EXPECT_FALSE(fs::exists(folder / "private" / "report.pdf"));
}

// A table laid out wider than the page, and the word at its right, which the page's edge cuts off;
// and one whose only word lies within the page.
const char* const cut_at_the_edge =
    "<table width=\"5000\"><tr><td>wide</td><td align=\"right\">edge</td></tr></table>";
const char* const wide_but_whole = "<table width=\"5000\"><tr><td>wide</td></tr></table>";

// What lies beyond the page's right edge is lost in print: printing asks first, saying what,
// with the progress of the layout out of the way, and prints nothing at all when the user
// declines; a document laid out wider than the page that loses nothing there is not asked about.
TEST_F(FindingsPage, PrintingADocumentThatThePageCutsAsksFirst) {
  auto now = std::chrono::steady_clock::time_point{};
  // Each look at the clock finds it a second on: the layout shows the toolkit's progress window.
  const auto slow_clock = [&] { return now += 1s; };
  const struct {
    const char* name;
    const char* html;
    int answer;
    int asked;
    std::optional<int> pages;
  } cases[] = {{"declined", cut_at_the_edge, wxID_CANCEL, 1, std::nullopt},
               {"accepted", cut_at_the_edge, wxID_OK, 1, 1},
               {"nothing cut", wide_but_whole, wxID_CANCEL, 0, 1}};
  const lvtest::TemporaryFolder folder;
  for (const auto& c : cases) {
    const auto file = folder / (std::string(c.name) + ".pdf");
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    bool printed = false;
    int asked = 0;
    std::string message;
    bool progress_over_it = false;
    {
      const lvtest::PrintingToFile printing(*printer.GetPrintData(), file);
      const LVUserWx::ScopedPrintProgress progress(slow_clock, nullptr);
      const AnsweredQuestion question(c.answer);
      printed = printer.print_html(c.html);
      asked = question.asked;
      message = question.message;
      progress_over_it = question.progress_over_it;
    }
    EXPECT_EQ(asked, c.asked) << c.name;
    if (c.asked > 0) {
      EXPECT_EQ(message, "Part of this document is wider than the page, and will be cut off at its "
                         "right edge if it is printed: the word \"edge\" on page 1.\n\nWould you "
                         "like to print it nevertheless?")
          << c.name;
    }
    EXPECT_FALSE(progress_over_it) << c.name;
    EXPECT_EQ(printed, c.pages.has_value()) << c.name;
    EXPECT_EQ(lvtest::pdf_pages(file), c.pages) << c.name;
  }
}

// Printing that has taken long before the question about a document wider than the page shows
// its progress again as soon as the user has answered Print, so that its Cancel is there at once;
// short work shows none.
TEST_F(FindingsPage, LongPrintingShowsItsProgressAgainAtOnceAfterTheWidthQuestion) {
  for (const bool long_before : {true, false}) {
    const lvtest::TemporaryFolder folder;
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    std::vector<std::string> shown_after;
    {
      const lvtest::PrintingToFile printing(*printer.GetPrintData(), folder / "wide.pdf");
      const AnsweredQuestion question(wxID_OK);
      auto now = std::chrono::steady_clock::time_point{};
      // Each look finds the clock a second on until the question, and then no later.
      const LVUserWx::ScopedPrintProgress progress(
          [&] { return now += long_before && !question.asked ? 1s : 0s; },
          [&](int, const std::string& text_A) {
            if (question.asked)
              shown_after.push_back(text_A);
            return true;
          });
      ASSERT_TRUE(printer.print_html(cut_at_the_edge));
      EXPECT_EQ(question.asked, 1);
    }
    EXPECT_EQ(shown_after, long_before ? std::vector<std::string>{"Printing page 1 of 1."}
                                       : std::vector<std::string>{})
        << long_before;
  }
}

// What lies beyond the page's right edge is lost in print, which the preview says, naming the
// first word cut off and its page, and how many more there are up to which page; a document laid
// out wider than the page that loses nothing there shows no warning.
TEST_F(FindingsPage, ThePreviewSaysWhatThePagesRightEdgeCutsOff) {
  std::string many_rows = "<table width=\"5000\">";
  for (int row = 0; row < 300; ++row)
    many_rows += "<tr><td>row</td><td align=\"right\">edge" + std::to_string(row) + "</td></tr>";
  many_rows += "</table>";
  const struct {
    std::string html;
    // The start of what is said; none where nothing is.
    std::optional<std::string> said;
  } documents[] = {
      {"<p>narrow</p>", std::nullopt},
      {wide_but_whole, std::nullopt},
      {cut_at_the_edge, "the word \"edge\" on page 1"},
      {"<table width=\"5000\"><tr><td>wide</td><td align=\"right\">a" + std::string(40, 'b') +
           "</td><td>and</td></tr></table>",
       "the word \"a" + std::string(29, 'b') + "...\" on page 1, and 1 more on that page"},
      {many_rows, "the word \"edge0\" on page 1, and 299 more on pages up to "}};
  // Bars whose message is wider than they are.
  int broken_into_lines = 0;
  for (const auto& d : documents) {
    LVUserWx::HtmlPrintingWx printer("Printing", frame);
    ASSERT_TRUE(printer.preview_html(d.html)) << d.html;
    bool shown = false;
    std::string said;
    int pages = 0;
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* preview = dynamic_cast<wxPreviewFrame*>(window)) {
        wxInfoBar* warning = nullptr;
        for (wxWindow* child : preview->GetChildren()) {
          if (auto* info = dynamic_cast<wxInfoBar*>(child); info && info->IsShown())
            warning = info;
          if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child)) {
            said =
                dynamic_cast<LVUserWx::PagedHtmlPrintout&>(*bar->GetPrintPreview()->GetPrintout())
                    .cut_off();
            pages = bar->GetPrintPreview()->GetMaxPage();
          }
        }
        shown = warning != nullptr;
        // The whole message shows: one wider than the bar takes the lines it needs, where the
        // toolkit's bar would keep the height of one line and hide the rest.
        const wxString message = wxString::FromUTF8(
            "Part of this document is wider than the page, and will be cut off at its right edge "
            "when it is printed: " +
            said + ".");
        if (warning && warning->GetTextExtent(message).x > warning->GetClientSize().x) {
          ++broken_into_lines;
          auto* one_line = new wxInfoBar(preview);
          one_line->ShowMessage("One line.");
          EXPECT_GT(warning->GetSize().y, one_line->GetBestSize().y) << said;
          one_line->Destroy();
        }
        preview->Close(true);
      }
    EXPECT_EQ(shown, d.said.has_value()) << d.html;
    if (d.said && d.said->ends_with("up to ")) {
      EXPECT_GT(pages, 2) << d.html;
      EXPECT_EQ(said, *d.said + std::to_string(pages)) << d.html;
    } else {
      EXPECT_EQ(said, d.said.value_or("")) << d.html;
    }
  }
  EXPECT_GT(broken_into_lines, 0);
}

// A tag that fails as the page is parsed, as a handler of the program's own tags may.
class FailingTag : public wxHtmlWinTagHandler {
public:
  wxString GetSupportedTags() override { return "FAILS"; }
  bool HandleTag(const wxHtmlTag&) override {
    measuring = m_WParser->GetDC();
    throw std::runtime_error("failed");
  }
  static inline wxDC* measuring = nullptr;
};

// The page's window measures through a context of its own only while it parses: whichever way a
// parse ends, the parser is left with the context it was given.
TEST_F(FindingsPage, ThePagesWindowGivesBackItsContextWhateverWayAParseEnds) {
  auto* window = new LVUserWx::LongPageHtmlWx();
  window->Create(frame, wxID_ANY);
  wxHtmlWinParser& parser = *window->GetParser();
  parser.AddTagHandler(new FailingTag);
  wxBitmap bitmap(100, 100);
  wxMemoryDC dc(bitmap);
  for (const bool fails : {false, true}) {
    parser.SetDC(&dc);
    FailingTag::measuring = nullptr;
    if (fails) {
      EXPECT_THROW(parser.Parse("<p>a word</p><fails></fails><p>more</p>"), std::runtime_error);
      EXPECT_EQ(parser.GetDC(), &dc) << "after a throw";
      EXPECT_NE(FailingTag::measuring, nullptr);
      EXPECT_NE(FailingTag::measuring, &dc) << "the parse measured through the given context";
      // What the toolkit's Parse leaves undone after a throw.
      delete parser.GetProduct();
      parser.DoneParser();
    } else {
      delete parser.Parse("<p>a word</p>");
      EXPECT_EQ(parser.GetDC(), &dc) << "after a parse";
    }
  }
  window->Destroy();
}

// A cell that counts the cells of its kind that live, and a tag that makes one.
class CountedCell : public wxHtmlCell {
public:
  CountedCell() { ++alive; }
  ~CountedCell() override { --alive; }
  CountedCell(const CountedCell&) = delete;
  CountedCell& operator=(const CountedCell&) = delete;
  static inline int alive = 0;
};
class CountedTag : public wxHtmlWinTagHandler {
public:
  wxString GetSupportedTags() override { return "COUNTED"; }
  bool HandleTag(const wxHtmlTag&) override {
    m_WParser->GetContainer()->InsertCell(new CountedCell);
    return false;
  }
};

// A piece of a long page that fails ends the page there, in the first piece as in a later one:
// the page shows what came before the failing element and nothing after it, then or at any later
// idle time, and every cell made is the window's, gone with the window.
TEST_F(FindingsPage, APieceThatFailsEndsThePageWhereItFailed) {
  const LVUserWx::ScopedOverride<std::size_t> pieces(LVUserWx::LongPageHtmlWx::piece_characters(),
                                                     2'000);
  std::string before;
  std::string after;
  for (int number = 0; number < 200; ++number) {
    before += "<p>before " + std::to_string(number) + "</p>\n";
    after += "<p>after " + std::to_string(number) + "</p>\n";
  }
  const struct {
    const char* name;
    std::string body;
    const char* last_shown;
  } cases[] = {
      {"in the first piece", "<p>early</p><fails></fails>" + after, "early"},
      {"in a later piece", before + "<fails></fails>" + after, "before 199"},
  };
  for (const auto& c : cases) {
    const lvtest::RecordedBoxes boxes;
    const lvtest::RecordedLog lines;
    auto* window = new LVUserWx::LongPageHtmlWx();
    window->Create(frame, wxID_ANY);
    window->GetParser()->AddTagHandler(new FailingTag);
    window->GetParser()->AddTagHandler(new CountedTag);
    const wxString html = "<html><body><counted></counted>" + c.body + "</body></html>";
    const bool first = c.last_shown == std::string("early");
    if (first) {
      EXPECT_THROW(window->SetPage(html), std::runtime_error) << c.name;
    } else {
      EXPECT_TRUE(window->SetPage(html)) << c.name;
    }
    for (int round = 0; round < 100 && window->is_laying_out(); ++round) {
      wxIdleEvent idle;
      window->ProcessWindowEvent(idle);
    }
    EXPECT_FALSE(window->is_laying_out()) << c.name;
    wxIdleEvent later;
    window->ProcessWindowEvent(later);
    const std::string text = window->ToText().utf8_string();
    EXPECT_NE(text.find(c.last_shown), std::string::npos) << c.name;
    EXPECT_EQ(text.find("after"), std::string::npos) << c.name << ": went on past the failure";
    EXPECT_EQ(CountedCell::alive, 1) << c.name;
    window->Destroy();
    EXPECT_EQ(CountedCell::alive, 0) << c.name << ": a cell outlived the window";
  }
}

// An idle time that comes while a piece is parsed, in a loop run from inside the parse (a
// progress window's, a box's), lays out nothing: the piece is parsed whole first, and the page is
// as the toolkit lays it out.
TEST_F(FindingsPage, NoPieceIsLaidOutWhileAnotherIsParsed) {
  const LVUserWx::ScopedOverride<std::size_t> pieces(LVUserWx::LongPageHtmlWx::piece_characters(),
                                                     2'000);
  fill_family(*state, 45);
  wxHtmlWindow& shown = *page->html_window();
  auto* window = new LVUserWx::LongPageHtmlWx();
  window->Create(shown.GetParent(), wxID_ANY, wxDefaultPosition, shown.GetSize());
  auto* plain = new wxHtmlWindow(shown.GetParent(), wxID_ANY, wxDefaultPosition, shown.GetSize());
  int idle_inside = 0;
  bool more_asked = false;
  window->set_parse_step([&] {
    if (idle_inside >= 20 || !window->is_laying_out())
      return;
    ++idle_inside;
    wxIdleEvent idle;
    window->ProcessWindowEvent(idle);
    more_asked = more_asked || idle.MoreRequested();
  });
  window->SetPage(wxString::FromUTF8(log->render()));
  for (int round = 0; round < 100 && window->is_laying_out(); ++round) {
    wxIdleEvent idle;
    window->ProcessWindowEvent(idle);
  }
  window->set_parse_step(nullptr);
  EXPECT_FALSE(window->is_laying_out());
  EXPECT_EQ(idle_inside, 20);
  EXPECT_FALSE(more_asked) << "an idle time inside the parse asked for more";
  expect_cells_as_the_toolkits(*window, *plain, "with idle times inside the parse");
  window->Destroy();
  plain->Destroy();
}

// What the program reads of the toolkit's HTML cells and windows past its documented calls: a
// later toolkit that keeps them otherwise fails here.
TEST_F(FindingsPage, TheToolkitsHtmlInsidesAreWhereTheProgramReadsThem) {
  // Tables: two of them, nested, among other containers.
  wxBitmap bitmap(100, 100);
  wxMemoryDC dc(bitmap);
  wxHtmlWinParser parser;
  parser.SetDC(&dc);
  std::unique_ptr<wxHtmlCell> document(dynamic_cast<wxHtmlCell*>(parser.Parse(
      "<p>text</p><table><tr><td><table><tr><td>in</td></tr></table></td></tr></table><p>x</p>")));
  ASSERT_NE(document, nullptr);
  int tables = 0;
  int containers = 0;
  std::vector<const wxHtmlCell*> cells{document.get()};
  while (!cells.empty()) {
    const wxHtmlCell* cell = cells.back();
    cells.pop_back();
    if (!cell)
      continue;
    tables += LVUserWx::is_html_table(*cell);
    containers += dynamic_cast<const wxHtmlContainerCell*>(cell) != nullptr;
    cells.push_back(cell->GetNext());
    cells.push_back(cell->GetFirstChild());
  }
  EXPECT_EQ(tables, 2);
  EXPECT_GT(containers, tables);

  // Whether a page break may cut a cell.
  wxHtmlContainerCell cell(nullptr);
  for (const bool may : {false, true, false}) {
    cell.SetCanLiveOnPagebreak(may);
    EXPECT_EQ(LVUserWx::html_cell_may_be_cut(cell), may);
  }

  // A widget cell given a depth below the baseline keeps it through its layout, and its line
  // stands it on the baseline of the words beside it by it.
  auto* holder = new wxHtmlWindow(frame);
  for (const int descent : {0, 7, 29}) {
    // The cell owns its widget.
    auto* widget = new wxWindow(holder, wxID_ANY, wxDefaultPosition, wxSize(20, 30));
    wxHtmlContainerCell line(nullptr);
    auto* word = new wxHtmlWordCell("word", dc);
    line.InsertCell(word);
    auto* widget_cell = new wxHtmlWidgetCell(widget);
    LVUserWx::set_html_cell_descent(*widget_cell, descent);
    line.InsertCell(widget_cell);
    line.Layout(500);
    EXPECT_EQ(widget_cell->GetDescent(), descent);
    const auto baseline = [](const wxHtmlCell& cell_A) {
      return cell_A.GetPosY() + cell_A.GetHeight() - cell_A.GetDescent();
    };
    EXPECT_EQ(baseline(*widget_cell), baseline(*word)) << descent;
    EXPECT_EQ(widget_cell->GetPosY() + 30 - descent, baseline(*word)) << descent;
  }
  holder->Destroy();

  // A window's parser, replaced, parses its pages and reads through the window's file system.
  class CountingParser : public wxHtmlWinParser {
  public:
    using wxHtmlWinParser::wxHtmlWinParser;
    void InitParser(const wxString& source_A) override {
      ++parses;
      wxHtmlWinParser::InitParser(source_A);
    }
    int parses = 0;
  };
  auto* window = new wxHtmlWindow(frame);
  wxFileSystem* files = window->GetParser()->GetFS();
  auto* counting = new CountingParser(window);
  LVUserWx::give_html_parser(*window, counting);
  EXPECT_EQ(window->GetParser(), counting);
  EXPECT_EQ(counting->GetFS(), files);
  ASSERT_NE(files, nullptr);
  window->SetPage("<p>page</p>");
  EXPECT_EQ(counting->parses, 1);
  EXPECT_EQ(window->ToText().Trim(false), "page");

  // A context that remembers extents measures as the one it stands on, font after font.
  wxClientDC window_dc(window);
  ASSERT_NE(window_dc.GetGraphicsContext(), nullptr);
  const std::unique_ptr<wxDC> remembering =
      LVUserWx::make_remembering_extents_dc(*window_dc.GetGraphicsContext());
  const wxFont normal = frame->GetFont();
  const wxFont fonts[] = {normal, normal.Bold(), normal.Scaled(3.0f), normal};
  for (const wxFont& font : fonts)
    for (const wxString text : {"act", "pre12act", "W", "act"}) {
      window_dc.SetFont(font);
      remembering->SetFont(font);
      wxCoord width = 0, height = 0, descent = 0, expected_width = 0, expected_height = 0,
              expected_descent = 0;
      remembering->GetTextExtent(text, &width, &height, &descent);
      window_dc.GetTextExtent(text, &expected_width, &expected_height, &expected_descent);
      EXPECT_EQ(std::vector<wxCoord>({width, height, descent}),
                std::vector<wxCoord>({expected_width, expected_height, expected_descent}))
          << text << " in " << font.GetNativeFontInfoUserDesc();
    }
  window->Destroy();
}

// A parse that tells its progress hears of every tag, nested ones too, in the order of the text,
// and makes the page's cells; stopped at any tag, within a table or not, it hears of no tag
// after, and hands nothing over (what it made goes, which the leak check sees).
TEST_F(FindingsPage, AReportingParseTellsEachTagAndStopsWhereItIsTold) {
  const wxString page = "<p>one <b>two</b></p><table><tr><td>in <i>a</i> cell</td><td>b</td></tr>"
                        "</table><div><p>three</p></div>";
  // The tags of the page: P, B, TABLE, TR, TD, I, TD, DIV, P.
  constexpr std::size_t tags = 9;
  wxBitmap bitmap(100, 100);
  wxMemoryDC dc(bitmap);
  const auto parse = [&](std::optional<std::size_t> stop_at_A, std::vector<std::size_t>& done_A) {
    LVUserWx::ReportingHtmlParser parser([&](std::size_t done_B, std::size_t total_B) {
      EXPECT_EQ(total_B, page.length());
      done_A.push_back(done_B);
      return !stop_at_A || done_A.size() < *stop_at_A;
    });
    parser.SetDC(&dc);
    return parser.parse_reporting(page);
  };
  std::vector<std::size_t> done;
  const std::unique_ptr<wxHtmlContainerCell> whole = parse(std::nullopt, done);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(done.size(), tags);
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
  EXPECT_LT(done.back(), page.length());
  // The words as a parse of the toolkit's makes them.
  const auto words = [](const wxHtmlCell* top_A) {
    wxString text;
    const std::function<void(const wxHtmlCell*)> walk = [&](const wxHtmlCell* cell_A) {
      for (; cell_A; cell_A = cell_A->GetNext()) {
        if (dynamic_cast<const wxHtmlWordCell*>(cell_A))
          text += cell_A->ConvertToText(nullptr) + "|";
        walk(cell_A->GetFirstChild());
      }
    };
    walk(top_A);
    return text;
  };
  wxHtmlWinParser plain;
  plain.SetDC(&dc);
  const std::unique_ptr<wxObject> plain_whole(plain.Parse(page));
  EXPECT_EQ(words(whole.get()), words(dynamic_cast<const wxHtmlCell*>(plain_whole.get())));
  EXPECT_TRUE(words(whole.get()).Contains("three")) << words(whole.get());
  for (const std::size_t stop_at : {std::size_t{1}, std::size_t{4}, std::size_t{6}, tags}) {
    std::vector<std::size_t> stopped_done;
    EXPECT_EQ(parse(stop_at, stopped_done), nullptr) << stop_at;
    EXPECT_EQ(stopped_done.size(), stop_at);
  }
}

// Each section of the seams through which the program reaches inside the toolkit was read from
// the toolkit that runs: after an upgrade this fails until each has been checked against the new
// source and says so.
TEST(ToolkitSeams, EachWasReadFromTheToolkitThatRuns) {
  const LVUserWx::ToolkitRelease running = LVUserWx::running_toolkit_release();
  const auto release = [](const LVUserWx::ToolkitRelease& release_A) {
    return (boost::format("%1%.%2%.%3%") % release_A.major % release_A.minor % release_A.micro)
        .str();
  };
  const std::vector<LVUserWx::ToolkitSeamSection> sections = LVUserWx::toolkit_seam_sections();
  EXPECT_GE(sections.size(), 3u);
  for (const LVUserWx::ToolkitSeamSection& section : sections)
    EXPECT_EQ(release(section.read_from), release(running)) << section.name;
}

TEST_F(FindingsPage, TheCommandButtonsReachTheMainFramesCommands) {
  std::vector<int> reached;
  frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event_A) { reached.push_back(event_A.GetId()); });
  const std::vector<int> commands = {XRCID("ID_SIGN_ON_ITEM"), XRCID("ID_EDIT_SPECIMEN_ITEM"),
                                     XRCID("ID_EXPORT_FINDINGS_ITEM"), wxID_PREVIEW, wxID_PRINT};
  for (const int id : commands)
    press(id);
  EXPECT_EQ(reached, commands);
}

TEST_F(FindingsPage, AControlWithoutItsPageFails) {
  page->Destroy();
  frame->Layout();
  lvtest::RecordedBoxes boxes;
  EXPECT_THROW(log->set_show_flag(1, false), LVException::LogicError);
}

} // namespace

} // namespace lvtest_file::findings_page_test
