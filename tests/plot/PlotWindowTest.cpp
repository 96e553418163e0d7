// The plot window under Xvfb: view operations through the window, layers, value traces
// added by double-click and dragged, and what a trace drag repaints.

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>

#include "PlotLayer.h"
#include "PlotTestSupport.h"
#include "plSignalTrack.h"
#include "plWindow.h"

namespace
{
using namespace plottest;

// Builds a series whose values are appended one at a time in the given order.
PlotSeries Series(const wxString& name, std::vector<float> values)
{
    PlotSeries s;
    s.m_name = name;
    for (float v : values)
        s.AddValue(v);
    return s;
}

// Calls the window's mouse handlers directly with built events, so each step is synchronous and
// needs no real pointer.
class PlotWindowTest : public GuiTest
{
protected:
    // A shown window 530x380 (margins 30, 30, 50, 100: a 400x300 plot area) with the
    // series y against x = 0, 1, 2, ...
    plWindow* MakeWindow(std::vector<std::vector<float>> ys = {{0, 10, 5, 10, 0}})
    {
        // The frame's client area is the window's size, because the window fills the frame's only
        // sizer slot.
        m_frame = ShownFrame(wxSize(530, 380));
        auto* w = new plWindow(m_frame, wxID_ANY, wxDefaultPosition, wxSize(100, 100));
        m_frame->GetSizer()->Add(w, 1, wxEXPAND);
        // Margins are given as top, right, bottom, left, which leaves the 400x300 plot area.
        w->SetMargins(30, 30, 50, 100);
        w->AddLayer(new plScaleX(wxS("Time([s])")));
        w->AddLayer(new plScaleY(wxS("Y")));
        for (size_t k = 0; k < ys.size(); ++k)
        {
            std::vector<float> xs;
            for (size_t i = 0; i < ys[k].size(); ++i)
                xs.push_back(static_cast<float>(i));
            // Layers 0 and 1 are the scales. Series k is layer 2 + k, and the legend comes after
            // the last series. The tests index layers by these positions.
            w->AddLayer(new PlotLayer(Series(wxS("x"), xs), Series(wxString::Format(wxS("S%zu"), k), ys[k])));
        }
        w->AddLayer(new plInfoLegend(wxRect(300, 20, 40, 40), wxTRANSPARENT_BRUSH));
        w->EnableDoubleBuffer(true);
        m_frame->SetClientSize(530, 380);
        m_frame->Show();
        m_frame->Layout();
        // Waiting for the first plot draw means the window has been laid out at its real size. A
        // fit before that would scale to the 100x100 construction size.
        EXPECT_TRUE(WaitFor([&] { return w->GetPlotDrawCount() > 0; }));
        w->Fit();
        Paint(w);
        return w;
    }

    // Update runs any pending paint now, and FlushEvents then handles whatever that paint queued.
    static void Paint(plWindow* w)
    {
        w->Update();
        FlushEvents();
    }

    // The event carries only a position and button state. Modifier keys and wheel fields are set
    // by the callers that need them.
    static wxMouseEvent Mouse(wxEventType type, int x, int y, bool left = false, bool right = false)
    {
        wxMouseEvent e(type);
        e.m_x = x;
        e.m_y = y;
        e.m_leftDown = left;
        e.m_rightDown = right;
        return e;
    }

