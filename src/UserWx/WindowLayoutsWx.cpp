/*
 * Finds a layout's windows by the numeric id behind their XRC name.
 */
#include "src/UserWx/WindowLayoutsWx.h"

#include <wx/window.h>
#include <wx/xrc/xmlres.h>

namespace LVUserWx {

wxWindow* find_named_window(const wxWindow& top_A, const char* name_A) {
  // A name no layout used gets a fresh id, so the search gives null.
  return top_A.FindWindow(wxXmlResource::GetXRCID(name_A));
}

} // namespace LVUserWx
