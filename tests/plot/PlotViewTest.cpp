// View arithmetic (fit, zoom, pan, scroll bars and their limits) and axis ticks, as tables.

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "PlotTicks.h"
#include "PlotView.h"

namespace
{
// Builds a view with no scale or position set, only the window size and margins. The default
// margins leave a plot area of w − 130 by h − 80, so 530x380 gives the 400x300 area the tests'
// numbers rely on.
PlotView View(int w, int h, int top = 30, int right = 30, int bottom = 50, int left = 100)
{
    PlotView v;
    v.screenWidth = w;
    v.screenHeight = h;
    v.marginTop = top;
    v.marginRight = right;
    v.marginBottom = bottom;
    v.marginLeft = left;
    return v;
}

// The tick nearest to `value`; fails the test when none is within a millionth of a step.
const AxisTick* TickAt(const AxisTicks& axis, double value)
{
    // The tolerance scales with the axis step, so the same test works for steps of 1e-7 and of
    // 1e15. The pointer returned points into `axis.ticks`, so `axis` must outlive it.
    for (const AxisTick& t : axis.ticks)
        if (std::fabs(t.value - value) <= axis.step.step * 1e-6)
            return &t;
    ADD_FAILURE() << "no tick at " << value;
    return nullptr;
}

TEST(PlotView, FitPutsTheCentreInTheMiddleOfThePlotArea)
{
    // 400 pixels over 10 units gives scaleX 40 and 300 pixels over 2 units gives scaleY 150. The
    // centre (5, 0) lands 200 and 150 pixels into the area, that is at pixel 300 and pixel 180.
    PlotView v = View(530, 380);
    ASSERT_TRUE(v.FitBounds(0, 10, -1, 1));
    EXPECT_DOUBLE_EQ(v.scaleX, 40.0);
    EXPECT_DOUBLE_EQ(v.scaleY, 150.0);
    EXPECT_EQ(v.XToPixel(5), 100 + 200);
    EXPECT_EQ(v.YToPixel(0), 30 + 150);
    EXPECT_EQ(v.XToPixel(0), 100);
    EXPECT_EQ(v.XToPixel(10), 500);
}

TEST(PlotView, FitKeepsTheWholeRectangleInsideAnOddSizedPlotArea)
{
    // A split page's windows have any height: with an odd plot area the fitted maximum
    // must still land on the area's top edge, or a series that stays at its maximum is
    // clipped away.
    const int sizes[][2] = {{530, 380}, {531, 381}, {530, 171}, {1153, 170}};
    // The sizes give odd plot-area widths or heights, such as 401x301 and 1023x91. The fractional
    // pixel functions show whether the fitted ends sit on the edges before any rounding.
    for (const auto& size : sizes)
    {
        PlotView v = View(size[0], size[1]);
        ASSERT_TRUE(v.FitBounds(0, 20, 1, 8));
        const double right = v.screenWidth - v.marginRight;
        const double bottom = v.screenHeight - v.marginBottom;
        EXPECT_NEAR(v.XToPixelF(0), v.marginLeft, 1e-6) << size[0] << "x" << size[1];
        EXPECT_NEAR(v.XToPixelF(20), right, 1e-6) << size[0] << "x" << size[1];
        EXPECT_NEAR(v.YToPixelF(8), v.marginTop, 1e-6) << size[0] << "x" << size[1];
        EXPECT_NEAR(v.YToPixelF(1), bottom, 1e-6) << size[0] << "x" << size[1];
    }
}

TEST(PlotView, FitRefusesDegenerateRectangles)
{
    struct
    {
        double x0, x1, y0, y1;
        bool ok;
    } cases[] = {{0, 1e-8, 0, 1, false},       {0, 2e-8, 0, 1, true},  {0, 1, 5, 5, false},
                 {0, NAN, 0, 1, false},         {0, INFINITY, 0, 1, false}, {1e9, 1e9 + 1e-4, 0, 1, false},
                 {1e9, 1e9 + 1e-2, 0, 1, true}, {0, 1e70, 0, 1, false}, {3, 1, 0, 1, false}};
    // The rows bracket the minimum span. At 0 a span of 1e-8 is refused and 2e-8 is accepted. At
    // 1e9 a span of 1e-4 is refused and 1e-2 is accepted, so the minimum grows with the magnitude
    // of the values. NaN, infinite, over-wide (1e70) and reversed bounds are also refused.
    for (const auto& c : cases)
    {
        PlotView v = View(530, 380);
        const PlotView before = v;
        EXPECT_EQ(v.FitBounds(c.x0, c.x1, c.y0, c.y1), c.ok) << c.x0 << " " << c.x1;
        // A refused fit must leave the view as it was, so callers can ignore a failed fit and keep
        // drawing the old picture.
        if (!c.ok)
        {
            EXPECT_EQ(v.scaleX, before.scaleX);
            EXPECT_EQ(v.viewMaxX, before.viewMaxX);
        }
    }
}

TEST(PlotView, AFlatDataRangeIsWidenedAboutItsValue)
{
    struct
    {
        double lo, hi;
        double wantLo, wantHi;
    } cases[] = {
        {20.5, 20.5, 20.0, 21.0}, {0, 0, -0.5, 0.5}, {-3, -3, -3.5, -2.5},
        {3, 5, 3, 5},                                            // a span: unchanged
        {1e-9, 1.1e-9, 1e-9, 1.1e-9},                            // too thin, but no flat range
        {1e15, 1e15, 1e15 - 512, 1e15 + 512},                    // 1 is too thin about 1e15
        {INFINITY, INFINITY, INFINITY, INFINITY},
    };
    // Equal ends are widened by 0.5 each way when that still gives a usable span. At 1e15 the
    // widening grows to 512 each way. A real span is left untouched even when it is too thin to
    // fit.
    for (const auto& c : cases)
    {
        double lo = c.lo, hi = c.hi;
        WidenFlatRange(lo, hi);
        EXPECT_EQ(lo, c.wantLo) << c.lo;
        EXPECT_EQ(hi, c.wantHi) << c.lo;
    }
    double lo = NAN, hi = NAN;
    WidenFlatRange(lo, hi);
    EXPECT_TRUE(std::isnan(lo) && std::isnan(hi));
    // Widening cannot rescue a value this large: the range it gives is still beyond the largest
    // span FitBounds accepts.
    lo = hi = 1e70;  // beyond every view: still refused
    WidenFlatRange(lo, hi);
    PlotView v = View(530, 380);
    EXPECT_FALSE(v.FitBounds(0, 1, lo, hi));
}

TEST(PlotTicks, AFittedConstantSeriesLiesInTheMiddleOfItsTicks)
{
    // Values all 20.5 over one row: both axes are flat.
    double x0 = 0, x1 = 0, y0 = 20.5, y1 = 20.5;
    // x becomes −0.5..0.5 and y becomes 20..21, so the fit puts (0, 20.5) at the area's centre,
    // pixel (300, 180).
    WidenFlatRange(x0, x1);
    WidenFlatRange(y0, y1);
    PlotView v = View(530, 380);
    ASSERT_TRUE(v.FitBounds(x0, x1, y0, y1));
    EXPECT_EQ(v.YToPixel(20.5), 30 + 150);
    EXPECT_EQ(v.XToPixel(0), 100 + 200);
    std::vector<std::string> labels;
    const AxisTicks y = VerticalTicks(v);
    // Only inside ticks at multiples of 0.5 are kept. This checks the two-decimal format and that
    // both widened ends show as ticks.
    for (const AxisTick& t : y.ticks)
        if (t.inside && std::fabs(t.value * 10 - std::round(t.value * 10)) < 1e-9 &&
            static_cast<long>(std::round(t.value * 10)) % 5 == 0)
            labels.push_back(FormatTick(t.value, y.format));
    EXPECT_EQ(labels, (std::vector<std::string>{"20.00", "20.50", "21.00"}));
    const AxisTicks x = HorizontalTicks(v);
    const AxisTick* zero = TickAt(x, 0);
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(zero->inside);
}

TEST(PlotView, WindowSmallerThanItsMarginsKeepsTheView)
{
    PlotView v = View(530, 380);
    ASSERT_TRUE(v.FitBounds(0, 10, 0, 1));
    const double scale = v.scaleX;
    // 90 pixels is less than the 100 + 30 pixels of horizontal margins, so the plot area has no
    // width.
    v.screenWidth = 90;  // less than the margins
    EXPECT_FALSE(v.HasPlotArea());
    // The fit reports success but keeps the old scale, so a window squeezed below its margins
    // loses no view. Zoom, by contrast, refuses.
    EXPECT_TRUE(v.FitBounds(0, 10, 0, 1));
    EXPECT_EQ(v.scaleX, scale);
    EXPECT_TRUE(std::isfinite(v.posX));
    EXPECT_FALSE(v.Zoom(10, 10, kPlotZoomFactor));
    v.screenWidth = 530;
    // Fitting to the kept view bounds once the width is back gives the scale that was there before
    // the squeeze.
    EXPECT_TRUE(v.FitBounds(v.viewMinX, v.viewMaxX, v.viewMinY, v.viewMaxY));
    EXPECT_DOUBLE_EQ(v.scaleX, scale);
}

TEST(PlotView, ZoomInThenOutReturns)
{
    PlotView v = View(530, 380);
    ASSERT_TRUE(v.FitBounds(0, 10, 0, 1));
    const PlotView before = v;
    // Zooming about pixel (200, 100) keeps the data value under that pixel in both axes.
    ASSERT_TRUE(v.Zoom(200, 100, kPlotZoomFactor));
    EXPECT_NEAR(v.PixelToX(200), before.PixelToX(200), 1e-12);
    EXPECT_NEAR(v.PixelToY(100), before.PixelToY(100), 1e-12);
    // posX is the data value at the area's left edge, and the view's maximum is 400 area pixels
    // further right.
    EXPECT_DOUBLE_EQ(v.viewMinX, v.posX);
    EXPECT_DOUBLE_EQ(v.viewMaxX, v.posX + 400 / v.scaleX);
    ASSERT_TRUE(v.Zoom(200, 100, 1 / kPlotZoomFactor));
    EXPECT_NEAR(v.scaleX, before.scaleX, 1e-9);
    EXPECT_NEAR(v.posX, before.posX, 1e-9);
    EXPECT_NEAR(v.posY, before.posY, 1e-9);
}

TEST(PlotView, ZoomHasLimitsAndTicksAlwaysEnd)
{
    for (double centre : {0.0, 1.0, 12345.678, 1e9})
    {
        PlotView v = View(530, 380);
        ASSERT_TRUE(v.FitBounds(centre, centre + 10, centre, centre + 10));
        int steps = 0;
        // The step caps turn a zoom with no limit into a test failure instead of a hang.
        while (v.Zoom(300, 200, kPlotZoomFactor) && steps < 1000)
            ++steps;
        EXPECT_LT(steps, 1000) << centre;
        EXPECT_TRUE(std::isfinite(v.scaleX) && std::isfinite(v.scaleY));
        // The factor 0.99 allows for the last zoom step stopping just short of the minimum span.
        EXPECT_GT(v.viewMaxX - v.viewMinX, MinPlotSpan(v.viewMinX, v.viewMaxX) * 0.99);
        const AxisTicks x = HorizontalTicks(v);
        const AxisTicks y = VerticalTicks(v);
        EXPECT_GT(x.ticks.size(), 1u);
        EXPECT_LT(x.ticks.size(), 200u);
        EXPECT_GT(y.ticks.size(), 1u);
        // Ticks must rise strictly, and their labels must stay distinct even at 1e9 zoomed to its
        // minimum span.
        for (size_t i = 1; i < x.ticks.size(); ++i)
            EXPECT_GT(x.ticks[i].value, x.ticks[i - 1].value) << centre;
        // Neighbouring labels differ.
        std::string last;
        for (const AxisTick& t : x.ticks)
        {
            const std::string label = FormatTick(t.value, x.format);
            EXPECT_NE(label, last) << centre;
            last = label;
        }
        steps = 0;
        // Zooming out runs until Zoom refuses. The span must then stop at kMaxPlotSpan, and the
        // ticks must stay below 200.
        while (v.Zoom(300, 200, 1 / kPlotZoomFactor) && steps < 2000)
            ++steps;
        EXPECT_LT(steps, 2000) << centre;
        EXPECT_LE(v.viewMaxX - v.viewMinX, kMaxPlotSpan * 1.0001);
        EXPECT_LT(HorizontalTicks(v).ticks.size(), 200u);
    }
}

TEST(PlotView, PanMovesViewAndRefusesOverflow)
{
    PlotView v = View(530, 380);
    ASSERT_TRUE(v.FitBounds(0, 10, 0, 1));
    // Pan adds the data offsets to both view bounds: x 0..10 becomes 2..12 and y 0..1 becomes
    // −0.5..0.5.
    ASSERT_TRUE(v.Pan(2, -0.5));
    EXPECT_DOUBLE_EQ(v.viewMinX, 2);
    EXPECT_DOUBLE_EQ(v.viewMaxY, 0.5);
    // A pan that would overflow, or a NaN pan, is refused and leaves viewMinX at 2.
    EXPECT_FALSE(v.Pan(1e300, 0));
    EXPECT_FALSE(v.Pan(NAN, 0));
    EXPECT_DOUBLE_EQ(v.viewMinX, 2);
}

TEST(PlotView, PixelsAreClampedBeforeTruncation)
{
    PlotView v = View(530, 380);
    // With this scale the products are far beyond int. They are clamped to ±kMaxPixelCoordinate
    // before the conversion.
    v.scaleX = 1e300;
    EXPECT_EQ(v.XToPixel(1e300), static_cast<int>(kMaxPixelCoordinate));
    EXPECT_EQ(v.XToPixel(-1e300), -static_cast<int>(kMaxPixelCoordinate));
    // NaN maps to pixel 0, and truncation goes toward zero, so −2.7 becomes −2, not −3.
    EXPECT_EQ(TruncatePixel(NAN), 0);
    EXPECT_EQ(TruncatePixel(-2.7), -2);
}

TEST(PlotView, ScrollBars)
{
    PlotView v = View(530, 380);
    ASSERT_TRUE(v.FitBounds(0, 10, 0, 1));
    // The data span 0..20 at 40 pixels a unit gives a range of 800. The view starts at the data
    // minimum, so the position is 0. The thumb is the 400-pixel plot width.
    const ScrollBarState h = HorizontalScrollBar(v, 0, 20, 530);
    EXPECT_EQ(h.range, 800);
    EXPECT_EQ(h.position, 0);
    EXPECT_EQ(h.thumb, 400);
    // Extents of ±1e300 overflow any pixel count; the state must still hold no negative values.
    const ScrollBarState huge = HorizontalScrollBar(v, -1e300, 1e300, 530);
    EXPECT_GE(huge.range, 0);
    EXPECT_GE(huge.position, 0);
}

TEST(PlotTicks, DecadeSteps)
{
    struct
    {
        double width;
        int decade;
    } cases[] = {{1000, 3}, {999.9999, 2}, {1, 0}, {0.999, -1}, {0.5, -1}, {250, 2},
                 {0.001, -3}, {1e-3 * 0.9999, -4}, {100, 2}, {1e15, 15}, {1e-7, -7}};
    for (const auto& c : cases)
    {
        // The decade is the power of ten at or below the width, so 999.9999 gives 2 and 0.999
        // gives −1. The step is ten to that power.
        const TickStep s = DecadeStep(c.width);
        EXPECT_EQ(s.decade, c.decade) << c.width;
        EXPECT_LE(s.step, c.width);
        EXPECT_GT(s.step * 10, c.width);
    }
}

TEST(PlotTicks, LabelFormats)
{
    struct
    {
        double value;
        bool exponent;
        int decimals;
        const char* label;
    } cases[] = {{12.3, false, 2, "12.30"},   {1200, false, 0, "1200"},     {-0.0, false, 2, "0.00"},
                 {-0.001, false, 2, "0.00"},  {-0.001, false, 3, "-0.001"}, {-1e-20, false, 2, "0.00"},
                 {-0.0, true, 1, "0.0e+00"},  {12345, true, 1, "1.2e+04"},  {0.0005, true, 1, "5.0e-04"},
                 {-5e-4, true, 1, "-5.0e-04"}};
    // Values that round to zero at the chosen decimals print without a minus sign. The same −0.001
    // printed with three decimals keeps it.
    for (const auto& c : cases)
        EXPECT_EQ(FormatTick(c.value, TickFormat{c.exponent, c.decimals}), c.label) << c.value;
}

TEST(PlotTicks, AxisFormatsFollowStepAndView)
{
    struct
    {
        double scale;       // both axes
        double viewMin, viewMax;
        bool yExponent;
        int xDecimals;
        int yDecimals;
    } cases[] = {
        {256, 0, 100, false, 2, 2},          // 128 px = 0.5 units: step 0.1
        {128.0 / 250, 0, 100, false, 0, 2},  // 128 px = 250 units: step 100
        {128000, 0.5, 0.51, false, 3, 3},    // step 0.001: three decimals
        {1, -0.0005, 0.0005, true, 0, 1},    // small view: exponent labels
        {1, 0, 10000, true, 0, 2},           // a view reaching 10000: 1.00e+04, 1.01e+04
        {12.8, 100000, 100010, true, 0, 4},  // step 10 about 1e5: 1.0000e+05, 1.0001e+05
    };
    // Only the y view is set. The x axis keeps the default position, so its format depends on its
    // step alone.
    for (const auto& c : cases)
    {
        PlotView v = View(530, 380);
        v.scaleX = v.scaleY = c.scale;
        v.viewMinY = c.viewMin;
        v.viewMaxY = c.viewMax;
        const AxisTicks x = HorizontalTicks(v);
        const AxisTicks y = VerticalTicks(v);
        // The horizontal axis never uses exponent labels in these cases, whatever the scale.
        EXPECT_FALSE(x.format.exponent);
        EXPECT_EQ(x.format.decimals, c.xDecimals) << c.scale;
        EXPECT_EQ(y.format.exponent, c.yExponent) << c.scale;
        EXPECT_EQ(y.format.decimals, c.yDecimals) << c.scale;
    }
}

TEST(PlotTicks, BottomBandTicksAreDrawn)
{
    // y from 0 to 1 over a 300-pixel area: the tick at 0 lies on the bottom row.
    PlotView v = View(530, 380);
    ASSERT_TRUE(v.FitBounds(0, 10, 0, 1));
    const AxisTicks y = VerticalTicks(v);
    bool zero = false;
    // With y 0..1 over 300 pixels, the tick at 0 falls on the last row of the area, pixel 330. It
    // must still count as inside.
    for (const AxisTick& t : y.ticks)
        if (t.value == 0)
        {
            zero = true;
            EXPECT_TRUE(t.inside);
            EXPECT_EQ(t.pixel, 380 - 50);
        }
    EXPECT_TRUE(zero);
}

TEST(PlotTicks, TheEndsOfAFittedViewAreTicksOfTheArea)
{
    // A fit puts the data's ends on the plot area's edges, up to rounding: 0 at 99.9999
    // for an edge at 100. Those ticks and their labels belong to the area.
    struct
    {
        int width, height;
        double x0, x1, y0, y1;
    } cases[] = {
        {530, 380, 0, 1, 0, 3},         // a time plot from t = 0
        {530, 380, 0, 5, 10, 40},       // fifty-one rows at 0.1 s
        {530, 380, -5, -4.5, -3.5, -2}, // an X-Y page's minimum
        {900, 600, 0, 2.8, 0, 8},
    };
    for (const auto& c : cases)
    {
        // Each rectangle is fitted, and the ticks at its four ends must be inside and land exactly
        // on the area's edges.
        PlotView v = View(c.width, c.height);
        ASSERT_TRUE(v.FitBounds(c.x0, c.x1, c.y0, c.y1));
        const int left = v.marginLeft, right = v.screenWidth - v.marginRight;
        const int top = v.marginTop, bottom = v.screenHeight - v.marginBottom;
        const AxisTicks x = HorizontalTicks(v);
        const AxisTicks y = VerticalTicks(v);
        // Each tuple pairs an axis with a fitted end and the edge pixel that end must map to:
        // left, right, bottom and top.
        for (const auto& [axis, value, pixel] : {std::make_tuple(&x, c.x0, left), std::make_tuple(&x, c.x1, right),
                                                 std::make_tuple(&y, c.y0, bottom), std::make_tuple(&y, c.y1, top)})
        {
            const AxisTick* tick = TickAt(*axis, value);
            ASSERT_NE(tick, nullptr);
            EXPECT_TRUE(tick->inside) << c.x0 << ".." << c.x1 << " at " << value;
            EXPECT_EQ(tick->pixel, pixel) << c.x0 << ".." << c.x1 << " at " << value;
        }
        // Beyond half a pixel a tick stays outside.
        for (const AxisTick& t : x.ticks)
        {
            // Any tick reported as inside may lie at most half a pixel left of the area's left
            // edge.
            if (t.inside)
            {
                EXPECT_GE(v.XToPixelF(t.value), left - 0.5);
            }
        }
    }
}

TEST(PlotTicks, LabelsAreSpacedByTheirWidth)
{
    // A tick comes every 10 pixels. Labelling every tenth tick spaces the 36-pixel labels 100
    // pixels apart.
    EXPECT_EQ(LabelEvery(36, 100, 0.1), 10);  // 100 px per unit, 10 px per tick: 100 px apart
    // When the tick spacing is almost nothing, the answer is capped at kMaxAxisTicks.
    EXPECT_EQ(LabelEvery(10, 1e-300, 1), kMaxAxisTicks);
    // A zero-width label still gives every tick a label.
    EXPECT_EQ(LabelEvery(0, 1e300, 1), 1);
}
}  // namespace
