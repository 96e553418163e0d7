#pragma once

#include <cstddef>
#include <vector>

#include "PlotView.h"

// What a series layer draws, as plain pixel data: polylines clipped to the plot area,
// minimum and maximum marks, and the crossings with a value trace. Cost grows with the
// pixels of the view, not with the points of the series (see BuildSeriesLines).

struct PixelPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const PixelPoint& o) const { return !(*this == o); }
};

// The plot area in pixels, edges included.
struct PixelArea
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Polylines in one flat list: run i is points[starts[i]] up to the next start (or the end).
struct SeriesLines
{
    std::vector<PixelPoint> points;
    std::vector<std::size_t> starts;

    void Clear()
    {
        points.clear();
        starts.clear();
    }
    std::size_t RunCount() const { return starts.size(); }
    std::size_t RunLength(std::size_t run) const
    {
        return (run + 1 < starts.size() ? starts[run + 1] : points.size()) - starts[run];
    }
};

// A series: point i is (xs[i], ys[i]).
struct SeriesPoints
{
    const float* xs = nullptr;
    const float* ys = nullptr;
    std::size_t count = 0;
    bool xSorted = false;  // xs never decrease: the visible range is found by bisection
};

// True when the values never decrease.
bool IsNonDecreasing(const std::vector<float>& values);

// Clips the segment (x0, y0)-(x1, y1), in exact pixel coordinates, to the area in double
// precision. False when nothing of it lies in the area.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const PixelArea& area);

// The series' curve as polylines: only the points in the visible x range (and one
// beside it on each side) are read, and every run of consecutive points in one pixel
// column becomes its first, lowest, highest and last point, which covers the same pixels
// as every segment of the run. Each segment is clipped to the area in double precision;
// the polylines' points lie within the area. A single point gives a zero-length line.
void BuildSeriesLines(const SeriesPoints& series, const PlotView& view, const PixelArea& area, SeriesLines& out);

// The same picture drawn the plain way: every segment of every point, clipped. For tests
// and benchmarks.
void BuildAllSegments(const SeriesPoints& series, const PlotView& view, const PixelArea& area, SeriesLines& out);

// Marks of the minimum and maximum: every point whose value equals `yMin` or `yMax` and
// whose segment from the point before is drawn gets a dot at the drawn end of that
// segment; the first drawn minimum and the first drawn maximum also get their boxes.
// Dots that repeat the dot before at the same pixel are left out.
struct SeriesMark
{
    PixelPoint at;
    float value = 0;
    bool isMin = false;  // value == yMin
    bool isMax = false;  // value == yMax
    bool minBox = false;  // the first drawn minimum: draw its box
    bool maxBox = false;
};
void FindSeriesMarks(const SeriesPoints& series, float yMin, float yMax, const PlotView& view, const PixelArea& area,
                     std::vector<SeriesMark>& out);

// The crossings of the curve with the trace at pixel column `px`: pairs of neighbouring
// points whose pixel columns a and b have b < px <= a or a <= px < b; the later point's
// index is appended to `indexes`, at most `limit` of them.
void FindTraceCrossings(const SeriesPoints& series, const PlotView& view, int px, std::vector<std::size_t>& indexes,
                        std::size_t limit);
