#pragma once

#include <wx/panel.h>

#include "IFControl.h"

class IFPalette;
class wxDC;

// A panel control as a square child window of the designer: a grid cell, a toolbox sample
// or the holder. It holds the control's settings (IFControl) and paints them from the
// palette's picture of (kind, subkind, state), recoloured with the state and back colours,
// with the four caption lines of its shown language on top; without a picture it paints
// the empty look. Mouse presses are handed to the parent in the parent's coordinates.
class wxIFControl : public wxPanel, public IFControl
{
public:
    // `palette` is not owned and must outlive the control; `name` is the cell's name shown
    // in the empty look ("Loc 5", "Holder"). Starts with every setting cleared, language 0.
    wxIFControl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, IFPalette* palette,
                const wxString& name);

    void SetPalette(IFPalette* palette) { m_palette = palette; }
    IFPalette* GetPalette() const { return m_palette; }
    const wxString& GetCellName() const { return m_cellName; }

    // As IFControl's, and the control is redrawn.
    void SetStateColour(int state, int slot);
    void SetBackColour(int slot);
    void SetTextColour(int slot);
    void NextState();

    // Marks the cell as one whose line in the shown language could not be read: it then
    // paints the undefined control's question-mark picture and "Not read" over whatever it
    // holds, never the empty look. Only the window shows it; settings and copies ignore it.
    void SetUnread(bool unread);
    bool IsUnread() const { return m_unread; }

    // Draws the control at its current size into `dc` (the paint handler's work).
    void Draw(wxDC& dc, const wxSize& size);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    // Draws the centred black lines of the empty and the unread look.
    void DrawCentred(wxDC& dc, const wxString (&lines)[kIFCaptionLines], int w, int h);

    IFPalette* m_palette;
    wxString m_cellName;
    bool m_unread = false;

    wxDECLARE_EVENT_TABLE();
};
