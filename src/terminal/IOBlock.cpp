/*
 * Draws the IO strip from the labels and state strings stored for each group. The setters store
 * their data and ask for a repaint, and each paint rebuilds the whole picture in a buffered DC.
 * Cell colours come from FillFor, label bytes become characters through Latin1, and the mode sets
 * the cell width and the number of legend rows. Erase events are swallowed and the background
 * style is paint-only, so the buffered paint alone fills every pixel.
 */
#include "IOBlock.h"

#include <wx/dcbuffer.h>

wxBEGIN_EVENT_TABLE(wxIOBlock, wxPanel)
    EVT_ERASE_BACKGROUND(wxIOBlock::OnEraseBackground)
    EVT_PAINT(wxIOBlock::OnPaint)
    EVT_SIZE(wxIOBlock::OnSize)
wxEND_EVENT_TABLE()

namespace
{
const wxColour kOrange(255, 165, 0);
const wxColour kLightGrey(211, 211, 211);

// Null for any character that is not one of the six known states, so the caller can keep its
// previous colour.
const wxColour* FillFor(char state)
{
    switch (state)
    {
    case 'x':
    case '0':
        return wxWHITE;
    case 'o':
    case '1':
        return wxYELLOW;
    case 'X':
        return &kLightGrey;
    case 'O':
        return &kOrange;
    default:
        return nullptr;
    }
}

wxString Latin1(const std::string& bytes)
{
    // Each byte becomes the character with the same code.
    return wxString::From8BitData(bytes.data(), bytes.size());
}
}

wxIOBlock::wxIOBlock(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : wxPanel(parent, id, pos, wxSize(-1, 170), wxTAB_TRAVERSAL | wxNO_BORDER, wxS("wxIFPanel"))
{
    // The paint-only background style is what lets OnPaint use wxAutoBufferedPaintDC.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(-1, 170));
    SetCanFocus(false);
}

wxIOBlock::~wxIOBlock() = default;

void wxIOBlock::SetGroupLabels(const std::vector<std::string>& labels, int group)
{
    if (group < 0 || group > 3)
        return;
    m_labels[group] = labels;
    Refresh(false);
}

void wxIOBlock::SetGroupStates(const std::string& states, int group)
{
    if (group < 0 || group > 3)
        return;
    m_states[group] = states;
    Refresh(false);
}

void wxIOBlock::SetMode(int mode)
{
    // No repaint here: the new cell width and legend appear at the next paint.
    if (mode >= 1 && mode <= 5)
        m_mode = mode;
}

void wxIOBlock::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
}

void wxIOBlock::OnSize(wxSizeEvent& event)
{
    m_dirty = true;
    event.Skip();
}

void wxIOBlock::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // Buffered, so the whole strip is drawn every time; the flag keeps its meaning for
    // callers (a full clear), and a buffer always starts clear.
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, client.GetWidth(), client.GetHeight());
    m_dirty = false;

    dc.SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_TELETYPE)));
    dc.SetTextForeground(*wxBLACK);
    // Mode 5 labels carry a letter, so cells are sized for five characters and for four otherwise;
    // w and h add padding around that text.
    const wxSize text = dc.GetTextExtent(m_mode == 5 ? wxS("X0000") : wxS("0000"));
    const int w = text.GetWidth() + 6;
    const int h = text.GetHeight() + 3;

    dc.SetPen(*wxBLACK_PEN);
    int y = 4;
    for (int group = 0; group < 4; ++group)
    {
        const auto& labels = m_labels[group];
        const auto& states = m_states[group];
        // A group without exactly 32 labels and at least 32 states is left blank, but y still
        // advances below, so the other groups keep their places.
        if (labels.size() == 32 && states.size() >= 32)
        {
            const wxColour* fill = wxWHITE;
            for (int c = 0; c < 16; ++c)
                for (int r = 0; r < 2; ++r)
                {
                    // Row 0 holds entries 0-15 and row 1 entries 16-31; columns are walked first,
                    // so a carried fill passes from a column's top cell to its bottom one, then on
                    // to the next column.
                    const int i = 16 * r + c;
                    if (const wxColour* f = FillFor(states[i]))
                        fill = f;  // an unknown state keeps the previous cell's fill
                    dc.SetBrush(wxBrush(*fill));
                    // Steps of w-1 and h-1 make neighbouring cells share one border line.
                    const int x = 4 + (w - 1) * c;
                    const int cy = y + (h - 1) * r;
                    dc.DrawRectangle(x, cy, w, h);
                    dc.DrawText(Latin1(labels[i]), x + 3, cy + 1);
                }
        }
        y += 2 * h + 10;
    }

    struct Legend
    {
        const wxColour* fill;
        const wchar_t* text;
    };
    const Legend legend[] = {{wxWHITE, L"     Off"}, {wxYELLOW, L"      On"},
                             {&kLightGrey, L"Off (Dedicated)"}, {&kOrange, L" On (Dedicated)"}};
    // Mode 4 shows all four colours; every other mode shows only Off and On.
    const int rows = m_mode == 4 ? 4 : 2;
    int ly = 4;
    for (int i = 0; i < rows; ++i)
    {
        dc.SetBrush(wxBrush(*legend[i].fill));
        dc.DrawRectangle(664, ly, 108, h);
        dc.DrawText(wxString(legend[i].text), 667, ly + 1);
        ly += h - 1;
    }
}
