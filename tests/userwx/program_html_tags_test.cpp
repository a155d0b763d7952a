#include "src/UserWx/ProgramHtmlTags.h"

#include "src/UserWx/IdeasPopupButtonWx.h"
#include "tests/userwx/gtk_entries.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/radiobut.h>

#include <string>
#include <vector>

namespace lvtest_file::program_html_tags_test {

namespace {

// The tags work in any HTML window of the program, the toolkit's own class included.
class ProgramHtmlTags : public testing::Test {
protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Lorvane", wxDefaultPosition, wxSize(500, 400));
    view = new wxHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(500, 400));
    frame->Show();
  }
  void TearDown() override {
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  template <class Widget>
  std::vector<Widget*> widgets() const {
    std::vector<Widget*> found;
    for (wxWindow* child : view->GetChildren())
      if (auto* widget = dynamic_cast<Widget*>(child))
        found.push_back(widget);
    return found;
  }

  // Lays the page out again for a view of the given width, as a resize does.
  void resize_view(int width_A) {
    view->SetSize(width_A, 400);
    wxSizeEvent resized(wxSize(width_A, 400), view->GetId());
    resized.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(resized);
  }

  wxFrame* frame = nullptr;
  wxHtmlWindow* view = nullptr;
};

TEST_F(ProgramHtmlTags, ButtonTagsBecomeButtonsWithTheirIdsAndLabels) {
  const struct {
    const char* page;
    bool popup_button;
    int id;
    const char* label;
  } cases[] = {
      {R"(<p><lv_button widgetid="6000" name="more..." percentwidth=50 /></p>)", false, 6000,
       "more..."},
      {R"(<p><LV_BUTTON WIDGETID="6001" NAME="whole page..."/></p>)", false, 6001, "whole page..."},
      {R"(<p><lv_popupbutton widgetid="6002" name="close" percentwidth=100 /></p>)", true, 6002,
       "close"},
      {R"(<p><lv_button /></p>)", false, wxID_ANY, ""},
      {R"(<p><lv_popupbutton widgetid="60x" name="a &amp; b"/></p>)", true, wxID_ANY, "a & b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(view->SetPage(c.page));
    const auto buttons = widgets<wxButton>();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(dynamic_cast<LVUserWx::IdeasPopupButtonWx*>(buttons[0]) != nullptr, c.popup_button);
    EXPECT_EQ(buttons[0]->GetLabel(), c.label);
    EXPECT_EQ(buttons[0]->GetName(), "button");
    EXPECT_TRUE(buttons[0]->IsShown());
    if (c.id == wxID_ANY)
      EXPECT_LT(buttons[0]->GetId(), 0) << "an id the toolkit made up";
    else
      EXPECT_EQ(buttons[0]->GetId(), c.id);
  }
  // A new page takes the widgets of the old one with it.
  ASSERT_TRUE(view->SetPage("<p>No controls.</p>"));
  EXPECT_TRUE(view->GetChildren().empty());
}

TEST_F(ProgramHtmlTags, RadioOptionsOfAPageFormOneGroupStartingAsActiveSays) {
  // GTK always selects one option of a group, so each value is tried on the second option of a
  // page whose first option starts selected.
  const struct {
    const char* attribute;
    bool selected;
  } cases[] = {
      {"active", true},          {"active=\"\"", true},
      {"active=\"YeS\"", true},  {"active=\"y\"", true},
      {"active=\"TRUE\"", true}, {"active=\"on\"", false},
      {"active=\"no\"", false},  {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    ASSERT_TRUE(view->SetPage(std::string("<p><lv_radio widgetid=\"7001\" active /></p>") +
                              "<p><lv_radio widgetid=\"7002\" " + c.attribute +
                              " name=\"ignored\"/></p>"));
    const auto radios = widgets<wxRadioButton>();
    ASSERT_EQ(radios.size(), 2u);
    EXPECT_EQ(radios[0]->GetId(), 7001);
    EXPECT_EQ(radios[1]->GetLabel(), "");
    EXPECT_EQ(radios[1]->GetName(), "radioButton");
    EXPECT_EQ(radios[1]->GetValue(), c.selected);
    EXPECT_EQ(radios[0]->GetValue(), !c.selected);
  }
}

TEST_F(ProgramHtmlTags, APercentWidthFollowsTheViewAndNoneKeepsTheNaturalSize) {
  ASSERT_TRUE(view->SetPage(R"(<p><lv_button widgetid="6000" name="more..." percentwidth=50 />)"
                            R"(<lv_button widgetid="6001" name="whole page..." percentwidth=50 />)"
                            R"(</p><p><lv_button widgetid="6003" name="x"/></p>)"));
  resize_view(400);
  wxWindow* more = view->FindWindow(6000);
  wxWindow* whole = view->FindWindow(6001);
  wxWindow* natural = view->FindWindow(6003);
  ASSERT_TRUE(more && whole && natural);
  const int narrow = more->GetSize().GetWidth();
  EXPECT_EQ(whole->GetSize().GetWidth(), narrow);
  EXPECT_EQ(natural->GetSize(), natural->GetBestSize());

  resize_view(600);
  EXPECT_NEAR(more->GetSize().GetWidth(), narrow + 100, 1);
  EXPECT_EQ(whole->GetSize().GetWidth(), more->GetSize().GetWidth());
  EXPECT_EQ(natural->GetSize(), natural->GetBestSize());
}

// A desktop whose theme gives buttons a font of their own, as GTK lets a theme do: for as long as
// this lives, buttons of the whole screen draw in a tiny serif font unless told otherwise.
class ThemedButtonFont {
public:
  ThemedButtonFont() {
    if (!new_provider || !load || !screen || !add || !remove || !unref)
      return;
    provider_M = new_provider();
    load(provider_M, "button { font: 6px serif; }", -1, nullptr);
    add(screen(), provider_M, settings_priority);
  }
  ~ThemedButtonFont() {
    if (!provider_M)
      return;
    remove(screen(), provider_M);
    unref(provider_M);
  }
  ThemedButtonFont(const ThemedButtonFont&) = delete;
  ThemedButtonFont& operator=(const ThemedButtonFont&) = delete;

  bool applied() const noexcept { return provider_M != nullptr; }

private:
  // GTK_STYLE_PROVIDER_PRIORITY_SETTINGS: the desktop's own settings.
  static constexpr unsigned settings_priority = 400;
  static inline const auto new_provider = lvtest::gtk::entry<void* (*)()>("gtk_css_provider_new");
  static inline const auto load = lvtest::gtk::entry<int (*)(void*, const char*, long, void**)>(
      "gtk_css_provider_load_from_data");
  static inline const auto screen = lvtest::gtk::entry<void* (*)()>("gdk_screen_get_default");
  static inline const auto add = lvtest::gtk::entry<void (*)(void*, void*, unsigned)>(
      "gtk_style_context_add_provider_for_screen");
  static inline const auto remove =
      lvtest::gtk::entry<void (*)(void*, void*)>("gtk_style_context_remove_provider_for_screen");
  static inline const auto unref = lvtest::gtk::entry<void (*)(void*)>("g_object_unref");
  void* provider_M = nullptr;
};

// A button takes the page window's font, and GTK draws its label in that font, whatever the
// desktop's theme gives buttons: the button is as large as its label in the page's font.
TEST_F(ProgramHtmlTags, AButtonDrawsItsLabelInThePagesFont) {
  const ThemedButtonFont themed;
  ASSERT_TRUE(themed.applied());
  view->SetFont(view->GetFont().Scaled(3));
  ASSERT_TRUE(view->SetPage(R"(<p><lv_button widgetid="6001" name="whole page..."/></p>)"));
  const wxWindow* button = view->FindWindow(6001);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetFont(), view->GetFont());
  const wxSize label = button->GetTextExtent(button->GetLabel());
  const wxSize drawn = button->GetBestSize();
  EXPECT_GE(drawn.x, label.x);
  EXPECT_GE(drawn.y, label.y);
}

TEST(ProgramHtmlTagsPrinted, APageWithoutAWindowIgnoresTheTags) {
  wxBitmap bitmap(200, 200);
  wxMemoryDC dc(bitmap);
  wxHtmlDCRenderer renderer;
  renderer.SetDC(&dc);
  renderer.SetSize(200, 200);
  renderer.SetHtmlText(R"(<p>Options: <lv_radio active/><lv_button name="more..."/></p>)");
  EXPECT_NO_THROW(renderer.Render(0, 0));
}

} // namespace

} // namespace lvtest_file::program_html_tags_test