    wxFrame* m_frame = nullptr;
};

TEST_F(PlotWindowTest, NewWindowAndFitWithoutBoundsChangeNothing)
{
    auto* w = new plWindow(TestParent(), wxID_ANY);
    // A new window starts with scale 1, position 0 and a y view up to 1.
    EXPECT_EQ(w->GetScaleX(), 1.0);
    EXPECT_EQ(w->GetPosX(), 0.0);
    EXPECT_EQ(w->GetViewMaxY(), 1.0);
    w->AddLayer(new plScaleX(wxS("x")));
    // With no layer that reports bounds, Fit leaves the scale at 1.
    w->Fit();
    EXPECT_EQ(w->GetScaleX(), 1.0);
    // A null layer is refused and not counted. Indices past the end, or negative, give null.
    EXPECT_FALSE(w->AddLayer(nullptr));
    EXPECT_EQ(w->GetLayerCount(), 1u);
    EXPECT_EQ(w->GetLayer(1), nullptr);
    EXPECT_EQ(w->GetLayer(-1), nullptr);
}

TEST_F(PlotWindowTest, FitCountsHiddenLayersAndEmptySeriesNot)
{
    plWindow* w = MakeWindow({{0, 1, 2}, {-5, 7, 0}});
    // Layer 3 is the second series, −5, 7, 0. Hiding it still leaves its values in the fit.
    w->SetLayerVisible(3, false);
    // A series with no values adds no bounds, so it cannot drag the view to 0.
    w->AddLayer(new PlotLayer(PlotSeries(), PlotSeries()));  // no values: no bounds
    w->Fit();
    EXPECT_DOUBLE_EQ(w->GetViewMinY(), -5);
    EXPECT_DOUBLE_EQ(w->GetViewMaxY(), 7);
    EXPECT_DOUBLE_EQ(w->GetViewMaxX(), 2);
}

TEST_F(PlotWindowTest, ZoomRectangleWheelAndClick)
{
    plWindow* w = MakeWindow();
    EXPECT_EQ(w->GetScreenWidth(), 530);
    const double scale = w->GetScaleX();
    // A press and release at one pixel changes nothing.
    auto down = Mouse(wxEVT_LEFT_DOWN, 200, 100, true);
    // A press and release at the same pixel make a zero-size rectangle, so no zoom is done.
    w->OnMouseLeftDown(down);
    auto up = Mouse(wxEVT_LEFT_UP, 200, 100);
    w->OnMouseLeftRelease(up);
    EXPECT_EQ(w->GetScaleX(), scale);
    // A dragged rectangle zooms to it.
    w->OnMouseLeftDown(down);
    auto move = Mouse(wxEVT_MOTION, 300, 200, true);
    w->OnMouseMove(move);
    auto release = Mouse(wxEVT_LEFT_UP, 300, 200);
    w->OnMouseLeftRelease(release);
    // The 100x100-pixel rectangle inside the 400-pixel-wide area zooms x by 400 / 100 = 4.
    EXPECT_DOUBLE_EQ(w->GetScaleX(), scale * 4);
    // Ctrl+wheel zooms about the pointer; the wheel alone pans by the rotation in pixels.
    auto wheel = Mouse(wxEVT_MOUSEWHEEL, 250, 150);
    wheel.m_wheelRotation = 120;
    wheel.m_controlDown = true;
    const double underPointer = w->PixelToX(250);
    w->OnMouseWheel(wheel);
    // One Ctrl+wheel notch of 120 multiplies the scale by 1.5, taking it from ×4 to ×6.
    EXPECT_DOUBLE_EQ(w->GetScaleX(), scale * 6);
    EXPECT_NEAR(w->PixelToX(250), underPointer, 1e-9);
    wheel.m_controlDown = false;
    wheel.m_wheelRotation = -120;
    const double y = w->PixelToY(100);
    w->OnMouseWheel(wheel);
    // Without Ctrl, a rotation of −120 pans y by 120 pixels, so the value at pixel 100 falls by
    // 120 / scaleY.
    EXPECT_NEAR(w->PixelToY(100), y - 120 / w->GetScaleY(), 1e-9);
}

TEST_F(PlotWindowTest, ZoomingInForeverStopsAtTheLimit)
{
    plWindow* w = MakeWindow();
    // 200 zoom-ins go well past the limit, and 600 zoom-outs go past the maximum span. The scales
    // must stay finite and positive.
    for (int i = 0; i < 200; ++i)
        w->ZoomIn(wxPoint(300, 200));
    Paint(w);
    EXPECT_TRUE(std::isfinite(w->GetScaleX()));
    EXPECT_GT(w->GetViewMaxX() - w->GetViewMinX(), 1e-8);
    for (int i = 0; i < 600; ++i)
        w->ZoomOut();
    Paint(w);
    EXPECT_TRUE(std::isfinite(w->GetScaleY()) && w->GetScaleY() > 0);
}

TEST_F(PlotWindowTest, SmallerThanItsMarginsKeepsTheView)
{
    plWindow* w = MakeWindow();
    const double minX = w->GetViewMinX(), maxX = w->GetViewMaxX();
    // 120x60 is smaller than the margins in both directions.
    m_frame->SetClientSize(120, 60);
    m_frame->Layout();
    Paint(w);
    EXPECT_TRUE(std::isfinite(w->GetScaleX()) && w->GetScaleX() > 0);
    m_frame->SetClientSize(530, 380);
    m_frame->Layout();
    // The resize reaches the window through events, so the test waits until the width is 530
    // again. The view must then be exactly as before.
    ASSERT_TRUE(WaitFor([&] { return w->GetScreenWidth() == 530; }));
    EXPECT_DOUBLE_EQ(w->GetViewMinX(), minX);
    EXPECT_DOUBLE_EQ(w->GetViewMaxX(), maxX);
}

TEST_F(PlotWindowTest, DoubleClickAddsTracesWithValueBoxes)
{
    plWindow* w = MakeWindow({{0, 10, 5, 10, 0}, {1, 2, 3, 4, 5}});
    // x = 1.5 lies between rows 1 and 2, and the trace takes row 2: 5 from the first series and 3
    // from the second.
    const int column = w->XToPixel(1.5);  // between points 1 and 2: the later one's values
    for (int i = 0; i < 3; ++i)
    {
        // The clicks fall at the column and at 100 and 200 pixels right of it, which adds Trace0
        // to Trace2.
        auto click = Mouse(wxEVT_LEFT_DCLICK, column + 100 * i, 100);
        w->OnMouseLeftDClick(click);
    }
    EXPECT_NE(w->GetLayerByName(wxS("Trace0")), nullptr);
    EXPECT_NE(w->GetLayerByName(wxS("Trace2")), nullptr);
    Paint(w);
    auto* trace = static_cast<plSignalTrack*>(w->GetLayerByName(wxS("Trace0")));
    ASSERT_EQ(trace->GetValueTexts().size(), 2u);
    EXPECT_EQ(trace->GetValueTexts()[0], wxS("5"));
    EXPECT_EQ(trace->GetValueTexts()[1], wxS("3"));
    // The first value box is anchored at the trace column, at the first series' value.
    EXPECT_EQ(trace->GetBoxPoints()[0], wxPoint(column, w->YToPixel(5)));

    // Hidden traces keep their names: the next one is Trace3.
    for (int n = 0; n < 3; ++n)
        w->SetLayerVisible(wxString::Format(wxS("Trace%d"), n), false);
    // Names continue from the number of traces made, hidden ones included, so this click makes
    // Trace3.
    auto click = Mouse(wxEVT_LEFT_DCLICK, 150, 100);
    w->OnMouseLeftDClick(click);
    EXPECT_NE(w->GetLayerByName(wxS("Trace3")), nullptr);
}

// The pixels of row `y` (client coordinates of `w`) from column `x0` on, as the screen
// shows them: what the X server holds, after every paint GTK handed it.
std::vector<wxColour> ScreenRow(wxWindow* w, int x0, int y, int width)
{
    // The row is read from the screen, not from the window's surface, so it shows what was
    // actually painted.
    const wxPoint origin = w->ClientToScreen(wxPoint(x0, y));
    // A 24-bit, one-row bitmap gives plain RGB pixels that can be compared with wxYELLOW and
    // wxBLACK.
    wxBitmap shot(width, 1, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, width, 1, &screen, origin.x, origin.y);
    }
    const wxImage image = shot.ConvertToImage();
    std::vector<wxColour> row;
    for (int x = 0; x < width; ++x)
        row.emplace_back(image.GetRed(x, 0), image.GetGreen(x, 0), image.GetBlue(x, 0));
    return row;
}

