// The main window's routes to the plot pages: "&Plot" on the data-storage item of a
// ".csv" file, X-Y requests (from the page that asked, while it is open), closing pages.

#include <cstdio>

#include <wx/bmpcbox.h>
#include <wx/stopwatch.h>

#include "../app/FrameCommandSupport.h"
#include "CommandIds.h"
#include "DataPlotPanel.h"
#include "PlotTestSupport.h"
#include "ProgramEvents.h"
#include "Screenshot.h"
#include "plWindow.h"

namespace
{
using framecmd::FileBytes;
using framecmd::RunCommand;
using framecmd::TreePath;

class MainFramePlotTest : public MainFrameTestBase
{
protected:
    // The bytes are written as record.csv in the test directory, and the frame opens that file.
    // Nothing here checks whether the open succeeded.
    MainFrame* OpenRecording(const std::string& bytes)
    {
        const wxString path = m_dir.Write(wxS("record.csv"), bytes);
        MainFrame* frame = MakeFrame();
        frame->OpenFile(path);
        return frame;
    }

    static std::string Sample()
    {
        return FileBytes(wxS(ROVENTA_TEST_DATA "/plot/sample.csv"));
    }

    // "&Plot" on the "DataStorage" item; the new page.
    static wxDataPlotPanel* PlotCommand(MainFrame* frame)
    {
        // TreePath walks from the tree's root to the item named "DataStorage".
        const wxTreeItemId item = TreePath(frame->m_tree, {wxS("DataStorage")});
        EXPECT_TRUE(item.IsOk());
        RunCommand(frame, ID_PLOT, {item});
        const int selected = frame->m_notebook->GetSelection();
        // Returns the selected notebook page, or null when no page is selected or the selected
        // page is not a plot page.
        return selected < 0 ? nullptr : dynamic_cast<wxDataPlotPanel*>(frame->m_notebook->GetPage(selected));
    }

    // Posts the request to the frame as a page would. The id in ExtraLong tells the frame which
    // page asked, and it defaults to 0. FlushEvents lets the handler run, and any message box be
    // recorded, before the call returns.
    static void Post(MainFrame* frame, const wxString& text, long requestId = 0)
    {
        wxCommandEvent request(wxEVT_XY_PLOT, 0);
        request.SetString(text);
        request.SetExtraLong(requestId);
        wxPostEvent(frame, request);
        FlushEvents();
    }

    static void Close(MainFrame* frame, wxWindow* page)
    {
        const int index = frame->m_notebook->GetPageIndex(page);
        ASSERT_NE(index, wxNOT_FOUND);
        // As the tab's close button does: ask the frame, then delete the page.
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->m_notebook->GetId());
        event.SetSelection(index);
        event.SetEventObject(frame->m_notebook);
        frame->m_notebook->GetEventHandler()->ProcessEvent(event);
        // The frame must not veto the close; otherwise DeletePage would remove a page the frame
        // still expects to keep.
        ASSERT_TRUE(event.IsAllowed());
        frame->m_notebook->DeletePage(index);
    }
};

TEST_F(MainFramePlotTest, PlotCommandOpensAPlotPage)
{
    MainFrame* frame = OpenRecording(Sample());
    wxDataPlotPanel* page = PlotCommand(frame);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(frame->m_notebook->GetPageText(frame->m_notebook->GetSelection()), wxS("Plot"));
    // The frame remembers the plot page it opened last.
    EXPECT_EQ(frame->m_plotPage, page);
    EXPECT_EQ(page->GetSeriesList().size(), 5u);
    EXPECT_EQ(Dialogs().Count(), 0u);
    plWindow* w = page->GetPlotWindows().at(0);
    // The screenshot is taken only after the plot window has drawn at least once.
    EXPECT_TRUE(WaitFor([&] { return w->GetPlotDrawCount() > 0; }));
    plottest::Shot(frame, "main-plot");
}

