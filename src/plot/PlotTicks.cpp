#include "PlotTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// The double nearest to 10^decade (a literal such as 1e-7 is exactly that).
double PowerOfTen(int decade)
{
    return decade >= 0 ? std::pow(10.0, decade) : 1.0 / std::pow(10.0, -decade);
}

// Ticks (k0 + i) * step while the value stays below `end`, i from 0, at most kMaxAxisTicks.
// `toPixel` gives the exact (not truncated) position. A tick within half a pixel of an edge
// of the area belongs to it: a fitted view puts its minimum at 99.9999 for an edge at 100,
// which truncation alone would move out of the area with its label.
template <typename ToPixel>
void CountTicks(AxisTicks& axis, double first, double end, int low, int high, ToPixel toPixel)
{
    const double step = axis.step.step;
    const double k0 = std::floor(first / step);
    if (!std::isfinite(k0) || !std::isfinite(end))
        return;
    double count = std::ceil((end - k0 * step) / step);
    if (!(count > 0))
        return;
    count = std::min(count, static_cast<double>(kMaxAxisTicks));
    const int n = static_cast<int>(count);
    axis.ticks.reserve(n);
    for (int i = 0; i < n; ++i)
    {
        AxisTick tick;
        tick.value = (k0 + i) * step;
        if (!(tick.value < end))
            break;
        const double exact = toPixel(tick.value);
        tick.pixel = TruncatePixel(exact);
        if (tick.pixel < low && exact >= low - 0.5)
            tick.pixel = low;
        else if (tick.pixel > high && exact <= high + 0.5)
            tick.pixel = high;
        tick.inside = tick.pixel >= low && tick.pixel <= high;
        axis.ticks.push_back(tick);
    }
}

int FixedDecimals(int decade)
{
    return decade >= 1 ? 0 : std::min(20, std::max(2, -decade));
}
}  // namespace

TickStep DecadeStep(double width)
{
    TickStep result;
    if (!(width > 0) || !std::isfinite(width))
        return result;
    int decade = static_cast<int>(std::floor(std::log10(width)));
    // log10 may land just beside an exact power of ten: correct by comparing.
    while (PowerOfTen(decade + 1) <= width)
        ++decade;
    while (decade > -400 && PowerOfTen(decade) > width)
        --decade;
    result.decade = decade;
    result.step = PowerOfTen(decade);
    return result;
}

std::string FormatTick(double value, const TickFormat& format)
{
    if (value == 0)
        value = 0;  // -0 prints as 0
    char text[128];  // "%.0f" of the widest view's values takes 62
    std::snprintf(text, sizeof text, format.exponent ? "%.*e" : "%.*f", format.decimals, value);
    std::string label(text);
    if (!label.empty() && label[0] == '-')
    {
        const size_t mantissaEnd = label.find_first_of("eE");
        const std::string mantissa = label.substr(1, mantissaEnd == std::string::npos ? std::string::npos : mantissaEnd - 1);
        if (mantissa.find_first_not_of("0.") == std::string::npos)
            label.erase(0, 1);
    }
    return label;
}

int LabelEvery(int labelWidth, double scale, double step)
{
    const double every = std::ceil((labelWidth + 64) / (scale * step));
    if (!(every >= 1))
        return 1;
    return every > kMaxAxisTicks ? kMaxAxisTicks : static_cast<int>(every);
}

AxisTicks HorizontalTicks(const PlotView& view)
{
    AxisTicks axis;
    axis.step = DecadeStep(128 / view.scaleX);
    axis.format.decimals = FixedDecimals(axis.step.decade);
    const double end = view.posX + view.screenWidth / view.scaleX;
    const int left = view.marginLeft;
    const int right = view.screenWidth - view.marginRight;
    CountTicks(axis, view.posX, end, left, right, [&](double v) { return view.XToPixelF(v); });
    return axis;
}

AxisTicks VerticalTicks(const PlotView& view)
{
    AxisTicks axis;
    axis.step = DecadeStep(128 / view.scaleY);
    const double m = std::max(std::fabs(view.viewMaxY), std::fabs(view.viewMinY));
    if (m > 0.001 && m < 10000)
        axis.format.decimals = std::min(20, std::max(2, -axis.step.decade));
    else
    {
        axis.format.exponent = true;
        const int magnitude = m > 0 && std::isfinite(m) ? static_cast<int>(std::floor(std::log10(m))) : 0;
        axis.format.decimals = std::clamp(magnitude - axis.step.decade, 1, 16);
    }
    // From the plot area's bottom row, so that the ticks of the bottom band are drawn too.
    const double first = view.posY - (view.PlotHeight() + view.marginTop) / view.scaleY;
    const double end = view.posY + view.screenHeight / view.scaleY;
    const int top = view.marginTop;
    const int bottom = view.screenHeight - view.marginBottom;
    CountTicks(axis, first, end, top, bottom, [&](double v) { return view.YToPixelF(v); });
    return axis;
}
