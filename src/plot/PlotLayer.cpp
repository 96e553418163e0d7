/*
 * Draws one series against another on the plot window's DC. Plot turns both series into clipped
 * pixel runs through BuildSeriesLines, strokes them in pieces with antialiasing off, then adds
 * minimum and maximum marks from FindSeriesMarks. The plFXY iteration (Rewind, GetNextXY) and the
 * trace lookup read the same common prefix of the two series that Points hands to the geometry
 * code. The scratch vectors are refilled on every paint.
 */
#include "PlotLayer.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "plWindow.h"

PlotLayer::PlotLayer(PlotSeries x, PlotSeries y) : plFXY(wxString(), 0), m_xSeries(std::move(x)), m_ySeries(std::move(y))
{
    SetName(m_ySeries.m_name);
    m_drawOutsideMargins = false;
    m_trackable = true;
    // Computed once, since the layer's copies of the series are not changed afterwards; it lets
    // the geometry code binary-search the x values.
    m_xSorted = IsNonDecreasing(m_xSeries.m_values);
}

SeriesPoints PlotLayer::Points() const
{
    SeriesPoints points;
    points.xs = m_xSeries.m_values.data();
    points.ys = m_ySeries.m_values.data();
    // Series of unequal length pair up only over the shorter one; the rest of the longer is
    // ignored.
    points.count = std::min(m_xSeries.m_values.size(), m_ySeries.m_values.size());
    points.xSorted = m_xSorted;
    return points;
}

bool PlotLayer::HasBoundingBox()
{
    return m_xSeries.HasValues() && m_ySeries.HasValues();
}

bool PlotLayer::GetNextXY(double& x, double& y)
{
    if (m_next >= Points().count)
        return false;
    x = m_xSeries.m_values[m_next];
    y = m_ySeries.m_values[m_next];
    ++m_next;
    return true;
}

namespace
{
constexpr std::size_t kPolylinePiece = 256;
}

void PlotLayer::Plot(wxDC& dc, plWindow& w)
{
    if (!m_visible)
        return;
    const PlotView& view = w.GetView();
    PixelArea area{0, 0, view.screenWidth, view.screenHeight};
    if (!m_drawOutsideMargins)
        area = PixelArea{view.marginLeft, view.marginTop, view.screenWidth - view.marginRight,
                         view.screenHeight - view.marginBottom};
    const SeriesPoints points = Points();
    BuildSeriesLines(points, view, area, m_lines);

    // Cairo strokes a long self-overlapping path far slower than several short ones, and
    // smoothed edges cost more than the curve itself: the series is drawn as crisp lines
    // in pieces of kPolylinePiece segments (the joins between pieces are not visible).
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    const wxAntialiasMode antialias = gc ? gc->GetAntialiasMode() : wxANTIALIAS_DEFAULT;
    if (gc)
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
    dc.SetPen(m_pen);
    m_wxPoints.resize(m_lines.points.size());
    for (std::size_t i = 0; i < m_lines.points.size(); ++i)
        m_wxPoints[i] = wxPoint(m_lines.points[i].x, m_lines.points[i].y);
    for (std::size_t run = 0; run < m_lines.RunCount(); ++run)
    {
        const std::size_t n = m_lines.RunLength(run);
        wxPoint* first = m_wxPoints.data() + m_lines.starts[run];
        // A single visible point comes out of the emitter as a run of two equal pixels; it goes
        // through DrawLine instead of DrawLines.
        if (n == 2 && first[0] == first[1])
            dc.DrawLine(first[0], first[1]);
        else
            for (std::size_t at = 0; at + 1 < n; at += kPolylinePiece)
                dc.DrawLines(static_cast<int>(std::min(kPolylinePiece + 1, n - at)), first + at);
    }
    // Restores the mode read before the curve, so later drawing on the context gets it back.
    if (gc)
        gc->SetAntialiasMode(antialias);

    if (!m_showMinMax || !HasBoundingBox())
        return;
    FindSeriesMarks(points, m_ySeries.m_min, m_ySeries.m_max, view, area, m_marks);
    for (const SeriesMark& mark : m_marks)
    {
        const wxPoint at(mark.at.x, mark.at.y);
        // Only the first visible minimum and the first visible maximum carry a value box: the
        // minimum's below and right of the point, the maximum's above it.
        if (mark.minBox || mark.maxBox)
        {
            dc.SetBrush(wxBrush(*wxLIGHT_GREY, wxBRUSHSTYLE_SOLID));
            dc.SetFont(m_font);
            const wxString text = wxString::Format(wxS("%g"), static_cast<double>(mark.value));
            wxCoord tw = 0, th = 0;
            dc.GetTextExtent(text, &tw, &th);
            if (mark.minBox)
            {
                dc.SetPen(wxPen(*wxRED, 1, wxPENSTYLE_SOLID));
                dc.DrawRectangle(at.x, at.y, tw + 10, th + 10);
                dc.DrawText(text, at.x + 5, at.y + 5);
            }
            if (mark.maxBox)
            {
                dc.SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_SOLID));
                dc.DrawRectangle(at.x, at.y - th - 10, tw + 10, th + 10);
                dc.DrawText(text, at.x + 5, at.y - th - 5);
            }
        }
        // A 10 pixel pen over a one-pixel line leaves a dot, red for a minimum (also when that
        // value is the maximum too), blue otherwise.
        dc.SetPen(wxPen(mark.isMin ? *wxRED : *wxBLUE, 10, wxPENSTYLE_SOLID));
        dc.DrawLine(at, at + wxPoint(1, 1));
    }
}

void PlotLayer::GetTrackValues(int px, std::vector<wxPoint>& points, std::vector<double>& xs, std::vector<double>& ys,
                               plWindow& w)
{
    // Resets the GetNextXY cursor; the crossing search reads the values directly.
    Rewind();
    xs.clear();
    ys.clear();
    std::vector<std::size_t> crossings;
    FindTraceCrossings(Points(), w.GetView(), px, crossings, kMaxTraceCrossings);
    for (std::size_t i : crossings)
    {
        const double y = m_ySeries.m_values[i];
        points.push_back(wxPoint(px, w.YToPixel(y)));
        // Each crossing reports the trace's own world x, not the point's x, with the later point's
        // y.
        xs.push_back(w.PixelToX(px));
        ys.push_back(y);
    }
}
