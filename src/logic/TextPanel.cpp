// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include "TextPanel.h"

#include <wx/gauge.h>
#include <wx/sizer.h>

#include <algorithm>

#include "Logic.h"
#include "LogicEngine.h"
#include "Preferences.h"
#include "ProgramEvents.h"
#include "SectionData.h"

wxBEGIN_EVENT_TABLE(wxTextPanel, wxPanel)
    EVT_COMMAND(wxID_ANY, wxEVT_SIGNAL_CHANGED, wxTextPanel::OnSignalChanged)
    EVT_IDLE(wxTextPanel::OnIdle)
wxEND_EVENT_TABLE()

namespace
{
wxFont TextFont()
{
    return wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxS("Courier"));
}

// The control's two styles: the same font, black or red.
constexpr int kOffStyle = 0;
constexpr int kOnStyle = 1;

// Signals below this number are off before the first report; higher ones show no state.
constexpr long kFirstColoured = 3000;

size_t Utf8Length(const wchar_t* chars, size_t count)
{
    size_t bytes = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const auto c = static_cast<std::uint32_t>(chars[i]);
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    return bytes;
}
}  // namespace

wxTextPanel::wxTextPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    m_textCtrl = new wxStyledTextCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxS("text"));
    m_textCtrl->SetCodePage(wxSTC_CP_UTF8);
    m_textCtrl->SetMarginWidth(1, 0);
    // A horizontal scroll bar only for lines wider than the window, as they are shown.
    m_textCtrl->SetScrollWidth(1);
    m_textCtrl->SetScrollWidthTracking(true);
    m_textCtrl->SetUndoCollection(false);
    // The page alone styles the text: no lexer of the control's own touches it.
    m_textCtrl->SetLexer(wxSTC_LEX_CONTAINER);
    m_textCtrl->StyleSetFont(wxSTC_STYLE_DEFAULT, TextFont());
    m_textCtrl->StyleSetForeground(wxSTC_STYLE_DEFAULT, wxColour(0, 0, 0));
    m_textCtrl->StyleClearAll();
    m_textCtrl->StyleSetForeground(kOnStyle, wxColour(255, 0, 0));
    m_textCtrl->SetReadOnly(true);
    // Nothing can be typed here: Tab moves the focus on, as it does from any read-only text.
    m_textCtrl->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const bool tab = event.GetKeyCode() == WXK_TAB &&
                         (event.GetModifiers() == wxMOD_NONE || event.GetModifiers() == wxMOD_SHIFT);
        if (!tab)
            return event.Skip();
        m_textCtrl->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    });
    m_gauge = new wxGauge(this, wxID_ANY, 3000, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                          wxDefaultValidator, wxS("gauge"));
    m_sizer = new wxBoxSizer(wxVERTICAL);
    m_sizer->Add(m_textCtrl, 1, wxEXPAND, 0);
    m_sizer->Add(m_gauge, 0, wxEXPAND, 0);
    SetSizer(m_sizer);
    m_sizer->SetSizeHints(this);
    m_sizer->Layout();
    // Reading the preferences may ask whether to create their file; that question's event
    // loop hands this page events, so it is asked only once the page is whole.
    m_prefs = std::make_unique<Preferences>();
}

wxTextPanel::~wxTextPanel()
{
    if (m_logic)
        m_logic->SetViewHandler(nullptr);
    m_section = nullptr;
    m_logic = nullptr;
}

wxWindow* wxTextPanel::GetInputControl() const
{
    return m_textCtrl;
}

