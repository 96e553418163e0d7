#pragma once

// Pictures of windows. For a person to look at: with ROVENTA_SHOTS=<dir> in the
// environment, SaveScreenshot writes what `window` shows to <dir>/<name>.png; without it,
// it does nothing. ShownBitmap is for tests that read pixels back.

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "GuiTest.h"

// What `window`'s client area shows on the screen now, pixel for pixel.
inline wxBitmap ShownBitmap(wxWindow* window)
{
    wxClientDC dc(window);
    const wxSize size = window->GetClientSize();
    wxBitmap shot(size);
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, size.x, size.y, &dc, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return shot;
}

inline void SaveScreenshot(wxWindow* window, const wxString& name)
{
    wxString dir;
    if (!wxGetEnv(wxS("ROVENTA_SHOTS"), &dir))
        return;
    // GTK paints on its frame clock: let it paint what changed last.
    const wxLongLong until = wxGetLocalTimeMillis() + 400;
    WaitFor([&] { return wxGetLocalTimeMillis() > until; });
    window->Update();
    const wxBitmap shot = ShownBitmap(window);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    shot.SaveFile(dir + wxS("/") + name + wxS(".png"), wxBITMAP_TYPE_PNG);
}
