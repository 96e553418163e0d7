// The pixel geometry of a series: the per-column reduction draws the same pixels as every
// segment drawn one by one; clipping, marks and trace crossings.

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "SeriesGeometry.h"

namespace
{
// A one-bit raster of width x height pixels; lines by Bresenham, as a device draws
// one-pixel lines between integer points.
struct Raster
{
    int width;
    int height;
    // One char per pixel, row by row, at index y * width + x; a nonzero value means the pixel is
    // set.
    std::vector<char> bits;
    Raster(int w, int h) : width(w), height(h), bits(static_cast<size_t>(w) * h, 0) {}

    // A point off the raster fails the test and reports its coordinates. ASSERT_TRUE returns only
    // from Set, so the rest of the line is still drawn.
    void Set(int x, int y)
    {
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << x << "," << y;
        bits[static_cast<size_t>(y) * width + x] = 1;
    }
    // Integer Bresenham with the error term err = dx + dy, where dy is kept negative. A step moves
    // x when 2 * err >= dy and moves y when 2 * err <= dx; when both hold it is a diagonal step.
    // Example, (0,0) to (2,1): dx=2, dy=-1, err=1. The first step moves both, giving (1,1) with
    // err=2. The next step moves x only, to (2,1). The pixels set are (0,0), (1,1) and (2,1).
    void Line(PixelPoint a, PixelPoint b)
    {
        int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
        int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
        int err = dx + dy;
        for (;;)
        {
            Set(a.x, a.y);
            if (a == b)
                break;
            const int e2 = 2 * err;
            if (e2 >= dy)
            {
                err += dy;
                a.x += sx;
            }
            if (e2 <= dx)
            {
                err += dx;
                a.y += sy;
            }
        }
    }
    // Each run is drawn as a polyline of consecutive point pairs, and no line joins the end of one
    // run to the start of the next. A run of one point draws no segment, so its single pixel is
    // set directly.
    void Draw(const SeriesLines& lines)
    {
        for (size_t r = 0; r < lines.RunCount(); ++r)
        {
            const size_t start = lines.starts[r];
            const size_t n = lines.RunLength(r);
            for (size_t i = 0; i + 1 < n; ++i)
                Line(lines.points[start + i], lines.points[start + i + 1]);
            if (n == 1)
                Set(lines.points[start].x, lines.points[start].y);
        }
    }
};

// With these margins the plot area is the screen less 100 pixels on the left, 30 at the top, 30 on
// the right and 50 at the bottom.
PlotView View(int w, int h)
{
    PlotView v;
    v.screenWidth = w;
    v.screenHeight = h;
    v.marginTop = 30;
    v.marginRight = 30;
    v.marginBottom = 50;
    v.marginLeft = 100;
    return v;
}

// Right and bottom are the screen size less the margin. For an 800 x 400 screen this gives left
// 100, top 30, right 770, bottom 350.
PixelArea AreaOf(const PlotView& v)
{
    return PixelArea{v.marginLeft, v.marginTop, v.screenWidth - v.marginRight, v.screenHeight - v.marginBottom};
}

struct Data
{
    std::vector<float> xs, ys;
    // Passes pointers into xs and ys, so the Data must stay alive and unchanged while the result
    // is used. xSorted is computed here from the actual x values.
    SeriesPoints Points() const
    {
        return SeriesPoints{xs.data(), ys.data(), xs.size(), IsNonDecreasing(xs)};
    }
};

// y is a random walk with standard normal steps. When sorted, x rises by 0.01 per point; otherwise
// x is uniform in [0, 100). The fixed seed makes every run produce the same data.
Data Noise(size_t n, unsigned seed, bool sorted)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> step(0, 1);
    std::uniform_real_distribution<float> any(0, 100);
    Data d;
    float y = 0;
    for (size_t i = 0; i < n; ++i)
    {
        y += step(random);
        d.xs.push_back(sorted ? static_cast<float>(i) * 0.01f : any(random));
        d.ys.push_back(y);
    }
    return d;
}

