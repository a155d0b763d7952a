#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

// What the screen shows, read back from the X server: for what only the drawing shows, a frame
// drawn or left out, a colour that says where the keyboard is.
namespace lvtest {

// What window_A shows on the screen, as last drawn there: the picture of its client area.
inline wxImage screen_picture_of(wxWindow& window_A) {
  const wxSize size = window_A.GetClientSize();
  wxBitmap bitmap(size);
  {
    wxMemoryDC picture(bitmap);
    wxClientDC screen(&window_A);
    picture.Blit(0, 0, size.x, size.y, &screen, 0, 0);
  }
  return bitmap.ConvertToImage();
}

inline wxColour pixel(const wxImage& image_A, const wxPoint& at_A) {
  return wxColour(image_A.GetRed(at_A.x, at_A.y), image_A.GetGreen(at_A.x, at_A.y),
                  image_A.GetBlue(at_A.x, at_A.y));
}

// Whether the frame of the cell cell_A, as the screen shows it, is drawn thick, as for the cell
// under the pointer: a thin frame, with the keyboard's inner outline or without, leaves the face's
// colour in the second column of pixels halfway down.
inline bool drawn_thick(wxWindow& cell_A) {
  const wxImage picture = screen_picture_of(cell_A);
  const wxColour colour = pixel(picture, wxPoint(1, picture.GetHeight() / 2));
  return colour == wxColour(9, 149, 204) || colour == wxColour(213, 148, 84);
}

} // namespace lvtest
