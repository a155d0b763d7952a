// The toolkit tests run inside one initialised wxWidgets application. Listing the tests needs no
// display, so the toolkit starts only when tests are to run.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The font-matching library keeps its caches until the process ends; what it holds at exit is not
// ours to free. Read by LeakSanitizer in the sanitized test build, unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

// GLib's log interface as its library exports it. GLib is in the process with the toolkit, but its
// headers are no package of the build, so its few entry points are looked up by name.
namespace glib {
using LogFunction = void (*)(const char* domain_A, int level_A, const char* message_A,
                             void* data_A);
using SetHandler = unsigned (*)(const char* domain_A, int levels_A, LogFunction function_A,
                                void* data_A);
using SetDefaultHandler = LogFunction (*)(LogFunction function_A, void* data_A);
struct LogField {
  const char* key;
  const void* value;
  long length;
};
using WriterFunction = int (*)(int level_A, const LogField* fields_A, std::size_t count_A,
                               void* data_A);
using SetWriter = void (*)(WriterFunction function_A, void* data_A, void (*free_A)(void*));
constexpr int flag_recursion = 1 << 0;
constexpr int flag_fatal = 1 << 1;
constexpr int level_error = 1 << 2;
constexpr int level_critical = 1 << 3;
constexpr int level_warning = 1 << 4;
constexpr int serious_levels = level_error | level_critical | level_warning;
constexpr int writer_handled = 1;
} // namespace glib

glib::LogFunction default_log_handler = nullptr;
glib::WriterFunction default_log_writer = nullptr;
int serious_messages_between_tests = 0;

// A critical or a warning of GTK or GLib means the program misused the toolkit, or left something
// of the toolkit behind that it later stumbles on: the running test fails with the message.
void fail_on_serious_message(const char* domain_A, int level_A, const char* message_A) {
  const char* level = level_A & glib::level_error      ? "ERROR"
                      : level_A & glib::level_critical ? "CRITICAL"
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

void handle_message(const char* domain_A, int level_A, const char* message_A, void* data_A) {
  if (level_A & glib::serious_levels)
    fail_on_serious_message(domain_A, level_A, message_A);
  else if (default_log_handler)
    default_log_handler(domain_A, level_A, message_A, data_A);
}

// GTK's own warnings and criticals come as structured messages, which pass no handler but the
// writer.
int write_message(int level_A, const glib::LogField* fields_A, std::size_t count_A, void* data_A) {
  if (!(level_A & glib::serious_levels))
    return default_log_writer(level_A, fields_A, count_A, data_A);
  const auto field = [&](const char* key_A) -> const char* {
    for (std::size_t index = 0; index < count_A; ++index)
      if (std::strcmp(fields_A[index].key, key_A) == 0 && fields_A[index].length < 0)
        return static_cast<const char*>(fields_A[index].value);
    return nullptr;
  };
  fail_on_serious_message(field("GLIB_DOMAIN"), level_A, field("MESSAGE"));
  return glib::writer_handled;
}

bool fail_tests_on_serious_toolkit_messages() {
  const auto set_handler =
      reinterpret_cast<glib::SetHandler>(dlsym(RTLD_DEFAULT, "g_log_set_handler"));
  const auto set_default_handler =
      reinterpret_cast<glib::SetDefaultHandler>(dlsym(RTLD_DEFAULT, "g_log_set_default_handler"));
  const auto set_writer =
      reinterpret_cast<glib::SetWriter>(dlsym(RTLD_DEFAULT, "g_log_set_writer_func"));
  default_log_writer =
      reinterpret_cast<glib::WriterFunction>(dlsym(RTLD_DEFAULT, "g_log_writer_default"));
  if (!set_handler || !set_default_handler || !set_writer || !default_log_writer)
    return false;
  // Handlers set for a domain come before the default one; the toolkit may have set its own.
  for (const char* domain : {"Gtk", "Gdk", "GLib", "GLib-GObject", "GLib-GIO", "GdkPixbuf"})
    set_handler(domain, glib::serious_levels | glib::flag_fatal | glib::flag_recursion,
                handle_message, nullptr);
  default_log_handler = set_default_handler(handle_message, nullptr);
  set_writer(write_message, nullptr, nullptr);
  return true;
}

} // namespace

int main(int argc, char** argv) {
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
  if (!fail_tests_on_serious_toolkit_messages()) {
    std::fprintf(stderr, "Cannot watch the toolkit's messages (no GLib in the process?)\n");
    wxEntryCleanup();
    return 1;
  }
  // A GUI application shows its log lines in a box at idle time, which no test would answer.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  if (serious_messages_between_tests != 0)
    result = 1;
  return result;
}
