// The data plot page under Xvfb: a recording plotted, split and back, series shown and
// hidden through the list and SelectAll, the tools, X-Y requests and the XY swap.

#include <fstream>

#include <wx/bmpcbox.h>
#include <wx/filename.h>
#include <wx/toolbar.h>

#include "DataPlotPanel.h"
#include "PlotLayer.h"
#include "PlotTestSupport.h"
#include "ProgramEvents.h"
#include "TextCodec.h"
#include "plSignalTrack.h"
#include "plWindow.h"

namespace
{
using namespace plottest;

// Records the X-Y requests a page posts.
class RequestSink : public wxEvtHandler
{
public:
    // Each wxEVT_XY_PLOT event that reaches the sink appends its string, so a test can compare the
    // exact request texts a page posted, in the order it posted them.
    RequestSink() { Bind(wxEVT_XY_PLOT, [this](wxCommandEvent& e) { texts.push_back(e.GetString()); }); }
    std::vector<wxString> texts;
};

// Built once, on first use, and shared by every page this file loads from a section.
const TextConverter& DefaultCodec()
{
    static const TextConverter codec(0);
    return codec;
}

class DataPlotPanelTest : public GuiTest
{
protected:
    // Builds a page in a fresh shown frame, with the sink as the page's event target. Only mode 0
    // loads the section here and expects it to succeed; pages of other modes are left for the
    // caller to fill. Show, Layout and FlushEvents run after the load so that sizes and pending
    // events are settled before a test reads pixels or layers.
    wxDataPlotPanel* MakePage(StorageData& section, int mode = 0)
    {
        m_frame = ShownFrame();
        auto* page = new wxDataPlotPanel(m_frame, &m_sink, mode);
        // Proportion 1 with wxEXPAND lets the page fill the frame, so its plot windows get a real
        // size for the pixel conversions the tests use.
        m_frame->GetSizer()->Add(page, 1, wxEXPAND);
        if (mode == 0)
        {
            EXPECT_TRUE(page->LoadStorage(&section, DefaultCodec()));
        }
        m_frame->Show();
        m_frame->Layout();
        FlushEvents();
        return page;
    }

    // Calls OnTool directly instead of going through the toolbar. ID_PLOT_SERIES arrives as a
    // combobox event, as the series combo would send it, and every other id arrives as a menu
    // event. The int carries a toggle tool's check state (1 checked, 0 not). FlushEvents lets
    // posted follow-ups, such as an X-Y request, run before the call returns.
    static void Command(wxDataPlotPanel* page, int id, bool checked = false)
    {
        wxCommandEvent e(id == ID_PLOT_SERIES ? wxEVT_COMBOBOX : wxEVT_MENU, id);
        e.SetInt(checked ? 1 : 0);
        page->OnTool(e);
        FlushEvents();
    }

    // Selecting entry k and sending ID_PLOT_SERIES toggles that series. The tests choose the same
    // k twice to hide it and then show it again.
    static void Choose(wxDataPlotPanel* page, int k)
    {
        page->GetSeriesCombo()->SetSelection(k);
        Command(page, ID_PLOT_SERIES);
    }

    // Only PlotLayer layers are counted, in layer order, so axes, legend and traces are skipped. A
    // three-series window gives three flags whatever else it holds.
    static std::vector<bool> LayerVisibility(plWindow* w)
    {
        std::vector<bool> shown;
        for (unsigned i = 0; i < w->GetLayerCount(); ++i)
            if (dynamic_cast<PlotLayer*>(w->GetLayer(static_cast<int>(i))))
                shown.push_back(w->GetLayer(static_cast<int>(i))->IsVisible());
        return shown;
    }

    std::vector<wxString> Requests(wxDataPlotPanel* page)
    {
        // Earlier texts are cleared so the result holds only what this one ID_PLOT_XY command
        // posted.
        m_sink.texts.clear();
        Command(page, ID_PLOT_XY);  // runs the posted request too
        return m_sink.texts;
    }

