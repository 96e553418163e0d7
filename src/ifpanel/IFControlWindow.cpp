/*
 * Paints one control window and hands its mouse presses to the parent. The event table sends paint
 * to OnPaint, which passes the client size to Draw, and the three mouse events to OnMouse, which
 * posts a copy to the parent in the parent's coordinates. Draw chooses one of three looks: unread,
 * a registered picture for the kind, subkind and state, or the empty look. Pictures and fonts come
 * from the palette, and each overriding setter calls Refresh(false) so that the next paint asks
 * the palette again.
 */
#include "IFControlWindow.h"

#include <wx/dcclient.h>
#include <wx/translation.h>

#include "IFPalette.h"

wxBEGIN_EVENT_TABLE(wxIFControl, wxPanel)
    EVT_PAINT(wxIFControl::OnPaint)
    EVT_LEFT_DOWN(wxIFControl::OnMouse)
    EVT_LEFT_UP(wxIFControl::OnMouse)
    EVT_RIGHT_DOWN(wxIFControl::OnMouse)
wxEND_EVENT_TABLE()

namespace
{
// Matches the colour GetPicture writes for pure green, so green areas of pictures blend with the
// empty look.
const wxColour kEmptyColour(216, 216, 255);
}

// The wxPanel gets the fixed window name "panel"; `name` is kept apart as the cell name drawn in
// the empty and unread looks.
wxIFControl::wxIFControl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, IFPalette* palette,
                         const wxString& name)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, wxS("panel")),
      m_palette(palette),
      m_cellName(name)
{
    // The toolkit then does no background erase of its own and leaves the whole window to Draw.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

// The range test comes before the base call so that an ignored state triggers no repaint.
void wxIFControl::SetStateColour(int state, int slot)
{
    if (state < 0 || state >= GetStateCount())
        return;
    IFControl::SetStateColour(state, slot);
    Refresh(false);
}

void wxIFControl::SetBackColour(int slot)
{
    IFControl::SetBackColour(slot);
    Refresh(false);
}

void wxIFControl::SetTextColour(int slot)
{
    IFControl::SetTextColour(slot);
    Refresh(false);
}

void wxIFControl::NextState()
{
    IFControl::NextState();
    Refresh(false);
}

// Repaints only when the flag really changes, as ShowLanguage sets it on every cell at each
// language switch.
void wxIFControl::SetUnread(bool unread)
{
    if (unread == m_unread)
        return;
    m_unread = unread;
    Refresh(false);
}

void wxIFControl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc, GetClientSize());
}

// The font is h / 8 points and the four caption lines start at multiples of h / 4: for an 80-pixel
// cell, 10 points and rows at 0, 20, 40 and 60.
void wxIFControl::Draw(wxDC& dc, const wxSize& size)
{
    const int w = size.x;
    const int h = size.y;
    const bool preview = m_palette && m_palette->IsPreviewMode();
    if (m_palette)
        dc.SetFont(m_palette->GetCaptionFont(h / 8));
    if (m_unread && m_palette)
    {
        // The file holds a line here that the designer could not read: never show the cell
        // as free, or the user would build over it.
        const wxBitmap* question = m_palette->FindBitmap(IFControlKind::UndefinedControl, 0, 0);
        // The question-mark picture is recoloured with palette slots 0 and 4; the text drawn over
        // it names the cell on its last line.
        if (question && question->IsOk())
            dc.DrawBitmap(m_palette->GetPicture(question, m_palette->GetSlotRgb(0), m_palette->GetSlotRgb(4), w, h),
                          0, 0, true);
        const wxString lines[kIFCaptionLines] = {_("Not read"), wxString(), wxString(), m_cellName};
        DrawCentred(dc, lines, w, h);
        return;
    }
    // No palette or no registered picture for this (kind, subkind, state) leads to the empty look
    // below.
    const wxBitmap* bitmap = m_palette ? m_palette->FindBitmap(GetKind(), GetSubkind(), GetState()) : nullptr;
    if (bitmap)
    {
        // A picture that is registered but not OK still gets its captions, only without the
        // picture underneath.
        if (bitmap->IsOk())
        {
            // The picture takes the colour of the current state, so NextState changes its look.
            const IFRgb state = m_palette->GetSlotRgb(GetStateColour(GetState()));
            const IFRgb back = m_palette->GetSlotRgb(GetBackColour());
            dc.DrawBitmap(m_palette->GetPicture(bitmap, state, back, w, h), 0, 0, true);
        }
        dc.SetTextForeground(IFPalette::DrawColour(m_palette->GetSlotRgb(GetTextColour())));
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        // Captions are drawn left-aligned at x = 0, unlike the centred lines of the empty and
        // unread looks.
        for (int line = 0; line < kIFCaptionLines; ++line)
            dc.DrawText(GetCaption(line), 0, (h / 4) * line);
        return;
    }
    dc.SetPen(wxPen(kEmptyColour));
    dc.SetBrush(wxBrush(kEmptyColour));
    dc.DrawRectangle(0, 0, w, h);
    // In preview mode an empty cell is only filled, with no frame and no text.
    if (preview)
        return;
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(0, 0, w, h);
    const wxString lines[kIFCaptionLines] = {wxString(), _(" Empty "), m_cellName, wxString()};
    DrawCentred(dc, lines, w, h);
}

// Each non-empty line is centred across the width: a 50-pixel text in an 80-pixel cell starts at x
// = 15. Empty lines are skipped but still keep their row.
void wxIFControl::DrawCentred(wxDC& dc, const wxString (&lines)[kIFCaptionLines], int w, int h)
{
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (int line = 0; line < kIFCaptionLines; ++line)
    {
        if (lines[line].empty())
            continue;
        const wxSize extent = dc.GetTextExtent(lines[line]);
        dc.DrawText(lines[line], (w - extent.x) / 2, (h / 4) * line);
    }
}

// A window with no parent drops the press.
void wxIFControl::OnMouse(wxMouseEvent& event)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // The designer does all hit testing, in its own coordinates, after this handler.
    auto* copy = static_cast<wxMouseEvent*>(event.Clone());
    // Adding the window's position moves the point into the parent's frame: a press at (5, 7) in a
    // cell at (200, 20) arrives at (205, 27).
    const wxPoint pos = GetPosition();
    copy->m_x += pos.x;
    copy->m_y += pos.y;
    copy->SetEventObject(parent);
    wxQueueEvent(parent, copy);
}
