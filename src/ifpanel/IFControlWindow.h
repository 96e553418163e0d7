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

    // Draws the control at its current size into `dc` (the paint handler's work).
    void Draw(wxDC& dc, const wxSize& size);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    IFPalette* m_palette;
    wxString m_cellName;

    wxDECLARE_EVENT_TABLE();
};
