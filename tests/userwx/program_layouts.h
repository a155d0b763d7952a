#pragma once

#include "src/UserWx/BlockWx.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

namespace lvtest {

// The program's own layout archive, as the build stages it, loaded the way start-up loads it, for
// as long as this lives.
class ProgramLayouts {
public:
  ProgramLayouts() {
    static bool handlers_added = false;
    if (!handlers_added) {
      wxXmlResource::Get()->InitAllHandlers();
      wxXmlResource::Get()->AddHandler(new BlockWxXmlHandler);
      if (!wxFileSystem::HasHandlerForPath("archive.zip#zip:a.xrc"))
        wxFileSystem::AddHandler(new wxZipFSHandler);
      if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
      handlers_added = true;
    }
    loaded_M = wxXmlResource::Get()->Load(archive());
  }
  // The toolkit does not unload an archive as a whole, only each of its files.
  ~ProgramLayouts() {
    if (!loaded_M)
      return;
    wxFileSystem files;
    for (wxString file = files.FindFirst(archive() + "#zip:*.xrc"); !file.empty();
         file = files.FindNext())
      if (!wxXmlResource::Get()->Unload(file))
        ADD_FAILURE() << file.utf8_string() << " stayed loaded";
  }
  ProgramLayouts(const ProgramLayouts&) = delete;
  ProgramLayouts& operator=(const ProgramLayouts&) = delete;

  bool loaded() const noexcept { return loaded_M; }

private:
  static wxString archive() {
    return wxFileSystem::FileNameToURL(wxFileName(LV_RUN_DIR "/bin/XRCandImages.zip"));
  }

  bool loaded_M = false;
};

} // namespace lvtest