    wxFrame* m_frame = nullptr;
    // Passed to every page as its event target, so the X-Y requests of all pages in a test land
    // here.
    RequestSink m_sink;
};

TEST_F(DataPlotPanelTest, PlotsARecording)
{
    // The section starts from StorageSection and then has its lines replaced by the rows of the
    // sample file.
    StorageData section = StorageSection({});
    section.m_lines.clear();
    wxFileName file(wxS(ROVENTA_TEST_DATA "/plot/sample.csv"));
    // Reading in binary mode hands line endings to getline untouched. The next line cuts each line
    // at its first '\r', so CRLF and LF files give the same rows. A missing file adds no rows.
    std::ifstream in(static_cast<const char*>(file.GetFullPath().fn_str()), std::ios::binary);
    for (std::string line; std::getline(in, line);)
        section.m_lines.push_back(line.substr(0, line.find('\r')));
    wxDataPlotPanel* page = MakePage(section);
    ASSERT_EQ(page->GetPlotWindows().size(), 1u);
    plWindow* w = page->GetPlotWindows()[0];
    // X axis, Y axis, five series, the legend.
    ASSERT_EQ(w->GetLayerCount(), 8u);
    // Layer 0 is the X axis, and layers 2 to 6 are the five series in column order.
    EXPECT_EQ(w->GetLayer(0)->GetName(), wxS("Time([s])"));
    EXPECT_EQ(w->GetLayer(2)->GetName(), wxS("Arm X"));
    EXPECT_EQ(w->GetLayer(5)->GetName(), wxS("Motion Step"));
    // The first two series get red and black pens.
    EXPECT_EQ(w->GetLayer(2)->GetPen().GetColour(), *wxRED);
    EXPECT_EQ(w->GetLayer(3)->GetPen().GetColour(), *wxBLACK);
    EXPECT_EQ(page->GetSeriesCombo()->GetCount(), 5u);
    // SelectAll starts checked because every series is shown after loading. The swap tool is
    // disabled on a recording page; XYPageAndSwap shows it enabled on an X-Y page.
    EXPECT_TRUE(page->GetToolBar()->GetToolState(ID_PLOT_SELECT_ALL));
    EXPECT_FALSE(page->GetToolBar()->GetToolEnabled(ID_PLOT_XY_SWAP));
    // After loading, the view is fitted so that its right edge is the time column's maximum.
    EXPECT_DOUBLE_EQ(w->GetViewMaxX(), page->GetXSeries().m_max);

    // A trace by double-click in the middle shows one value box per series.
    const int column = w->XToPixel(10.02);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.m_x = column;
    click.m_y = 100;
    // The handler is called directly with a synthetic event. Update and FlushEvents let the trace
    // be drawn before it is looked up by the name of the first trace, "Trace0".
    w->OnMouseLeftDClick(click);
    w->Update();
    FlushEvents();
    auto* trace = static_cast<plSignalTrack*>(w->GetLayerByName(wxS("Trace0")));
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->GetValueTexts().size(), 5u);
    Command(page, ID_PLOT_MINMAX, true);
    Shot(m_frame, "plot-page");
    // The trace layer stays reachable through the pointer taken above; clearing only leaves it not
    // visible.
    Command(page, ID_PLOT_CLEAR_TRACE);
    EXPECT_FALSE(trace->IsVisible());
}

TEST_F(DataPlotPanelTest, SplitAndBack)
{
    StorageData section = ThreeSeries();
    wxDataPlotPanel* page = MakePage(section);
    // Hiding series 1 and turning the grid on before splitting checks that a split window follows
    // the hidden state but drops the tool states.
    Choose(page, 1);  // hide B
    Command(page, ID_PLOT_GRID, true);
    Command(page, ID_PLOT_SPLIT);
    ASSERT_TRUE(page->IsSplit());
    // There is one window per series. Window 1 is hidden because its series was hidden before the
    // split.
    ASSERT_EQ(page->GetPlotWindows().size(), 3u);
    EXPECT_TRUE(page->GetPlotWindows()[0]->IsShown());
    EXPECT_FALSE(page->GetPlotWindows()[1]->IsShown());
    // The axis of a split window is named after its series' unit; every check tool is off.
    EXPECT_EQ(page->GetPlotWindows()[2]->GetLayer(1)->GetName(), wxS("V"));
    EXPECT_FALSE(page->GetToolBar()->GetToolState(ID_PLOT_SELECT_ALL));
    EXPECT_FALSE(page->GetToolBar()->GetToolState(ID_PLOT_GRID));
    // In split mode the same combo choice toggles the window of series 1 instead of a layer.
    Choose(page, 1);
    EXPECT_TRUE(page->GetPlotWindows()[1]->IsShown());
    Shot(m_frame, "plot-split");
    // The old toolbar and windows go once the loop is idle.
    ASSERT_TRUE(WaitFor([&] { return page->GetChildren().GetCount() == 4; }));

    // Splitting again merges the windows back into one. The series hidden earlier and shown while
    // split is visible there too.
    Command(page, ID_PLOT_SPLIT);
    ASSERT_FALSE(page->IsSplit());
    ASSERT_EQ(page->GetPlotWindows().size(), 1u);
    EXPECT_EQ(LayerVisibility(page->GetPlotWindows()[0]), (std::vector<bool>{true, true, true}));
}

