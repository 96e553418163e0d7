#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/panel.h>

#include "PageInput.h"
#include "SignalTextIndex.h"

class Logic;
class Preferences;
class SectionData;
class wxBoxSizer;
class wxGauge;
class wxStyledTextCtrl;

// The program view of a ".PROGRAM spg()" simulation: the program's logic lines, read-only,
// with every signal number coloured by its signal's live state: red where the contact
// conducts (n while signal n is on, -n while it is off), black otherwise. The running
// SLogic's change notices bring the latest state of every signal that changed.
// Lines are decoded with the page's own Preferences ("initial.ini", as the edit page does)
// and none is ever dropped; every line ends with one line feed in the control and in
// m_text alike. Offsets into m_text count characters, and a lone CR stays inside its line;
// the control counts UTF-8 bytes and ends a line at a lone CR too, so positions and lines
// are converted through the bytes (TextPosition, VisibleLines).
//
// The text is a Scintilla control, which lays out only the lines it shows: a GTK text view
// lays out the whole program at once, ahead of every event waiting for the window, which
// held the window for a tenth of a second after Simulate with a program of 5,000 lines.
//
// The page keeps the state of every signal and the colour each number shows; it restyles
// only the numbers on screen (and a screenful above and below) whose colour differs from
// what their signal says, after each batch of changes and when the text scrolls or the
// page is shown. Its cost per scan follows the size of the window, not the number of
// changes or the length of the program.
//
// The page never owns the thread: its starter detaches the page (SetLogic(nullptr) and the
// thread's SetViewHandler(nullptr)) before the thread goes; the destructor detaches the page
// from a thread that is still set.
class wxTextPanel : public wxPanel, public PageInput
{
public:
    wxTextPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxS("panel"));
    ~wxTextPanel() override;

    // Shows the lines between the keyword line and the last line (null: shows nothing),
    // with every number from 0 to 2999 coloured as if every signal were off (negated
    // numbers red; on screen at once, the rest as it comes into view), then hides the
    // gauge.
    void Load(const SectionData* section);
    void SetLogic(Logic* logic) { m_logic = logic; }
    Logic* GetLogic() const { return m_logic; }

    // The offset of the next whole-number occurrence of `name` at or after `start`, or -1.
    int FindSignal(const wxString& name, int start) const;
    // Signal `name` is now on or off: its numbers show red while on, its negated numbers
    // while off. Numbers of the signals the simulation reports are recoloured where they
    // are visible (the rest when they come into view); any other name is searched in the
    // whole text and coloured at once.
    void Highlight(const wxString& name, bool on);
    // Restyles the visible numbers whose colour differs from their signal's state.
    void RestyleVisible();
    // The first and last line shown in the text, counted from 0.
    std::pair<long, long> VisibleLines() const;

    wxStyledTextCtrl* GetTextCtrl() const { return m_textCtrl; }
    // The program's text takes the page's keys.
    wxWindow* GetInputControl() const override;
    const wxString& GetText() const { return m_text; }

    void OnSignalChanged(wxCommandEvent& event);

private:
    // The control's position of the character at `offset` in m_text (the text's length
    // for an offset past its end).
    long TextPosition(size_t offset) const;
    void SetRangeStyle(long start, long end, bool on);
    // Records the state of a signal by name; false for a name that is no signal number
    // the page keeps a state for.
    bool SetState(const std::string& name, bool on);
    // Colours every occurrence of a name that has no kept state, in the whole text.
    void HighlightEverywhere(const wxString& name, bool on);
    bool ShowsRed(const SignalTextIndex::Occurrence& occurrence) const;
    void OnIdle(wxIdleEvent& event);

    const SectionData* m_section = nullptr;
    wxStyledTextCtrl* m_textCtrl = nullptr;
    wxString m_text;
    Logic* m_logic = nullptr;
    wxGauge* m_gauge = nullptr;
    wxBoxSizer* m_sizer = nullptr;
    std::unique_ptr<Preferences> m_prefs;
    std::wstring m_chars;  // m_text as characters, searched and indexed
    SignalTextIndex m_index;
    std::vector<long> m_lineStarts;       // offset of every line, then the text's length
    std::vector<long> m_lineBytes;        // the same in the control's positions (UTF-8 bytes)
    std::vector<std::int8_t> m_states;    // per signal number: -1 never reported, 0 off, 1 on
    std::vector<std::uint8_t> m_red;      // per occurrence of m_index: shown red in the control
    std::pair<long, long> m_restyledLines{-1, -1};  // VisibleLines at the last restyle
    bool m_restylePending = false;        // states changed while the text was not on screen

    wxDECLARE_EVENT_TABLE();
};
