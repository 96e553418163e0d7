/*
 * Draws the IO display's own buttons and builds the panel that links them to the running logic. A
 * button turns a left-click, or a Space or Enter press and release, into wxEVT_BUTTON, which goes
 * up to the panel's OnButton; the panel finds the button by id and asks Logic to force its signal
 * the other way. Signal reports come as wxEVT_SIGNAL_CHANGED and light the buttons found by label,
 * or, while a stepped build is under way, wait in m_unmadeLit until their button is made.
 * AddButtonGroup is the only code that fills both maps.
 */
#include "IOPanel.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "Logic.h"
#include "ProgramEvents.h"

wxIOButton::wxIOButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxControl(parent, id, pos, size, (style & ~wxBORDER_MASK) | wxBORDER_NONE, validator, name)
    , m_alive(true)
    , m_framed((style & wxBORDER_MASK) != wxBORDER_NONE)
{
    SetLabel(label);
    SetBackgroundStyle(wxBG_STYLE_PAINT);  // the face covers every pixel
}

wxBEGIN_EVENT_TABLE(wxIOButton, wxControl)
    EVT_PAINT(wxIOButton::OnPaint)
    EVT_LEFT_DOWN(wxIOButton::OnLeftDown)
    EVT_LEFT_DCLICK(wxIOButton::OnLeftDown)  // a quick second click is a click too
    EVT_LEFT_UP(wxIOButton::OnLeftUp)
    EVT_LEAVE_WINDOW(wxIOButton::OnLeave)
    EVT_KEY_DOWN(wxIOButton::OnKeyDown)
    EVT_KEY_UP(wxIOButton::OnKeyUp)
    EVT_SET_FOCUS(wxIOButton::OnFocus)
    EVT_KILL_FOCUS(wxIOButton::OnFocus)
wxEND_EVENT_TABLE()

wxIOButton::~wxIOButton()
{
    m_alive = false;
}

void wxIOButton::SetLit(bool lit)
{
    if (lit == m_lit)
        return;
    m_lit = lit;
    Refresh(false);
}

bool wxIOButton::SetForegroundColour(const wxColour& colour)
{
    // Calls the wxWindowBase version directly, past the platform window's own override, so only
    // the stored colour changes and the toolkit is not asked to restyle.
    return wxWindowBase::SetForegroundColour(colour);
}

bool wxIOButton::SetBackgroundColour(const wxColour& colour)
{
    return wxWindowBase::SetBackgroundColour(colour);
}

wxVisualAttributes wxIOButton::GetDefaultAttributes() const
{
    // Built on the first call, then shared by every button for the rest of the run.
    static const wxVisualAttributes attributes = [] {
        wxVisualAttributes a;
        a.font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        a.colFg = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
        a.colBg = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        return a;
    }();
    return attributes;
}

