#include "plSignalTrack.h"

#include <cstdlib>

#include <wx/dc.h>

#include "plWindow.h"

plSignalTrack::plSignalTrack(const wxRect& rect, plWindow*, const wxBrush* brush)
    : plInfoLayer(rect, brush), m_lineX(rect.x)
{
}

bool plSignalTrack::Inside(const wxPoint& point)
{
    return std::abs(m_lineX - point.x) < 10;
}

void plSignalTrack::Move(const wxPoint& delta)
{
    m_lineX = m_reference.x + delta.x;
}

void plSignalTrack::UpdateReference()
{
    m_reference.x = m_lineX;
}

namespace
{
// What a trace at column `lineX` covers when its widest value box is `widestBox` pixels
// (text width + 20): the dots reach a few pixels left of the line, the boxes hang to its
// right, and the line runs down the whole window, whatever height the last paint saw.
wxRect TraceRect(int lineX, int widestBox)
{
    return wxRect(lineX - 12, 0, std::max(widestBox, 20) + 16, 1 << 16);
}
}  // namespace

void plSignalTrack::CollectValues(plWindow& w, std::vector<wxString>& texts, std::vector<wxPoint>& points,
                                  std::vector<double>& xs, std::vector<double>& ys) const
{
    for (unsigned i = 0; i < w.GetLayerCount(); ++i)
    {
        plLayer* layer = w.GetLayer(static_cast<int>(i));
        if (layer->GetLayerType() != mpLAYER_PLOT || !layer->IsVisible() || !layer->IsTrackable())
            continue;
        static_cast<plFXY*>(layer)->GetTrackValues(m_lineX, points, xs, ys, w);
        for (double y : ys)
            texts.push_back(wxString::Format(wxS("%g"), y));
    }
}

wxRect plSignalTrack::GetDirtyRect(plWindow& w) const
{
    // The box is what the last paint covered, from 12 pixels left of its line; before the
    // first paint it is the rectangle the trace was made with, whose x is the line itself.
    if (m_box.x == m_lineX - 12)
        return m_box;
    // Not painted here yet: the boxes' widths come from their texts, not from a box that
    // a paint has not measured.
    std::vector<wxString> texts;
    std::vector<wxPoint> points;
    std::vector<double> xs, ys;
    CollectValues(w, texts, points, xs, ys);
    int widest = 0;
    for (const wxString& text : texts)
    {
        int tw = 0, th = 0;
        w.GetTextExtent(text, &tw, &th, nullptr, nullptr, &m_font);
        widest = std::max(widest, tw + 20);
    }
    return TraceRect(m_lineX, widest);
}

void plSignalTrack::Plot(wxDC& dc, plWindow& w)
{
    if (!m_visible)
        return;
    m_valueTexts.clear();
    m_boxPoints.clear();
    m_trackXs.clear();
    m_trackYs.clear();
    CollectValues(w, m_valueTexts, m_boxPoints, m_trackXs, m_trackYs);
    dc.SetBrush(*wxYELLOW_BRUSH);
    dc.SetFont(m_font);
    int widest = 0;
    for (size_t k = 0; k < m_valueTexts.size() && k < m_boxPoints.size(); ++k)
    {
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(m_valueTexts[k], &tw, &th);
        widest = std::max(widest, static_cast<int>(tw) + 20);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(m_boxPoints[k].x, m_boxPoints[k].y, tw + 10, th + 10);
        dc.DrawText(m_valueTexts[k], m_boxPoints[k].x + 5, m_boxPoints[k].y + 5);
        dc.SetPen(wxPen(*wxBLACK, 10, wxPENSTYLE_SOLID));
        dc.DrawLine(m_boxPoints[k], m_boxPoints[k] + wxPoint(1, 1));
    }
    dc.SetPen(wxPen(*wxRED, 1, wxPENSTYLE_LONG_DASH));
    dc.DrawLine(m_lineX, 0, m_lineX, w.GetScreenHeight());
    m_box = TraceRect(m_lineX, widest);
}