TEST_F(DataPlotPanelTest, ShowAndHideByPositionThroughListAndSelectAll)
{
    // No comment row: the two "mm" series share their name.
    StorageData section = StorageSection({"UNIT,[s],mm,mm,V", "DATA,0,1,2,3", "DATA,1,2,3,4"});
    wxDataPlotPanel* page = MakePage(section);
    plWindow* w = page->GetPlotWindows()[0];
    // Series 1 is hidden by position, even though series 2 has the same name.
    Choose(page, 1);
    EXPECT_EQ(LayerVisibility(w), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(page->GetSeriesList()[1].m_visible);
    // With series 1 hidden, the request names the two shown positions as "(0,2)".
    EXPECT_EQ(Requests(page), (std::vector<wxString>{wxS("(0,2)")}));
    Choose(page, 1);
    EXPECT_EQ(LayerVisibility(w), (std::vector<bool>{true, true, true}));
    // With all three shown, the page posts "(-1)". MainFramePlotTest answers that text with
    // "Please select only 2 signals".
    EXPECT_EQ(Requests(page), (std::vector<wxString>{wxS("(-1)")}));

    // Unchecking SelectAll hides every series layer.
    Command(page, ID_PLOT_SELECT_ALL, false);
    EXPECT_EQ(LayerVisibility(w), (std::vector<bool>{false, false, false}));
    // The legend then draws nothing; traces added after it are no plot layers.
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.m_x = 300;
    // The trace is added while every series is hidden.
    w->OnMouseLeftDClick(click);
    // Checking SelectAll again shows every series, and also the trace that was added while they
    // were hidden.
    Command(page, ID_PLOT_SELECT_ALL, true);
    EXPECT_EQ(LayerVisibility(w), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(w->GetLayerByName(wxS("Trace0"))->IsVisible());
    Command(page, ID_PLOT_MINMAX, true);
    // Layer 4 is the third series, after the two axes at 0 and 1. Its min/max display follows the
    // tool.
    EXPECT_TRUE(static_cast<PlotLayer*>(w->GetLayer(4))->GetShowMinMax());
}

TEST_F(DataPlotPanelTest, GridFitAndScrollBars)
{
    StorageData section = ThreeSeries();
    wxDataPlotPanel* page = MakePage(section);
    plWindow* w = page->GetPlotWindows()[0];
    // With the grid on, both axes drop their ticks; turning the grid off brings the X ticks back.
    Command(page, ID_PLOT_GRID, true);
    EXPECT_FALSE(static_cast<plScaleX*>(w->GetLayer(0))->GetTicks());
    EXPECT_FALSE(static_cast<plScaleY*>(w->GetLayer(1))->GetTicks());
    Command(page, ID_PLOT_GRID, false);
    EXPECT_TRUE(static_cast<plScaleX*>(w->GetLayer(0))->GetTicks());
    // Fit undoes the zoom, so the view's right edge is back at the time maximum.
    w->ZoomIn();
    Command(page, ID_PLOT_FIT);
    EXPECT_DOUBLE_EQ(w->GetViewMaxX(), page->GetXSeries().m_max);
    // Turning on scrollbars gives the window a non-zero horizontal scroll range.
    Command(page, ID_PLOT_SCROLLBAR, true);
    EXPECT_TRUE(w->GetScrollbarsEnabled());
    EXPECT_GT(w->GetScrollRange(wxHORIZONTAL), 0);
}

TEST_F(DataPlotPanelTest, RejectsWhatIsNoRecording)
{
    // The first row is DATA, before any UNIT row, so LoadStorage returns false and creates neither
    // a toolbar nor plot windows.
    StorageData section = StorageSection({"DATA1,1,2", "UNIT,[s],mm"});
    m_frame = ShownFrame();
    auto* page = new wxDataPlotPanel(m_frame, &m_sink, 0);
    EXPECT_FALSE(page->LoadStorage(&section, DefaultCodec()));
    EXPECT_EQ(page->GetToolBar(), nullptr);
    EXPECT_TRUE(page->GetPlotWindows().empty());
    auto* xy = new wxDataPlotPanel(m_frame, &m_sink, 0);
    EXPECT_FALSE(xy->LoadXY(page, 0, 0));  // not an X-Y page
}

TEST_F(DataPlotPanelTest, XYPageAndSwap)
{
    StorageData section = ThreeSeries();
    wxDataPlotPanel* source = MakePage(section);
    auto* page = new wxDataPlotPanel(m_frame, &m_sink, 1);
    // ThreeSeries gives positions 0 to 2, so 3 is out of range and the page stays unloaded.
    EXPECT_FALSE(page->LoadXY(source, 0, 3));  // 3 names no series
    auto* good = new wxDataPlotPanel(m_frame, &m_sink, 1);
    // X comes from series 0 and Y from series 2.
    ASSERT_TRUE(good->LoadXY(source, 0, 2));
    // Clear(false) detaches the sizer items without deleting the windows. The other pages are
    // hidden so that only the X-Y page fills the frame.
    m_frame->GetSizer()->Clear(false);
    source->Hide();
    page->Hide();
    m_frame->GetSizer()->Add(good, 1, wxEXPAND);
    m_frame->Layout();
    FlushEvents();
    ASSERT_EQ(good->GetPlotWindows().size(), 1u);
    plWindow* w = good->GetPlotWindows()[0];
    // The X axis is named from the series name and its unit, "A(mm)", while the Y axis carries
    // only its unit.
    EXPECT_EQ(w->GetLayer(0)->GetName(), wxS("A(mm)"));
    EXPECT_EQ(w->GetLayer(1)->GetName(), wxS("V"));
    // Splitting and new X-Y requests are disabled on an X-Y page; only the swap is enabled.
    EXPECT_FALSE(good->GetToolBar()->GetToolEnabled(ID_PLOT_SPLIT));
    EXPECT_FALSE(good->GetToolBar()->GetToolEnabled(ID_PLOT_XY));
    EXPECT_TRUE(good->GetToolBar()->GetToolEnabled(ID_PLOT_XY_SWAP));
    Shot(m_frame, "plot-xy");

    // The swap exchanges the roles of the two series. C becomes the X series, named "C(V)", and
    // the Y axis shows A's unit. A moves to the head of the series list.
    Command(good, ID_PLOT_XY_SWAP);
    // The window pointer is read again after the swap instead of reusing the earlier one.
    w = good->GetPlotWindows()[0];
    EXPECT_EQ(w->GetLayer(0)->GetName(), wxS("C(V)"));
    EXPECT_EQ(w->GetLayer(1)->GetName(), wxS("mm"));
    EXPECT_EQ(good->GetXSeries().m_name, wxS("C"));
    EXPECT_EQ(good->GetSeriesList()[0].m_name, wxS("A"));
}

TEST_F(DataPlotPanelTest, TellsOnceHowManySeriesOfAWideRecordingAreShown)
{
    // 2,000 columns: time and 1,999 series, series k holding k + 4 and k + 5.
    std::string units = "UNIT,[s]", names = "COMMENT,", data = "DATA1,0", data2 = "DATA2,0.1";
    // Series k gets the values k + 4 and k + 5. For example, S1022 holds 1026 and 1027, which the
    // max check below relies on.
    for (int k = 0; k < 1999; ++k)
    {
        units += ",u";
        names += ",S" + std::to_string(k);
        data += "," + std::to_string(k + 4);
        data2 += "," + std::to_string(k + 5);
    }
    StorageData section = StorageSection({units, names, data, data2});
    // The answer is queued before MakePage because the message box appears during the load.
    Dialogs().AnswerMessage(wxID_OK);
    wxDataPlotPanel* page = MakePage(section);
    ASSERT_EQ(Dialogs().Count(), 1u);
    EXPECT_EQ(Dialogs().Last().message, wxS("Only the first 1023 series of 1999 are shown."));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    EXPECT_TRUE(Dialogs().Last().style & wxOK);
    // The first columns are plotted, every one of them.
    ASSERT_EQ(page->GetSeriesList().size(), 1023u);
    EXPECT_EQ(page->GetSeriesList().back().m_name, wxS("S1022"));
    EXPECT_EQ(page->GetSeriesList().back().m_max, 1027.0f);
    // The count is the two axes, one layer per shown series, and the legend.
    EXPECT_EQ(page->GetPlotWindows()[0]->GetLayerCount(), 2u + 1023u + 1u);
}

TEST_F(DataPlotPanelTest, AWideRecordingWhoseCommentRowEndsWithACommaShowsEverySeriesWithoutAWord)
{
    // Time and 1,023 series: the empty column after the comment row's final comma would be
    // dropped anyway, so nothing is left out.
    std::string units = "UNIT,[s]", names = "COMMENT,", data = "DATA1,0";
    for (int k = 0; k < 1023; ++k)
    {
        units += ",u";
        names += ",S" + std::to_string(k);
        data += "," + std::to_string(k + 1);
    }
    // The extra "," gives the comment row a final empty column. With no dialog and 1023 series,
    // that column is not counted as a 1024th series.
    StorageData section = StorageSection({units, names + ",", data});
    wxDataPlotPanel* page = MakePage(section);
    EXPECT_EQ(Dialogs().Count(), 0u);
    EXPECT_EQ(page->GetSeriesList().size(), 1023u);
}

TEST_F(DataPlotPanelTest, ConstantSeriesAndSingleRowsAreFittedIntoView)
{
    // A flat axis is centred on its value with a span of 1; before, the view stayed 0..1.
    struct
    {
        std::vector<std::string> rows;
        double minX, maxX, minY, maxY;
    } cases[] = {
        {{"UNIT,[s],C", "DATA,0,20.5", "DATA,1,20.5", "DATA,2,20.5"}, 0, 2, 20, 21},
        {{"UNIT,[s],C", "DATA,7,20.5"}, 6.5, 7.5, 20, 21},
        {{"UNIT,[s],C", "DATA,7,1", "DATA,7,3"}, 6.5, 7.5, 1, 3},
    };
    for (const auto& c : cases)
    {
        StorageData section = StorageSection(c.rows);
        wxDataPlotPanel* page = MakePage(section);
        plWindow* w = page->GetPlotWindows()[0];
        EXPECT_DOUBLE_EQ(w->GetViewMinX(), c.minX) << c.rows[1];
        EXPECT_DOUBLE_EQ(w->GetViewMaxX(), c.maxX) << c.rows[1];
        EXPECT_DOUBLE_EQ(w->GetViewMinY(), c.minY) << c.rows[1];
        EXPECT_DOUBLE_EQ(w->GetViewMaxY(), c.maxY) << c.rows[1];
        // The value lies inside the plot area.
        const int y = w->YToPixel(c.maxY - 0.5 * (c.maxY - c.minY));
        EXPECT_GT(y, w->GetMarginTop());
        EXPECT_LT(y, w->GetScreenHeight() - w->GetMarginBottom());
        // The frame is destroyed after each case, so the next MakePage builds a fresh one.
        m_frame->Destroy();
        FlushEvents();
    }
}

TEST_F(DataPlotPanelTest, EighthSeriesIsRedAndSolidLikeTheFirst)
{
    std::string units = "UNIT,[s]", data = "DATA,0", data2 = "DATA,1";
    for (int k = 0; k < 9; ++k)
    {
        units += ",u" + std::to_string(k);
        data += "," + std::to_string(k);
        data2 += "," + std::to_string(k + 1);
    }
    StorageData section = StorageSection({units, data, data2});
    wxDataPlotPanel* page = MakePage(section);
    plWindow* w = page->GetPlotWindows()[0];
    // Layer 2 + k holds series k. Series 7 gets the first series' red, solid pen, and series 8
    // gets a long-dashed pen.
    EXPECT_EQ(w->GetLayer(2 + 7)->GetPen().GetColour(), *wxRED);
    EXPECT_EQ(w->GetLayer(2 + 7)->GetPen().GetStyle(), wxPENSTYLE_SOLID);
    EXPECT_EQ(w->GetLayer(2 + 8)->GetPen().GetStyle(), wxPENSTYLE_LONG_DASH);
}
}  // namespace
