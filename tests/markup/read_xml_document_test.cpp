/*
 * Drives the XML reader with handlers that record what reaches them, and checks the recorded
 * events and the text of each failure. A test fills a Script, the root RecordingHandler is wrapped
 * in an XMLDocumentHandler, and child handlers made during the read share that one Script, so its
 * event list shows the order across the whole tree. The read helpers turn a failure into its
 * message and success into an empty string, which lets most tests be tables of input and expected
 * message. The remaining tests call the document handler, the default policy and the exception
 * classes directly.
 */
#include "src/Exception/LocatedError.h"
#include "src/ReadXML/ReadXMLDocument.h"

#include "tests/support/failing_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace lvtest_file::read_xml_document_test {

namespace {

using LVReadXML::AttributeMap;
using LVReadXML::XMLElementHandler;

// What the recording handlers saw, and how the test wants them to behave.
struct Script {
  // Each entry is "start name key=value ...", "text ..." or "end name", in the order of arrival.
  std::vector<std::string> events;
  // Element name -> the name its handler answers with (to provoke mismatches).
  std::map<std::string, std::string> renamed;
  // Elements whose handler is left to the reader.
  std::set<std::string> ignored;
  // Called after each event is recorded; may throw.
  std::function<void(const std::string&)> on_event;

  // Adjacent text pieces are merged, but an event in between starts a new run: "Hi", an element
  // and more text stay separate entries.
  void record(const std::string& event) {
    // Text may come in pieces; join them so that tests see whole runs.
    if (event.rfind("text ", 0) == 0 && !events.empty() && events.back().rfind("text ", 0) == 0)
      events.back() += event.substr(5);
    else
      events.push_back(event);
    // Runs after the event is stored, so an event whose callback throws is still in the list. For
    // text it gets the piece just delivered, not the joined run.
    if (on_event)
      on_event(event);
  }
};

// Records its calls into the shared Script and makes a handler of its own class for each child
// that is not ignored.
class RecordingHandler : public XMLElementHandler {
public:
  RecordingHandler(std::string name, std::shared_ptr<Script> script)
      : XMLElementHandler(std::make_shared<LVReadXML::XMLHandlerPolicyDefault>()),
        name_M(std::move(name)), script_M(std::move(script)) {}

  // The reader checks end tags against this answer, so a handler given another name than its
  // element provokes a mismatch.
  std::string name() const override { return name_M; }

  std::shared_ptr<XMLElementHandler> make_child_handler(const std::string& name,
                                                        const AttributeMap&) override {
    // A null handler hands the element over to the reader, which takes in its whole subtree
    // without any event.
    if (script_M->ignored.count(name))
      return nullptr;
    // The lookup uses the name in the markup; the mapped name goes to the child handler alone, so
    // start and end events still show the real element name.
    const auto renamed = script_M->renamed.find(name);
    return std::make_shared<RecordingHandler>(
        renamed == script_M->renamed.end() ? name : renamed->second, script_M);
  }

  void start_element(const std::string& name, const AttributeMap& attributes) override {
    std::string event = "start " + name;
    // The map iterates in key order, so the recorded text does not depend on the order in the
    // markup.
    for (const auto& [key, value] : attributes)
      event += " " + key + "=" + value;
    script_M->record(event);
  }

