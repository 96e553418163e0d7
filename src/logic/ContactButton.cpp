/*
 * Sizes, paints and reports clicks on one ladder-diagram element window. SetType turns the element
 * type into a size in cells, which the constructor and Reuse then apply to the window. OnPaint
 * draws everything from the stored type, link, active flag and texts, so text set through the
 * setters shows only at the next repaint. Drawing works in rows one cell high, or two when tall,
 * and in a tall element the symbol row starts one cell down so the comment lines fit above it.
 */
#include "ContactButton.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "LadderProgram.h"
#include "ShownText.h"

namespace T = LadderElementType;

wxBEGIN_EVENT_TABLE(wxContactButton, wxWindow)
    EVT_PAINT(wxContactButton::OnPaint)
    EVT_SIZE(wxContactButton::OnSize)
    EVT_ENTER_WINDOW(wxContactButton::OnMouseEnter)
    EVT_LEAVE_WINDOW(wxContactButton::OnMouseLeave)
    EVT_LEFT_DOWN(wxContactButton::OnLeftDown)
wxEND_EVENT_TABLE()

wxContactButton::wxContactButton(wxWindow* parent, wxWindowID id, std::uint8_t type, std::uint8_t link,
                                 const wxPoint& pos, bool tall)
    : wxWindow(parent, id, pos, wxSize(kCell, kCell), 0, wxS("panel"))
    , m_tall(tall)
    , m_link(link)
{
    // SetType must come first: it fills m_widthCells and m_heightCells, from which the real size
    // is computed (the base window is made one cell square).
    SetType(type);
    SetSize(m_widthCells * kCell, m_heightCells * kCell);
}

void wxContactButton::SetType(std::uint8_t type)
{
    m_type = type;
    int w = 1;
    int h = 1;
    // Types not listed stay one cell by one. Example: CNTH in a tall row gives 3 by 6 cells, which
    // the constructor sizes to 168 by 336 pixels.
    switch (type)
    {
    case T::TMR: case T::MOVE: case T::WMOVE: case T::MOV: case T::WMOV: case T::MOVR:
    case T::WMOVR: case T::WBCD: case T::WBIN: case T::WUP: case T::WDOWN: case T::WBRST:
    case T::CMPEQ: case T::CMPNEQ: case T::CMPGT: case T::CMPGE: case T::CMPST: case T::CMPSE:
        w = 3;
        break;
    case T::USC: case T::FLK: case T::START:
        w = 2;
        break;
    case T::CNTH:
        w = 3, h = 3;
        break;
    case T::TMRS: case T::WBSRL:
        w = 3, h = 2;
        break;
    case T::WBMOV:
        w = 4;
        break;
    default:
        break;
    }
    m_widthCells = static_cast<std::uint8_t>(w);
    // Only the height doubles when tall, since the comment lines are drawn above the symbol.
    m_heightCells = static_cast<std::uint8_t>(m_tall ? 2 * h : h);
}

void wxContactButton::Reuse(std::uint8_t type, std::uint8_t link, const wxPoint& pos, bool tall)
{
    // Every field a new element starts with is reset, so nothing of the element this window showed
    // before survives.
    m_active = false;
    m_tall = tall;
    m_link = link;
    m_signalName.clear();
    m_comment.clear();
    m_secondOperand.clear();
    m_thirdOperand.clear();
    SetType(type);
    // Position and size are set in one call, and Refresh is called directly because a move to the
    // same size need not raise a size event.
    SetSize(pos.x, pos.y, m_widthCells * kCell, m_heightCells * kCell);
    Refresh();
}

void wxContactButton::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Refresh(true) erases the background as well, so the whole element is redrawn in the new
    // colour.
    Refresh(true);
}