// A recording of a Japanese controller names its series in the file's encoding: the
// series list shows them as the controller does (`ROVENTA_SHOTS=<dir>` saves the page).
TEST_F(MainFramePlotTest, SeriesNamesAreReadInTheFilesEncoding)
{
    WriteIni(27);
    // The COMMENT row holds raw bytes in the file's encoding. The checks below compare the
    // converted names as UTF-8.
    MainFrame* frame = OpenRecording(".STORAGE\r\nUNIT,[s],mm,deg\r\n"
                                     "COMMENT,,\x95\x5C\x8E\xA6\x88\xCA\x92\x75,\x83\x65\x83\x58\x83\x67\r\n"
                                     "DATA0001,0,1,2\r\nDATA0002,1,3,1\r\n.END\r\n");
    frame->SetSize(900, 600);
    wxDataPlotPanel* page = PlotCommand(frame);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetSeriesList().size(), 2u);
    EXPECT_EQ(page->GetSeriesList()[0].m_name.utf8_string(), "\xE8\xA1\xA8\xE7\xA4\xBA\xE4\xBD\x8D\xE7\xBD\xAE");
    EXPECT_EQ(page->GetSeriesCombo()->GetString(1).utf8_string(), "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88");
    EXPECT_EQ(Dialogs().Count(), 0u);
    frame->Show();
    FlushEvents();
    SaveScreenshot(frame, wxS("plot-cp932-names"));
}

TEST_F(MainFramePlotTest, AnInvalidRecordingLeavesAnEmptyPage)
{
    // DATA comes before UNIT, so the recording is rejected. A page still opens, shows the message,
    // and becomes the remembered page.
    MainFrame* frame = OpenRecording(".STORAGE\r\nDATA1,1,2\r\nUNIT,[s],mm\r\n.END\r\n");
    Dialogs().AnswerMessage(wxID_OK);
    wxDataPlotPanel* page = PlotCommand(frame);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Dialogs().Last().message, wxS("Input CVS is either invalid or empty!"));
    EXPECT_EQ(Dialogs().Last().caption, wxS("Message"));
    EXPECT_EQ(frame->m_plotPage, page);
}

TEST_F(MainFramePlotTest, XYRequests)
{
    MainFrame* frame = OpenRecording(Sample());
    wxDataPlotPanel* first = PlotCommand(frame);
    // A second plot command opens another page, and that page becomes the remembered one.
    wxDataPlotPanel* second = PlotCommand(frame);
    ASSERT_NE(first, second);
    EXPECT_EQ(frame->m_plotPage, second);

    struct
    {
        const char* text;
        const char* message;  // null: an X-Y page opens
    } cases[] = {{"(-1)", "Please select only 2 signals"},
                 {"", "X-Y Plot fails!"},
                 {"(a,1)", "X-Y Plot fails!"},
                 {"(0,5)", "Selected signals do not exist"},
                 {"(0,2)", nullptr}};
    for (const auto& c : cases)
    {
        Dialogs().Reset();
        const size_t pages = frame->m_notebook->GetPageCount();
        if (c.message)
            Dialogs().AnswerMessage(wxID_OK);
        Post(frame, wxString::FromAscii(c.text));
        if (c.message)
        {
            ASSERT_EQ(Dialogs().Count(), 1u) << c.text;
            EXPECT_EQ(Dialogs().Last().message, wxString::FromAscii(c.message));
            // A failed request adds no notebook page.
            EXPECT_EQ(frame->m_notebook->GetPageCount(), pages) << c.text;
        }
        else
        {
            EXPECT_EQ(Dialogs().Count(), 0u);
            ASSERT_EQ(frame->m_notebook->GetPageCount(), pages + 1);
            EXPECT_EQ(frame->m_notebook->GetPageText(frame->m_notebook->GetSelection()), wxS("X-Y Plot(0,2)"));
            auto* xy = dynamic_cast<wxDataPlotPanel*>(frame->m_notebook->GetPage(frame->m_notebook->GetSelection()));
            ASSERT_NE(xy, nullptr);
            EXPECT_EQ(xy->GetMode(), 1);
            // Series 0 of the sample becomes X, and series 2 becomes the single entry at the head
            // of the list.
            EXPECT_EQ(xy->GetXSeries().m_name, wxS("Arm X"));
            EXPECT_EQ(xy->GetSeriesList()[0].m_name, wxS("Joint 1"));
        }
    }
}