TEST_F(PlotWindowTest, ANewTraceShowsItsValueBoxesWhole)
{
    // Values whose boxes are wider than the 24 pixels right of the line that a trace
    // that was never painted used to claim.
    plWindow* w = MakeWindow({{-88.1259f, 110.259f, 35.5127f, 110.259f, -88.1259f}});
    // The middle value 35.5127 makes a label wider than 24 pixels.
    const int column = w->XToPixel(1.5);
    auto click = Mouse(wxEVT_LEFT_DCLICK, column, 100);
    w->OnMouseLeftDClick(click);
    auto* trace = static_cast<plSignalTrack*>(w->GetLayerByName(wxS("Trace0")));
    ASSERT_NE(trace, nullptr);
    ASSERT_TRUE(WaitFor([&] { return trace->GetBoxPoints().size() == 1; }));
    EXPECT_EQ(trace->GetValueTexts()[0], wxS("35.5127"));
    const wxPoint corner = trace->GetBoxPoints()[0];
    int tw = 0, th = 0;
    w->GetTextExtent(trace->GetValueTexts()[0], &tw, &th, nullptr, nullptr, wxNORMAL_FONT);
    // Without this, the test could not tell a box drawn in full from one cut off at 24 pixels.
    ASSERT_GT(tw, 24);

    // Two rows inside the box, above its text: yellow from beside the dot to the black
    // frame at the box's right end, tw + 10 pixels from its corner.
    int yellow = 0;
    wxColour after;
    // The scan starts 8 pixels right of the corner and goes tw + 20 pixels. It counts the yellow
    // run and stops at the first pixel of another colour.
    const bool whole = WaitFor(
        [&] {
            const std::vector<wxColour> row = ScreenRow(w, corner.x + 8, corner.y + 2, tw + 20);
            yellow = 0;
            while (yellow < static_cast<int>(row.size()) && row[yellow] == *wxYELLOW)
                ++yellow;
            after = yellow < static_cast<int>(row.size()) ? row[yellow] : wxColour();
            // The box is whole when the run ends on the black frame and covers at least the text
            // width tw.
            return after == *wxBLACK && corner.x + 8 + yellow >= corner.x + tw + 8;
        },
        3000);
    // The screenshot is taken whether or not the box was found whole, so a failure can be
    // inspected.
    Shot(m_frame, "plot-new-trace");
    EXPECT_TRUE(whole) << "the box is yellow for " << yellow << " pixels right of x " << corner.x + 8
                       << ", then " << after.GetAsString(wxC2S_HTML_SYNTAX) << "; its text is " << tw
                       << " pixels wide";
}

