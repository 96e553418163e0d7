#pragma once

#include <vector>

#include <wx/panel.h>

#include "PageInput.h"
#include "PlotSeries.h"

class SectionData;
class TextConverter;
class plWindow;
class wxBitmapComboBox;
class wxBoxSizer;
class wxToolBar;

// The page's commands (a range of its own).
enum
{
    ID_PLOT_FIT = 6000,
    ID_PLOT_GRID = 6001,
    ID_PLOT_SCROLLBAR = 6002,
    ID_PLOT_CLEAR_TRACE = 6004,
    ID_PLOT_SPLIT = 6005,
    ID_PLOT_MINMAX = 6006,
    ID_PLOT_SELECT_ALL = 6007,
    ID_PLOT_XY = 6008,
    ID_PLOT_XY_SWAP = 6009,
    ID_PLOT_SERIES = 6010
};

// The notebook page that plots a data-storage recording: a toolbar and one plot window
// with every series, or one per series (split). Mode 0 plots the series against time
// (filled by LoadStorage); mode 1 one series against another (filled by LoadXY).
class wxDataPlotPanel : public wxPanel, public PageInput
{
public:
    wxDataPlotPanel();
    // Builds nothing: the page stays empty until LoadStorage or LoadXY succeeds.
    wxDataPlotPanel(wxWindow* parent, wxEvtHandler* owner, int mode, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~wxDataPlotPanel() override;

    // Reads the recording of a data-storage section and builds the page; false (nothing
    // built) when the rows are no recording or no series is left. `codec` is the encoding
    // of the document that holds the section: it decodes the names and units. The section is not
    // kept in use after this returns. A recording of more columns than are read is plotted
    // from its first ones, and the user is told how many series are shown of how many.
    bool LoadStorage(SectionData* storage, const TextConverter& codec);
    // On an X-Y page (mode 1): series `xIndex` of `source` as the x series and series
    // `yIndex` as the only series, then builds the page. False on a time-plot page or
    // for an index that names no series of `source`.
    bool LoadXY(wxDataPlotPanel* source, int xIndex, int yIndex);
    // Copies the series at `index` into `out`; false (out unchanged) past the last one.
    bool GetSeries(PlotSeries* out, unsigned index) const;

    // Builds (first) or rebuilds the toolbar and plot windows; always true.
    bool BuildPlot(bool first);
    // Fills a plot window: axes, the series (`seriesIndex` -1: all), the legend; then fits.
    void AddPlotLayers(int seriesIndex, plWindow* window, bool split);
    void OnTool(wxCommandEvent& event);

    int GetMode() const { return m_mode; }
    bool IsSplit() const { return m_split; }
    const std::vector<plWindow*>& GetPlotWindows() const { return m_windows; }
    // The first plot window shown takes the page's keys; without one, the series list, and
    // on an empty page the page itself.
    wxWindow* GetInputControl() const override;
    const std::vector<PlotSeries>& GetSeriesList() const { return m_series; }
    const PlotSeries& GetXSeries() const { return m_xSeries; }
    wxToolBar* GetToolBar() const { return m_toolBar; }
    wxBitmapComboBox* GetSeriesCombo() const { return m_seriesCombo; }
    // Identifies the page in its X-Y requests (the event's extra long), so that the main
    // window can plot the series of the page that asked while it is open.
    long GetRequestId() const { return m_requestId; }
    // The request text that XY-Plot sends now: "(i,j)" or "(-1)".
    wxString XYRequestText() const;

private:
    // Shows or hides series `k` in the list and in the plot (not split: its layer; split:
    // its window).
    void ShowSeries(size_t k, bool visible);

    int m_mode = 0;
    SectionData* m_storageSection = nullptr;
    wxToolBar* m_toolBar = nullptr;
    wxBitmapComboBox* m_seriesCombo = nullptr;
    wxEvtHandler* m_owner = nullptr;
    std::vector<plWindow*> m_windows;
    std::vector<PlotSeries> m_series;
    PlotSeries m_xSeries;
    wxBoxSizer* m_sizer = nullptr;
    bool m_split = false;
    long m_requestId = 0;

    wxDECLARE_DYNAMIC_CLASS(wxDataPlotPanel);
    wxDECLARE_EVENT_TABLE();
};