// Both point lists are drawn with the same Bresenham raster. differ counts the pixels set in one
// raster and not in the other, so any missing or extra pixel fails the test. The reduced list must
// also have no more points than the full one.
void ExpectSamePixels(const Data& d, const PlotView& v, const char* what)
{
    SeriesLines reduced, all;
    BuildSeriesLines(d.Points(), v, AreaOf(v), reduced);
    BuildAllSegments(d.Points(), v, AreaOf(v), all);
    Raster a(v.screenWidth, v.screenHeight), b(v.screenWidth, v.screenHeight);
    a.Draw(reduced);
    b.Draw(all);
    size_t differ = 0;
    for (size_t i = 0; i < a.bits.size(); ++i)
        differ += a.bits[i] != b.bits[i];
    EXPECT_EQ(differ, 0u) << what;
    EXPECT_LE(reduced.points.size(), all.points.size()) << what;
}

TEST(SeriesGeometry, ReductionDrawsTheSamePixels)
{
    // 200000 sorted points put hundreds of points into each pixel column. The scattered set runs
    // the unsorted path.
    const Data sorted = Noise(200000, 1, true);
    const Data scattered = Noise(20000, 2, false);
    for (const Data* d : {&sorted, &scattered})
    {
        PlotView v = View(800, 400);
        float lo = d->ys[0], hi = d->ys[0];
        for (float y : d->ys)
        {
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        const float xMax = *std::max_element(d->xs.begin(), d->xs.end());
        // The first window shows all the data.
        ASSERT_TRUE(v.FitBounds(0, xMax, lo, hi));
        ExpectSamePixels(*d, v, "fitted");
        // This window spans 1% of the x range and 10% of the y range, so the curve leaves the area
        // through every edge.
        ASSERT_TRUE(v.FitBounds(xMax * 0.3, xMax * 0.31, lo + (hi - lo) * 0.4, lo + (hi - lo) * 0.5));
        ExpectSamePixels(*d, v, "zoomed, clipped on every edge");
        // Here the data fills only the middle third of the x range and 1/11 of the y range, since
        // the y window is 11 times the data's range.
        ASSERT_TRUE(v.FitBounds(-xMax, 2 * xMax, lo - 5 * (hi - lo), hi + 5 * (hi - lo)));
        ExpectSamePixels(*d, v, "zoomed out");
    }
}

TEST(SeriesGeometry, ReductionIsBoundedByPixels)
{
    // One million points on a 1920-pixel-wide screen. The limit below depends on the screen width
    // and not on the point count.
    const Data d = Noise(1000000, 3, true);
    PlotView v = View(1920, 1000);
    ASSERT_TRUE(v.FitBounds(0, d.xs.back(), -2000, 2000));
    SeriesLines lines;
    BuildSeriesLines(d.Points(), v, AreaOf(v), lines);
    EXPECT_LE(lines.points.size(), 4u * 1920 + 8);
    EXPECT_EQ(lines.RunCount(), 1u);
}

TEST(SeriesGeometry, DeepZoomDrawsTheTrueLine)
{
    // One segment from (0, 0) to (1, 1) seen through a window 1e-6 wide about its middle:
    // the drawn line must still run corner to corner of the area.
    Data d{{0, 1}, {0, 1}};
    PlotView v = View(530, 380);
    // The window is 1e-6 wide in both axes. Seen through it, the segment's end points map to
    // pixels far outside the area, so clipping must bring them back to the area's corners.
    ASSERT_TRUE(v.FitBounds(0.5 - 5e-7, 0.5 + 5e-7, 0.5 - 5e-7, 0.5 + 5e-7));
    SeriesLines lines;
    BuildSeriesLines(d.Points(), v, AreaOf(v), lines);
    ASSERT_EQ(lines.RunCount(), 1u);
    ASSERT_EQ(lines.points.size(), 2u);
    const PixelArea area = AreaOf(v);
    // The area here spans x 100..500 and y 30..330. Pixel y grows downward, so the start point (0,
    // 0) belongs at left/bottom and the end point at right/top, each within one pixel.
    EXPECT_NEAR(lines.points[0].x, area.left, 1);
    EXPECT_NEAR(lines.points[0].y, area.bottom, 1);
    EXPECT_NEAR(lines.points[1].x, area.right, 1);
    EXPECT_NEAR(lines.points[1].y, area.top, 1);
}

TEST(SeriesGeometry, ClippingInDoublePrecision)
{
    // The same area as View(530, 380): x runs 100..500 and y runs 30..330.
    const PixelArea area{100, 30, 500, 330};
    struct
    {
        double x0, y0, x1, y1;
        bool drawn;
        double cx0, cy0, cx1, cy1;
    } cases[] = {
        {200, 100, 300, 200, true, 200, 100, 300, 200},        // inside
        {0, 0, 50, 50, false, 0, 0, 0, 0},                     // left of the area
        {200, -1e12, 200, 1e12, true, 200, 30, 200, 330},      // huge vertical
        {400, 200, 0, 200, true, 400, 200, 100, 200},          // right to left across the left edge
        {-1e15, 180, 1e15, 180, true, 100, 180, 500, 180},     // huge horizontal
        {200, 0, 300, 10, false, 0, 0, 0, 0},                  // above
        {300, 180, 300, 180, true, 300, 180, 300, 180},        // a point
    };
    for (const auto& c : cases)
    {
        double x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
        // ClipSegment rewrites its four arguments to the clipped ends. Copies are passed so the
        // case table stays intact. In the right-to-left case the first point stays first after
        // clipping.
        ASSERT_EQ(ClipSegment(x0, y0, x1, y1, area), c.drawn) << c.x0 << "," << c.y0;
        if (c.drawn)
        {
            EXPECT_NEAR(x0, c.cx0, 1e-6);
            EXPECT_NEAR(y0, c.cy0, 1e-6);
            EXPECT_NEAR(x1, c.cx1, 1e-6);
            EXPECT_NEAR(y1, c.cy1, 1e-6);
        }
    }
}

TEST(SeriesGeometry, SinglePointIsAZeroLengthLine)
{
    // A single point at the centre of the window.
    Data d{{1}, {1}};
    PlotView v = View(530, 380);
    ASSERT_TRUE(v.FitBounds(0, 2, 0, 2));
    SeriesLines lines;
    BuildSeriesLines(d.Points(), v, AreaOf(v), lines);
    // A lone point comes out as a run of two equal points rather than one.
    ASSERT_EQ(lines.points.size(), 2u);
    EXPECT_EQ(lines.points[0], lines.points[1]);
    std::vector<size_t> crossings;
    // With no segment, the trace finds nothing even at the point's own column.
    FindTraceCrossings(d.Points(), v, lines.points[0].x, crossings, 100);
    EXPECT_TRUE(crossings.empty());
}

TEST(SeriesGeometry, MinimumAndMaximumMarks)
{
    // The maximum 5 occurs at x = 1 and x = 3, and the minimum 1 at x = 2 and x = 4. Marks come in
    // point order, and the box goes only to the first occurrence.
    Data d{{0, 1, 2, 3, 4}, {2, 5, 1, 5, 1}};
    PlotView v = View(530, 380);
    ASSERT_TRUE(v.FitBounds(-1, 5, 0, 6));
    std::vector<SeriesMark> marks;
    FindSeriesMarks(d.Points(), 1, 5, v, AreaOf(v), marks);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_TRUE(marks[0].isMax && marks[0].maxBox && !marks[0].minBox);  // first 5
    EXPECT_TRUE(marks[1].isMin && marks[1].minBox);                      // first 1
    EXPECT_TRUE(marks[2].isMax && !marks[2].maxBox);
    EXPECT_TRUE(marks[3].isMin && !marks[3].minBox);
    // A mark sits on the pixel of its point.
    EXPECT_EQ(marks[1].at, (PixelPoint{v.XToPixel(2), v.YToPixel(1)}));

    // Constant: both boxes at the first point, a dot on every point.
    Data flat{{0, 1, 2}, {3, 3, 3}};
    // min equals max, so every point is an extreme. The test expects one mark per point, with both
    // boxes on the first.
    FindSeriesMarks(flat.Points(), 3, 3, v, AreaOf(v), marks);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_TRUE(marks[0].minBox && marks[0].maxBox);
    EXPECT_FALSE(marks[1].minBox || marks[1].maxBox);

    // The first minimum outside the area: the box goes to the first one drawn.
    Data off{{-10, 0, 1, 2}, {1, 3, 1, 2}};
    // x = -10 lies left of the window -1..5, so that point's minimum is not drawn and its box
    // moves to the minimum at x = 1.
    FindSeriesMarks(off.Points(), 1, 3, v, AreaOf(v), marks);
    ASSERT_FALSE(marks.empty());
    EXPECT_TRUE(marks[0].isMax);  // the segment to x = 0 enters the area
    EXPECT_TRUE(marks[1].isMin && marks[1].minBox);
    EXPECT_EQ(marks[1].at.x, v.XToPixel(1));
}

TEST(SeriesGeometry, TraceCrossings)
{
    // Two points at pixel columns 10 and 20.
    PlotView v = View(530, 380);
    // scaleX and posX are set directly instead of fitted, so the data x values land on the pixel
    // columns the cases assume.
    v.scaleX = 1;
    v.posX = 0;
    for (bool sorted : {true, false})
    {
        Data d{{10, 20, 30}, {5, 7, 9}};
        SeriesPoints p = d.Points();
        // Overriding xSorted sends the same cases through both the sorted and the unsorted search.
        p.xSorted = sorted;
        struct
        {
            int px;
            int index;  // -1: none
        } cases[] = {{9, -1}, {10, 1}, {15, 1}, {20, 2}, {29, 2}, {30, -1}};
        for (const auto& c : cases)
        {
            std::vector<size_t> found;
            FindTraceCrossings(p, v, c.px, found, 100);
            if (c.index < 0)
                EXPECT_TRUE(found.empty()) << c.px;
            else
            {
                ASSERT_EQ(found.size(), 1u) << c.px;
                EXPECT_EQ(found[0], static_cast<size_t>(c.index)) << c.px;
            }
        }
    }
    // A curve that goes back crosses several times, up to the limit.
    Data back{{10, 20, 10, 20, 10}, {1, 2, 3, 4, 5}};
    std::vector<size_t> found;
    // x goes back and forth between 10 and 20, so all four segments cross column 15, reported by
    // their end indexes 1 to 4.
    FindTraceCrossings(back.Points(), v, 15, found, 100);
    EXPECT_EQ(found, (std::vector<size_t>{1, 2, 3, 4}));
    found.clear();
    // With a limit of 2 the search stops after two crossings.
    FindTraceCrossings(back.Points(), v, 15, found, 2);
    EXPECT_EQ(found.size(), 2u);
}
}  // namespace

namespace
{
TEST(SeriesGeometry, ACurveOnTheEdgeOfTheViewIsDrawn)
{
    // A square wave between the view's bottom and top: both plateaus lie on an edge.
    Data d{{0, 1, 1, 2, 2, 3}, {10, 10, 40, 40, 10, 10}};
    PlotView v = View(900, 190);
    // The y window equals the data's exact min and max, so both plateaus fall on the area's top
    // and bottom rows. None of the six points may be dropped for lying on the boundary.
    ASSERT_TRUE(v.FitBounds(0, 3, 10, 40));
    SeriesLines lines;
    BuildSeriesLines(d.Points(), v, AreaOf(v), lines);
    ASSERT_EQ(lines.RunCount(), 1u);
    EXPECT_EQ(lines.points.size(), 6u);
    for (const PixelPoint& p : lines.points)
        EXPECT_TRUE(p.y == AreaOf(v).top || p.y == AreaOf(v).bottom) << p.y;
}
}  // namespace
