#pragma once

#include <array>
#include <string>
#include <vector>

#include <wx/panel.h>

// The IO monitor strip of the terminal page: four groups of 32 signals, each drawn as two
// rows of 16 labelled cells coloured by their state ('x'/'0' white, 'o'/'1' yellow, 'X'
// light grey, 'O' orange), with a legend of the colours. 170 pixels high. It only shows
// what it is given.
class wxIOBlock : public wxPanel
{
public:
    wxIOBlock(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition);
    ~wxIOBlock() override;

    // Group 0-3 (others are ignored): its 32 labels / its state characters; repaints.
    void SetGroupLabels(const std::vector<std::string>& labels, int group);
    void SetGroupStates(const std::string& states, int group);
    // Label mode 1-5 (others ignored): 4 decimal labels, 5 letter and hexadecimal labels.
    void SetMode(int mode);
    // The next paint clears the whole strip first.
    void Invalidate() { m_dirty = true; }

    // The keys belong to the terminal page: the strip takes no focus.
    bool AcceptsFocus() const override { return false; }

    const std::vector<std::string>& GroupLabels(int group) const { return m_labels.at(group); }
    const std::string& GroupStates(int group) const { return m_states.at(group); }
    int Mode() const { return m_mode; }

private:
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    std::array<std::vector<std::string>, 4> m_labels;
    std::array<std::string, 4> m_states;
    int m_mode = 5;
    bool m_dirty = true;

    wxDECLARE_EVENT_TABLE();
};
