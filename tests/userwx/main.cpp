// The toolkit tests run inside one initialised wxWidgets application. Listing the tests needs no
// display, so the toolkit starts only when tests are to run.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <cstring>
#include <string>

// The font-matching library keeps its caches until the process ends; what it holds at exit is not
// ours to free. Read by LeakSanitizer in the sanitized test build, unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();

  // X, as under Xvfb, and no accessibility bus, whose client leaks at exit; the test list may pass
  // them too, but a test run by hand must not depend on that.
  setenv("GDK_BACKEND", "x11", 0);
  setenv("NO_AT_BRIDGE", "1", 0);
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
  // A GUI application shows its log lines in a box at idle time, which no test would answer.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
