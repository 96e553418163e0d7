/*
 * Draws the plot window's layers in pixels: the legend box, and the horizontal and vertical axes
 * with ticks or dotted grid lines, number labels and titles, placed from the window's PlotView.
 * Info layers keep a pixel box that a drag moves relative to a stored reference, and RescaleBox
 * keeps it at the same fraction of the window when the window is resized. The axis Plot methods
 * set the layer's pen and font on the drawing surface first. DottedLine puts the solid pen back so
 * that later lines of the same layer stay solid.
 */
#include "plLayer.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/settings.h>

#include "PlotTicks.h"
#include "plWindow.h"

// Registers the layer classes with wxWidgets run-time type information, matching the declarations
// in the header.
wxIMPLEMENT_ABSTRACT_CLASS(plLayer, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(plInfoLayer, plLayer);
wxIMPLEMENT_ABSTRACT_CLASS(plFXY, plLayer);
wxIMPLEMENT_ABSTRACT_CLASS(plScaleX, plLayer);
wxIMPLEMENT_ABSTRACT_CLASS(plScaleY, plLayer);

namespace
{
wxString Label(double value, const TickFormat& format)
{
    return wxString::FromAscii(FormatTick(value, format).c_str());
}

// Draws a dotted line with the layer's pen and puts the pen back.
void DottedLine(wxDC& dc, wxPen pen, int x0, int y0, int x1, int y1)
{
    // The pen is taken by value, so the layer's own pen is untouched; the copy saved here restores
    // the solid style on the surface after the dotted line.
    const wxPen solid = pen;
    pen.SetStyle(wxPENSTYLE_DOT);
    dc.SetPen(pen);
    dc.DrawLine(x0, y0, x1, y1);
    dc.SetPen(solid);
}
}  // namespace

plLayer::plLayer() : m_font(*wxNORMAL_FONT), m_pen(*wxBLACK_PEN) {}

// A null brush gives a transparent box, and the drag reference starts at the box's corner.
plInfoLayer::plInfoLayer(const wxRect& rect, const wxBrush* brush)
    : m_box(rect), m_reference(rect.x, rect.y), m_boxBrush(brush ? *brush : *wxTRANSPARENT_BRUSH)
{
    m_layerType = mpLAYER_INFO;
}

void plInfoLayer::Plot(wxDC&, plWindow&) {}

void plInfoLayer::UpdateInfo(plWindow&, wxMouseEvent&) {}

bool plInfoLayer::Inside(const wxPoint& point)
{
    return m_box.Contains(point);
}

void plInfoLayer::Move(const wxPoint& delta)
{
    // The delta is added to the reference, not to the current box, so motion events within one
    // drag don't accumulate: dragging 10 and then 15 pixels puts the box 15 pixels from where it
    // started.
    m_box.x = m_reference.x + delta.x;
    m_box.y = m_reference.y + delta.y;
}

void plInfoLayer::UpdateReference()
{
    m_reference = wxPoint(m_box.x, m_box.y);
}

wxRect plInfoLayer::GetDirtyRect(plWindow&) const
{
    // Adds a two-pixel margin on each side, so a 100x40 box gives a 104x44 rectangle.
    return wxRect(m_box).Inflate(2);
}

void plInfoLayer::RescaleBox(plWindow& w)
{
    // Sizes are clamped to 1 so that a collapsed window never becomes a zero divisor below.
    const int width = std::max(1, w.GetScreenWidth());
    const int height = std::max(1, w.GetScreenHeight());
    if (width == m_lastWidth && height == m_lastHeight)
        return;
    // A last size of 1 means no size was recorded yet, so the first call only records the size.
    // After that, x scales with the width: 100 in a 400-wide window becomes 200 at a width of 800.
    if (m_lastWidth != 1)
        m_box.x = m_box.x * width / m_lastWidth;
    if (m_lastHeight != 1)
    {
        m_box.y = m_box.y * height / m_lastHeight;
        UpdateReference();
    }
    m_lastWidth = width;
    m_lastHeight = height;
}

void plInfoLegend::Plot(wxDC& dc, plWindow& w)
{
    if (!m_visible)
        return;
    RescaleBox(w);
    dc.SetBrush(m_boxBrush);
    dc.SetFont(m_font);
    // The box is at least 20 wide. Once a name's width tw makes tw + 20 reach the box width, the
    // box grows to tw + 25.
    int width = 20;
    int height = 5;
    std::vector<plLayer*> entries;
    for (unsigned i = 0; i < w.GetLayerCount(); ++i)
    {
        plLayer* layer = w.GetLayer(static_cast<int>(i));
        if (layer->GetLayerType() != mpLAYER_PLOT || !layer->IsVisible())
            continue;
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(layer->GetName(), &tw, &th);
        if (width <= tw + 20)
            width = tw + 25;
        height += th;
        entries.push_back(layer);
    }
    dc.SetPen(m_pen);
    dc.SetBrush(m_boxBrush);
    m_box.width = width;
    // A height still at 5 means no visible plot layer was found, so nothing is drawn, although the
    // width was already set.
    if (height == 5)
        return;
    height += 5;
    m_box.height = height;
    dc.DrawRectangle(m_box);
    for (size_t k = 0; k < entries.size(); ++k)
    {
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(entries[k]->GetName(), &tw, &th);
        dc.SetPen(entries[k]->GetPen());
        // Row k starts at k times the current entry's text height, so the rows line up only when
        // all heights are equal. The line sits halfway down its row, from x+5 to x+15, and the
        // name starts at x+20.
        const int y = m_box.y + 5 + static_cast<int>(k) * th + th / 2;
        dc.DrawLine(m_box.x + 5, y, m_box.x + 15, y);
        dc.DrawText(entries[k]->GetName(), m_box.x + 20, m_box.y + 5 + static_cast<int>(k) * th);
    }
}

plFXY::plFXY(const wxString& name, int flags) : m_flags(flags)
{
    SetName(name);
    m_layerType = mpLAYER_PLOT;
}

void plFXY::GetTrackValues(int, std::vector<wxPoint>&, std::vector<double>&, std::vector<double>&, plWindow&) {}

plScaleX::plScaleX(const wxString& name, int flags, bool ticks, unsigned) : m_flags(flags), m_ticks(ticks)
{
    SetName(name);
    SetFont(*wxSMALL_FONT);
    SetPen(*wxGREY_PEN);
    m_layerType = mpLAYER_AXIS;
}

void plScaleX::Plot(wxDC& dc, plWindow& w)
{
    const PlotView& view = w.GetView();
    if (!m_visible || !view.HasPlotArea())
        return;
    dc.SetPen(m_pen);
    dc.SetFont(m_font);
    // `a` is the plot area's bottom edge in pixels. Ticks hang 4 pixels below it, and grid lines
    // run from there up to the top margin.
    const int a = view.screenHeight - view.marginBottom;
    dc.DrawLine(0, a, view.screenWidth, a);

    const AxisTicks axis = HorizontalTicks(view);
    const int left = view.marginLeft;
    const int right = view.screenWidth - view.marginRight;
    int labelWidth = 0;
    int labelHeight = 0;
    for (const AxisTick& tick : axis.ticks)
    {
        if (!tick.inside)
            continue;
        if (m_ticks)
            dc.DrawLine(tick.pixel, a, tick.pixel, a + 4);
        else
            DottedLine(dc, m_pen, tick.pixel, a + 4, tick.pixel, view.marginTop);
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(Label(tick.value, axis.format), &tw, &th);
        labelWidth = std::max(labelWidth, static_cast<int>(tw));
        labelHeight = std::max(labelHeight, static_cast<int>(th));
    }
    // The label sizes from the first pass let LabelEvery choose a stride, so only every n-th tick
    // is labelled and wide labels don't overlap.
    const int every = LabelEvery(labelWidth, view.scaleX, axis.step.step);
    for (size_t i = 0; i < axis.ticks.size(); i += every)
    {
        const AxisTick& tick = axis.ticks[i];
        if (!tick.inside)
            continue;
        const wxString label = Label(tick.value, axis.format);
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(label, &tw, &th);
        dc.DrawText(label, tick.pixel - tw / 2, a + 4);
    }
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(m_name, &tw, &th);
    // The title goes below the labels when the bottom margin holds both with 8 pixels to spare.
    // Otherwise it sits at the window's right end, just above the axis.
    if (view.marginBottom > th + labelHeight + 8)
        dc.DrawText(m_name, (right - left - tw) / 2, a + labelHeight + 6);
    else
        dc.DrawText(m_name, view.screenWidth - tw - 4, a - th - 4);
}

plScaleY::plScaleY(const wxString& name, int flags, bool ticks) : m_flags(flags), m_ticks(ticks)
{
    SetName(name);
    SetFont(*wxSMALL_FONT);
    SetPen(*wxGREY_PEN);
    m_layerType = mpLAYER_AXIS;
}

void plScaleY::Plot(wxDC& dc, plWindow& w)
{
    const PlotView& view = w.GetView();
    if (!m_visible || !view.HasPlotArea())
        return;
    dc.SetPen(m_pen);
    dc.SetFont(m_font);
    const int a = view.marginLeft;
    dc.DrawLine(a, 0, a, view.screenHeight);

    const AxisTicks axis = VerticalTicks(view);
    const int top = view.marginTop;
    const int bottom = view.screenHeight - view.marginBottom;
    const int right = view.screenWidth - view.marginRight;
    int labelHeight = 0;
    if (!axis.ticks.empty())
    {
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(Label(axis.ticks.front().value, axis.format), &tw, &th);
        labelHeight = th;
    }
    // lastY holds the last labelled tick's pixel minus half a label height, so the test below
    // reduces to the new tick lying more than 32 pixels above the last labelled one. With the last
    // label at 300, a tick at 280 gets no label and one at 260 does. The large starting value lets
    // the first label through.
    int lastY = 65536;
    int labelWidth = 0;
    for (const AxisTick& tick : axis.ticks)
    {
        if (!tick.inside)
            continue;
        const int p = tick.pixel;
        if (m_ticks)
            dc.DrawLine(a - 4, p, a, p);
        else
            DottedLine(dc, m_pen, a - 4, p, right, p);
        const wxString label = Label(tick.value, axis.format);
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(label, &tw, &th);
        labelWidth = std::max(labelWidth, static_cast<int>(tw));
        if (lastY - p + labelHeight / 2 > 32)
        {
            dc.DrawText(label, a - tw - 4, p - th / 2);
            lastY = p - labelHeight / 2;
        }
    }
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(m_name, &tw, &th);
    // The title is turned 90 degrees and placed left of the labels when the left margin holds the
    // label width, the title height and 8 pixels. Otherwise it is drawn upright at the top, just
    // right of the axis.
    if (view.marginLeft > th + labelWidth + 8)
        dc.DrawRotatedText(m_name, a - labelWidth - th - 6, (bottom - top + tw) / 2, 90);
    else
        dc.DrawText(m_name, a + 4, 4);
}
