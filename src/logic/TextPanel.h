#pragma once

#include <memory>

#include <wx/panel.h>
#include <wx/textctrl.h>

#include "SignalTextIndex.h"

class Logic;
class Preferences;
class SectionData;
class wxBoxSizer;
class wxGauge;

// The program view of a ".PROGRAM spg()" simulation: the program's logic lines, read-only,
// with every signal number coloured by its signal's live state: red where the contact
// conducts (n while signal n is on, -n while it is off), black otherwise. The running
// SLogic's wxEVT_SIGNAL_CHANGED events recolour the numbers of the signal that changed.
// Lines are decoded with the page's own Preferences ("initial.ini", as the edit page does)
// and none is ever dropped; every line ends with one line feed in the control and in
// m_text alike, so offsets into m_text are positions in the control.
//
// The page never owns the thread: its starter detaches the page (SetLogic(nullptr) and the
// thread's SetViewHandler(nullptr)) before the thread goes; the destructor detaches the page
// from a thread that is still set.
class wxTextPanel : public wxPanel
{
public:
    wxTextPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxS("panel"));
    ~wxTextPanel() override;

    // Shows the lines between the keyword line and the last line (null: shows nothing),
    // then colours every number from 0 to 2999 as if every signal were off (negated
    // numbers red), showing the progress in the gauge, which is then hidden.
    void Load(const SectionData* section);
    void SetLogic(Logic* logic) { m_logic = logic; }
    Logic* GetLogic() const { return m_logic; }

    // The offset of the next whole-number occurrence of `name` at or after `start`, or -1.
    int FindSignal(const wxString& name, int start) const;
    // Colours the occurrences of `name` for the signal being on or off, and those of
    // "-" + name the other way.
    void Highlight(const wxString& name, bool on);

    wxTextCtrl* GetTextCtrl() const { return m_textCtrl; }
    const wxString& GetText() const { return m_text; }

    void OnSignalChanged(wxCommandEvent& event);

private:
    void SetRangeStyle(long start, long end, bool on);

    const SectionData* m_section = nullptr;
    wxTextCtrl* m_textCtrl = nullptr;
    wxString m_text;
    Logic* m_logic = nullptr;
    wxGauge* m_gauge = nullptr;
    wxBoxSizer* m_sizer = nullptr;
    std::unique_ptr<Preferences> m_prefs;
    std::wstring m_chars;  // m_text as characters, searched and indexed
    SignalTextIndex m_index;
    wxTextAttr m_offStyle;
    wxTextAttr m_onStyle;

    wxDECLARE_EVENT_TABLE();
};
