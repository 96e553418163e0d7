#pragma once

#include <vector>

#include <wx/gdicmn.h>

#include "PlotSeries.h"
#include "SeriesGeometry.h"
#include "plLayer.h"

// The layer of one recorded series against the x series: its curve clipped to the plot
// area, optional minimum and maximum marks, and its crossings with value traces. Holds
// its own copies of both series. Without values (a recording without a time column) it
// has no bounding box, draws nothing and crosses no trace.
class PlotLayer : public plFXY
{
public:
    PlotLayer(PlotSeries x, PlotSeries y);

    bool HasBoundingBox() override;
    bool IsInfo() override { return false; }
    double GetMinX() override { return m_xSeries.m_min; }
    double GetMaxX() override { return m_xSeries.m_max; }
    double GetMinY() override { return m_ySeries.m_min; }
    double GetMaxY() override { return m_ySeries.m_max; }
    void Plot(wxDC& dc, plWindow& w) override;
    void Rewind() override { m_next = 0; }
    bool GetNextXY(double& x, double& y) override;
    // Crossings with the trace at `px`: the later point of each pair of neighbouring points
    // whose columns enclose px (at most kMaxTraceCrossings per layer).
    void GetTrackValues(int px, std::vector<wxPoint>& points, std::vector<double>& xs, std::vector<double>& ys,
                        plWindow& w) override;
    void SetShowMinMax(bool show) { m_showMinMax = show; }
    bool GetShowMinMax() const { return m_showMinMax; }

    const PlotSeries& GetXSeries() const { return m_xSeries; }
    const PlotSeries& GetYSeries() const { return m_ySeries; }

    static constexpr std::size_t kMaxTraceCrossings = 100;

private:
    SeriesPoints Points() const;

    PlotSeries m_xSeries;
    PlotSeries m_ySeries;
    std::size_t m_next = 0;
    bool m_showMinMax = false;
    bool m_xSorted = false;
    // Kept between paints only to spare allocations.
    SeriesLines m_lines;
    std::vector<wxPoint> m_wxPoints;
    std::vector<SeriesMark> m_marks;
};
