#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <wx/panel.h>

#include "LadderProgram.h"
#include "PageInput.h"

class Logic;
class Preferences;
class SectionData;
class wxContactButton;
class wxScrollBar;
class wxStaticText;

// The "Ladder Diagram" page of a ".PROGRAM lsqpg()" simulation: the program laid out as a
// ladder grid (LadderProgram), its visible display rows (one row of one rung each, 56
// pixels high, 112 with signal comments) shown as wxContactButton elements on a drawing
// panel with a rung number beside each rung's first row, a vertical scroll bar and the
// mouse wheel to scroll. It is the running ZLogic's view handler: wxEVT_SIGNAL_CHANGED
// events set the elements active; a click on an element forces its signal through
// Logic::ForceSignal. Texts of the program and of the signal comments are decoded with the
// page's own Preferences ("initial.ini", as the edit page does).
//
// The page never owns the thread: the owner sets it with SetLogic and, before the thread
// goes, detaches the page (SetLogic(nullptr) and the thread's SetViewHandler(nullptr)).
// The destructor detaches the page from a thread that is still set.
class wxLadderPanel : public wxPanel, public PageInput
{
public:
    static constexpr int kFirstElementId = 6000;
    static constexpr int kScrollBarId = 18000;

    wxLadderPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0,
                  const wxString& name = wxS("panel"));
    ~wxLadderPanel() override;

    // Lays the program out (null: empty grid, nothing else). When every line was laid out
    // the view is rebuilt; otherwise the line's message is shown (UserPrompt) and the grid
    // keeps what the earlier lines built, shown at the next rebuild.
    void LoadProgram(const SectionData* program);
    // Reads the comments of a ".SIG_COMMENT" section (null: nothing), switches to tall rows
    // and rebuilds the view.
    void LoadSignalComments(const SectionData* comments);
    void SetLogic(Logic* logic) { m_logic = logic; }
    Logic* GetLogic() const { return m_logic; }

    // Recreates the rung labels and elements of the display rows from two above the top
    // row to the last visible one.
    void RebuildView();
    // Top-left corner of a grid column in a display row counted from the top row.
    wxPoint CellPosition(int column, int row) const;
    void UpdateScrollBar();
    // Scrolls so that `row` is the top display row (kept within the scroll range).
    void ScrollToRow(int row);

    const LadderGrid& Grid() const { return m_program.Grid(); }
    const std::vector<wxContactButton*>& Elements() const { return m_elements; }
    const std::vector<wxStaticText*>& RungLabels() const { return m_rungLabels; }
    wxPanel* DrawPanel() const { return m_drawPanel; }
    wxScrollBar* ScrollBar() const { return m_scrollBar; }
    // The ladder's scroll bar takes the page's keys: its elements come and go as it scrolls.
    wxWindow* GetInputControl() const override;
    int GetTopRow() const { return m_topRow; }
    int GetVisibleRows() const { return m_visibleRows; }
    int GetScrollRange() const { return m_scrollRange; }
    bool HasTallRows() const { return m_tallRows; }
    // The last reported value of a signal (upper-cased name); -1 when never reported.
    int GetSignalState(const wxString& name) const;
    const std::map<wxString, wxString>& Comments() const { return m_comments; }

    void OnSignalChanged(wxCommandEvent& event);
    void OnContactClick(wxCommandEvent& event);

private:
    int RowHeight() const { return m_tallRows ? 112 : 56; }
    void ApplyState(wxContactButton* element) const;
    void OnScroll(wxScrollEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);

    std::vector<wxContactButton*> m_elements;
    std::vector<wxStaticText*> m_rungLabels;
    LadderProgram m_program;
    std::map<wxString, std::uint8_t> m_signalStates;
    std::map<wxString, wxString> m_comments;
    // Elements of the current view by upper-cased first operand.
    std::map<wxString, std::vector<wxContactButton*>> m_elementsByName;
    // Display rows as (rung, row), and whether a display row is its rung's first.
    std::vector<std::pair<int, int>> m_displayRows;
    Logic* m_logic = nullptr;
    wxPanel* m_drawPanel = nullptr;
    wxScrollBar* m_scrollBar = nullptr;
    std::unique_ptr<Preferences> m_prefs;
    int m_columns = LadderProgram::kColumns;
    int m_scrollRange = 0;
    int m_visibleRows = 0;
    int m_topRow = 0;
    bool m_tallRows = false;
    bool m_rebuildPending = false;

    wxDECLARE_EVENT_TABLE();
};
