#include "src/ReadXML/MarkupDigestor.h"
#include "src/ReadXML/ReadXMLDocument.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace lvtest_file::markup_digestor_test {

namespace {

using LVReadXML::MarkupDigestor;

const std::string more = LVReadXML::page_more_links();
const std::string top = LVReadXML::page_top_link();

// A body with an introduction and the pauses A and B.
const std::string head = "<html><body><p>Intro</p><p class=\"pause\">A</p>";
const std::string pause_b = "<p class=\"pause\">B</p>";
const std::string guide = head + pause_b + "</body></html>";

TEST(PageLinks, Html) {
  EXPECT_EQ(LVReadXML::page_done_link("done"),
            "<small><p align=\"right\"><a href=\"lv://command/page/done\">done</a></p></small>");
  EXPECT_EQ(top, LVReadXML::page_done_link("top"));
  EXPECT_EQ(LVReadXML::page_close_link(), LVReadXML::page_done_link("close"));
  EXPECT_EQ(more, "<small><p align=\"right\"><a href=\"lv://command/page/more\">more</a> &nbsp; "
                  "<a href=\"lv://command/page/complete\">whole page</a></p></small>");
}

TEST(MarkupDigestor, PagesAccumulateUpToTheNextPause) {
  MarkupDigestor digestor;
  EXPECT_FALSE(digestor.is_open());
  digestor.set_markup(guide);
  EXPECT_TRUE(digestor.is_open());
  EXPECT_EQ(digestor.markup(), guide);

  EXPECT_EQ(digestor.digest(), head + more + "</body></html>");
  EXPECT_TRUE(digestor.is_open());

  const std::string whole = head + pause_b + top + "</body></html>";
  digestor.next_page();
  EXPECT_EQ(digestor.digest(), whole);
  EXPECT_FALSE(digestor.is_open());

  // Past the last page the whole text stays.
  digestor.next_page();
  EXPECT_EQ(digestor.digest(), whole);
  EXPECT_FALSE(digestor.is_open());

  digestor.restart();
  EXPECT_TRUE(digestor.is_open());
  EXPECT_EQ(digestor.digest(), head + more + "</body></html>");

  digestor.close();
  EXPECT_FALSE(digestor.is_open());
  EXPECT_EQ(digestor.digest(), whole);
  EXPECT_FALSE(digestor.is_open());
}

TEST(MarkupDigestor, EmptyTextAndTextWithoutPauses) {
  MarkupDigestor digestor("");
  EXPECT_EQ(digestor.digest(), "");
  EXPECT_FALSE(digestor.is_open());

  const std::string plain = "<html><body><p>one</p><p>two</p></body></html>";
  digestor.set_markup(plain);
  EXPECT_EQ(digestor.digest(), "<html><body><p>one</p><p>two</p>" + top + "</body></html>");
  EXPECT_FALSE(digestor.is_open());

  // Without a body the pages are cut alike, but no link is written.
  digestor.set_markup("<html><p>i</p><p class=\"pause\">A</p><p class=\"pause\">B</p></html>");
  EXPECT_EQ(digestor.digest(), "<html><p>i</p><p class=\"pause\">A</p></html>");
  EXPECT_TRUE(digestor.is_open());
}

TEST(MarkupDigestor, WhatMakesAPause) {
  struct Case {
    std::string root_attributes, attributes;
    bool counts;
  };
  const Case cases[] = {
      {"", "class=\"pause\"", true},          {"", "CLASS=\"pause\"", true},
      {"", "id=\"x\" Class=\"pause\"", true}, {"", "class=\"Pause\"", false},
      {"", "class=\"pause extra\"", false},   {"", "title=\"pause\"", false},
      {" class=\"pause\"", "", false},
  };
  for (const Case& c : cases) {
    // When the first paragraph counts, page 1 ends before the second pause.
    MarkupDigestor digestor("<html" + c.root_attributes + "><body>i<p " + c.attributes +
                            ">A</p><p class=\"pause\">B</p></body></html>");
    const std::string page = digestor.digest();
    EXPECT_EQ(digestor.is_open(), c.counts) << c.attributes << c.root_attributes;
    EXPECT_EQ(page.find(">B<") == std::string::npos, c.counts) << page;
  }
}

TEST(MarkupDigestor, OpenElementsCloseAndKeepTheirOwnTextAfterTheCut) {
  MarkupDigestor digestor("<html><body>i<div><p class=\"pause\">A</p>tail<p class=\"pause\">B</p>"
                          "<p class=\"pause\">C</p>div end</div>body end<i>x</i></body></html>");
  // Elements still open at the cut get their end tags and keep the text directly inside them.
  EXPECT_EQ(digestor.digest(), "<html><body>i<div><p class=\"pause\">A</p>taildiv end</div>body "
                               "end" +
                                   more + "</body></html>");
  digestor.next_page();
  EXPECT_EQ(digestor.digest(),
            "<html><body>i<div><p class=\"pause\">A</p>tail<p class=\"pause\">B</p>div end</div>"
            "body end" +
                more + "</body></html>");
}

TEST(MarkupDigestor, TagsAreRewrittenAndDecodedTextEscapedAgain) {
  struct Case {
    std::string body, page;
  };
  const Case cases[] = {
      {"<p title=\"t\" align='a'>x<br/></p>", "<p align=\"a\" title=\"t\">x<br></br></p>"},
      // The three protected references come back in lower case, whatever the case of the source.
      {"&NBSP;&Lt;&gt;_GT_", "&nbsp;&lt;&gt;&gt;"},
      // ... but only in text and attribute values: in a name a reference would break the tag.
      {"<I&lt;b&gt; cl&Lt;b&gt;=\"&lt;\" a&nbsp;b='x'>y</I&lt;b&gt;>",
       "<I_lt_b_gt_ a_nbsp_b=\"x\" cl_lt_b_gt_=\"&lt;\">y</I_lt_b_gt_>"},
      // Decoded references never turn into markup.
      {"&amp; &#60;script&#62;&amp;lt;", "&amp; &lt;script&gt;&amp;lt;"},
      {"<![CDATA[<b>bold</b>]]>", "&lt;b&gt;bold&lt;/b&gt;"},
      {"<a title='x\" onclick=\"evil()'>q</a>", "<a title=\"x&quot; onclick=&quot;evil()\">q</a>"},
      {"<a href=\"&#34;&gt;&#60;script&#62;\">q</a>", "<a href=\"&quot;&gt;&lt;script&gt;\">q</a>"},
      // Line ends stay line ends; comments and processing instructions go.
      {"a\n<!-- note --><?pi x?>b \"q\" 'r'", "a\nb &quot;q&quot; &#39;r&#39;"},
  };
  for (const Case& c : cases) {
    MarkupDigestor digestor("<?xml version=\"1.0\"?>\n<!DOCTYPE html>\n<html><body>" + c.body +
                            "</body></html>");
    EXPECT_EQ(digestor.digest(), "<html><body>" + c.page + top + "</body></html>") << c.body;
  }
}

// The reader hands a run of text over in pieces, cut wherever its input was: a protected reference
// comes back wherever the cut falls.
TEST(MarkupDigestor, AProtectedReferenceComesBackWhereverTheTextIsCut) {
  for (std::size_t before = 0; before < 80; ++before) {
    const std::string text = std::string(before, 'x') + "a&nbsp;b&lt;c&gt;d";
    MarkupDigestor digestor("<html><body>" + text + "</body></html>");
    EXPECT_EQ(digestor.digest(), "<html><body>" + text + top + "</body></html>") << before;
  }
}

// The page is UTF-8, where a name of a Latin-1 text need not be a name: "\xBA" is a name
// character in Latin-1, its U+00BA not in UTF-8. HTML has no such names, so what they name goes.
TEST(MarkupDigestor, NamesOutsideAsciiAreLeftOut) {
  struct Case {
    std::string declaration, body;
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
       "<body al\xBA\xE0ign=\"r\"><p>x<b\xE9>y</b\xE9></p></body>"},
      {"<?xml version=\"1.0\"?>",
       "<body al\xC3\xA0ign=\"r\"><p>x<b\xC3\xA9>y</b\xC3\xA9></p></body>"},
  };
  for (const Case& c : cases) {
    MarkupDigestor digestor(c.declaration + "<html>" + c.body + "</html>");
    EXPECT_EQ(digestor.digest(), "<html><body><p>xy</p>" + top + "</body></html>") << c.declaration;
  }
}