  void character_data(const std::string& text) override { script_M->record("text " + text); }
  void end_element(const std::string& name) override { script_M->record("end " + name); }

private:
  std::string name_M;
  std::shared_ptr<Script> script_M;
};

// Reads text with a recording root handler named root; returns the failure's message, or "" when
// the read succeeded.
std::string read(std::istream& in, const std::string& root, const std::shared_ptr<Script>& script) {
  LVReadXML::XMLDocumentHandler document(std::make_shared<RecordingHandler>(root, script));
  try {
    // Other exception types are not caught here: a handler's failure that came through unconverted
    // would fail the test instead of being compared as a message.
    LVReadXML::read_xml_document(in, document);
  } catch (const LVReadXML::GenericReadXMLException& error) {
    // This class returns its full message as the short text too, whereas UnexpectedXMLTag leaves
    // the element name out of it.
    EXPECT_STREQ(error.what_text(), error.message().c_str());
    return error.message();
  }
  return {};
}

// The default argument is evaluated at each call, so calls without a script do not share events.
std::string read(const std::string& text, const std::string& root = "html",
                 std::shared_ptr<Script> script = std::make_shared<Script>()) {
  std::istringstream in(text);
  return read(in, root, script);
}

// Depth 2 with the name p gives two start tags followed by two end tags, with no text inside;
// depth 0 gives an empty string.
std::string nested(const std::string& name, std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i)
    text += "<" + name + ">";
  for (std::size_t i = 0; i < depth; ++i)
    text += "</" + name + ">";
  return text;
}

TEST(ReadXMLDocument, EventsReachTheDeepestOpenHandler) {
  const auto script = std::make_shared<Script>();
  // The long text crosses several chunks of input.
  const std::string long_text(300, 'w');
  EXPECT_EQ(read("<?xml version=\"1.0\"?><!-- note --><html><body>Hi<b>x</b>" + long_text +
                     "</body></html>\n",
                 "html", script),
            "");
  // The declaration, the comment and the line end after the root leave no trace. The long run
  // appears as one entry because the script joins its pieces.
  EXPECT_EQ(script->events,
            (std::vector<std::string>{"start html", "start body", "text Hi", "start b", "text x",
                                      "end b", "text " + long_text, "end body", "end html"}));
}

// Keys sort by byte value, so the capital Z comes before the small a. References are already
// decoded when the handler sees the values.
TEST(ReadXMLDocument, AttributesArriveOnceEachOrderedByName) {
  const auto script = std::make_shared<Script>();
  EXPECT_EQ(read("<html title=\"t\" align='a &amp; b' Z=\"&#60;\"/>", "html", script), "");
  ASSERT_FALSE(script->events.empty());
  EXPECT_EQ(script->events.front(), "start html Z=< align=a & b title=t");
}

// The ignored div contains another div. Its end tag must not end the ignored part early, or the
// outer end tag would be taken for that of html; the recorded b shows that normal handling resumes
// at the right place.
TEST(ReadXMLDocument, AnIgnoredChildAcceptsItsWholeSubtreeSilently) {
  const auto script = std::make_shared<Script>();
  script->ignored = {"div"};
  EXPECT_EQ(read("<html><div><p>x</p><div>y</div></div><b/></html>", "html", script), "");
  EXPECT_EQ(script->events,
            (std::vector<std::string>{"start html", "start b", "end b", "end html"}));
}

TEST(ReadXMLDocument, ChunkBordersAtTheEndOfInput) {
  // Exactly one and two chunks of input: the last call of the parser has no bytes.
  for (const std::size_t size : {64u, 128u}) {
    const std::string head = "<html>", tail = "</html>";
    // The tags take 6 and 7 bytes, so a size of 64 leaves 51 bytes of filler.
    const std::string text = head + std::string(size - head.size() - tail.size(), 'x') + tail;
    ASSERT_EQ(text.size(), size);
    EXPECT_EQ(read(text), "") << size;
  }
}