void wxIOButton::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    static const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour face = m_lit ? wxColour(255, 255, 0) : GetDefaultAttributes().colBg;
    dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(face));
    // An unframed button outlines its face in the face colour, so no frame shows.
    dc.SetPen(*wxThePenList->FindOrCreatePen(m_framed ? shadow : face));
    dc.DrawRectangle(0, 0, size.x, size.y);
    // The label position is measured once, at the first paint. Example: a 44 by 20 button with a
    // label 18 by 13 pixels draws it at (13, 3).
    if (m_labelAt.x < 0)
    {
        const wxSize text = dc.GetTextExtent(GetLabel());
        m_labelAt = wxPoint((size.x - text.x) / 2, (size.y - text.y) / 2);
    }
    dc.DrawText(GetLabel(), m_labelAt);
    if (HasFocus())
    {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(*wxThePenList->FindOrCreatePen(GetDefaultAttributes().colFg, 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(2, 2, size.x - 4, size.y - 4);
    }
}

void wxIOButton::OnLeftDown(wxMouseEvent& WXUNUSED(event))
{
    m_pressed = true;
}

void wxIOButton::OnLeftUp(wxMouseEvent& event)
{
    // A click needs the press to start on this button and the release to land inside it.
    const bool click = m_pressed && wxRect(GetClientSize()).Contains(event.GetPosition());
    m_pressed = false;
    if (click)
        Click();
}

void wxIOButton::OnLeave(wxMouseEvent& WXUNUSED(event))
{
    // Leaving cancels the press, so dragging out and back in before releasing does not click.
    m_pressed = false;
}

namespace
{
bool ClicksButton(int key)
{
    return key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
}
}  // namespace

void wxIOButton::OnKeyDown(wxKeyEvent& event)
{
    // Taken here, so that the panel never sees Enter as its default action; the repeats of a
    // held key change nothing.
    if (!ClicksButton(event.GetKeyCode()))
        return event.Skip();
    // A key repeat just stores the same code again, so a held key still clicks once, at its
    // release.
    m_keyPressed = event.GetKeyCode();
}

void wxIOButton::OnKeyUp(wxKeyEvent& event)
{
    if (!ClicksButton(event.GetKeyCode()))
        return event.Skip();
    // A key released here clicks only if it was also pressed here, not on another window before
    // the focus moved.
    const bool click = event.GetKeyCode() == m_keyPressed;
    m_keyPressed = 0;
    if (click)
        Click();
}

void wxIOButton::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    // Gaining or losing the focus forgets a key pressed down, and repaints to show or hide the
    // dotted frame.
    m_keyPressed = 0;
    Refresh(false);
}

void wxIOButton::Click()
{
    // ProcessWindowEvent handles the event at once; a command event travels up to the parent,
    // where wxIOPanel::OnButton picks it up.
    wxCommandEvent press(wxEVT_BUTTON, GetId());
    press.SetEventObject(this);
    ProcessWindowEvent(press);
}

wxBEGIN_EVENT_TABLE(wxIOPanel, wxScrolledWindow)
    EVT_COMMAND(wxID_ANY, wxEVT_SIGNAL_CHANGED, wxIOPanel::OnSignalChanged)
    EVT_COMMAND_RANGE(1, 3000, wxEVT_BUTTON, wxIOPanel::OnButton)
wxEND_EVENT_TABLE()

namespace
{
struct Group
{
    // first is both the first label and the first id; left and top are pixels within the scrolled
    // field.
    int first, columns, rows, left, top;
    bool borderless;
};

// The display's groups, in the order they are built.
const Group kGroups[] = {
    {1, 8, 16, 3, 3, false},       {1001, 8, 16, 3, 326, true},   {501, 4, 16, 375, 3, false},
    {1501, 4, 16, 375, 326, true}, {1601, 1, 16, 560, 326, true}, {1617, 1, 16, 604, 326, true},
    {1729, 1, 16, 648, 326, true}, {601, 1, 16, 560, 3, false},   {617, 1, 16, 604, 3, false},
    {729, 1, 16, 648, 3, false},   {2301, 4, 32, 700, 3, false},  {2501, 16, 1, 5, 649, true},
    {2601, 16, 1, 5, 669, true},   {2701, 16, 1, 5, 689, true},   {1301, 16, 1, 5, 709, true},
    {2801, 6, 1, 720, 650, true},  {2901, 2, 32, 886, 3, true},
};
}  // namespace

wxIOPanel::wxIOPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name)
{
}

wxIOPanel::~wxIOPanel()
{
    if (m_logic)
        m_logic->SetIOHandler(nullptr);
    m_logic = nullptr;
}

void wxIOPanel::AddButtonGroup(const wxString& format, int firstLabel, const wxColour& text,
                               const wxColour& background, bool borderless, int firstId, int rows,
                               int columns, int left, int top, int width, int height, int hgap, int vgap)
{
    for (int c = 0; c < columns; ++c)
    {
        for (int r = 0; r < rows; ++r)
        {
            // Buttons are made column by column but numbered along rows. Example: in the group
            // starting at 1 with 8 columns, row 1 column 0 gives n 8, so id and label 9, at (3,
            // 23).
            const int n = r * columns + c;
            const int id = firstId + n;
            const wxString label = wxString::Format(format, firstLabel + n);
            auto* button = new wxIOButton(this, id, label,
                                          wxPoint(left + c * (width + hgap), top + r * (height + vgap)),
                                          wxSize(width, height), borderless ? wxBORDER_NONE : 0);
            button->SetForegroundColour(text);
            button->SetBackgroundColour(background);
            // A state reported before this button existed is applied now and dropped from the
            // waiting list.
            const auto reported = m_unmadeLit.find(label);
            if (reported != m_unmadeLit.end())
            {
                button->SetLit(reported->second);
                m_unmadeLit.erase(reported);
            }
            m_buttonsById[id] = button;
            m_buttonsByLabel[label] = button;
        }
    }
}

