/*
 * Holds the view arithmetic: span checks, scale clamping, fitting, zooming, panning and the scroll
 * bar figures derived from a PlotView. Each change works out its results first and writes the view
 * only when every check passes, so a refused call leaves it as it was.
 */
#include "PlotView.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// Accepts a range only when both ends are finite and within kMaxPlotSpan of zero, and its width is
// above MinPlotSpan and at most kMaxPlotSpan.
bool SpanAllowed(double lo, double hi)
{
    const double span = hi - lo;
    return std::isfinite(lo) && std::isfinite(hi) && span > MinPlotSpan(lo, hi) && span <= kMaxPlotSpan &&
           std::fabs(lo) <= kMaxPlotSpan && std::fabs(hi) <= kMaxPlotSpan;
}

// The new scale of an axis of `pixels` pixels about world value `centre`, held within the
// span limits; the old scale when the limit is already reached.
double ClampScale(double oldScale, double newScale, int pixels, double centre)
{
    // The factor keeps the clamped span strictly above MinPlotSpan, which SpanAllowed requires.
    const double minSpan = MinPlotSpan(centre, centre) * 1.000001;
    const double newSpan = pixels / newScale;
    if (!(newSpan >= minSpan))
    {
        const double limit = pixels / minSpan;
        // The scale moves to the limit only when that is a real change; otherwise the old scale
        // comes back and Zoom reports that nothing changed.
        return limit > oldScale * (1 + 1e-9) ? limit : oldScale;
    }
    if (newSpan > kMaxPlotSpan)
    {
        const double limit = pixels / kMaxPlotSpan;
        return limit < oldScale * (1 - 1e-9) ? limit : oldScale;
    }
    return newScale;
}

int ClampInt(double value)
{
    // Not-a-number and negative values give 0; the cap keeps pixel ranges well inside int.
    if (!(value > 0))
        return 0;
    if (value >= static_cast<double>(INT_MAX / 2))
        return INT_MAX / 2;
    return static_cast<int>(value);
}
}  // namespace

double MinPlotSpan(double a, double b)
{
    const double magnitude = std::max(std::fabs(a), std::fabs(b));
    // For values near 1e6 this is 1e-6; below magnitude 1e4 the floor of 1e-8 rules.
    return std::max(1e-8, magnitude * 1e-12);
}

void WidenFlatRange(double& lo, double& hi)
{
    if (lo != hi || !std::isfinite(lo))
        return;
    const double value = lo;
    double half = 0.5;
    // Doubles the half span until the range is allowed: 5 gives 4.5 to 5.5, while 1e15 (least span
    // about 1e3) stops at half 512, span 1024.
    while (!SpanAllowed(value - half, value + half) && half < kMaxPlotSpan)
        half *= 2;
    lo = value - half;
    hi = value + half;
}

int TruncatePixel(double value)
{
    if (std::isnan(value))
        return 0;
    value = std::clamp(value, -kMaxPixelCoordinate, kMaxPixelCoordinate);
    return static_cast<int>(value);
}

bool PlotView::FitBounds(double xMin, double xMax, double yMin, double yMax)
{
    if (!SpanAllowed(xMin, xMax) || !SpanAllowed(yMin, yMax))
        return false;
    viewMinX = xMin;
    viewMaxX = xMax;
    viewMinY = yMin;
    viewMaxY = yMax;
    if (!HasPlotArea())
        return true;
    const int w = PlotWidth();
    const int h = PlotHeight();
    scaleX = w / (xMax - xMin);
    scaleY = h / (yMax - yMin);
    // Exact halves: with the integer half of an odd area the rectangle would sit half a
    // pixel off, and its maximum (or minimum x) outside the area, where the series layers
    // clip it away. The centre still truncates to the middle pixel.
    posX = (xMin + xMax) / 2 - (w / 2.0 + marginLeft) / scaleX;
    // y adds because world y grows upwards. For xMin 0, xMax 100, a width of 101 and marginLeft
    // 10, scaleX is 1.01 and posX about -9.90, putting xMin at pixel 10 and xMax at 111, the
    // area's right edge.
    posY = (yMin + yMax) / 2 + (h / 2.0 + marginTop) / scaleY;
    return true;
}

