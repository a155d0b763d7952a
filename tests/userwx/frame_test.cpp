/*
 * Checks that wxWidgets can create, show and destroy a frame; Destroy defers the deletion, so
 * ProcessIdle is run to finish it.
 */
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

namespace lvtest_file::frame_test {

namespace {

TEST(ToolkitHarness, CreatesShowsAndDestroysAFrame) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Lorvane");
  frame->Show();
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(frame->GetTitle(), "Lorvane");
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

} // namespace

} // namespace lvtest_file::frame_test
