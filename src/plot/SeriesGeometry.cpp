/*
 * Turns a series' points into pixel polylines clipped to a plot area, and finds the points for
 * minimum and maximum marks and for trace crossings. BuildSeriesLines narrows the points with
 * VisibleRange when x is sorted, thins each pixel column to at most four vertices and feeds
 * segments to LineEmitter, which clips each with ClipSegment and joins those that meet into runs
 * of SeriesLines. FindSeriesMarks uses the same range and clipping, so marks sit on the drawn
 * curve.
 */
#include "SeriesGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
// Builds polylines from consecutive segments: a segment that starts where the last one
// ended continues its polyline.
class LineEmitter
{
public:
    // Clearing here makes every build start from an empty result, also when it returns early.
    LineEmitter(const PixelArea& area, SeriesLines& out) : m_area(area), m_out(out) { m_out.Clear(); }

    void Segment(double x0, double y0, double x1, double y1)
    {
        if (!ClipSegment(x0, y0, x1, y1, m_area))
        {
            // A segment wholly outside ends the current run; the next visible one starts a new
            // run.
            m_open = false;
            return;
        }
        const PixelPoint p0{TruncatePixel(x0), TruncatePixel(y0)};
        const PixelPoint p1{TruncatePixel(x1), TruncatePixel(y1)};
        // A new run also starts when clipping moved the start away from the last pixel. A
        // zero-length segment gives a run of two equal pixels; a repeated end pixel is not
        // appended.
        if (!m_open || p0 != m_out.points.back())
        {
            m_out.starts.push_back(m_out.points.size());
            m_out.points.push_back(p0);
            m_out.points.push_back(p1);
        }
        else if (p1 != m_out.points.back())
            m_out.points.push_back(p1);
        m_open = true;
    }

private:
    const PixelArea& m_area;
    SeriesLines& m_out;
    bool m_open = false;
};

// The index range [lo, hi) of the points that can reach the area, with one point beside it
// on each side.
void VisibleRange(const SeriesPoints& s, const PlotView& view, const PixelArea& area, std::size_t& lo, std::size_t& hi)
{
    lo = 0;
    hi = s.count;
    // Without sorted x no range can be searched, so every point is walked.
    if (!s.xSorted || s.count == 0)
        return;
    const double xLo = view.PixelToX(area.left);
    // right + 1 keeps the points within the last column, whose x truncates to right.
    const double xHi = view.PixelToX(area.right + 1);
    const float* begin = s.xs;
    const float* end = s.xs + s.count;
    lo = std::lower_bound(begin, end, xLo, [](float v, double x) { return v < x; }) - begin;
    hi = std::upper_bound(begin, end, xHi, [](double x, float v) { return x < v; }) - begin;
    if (lo > 0)
        --lo;
    // With xs 0 to 4 and the area covering x 1.5 to 2.5, lo is 2 and hi 3, widened to 1 and 4, so
    // the segments from points 1 and 3 across the edges are still drawn.
    if (hi < s.count)
        ++hi;
}
}  // namespace

bool IsNonDecreasing(const std::vector<float>& values)
{
    // The negated comparison makes a NaN count as unsorted; empty and one-value series count as
    // sorted.
    for (std::size_t i = 1; i < values.size(); ++i)
        if (!(values[i - 1] <= values[i]))
            return false;
    return true;
}

bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const PixelArea& area)
{
    // Liang-Barsky against the four edges.
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    // A curve on an edge of the view lands a rounding error beside the edge: it is drawn.
    const double slack = 1e-6;
    const double q[4] = {x0 - area.left + slack, area.right - x0 + slack, y0 - area.top + slack,
                         area.bottom - y0 + slack};
    for (int k = 0; k < 4; ++k)
    {
        if (p[k] == 0)
        {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        // A negative p enters across this edge and raises t0, a positive one leaves and lowers t1;
        // an interval that empties means no part is inside.
        if (p[k] < 0)
        {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        }
        else
        {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
    }
    if (!(t0 <= t1))
        return false;
    // The original start is kept because the new end is computed from it before x0 and y0 change.
    const double ox = x0;
    const double oy = y0;
    if (t1 < 1)
    {
        x1 = ox + t1 * dx;
        y1 = oy + t1 * dy;
    }
    if (t0 > 0)
    {
        x0 = ox + t0 * dx;
        y0 = oy + t0 * dy;
    }
    // Rounding may leave a hair outside: the ends must be inside.
    x0 = std::clamp(x0, double(area.left), double(area.right));
    x1 = std::clamp(x1, double(area.left), double(area.right));
    y0 = std::clamp(y0, double(area.top), double(area.bottom));
    y1 = std::clamp(y1, double(area.top), double(area.bottom));
    return true;
}

void BuildSeriesLines(const SeriesPoints& s, const PlotView& view, const PixelArea& area, SeriesLines& out)
{
    LineEmitter emit(area, out);
    if (s.count == 0 || area.right < area.left || area.bottom < area.top)
        return;
    if (s.count == 1)
    {
        // A single point becomes a zero-length segment, giving a run only when the point lies in
        // the area.
        const double x = view.XToPixelF(s.xs[0]);
        const double y = view.YToPixelF(s.ys[0]);
        emit.Segment(x, y, x, y);
        return;
    }
    std::size_t lo = 0;
    std::size_t hi = 0;
    VisibleRange(s, view, area, lo, hi);

    bool havePrev = false;
    double prevX = 0;
    double prevY = 0;
    auto vertex = [&](double x, double y) {
        if (havePrev)
            emit.Segment(prevX, prevY, x, y);
        prevX = x;
        prevY = y;
        havePrev = true;
    };
    const double left = area.left;
    const double right = area.right;
    std::size_t i = lo;
    double x = i < hi ? view.XToPixelF(s.xs[i]) : 0;
    while (i < hi)
    {
        const double y = view.YToPixelF(s.ys[i]);
        // Points outside the area's columns pass through unthinned; the emitter clips their
        // segments.
        if (!(x >= left && x <= right))
        {
            vertex(x, y);
            ++i;
            if (i < hi)
                x = view.XToPixelF(s.xs[i]);
            continue;
        }
        // A run of points in one pixel column: its first, lowest, highest and last point.
        const int column = static_cast<int>(x);
        const std::size_t first = i;
        std::size_t low = i;
        std::size_t high = i;
        double lowY = y;
        double highY = y;
        double lastY = y;
        std::size_t j = i + 1;
        double nextX = 0;
        for (; j < hi; ++j)
        {
            nextX = view.XToPixelF(s.xs[j]);
            if (!(nextX >= left && nextX <= right) || static_cast<int>(nextX) != column)
                break;
            const double yj = view.YToPixelF(s.ys[j]);
            if (yj < lowY)
            {
                lowY = yj;
                low = j;
            }
            if (yj > highY)
            {
                highY = yj;
                high = j;
            }
            lastY = yj;
        }
        const std::size_t last = j - 1;
        vertex(x, y);
        const std::size_t a = std::min(low, high);
        const std::size_t b = std::max(low, high);
        // Keeping the first, extreme and last points in index order draws the column's full
        // vertical extent with at most four vertices; lowY is the smallest pixel y, the highest on
        // screen. For pixel ys 5, 2, 9, 4 at indexes 10 to 13, low is 11 and high 12, so all four
        // remain.
        if (a != first && a != last)
            vertex(view.XToPixelF(s.xs[a]), a == low ? lowY : highY);
        if (b != a && b != first && b != last)
            vertex(view.XToPixelF(s.xs[b]), b == low ? lowY : highY);
        if (last != first)
            vertex(view.XToPixelF(s.xs[last]), lastY);
        i = j;
        // nextX already holds the x of point j where the column ended, so it is not computed
        // twice.
        x = nextX;
    }
}

void BuildAllSegments(const SeriesPoints& s, const PlotView& view, const PixelArea& area, SeriesLines& out)
{
    LineEmitter emit(area, out);
    if (area.right < area.left || area.bottom < area.top)
        return;
    double qx = 0;
    double qy = 0;
    for (std::size_t i = 0; i < s.count; ++i)
    {
        const double px = view.XToPixelF(s.xs[i]);
        const double py = view.YToPixelF(s.ys[i]);
        // The first point pairs with itself, so a lone visible point still yields a run; every
        // later point joins its predecessor, with no thinning or range narrowing.
        if (i == 0)
        {
            qx = px;
            qy = py;
        }
        emit.Segment(qx, qy, px, py);
        qx = px;
        qy = py;
    }
}

void FindSeriesMarks(const SeriesPoints& s, float yMin, float yMax, const PlotView& view, const PixelArea& area,
                     std::vector<SeriesMark>& out)
{
    out.clear();
    if (s.count == 0 || area.right < area.left || area.bottom < area.top)
        return;
    std::size_t lo = 0;
    std::size_t hi = 0;
    VisibleRange(s, view, area, lo, hi);
    bool minBoxDrawn = false;
    bool maxBoxDrawn = false;
    bool haveMinDot = false;
    bool haveMaxDot = false;
    PixelPoint lastMinDot;
    PixelPoint lastMaxDot;
    for (std::size_t i = lo; i < hi; ++i)
    {
        const float value = s.ys[i];
        // Exact comparison matches when yMin and yMax come from the series' own values, as
        // PlotLayer passes them.
        const bool isMin = value == yMin;
        const bool isMax = value == yMax;
        if (!isMin && !isMax)
            continue;
        const std::size_t q = i > 0 ? i - 1 : 0;
        double x0 = view.XToPixelF(s.xs[q]);
        double y0 = view.YToPixelF(s.ys[q]);
        double x1 = view.XToPixelF(s.xs[i]);
        double y1 = view.YToPixelF(s.ys[i]);
        // Clipping the segment from the previous point puts the mark where the drawn curve reaches
        // the point, or at the area's edge when the point is outside; point 0 pairs with itself
        // and must be inside.
        if (!ClipSegment(x0, y0, x1, y1, area))
            continue;
        SeriesMark mark;
        mark.at = PixelPoint{TruncatePixel(x1), TruncatePixel(y1)};
        mark.value = value;
        mark.isMin = isMin;
        mark.isMax = isMax;
        mark.minBox = isMin && !minBoxDrawn;
        mark.maxBox = isMax && !maxBoxDrawn;
        minBoxDrawn = minBoxDrawn || isMin;
        maxBoxDrawn = maxBoxDrawn || isMax;
        // The dot's colour goes by the minimum first; one dot per pixel and colour is enough.
        PixelPoint& lastDot = isMin ? lastMinDot : lastMaxDot;
        bool& haveDot = isMin ? haveMinDot : haveMaxDot;
        // A value that is both minimum and maximum, as in a flat series, is tracked with the
        // minimum dots; a repeated pixel is dropped only when it brings no box.
        const bool repeat = haveDot && lastDot == mark.at;
        lastDot = mark.at;
        haveDot = true;
        if (repeat && !mark.minBox && !mark.maxBox)
            continue;
        out.push_back(mark);
    }
}

void FindTraceCrossings(const SeriesPoints& s, const PlotView& view, int px, std::vector<std::size_t>& indexes,
                        std::size_t limit)
{
    if (s.count < 2 || limit == 0)
        return;
    if (s.xSorted)
    {
        // Pixel columns never decrease either: the one pair with a <= px < b.
        const float* begin = s.xs;
        const float* end = s.xs + s.count;
        // The predicate holds for a leading part of the points, so this is the first point whose
        // column lies right of px; an index of 0 or count means px is beside the series and
        // nothing is added.
        const float* at = std::partition_point(begin, end, [&](float x) { return view.XToPixel(x) <= px; });
        const std::size_t i = at - begin;
        if (i >= 1 && i < s.count)
            indexes.push_back(i);
        return;
    }
    int a = view.XToPixel(s.xs[0]);
    std::size_t found = 0;
    for (std::size_t i = 1; i < s.count && found < limit; ++i)
    {
        const int b = view.XToPixel(s.xs[i]);
        // Half-open in both directions, so pairs going right or left match and a shared column
        // belongs to one pair: for columns 3 and 7 with px 7 this pair fails and the pair starting
        // at 7 may match.
        if ((b < px && px <= a) || (a <= px && px < b))
        {
            indexes.push_back(i);
            ++found;
        }
        a = b;
    }
}