TEST(ReadXMLDocument, StructuralFailuresCarryTheirMessages) {
  struct Case {
    std::string text, root;
    std::map<std::string, std::string> renamed;
    std::string message;
  };
  // Messages that start with "Parsing error" are about malformed XML. The others concern
  // well-formed markup with a wrong root name, compared with regard to case, or a handler whose
  // name differs from the end tag. A handler with an empty name expects no end tag at all.
  const Case cases[] = {
      {"", "html", {}, "Parsing error: no element found"},
      {"<html><p></html>", "html", {}, "Parsing error: mismatched tag"},
      {"<html>&foo;</html>", "html", {}, "Parsing error: undefined entity"},
      {"<html></html><html></html>", "html", {}, "Parsing error: junk after document element"},
      {"<body></body>", "html", {}, "Unexpected element name \"body\"."},
      {"<HTML></HTML>", "html", {}, "Unexpected element name \"HTML\"."},
      {"<html><div></div></html>",
       "html",
       {{"div", "p"}},
       "Found mismatched end element \"div\". Expected \"p\"."},
      {"<html><div></div></html>",
       "html",
       {{"div", ""}},
       "Found mismatched end element \"div\". None expected."},
      // An element named like the root ends the root; the real root's end tag then stands outside.
      {"<div><div></div></div>", "div", {}, "Unexpected element name \"div\"."},
  };
  for (const Case& c : cases) {
    const auto script = std::make_shared<Script>();
    script->renamed = c.renamed;
    EXPECT_EQ(read(c.text, c.root, script), c.message) << c.text;
  }
}

