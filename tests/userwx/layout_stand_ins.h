#pragma once

#include "src/UserWx/LorvaneAppControlWx.h"

#include <wx/filesys.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include <memory>

// The layouts name two classes of the program's own: the cell widget and the Findings page. Where
// those classes are linked in, the tests use them; until then a plain panel stands in, made under
// the same names, so that the layouts load as the program loads them.
namespace lvtest {

class StandInCellHandler : public wxXmlResourceHandler {
public:
  bool CanHandle(wxXmlNode* node_A) override { return IsOfClass(node_A, "BlockWx"); }
  wxObject* DoCreateResource() override {
    XRC_MAKE_INSTANCE(panel, wxPanel)
    panel->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), wxBORDER_NONE, GetName());
    SetupWindow(panel);
    return panel;
  }
};

inline wxObject* make_stand_in_page() {
  return new wxPanel;
}

inline wxXmlResourceHandler* make_cell_handler() {
  if (wxClassInfo::FindClass("BlockWxXmlHandler"))
    return wxDynamicCast(wxCreateDynamicObject("BlockWxXmlHandler"), wxXmlResourceHandler);
  return new StandInCellHandler;
}

// Registers the stand-in Findings page for the rest of the run, when the real one is missing.
inline void ensure_page_class() {
  static std::unique_ptr<wxClassInfo> page_class;
  if (!wxClassInfo::FindClass("FindingsLogWx"))
    page_class = std::make_unique<wxClassInfo>(wxT("FindingsLogWx"), wxCLASSINFO(wxPanel), nullptr,
                                               int(sizeof(wxPanel)), make_stand_in_page);
}

// The class that a window named in a layout must be of. A stand-in is a plain panel.
inline const wxClassInfo* class_named(const char* name_A) {
  const wxClassInfo* found = wxClassInfo::FindClass(name_A);
  if (!found || found->GetConstructor() == make_stand_in_page)
    return wxCLASSINFO(wxPanel);
  return found;
}

// What start-up does before any layout is used: the archive's file system, the bounded reading
// of the program's files and the image handlers, through start-up's own function.
inline void add_archive_handlers() {
  LVUserWx::add_toolkit_handlers();
}

// The staged layout archive.
inline const char* layout_archive_path() {
  return LV_RUN_DIR "/bin/XRCandImages.zip";
}

} // namespace lvtest
