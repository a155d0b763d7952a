#pragma once

#include "tests/userwx/layout_stand_ins.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/xrc/xmlres.h>

namespace lvtest {

// The program's own layout archive, as the build stages it, loaded the way start-up loads it, for
// as long as this lives: suites that run later may need the layouts gone.
class ProgramLayouts {
public:
  ProgramLayouts() {
    add_archive_handlers();
    loaded_M = wxXmlResource::Get()->Load(archive());
  }
  // The toolkit does not unload an archive as a whole (it answers true and keeps it), only each
  // of its files.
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
    return wxFileSystem::FileNameToURL(wxFileName(layout_archive_path()));
  }

  bool loaded_M = false;
};

} // namespace lvtest
