#pragma once

#include <cstdint>

#include <wx/window.h>

// One element of the ladder diagram: a contact, coil, line, inverter, edge contact or
// function box (LadderElementType) with its left connector (LadderLink), its operands, its
// live state (drawn in "purple" while active) and, in a tall row, its signal comment above
// the symbol. Black background; 56-pixel cells; boxes span several cells.
//
// A left press posts (queues) one wxEVT_BUTTON to the parent, with the element's id and
// the element as event object, carrying what was clicked at the moment of the press: the
// string is the element's first operand, the int its active flag, the extra long its type.
// A page that rebuilds its elements before handling the event still forces the signal of
// the element that was clicked.
class wxContactButton : public wxWindow
{
public:
    static constexpr int kCell = 56;

    wxContactButton(wxWindow* parent, wxWindowID id, std::uint8_t type, std::uint8_t link,
                    const wxPoint& pos, bool tall);

    // Stores the type and its size in cells (doubled in height when tall); does not resize.
    void SetType(std::uint8_t type);
    // Makes the window show another element, as a new one would (inactive, no texts): the
    // ladder page reuses its windows when it rebuilds its view.
    void Reuse(std::uint8_t type, std::uint8_t link, const wxPoint& pos, bool tall);
    std::uint8_t GetType() const { return m_type; }
    std::uint8_t GetWidthInCells() const { return m_widthCells; }
    std::uint8_t GetHeightInCells() const { return m_heightCells; }
    std::uint8_t GetLink() const { return m_link; }

    // Repaints only when the value changes.
    void SetActive(bool active);
    bool GetActive() const { return m_active; }

    // Store the text without repainting.
    void SetSignalName(wxString text) { m_signalName = std::move(text); }
    void SetComment(wxString text) { m_comment = std::move(text); }
    void SetSecondOperand(wxString text) { m_secondOperand = std::move(text); }
    void SetThirdOperand(wxString text) { m_thirdOperand = std::move(text); }
    wxString GetSignalName() const { return m_signalName; }
    wxString GetComment() const { return m_comment; }
    wxString GetSecondOperand() const { return m_secondOperand; }
    wxString GetThirdOperand() const { return m_thirdOperand; }

    // The comment as it is shown in a tall element: up to three lines, a NUL as its mark.
    static wxArrayString CommentLines(const wxString& comment);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseEnter(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    bool m_active = false;
    bool m_tall = false;
    std::uint8_t m_widthCells = 1;
    std::uint8_t m_heightCells = 1;
    std::uint8_t m_type = 0;
    std::uint8_t m_link = 0;
    wxString m_signalName;
    wxString m_comment;
    wxString m_secondOperand;
    wxString m_thirdOperand;

    wxDECLARE_EVENT_TABLE();
};
