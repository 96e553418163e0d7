#pragma once

#include <string>
#include <vector>

#include "PlotView.h"

// The tick step of an axis: the largest power of ten not greater than `width` (the world
// width of 128 pixels), 10^decade. `width` must be finite and greater than 0.
struct TickStep
{
    int decade = 0;
    double step = 1.0;
};
TickStep DecadeStep(double width);

// How tick values become labels: printf's fixed form with `decimals` digits after the
// point, or its exponent form with `decimals` digits after the mantissa's point.
struct TickFormat
{
    bool exponent = false;
    int decimals = 2;
};
// The value as a label; never "-0", "-0.00" or the like.
std::string FormatTick(double value, const TickFormat& format);

// The ticks of one axis: tick i has the value (first + i) * step and sits at `pixel`;
// `inside` says whether it lies within the plot area (its ends included); a tick within half
// a pixel outside an edge is inside, at the edge's pixel.
struct AxisTick
{
    double value = 0;
    int pixel = 0;
    bool inside = false;
};
struct AxisTicks
{
    TickStep step;
    TickFormat format;
    std::vector<AxisTick> ticks;  // at most kMaxAxisTicks, every one from an integer count
};
constexpr int kMaxAxisTicks = 100000;

// The ticks of the horizontal axis from pixel column 0 to the window's right edge;
// fixed labels, no decimals for steps of 10 or more, else enough to tell ticks apart.
AxisTicks HorizontalTicks(const PlotView& view);
// The ticks of the vertical axis from the plot area's bottom row upwards. Labels in fixed
// form when the larger magnitude of the view bounds lies strictly between 0.001 and 10000,
// in exponent form otherwise, with enough digits to tell neighbouring ticks apart.
AxisTicks VerticalTicks(const PlotView& view);

// Every how many ticks a label goes so that labels are at least `labelWidth` + 64 pixels
// apart: ceil((labelWidth + 64) / (scale * step)), at least 1.
int LabelEvery(int labelWidth, double scale, double step);
