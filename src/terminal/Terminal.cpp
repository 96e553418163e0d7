#include "Terminal.h"

#include <wx/dcbuffer.h>
#include <wx/scrolbar.h>

#include "Preferences.h"

wxBEGIN_EVENT_TABLE(wxTerminal, wxPanel)
    EVT_ERASE_BACKGROUND(wxTerminal::OnEraseBackground)
    EVT_PAINT(wxTerminal::OnPaint)
    EVT_SIZE(wxTerminal::OnSize)
    EVT_MOUSEWHEEL(wxTerminal::OnMouseWheel)
wxEND_EVENT_TABLE()

wxTerminal::wxTerminal(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : m_preferences(std::make_unique<Preferences>())
{
    // The window is made only now: reading the preferences may ask whether to create their
    // file, and that question's event loop would hand a window made before it size and
    // paint events that need the scroll bar and the preferences.
    Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, wxS("panel"));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_scrollBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL,
                                  wxDefaultValidator, wxS("scrollBar"));
    m_scrollBar->SetCanFocus(false);
    SetCanFocus(false);
    // Every scroll action ends in the bar's position; GTK sends changed events only for
    // some of them, so the page follows them all.
    m_scrollBar->Bind(wxEVT_SCROLL_CHANGED, &wxTerminal::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_THUMBTRACK, &wxTerminal::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_LINEUP, &wxTerminal::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_LINEDOWN, &wxTerminal::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_PAGEUP, &wxTerminal::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_PAGEDOWN, &wxTerminal::OnScroll, this);
}

wxTerminal::~wxTerminal() = default;

namespace
{
// What a row of text cannot hold when it is drawn in one call: the toolkit breaks the row
// at LF, Pango at CR, VT, FF, NEL and the line and paragraph separators, and the text ends
// at NUL; other controls draw as nothing or as boxes of another width.
bool BreaksTheRow(wxUniChar c)
{
    const wxUniChar::value_type code = c.GetValue();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

wxString WithPlaceholders(wxString text)
{
    for (wxString::iterator it = text.begin(); it != text.end(); ++it)
        if (BreaksTheRow(*it))
            *it = wxTerminal::kPlaceholder;
    return text;
}
}

wxString wxTerminal::RowText(const std::string& line) const
{
    return WithPlaceholders(m_preferences->BytesToText(line));
}

int wxTerminal::RowsForHeight() const
{
    return (GetClientSize().GetHeight() - kMarginY) / kLineHeight;
}

void wxTerminal::AppendText(std::string_view bytes)
{
    m_screen.AppendText(bytes);
    Repaint();
}

void wxTerminal::Repaint()
{
    m_screen.ShowCursorLine();
    const TerminalScreen::ScrollSettings s = m_screen.Scroll();
    if (s.position != m_scrollBar->GetThumbPosition() || s.range != m_scrollBar->GetRange() ||
        s.thumbSize != m_scrollBar->GetThumbSize())
        UpdateScrollBar();
    Refresh(false);
}

void wxTerminal::UpdateScrollBar()
{
    const TerminalScreen::ScrollSettings s = m_screen.Scroll();
    m_scrollBar->SetScrollbar(s.position, s.thumbSize, s.range, s.pageSize);
}

void wxTerminal::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
}

void wxTerminal::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void wxTerminal::Draw(wxDC& dc)
{
    m_screen.FillVisible();  // the rows come from the size event; a paint never scrolls
    const wxSize client = GetClientSize();
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, client.GetWidth(), client.GetHeight());
    dc.SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    dc.SetTextForeground(*wxBLACK);

    const int rows = m_screen.VisibleRows();
    const int top = m_screen.TopLine();
    for (int i = 0; i < rows; ++i)
    {
        const std::string& line = m_screen.Line(top + i);
        if (!line.empty())
            dc.DrawText(RowText(line), kMarginX, kMarginY + kLineHeight * i);
    }
    // The caret stands after the text of the cursor line, measured on the bytes as stored.
    const std::string& cursorLine = m_screen.Line(m_screen.CursorLine());
    const wxString stored = WithPlaceholders(wxString::From8BitData(cursorLine.data(), cursorLine.size()));
    const int x = kMarginX + dc.GetTextExtent(stored).GetWidth();
    const int y = kMarginY + kLineHeight * (m_screen.CursorLine() - top);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(x, y + 3, x, y + 16);
    dc.DrawLine(x + 1, y + 3, x + 1, y + 16);
}

void wxTerminal::OnSize(wxSizeEvent& WXUNUSED(event))
{
    m_screen.SetVisibleRows(std::max(1, RowsForHeight()));
    const wxSize client = GetClientSize();
    m_scrollBar->SetSize(client.GetWidth() - 21, 0, 20, client.GetHeight());
    UpdateScrollBar();
    Refresh(false);
}

void wxTerminal::OnScroll(wxScrollEvent& event)
{
    if (m_screen.SetTopLine(event.GetPosition()))
        Refresh(false);
}

void wxTerminal::OnMouseWheel(wxMouseEvent& event)
{
    const int delta = event.GetWheelDelta();
    if (delta == 0)
        return;
    const int notches = event.GetWheelRotation() / delta;
    const TerminalScreen::ScrollSettings s = m_screen.Scroll();
    const int position = m_scrollBar->GetThumbPosition() - s.pageSize * notches;
    m_scrollBar->SetThumbPosition(std::max(0, std::min(position, s.range - s.thumbSize)));
    if (m_screen.SetTopLine(m_scrollBar->GetThumbPosition()))
        Refresh(false);
}