TEST_F(PlotWindowTest, TraceDragRepaintsWithoutRedrawingTheSeries)
{
    plWindow* w = MakeWindow();
    // The plot draw count is recorded before the trace is added. Neither adding nor dragging a
    // trace may redraw the series.
    const int draws = w->GetPlotDrawCount();
    auto click = Mouse(wxEVT_LEFT_DCLICK, 200, 100);
    w->OnMouseLeftDClick(click);
    Paint(w);
    auto* trace = static_cast<plSignalTrack*>(w->GetLayerByName(wxS("Trace0")));

    // Grabbed 9 pixels beside the line, not 10.
    auto miss = Mouse(wxEVT_LEFT_DOWN, 210, 100, true);
    // Nothing is grabbed 10 pixels from the line at 200, but a press at 209 grabs the trace.
    EXPECT_EQ(w->IsInsideInfoLayer(miss.GetPosition()), nullptr);
    auto down = Mouse(wxEVT_LEFT_DOWN, 209, 100, true);
    w->OnMouseLeftDown(down);
    // The moves run 212, 215, …, 239, with a paint after each, as a real drag would.
    for (int x = 212; x <= 239; x += 3)
    {
        auto move = Mouse(wxEVT_MOTION, x, 120, true);
        w->OnMouseMove(move);
        Paint(w);
    }
    auto up = Mouse(wxEVT_LEFT_UP, 239, 120);
    w->OnMouseLeftRelease(up);
    Paint(w);
    // The press at 209 and the release at 239 move the line by 30, from 200 to 230.
    EXPECT_EQ(trace->GetLineX(), 230);
    EXPECT_EQ(w->GetPlotDrawCount(), draws) << "adding or dragging a trace redrew the series";

    // Dragged back by 30 pixels it is where it began.
    auto down2 = Mouse(wxEVT_LEFT_DOWN, 230, 100, true);
    w->OnMouseLeftDown(down2);
    auto move = Mouse(wxEVT_MOTION, 200, 100, true);
    w->OnMouseMove(move);
    // The motion event doubles as the release, which ends at 200 and puts the line back.
    w->OnMouseLeftRelease(move);
    EXPECT_EQ(trace->GetLineX(), 200);
}

