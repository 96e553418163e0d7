#pragma once

#include <map>

#include <wx/button.h>
#include <wx/scrolwin.h>

class Logic;

// A button of the IO display; m_alive is false once its destructor has begun, so that the
// panel passes over it.
class wxIOButton : public wxButton
{
public:
    wxIOButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
               const wxSize& size, long style, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxS("button"));
    ~wxIOButton() override;

    // Shows the button yellow (on) or in the theme's colour (off). GTK themes paint a
    // button's background with an image that a plain background colour does not reach:
    // the whole face is restyled.
    void SetLit(bool lit);
    bool IsLit() const { return m_lit; }

    bool m_alive = false;

private:
    bool m_lit = false;
};

// The "IO Display" page of a ".PROGRAM spg()" simulation: 742 buttons in 17 groups, each
// labelled with its signal number (its window id is the same number). A button is yellow
// while its signal is on, as the running SLogic reports through wxEVT_SIGNAL_CHANGED; a
// click forces the signal to the opposite of what the button shows (off when yellow, on
// otherwise) through Logic::ForceSignal. The page never starts, stops or touches a thread
// other than through ForceSignal and SetIOHandler: the thread belongs to its starter,
// which detaches the page (SetLogic(nullptr), SetIOHandler(nullptr)) before the thread
// goes. The destructor detaches the page from a thread that is still set.
class wxIOPanel : public wxScrolledWindow
{
public:
    wxIOPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL,
              const wxString& name = wxS("panel"));
    ~wxIOPanel() override;

    // Adds rows x columns buttons of width x height pixels from (left, top), numbered along
    // each row: label = format applied to firstLabel + n, id = firstId + n.
    void AddButtonGroup(const wxString& format, int firstLabel, const wxColour& text,
                        const wxColour& background, bool borderless, int firstId, int rows,
                        int columns, int left, int top, int width, int height, int hgap, int vgap);
    // The 17 groups of the display, and a scroll area that reaches every button.
    void BuildLayout();
    void SetLogic(Logic* logic) { m_logic = logic; }
    Logic* GetLogic() const { return m_logic; }

    wxIOButton* FindButton(int id) const;
    wxIOButton* FindButton(const wxString& label) const;
    size_t ButtonCount() const { return m_buttonsById.size(); }
    static bool IsLit(const wxIOButton* button) { return button && button->IsLit(); }

    void OnButton(wxCommandEvent& event);
    void OnSignalChanged(wxCommandEvent& event);

private:
    Logic* m_logic = nullptr;
    std::map<wxString, wxIOButton*> m_buttonsByLabel;
    std::map<int, wxIOButton*> m_buttonsById;

    wxDECLARE_EVENT_TABLE();
};
