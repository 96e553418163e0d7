/*
 * Draws a colour swatch and its popup grid, and carries a choice from the grid to the swatch's
 * parent. A click on the swatch creates, reshows or destroys the popup, which is a sibling of the
 * swatch placed by IFColourGrid::PopupRect. A click in the popup queues wxEVT_COLOUR_SELECTED to
 * the owning picker. The picker's event table then stores the index and queues the same event on
 * to its own parent. Colours come from the table in 256-colour mode and from the palette's slots
 * otherwise.
 */
#include "ColourPicker.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "IFPalette.h"
#include "ProgramEvents.h"

wxBEGIN_EVENT_TABLE(wxColourPicker, wxWindow)
    EVT_LEFT_DOWN(wxColourPicker::OnLeftDown)
    EVT_PAINT(wxColourPicker::OnPaint)
    EVT_COMMAND(wxID_ANY, wxEVT_COLOUR_SELECTED, wxColourPicker::OnColourSelected)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxColourPopup, wxWindow)
    EVT_PAINT(wxColourPopup::OnPaint)
    EVT_LEFT_DOWN(wxColourPopup::OnLeftDown)
wxEND_EVENT_TABLE()

namespace
{
// Heap-allocated because wxQueueEvent takes ownership of the event and delivers it later from the
// event loop, after the sender's handler has returned.
void PostColour(wxWindow* target, int index)
{
    auto* event = new wxCommandEvent(wxEVT_COLOUR_SELECTED, 0);
    event->SetInt(index);
    wxQueueEvent(target, event);
}
}

wxColourPicker::wxColourPicker(wxWindow* parent, wxWindowID id, const wxPoint& pos, IFPalette* palette,
                               bool extended)
    : wxWindow(parent, id, pos, wxSize(IFColourGrid::kPickerSize, IFColourGrid::kPickerSize), wxBORDER_NONE,
               wxS("button")),
      m_palette(palette),
      m_extended(extended)
{
    // With a paint-only background the toolkit erases nothing, so OnPaint must cover all 24 x 24
    // pixels itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void wxColourPicker::SetIndex(int index)
{
    if (index >= 0 && index < (m_extended ? IFColourTable::kSize : IFPaletteModel::kSlots))
        m_index = index;
}

void wxColourPicker::OnLeftDown(wxMouseEvent&)
{
    // There are three states. A shown popup is destroyed and forgotten, so the next click builds a
    // new one at a freshly computed place. A hidden one, left by a choice, is shown again. With
    // none yet, one is created.
    if (m_popup && m_popup->IsShown())
    {
        m_popup->Destroy();
        m_popup = nullptr;
        return;
    }
    if (m_popup)
    {
        m_popup->Show();
        m_popup->Raise();
        return;
    }
    wxWindow* parent = GetParent();
    const wxRect r = GetRect();
    const wxSize client = parent->GetClientSize();
    const IFColourGrid::Rect at =
        IFColourGrid::PopupRect({r.x, r.y, r.width, r.height}, m_extended, client.x, client.y);
    m_popup = new wxColourPopup(parent, wxID_ANY, wxPoint(at.x, at.y), m_palette, m_index, m_extended, this);
    m_popup->Raise();
}

void wxColourPicker::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const int s = IFColourGrid::kPickerSize;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(0, 0, s - 1, s - 1);
    dc.SetPen(wxPen(wxColour(128, 128, 128)));
    dc.DrawLine(1, 1, s - 1, 1);
    dc.DrawLine(1, 1, 1, s - 1);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(s - 1, 0, s - 1, s - 1);
    dc.DrawLine(0, s - 1, s, s - 1);
    // Without a palette only the empty frame is drawn.
    if (!m_palette)
        return;
    const IFRgb rgb = m_extended ? IFPaletteModel::GetRgb(m_index) : m_palette->GetSlotRgb(m_index);
    const wxColour colour = IFPalette::DrawColour(rgb);
    dc.SetPen(wxPen(colour));
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(2, 2, s - 3, s - 3);
    if (m_extended)
        return;
    const wxString text = wxString::Format(wxS("%d"), m_index);
    const wxSize extent = dc.GetTextExtent(text);
    // Slot mode writes the slot number, white on dark swatches and black on light ones.
    dc.SetTextForeground(IFColourGrid::NumberIsWhite(rgb) ? *wxWHITE : *wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(text, (s - extent.x) / 2, (s - extent.y) / 2);
}

void wxColourPicker::OnColourSelected(wxCommandEvent& event)
{
    // An index SetIndex rejects leaves the old one, which is then passed on unchanged; HitIndex
    // only yields indexes inside the grid.
    SetIndex(event.GetInt());
    if (GetParent())
        PostColour(GetParent(), m_index);
    Refresh(false);
}

wxColourPopup::wxColourPopup(wxWindow* parent, wxWindowID id, const wxPoint& pos, IFPalette* palette, int index,
                             bool extended, wxColourPicker* owner)
    : wxWindow(parent, id, pos, wxSize(IFColourGrid::PopupSide(extended), IFColourGrid::PopupSide(extended)),
               wxBORDER_NONE, wxS("button")),
      m_palette(palette),
      m_owner(owner),
      m_index(index),
      m_extended(extended)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void wxColourPopup::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetPen(wxPen(face));
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(0, 0, size.x, size.y);
    // A raised edge, as the button face it stands for.
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(0, 0, size.x, 0);
    dc.DrawLine(0, 0, 0, size.y);
    dc.SetPen(wxPen(wxColour(128, 128, 128)));
    dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
    dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
    if (!m_palette)
        return;
    const int count = IFColourGrid::CellCount(m_extended);
    for (int i = 0; i < count; ++i)
    {
        const IFColourGrid::Rect cell = IFColourGrid::CellRect(i, m_extended);
        const int cx = cell.x;
        const int cy = cell.y;
        // The chosen cell gets a white box reaching 4 pixels beyond the cell on each side. It is
        // outlined black on top and left and white on bottom and right, and drawn first so the
        // cell covers its middle.
        if (i == m_index)
        {
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawRectangle(cx - 4, cy - 4, 24, 24);
            dc.SetPen(*wxWHITE_PEN);
            dc.DrawLine(cx - 4, cy + 19, cx + 20, cy + 19);
            dc.DrawLine(cx + 19, cy - 4, cx + 19, cy + 19);
        }
        const IFRgb rgb = m_extended ? IFPaletteModel::GetRgb(i) : m_palette->GetSlotRgb(i);
        dc.SetBrush(wxBrush(IFPalette::DrawColour(rgb)));
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRectangle(cx, cy, cell.width, cell.height);
    }
}

void wxColourPopup::OnLeftDown(wxMouseEvent& event)
{
    m_index = IFColourGrid::HitIndex(event.GetX(), event.GetY(), m_extended);
    Refresh(false);
    if (m_owner)
        PostColour(m_owner, m_index);
    // Hidden rather than destroyed, so the picker's next click shows this same popup again.
    Hide();
}