void wxTextPanel::Load(const SectionData* section)
{
    m_section = section;
    if (!section || !m_textCtrl)
        return;
    m_text.clear();
    const std::vector<std::string>& lines = section->m_lines;
    for (size_t i = 1; i + 1 < lines.size(); ++i)
    {
        m_text += m_prefs->BytesToText(lines[i]);
        m_text += wxS('\n');
    }
    const wxScopedCharBuffer bytes = m_text.utf8_str();
    m_textCtrl->SetReadOnly(false);
    m_textCtrl->ClearAll();
    m_textCtrl->AddTextRaw(bytes.data(), static_cast<int>(bytes.length()));
    m_textCtrl->SetReadOnly(true);
    // All of it black at first.
    m_textCtrl->StartStyling(0);
    m_textCtrl->SetStyling(m_textCtrl->GetLength(), kOffStyle);
    m_chars = m_text.ToStdWstring();
    m_index.Build(m_chars);
    m_lineStarts.assign(1, 0);
    m_lineBytes.assign(1, 0);
    long bytesBefore = 0;
    for (size_t i = 0; i < m_chars.size(); ++i)
    {
        bytesBefore += static_cast<long>(Utf8Length(&m_chars[i], 1));
        if (m_chars[i] == L'\n')
        {
            m_lineStarts.push_back(static_cast<long>(i + 1));
            m_lineBytes.push_back(bytesBefore);
        }
    }
    if (m_lineStarts.back() != static_cast<long>(m_chars.size()))
    {
        m_lineStarts.push_back(static_cast<long>(m_chars.size()));
        m_lineBytes.push_back(bytesBefore);
    }
    m_textCtrl->GotoPos(0);

    // Every signal off: the plain numbers stay black, the negated ones turn red; coloured
    // where they are seen, as every later change is, so that a long program starts as fast
    // as a short one.
    m_states.assign(static_cast<size_t>(LogicEngine::BitCount), -1);
    std::fill(m_states.begin(), m_states.begin() + kFirstColoured, 0);
    m_red.assign(m_index.Occurrences().size(), 0);
    m_restyledLines = {-1, -1};
    RestyleVisible();
    if (m_gauge)
        m_gauge->SetValue(m_gauge->GetRange());
    if (m_gauge && m_sizer)
    {
        m_gauge->Hide();
        m_sizer->Detach(m_gauge);
        m_sizer->Layout();
    }
}

int wxTextPanel::FindSignal(const wxString& name, int start) const
{
    return static_cast<int>(
        SignalTextIndex::Find(m_chars, name.ToStdWstring(), start < 0 ? 0 : static_cast<size_t>(start)));
}

long wxTextPanel::TextPosition(size_t offset) const
{
    if (offset >= m_chars.size() || m_lineStarts.size() < 2)
        return m_textCtrl->GetLength();
    const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end() - 1, static_cast<long>(offset));
    const long line = static_cast<long>(it - m_lineStarts.begin()) - 1;
    const size_t lineStart = static_cast<size_t>(m_lineStarts[static_cast<size_t>(line)]);
    return m_lineBytes[static_cast<size_t>(line)] +
           static_cast<long>(Utf8Length(m_chars.data() + lineStart, offset - lineStart));
}

void wxTextPanel::SetRangeStyle(long start, long end, bool on)
{
    const long from = TextPosition(static_cast<size_t>(start));
    m_textCtrl->StartStyling(static_cast<int>(from));
    m_textCtrl->SetStyling(static_cast<int>(TextPosition(static_cast<size_t>(end)) - from),
                           on ? kOnStyle : kOffStyle);
}

bool wxTextPanel::ShowsRed(const SignalTextIndex::Occurrence& occurrence) const
{
    if (occurrence.number < 0 || occurrence.number >= static_cast<long>(m_states.size()))
        return false;
    const int state = m_states[static_cast<size_t>(occurrence.number)];
    return state >= 0 && (state == 1) != occurrence.negated;
}

bool wxTextPanel::SetState(const std::string& name, bool on)
{
    const long number = SignalTextIndex::Number(name);
    if (number < 0 || static_cast<size_t>(number) >= m_states.size())
        return false;
    m_states[static_cast<size_t>(number)] = on ? 1 : 0;
    return true;
}

void wxTextPanel::Highlight(const wxString& name, bool on)
{
    if (SetState(name.utf8_string(), on))
        RestyleVisible();
    else
        HighlightEverywhere(name, on);
}

