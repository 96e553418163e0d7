#pragma once

#include <map>

#include <wx/control.h>
#include <wx/scrolwin.h>

#include "PageInput.h"

class Logic;

// A button of the IO display, drawn by itself: a face yellow while its signal is on and in
// the theme's button colour otherwise, a frame unless it is borderless, the label centred.
// A press and release of the left button on it sends wxEVT_BUTTON with its id, as a
// toolkit button does; so does Space, Enter or keypad Enter pressed and released while it
// has the focus (held down, the key clicks once). It takes the focus from the keyboard and
// shows it with a dotted frame inside its edge. Changing the colour only repaints: the
// brushes and pens come from the toolkit's shared lists, so nothing is made per change
// however often a signal blinks (a native GTK button would need a new style sheet each
// time). m_alive is false once its destructor has begun, so that the panel passes over it.
class wxIOButton : public wxControl
{
public:
    wxIOButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
               const wxSize& size, long style, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxS("button"));
    ~wxIOButton() override;

    // Shows the button yellow (on) or in the theme's button colour (off); repaints only
    // when that changes.
    void SetLit(bool lit);
    bool IsLit() const { return m_lit; }

    // Only remembered for the painting: the toolkit is not asked to style the window (a
    // style sheet per button would make the page's first display slow).
    bool SetForegroundColour(const wxColour& colour) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    // The theme's button font and colours, looked up once for all buttons: asking GTK for
    // them on every paint (as a control does) costs more than the painting.
    wxVisualAttributes GetDefaultAttributes() const override;

    bool m_alive = false;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void Click();

    bool m_lit = false;
    bool m_pressed = false;
    int m_keyPressed = 0;  // the clicking key pressed on the button and not yet released
    bool m_framed = true;
    wxPoint m_labelAt{-1, -1};  // where the label is drawn, measured at the first paint

    wxDECLARE_EVENT_TABLE();
};

// The "IO Display" page of a ".PROGRAM spg()" simulation: 742 buttons in 17 groups, each
// labelled with its signal number (its window id is the same number). A button is yellow
// while its signal is on, as the running SLogic reports through wxEVT_SIGNAL_CHANGED; a
// click forces the signal to the opposite of what the button shows (off when yellow, on
// otherwise) through Logic::ForceSignal. The page never starts, stops or touches a thread
// other than through ForceSignal and SetIOHandler: the thread belongs to its starter,
// which detaches the page (SetLogic(nullptr), SetIOHandler(nullptr)) before the thread
// goes. The destructor detaches the page from a thread that is still set.
class wxIOPanel : public wxScrolledWindow, public PageInput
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
    // The same layout, made one group at each turn of the event loop from the next one on
    // (the scroll area at once): GTK takes some 50 ms to make 742 windows, which would hold
    // every other event that long. A signal reported before its button is made shows on
    // the button when it comes. Building stops with the page.
    void BuildLayoutInSteps();
    // Whether every group asked for is made.
    bool IsLayoutComplete() const { return m_nextGroup == kNoGroups; }
    void SetLogic(Logic* logic) { m_logic = logic; }
    Logic* GetLogic() const { return m_logic; }

    wxIOButton* FindButton(int id) const;
    wxIOButton* FindButton(const wxString& label) const;
    size_t ButtonCount() const { return m_buttonsById.size(); }
    // The first signal button takes the page's keys (Space or Enter forces it); the page
    // itself until the buttons are made.
    wxWindow* GetInputControl() const override;
    static bool IsLit(const wxIOButton* button) { return button && button->IsLit(); }

    void OnButton(wxCommandEvent& event);
    void OnSignalChanged(wxCommandEvent& event);

private:
    static constexpr size_t kNoGroups = static_cast<size_t>(-1);

    void SetScrollArea();
    void AddGroup(size_t index);
    void BuildNextGroup();

    Logic* m_logic = nullptr;
    std::map<wxString, wxIOButton*> m_buttonsByLabel;
    std::map<int, wxIOButton*> m_buttonsById;
    size_t m_nextGroup = kNoGroups;        // the next group to make in steps, or none
    std::map<wxString, bool> m_unmadeLit;  // while building in steps: reported states of buttons not yet made

    wxDECLARE_EVENT_TABLE();
};
