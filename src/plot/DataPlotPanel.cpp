/*
 * Turns a data-storage recording into a notebook page. LoadStorage or LoadXY fills m_series and
 * m_xSeries; BuildPlot then creates the toolbar, the series list and one plot window or one per
 * series, and AddPlotLayers gives each window its axes, series layers and legend. The sizer holds
 * the toolbar as item 0 and the plot windows after it, and an unsplit window holds the x axis, the
 * y axis, then one layer per series; ShowSeries relies on both orders (item k + 1, layer k + 2).
 * OnTool handles every toolbar command.
 */
#include "DataPlotPanel.h"

#include <wx/app.h>
#include <wx/bmpcbox.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "PlotIcons.h"
#include "PlotLayer.h"
#include "ProgramEvents.h"
#include "SectionData.h"
#include "StorageRecording.h"
#include "UserPrompt.h"
#include "plWindow.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxDataPlotPanel, wxPanel);

// EVT_MENU with wxID_ANY routes every toolbar tool to OnTool, which tells them apart by id; a
// choice in the series list arrives there as ID_PLOT_SERIES.
wxBEGIN_EVENT_TABLE(wxDataPlotPanel, wxPanel)
    EVT_MENU(wxID_ANY, wxDataPlotPanel::OnTool)
    EVT_COMBOBOX(ID_PLOT_SERIES, wxDataPlotPanel::OnTool)
wxEND_EVENT_TABLE()

namespace
{
// Counts from 1 for each page built with the full constructor, so every such page gets its own
// request id.
long NextRequestId()
{
    static long next = 0;
    return ++next;
}

// Seven colours repeated by index: series 10 takes 10 % 7 = 3, cyan.
PlotRgb SeriesColour(size_t k)
{
    static const PlotRgb colours[7] = {{255, 0, 0},     {0, 0, 0},     {0, 0, 255},    {0, 255, 255},
                                       {0, 255, 0},     {255, 255, 0}, {192, 192, 192}};
    return colours[k % 7];
}

// Bands by index: 0 to 7 solid, 8 to 14 long dash, 15 to 21 and 22 to 28 hatched, 29 and on the
// stipple style that SeriesPen replaces.
int SeriesPenStyle(size_t k)
{
    if (k <= 7)
        return wxPENSTYLE_SOLID;
    if (k <= 14)
        return wxPENSTYLE_LONG_DASH;
    if (k <= 21)
        return wxPENSTYLE_CROSSDIAG_HATCH;
    if (k <= 28)
        return wxPENSTYLE_BDIAGONAL_HATCH;
    return wxPENSTYLE_STIPPLE_MASK_OPAQUE;
}

wxPen SeriesPen(const PlotSeries& series)
{
    // The stipple style needs a stipple that no series has: drawn dotted, as on Windows.
    int style = series.m_penStyle;
    if (style == wxPENSTYLE_STIPPLE_MASK_OPAQUE || style == wxPENSTYLE_STIPPLE_MASK || style == wxPENSTYLE_STIPPLE)
        style = wxPENSTYLE_DOT;
    const wxColour colour(series.m_colour.red, series.m_colour.green, series.m_colour.blue);
    return wxPen(colour, series.m_penWidth, static_cast<wxPenStyle>(style));
}
}  // namespace

wxDataPlotPanel::wxDataPlotPanel() = default;

wxDataPlotPanel::wxDataPlotPanel(wxWindow* parent, wxEvtHandler* owner, int mode, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxS("wxDataPlotPanel")),
      m_mode(mode),
      m_owner(owner),
      m_split(mode == 1),
      m_requestId(NextRequestId())
{
}

wxDataPlotPanel::~wxDataPlotPanel() = default;

// The series and x series are taken from the recording before its result is checked, so a failed
// read still replaces what the page held.
bool wxDataPlotPanel::LoadStorage(SectionData* storage, const TextConverter& codec)
{
    m_storageSection = storage;
    if (!storage)
        return false;
    StorageRecording recording;
    const bool ok = ReadStorageRecording(storage->m_lines, codec, recording);
    m_series = std::move(recording.series);
    m_xSeries = std::move(recording.xSeries);
    if (!ok)
        return false;
    const bool built = BuildPlot(true);
    if (built && recording.columnsLeftOut > 0)
    {
        // Told once, here: a rebuild (Split) keeps the same series.
        const size_t total = m_series.size() + recording.columnsLeftOut;
        UserPrompt::Show(wxString::Format(_("Only the first %zu series of %zu are shown."), m_series.size(), total),
                         _("Message"), wxOK | wxCENTRE);
    }
    return built;
}

