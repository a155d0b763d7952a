// The archive forms of the word model and the check that every archive passes before the
// serialization library reads it, shown on word families.
#include "src/Session/ArchiveScanner.h"
#include "src/Session/SessionArchive.h"
#include "src/Session/WordModelArchive.h"

#include "src/Exception/BaseException.h"

#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::word_model_archive_test {

namespace {

using namespace LVCore;
using LVSession::Detail::ArchiveClass;

using Family = std::shared_ptr<WordFamily>;

std::string written(const Family& family_A) {
  std::ostringstream out;
  LVSession::Detail::write_archive(out, "word_family", ArchiveClass::word_family_handle, family_A);
  return out.str();
}

Family read(const std::string& text_A) {
  Family family;
  std::istringstream in(text_A);
  LVSession::Detail::read_archive(in, "word_family", ArchiveClass::word_family_handle, family);
  return family;
}

// The failure's text, or "" when the text reads.
std::string read_failure(const std::string& text_A) {
  try {
    read(text_A);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

std::string archive_replaced(std::string text_A, const std::string& from_A,
                             const std::string& to_A) {
  const std::size_t at = text_A.find(from_A);
  EXPECT_NE(at, std::string::npos) << from_A;
  if (at != std::string::npos)
    text_A.replace(at, from_A.size(), to_A);
  return text_A;
}

std::vector<std::string> texts(const WordFamily& family_A) {
  std::vector<std::string> result;
  for (const WordSum& word_sum : family_A.word_sums())
    result.push_back(word_sum.text());
  return result;
}

// react, active and action share one act element object; the terms carry endings of every kind.
Family sample_family() {
  auto act = make_lexical_piece(quick_piece("act:B"));
  auto family = std::make_shared<WordFamily>();
  WordSum react = quick_word_sum_as_written("re:P + act:B -> react:B");
  react.term(1).set_element(act);
  WordSum active = quick_word_sum_as_written("act:B + ive:S -> active:B");
  active.term(0).set_element(act);
  active.term(1).add_modifier(make_plain_modifier());
  WordSum action = quick_word_sum_as_written("act:B + ion:S + y:S -> actiony:B");
  action.term(0).set_element(act);
  action.term(0).add_modifier(make_double_modifier('c'));
  action.term(0).add_modifier(make_remove_modifier('k'));
  action.term(1).add_modifier(make_replace_modifier('n', 'm'));
  action.term(1).add_modifier(make_terminator_modifier());
  family->insert_sorted(react);
  family->insert_sorted(active);
  family->insert_sorted(action);
  return family;
}

TEST(WordModelArchive, RoundTripKeepsTextsOrderAndSharing) {
  const Family family = sample_family();
  const std::string text = written(family);
  const Family back = read(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(texts(*back), texts(*family));
  EXPECT_EQ(texts(*back),
            (std::vector<std::string>{
                "act:B/double_k/remove_k + ion:S/replace_n_by_m/final_e + y:S -> actiony:B",
                "act:B + ive:S/no_change -> active:B", "re:P + act:B -> react:B"}));
  // The shared element is one object again, and only that one.
  const std::shared_ptr<LexicalPiece> act = back->at(0).term(0).element();
  EXPECT_EQ(back->at(1).term(0).element(), act);
  EXPECT_EQ(back->at(2).term(1).element(), act);
  EXPECT_EQ(act.use_count(), 4); // three terms and this handle
  EXPECT_NE(back->at(0).term(1).element(), back->at(1).term(1).element());
  // Read modifiers are rebuilt with their descriptions.
  EXPECT_EQ(back->at(0).term(1).ending().back().description(), "add final <e>");
  EXPECT_EQ(back->at(1).term(1).ending().front().description(), "no change");

  EXPECT_EQ(written(back), text);
  // The check hands the library its own text unchanged.
  EXPECT_EQ(
      LVSession::Detail::checked_archive(text, "word_family", ArchiveClass::word_family_handle),
      text);
}

TEST(WordModelArchive, ElementForms) {
  const std::string text = written(sample_family());
  // Sums by value in the family's order, elements through shared pointers written once.
  EXPECT_NE(text.find("<contents class_id=\"2\" tracking_level=\"1\" version=\"0\" "
                      "object_id=\"_1\">\n<count>3</count>"),
            std::string::npos);
  EXPECT_NE(text.find("<item class_id=\"5\" tracking_level=\"0\" version=\"1\">"),
            std::string::npos); // the term's class version
  EXPECT_NE(text.find("<kind>1</kind>\n<marker>c</marker>\n"
                      "<removed></removed>\n<added>k</added>"),
            std::string::npos);
  EXPECT_EQ(text.find("<lemma_form>act</lemma_form>"), text.rfind("<lemma_form>act</lemma_form>"));
}

TEST(WordModelArchive, UnknownNumbersAndMissingLetters) {
  const std::string text = written(sample_family());
  // An unknown modifier kind reads as the default modifier; an unknown role as the unknown kind.
  const Family unknown =
      read(archive_replaced(archive_replaced(text, "<kind>1</kind>", "<kind>7</kind>"),
                            "<role>2</role>", "<role>9</role>"));
  const std::list<LetterModifier> ending = unknown->at(0).term(0).ending();
  ASSERT_EQ(ending.size(), 2u);
  EXPECT_EQ(ending.front().kind(), 0);
  EXPECT_EQ(ending.front().added_letter(), 0);
  EXPECT_EQ(ending.front().description(), "");
  EXPECT_EQ(unknown->at(0).term(0).kind(), unknown_kind);
  EXPECT_EQ(unknown->at(0).term(0).lemma_form(), "act");

  // A removal without its letter fails the whole read in the word model.
  EXPECT_EQ(read_failure(archive_replaced(text, "<removed>k</removed>", "<removed></removed>")),
            "Unexpected error in setting state for joins.");
}

TEST(WordModelArchive, OldTermsReadWithEmptyEndings) {
  auto family = std::make_shared<WordFamily>();
  family->insert_sorted(quick_word_sum_as_written("act:B + ive:S -> active:B"));
  std::string text = written(family);
  const std::string empty_ending = "<count>0</count>\n<item_version>0</item_version>\n</ending>";
  text = archive_replaced(text, "<item_version>1</item_version>", "<item_version>0</item_version>");
  text = archive_replaced(text, "tracking_level=\"0\" version=\"1\">\n<element",
                          "tracking_level=\"0\" version=\"0\">\n<element");
  text = archive_replaced(
      text, "<ending class_id=\"9\" tracking_level=\"0\" version=\"0\">\n" + empty_ending,
      "<stub_has_terminator>1</stub_has_terminator>");
  text = archive_replaced(text, "<ending>\n" + empty_ending,
                          "<stub_has_terminator>0</stub_has_terminator>");
  const Family back = read(text);
  EXPECT_EQ(texts(*back), texts(*family));
  // A truth value that is none is named as it is held, what no one would see made visible.
  EXPECT_NE(read_failure(archive_replaced(text, "<stub_has_terminator>1<",
                                          "<stub_has_terminator>1\xE2\x80\x8F<"))
                .find("bad truth value \"1\\xE2\\x80\\x8F\" in <stub_has_terminator>"),
            std::string::npos);
  // Written again, the terms take the current form.
  EXPECT_EQ(written(back), written(family));
}

TEST(WordModelArchive, CheckRefusesWhatTheLibraryWouldTrust) {
  const std::string text = written(sample_family());
  const std::string element_reference = "<px class_id_reference=\"7\" object_id_reference=\"_3\">";
  ASSERT_NE(text.find(element_reference), std::string::npos);
  struct Case {
    std::string from;
    std::string to;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {element_reference, "<px class_id=\"-1\">", "null handle in <px> at line"},
      {element_reference, "<px class_id_reference=\"7\" object_id_reference=\"_99\">",
       "reference to no object in <px>"},
      // _0 is the family, _2 a word sum: objects of other classes.
      {element_reference, "<px class_id_reference=\"7\" object_id_reference=\"_0\">",
       "reference to an object of another class in <px>"},
      {element_reference, "<px class_id_reference=\"7\" object_id_reference=\"_2\">",
       "reference to an object of another class in <px>"},
      {element_reference, "<px class_id_reference=\"1\" object_id_reference=\"_3\">",
       "reference to another class in <px>"},
      {element_reference, "<px class_id_reference=\"7\" object_id=\"_3\">",
       "unexpected object id in <px>"},
      {"<count>3</count>", "<count>4</count>", "count of 4 for 3 items"},
      {"<count>3</count>", "<count>999999999</count>", "count of 999999999 for 3 items"},
      {"<count>3</count>", "<count>18446744073709551617</count>", "bad number"},
      {"<count>3</count>", "<count>-1</count>", "bad number"},
      {"<count>3</count>", "<count>2</count>", "more items than the count of 2"},
      {"<role>2</role>", "<role>2x</role>", "bad number \"2x\" in <role>"},
      {"<lemma_form>act</lemma_form>", "<lemma>act</lemma>",
       "unexpected element where <lemma_form> belongs"},
      {"<lemma_form>act</lemma_form>", "<lemma_form>a<b/>ct</lemma_form>",
       "markup inside the text of <lemma_form>"},
      {"<lemma_form>act</lemma_form>", "<lemma_form>a&nbsp;ct</lemma_form>",
       "unknown entity reference"},
      {"<role>2</role>", "<role>2</role><extra/>", "more content than <piece> holds"},
      {"<lemma_form>act</lemma_form>", "<lemma_form>act</lemma_>", "end tag that does not match"},
      {"class_id=\"5\" tracking_level=\"0\"", "class_id=\"6\" tracking_level=\"0\"",
       "unexpected class id"},
      {"class_id=\"5\" tracking_level=\"0\"", "class_id=\"5\" tracking_level=\"1\"",
       "unexpected tracking level"},
      {"<item object_id=\"_", "<item class_name=\"x\" object_id=\"_",
       "unexpected class or object information"},
      {"<item object_id=\"_",
       "<item a=\"\" b=\"\" c=\"\" d=\"\" e=\"\" f=\"\" g=\"\" h=\"\" object_id=\"_",
       "too many attributes in <item>"},
      {"<!DOCTYPE boost_serialization>", "<!DOCTYPE boost_serialization [<!ENTITY a \"b\">]>",
       "internal subset"},
      {"signature=\"serialization::archive\"", "signature=\"other\"", "invalid signature"},
      {"version=\"18\"", "version=\"19\"", "unsupported version"},
      {"tracking_level=\"0\" version=\"1\">\n<element",
       "tracking_level=\"0\" version=\"2\">\n<element", "class version LVCore::WordSumTerm"},
      {"<word_family class_id=\"0\" tracking_level=\"0\" version=\"1\">",
       "<word_family class_id=\"0\" tracking_level=\"0\" version=\"2\">",
       "class version std::shared_ptr<LVCore::WordFamily>"},
      {"</boost_serialization>", "</boost_serialization><x/>", "content after the archive"},
      {"</boost_serialization>\n", "", "unexpected end of file"},
  };
  for (const Case& case_ : cases) {
    const std::string fault = read_failure(archive_replaced(text, case_.from, case_.to));
    EXPECT_NE(fault.find(case_.fault), std::string::npos)
        << case_.to << "\ngave \"" << fault << "\"";
  }
  for (const char* other : {"", "plain text", "<?xml version=\"1.0\"?>\n<configuration/>"})
    EXPECT_NE(read_failure(other), "") << other;
}

TEST(WordModelArchive, ScannerBoundsNesting) {
  std::string text;
  for (int depth = 0; depth < LVSession::Detail::ArchiveScanner::max_depth + 1; ++depth)
    text += "<a>";
  LVSession::Detail::ArchiveScanner scanner(text);
  try {
    for (;;)
      scanner.read_start_tag();
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), "elements nested too deeply at line 1");
  }
}

using Matrix = std::shared_ptr<WordMatrix>;

std::string written_matrix(const Matrix& matrix_A) {
  std::ostringstream out;
  LVSession::Detail::write_archive(out, "word_matrix", ArchiveClass::word_matrix_handle, matrix_A);
  return out.str();
}

Matrix read_matrix(const std::string& text_A) {
  Matrix matrix;
  std::istringstream in(text_A);
  LVSession::Detail::read_archive(in, "word_matrix", ArchiveClass::word_matrix_handle, matrix);
  return matrix;
}

// A left side whose one node holds two cells and has one child, nested depth_A levels deeper on
// a chain of single cells below that child.
Matrix sample_matrix(int chain_A = 0) {
  WordMatrix::Body body;
  body.pivot = make_lexical_piece(quick_piece("act:B"));
  MatrixForest below;
  for (int level = 0; level < chain_A; ++level) {
    MatrixForest above;
    above.push_back({make_lexical_piece(quick_piece("x:P"))}, below);
    below = above;
  }
  MatrixForest child;
  child.push_back({make_lexical_piece(quick_piece("un:P"))}, below);
  body.left_sub_matrix.push_back(
      {make_lexical_piece(quick_piece("re:P")), make_lexical_piece(quick_piece("pro:P"))}, child);
  return std::make_shared<WordMatrix>(std::move(body));
}

TEST(WordModelArchive, MatrixForm) {
  const Matrix matrix = sample_matrix();
  const std::string text = written_matrix(matrix);
  // The left side nests a pair per node; the empty right side is an empty sequence.
  const std::string left = "<left_sub_matrix class_id=\"6\" tracking_level=\"0\" version=\"0\">\n"
                           "<sub_tree class_id=\"7\" tracking_level=\"0\" version=\"0\">\n"
                           "<count>1</count>\n"
                           "<item_version>0</item_version>\n"
                           "<item class_id=\"8\" tracking_level=\"0\" version=\"0\">\n"
                           "<first class_id=\"9\" tracking_level=\"0\" version=\"0\">\n"
                           "<count>2</count>\n"
                           "<item_version>1</item_version>\n";
  EXPECT_NE(text.find(left), std::string::npos) << text;
  const std::string child = "</first>\n"
                            "<second>\n"
                            "<sub_tree>\n"
                            "<count>1</count>\n";
  EXPECT_NE(text.find(child), std::string::npos);
  const std::string right = "<right_sub_matrix>\n"
                            "<sub_tree>\n"
                            "<count>0</count>\n"
                            "<item_version>0</item_version>\n"
                            "</sub_tree>\n"
                            "</right_sub_matrix>";
  EXPECT_NE(text.find(right), std::string::npos);

  const Matrix back = read_matrix(text);
  EXPECT_EQ(back->to_text(), matrix->to_text());
  EXPECT_EQ(written_matrix(back), text);
}

// The library's own text, indented and unchecked, as the program's earlier versions wrote files.
std::string written_by_library(const Matrix& matrix_A) {
  std::ostringstream out;
  {
    boost::archive::xml_oarchive archive(out);
    archive << boost::serialization::make_nvp("word_matrix", matrix_A);
  }
  return out.str();
}

// The failure's text, or "" when the matrix is written.
std::string write_failure(const Matrix& matrix_A) {
  try {
    written_matrix(matrix_A);
  } catch (const LVException::RuntimeError& error) {
    return error.message();
  }
  return "";
}

TEST(WordModelArchive, MatrixDepthIsBounded) {
  // Far deeper than any matrix that word sums build still reads; deeper nesting is refused
  // before the library, which recurses once per level, reads any of it. Written files stop at the
  // same depth, so that every one of them reads again.
  int deepest = 150;
  while (write_failure(sample_matrix(deepest + 1)).empty())
    ++deepest;
  EXPECT_LT(deepest, LVSession::Detail::ArchiveScanner::max_depth / 3);
  EXPECT_EQ(read_matrix(written_matrix(sample_matrix(deepest)))->to_text(),
            sample_matrix(deepest)->to_text());
  EXPECT_EQ(write_failure(sample_matrix(deepest + 1)),
            "elements nested too deeply to be opened again");
  EXPECT_EQ(write_failure(sample_matrix(1000)), "elements nested too deeply to be opened again");
  try {
    read_matrix(written_by_library(sample_matrix(deepest + 1)));
    ADD_FAILURE() << "nothing thrown";
  } catch (const LVException::RuntimeError& error) {
    EXPECT_TRUE(error.message().starts_with("elements nested too deeply at line "))
        << error.message();
  }
}

TEST(WordModelArchive, IndentedTextReadsAsWritten) {
  // Files of earlier versions indent each element by its depth; they read as they always did,
  // and a tab inside a text is kept however the text is laid out.
  for (const char* spelling : {"a\tb", "a\n\tb", "ab\n\t", "\n\t\t", "\t\n"}) {
    const Matrix matrix = sample_matrix(3);
    Piece pivot = quick_piece("act:B");
    pivot.set_spelling(spelling);
    matrix->set_pivot(make_lexical_piece(pivot));
    const std::string indented = written_by_library(matrix);
    ASSERT_NE(indented.find("\n\t\t<body"), std::string::npos);
    const Matrix back = read_matrix(indented);
    EXPECT_EQ(back->pivot()->spelling(), spelling);
    EXPECT_EQ(back->to_text(), matrix->to_text());
    const std::string written = written_matrix(back);
    // The pivot's text holds the only tabs left.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\t'),
              std::count(spelling, spelling + std::strlen(spelling), '\t'))
        << written;
    EXPECT_EQ(read_matrix(written)->pivot()->spelling(), spelling);
  }
}

TEST(WordModelArchive, ReferencesAndCommentsInText) {
  auto family = std::make_shared<WordFamily>();
  family->insert_sorted(quick_word_sum_as_written("a&b<c>'\":B -> x:B"));
  std::string text = written(family);
  EXPECT_NE(text.find("<lemma_form>a&amp;b&lt;c&gt;&apos;&quot;</lemma_form>"), std::string::npos);
  EXPECT_EQ(read(text)->at(0).term(0).lemma_form(), "a&b<c>'\"");
  // Character references and comments, as an editor may leave them, read as the text they stand
  // for.
  text = archive_replaced(text, "<lemma_form>x</lemma_form>",
                          "<!-- note --><lemma_form>&#120;&#x00e9;</lemma_form>");
  EXPECT_EQ(read(text)->at(0).result()->spelling(), "x\xC3\xA9");
}

} // namespace

} // namespace lvtest_file::word_model_archive_test
