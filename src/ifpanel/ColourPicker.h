#pragma once

#include <wx/window.h>

class IFPalette;
class wxColourPopup;

// A 24 x 24 colour swatch (owner-drawn) that opens a grid of colours next to it. In
// 256-colour mode it shows a table index 0-255 and offers all 256 colours; in slot mode it
// shows a palette slot 0-15, writes the slot number on the swatch and offers the 16 slots.
// A choice reaches the picker's parent as wxEVT_COLOUR_SELECTED (id 0, the integer the
// picker's new index), posted after the popup's and the picker's handlers have returned.
class wxColourPicker : public wxWindow
{
public:
    // `palette` is not owned and outlives the picker.
    wxColourPicker(wxWindow* parent, wxWindowID id, const wxPoint& pos, IFPalette* palette, bool extended);

    // Stores 0-255 (256-colour mode) or 0-15 (slot mode); anything else is ignored. Does
    // not redraw.
    void SetIndex(int index);
    int GetIndex() const { return m_index; }
    bool IsExtended() const { return m_extended; }
    // The popup once the picker has been clicked; null before and after it was closed.
    wxColourPopup* GetPopup() const { return m_popup; }

    // First click: opens the popup (inside the parent's client area); while it is shown a
    // click closes it; after a choice a click shows it again.
    void OnLeftDown(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnColourSelected(wxCommandEvent& event);

private:
    IFPalette* m_palette;
    int m_index = 0;
    bool m_extended;
    wxColourPopup* m_popup = nullptr;  // a child of the picker's parent, which destroys it

    wxDECLARE_EVENT_TABLE();
};

// The grid of colour cells a picker opens: 4 x 4 (slot mode, 108 pixels) or 16 x 16
// (256-colour mode, 396 pixels), the chosen cell framed. A click chooses the cell under
// it, tells the owning picker (wxEVT_COLOUR_SELECTED) and hides the popup.
class wxColourPopup : public wxWindow
{
public:
    wxColourPopup(wxWindow* parent, wxWindowID id, const wxPoint& pos, IFPalette* palette, int index, bool extended,
                  wxColourPicker* owner);

    int GetIndex() const { return m_index; }

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

private:
    IFPalette* m_palette;
    wxColourPicker* m_owner;
    int m_index;
    bool m_extended;

    wxDECLARE_EVENT_TABLE();
};