bool wxDataPlotPanel::GetSeries(PlotSeries* out, unsigned index) const
{
    if (!out || index >= m_series.size())
        return false;
    *out = m_series[index];
    return true;
}

// The x series is copied into m_xSeries before the y index is checked, so a bad y index returns
// false with m_xSeries already replaced; the y series is appended to m_series.
bool wxDataPlotPanel::LoadXY(wxDataPlotPanel* source, int xIndex, int yIndex)
{
    if (m_mode != 1 || !source || xIndex < 0 || yIndex < 0)
        return false;
    if (!source->GetSeries(&m_xSeries, static_cast<unsigned>(xIndex)))
        return false;
    PlotSeries y;
    if (!source->GetSeries(&y, static_cast<unsigned>(yIndex)))
        return false;
    m_series.push_back(std::move(y));
    return BuildPlot(true);
}

bool wxDataPlotPanel::BuildPlot(bool first)
{
    // Hiding the focused series list or plot window leaves GTK's focus on nothing: the
    // keys, the main window's shortcuts too, would be lost until the user clicks. Without a
    // window manager the toolkit loses track of the focus once the series list's popup
    // closed, so an unknown focus counts as the page's own.
    wxWindow* focus = wxWindow::FindFocus();
    // Focus is read before the old windows are hidden; a first build never moves the focus.
    const bool keepKeys = !first && (!focus || focus == this || IsDescendant(focus));
    if (first || !m_sizer)
    {
        m_sizer = new wxBoxSizer(wxVERTICAL);
        SetAutoLayout(true);
        SetSizer(m_sizer);
    }
    else
    {
        // The rebuild may run inside a command of the old toolbar: hide the old windows now
        // and delete them once the event loop is idle.
        for (wxSizerItem* item : m_sizer->GetChildren())
            if (wxWindow* window = item->GetWindow())
            {
                window->Hide();
                wxTheApp->ScheduleForDestruction(window);
            }
        // False detaches the items without deleting their windows, which ScheduleForDestruction
        // deletes later; the old series list goes with the old toolbar, its parent.
        m_sizer->Clear(false);
    }
    m_windows.clear();

    m_toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 24), wxTB_NODIVIDER, wxS("toolbar"));
    m_toolBar->AddTool(ID_PLOT_FIT, _("Fit"), PlotToolBitmap(ID_PLOT_FIT), _("Set plot view to show all items"));
    m_toolBar->AddCheckTool(ID_PLOT_GRID, _("Grid"), PlotToolBitmap(ID_PLOT_GRID), wxNullBitmap, _("Toggle grid/ticks"));
    m_toolBar->AddCheckTool(ID_PLOT_SCROLLBAR, _("Scrollbar"), PlotToolBitmap(ID_PLOT_SCROLLBAR), wxNullBitmap,
                            _("Enable/disable scroll bars"));
    m_toolBar->AddTool(ID_PLOT_CLEAR_TRACE, _("Trace"), PlotToolBitmap(ID_PLOT_CLEAR_TRACE), _("Clear trace"));
    m_toolBar->AddTool(ID_PLOT_SPLIT, _("Split"), PlotToolBitmap(ID_PLOT_SPLIT), _("Split plot"));
    m_toolBar->AddCheckTool(ID_PLOT_MINMAX, _("Min&Max"), PlotToolBitmap(ID_PLOT_MINMAX), wxNullBitmap,
                            _("Show minimum and maximum"));
    m_toolBar->AddSeparator();

    m_seriesCombo = new wxBitmapComboBox(m_toolBar, ID_PLOT_SERIES, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                         nullptr, 0);
    m_seriesCombo->SetFont(wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    const wxBitmap tick = SeriesTickBitmap();
    const wxBitmap blank = SeriesBlankBitmap();
    // Items follow m_series order, so a selection index is a series index; the tick or blank mark
    // shows each series' m_visible.
    for (const PlotSeries& series : m_series)
        m_seriesCombo->Append(series.m_name, series.m_visible ? tick : blank);
    if (!m_series.empty())
        m_seriesCombo->SetSelection(0);
    m_toolBar->AddControl(m_seriesCombo);

    m_toolBar->AddCheckTool(ID_PLOT_SELECT_ALL, _("SelectAll"), PlotToolBitmap(ID_PLOT_SELECT_ALL), wxNullBitmap,
                            _("Select/Deselect all"));
    m_toolBar->AddTool(ID_PLOT_XY, _("XY-Plot"), PlotToolBitmap(ID_PLOT_XY), _("X-Y plot"));
    m_toolBar->AddTool(ID_PLOT_XY_SWAP, _("XY swap"), PlotToolBitmap(ID_PLOT_XY_SWAP), _("X-Y swap"));
    // Only the first build checks SelectAll; a rebuild's new toolbar starts with it unchecked
    // whatever the series show.
    if (first)
        m_toolBar->ToggleTool(ID_PLOT_SELECT_ALL, true);
    m_toolBar->Realize();
    m_sizer->Add(m_toolBar, 0, wxEXPAND, 0);
    // An X-Y page has one series: Split, SelectAll and XY-Plot are off there, and XY swap is on
    // only there.
    if (m_mode == 1)
    {
        m_toolBar->EnableTool(ID_PLOT_SPLIT, false);
        m_toolBar->EnableTool(ID_PLOT_SELECT_ALL, false);
        m_toolBar->EnableTool(ID_PLOT_XY, false);
    }
    else
        m_toolBar->EnableTool(ID_PLOT_XY_SWAP, false);

    if (m_split)
    {
        for (size_t k = 0; k < m_series.size(); ++k)
        {
            auto* window = new plWindow(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxSUNKEN_BORDER);
            AddPlotLayers(static_cast<int>(k), window, true);
            m_windows.push_back(window);
            m_sizer->Add(window, 1, wxEXPAND, 0);
            // Item k + 1 because the toolbar is item 0; a hidden series keeps its window in the
            // sizer, only hidden.
            m_sizer->Show(k + 1, m_series[k].m_visible);
        }
    }
    else
    {
        auto* window = new plWindow(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxSUNKEN_BORDER);
        AddPlotLayers(-1, window, false);
        m_windows.push_back(window);
        m_sizer->Add(window, 1, wxEXPAND, 0);
        // By position: names repeat when the recording has no comment row.
        for (size_t k = 0; k < m_series.size(); ++k)
            window->SetLayerVisible(static_cast<int>(k + 2), m_series[k].m_visible);
    }
    m_sizer->Layout();
    Layout();
    if (keepKeys)
        GetInputControl()->SetFocus();
    return true;
}