void wxTextPanel::HighlightEverywhere(const wxString& name, bool on)
{
    // Such a name is coloured once, wherever it stands; the kept states never cover it.
    const wxString neg = wxS("-") + name;
    for (int p = FindSignal(name, 0); p >= 0; p = FindSignal(name, p + static_cast<int>(name.length())))
        SetRangeStyle(p, p + static_cast<long>(name.length()), on);
    for (int p = FindSignal(neg, 0); p >= 0; p = FindSignal(neg, p + static_cast<int>(neg.length())))
        SetRangeStyle(p, p + static_cast<long>(neg.length()), !on);
}

std::pair<long, long> wxTextPanel::VisibleLines() const
{
    if (!m_textCtrl || m_lineStarts.size() < 2)
        return {-1, -1};
    // The control's lines are never wrapped or folded, but it also ends one at a lone CR,
    // which is part of a line here: its lines on screen are mapped through their bytes.
    const int top = m_textCtrl->GetFirstVisibleLine();
    auto lineAt = [this](int controlLine) {
        const long at = m_textCtrl->PositionFromLine(std::max(controlLine, 0));
        const auto it = std::upper_bound(m_lineBytes.begin(), m_lineBytes.end() - 1, at);
        return std::max(static_cast<long>(it - m_lineBytes.begin()) - 1, 0L);
    };
    const long last = static_cast<long>(m_lineStarts.size()) - 2;
    const long first = std::min(lineAt(top), last);
    const int bottom = std::min(top + std::max(m_textCtrl->LinesOnScreen(), 1), m_textCtrl->GetLineCount() - 1);
    return {first, std::min(std::max(lineAt(bottom), first), last)};
}

void wxTextPanel::RestyleVisible()
{
    if (!m_textCtrl || m_lineStarts.size() < 2 || !m_textCtrl->IsShownOnScreen())
    {
        m_restylePending = true;
        return;
    }
    m_restylePending = false;
    m_restyledLines = VisibleLines();
    // A screenful above and below as well: what scrolls into view is already right.
    const long shown = m_restyledLines.second - m_restyledLines.first + 1;
    const long lastLine = static_cast<long>(m_lineStarts.size()) - 2;
    const long from = std::max(m_restyledLines.first - shown, 0L);
    const long to = std::min(m_restyledLines.second + shown, lastLine);
    const size_t begin = static_cast<size_t>(m_lineStarts[static_cast<size_t>(from)]);
    const size_t end = static_cast<size_t>(m_lineStarts[static_cast<size_t>(to) + 1]);
    const std::vector<SignalTextIndex::Occurrence>& all = m_index.Occurrences();
    auto it = std::lower_bound(all.begin(), all.end(), begin,
                               [](const SignalTextIndex::Occurrence& o, size_t at) { return o.start < at; });
    for (; it != all.end() && it->start < end; ++it)
    {
        if (it->number < 0 || it->number >= static_cast<long>(m_states.size()))
            continue;
        const size_t i = static_cast<size_t>(it - all.begin());
        const bool red = ShowsRed(*it);
        if (red == (m_red[i] != 0))
            continue;
        SetRangeStyle(static_cast<long>(it->start), static_cast<long>(it->start + it->length), red);
        m_red[i] = red ? 1 : 0;
    }
}

void wxTextPanel::OnSignalChanged(wxCommandEvent& event)
{
    bool kept = false;
    for (const SignalChange& change : Logic::TakeChanges(event))
    {
        if (SetState(change.name, change.value == 1))
            kept = true;
        else
            HighlightEverywhere(wxString::FromUTF8(change.name), change.value == 1);
    }
    if (kept)
        RestyleVisible();
}

void wxTextPanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // The text scrolls and the page is shown without telling the page: what came into view
    // is restyled at the next idle time.
    if (m_lineStarts.size() < 2 || !m_textCtrl->IsShownOnScreen())
        return;
    if (m_restylePending || VisibleLines() != m_restyledLines)
        RestyleVisible();
}