TEST(ReadXMLDocument, AHandlerFailureStopsTheReadAndReachesTheCallerAsText) {
  struct Case {
    std::function<void()> fail;
    std::string message;
  };
  // A failure keeps its own text whatever its type: standard exception, the program's own or a
  // located error with file and line. An empty text, or a thrown value that is no exception,
  // becomes "Unknown error.".
  const Case cases[] = {
      {[] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
      {[] { throw LVException::RuntimeError("No such page."); }, "No such page."},
      {[] { raise_located_error("src/X", 3, "x_A is null!"); }, "src/X [3] x_A is null!"},
      {[] { throw LVReadXML::UnexpectedXMLCharacters("oops"); },
       "Unexpected character data \"oops\"."},
      {[] { throw LVException::RuntimeError(""); }, "Unknown error."},
      {[] { throw 42; }, "Unknown error."},
  };
  for (const Case& c : cases) {
    const auto script = std::make_shared<Script>();
    // Throws from inside the handler's character_data, in the middle of the parser's work, so the
    // failure has to get past the parser to reach the caller.
    script->on_event = [&](const std::string& event) {
      if (event == "text first")
        c.fail();
    };
    // The read stops at the failure: the later mismatch is neither seen nor reported.
    script->renamed = {{"b", "i"}};
    EXPECT_EQ(read("<html><p>first</p><b>later</b></html>", "html", script), c.message);
    // The end of p is missing as well: once a handler has failed, no further event is delivered,
    // not even for elements still open.
    EXPECT_EQ(script->events, (std::vector<std::string>{"start html", "start p", "text first"}));
  }
}

TEST(ReadXMLDocument, TheDocumentHandlerAcceptsOnlyTheRootOutsideIt) {
  const auto script = std::make_shared<Script>();
  LVReadXML::XMLDocumentHandler document(std::make_shared<RecordingHandler>("html", script));
  // Before the root starts there is no handler to take text or an end tag, and the one start tag
  // accepted is that of the root.
  EXPECT_THROW(document.character_data("x"), LVReadXML::UnexpectedXMLCharacters);
  EXPECT_THROW(document.end_element("html"), LVReadXML::UnexpectedXMLTag);
  EXPECT_THROW(document.start_element("body", {}), LVReadXML::UnexpectedXMLTag);
  document.start_element("html", {});
  document.start_element("p", {});
  // The refused end tag leaves p open, which the matching end tag on the next line relies on.
  EXPECT_THROW(document.end_element("b"), LVReadXML::MismatchedXMLTag);
  document.end_element("p");
  // With p closed, html has no open child that the tag could match, so this is an unexpected tag
  // and not a mismatch.
  EXPECT_THROW(document.end_element("p"), LVReadXML::UnexpectedXMLTag);
  document.end_element("html");
  // Once the root has ended, the document refuses text again just as it did before the start.
  EXPECT_THROW(document.character_data("x"), LVReadXML::UnexpectedXMLCharacters);

  // An empty reason is replaced, so a failure cannot end up with an empty message, which the read
  // helper would take for success.
  document.set_read_error_reason("");
  EXPECT_EQ(document.read_error_reason(), "Unknown error.");
}

TEST(ReadXMLDocument, AStreamThatFailsBeforeItsEndIsAFailure) {
  const std::string unreadable = LVReadXML::unreadable_stream_text;
  {
    // The document is complete in what arrived, but the stream did not end: it broke.
    lvtest::FailingBuffer buffer("<html><p>cut");
    std::istream in(&buffer);
    // The elements are left open too, but the report names the stream, because the broken input is
    // the cause and the missing end tags are a consequence.
    EXPECT_EQ(read(in, "html", std::make_shared<Script>()), unreadable);
  }
  {
    const auto script = std::make_shared<Script>();
    std::istringstream in("<html/>");
    // The text is a complete document, yet the stream has failed before the first byte is read, so
    // no event may reach the handlers.
    in.setstate(std::ios::failbit);
    EXPECT_EQ(read(in, "html", script), unreadable);
    EXPECT_TRUE(script->events.empty());
  }
}

TEST(ReadXMLDocument, HostileInputFailsCleanly) {
  // Well past the bound of 32768 bytes. The same string is used as an attribute, a comment and an
  // entity value, which fail, and as plain text, which has no such bound.
  const std::string big(100'000, 'a');
  std::string chain = "<!DOCTYPE html [<!ENTITY e0 \"x\">";
  // With e0 this declares 2000 entities, each referring to the one before. The limit of 1024
  // declarations is passed before the reference in the body is reached.
  for (int i = 1; i < 2000; ++i)
    chain += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";\">";
  chain += "]><html>&e1999;</html>";
  // Each level repeats the one below sixteen times, so a single reference to f stands for 16 to
  // the fifth power, or 1,048,576, copies of a.
  const std::string laughs = "<!DOCTYPE html [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                             "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                             "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                             "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
                             "]><html>&f;&f;&f;&f;</html>";
  // Each reference is small, but together they expand past the attribute bound.
  std::string wide_attribute =
      "<!DOCTYPE html [<!ENTITY k \"" + std::string(1000, 'k') + "\">]><html title=\"";
  // Forty references of 1000 bytes each expand to 40,000 bytes, while the tag as written stays
  // short. The bound on raw tags cannot notice this, so the expanded attributes are measured
  // separately.
  for (int i = 0; i < 40; ++i)
    wide_attribute += "&k;";
  wide_attribute += "\"/>";

  const std::string too_long = "A tag, comment or declaration is longer than 32768 bytes.";
  struct Case {
    std::string name, text, message;
  };
  // The root counts towards the depth: html with 255 nested elements reaches exactly 256 and
  // passes, and one more fails.
  const Case cases[] = {
      {"deepest allowed nesting", nested("p", 255).insert(0, "<html>") + "</html>", ""},
      {"nesting too deep", nested("p", 256).insert(0, "<html>") + "</html>",
       "Elements are nested more than 256 deep."},
      {"nesting thousands deep", nested("html", 5000), "Elements are nested more than 256 deep."},
      {"huge attribute", "<html title=\"" + big + "\"/>", too_long},
      {"huge comment", "<html><!--" + big + "--></html>", too_long},
      {"huge entity value", "<!DOCTYPE html [<!ENTITY x \"" + big + "\">]><html/>", too_long},
      {"long text is fine", "<html>" + big + "</html>", ""},
      {"expanded attribute", wide_attribute,
       "The attributes of element \"html\" are longer than 32768 bytes."},
      {"billion laughs", laughs,
       "Parsing error: limit on input amplification factor (from DTD and entities) breached"},
      {"entity chain", chain, "The markup declares more than 1024 entities."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(read(c.text), c.message) << c.name;
}

TEST(ReadXMLDocument, ExternalEntitiesAreNeverLoaded) {
  const std::string fixtures = LV_FIXTURES_DIR "/markup/";
  // Three ways to refer to a file: a general entity, a parameter entity that would pull in further
  // declarations, and an external subset named by the document type.
  const std::string texts[] = {
      "<!DOCTYPE html [<!ENTITY secret SYSTEM \"file://" + fixtures +
          "secret.txt\">]><html>[&secret;]</html>",
      "<!DOCTYPE html [<!ENTITY % dtd SYSTEM \"file://" + fixtures +
          "leak.dtd\"> %dtd;]><html>[&leak;]</html>",
      "<!DOCTYPE html SYSTEM \"file://" + fixtures + "leak.dtd\"><html>[&leak;]</html>",
  };
  for (const std::string& text : texts) {
    const auto script = std::make_shared<Script>();
    EXPECT_EQ(read(text, "html", script), "") << text;
    // The reference vanishes without an error. Loaded content would show up between the brackets,
    // which arrive as separate pieces and are joined by the script.
    EXPECT_EQ(script->events, (std::vector<std::string>{"start html", "text []", "end html"}))
        << text;
  }
}

TEST(ReadXMLDocument, NullRootOrPolicyIsALocatedError) {
  try {
    LVReadXML::XMLDocumentHandler document(nullptr);
    ADD_FAILURE() << "nothing was thrown";
  } catch (const LVException::LogicError& error) {
    // Searching backwards from position 0 tests for a prefix. The line number after the bracket is
    // left unchecked, so edits to that source file do not break the test.
    EXPECT_EQ(error.message().rfind("src/ReadXML/XMLElementHandler [", 0), 0u);
    EXPECT_TRUE(error.message().ends_with("] root_M is null!")) << error.message();
  }
  try {
    LVReadXML::XMLElementHandlerDefault handler("p", nullptr);
    ADD_FAILURE() << "nothing was thrown";
  } catch (const LVException::LogicError& error) {
    EXPECT_TRUE(error.message().ends_with("] policy_M is null!")) << error.message();
  }
}

TEST(ReadXMLDocument, TheDefaultPolicyAcceptsAndRemembersAnUnexpectedElement) {
  const auto policy = std::make_shared<LVReadXML::XMLHandlerPolicyDefault>(true);
  const LVReadXML::XMLElementHandlerDefault parent("body", policy);
  EXPECT_TRUE(policy->no_unexpected_elements());
  // Asking for the handler is what marks the policy: the flag is true before this call and false
  // after it. The new handler carries the unexpected element's name and the very same policy
  // object.
  const auto handler = policy->make_unexpected_element_handler("blink", parent);
  ASSERT_TRUE(handler);
  EXPECT_EQ(handler->name(), "blink");
  EXPECT_EQ(handler->policy(), policy);
  EXPECT_FALSE(policy->no_unexpected_elements());
}

TEST(ReadXMLException, MessagesAndShortTexts) {
  // A handler for std::exception therefore does not catch these failures; code that reads XML has
  // to name their own types.
  static_assert(!std::is_base_of_v<std::exception, LVReadXML::ReadXMLException>);
  struct Case {
    std::function<std::string()> message;
    std::string expected;
  };
  // An empty name drops the quoted part, and for a mismatch the expected name goes with it. The
  // short text of an unexpected tag is the same sentence without the name.
  const Case cases[] = {
      {[] { return LVReadXML::MismatchedXMLTag("", "p").message(); }, "Mismatched end element."},
      {[] { return LVReadXML::UnexpectedXMLTag("").message(); }, "Unexpected element name."},
      {[] { return LVReadXML::UnexpectedXMLCharacters("").message(); },
       "Unexpected character data."},
      {[] { return std::string(LVReadXML::UnexpectedXMLTag("body").what_text()); },
       "Unexpected element name."},
      // Names go in as they are: neither escaped nor trimmed.
      {[] { return LVReadXML::UnexpectedXMLTag(" a%b\"").message(); },
       "Unexpected element name \" a%b\"\"."},
      {[] { return LVReadXML::GenericReadXMLException("Parsing error: x").message(); },
       "Parsing error: x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.message(), c.expected);
}

} // namespace

} // namespace lvtest_file::read_xml_document_test
