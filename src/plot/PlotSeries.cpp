/*
 * Appends values while keeping the running minimum and maximum; a later NaN never changes either.
 */
#include "PlotSeries.h"

void PlotSeries::AddValue(float value)
{
    if (m_values.empty())
    {
        m_min = value;
        m_max = value;
    }
    else
    {
        if (value < m_min)
            m_min = value;
        if (value > m_max)
            m_max = value;
    }
    m_values.push_back(value);
}
