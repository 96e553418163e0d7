/*
 * Draws the tool icons into a 16 by 15, 24-bit bitmap with a memory DC. The background is filled
 * with magenta, the icon's shapes are drawn over it, and that colour is then made the mask, so it
 * shows as transparent. Disconnect reuses the plug and crosses it out with two black lines.
 */
#include "TerminalIcons.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace
{
// Pen and brush are the same red, so each filled rectangle has no outline of another colour.
void DrawPlug(wxDC& dc)
{
    const wxColour red(200, 0, 0);
    dc.SetPen(wxPen(red));
    dc.SetBrush(wxBrush(red));
    dc.DrawRectangle(4, 5, 7, 6);      // body
    dc.DrawRectangle(11, 6, 3, 1);     // pins
    dc.DrawRectangle(11, 9, 3, 1);
    dc.DrawRectangle(1, 7, 3, 2);      // cable
}
}

wxBitmap MakeTerminalIcon(TerminalIcon icon)
{
    wxBitmap bitmap(16, 15, 24);
    {
        wxMemoryDC dc(bitmap);
        // This colour must match the one given to wxMask below; any drawn pixel of exactly this
        // colour would turn transparent too.
        const wxColour mask(255, 0, 255);
        dc.SetBackground(wxBrush(mask));
        dc.Clear();
        switch (icon)
        {
        case TerminalIcon::Connect:
            DrawPlug(dc);
            break;
        case TerminalIcon::Disconnect:
            DrawPlug(dc);
            dc.SetPen(wxPen(*wxBLACK, 2));
            dc.DrawLine(2, 2, 14, 13);
            dc.DrawLine(14, 2, 2, 13);
            break;
        case TerminalIcon::Load:
        {
            const wxColour folder(230, 190, 60);
            dc.SetPen(wxPen(wxColour(150, 110, 20)));
            dc.SetBrush(wxBrush(folder));
            dc.DrawRectangle(1, 5, 11, 8);
            dc.DrawRectangle(1, 3, 5, 3);
            const wxColour green(0, 160, 0);
            dc.SetPen(wxPen(green));
            dc.SetBrush(wxBrush(green));
            dc.DrawRectangle(9, 2, 2, 6);
            // A triangle pointing up, on top of the shaft drawn just above.
            const wxPoint head[] = {{7, 5}, {13, 5}, {10, 1}};
            dc.DrawPolygon(3, head);
            break;
        }
        case TerminalIcon::Save:
            dc.SetPen(wxPen(wxColour(20, 20, 90)));
            dc.SetBrush(wxBrush(wxColour(40, 60, 160)));
            dc.DrawRectangle(1, 1, 14, 13);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(4, 1, 8, 5);
            dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
            dc.DrawRectangle(4, 9, 8, 5);
            break;
        case TerminalIcon::ShowIo:
        {
            const wxColour green(0, 150, 0);
            dc.SetPen(wxPen(green, 2));
            dc.DrawLine(3, 2, 3, 13);
            dc.DrawEllipse(6, 2, 8, 11);
            break;
        }
        }
        // The bitmap leaves the DC before the mask is built from it.
        dc.SelectObject(wxNullBitmap);
    }
    bitmap.SetMask(new wxMask(bitmap, wxColour(255, 0, 255)));
    return bitmap;
}