void wxIOPanel::AddGroup(size_t index)
{
    const Group& g = kGroups[index];
    // Each button is 44 by 20 pixels with no gap, labelled with its number in black.
    AddButtonGroup(wxS("%u"), g.first, wxColour(0, 0, 0), wxNullColour, g.borderless, g.first, g.rows, g.columns,
                   g.left, g.top, 44, 20, 0, 0);
}

void wxIOPanel::SetScrollArea()
{
    // Every button can be scrolled into view: the field covers 984 by 729 pixels.
    SetScrollRate(56, 56);
    // The widest row ends at 720 + 6 × 44 = 984 and the lowest at 709 + 20 = 729; 3 pixels are
    // added as a margin.
    SetVirtualSize(984 + 3, 729 + 3);
}

void wxIOPanel::BuildLayout()
{
    for (size_t i = 0; i < WXSIZEOF(kGroups); ++i)
        AddGroup(i);
    SetScrollArea();
}

void wxIOPanel::BuildLayoutInSteps()
{
    SetScrollArea();
    m_nextGroup = 0;
    // The scroll area is set first, so scrolling works before any button exists.
    CallAfter(&wxIOPanel::BuildNextGroup);
}

void wxIOPanel::BuildNextGroup()
{
    if (m_nextGroup >= WXSIZEOF(kGroups))
        return;
    // Each call makes one group and queues the next, letting the event loop run between groups.
    AddGroup(m_nextGroup++);
    if (m_nextGroup < WXSIZEOF(kGroups))
    {
        CallAfter(&wxIOPanel::BuildNextGroup);
        return;
    }
    // Only after the last group is the layout complete; a state still waiting then has no button
    // at all.
    m_nextGroup = kNoGroups;
    m_unmadeLit.clear();  // names the display has no button for
}

wxWindow* wxIOPanel::GetInputControl() const
{
    if (m_buttonsById.empty())
        return const_cast<wxIOPanel*>(this);
    // The map is ordered by id, so this is the button with the lowest id.
    return m_buttonsById.begin()->second;
}

wxIOButton* wxIOPanel::FindButton(int id) const
{
    const auto it = m_buttonsById.find(id);
    return it == m_buttonsById.end() ? nullptr : it->second;
}

wxIOButton* wxIOPanel::FindButton(const wxString& label) const
{
    const auto it = m_buttonsByLabel.find(label);
    return it == m_buttonsByLabel.end() ? nullptr : it->second;
}

void wxIOPanel::OnButton(wxCommandEvent& event)
{
    // The thread is its starter's: a page never starts one, nor touches one that ended
    // (its starter detaches the page first).
    if (!m_logic)
        return;
    wxIOButton* button = FindButton(event.GetId());
    if (!button || !button->m_alive)
        return;
    // A lit button forces 0, any other forces 1: the click always asks for the opposite of what is
    // shown.
    m_logic->ForceSignal(button->GetLabel().utf8_string(), button->IsLit() ? 0 : 1);
}

void wxIOPanel::OnSignalChanged(wxCommandEvent& event)
{
    for (const SignalChange& change : Logic::TakeChanges(event))
    {
        const wxString name = wxString::FromUTF8(change.name);
        wxIOButton* button = FindButton(name);
        // A button found but already being destroyed is passed over; an unknown name is kept only
        // while groups are still being made.
        if (button && button->m_alive)
            button->SetLit(change.value == 1);
        else if (!button && !IsLayoutComplete())
            m_unmadeLit[name] = change.value == 1;
    }
}
