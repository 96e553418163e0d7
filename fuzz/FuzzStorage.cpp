// Arbitrary bytes as the rows of a ".STORAGE" section: reading never runs past a bound,
// every series holds one value per data row, every value is finite and lies between the
// series' minimum and maximum. The series' curve, its marks, a trace and the ticks that
// count as inside, over a view fitted to it, stay inside the plot area.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlotTicks.h"
#include "SeriesGeometry.h"
#include "StorageRecording.h"
#include "TextCodec.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckSeries(const PlotSeries& s, std::size_t rows)
{
    Check(s.m_values.size() == rows);
    for (float v : s.m_values)
        Check(std::isfinite(v) && v >= s.m_min && v <= s.m_max);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines = {".STORAGE"};
    std::string line;
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == '\n')
        {
            lines.push_back(line);
            line.clear();
        }
        else
            line.push_back(static_cast<char>(data[i]));
    }
    lines.push_back(line);

    StorageRecording recording;
    static const TextConverter codec(27);  // double-byte names: the harder decoding
    const bool ok = ReadStorageRecording(lines, codec, recording);
    Check(!ok || !recording.series.empty());
    Check(recording.series.size() <= kMaxStorageColumns);
    if (!ok)
        return 0;
    const std::size_t rows = recording.series[0].m_values.size();
    for (const PlotSeries& s : recording.series)
        CheckSeries(s, rows);
    if (recording.xSeries.HasValues())
        CheckSeries(recording.xSeries, rows);
    if (!recording.xSeries.HasValues() || rows == 0)
        return 0;

    const PlotSeries& x = recording.xSeries;
    const PlotSeries& y = recording.series[0];
    PlotView view;
    view.screenWidth = 640;
    view.screenHeight = 400;
    view.marginTop = 30;
    view.marginRight = 30;
    view.marginBottom = 50;
    view.marginLeft = 100;
    // As the plot window fits: a flat axis widened about its value.
    double x0 = x.m_min, x1 = x.m_max, y0 = y.m_min, y1 = y.m_max;
    WidenFlatRange(x0, x1);
    WidenFlatRange(y0, y1);
    if (!view.FitBounds(x0, x1, y0, y1))
        view.FitBounds(x.m_min - 1, x.m_max + 1, y.m_min - 1, y.m_max + 1);
    const PixelArea area{100, 30, 610, 350};
    for (const AxisTick& t : HorizontalTicks(view).ticks)
        Check(!t.inside || (t.pixel >= area.left && t.pixel <= area.right));
    for (const AxisTick& t : VerticalTicks(view).ticks)
        Check(!t.inside || (t.pixel >= area.top && t.pixel <= area.bottom));
    const SeriesPoints points{x.m_values.data(), y.m_values.data(), rows, IsNonDecreasing(x.m_values)};
    SeriesLines curve;
    BuildSeriesLines(points, view, area, curve);
    for (const PixelPoint& p : curve.points)
        Check(p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom);
    std::vector<SeriesMark> marks;
    FindSeriesMarks(points, y.m_min, y.m_max, view, area, marks);
    for (const SeriesMark& m : marks)
        Check(m.at.x >= area.left && m.at.x <= area.right && m.at.y >= area.top && m.at.y <= area.bottom);
    std::vector<std::size_t> crossings;
    FindTraceCrossings(points, view, 300, crossings, 100);
    Check(crossings.size() <= 100);
    for (std::size_t i : crossings)
        Check(i > 0 && i < rows);
    return 0;
}
