#include "LadderPanel.h"

#include <algorithm>

#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ContactButton.h"
#include "Logic.h"
#include "Preferences.h"
#include "ProgramEvents.h"
#include "SectionData.h"
#include "UserPrompt.h"

namespace T = LadderElementType;

wxBEGIN_EVENT_TABLE(wxLadderPanel, wxPanel)
    EVT_COMMAND(wxID_ANY, wxEVT_SIGNAL_CHANGED, wxLadderPanel::OnSignalChanged)
    EVT_BUTTON(wxID_ANY, wxLadderPanel::OnContactClick)
    EVT_COMMAND_SCROLL(wxLadderPanel::kScrollBarId, wxLadderPanel::OnScroll)
    EVT_MOUSEWHEEL(wxLadderPanel::OnMouseWheel)
    EVT_SIZE(wxLadderPanel::OnSize)
wxEND_EVENT_TABLE()

namespace
{
// Normally closed contacts and reset coils show active while their signal is 0.
bool Inverted(int type)
{
    return type == T::STRN || type == T::RST;
}
}  // namespace

wxLadderPanel::wxLadderPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_drawPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, wxS("panel"));
    m_drawPanel->SetBackgroundColour(wxColour(0, 0, 0));
    sizer->Add(m_drawPanel, 1, wxEXPAND, 0);
    m_scrollBar = new wxScrollBar(this, kScrollBarId, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL,
                                  wxDefaultValidator, wxS("scrollBar"));
    sizer->Add(m_scrollBar, 0, wxEXPAND, 0);
    SetSizer(sizer, true);
    sizer->SetSizeHints(this);
    sizer->Layout();
    SetBackgroundColour(wxColour(0, 0, 0));
    // The wheel turned over an element or the empty drawing area scrolls the page.
    m_drawPanel->Bind(wxEVT_MOUSEWHEEL, &wxLadderPanel::OnMouseWheel, this);
    // Reading the preferences may ask whether to create their file; that question's event
    // loop hands this page events, so it is asked only once the page is whole.
    m_prefs = std::make_unique<Preferences>();
}

wxLadderPanel::~wxLadderPanel()
{
    if (m_logic)
        m_logic->SetViewHandler(nullptr);
    m_logic = nullptr;
}

void wxLadderPanel::LoadProgram(const SectionData* program)
{
    m_displayRows.clear();
    if (!program)
    {
        m_program.Load({});
        return;
    }
    const bool complete = m_program.Load(program->m_lines);
    const LadderGrid& grid = m_program.Grid();
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t i = 0; i < grid[r].size(); ++i)
            m_displayRows.emplace_back(static_cast<int>(r), static_cast<int>(i));
    if (!complete)
    {
        UserPrompt::Show(wxString::FromUTF8(m_program.Error()), _("Message"), wxOK | wxICON_ERROR, this);
        return;
    }
    RebuildView();
}

void wxLadderPanel::LoadSignalComments(const SectionData* comments)
{
    if (!comments)
        return;
    m_tallRows = true;
    const std::vector<std::string>& lines = comments->m_lines;
    for (size_t i = 1; i + 1 < lines.size(); ++i)
    {
        const std::string& bytes = lines[i];
        if (bytes.empty() || std::string("XxYyMmCcKkTtVv").find(bytes[0]) == std::string::npos ||
            bytes.compare(0, 5, "CLEAR") == 0)
            continue;
        const wxString line = m_prefs->BytesToText(bytes);
        if (line.length() < 7)
            continue;  // no text after the name and its separator
        wxString text = line.Mid(6);
        text.Trim(true).Trim(false);
        if (text.StartsWith(wxS("\"")))
            text.Remove(0, 1);
        if (text.EndsWith(wxS("\"")))
            text.RemoveLast();
        m_comments[line.Left(5)] = text;
    }
    RebuildView();
}

wxPoint wxLadderPanel::CellPosition(int column, int row) const
{
    return wxPoint(column * 56 + 56, row * RowHeight());
}

