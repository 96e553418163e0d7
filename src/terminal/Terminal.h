#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <wx/panel.h>

#include "TerminalScreen.h"

class Preferences;
class wxDC;
class wxScrollBar;
class wxScrollEvent;

// The terminal page's screen: draws a TerminalScreen (controller bytes, decoded only when
// painted through its own Preferences) in a 10-point fixed-pitch font, 15 pixels a line,
// with a caret after the cursor line's text and a vertical scroll bar over the scroll-back.
// Every line is drawn whole on its own row: a control character kept in a line (a lone CR,
// a NUL, a bell) shows as one placeholder in its own column. It knows nothing of the
// connection.
class wxTerminal : public wxPanel
{
public:
    wxTerminal(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
    ~wxTerminal() override;

    // Writes text at the cursor (line feeds, backspaces; see TerminalScreen) and repaints
    // (Repaint).
    void AppendText(std::string_view bytes);
    // The same without the repaint, for a caller that writes many pieces and then calls
    // Repaint once.
    void Write(std::string_view bytes) { m_screen.AppendText(bytes); }
    // After output: shows the cursor's line, brings the scroll bar up to date and repaints
    // the whole screen.
    void Repaint();
    // The cursor operations of the escape sequences; they do not repaint.
    void CursorLeft(int n) { m_screen.CursorLeft(n); }
    void CursorRight(int n) { m_screen.CursorRight(n); }
    void CursorUp(int n) { m_screen.CursorUp(n); }
    void EraseToEndOfLine() { m_screen.EraseToEndOfLine(); }

    // The keys belong to the page: neither the screen nor its scroll bar takes the focus.
    bool AcceptsFocus() const override { return false; }

    // Shown for each control character of a line.
    static constexpr wxUniChar::value_type kPlaceholder = 0xFFFD;
    // The text that the row of `line` shows: its bytes decoded, each control character
    // replaced by kPlaceholder.
    wxString RowText(const std::string& line) const;
    // Paints the visible rows and the caret into `dc` (the client area's size).
    void Draw(wxDC& dc);

    const TerminalScreen& Screen() const { return m_screen; }
    wxScrollBar* ScrollBar() const { return m_scrollBar; }

private:
    static constexpr int kMarginX = 2;
    static constexpr int kMarginY = 1;
    static constexpr int kLineHeight = 15;

    int RowsForHeight() const;
    void UpdateScrollBar();

    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

    TerminalScreen m_screen;
    wxScrollBar* m_scrollBar = nullptr;
    std::unique_ptr<Preferences> m_preferences;

    wxDECLARE_EVENT_TABLE();
};