wxArrayString wxContactButton::CommentLines(const wxString& comment)
{
    wxArrayString lines;
    // Characters 0 to 4 make the first line, the second starts at index 6 (six characters when the
    // comment is longer than 12, otherwise the rest) and the third is six from index 12. Example:
    // a 15-character comment gives indexes 0–4, 6–11 and 12–14; a 9-character one gives 0–4 and
    // 6–8; nothing past index 17 is shown.
    const size_t n = comment.length();
    if (n == 0)
        return lines;
    // Drawn text ends at a NUL: each line shows the NUL's mark.
    lines.Add(ShowNul(comment.Mid(0, 5)));
    if (n > 6)
        lines.Add(ShowNul(comment.Mid(6, n > 12 ? 6 : wxString::npos)));
    if (n > 12)
        lines.Add(ShowNul(comment.Mid(12, 6)));
    return lines;
}

namespace
{
wxString BoxName(int type)
{
    // names and types are parallel arrays, so each title must stay at the same index as its type.
    // The empty result for any other type is what OnPaint uses to tell these plain boxes from the
    // rest.
    static const char* const names[] = {"TMR",  "TMRS", "MOVE",  "WMOVE", "MOV", "WMOV",  "MOVR",
                                     "WMOVR", "WBCD", "WBIN", "WBSRL", "WUP", "WDOWN", "WBRST"};
    static const int types[] = {T::TMR,  T::TMRS, T::MOVE,  T::WMOVE, T::MOV, T::WMOV,  T::MOVR,
                                T::WMOVR, T::WBCD, T::WBIN, T::WBSRL, T::WUP, T::WDOWN, T::WBRST};
    for (size_t i = 0; i < sizeof(types) / sizeof(types[0]); ++i)
        if (types[i] == type)
            return wxString::FromAscii(names[i]);
    return wxString();
}
}  // namespace

