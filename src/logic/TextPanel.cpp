#include "TextPanel.h"

#include <wx/gauge.h>
#include <wx/sizer.h>

#include "Logic.h"
#include "Preferences.h"
#include "ProgramEvents.h"
#include "SectionData.h"

wxBEGIN_EVENT_TABLE(wxTextPanel, wxPanel)
    EVT_COMMAND(wxID_ANY, wxEVT_SIGNAL_CHANGED, wxTextPanel::OnSignalChanged)
wxEND_EVENT_TABLE()

namespace
{
wxFont TextFont()
{
    return wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxS("Courier"));
}

// The whole text has the one font; the styles change only the colour, which GTK applies
// far faster than a style that names a font too.
wxTextAttr Style(const wxColour& colour)
{
    return wxTextAttr(colour);
}

bool AllDigits(const std::wstring& text)
{
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9')
            return false;
    return true;
}
}  // namespace

wxTextPanel::wxTextPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
    , m_prefs(new Preferences())
    , m_offStyle(Style(wxColour(0, 0, 0)))
    , m_onStyle(Style(wxColour(255, 0, 0)))
{
    m_textCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH, wxDefaultValidator, wxS("text"));
    m_textCtrl->SetFont(TextFont());
    m_gauge = new wxGauge(this, wxID_ANY, 3000, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                          wxDefaultValidator, wxS("gauge"));
    m_sizer = new wxBoxSizer(wxVERTICAL);
    m_sizer->Add(m_textCtrl, 1, wxEXPAND, 0);
    m_sizer->Add(m_gauge, 0, wxEXPAND, 0);
    SetSizer(m_sizer);
    m_sizer->SetSizeHints(this);
    m_sizer->Layout();
}

wxTextPanel::~wxTextPanel()
{
    if (m_logic)
        m_logic->SetViewHandler(nullptr);
    m_section = nullptr;
    m_logic = nullptr;
}

void wxTextPanel::Load(const SectionData* section)
{
    m_section = section;
    if (!section || !m_textCtrl)
        return;
    m_textCtrl->Clear();
    m_text.clear();
    m_textCtrl->SetDefaultStyle(m_offStyle);
    const std::vector<std::string>& lines = section->m_lines;
    for (size_t i = 1; i + 1 < lines.size(); ++i)
    {
        m_text += m_prefs->BytesToText(lines[i]);
        m_text += wxS('\n');
    }
    // One insertion: the control lays the text out once.
    m_textCtrl->AppendText(m_text);
    m_chars = m_text.ToStdWstring();
    m_index.Build(m_chars);
    m_textCtrl->SetSelection(0, 0);
    m_textCtrl->ShowPosition(0);

    // Every signal off: the plain numbers stay black, the negated ones turn red.
    for (int n = 0; n < 3000; ++n)
    {
        for (const SignalTextIndex::Range& r : m_index.Negated(std::to_wstring(n)))
            SetRangeStyle(static_cast<long>(r.start), static_cast<long>(r.start + r.length), true);
        if (n % 30 == 0 && m_gauge)
            m_gauge->SetValue(n);
    }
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

void wxTextPanel::SetRangeStyle(long start, long end, bool on)
{
    m_textCtrl->SetStyle(start, end, on ? m_onStyle : m_offStyle);
}

void wxTextPanel::Highlight(const wxString& name, bool on)
{
    const std::wstring digits = name.ToStdWstring();
    if (AllDigits(digits))
    {
        for (const SignalTextIndex::Range& r : m_index.Plain(digits))
            SetRangeStyle(static_cast<long>(r.start), static_cast<long>(r.start + r.length), on);
        for (const SignalTextIndex::Range& r : m_index.Negated(digits))
            SetRangeStyle(static_cast<long>(r.start), static_cast<long>(r.start + r.length), !on);
        return;
    }
    // Names that are no plain number: searched in the text itself.
    const wxString neg = wxS("-") + name;
    for (int p = FindSignal(name, 0); p >= 0; p = FindSignal(name, p + static_cast<int>(name.length())))
        SetRangeStyle(p, p + static_cast<long>(name.length()), on);
    for (int p = FindSignal(neg, 0); p >= 0; p = FindSignal(neg, p + static_cast<int>(neg.length())))
        SetRangeStyle(p, p + static_cast<long>(neg.length()), !on);
}

void wxTextPanel::OnSignalChanged(wxCommandEvent& event)
{
    Highlight(event.GetString(), event.GetInt() == 1);
}