wxWindow* wxLadderPanel::GetInputControl() const
{
    return m_scrollBar;
}

void wxLadderPanel::UpdateScrollBar()
{
    m_scrollBar->SetScrollbar(m_topRow, m_visibleRows, m_scrollRange, std::max(m_visibleRows - 1, 1), true);
}

int wxLadderPanel::GetSignalState(const wxString& name) const
{
    const auto it = m_signalStates.find(name);
    return it == m_signalStates.end() ? -1 : it->second;
}

void wxLadderPanel::ApplyState(wxContactButton* element) const
{
    const wxString name = element->GetSignalName().Upper();
    const auto it = name.empty() ? m_signalStates.end() : m_signalStates.find(name);
    const bool inverted = Inverted(element->GetType());
    if (it != m_signalStates.end())
        element->SetActive(inverted ? !it->second : it->second != 0);
    else
        element->SetActive(inverted);
}

void wxLadderPanel::RebuildView()
{
    // The windows of the last view are reused in order (element n keeps the id 6000 + n);
    // making and destroying GTK windows would cost more than the whole rest of a rebuild.
    std::vector<wxContactButton*> spareElements;
    spareElements.swap(m_elements);
    std::vector<wxStaticText*> spareLabels;
    spareLabels.swap(m_rungLabels);
    m_elementsByName.clear();
    m_drawPanel->Freeze();

    m_visibleRows = m_drawPanel->GetClientSize().y / RowHeight();
    const int rows = static_cast<int>(m_displayRows.size());
    // A window grown after scrolling down would show empty rows below the last rung: the
    // top row comes back as far as the scroll range allows.
    m_topRow = std::max(0, std::min(m_topRow, rows + 1 - m_visibleRows));
    const int first = std::max(0, m_topRow - 2);
    const int end = std::min(rows, m_topRow + m_visibleRows);
    const LadderGrid& grid = m_program.Grid();
    for (int d = first; d < end; ++d)
    {
        const int rung = m_displayRows[static_cast<size_t>(d)].first;
        const int row = m_displayRows[static_cast<size_t>(d)].second;
        const int relative = d - m_topRow;
        if (row == 0)
        {
            const wxPoint at = CellPosition(-1, relative) + wxPoint(5, 8);
            const wxString text = wxString::Format(wxS("%05d"), rung);
            wxStaticText* label = nullptr;
            if (m_rungLabels.size() < spareLabels.size())
            {
                label = spareLabels[m_rungLabels.size()];
                label->SetLabel(text);
                label->Move(at);
            }
            else
            {
                label = new wxStaticText(m_drawPanel, wxID_ANY, text, at, wxSize(45, 20), 0, wxS("staticText"));
                label->SetForegroundColour(wxColour(255, 255, 255));
                label->SetFont(wxFont(11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                                      wxS("Courier")));
            }
            m_rungLabels.push_back(label);
        }
        int x = 0;
        for (const LadderCell& cell : grid[static_cast<size_t>(rung)][static_cast<size_t>(row)])
        {
            if (cell.m_type == T::EMPTY)
                continue;
            if (cell.m_type == T::BLANK && cell.m_link == LadderLink::NONE && cell.m_operand1.empty())
            {
                // Draws nothing but the page's black: no window for it.
                ++x;
                continue;
            }
            const auto type = static_cast<std::uint8_t>(cell.m_type);
            const auto link = static_cast<std::uint8_t>(cell.m_link);
            const wxPoint at = CellPosition(x, relative);
            const int id = kFirstElementId + static_cast<int>(m_elements.size());
            wxContactButton* element = nullptr;
            if (m_elements.size() < spareElements.size())
            {
                element = spareElements[m_elements.size()];
                element->Reuse(type, link, at, m_tallRows);
            }
            else
            {
                element = new wxContactButton(m_drawPanel, id, type, link, at, m_tallRows);
                element->Bind(wxEVT_MOUSEWHEEL, &wxLadderPanel::OnMouseWheel, this);
            }
            element->SetSignalName(m_prefs->BytesToText(cell.m_operand1));
            element->SetSecondOperand(m_prefs->BytesToText(cell.m_operand2));
            element->SetThirdOperand(m_prefs->BytesToText(cell.m_operand3));
            x += element->GetWidthInCells();
            m_elements.push_back(element);
            const wxString name = element->GetSignalName().Upper();
            ApplyState(element);
            if (!name.empty())
            {
                m_elementsByName[name].push_back(element);
                const auto comment = m_comments.find(name);
                if (comment != m_comments.end())
                    element->SetComment(comment->second);
            }
            element->Refresh();
        }
    }
    for (size_t i = m_elements.size(); i < spareElements.size(); ++i)
        spareElements[i]->Destroy();
    for (size_t i = m_rungLabels.size(); i < spareLabels.size(); ++i)
        spareLabels[i]->Destroy();
    m_scrollRange = rows + 1;
    UpdateScrollBar();
    m_drawPanel->Thaw();
    m_drawPanel->Refresh();
}

