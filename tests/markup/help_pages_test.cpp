// The help pages, pictures and guide that the build stages in the run tree, read as the program
// reads them: the welcome pages through the paged digest into the main frame, the other pages by
// the help dialog, which follows their links itself.
#include "src/Core/WordSum.h"
#include "src/ReadXML/MarkupDigestor.h"
#include "src/ReadXML/ReadXMLDocument.h"
#include "src/Session/SessionFile.h"

#include <gtest/gtest.h>

#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::help_pages_test {

namespace {

namespace fs = std::filesystem;
using LVReadXML::AttributeMap;

const fs::path run_dir = LV_RUN_DIR;
const fs::path help_dir = run_dir / "help";

std::string read_file(const fs::path& path_A) {
  std::ifstream in(path_A, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct HelpElement {
  std::string name;
  AttributeMap attributes;
  std::string text;
};

// Keeps every element of a document with its attributes and its own text.
class Recorder final : public LVReadXML::XMLElementHandler {
public:
  Recorder(std::string name_A, std::shared_ptr<std::vector<HelpElement>> elements_A)
      : XMLElementHandler(std::make_shared<LVReadXML::XMLHandlerPolicyDefault>()),
        name_M(std::move(name_A)), elements_M(std::move(elements_A)) {}

  std::string name() const override { return name_M; }
  std::shared_ptr<XMLElementHandler> make_child_handler(const std::string& name_A,
                                                        const AttributeMap&) override {
    return std::make_shared<Recorder>(name_A, elements_M);
  }
  void start_element(const std::string& name_A, const AttributeMap& attributes_A) override {
    index_M = elements_M->size();
    elements_M->push_back({name_A, attributes_A, {}});
  }
  void character_data(const std::string& text_A) override { (*elements_M)[index_M].text += text_A; }
  void end_element(const std::string&) override {}

private:
  std::string name_M;
  std::shared_ptr<std::vector<HelpElement>> elements_M;
  std::size_t index_M = 0;
};

// Reads a document whose root element has the given name; a document that is not well-formed
// throws.
std::vector<HelpElement> read_elements(const fs::path& path_A, const std::string& root_A) {
  auto elements = std::make_shared<std::vector<HelpElement>>();
  LVReadXML::XMLDocumentHandler document(std::make_shared<Recorder>(root_A, elements));
  std::istringstream in(read_file(path_A));
  LVReadXML::read_xml_document(in, document);
  return *elements;
}

std::string attribute(const HelpElement& element_A, const std::string& name_A) {
  const auto found = element_A.attributes.find(name_A);
  return found == element_A.attributes.end() ? std::string() : found->second;
}

struct PageFacts {
  std::string title;
  std::vector<std::string> links;
  std::vector<HelpElement> images;
  std::set<std::string> anchors;
  std::size_t pauses = 0;
};

PageFacts read_page(const std::string& name_A) {
  PageFacts facts;
  for (const auto& element : read_elements(help_dir / name_A, "html")) {
    if (element.name == "title")
      facts.title = boost::algorithm::trim_copy(element.text);
    if (element.name == "a" && !attribute(element, "href").empty())
      facts.links.push_back(attribute(element, "href"));
    if (element.name == "img")
      facts.images.push_back(element);
    for (const char* target : {"id", "name"})
      if (!attribute(element, target).empty())
        facts.anchors.insert(attribute(element, target));
    if (attribute(element, "class") == "pause")
      ++facts.pauses;
  }
  return facts;
}

// The commands that a page link may run: the items of the main frame's menus.
const std::set<std::string>& menu_commands() {
  static const std::set<std::string> names = [] {
    std::set<std::string> found;
    const fs::path layout = fs::path(LV_SOURCE_DIR) / "resources/xrc/main_window.xrc";
    for (const auto& element : read_elements(layout, "resource"))
      if (element.name == "object" && attribute(element, "class") == "wxMenuItem")
        found.insert(attribute(element, "name"));
    return found;
  }();
  return names;
}

enum class ShownIn {
  // Set into the main frame's views, whose pages' folder is the help folder: a link is a menu
  // command or a help page.
  main_frame,
  // Loaded by the help dialog, which follows every link itself.
  help_dialog,
};

const struct {
  const char* name;
  ShownIn shown_in;
} pages[] = {
    {"welcome_start.html", ShownIn::main_frame},    {"welcome_new.html", ShownIn::main_frame},
    {"welcome_analysis.html", ShownIn::main_frame}, {"contents.html", ShownIn::help_dialog},
    {"probe.html", ShownIn::help_dialog},           {"edit_cell.html", ShownIn::help_dialog},
};

constexpr const char* menu_link = "lv://command/menu/";

TEST(HelpPages, AreWellFormedPagesWithTitles) {
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    PageFacts facts;
    ASSERT_NO_THROW(facts = read_page(page.name));
    // The help dialog takes its title from the page.
    EXPECT_FALSE(facts.title.empty());
    for (const auto& image : facts.images)
      EXPECT_FALSE(attribute(image, "alt").empty()) << attribute(image, "src");
  }
}

TEST(HelpPages, LinksAndImagesReachWhatExists) {
  ASSERT_GT(menu_commands().size(), 50u);
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    const PageFacts facts = read_page(page.name);
    for (const auto& link : facts.links) {
      SCOPED_TRACE(link);
      if (link.rfind(menu_link, 0) == 0) {
        // The help dialog knows no command links; it would try to load them as pages.
        EXPECT_TRUE(page.shown_in == ShownIn::main_frame)
            << "a command link outside the main frame";
        EXPECT_EQ(menu_commands().count(link.substr(std::string(menu_link).size())), 1u);
        continue;
      }
      ASSERT_EQ(link.find(':'), std::string::npos) << "no other scheme opens from a help page";
      const std::string file = link.substr(0, link.find('#'));
      const std::string anchor =
          link.find('#') == std::string::npos ? "" : link.substr(link.find('#') + 1);
      ASSERT_TRUE(file.empty() || fs::is_regular_file(help_dir / file));
      if (!anchor.empty()) {
        EXPECT_EQ((file.empty() ? facts : read_page(file)).anchors.count(anchor), 1u);
      }
    }
    // Pictures lie beside the pages, wherever a page is shown.
    for (const auto& image : facts.images)
      EXPECT_TRUE(fs::is_regular_file(help_dir / attribute(image, "src")))
          << attribute(image, "src");
  }
}

// The welcome page shows its text a section at a time, cut at the pause elements.
TEST(HelpPages, WelcomeTextsArePagedAtTheirPauses) {
  for (const auto& page : pages) {
    if (page.shown_in != ShownIn::main_frame)
      continue;
    SCOPED_TRACE(page.name);
    const PageFacts facts = read_page(page.name);
    EXPECT_GE(facts.pauses, 3u);

    LVReadXML::MarkupDigestor digestor(read_file(help_dir / page.name));
    std::size_t shown = 0;
    std::string previous;
    for (;;) {
      std::string html;
      ASSERT_NO_THROW(html = digestor.digest());
      ++shown;
      EXPECT_GT(html.size(), previous.size());
      previous = html;
      if (!digestor.is_open() || shown > facts.pauses)
        break;
      digestor.next_page();
    }
    EXPECT_EQ(shown, facts.pauses);
  }
}

std::uint32_t big_endian(const std::string& bytes_A, std::size_t at_A) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes_A[at_A + i]);
  return value;
}