bool PlotView::Zoom(int cx, int cy, double factor)
{
    if (!HasPlotArea() || !(factor > 0) || !std::isfinite(factor))
        return false;
    const double wx = PixelToX(cx);
    const double wy = PixelToY(cy);
    const double newScaleX = ClampScale(scaleX, scaleX * factor, PlotWidth(), wx);
    const double newScaleY = ClampScale(scaleY, scaleY * factor, PlotHeight(), wy);
    if (newScaleX == scaleX && newScaleY == scaleY)
        return false;
    // Chosen so that PixelToX(cx) and PixelToY(cy) still give wx and wy at the new scales.
    const double newPosX = wx - cx / newScaleX;
    const double newPosY = wy + cy / newScaleY;
    if (!std::isfinite(newPosX) || !std::isfinite(newPosY) || std::fabs(newPosX) > kMaxPlotSpan ||
        std::fabs(newPosY) > kMaxPlotSpan)
        return false;
    scaleX = newScaleX;
    scaleY = newScaleY;
    posX = newPosX;
    posY = newPosY;
    viewMinX = posX;
    viewMaxX = posX + PlotWidth() / scaleX;
    viewMaxY = posY;
    viewMinY = posY - PlotHeight() / scaleY;
    return true;
}

bool PlotView::Pan(double dx, double dy)
{
    // All six results are checked before any is written, so the view moves on both axes or not at
    // all.
    const double values[] = {posX + dx, posY + dy, viewMinX + dx, viewMaxX + dx, viewMinY + dy, viewMaxY + dy};
    for (double v : values)
        if (!std::isfinite(v) || std::fabs(v) > kMaxPlotSpan)
            return false;
    posX += dx;
    viewMinX += dx;
    viewMaxX += dx;
    posY += dy;
    viewMinY += dy;
    viewMaxY += dy;
    return true;
}

ScrollBarState HorizontalScrollBar(const PlotView& view, double dataMinX, double dataMaxX, int clientWidth)
{
    const double leftMargin = view.marginLeft / view.scaleX;
    const double maxX = std::max(view.viewMaxX, dataMaxX);
    double minX = std::min(view.viewMinX, dataMinX);
    minX = std::min(minX, view.posX + leftMargin);
    ScrollBarState bar;
    bar.range = ClampInt((maxX - minX) * view.scaleX);
    // The range spans the union of view, data and the world x at the area's left edge; the
    // position is that edge's distance from the union's left, in pixels. With scaleX 2, marginLeft
    // 10, posX -5, view 0 to 50 and data -20 to 100, range is 240 and position 40.
    bar.position = ClampInt((view.posX + leftMargin - minX) * view.scaleX);
    bar.thumb = std::max(0, clientWidth - (view.marginRight + view.marginLeft));
    return bar;
}

ScrollBarState VerticalScrollBar(const PlotView& view, double dataMinY, double dataMaxY, int clientHeight)
{
    const double topMargin = view.marginTop / view.scaleY;
    double maxY = std::max(view.viewMaxY, dataMaxY);
    maxY = std::max(maxY, view.posY - topMargin);
    const double minY = std::min(view.viewMinY, dataMinY);
    ScrollBarState bar;
    bar.range = ClampInt((maxY - minY) * view.scaleY);
    // Mirrored for y: the position counts pixels down from the union's top to the world y at the
    // area's top edge.
    bar.position = ClampInt((maxY - (view.posY - topMargin)) * view.scaleY);
    bar.thumb = std::max(0, clientHeight - (view.marginTop + view.marginBottom));
    return bar;
}
