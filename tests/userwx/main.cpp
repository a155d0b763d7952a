// The toolkit tests run inside one initialised wxWidgets application. Listing the tests needs no
// display, so the toolkit starts only when tests are to run.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstring>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();

  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "Cannot start the toolkit (is there a display?)\n");
    return 1;
  }
  if (!wxTheApp->CallOnInit()) {
    wxEntryCleanup();
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