TEST_F(MainFramePlotTest, XYTakesTheSeriesOfThePageThatAsked)
{
    // Two recordings: the older page asks, the newer one is remembered.
    MainFrame* frame = OpenRecording(Sample());
    wxDataPlotPanel* older = PlotCommand(frame);
    // The newer page's series: hide all but two on the older one and ask from there.
    wxDataPlotPanel* newer = PlotCommand(frame);
    // Each page gets its own request id, which its X-Y requests carry to the frame.
    ASSERT_NE(older->GetRequestId(), newer->GetRequestId());
    // SelectAll off hides every series. Choosing positions 1 and 3 then shows just those two, so
    // the page asks for "(1,3)".
    wxCommandEvent off(wxEVT_MENU, ID_PLOT_SELECT_ALL);
    off.SetInt(0);
    older->OnTool(off);
    for (int k : {1, 3})
    {
        older->GetSeriesCombo()->SetSelection(k);
        wxCommandEvent choose(wxEVT_COMBOBOX, ID_PLOT_SERIES);
        older->OnTool(choose);
    }
    wxCommandEvent xy(wxEVT_MENU, ID_PLOT_XY);
    older->OnTool(xy);
    // FlushEvents delivers the request the page posted. The X-Y page then uses the older page's
    // series even though the newer page is the remembered one.
    FlushEvents();
    auto* page = dynamic_cast<wxDataPlotPanel*>(frame->m_notebook->GetPage(frame->m_notebook->GetSelection()));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetMode(), 1);
    EXPECT_EQ(frame->m_notebook->GetPageText(frame->m_notebook->GetSelection()), wxS("X-Y Plot(1,3)"));

    // Once the remembered page is closed, the pointer is forgotten; a request from a closed
    // page with nothing remembered opens nothing.
    Close(frame, newer);
    EXPECT_EQ(frame->m_plotPage, nullptr);
    const long olderId = older->GetRequestId();
    Close(frame, older);
    Dialogs().AnswerMessage(wxID_OK);
    // The id of a page already closed matches no open page, and with nothing remembered the
    // request fails with a message.
    Post(frame, wxS("(0,1)"), olderId);
    EXPECT_EQ(Dialogs().Last().message, wxS("Selected signals do not exist"));
}

TEST_F(MainFramePlotTest, ReplacingTheDocumentForgetsThePlotPage)
{
    MainFrame* frame = OpenRecording(Sample());
    PlotCommand(frame);
    // Closing all pages also clears the remembered plot page.
    frame->CloseAllPages();
    EXPECT_EQ(frame->m_plotPage, nullptr);
}
}  // namespace

namespace
{
// A look at a real-sized recording: ROVENTA_BIG_RECORDING=<file.csv> and ROVENTA_SHOTS=<dir>
// open it, plot it, zoom, add a trace and save pictures. Skipped without them.
TEST_F(MainFramePlotTest, BigRecordingOnRequest)
{
    wxString path;
    wxString dir;
    if (!wxGetEnv(wxS("ROVENTA_BIG_RECORDING"), &path) || !wxGetEnv(wxS("ROVENTA_SHOTS"), &dir))
        GTEST_SKIP() << "set ROVENTA_BIG_RECORDING and ROVENTA_SHOTS";
    MainFrame* frame = MakeFrame();
    frame->SetSize(1600, 1000);
    // The stopwatch splits the time into opening the file, building the plot page and the first
    // paint, and the printed line reports all three.
    wxStopWatch clock;
    frame->OpenFile(path);
    const long opened = clock.Time();
    wxDataPlotPanel* page = PlotCommand(frame);
    ASSERT_NE(page, nullptr);
    const long plotted = clock.Time();
    plWindow* w = page->GetPlotWindows().at(0);
    ASSERT_TRUE(WaitFor([&] { return w->GetPlotDrawCount() > 0; }));
    std::printf("open %ld ms, plot page %ld ms, first paint %ld ms\n", opened, plotted - opened, clock.Time() - plotted);
    plottest::Shot(frame, "big-fitted");
    const int draws = w->GetPlotDrawCount();
    // The view is zoomed into a narrow rectangle and a trace is added. The test then waits until
    // the window has drawn again.
    w->ZoomRect(wxPoint(400, 100), wxPoint(440, 700));
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.m_x = 500;
    click.m_y = 200;
    w->OnMouseLeftDClick(click);
    ASSERT_TRUE(WaitFor([&] { return w->GetPlotDrawCount() > draws; }));
    plottest::ShotPlot(w, "big-zoomed-trace");
    wxCommandEvent split(wxEVT_MENU, ID_PLOT_SPLIT);
    // After splitting, the test waits until every split window has drawn at least once before
    // taking pictures.
    page->OnTool(split);
    ASSERT_TRUE(WaitFor([&] {
        for (plWindow* window : page->GetPlotWindows())
            if (window->GetPlotDrawCount() == 0)
                return false;
        return true;
    }));
    for (size_t k = 0; k < page->GetPlotWindows().size(); ++k)
        plottest::ShotPlot(page->GetPlotWindows()[k], k == 0 ? "big-split-0" : k == 3 ? "big-split-3" : "unused");
}
}  // namespace