TEST(MarkupDigestor, AnUnreadableTextFailsAndKeepsTheState) {
  const std::string texts[] = {
      "<HTML><body/></HTML>",
      "<html><body></html>",
      "<html>&copy;</html>",
  };
  for (const std::string& text : texts) {
    MarkupDigestor digestor(text);
    EXPECT_THROW(digestor.digest(), LVReadXML::ReadXMLException) << text;
    EXPECT_TRUE(digestor.is_open());
  }
  MarkupDigestor digestor("<HTML><body/></HTML>");
  try {
    digestor.digest();
  } catch (const LVException::BaseException& error) {
    EXPECT_EQ(error.message(), "Unexpected element name \"HTML\".");
  }
}

TEST(MarkupDigestor, OverridesAndABodyRoot) {
  // The guide bar's pop-up pages a body of paragraphs with buttons of its own.
  MarkupDigestor digestor;
  digestor.set_root_element("body");
  digestor.set_more_links("<MORE/>");
  digestor.set_top_link("<CLOSE/>");
  digestor.set_markup("<body><p>i</p><p class=\"pause\">A</p><p class=\"pause\">B</p></body>");
  EXPECT_EQ(digestor.digest(), "<body><p>i</p><p class=\"pause\">A</p><MORE/></body>");
  digestor.close();
  EXPECT_EQ(digestor.digest(),
            "<body><p>i</p><p class=\"pause\">A</p><p class=\"pause\">B</p><CLOSE/></body>");

  // Empty overrides bring the defaults back.
  digestor.set_top_link_text("close");
  EXPECT_EQ(digestor.digest(), "<body><p>i</p><p class=\"pause\">A</p><p class=\"pause\">B</p>" +
                                   LVReadXML::page_close_link() + "</body>");
  digestor.set_top_link("");
  digestor.set_root_element("");
  digestor.set_more_links("");
  digestor.set_markup(guide);
  EXPECT_EQ(digestor.digest(), head + more + "</body></html>");
  digestor.close();
  EXPECT_EQ(digestor.digest(), head + pause_b + top + "</body></html>");
  digestor.set_top_link_text("");
  EXPECT_EQ(digestor.digest(), head + pause_b + top + "</body></html>");
}

