#pragma once

// The arithmetic of a plot window's view, without the window: world coordinates (data
// units, y upwards) to pixels (y downwards) through a scale and a position per axis, and
// the view changes (fit, zoom, pan) with their limits. The window holds one and keeps its
// screen size up to date.
//
// Limits: a view narrower than MinSpan or wider than kMaxPlotSpan, or off by more than
// kMaxPlotSpan, is refused or clamped, so that the scale stays finite and every tick step
// is a representable advance.

constexpr double kPlotZoomFactor = 1.5;
constexpr double kMaxPlotSpan = 1e60;
// Pixel coordinates handed to drawing are clamped to this before truncation.
constexpr double kMaxPixelCoordinate = 4194304.0;

// The smallest world span a view may have about values as large as `a` and `b`:
// more than 1e-8, and enough that a tenth of it still moves a double that large.
double MinPlotSpan(double a, double b);

// Widens a data range without span (a constant series, a single row) to a span of 1
// centred on its value, or to the least span a value that large allows, so that a fit
// shows the data. Any other range, not finite ones included, is left as it is.
void WidenFlatRange(double& lo, double& hi);

// Truncates toward zero after clamping into +-kMaxPixelCoordinate; not-a-number gives 0.
int TruncatePixel(double value);

struct PlotView
{
    double scaleX = 1.0;  // pixels per world unit
    double scaleY = 1.0;
    double posX = 0;      // world x at pixel column 0
    double posY = 0;      // world y at pixel row 0
    double viewMinX = 0, viewMaxX = 1, viewMinY = 0, viewMaxY = 1;  // the view last asked for
    int screenWidth = 64;
    int screenHeight = 64;
    int marginTop = 0, marginRight = 0, marginBottom = 0, marginLeft = 0;

    int PlotWidth() const { return screenWidth - marginLeft - marginRight; }
    int PlotHeight() const { return screenHeight - marginTop - marginBottom; }
    // False when the window is smaller than its margins: nothing is drawn then.
    bool HasPlotArea() const { return PlotWidth() > 0 && PlotHeight() > 0; }

    double PixelToX(double px) const { return px / scaleX + posX; }
    double PixelToY(double py) const { return posY - py / scaleY; }
    // Exact pixel positions, before truncation.
    double XToPixelF(double x) const { return (x - posX) * scaleX; }
    double YToPixelF(double y) const { return (posY - y) * scaleY; }
    int XToPixel(double x) const { return TruncatePixel(XToPixelF(x)); }
    int YToPixel(double y) const { return TruncatePixel(YToPixelF(y)); }

    // Maps the world rectangle onto the plot area, its centre to the area's centre.
    // Refuses (false, nothing changed) a rectangle whose width or height is not more than
    // its MinPlotSpan, wider than kMaxPlotSpan or not finite. Without a plot area the
    // rectangle is kept as the view bounds and scale and position stay.
    bool FitBounds(double xMin, double xMax, double yMin, double yMax);

    // Multiplies both scales by `factor` keeping the world point under pixel (cx, cy)
    // there, then sets the view bounds to the plot area. An axis whose span would leave
    // its limits is clamped to them. False when nothing changed.
    bool Zoom(int cx, int cy, double factor);

    // Moves the view by a world distance; refused (false) when the result would not be
    // finite or would lie beyond kMaxPlotSpan.
    bool Pan(double dx, double dy);
};

// One scroll bar as the window sets it: position, thumb size and range, all >= 0.
struct ScrollBarState
{
    int position = 0;
    int thumb = 0;
    int range = 0;
};

// The scroll bars over the union of the view and the data bounds; `clientWidth` and
// `clientHeight` are the window's client size.
ScrollBarState HorizontalScrollBar(const PlotView& view, double dataMinX, double dataMaxX, int clientWidth);
ScrollBarState VerticalScrollBar(const PlotView& view, double dataMinY, double dataMaxY, int clientHeight);