TEST_F(PlotWindowTest, RightDragPansAndOpensNoMenu)
{
    plWindow* w = MakeWindow();
    const double x = w->PixelToX(200);
    auto down = Mouse(wxEVT_RIGHT_DOWN, 200, 100, false, true);
    // A right press and a motion pan the view by the pointer's offset, 30 pixels here.
    w->OnMouseRightDown(down);
    auto move = Mouse(wxEVT_MOTION, 230, 100, false, true);
    w->OnMouseMove(move);
    // The value that was under pixel 200 is now under pixel 230.
    EXPECT_NEAR(w->PixelToX(230), x, 1e-9);  // the picture follows the pointer
    auto up = Mouse(wxEVT_RIGHT_UP, 230, 100);
    // The handler is called directly. A menu would block, so returning at all shows that none
    // opened.
    w->OnShowPopupMenu(up);  // moved: no menu (a menu would block here)
}

TEST_F(PlotWindowTest, LegendFollowsTheWindowWidth)
{
    plWindow* w = MakeWindow();
    // With one series the legend is layer 3.
    auto* legend = static_cast<plInfoLegend*>(w->GetLayer(3));
    EXPECT_EQ(legend->GetBox().x, 300);
    m_frame->SetClientSize(265, 380);
    m_frame->Layout();
    // The legend's position changes only when the window is drawn, so each check repaints first.
    // Its x scales with the width: 300 × 265 / 530 = 150.
    ASSERT_TRUE(WaitFor([&] {
        w->Refresh();
        w->Update();
        return legend->GetBox().x == 150;
    }));
}
TEST_F(PlotWindowTest, ScrollingMovesThePictureAndAResizeBringsBackTheView)
{
    plWindow* w = MakeWindow();
    // Scrolling moves posX but leaves the view bounds, so a later fit to those bounds brings the
    // scrolled-away view back.
    w->EnableScrollbars(true);
    const double minX = w->GetViewMinX(), maxX = w->GetViewMaxX();
    const double posX = w->GetPosX();
    w->ScrollTo(40, wxHORIZONTAL);
    EXPECT_NE(w->GetPosX(), posX);
    EXPECT_EQ(w->GetViewMinX(), minX);
    m_frame->SetClientSize(531, 380);
    m_frame->Layout();
    ASSERT_TRUE(WaitFor([&] { return w->GetClientSize().x == 531; }));
    // After the width grows to 531, the fit maps the kept view to the new odd-width plot area.
    w->FitBounds(w->GetViewMinX(), w->GetViewMaxX(), w->GetViewMinY(), w->GetViewMaxY());
    EXPECT_NEAR(w->PixelToX(w->GetMarginLeft()), minX, 1 / w->GetScaleX());  // half of an odd width
    EXPECT_NEAR(w->PixelToX(531 - w->GetMarginRight()), maxX, 1 / w->GetScaleX());
}

TEST_F(PlotWindowTest, LegendListsTheVisibleSeries)
{
    plWindow* w = MakeWindow({{0, 1}, {1, 0}, {2, 2}});
    // With three series the legend is layer 5, after the plot layers 2, 3 and 4.
    auto* legend = static_cast<plInfoLegend*>(w->GetLayer(5));
    // The legend works out its box while drawing the info layers, so each measure draws into a
    // memory bitmap first.
    auto legendHeight = [&] {
        wxBitmap bitmap(530, 380);
        wxMemoryDC dc(bitmap);
        w->DrawInfoLayers(dc);
        return legend->GetBox().height;
    };
    const int three = legendHeight();
    w->SetLayerVisible(3, false);
    const int two = legendHeight();
    EXPECT_LT(two, three);
    // Each line adds the same height, and 10 pixels are not lines: with two lines in `two`, one
    // line is (two − 10) / 2.
    EXPECT_EQ(three - two, (two - 10) / 2);  // one line less
    for (int i : {2, 4})
        w->SetLayerVisible(i, false);
    legendHeight();
    // With layers 2, 3 and 4 all hidden no series is visible, and the box keeps the height of the
    // last drawing.
    EXPECT_EQ(legend->GetBox().height, two) << "no series: the legend draws nothing and keeps its box";
}
}  // namespace