TEST(DigestHtml, WritesNothingOnFailureAndRefusesABrokenStream) {
  LVReadXML::DigestHtmlOptions options;
  options.root_element = "html";
  options.body_element = "body";
  options.pause_class = "pause";

  std::istringstream malformed("<html><body><p>one</p>");
  std::ostringstream out;
  EXPECT_THROW(LVReadXML::digest_html(malformed, out, options), LVReadXML::GenericReadXMLException);
  EXPECT_EQ(out.str(), "");

  std::istringstream broken("<html/>");
  broken.setstate(std::ios::failbit);
  try {
    LVReadXML::digest_html(broken, out, options);
    ADD_FAILURE() << "nothing was thrown";
  } catch (const LVReadXML::GenericReadXMLException& error) {
    EXPECT_EQ(error.message(), LVReadXML::unreadable_stream_text);
  }
}

TEST(DigestHtml, DeepNestingFailsWithAMessage) {
  std::string text = "<html><body>";
  for (int i = 0; i < 3000; ++i)
    text += "<div>";
  MarkupDigestor digestor(text);
  try {
    digestor.digest();
    ADD_FAILURE() << "nothing was thrown";
  } catch (const LVReadXML::ReadXMLException& error) {
    EXPECT_EQ(error.message(), "Elements are nested more than 256 deep.");
  }
}

} // namespace

} // namespace lvtest_file::markup_digestor_test