// Add Cell is greyed where a word sum or a matrix has grown as far as a session file keeps, and
// the commands that spread a matrix out are refused past what it keeps; the help says so, with
// the very bounds that the program keeps.
TEST(HelpPages, TheCellsHelpStatesHowFarWordSumsAndMatricesGrow) {
  std::string text;
  for (const auto& element : read_elements(help_dir / "contents.html", "html"))
    text += element.text + " ";
  std::replace(text.begin(), text.end(), '\n', ' ');
  for (const std::string& bound :
       {"at most " + std::to_string(LVCore::max_word_sum_terms) + " elements",
        "at most " + std::to_string(LVSession::max_word_matrix_depth) + " boxes",
        "more than " + std::to_string(LVSession::max_isolated_word_matrix_cells) + " cells"})
    EXPECT_NE(text.find(bound), std::string::npos) << bound;
}

TEST(RunTree, HoldsThePicturesThatTheTextsShow) {
  const struct {
    const char* name;
    std::uint32_t size;
  } pictures[] = {
      {"quillo-16.png", 16},         {"quillo-32.png", 32},       {"post-16.png", 16},
      {"ideas-16.png", 16},          {"ideas-arrow-16.png", 16},  {"check-cell-16.png", 16},
      {"check-word-sum-16.png", 16}, {"analysis-layout.png", 16}, {"word-matrix-layout.png", 16},
      {"findings-layout.png", 16},
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.name);
    const std::string png = read_file(help_dir / picture.name);
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(big_endian(png, 16), picture.size);
    EXPECT_EQ(big_endian(png, 20), picture.size);
  }
}

TEST(RunTree, HoldsTheReleaseNotesAndTheLicence) {
  for (const char* name : {"readme.txt", "licence.txt"}) {
    const std::string text = read_file(run_dir / name);
    EXPECT_EQ(text.rfind("Lorvane", 0), 0u) << name;
  }
}

TEST(RunTree, TheGuideIsAWholePdfDocument) {
  const std::string pdf = read_file(help_dir / "tarnwell_2010.pdf");
  ASSERT_EQ(pdf.rfind("%PDF-1.", 0), 0u);
  const std::string end = "%%EOF";
  const std::string trimmed = boost::algorithm::trim_right_copy(pdf);
  ASSERT_GE(trimmed.size(), end.size());
  EXPECT_EQ(trimmed.substr(trimmed.size() - end.size()), end);

  // The cross-reference table lies where the trailer says.
  const std::size_t startxref = pdf.rfind("startxref");
  ASSERT_NE(startxref, std::string::npos);
  const std::size_t offset = std::stoul(pdf.substr(startxref + 9, 20));
  ASSERT_LT(offset, pdf.size());
  EXPECT_EQ(pdf.compare(offset, 4, "xref"), 0);

  // The page tree counts as many pages as there are page objects.
  const std::size_t tree = pdf.find("/Type /Pages");
  ASSERT_NE(tree, std::string::npos);
  const std::size_t count = pdf.find("/Count ", tree);
  ASSERT_NE(count, std::string::npos);
  const long pages = std::stol(pdf.substr(count + 7, 10));
  EXPECT_GE(pages, 2);
  long page_objects = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    page_objects += pdf.compare(at, 12, "/Type /Pages") != 0;
  EXPECT_EQ(page_objects, pages);
}

} // namespace

} // namespace lvtest_file::help_pages_test
