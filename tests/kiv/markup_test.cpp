/*
 * Checks the text that kiv::markup builds and what html_escape makes of special characters.
 */
#include "kiv/markup.h"

#include <gtest/gtest.h>

namespace lvtest_file::markup_test {

namespace {

// The second argument decides what is built: a markup makes an element, written in the short
// closed form when no content follows, while a string makes an attribute for a later element.
TEST(Markup, ElementsAndAttributes) {
  EXPECT_EQ(kiv::markup("p", kiv::markup(), "hi").str(), "<p>hi</p>");
  EXPECT_EQ(kiv::markup("p", kiv::markup("class", "x"), "hi").str(), "<p class=\"x\">hi</p>");
  EXPECT_EQ(kiv::markup("br", kiv::markup()).str(), "<br/>");

  kiv::markup image("src", std::string("a.png"));
  image.add_attribute("alt", "A");
  EXPECT_EQ(kiv::markup("img", image).str(), "<img src=\"a.png\" alt=\"A\"/>");
}

TEST(Markup, AppendingWritesWithoutSeparatorsOrEscaping) {
  kiv::markup run;
  run.append_element("b", kiv::markup(), "<x>");
  run.append_element_literal("i", kiv::markup(), "y");
  run.append_element_markup("p", kiv::markup(), kiv::markup("em", kiv::markup(), "z"));
  EXPECT_EQ(run.str(), "<b><x></b><i>y</i><p><em>z</em></p>");

  kiv::markup copy(run);
  copy << " tail " << 3;
  EXPECT_EQ(copy.str(), run.str() + " tail 3");

  // The argument is the object being appended to, so its old text has to go into the div once,
  // whole, before it changes.
  run.append_element_markup("div", kiv::markup(), run);
  EXPECT_EQ(run.str(),
            "<b><x></b><i>y</i><p><em>z</em></p><div><b><x></b><i>y</i><p><em>z</em></p></div>");

  std::ostringstream out;
  out << kiv::markup("p", kiv::markup(), "q");
  EXPECT_EQ(out.str(), "<p>q</p>");
}

TEST(Markup, HtmlEscape) {
  EXPECT_EQ(kiv::html_escape(""), "");
  EXPECT_EQ(kiv::html_escape("plain words"), "plain words");
  // A line feed becomes a break element but a carriage return stays, and the ampersands of
  // inserted entities are not escaped again.
  EXPECT_EQ(kiv::html_escape("a&b<c>d\ne\rf"), "a&amp;b&lt;c&gt;d<br>e\rf");
  EXPECT_EQ(kiv::html_escape("\"x\" 'y'"), "&quot;x&quot; &#39;y&#39;");
  EXPECT_EQ(kiv::html_escape("<script>"), "&lt;script&gt;");
}

} // namespace

} // namespace lvtest_file::markup_test
