#pragma once

#include <vector>

#include <wx/string.h>

// A pen colour as plain red, green and blue; the windows turn it into a wxColour.
struct PlotRgb
{
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    bool operator==(const PlotRgb& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// One column of a data-storage recording: a plain value type (copying copies the values).
class PlotSeries
{
public:
    // Appends a value. The first value sets both the minimum and the maximum; later values
    // replace them only when strictly smaller or larger.
    void AddValue(float value);
    // False until the series holds a value; the minimum and maximum mean nothing before.
    bool HasValues() const { return !m_values.empty(); }

    bool m_visible = true;
    wxString m_unit;
    wxString m_name;
    std::vector<float> m_values;
    PlotRgb m_colour;       // black until the plot page assigns one
    int m_penWidth = 2;
    int m_penStyle = 100;   // the toolkit's pen style code; 100 is solid
    float m_min = 0;
    float m_max = 0;
};