void wxLadderPanel::ScrollToRow(int row)
{
    const int top = std::max(0, std::min(row, m_scrollRange - m_visibleRows));
    if (top == m_topRow)
        return;
    m_topRow = top;
    RebuildView();
}

void wxLadderPanel::OnSignalChanged(wxCommandEvent& event)
{
    for (const SignalChange& change : Logic::TakeChanges(event))
    {
        const wxString name = wxString::FromUTF8(change.name).Upper();
        const std::uint8_t value = change.value == 1 ? 1 : 0;
        m_signalStates[name] = value;
        const auto it = m_elementsByName.find(name);
        if (it == m_elementsByName.end())
            continue;
        for (wxContactButton* element : it->second)
            element->SetActive(Inverted(element->GetType()) ? !value : value != 0);
    }
}

void wxLadderPanel::OnContactClick(wxCommandEvent& event)
{
    // The element may be gone (the view rebuilt since the press): what was clicked
    // travels in the event.
    if (event.GetId() < kFirstElementId)
        return;
    const wxString name = event.GetString();
    if (!m_logic || name.empty())
        return;
    const bool active = event.GetInt() != 0;
    const int value = Inverted(static_cast<int>(event.GetExtraLong())) ? active : !active;
    m_logic->ForceSignal(m_prefs->TextToBytes(name), value);
}

void wxLadderPanel::OnScroll(wxScrollEvent& event)
{
    const int top = event.GetPosition();
    if (top == m_topRow)
        return;
    m_topRow = top;
    RebuildView();
}

void wxLadderPanel::OnMouseWheel(wxMouseEvent& event)
{
    const int delta = event.GetWheelDelta();
    const int steps = delta ? event.GetWheelRotation() / delta : 0;
    // At least one row per notch: a window shorter than two rows would otherwise scroll
    // backwards (page size 0 or less).
    const int page = std::max(m_visibleRows - 1, 1);
    m_scrollBar->SetThumbPosition(m_scrollBar->GetThumbPosition() - steps * page);
    const int top = m_scrollBar->GetThumbPosition();
    if (top != m_topRow)
    {
        m_topRow = top;
        RebuildView();
    }
}

void wxLadderPanel::OnSize(wxSizeEvent& WXUNUSED(event))
{
    // The drawing panel takes its new size first, so that the new rows count at once.
    Layout();
    Refresh();
    const int rows = m_drawPanel->GetClientSize().y / RowHeight();
    if (m_program.Grid().empty() || rows == m_visibleRows || m_rebuildPending)
        return;
    // Windows made during GTK's size allocation ask for another one: the view is rebuilt
    // right after it, and only when the number of rows changed.
    m_rebuildPending = true;
    CallAfter([this]() {
        m_rebuildPending = false;
        RebuildView();
    });
}