void wxDataPlotPanel::AddPlotLayers(int seriesIndex, plWindow* window, bool split)
{
    const wxFont font(11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    // The x axis is always layer 0; without split the shared y axis is layer 1 and series k is
    // layer k + 2, the numbering that ShowSeries and the Grid command use.
    auto* xAxis = new plScaleX(m_xSeries.m_name + wxS("(") + m_xSeries.m_unit + wxS(")"), 2, true, 0);
    xAxis->SetFont(font);
    xAxis->SetDrawOutsideMargins(false);
    window->SetMargins(30, 30, 50, 100);
    window->AddLayer(xAxis);
    if (!split)
    {
        auto* yAxis = new plScaleY(wxS("Y"), 2, true);
        yAxis->SetDrawOutsideMargins(false);
        yAxis->SetFont(font);
        window->AddLayer(yAxis);
    }
    for (size_t k = 0; k < m_series.size(); ++k)
    {
        if (seriesIndex != -1 && static_cast<size_t>(seriesIndex) != k)
            continue;
        if (split)
        {
            auto* yAxis = new plScaleY(m_series[k].m_unit, 2, true);
            yAxis->SetDrawOutsideMargins(false);
            yAxis->SetFont(font);
            window->AddLayer(yAxis);
        }
        // Colour and pen style are set again on every build from the series' position, so after an
        // XY swap the series now at index 0 takes index 0's style.
        m_series[k].m_colour = SeriesColour(k);
        m_series[k].m_penStyle = SeriesPenStyle(k);
        auto* layer = new PlotLayer(m_xSeries, m_series[k]);
        layer->SetPen(SeriesPen(m_series[k]));
        layer->SetShowName(false);
        layer->SetContinuity(true);
        window->AddLayer(layer);
    }
    auto* legend = new plInfoLegend(wxRect(700, 20, 40, 40), wxTRANSPARENT_BRUSH);
    window->AddLayer(legend);
    legend->SetVisible(true);
    window->EnableDoubleBuffer(true);
    window->EnableScrollbars(false);
    window->Fit();
}

wxWindow* wxDataPlotPanel::GetInputControl() const
{
    // In split mode with every series hidden no plot window is shown, and the series list takes
    // the keys.
    for (plWindow* window : m_windows)
        if (window->IsShown())
            return window;
    if (m_seriesCombo)
        return m_seriesCombo;
    return const_cast<wxDataPlotPanel*>(this);
}

wxString wxDataPlotPanel::XYRequestText() const
{
    // Exactly two visible series give their indices in ascending order: series 1 and 3 shown give
    // "(1,3)"; none, one or three give "(-1)".
    std::vector<size_t> shown;
    for (size_t k = 0; k < m_series.size(); ++k)
        if (m_series[k].m_visible)
            shown.push_back(k);
    if (shown.size() != 2)
        return wxS("(-1)");
    return wxString::Format(wxS("(%zu,%zu)"), shown[0], shown[1]);
}

void wxDataPlotPanel::ShowSeries(size_t k, bool visible)
{
    // Precondition: k is below m_series.size(), as both callers in OnTool ensure.
    m_series[k].m_visible = visible;
    if (m_seriesCombo && k < m_seriesCombo->GetCount())
        m_seriesCombo->SetItemBitmap(static_cast<unsigned>(k), visible ? SeriesTickBitmap() : SeriesBlankBitmap());
    if (m_split)
    {
        if (k + 1 < m_sizer->GetItemCount())
            m_sizer->Show(k + 1, visible);
    }
    else if (!m_windows.empty())
        m_windows[0]->SetLayerVisible(static_cast<int>(k + 2), visible);
}

void wxDataPlotPanel::OnTool(wxCommandEvent& event)
{
    const int id = event.GetId();
    const bool on = event.IsChecked();
    switch (id)
    {
    // Split, XY-Plot and XY swap return before the redraw at the end: Split and XY swap rebuild
    // the windows, and XY-Plot only posts a request.
    case ID_PLOT_SPLIT:
        if (m_mode == 1)
            return;
        m_split = !m_split;
        BuildPlot(false);
        return;
    case ID_PLOT_XY:
    {
        if (!m_owner || m_mode != 0)
            return;
        // The owner gets the visible pair as text and this page's id; the event is posted, so it
        // is handled after this command returns.
        wxCommandEvent request(wxEVT_XY_PLOT, 0);
        request.SetString(XYRequestText());
        request.SetExtraLong(m_requestId);
        wxPostEvent(m_owner, request);
        return;
    }
    case ID_PLOT_XY_SWAP:
        if (m_mode != 1 || m_series.empty())
            return;
        // The x series and the single y series trade places, and the rebuild relabels the axes
        // from the new pair.
        std::swap(m_xSeries, m_series[0]);
        BuildPlot(false);
        return;
    case ID_PLOT_FIT:
        for (plWindow* window : m_windows)
            window->Fit();
        break;
    case ID_PLOT_GRID:
        // Only layers 0 and 1 are checked, which hold the axes in both layouts; a checked Grid
        // passes false to SetTicks, an unchecked one true.
        for (plWindow* window : m_windows)
            for (int i = 0; i < 2; ++i)
            {
                plLayer* layer = window->GetLayer(i);
                if (auto* x = dynamic_cast<plScaleX*>(layer))
                    x->SetTicks(!on);
                else if (auto* y = dynamic_cast<plScaleY*>(layer))
                    y->SetTicks(!on);
            }
        break;
    case ID_PLOT_SCROLLBAR:
        for (plWindow* window : m_windows)
            window->EnableScrollbars(on);
        break;
    case ID_PLOT_CLEAR_TRACE:
        for (plWindow* window : m_windows)
            for (int n = 0;; ++n)
            {
                const wxString name = wxString::Format(wxS("Trace%i"), n);
                if (!window->GetLayerByName(name))
                    break;
                window->SetLayerVisible(name, false);
            }
        break;
    case ID_PLOT_MINMAX:
        for (plWindow* window : m_windows)
            for (unsigned i = 0; i < window->GetLayerCount(); ++i)
                if (auto* layer = dynamic_cast<PlotLayer*>(window->GetLayer(static_cast<int>(i))))
                    layer->SetShowMinMax(on);
        break;
    case ID_PLOT_SELECT_ALL:
        // Time-plot pages only; on X-Y pages BuildPlot also disables the tool.
        if (m_mode != 0)
            break;
        for (size_t k = 0; k < m_series.size(); ++k)
            ShowSeries(k, on);
        // In split mode ShowSeries hides or shows whole windows, so the sizer must lay out again
        // to share the space.
        if (m_split)
            m_sizer->Layout();
        break;
    case ID_PLOT_SERIES:
    {
        const int k = m_seriesCombo ? m_seriesCombo->GetSelection() : wxNOT_FOUND;
        if (k == wxNOT_FOUND || static_cast<size_t>(k) >= m_series.size())
            break;
        // Choosing a series in the list toggles its visibility rather than showing it alone.
        ShowSeries(static_cast<size_t>(k), !m_series[k].m_visible);
        if (m_split)
            m_sizer->Layout();
        break;
    }
    default:
        break;
    }
    // Redraws every plot window after the commands that change layers or views in place.
    for (plWindow* window : m_windows)
        window->UpdateAll();
}
