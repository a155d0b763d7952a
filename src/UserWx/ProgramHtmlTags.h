#pragma once

#include <wx/link.h>

// The program's own HTML tags, lv_button, lv_popupbutton and lv_radio, become live widgets inline
// in every HTML window of the program: a button labelled by its "name", a pop-up page button, and
// a radio option (all options of one page form one group), with the window id of "widgetid" and,
// with "percentwidth", a width that follows the page's. Their events travel up to the page's
// owner; the tags give them no meaning.
//
// The toolkit finds the tags' module by itself, but only when the linker keeps its unit, which
// nothing else calls: a unit that includes this header keeps it.
wxFORCE_LINK_MODULE(lv_program_html_tags)
