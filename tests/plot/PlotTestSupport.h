#pragma once

// Shared by the plot window and page tests: sections from rows, a shown frame, paints
// waited for, screenshots on request (ROVENTA_SHOTS=<dir>).

#include <string>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "GuiTest.h"
#include "SectionData.h"
#include "Sections.h"

namespace plottest
{
inline StorageData StorageSection(const std::vector<std::string>& rows)
{
    StorageData section;
    section.m_lines.push_back(".STORAGE");
    for (const std::string& row : rows)
        section.m_lines.push_back(row);
    section.m_lines.push_back(".END");
    return section;
}

// Time and three series: A rises, B falls, C is a square wave.
inline StorageData ThreeSeries(int rows = 50)
{
    std::vector<std::string> lines = {"UNIT,[s],mm,mm,V", "COMMENT,,A,B,C"};
    for (int i = 0; i < rows; ++i)
        lines.push_back("DATA" + std::to_string(i) + "," + std::to_string(i * 0.1) + "," + std::to_string(i) + "," +
                        std::to_string(100 - 2 * i) + "," + ((i / 5) % 2 ? "40" : "10"));
    return StorageSection(lines);
}

// A shown top-level frame with a vertical sizer; destroyed by the fixture's TearDown.
inline wxFrame* ShownFrame(const wxSize& size = wxSize(900, 600))
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Plot"), wxDefaultPosition, size);
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    return frame;
}

inline void Shot(wxWindow* window, const char* name)
{
    wxString dir;
    if (!wxGetEnv(wxS("ROVENTA_SHOTS"), &dir))
        return;
    window->Refresh();
    window->Update();
    // Only with ROVENTA_SHOTS: GTK hands its frames to the X server in its own time.
    for (int i = 0; i < 10; ++i)
    {
        FlushEvents();
        wxMilliSleep(20);
    }
    // The screen, not the window: the window's own surface leaves out its children.
    wxScreenDC dc;
    const wxRect rect = window->GetScreenRect();
    wxBitmap shot(rect.GetSize());
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, rect.width, rect.height, &dc, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    shot.SaveFile(dir + wxS("/") + wxString::FromAscii(name) + wxS(".png"), wxBITMAP_TYPE_PNG);
}

// The picture of one plot window, drawn afresh on a memory surface (the screen of a busy
// display may lag behind the window).
template <typename Window>
void ShotPlot(Window* window, const char* name)
{
    wxString dir;
    if (!wxGetEnv(wxS("ROVENTA_SHOTS"), &dir))
        return;
    const wxSize size = window->GetClientSize();
    wxBitmap shot(size);
    {
        wxMemoryDC memory(shot);
        window->SetScreenSize(size.x, size.y);
        window->DrawPlotLayers(memory);
        window->DrawInfoLayers(memory);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    shot.SaveFile(dir + wxS("/") + wxString::FromAscii(name) + wxS(".png"), wxBITMAP_TYPE_PNG);
}
}  // namespace plottest
