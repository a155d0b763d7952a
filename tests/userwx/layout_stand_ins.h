#pragma once

#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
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

// What start-up does before any layout is used: the archive's file system and image handlers.
inline void add_archive_handlers() {
  static bool added = false;
  if (added)
    return;
  wxFileSystem::AddHandler(new wxZipFSHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  added = true;
}

// The staged layout archive.
inline const char* layout_archive_path() {
  return LV_RUN_DIR "/bin/XRCandImages.zip";
}

// Loads the staged archive into the program's own resources, once per run, as start-up does.
inline bool load_program_layouts() {
  static bool loaded = false;
  if (loaded)
    return true;
  add_archive_handlers();
  ensure_page_class();
  wxXmlResource* resources = wxXmlResource::Get();
  resources->InitAllHandlers();
  resources->AddHandler(make_cell_handler());
  loaded = resources->Load(wxFileSystem::FileNameToURL(wxFileName(layout_archive_path())));
  return loaded;
}

} // namespace lvtest
