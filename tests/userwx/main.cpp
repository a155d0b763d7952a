// The toolkit tests run inside one initialised wxWidgets application. Listing the tests needs no
// display, so the toolkit starts only when tests are to run.
#include "tests/userwx/modal_watchdog.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/uiaction.h>

#include <gdk/gdk.h>
#include <glib.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace lvtest_file::main {

// The font-matching library keeps its caches until the process ends; what it holds at exit is not
// ours to free. Read by LeakSanitizer in the sanitized test build, unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

// The levels of GLib's messages that fail a test.
constexpr int serious_levels = G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING;

GLogFunc default_log_handler = nullptr;
GLogWriterFunc default_log_writer = nullptr;
int serious_messages_between_tests = 0;

// A critical or a warning of GTK or GLib means the program misused the toolkit, or left something
// of the toolkit behind that it later stumbles on: the running test fails with the message.
void fail_on_serious_message(const char* domain_A, int level_A, const char* message_A) {
  const char* level = level_A & G_LOG_LEVEL_ERROR      ? "ERROR"
                      : level_A & G_LOG_LEVEL_CRITICAL ? "CRITICAL"
                                                       : "WARNING";
  const std::string text = std::string(domain_A ? domain_A : "(no domain)") + "-" + level + ": " +
                           (message_A ? message_A : "");
  if (testing::UnitTest::GetInstance()->current_test_info()) {
    ADD_FAILURE() << text;
    return;
  }
  std::fprintf(stderr, "%s (outside any test)\n", text.c_str());
  ++serious_messages_between_tests;
}

void handle_message(const gchar* domain_A, GLogLevelFlags level_A, const gchar* message_A,
                    gpointer data_A) {
  if (level_A & serious_levels)
    fail_on_serious_message(domain_A, level_A, message_A);
  else if (default_log_handler)
    default_log_handler(domain_A, level_A, message_A, data_A);
}

// GTK's own warnings and criticals come as structured messages, which pass no handler but the
// writer.
GLogWriterOutput write_message(GLogLevelFlags level_A, const GLogField* fields_A, gsize count_A,
                               gpointer data_A) {
  if (!(level_A & serious_levels))
    return default_log_writer(level_A, fields_A, count_A, data_A);
  const auto field = [&](const char* key_A) -> const char* {
    for (std::size_t index = 0; index < count_A; ++index)
      if (std::strcmp(fields_A[index].key, key_A) == 0 && fields_A[index].length < 0)
        return static_cast<const char*>(fields_A[index].value);
    return nullptr;
  };
  fail_on_serious_message(field("GLIB_DOMAIN"), level_A, field("MESSAGE"));
  return G_LOG_WRITER_HANDLED;
}

void fail_tests_on_serious_toolkit_messages() {
  default_log_writer = g_log_writer_default;
  // Handlers set for a domain come before the default one; the toolkit may have set its own.
  for (const char* domain : {"Gtk", "Gdk", "GLib", "GLib-GObject", "GLib-GIO", "GdkPixbuf"})
    g_log_set_handler(domain,
                      GLogLevelFlags(serious_levels | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                      handle_message, nullptr);
  default_log_handler = g_log_set_default_handler(handle_message, nullptr);
  g_log_set_writer_func(write_message, nullptr, nullptr);
}

// The tests share one X server, whose input they give as the user would: a button that a test
// leaves down there swallows a later test's press of it, and a modifier changes a later test's
// keys, far from the cause. The test that left it fails, and lets it go.
class HeldInputCheck : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    GdkDevice* pointer =
        gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    GdkModifierType held{};
    gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &held);
    const struct {
      GdkModifierType mask;
      const char* name;
      int button;
      int key;
    } inputs[] = {
        {GDK_BUTTON1_MASK, "the left button", wxMOUSE_BTN_LEFT, 0},
        {GDK_BUTTON2_MASK, "the middle button", wxMOUSE_BTN_MIDDLE, 0},
        {GDK_BUTTON3_MASK, "the right button", wxMOUSE_BTN_RIGHT, 0},
        {GDK_SHIFT_MASK, "Shift", 0, WXK_SHIFT},
        {GDK_CONTROL_MASK, "Control", 0, WXK_CONTROL},
        {GDK_MOD1_MASK, "Alt", 0, WXK_ALT},
    };
    wxUIActionSimulator input;
    for (const auto& i : inputs) {
      if (!(held & i.mask))
        continue;
      // Listeners end a test in the reverse order of their adding: the result printer, added
      // first, has not yet written the test's result.
      ADD_FAILURE() << "the test left " << i.name << " down on the X server";
      if (i.key)
        input.KeyUp(i.key);
      else
        input.MouseUp(i.button);
    }
  }
};

} // namespace

} // namespace lvtest_file::main

int main(int argc, char** argv) {
  using namespace lvtest_file::main;
  // Whether a name is text is the locale's to say, and the toolkit takes the locale's character
  // set as the program is loaded, before main. The tests' names are UTF-8 or no text at all, as on
  // the desktops the program serves: a run from a shell of another locale (LC_ALL=C, which reads
  // "caf\xE9" as text) starts again under C.UTF-8.
  if (const char* locale = std::getenv("LC_ALL"); !locale || std::strcmp(locale, "C.UTF-8") != 0) {
    setenv("LC_ALL", "C.UTF-8", 1);
    execv("/proc/self/exe", argv);
  }
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();

  // X, as under Xvfb, and no accessibility bus, whose client leaks at exit; the test list may pass
  // them too, but a test run by hand must not depend on that.
  setenv("GDK_BACKEND", "x11", 0);
  setenv("NO_AT_BRIDGE", "1", 0);
  // A file chooser that closes stores its size and columns in the desktop's settings: a test's
  // chooser must not write the developer's, nor fail on a machine whose settings store is not
  // running.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "Cannot start the toolkit (is there a display?)\n");
    return 1;
  }
  if (!wxTheApp->CallOnInit()) {
    wxEntryCleanup();
    return 1;
  }
  // A failed toolkit assertion is a fault of the code under test, and the box that would report it
  // would wait for an answer forever.
  wxSetAssertHandler([](const wxString& file_A, int line_A, const wxString& function_A,
                        const wxString& condition_A, const wxString& message_A) {
    const std::string file = file_A.utf8_string();
    ADD_FAILURE_AT(file.c_str(), line_A)
        << "toolkit assertion " << condition_A.utf8_string() << " failed in "
        << function_A.utf8_string() << ": " << message_A.utf8_string();
  });
  fail_tests_on_serious_toolkit_messages();
  testing::UnitTest::GetInstance()->listeners().Append(new HeldInputCheck);
  // A GUI application shows its log lines in a box at idle time, which no test would answer.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  int result = 0;
  {
    // A modal window that no test answers fails its test and is closed, instead of holding the
    // run until someone comes.
    const lvtest::ModalWatchdog modal_watchdog;
    result = RUN_ALL_TESTS();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  if (serious_messages_between_tests != 0)
    result = 1;
  return result;
}