void wxContactButton::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const int W = size.x;
    const int H = size.y;
    // R is the height of one row, Y0 the top of the symbol row and Y1, Y2 the tops of a box's
    // second and third rows. Example: a tall CNTH has R 112, Y0 56, Y1 168 and Y2 280, all inside
    // its 336-pixel height.
    const int R = m_tall ? 2 * kCell : kCell;
    const int Y0 = m_tall ? kCell : 0;
    const int Y1 = Y0 + R;
    const int Y2 = Y1 + R;

    const wxColour background(0, 0, 0);
    const wxColour text(255, 255, 255);
    const wxColour element = m_active ? wxColour(wxS("purple")) : wxColour(255, 255, 255);
    const wxColour connector(255, 255, 255);
    const wxPen elementPen(element, 1, wxPENSTYLE_SOLID);
    const wxPen connectorPen(connector, 1, wxPENSTYLE_SOLID);

    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(background));
    // The whole client area is cleared to black first, since every shape below is drawn as lines
    // over it.
    dc.DrawRectangle(0, 0, W, H);
    dc.SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxS("Courier")));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    auto line = [&dc](int x1, int y1, int x2, int y2) { dc.DrawLine(x1, y1, x2, y2); };
    auto label = [&dc, &text](const wxString& s, int x, int y) {
        dc.SetTextForeground(text);
        dc.DrawText(s, x, y);
    };
    // Centres the text across the whole element width, just under the top of the symbol row.
    auto centred = [&](const wxString& s) { label(s, (W - dc.GetTextExtent(s).x) / 2, Y0 + 2); };

    // Comment lines above the symbol in a tall element.
    if (m_tall && !m_comment.empty())
    {
        const wxArrayString lines = CommentLines(m_comment);
        dc.SetTextForeground(wxColour(wxS("cyan")));
        const wxFont font = dc.GetFont();
        for (size_t i = 0; i < lines.size(); ++i)
        {
            // A line fits the element, unless a NUL's mark made it longer: that one is
            // drawn smaller, so that it still shows whole.
            const int width = dc.GetTextExtent(lines[i]).x;
            // Example: with W 56, a line measuring 60 pixels at 10 points is drawn at 10 × 51 / 60
            // = 8.5 points; the size never goes below 4.
            if (width > W - 5)
            {
                wxFont smaller = font;
                smaller.SetFractionalPointSize(std::max(4.0, font.GetFractionalPointSize() * (W - 5) / width));
                dc.SetFont(smaller);
            }
            // Lines sit 14 pixels apart ending just above the symbol row: with Y0 56 they start at
            // 12, 26 and 40.
            dc.DrawText(lines[i], 4, Y0 - 44 + 14 * static_cast<int>(i));
            dc.SetFont(font);
        }
    }
    const int t = m_type;
    if (t == T::STR || t == T::STRN || t == T::OUT || t == T::SET || t == T::RST)
        centred(m_signalName);

    // The shape.
    dc.SetPen(elementPen);
    // Every shape is drawn on the wire height Y0 + 36, so elements in one row join up.
    if (t == T::LINE || t == T::NOT)
        line(0, Y0 + 36, W, Y0 + 36);
    else if (t == T::STR || t == T::STRN || t == T::PTS || t == T::NTS)
    {
        line(0, Y0 + 36, 20, Y0 + 36);
        line(38, Y0 + 36, W, Y0 + 36);
        line(21, Y0 + 23, 21, Y0 + 48);
        line(37, Y0 + 23, 37, Y0 + 48);
    }
    else if (t == T::OUT || t == T::SET || t == T::RST)
    {
        // The circle is filled with the background brush, and the wire stops at 17 and 41, the
        // circle's edges (29 ∓ 12), so no wire shows through the coil.
        dc.SetBrush(wxBrush(background));
        dc.DrawCircle(29, Y0 + 36, 12);
        line(0, Y0 + 36, 17, Y0 + 36);
        line(41, Y0 + 36, W, Y0 + 36);
        dc.SetPen(connectorPen);
        line(W - 1, Y0 + 23, W - 1, Y0 + 48);
    }

    // The connector at the left edge.
    dc.SetPen(connectorPen);
    // RAIL draws a short mark at the symbol, THROUGH the full height, END from the top down to the
    // wire and BEGIN from the wire down, so vertical links between rows meet.
    switch (m_link)
    {
    case LadderLink::RAIL: line(0, Y0 + 23, 0, Y0 + 48); break;
    case LadderLink::THROUGH: line(0, 0, 0, H); break;
    case LadderLink::END: line(0, 0, 0, Y0 + 36); break;
    case LadderLink::BEGIN: line(0, Y0 + 36, 0, H); break;
    default: break;
    }

    // The shape's extras.
    dc.SetPen(elementPen);
    auto stub = [&](int y) { line(0, y + 36, 4, y + 36); };
    auto shortBracket = [&]() {
        line(4, Y0 + 25, 4, Y0 + 48);
        line(4, Y0 + 25, 7, Y0 + 25);
        line(4, Y0 + 47, 7, Y0 + 47);
    };
    auto rightBracket = [&](int x) {
        line(x - 2, Y0 + 25, x, Y0 + 25);
        line(x, Y0 + 25, x, Y0 + 48);
        line(x - 2, Y0 + 47, x, Y0 + 47);
    };
    if (t == T::NOT)
        line(20, Y0 + 45, 38, Y0 + 27);
    else if (t == T::STRN)
    {
        line(15, Y0 + 48, 20, Y0 + 36);
        line(38, Y0 + 36, 44, Y0 + 23);
    }
    else if (t == T::PTS || t == T::NTS)
    {
        centred(t == T::PTS ? wxS("PTS") : wxS("NTS"));
        line(29, Y0 + 23, 29, Y0 + 50);
        if (t == T::PTS)
        {
            line(26, Y0 + 26, 29, Y0 + 23);
            line(29, Y0 + 23, 33, Y0 + 27);
        }
        else
        {
            line(26, Y0 + 46, 29, Y0 + 49);
            line(29, Y0 + 49, 33, Y0 + 45);
        }
    }
    else if (t == T::SET || t == T::RST)
        label(t == T::SET ? wxS("S") : wxS("R"), 24, Y0 + 28);
    else if (t == T::START || t == T::FLK || t == T::USC)
    {
        stub(Y0);
        shortBracket();
        label(t == T::START ? wxS("START") : t == T::FLK ? wxS("FLK") : wxS("USC"), 10, Y0 + 28);
        if (t == T::FLK)
            label(m_signalName, 56, Y0 + 28);
        if (t == T::USC)
        {
            label(m_signalName, 50, Y0 + 28);
            label(m_secondOperand, 70, Y0 + 28);
            label(m_thirdOperand, 90, Y0 + 28);
        }
        rightBracket(110);
    }
    else if (!BoxName(t).empty())
    {
        stub(Y0);
        if (t == T::TMRS || t == T::WBSRL)
        {
            stub(Y1);
            label(t == T::TMRS ? wxS("R") : wxS("T"), 10, Y1 + 28);
        }
        line(4, Y0 + 25, 4, H - 8);
        line(4, Y0 + 25, 7, Y0 + 25);
        line(4, H - 9, 7, H - 9);
        label(BoxName(t), 10, Y0 + 28);
        // The longer WUP and WDOWN titles push both operands further right.
        const bool wide = t == T::WUP || t == T::WDOWN;
        label(m_signalName, wide ? 71 : 59, Y0 + 28);
        label(m_secondOperand, wide ? 132 : 112, Y0 + 28);
        line(W - 4, Y0 + 25, W - 2, Y0 + 25);
        line(W - 2, Y0 + 25, W - 2, H - 8);
        line(W - 4, H - 9, W - 2, H - 9);
    }
    else if (t == T::CNTH)
    {
        line(4, Y0 + 25, 4, H - 8);
        line(4, Y0 + 25, 7, Y0 + 25);
        line(4, H - 8, 7, H - 8);
        stub(Y0);
        stub(Y1);
        stub(Y2);
        label(wxS("CNT"), 10, Y0 + 28);
        label(m_signalName, 66, Y0 + 28);
        label(m_secondOperand, 122, Y0 + 28);
        label(wxS("U/D"), 10, Y1 + 28);
        label(wxS("R"), 10, Y2 + 28);
        line(W - 4, Y0 + 25, W - 6, Y0 + 25);
        line(W - 4, Y0 + 25, W - 4, H - 8);
        line(W - 4, H - 9, W - 6, H - 9);
    }
    else if (t == T::WBMOV)
    {
        stub(Y0);
        shortBracket();
        label(wxS("WBMOV"), 10, Y0 + 28);
        label(m_signalName, 71, Y0 + 28);
        label(m_secondOperand, 127, Y0 + 28);
        label(m_thirdOperand, 183, Y0 + 28);
        rightBracket(222);
    }
    else if (t >= T::CMPEQ && t <= T::CMPSE)
    {
        // Indexed by the offset from CMPEQ, so the six compare types must follow CMPEQ in this
        // order.
        static const char* const relations[] = {"=", "<>", ">", ">=", "<", "<="};
        stub(Y0);
        shortBracket();
        label(wxString::FromAscii(relations[t - T::CMPEQ]), 10, Y0 + 28);
        label(m_signalName, 56, Y0 + 28);
        label(m_secondOperand, 112, Y0 + 28);
        line(W - 4, Y0 + 25, W - 2, Y0 + 25);
        line(W - 2, Y0 + 25, W - 2, Y0 + 48);
        line(W - 4, Y0 + 47, W - 2, Y0 + 47);
    }
    // Deselects the font, pen and brush from the DC before it is destroyed.
    dc.SetFont(wxNullFont);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void wxContactButton::OnSize(wxSizeEvent& WXUNUSED(event))
{
    Refresh();
}

void wxContactButton::OnMouseEnter(wxMouseEvent& WXUNUSED(event))
{
    // Entering and leaving only repaint, from the same state as before.
    Refresh();
}

void wxContactButton::OnMouseLeave(wxMouseEvent& WXUNUSED(event))
{
    Refresh();
}

void wxContactButton::OnLeftDown(wxMouseEvent& event)
{
    // Only a plain left press posts, and only when there is a parent to receive it.
    if (!event.LeftDown() || event.LeftDClick() || !GetParent())
        return;
    // wxQueueEvent takes the heap event and delivers it later from the parent's queue, so every
    // value it needs is copied in now.
    auto* click = new wxCommandEvent(wxEVT_BUTTON, GetId());
    click->SetEventObject(this);
    click->SetString(m_signalName);
    click->SetInt(m_active ? 1 : 0);
    click->SetExtraLong(m_type);
    wxQueueEvent(GetParent(), click);
}
