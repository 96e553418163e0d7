#include "StorageRecording.h"

#include <charconv>
#include <cmath>

#include "TextCodec.h"

namespace
{
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view RowOf(const std::string& line)
{
    std::string_view row(line);
    while (!row.empty() && row.back() == '\r')
        row.remove_suffix(1);
    return row;
}

// The first field of a row, without splitting the rest.
std::string_view TagOf(std::string_view row)
{
    const size_t comma = row.find(',');
    return comma == std::string_view::npos ? row : row.substr(0, comma);
}

wxString HeaderText(std::string_view field)
{
    wxString text = SystemCodePage::Decode(std::string(field));
    text.Trim(true).Trim(false);
    return text;
}

// Makes the columns from the header rows at the first data row.
void BuildColumns(std::string_view unitRow, bool hasUnitRow, std::string_view commentRow,
                  std::vector<PlotSeries>& series, size_t& leftOut)
{
    const std::vector<std::string_view> units =
        hasUnitRow ? SplitStorageFields(unitRow, false) : std::vector<std::string_view>();
    const std::vector<std::string_view> names = SplitStorageFields(commentRow, true);
    size_t columns = std::max(units.size(), names.size());
    columns = columns > 0 ? columns - 1 : 0;
    if (columns > kMaxStorageColumns)
    {
        leftOut = columns - kMaxStorageColumns;
        columns = kMaxStorageColumns;
    }
    series.reserve(columns);
    for (size_t j = 0; j < columns; ++j)
    {
        PlotSeries column;
        if (j + 1 < units.size())
            column.m_unit = HeaderText(units[j + 1]);
        if (j + 1 < names.size())
            column.m_name = HeaderText(names[j + 1]);
        if (j == 0 && (column.m_name.empty() || column.m_unit == wxS("[s]")))
            column.m_name = wxS("Time");
        else if (column.m_unit == wxS("r1_motion_step"))
        {
            column.m_name = wxS("Motion Step");
            column.m_unit = wxS("Step");
        }
        else if (column.m_unit == wxS("r1_current_step"))
        {
            column.m_name = wxS("Current Step");
            column.m_unit = wxS("Step");
        }
        series.push_back(std::move(column));
    }
}
}  // namespace

std::vector<std::string_view> SplitStorageFields(std::string_view row, bool keepTrailingEmpty)
{
    std::vector<std::string_view> fields;
    if (row.empty())
        return fields;
    size_t start = 0;
    for (;;)
    {
        const size_t comma = row.find(',', start);
        if (comma == std::string_view::npos)
        {
            if (start < row.size() || keepTrailingEmpty)
                fields.push_back(row.substr(start));
            break;
        }
        fields.push_back(row.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

bool ParseStorageNumber(std::string_view field, double& value)
{
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r')))
        ++i;
    // from_chars takes no "+"; a sign is still one more character of the number.
    if (i < field.size() && field[i] == '+' && i + 1 < field.size() && field[i + 1] != '-')
        ++i;
    const char* begin = field.data() + i;
    const char* end = field.data() + field.size();
    if (begin == end)
        return false;
    double number = 0;
    const std::from_chars_result result = std::from_chars(begin, end, number, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

bool ReadStorageRecording(const std::vector<std::string>& lines, StorageRecording& out)
{
    out = StorageRecording();
    size_t end = lines.size();
    if (end > 1 && StartsWith(lines[end - 1], ".END"))
        --end;

    const std::string* unitLine = nullptr;
    const std::string* commentLine = nullptr;
    bool columnsBuilt = false;
    std::vector<bool> allZero;
    for (size_t i = 1; i < end; ++i)
    {
        const std::string_view row = RowOf(lines[i]);
        if (row.empty())
            continue;
        const std::string_view tag = TagOf(row);
        if (tag == "UNIT")
        {
            if (!columnsBuilt)
                unitLine = &lines[i];
            continue;
        }
        if (tag == "COMMENT")
        {
            if (!columnsBuilt)
                commentLine = &lines[i];
            continue;
        }
        if (!StartsWith(tag, "DATA"))
            continue;

        if (!columnsBuilt)
        {
            if (!unitLine && !commentLine)
                return false;
            const std::string_view unitRow = unitLine ? RowOf(*unitLine) : std::string_view();
            BuildColumns(unitRow, unitLine != nullptr, commentLine ? RowOf(*commentLine) : unitRow,
                         out.series, out.columnsLeftOut);
            for (PlotSeries& column : out.series)
                column.m_values.reserve(end - i);
            allZero.assign(out.series.size(), true);
            columnsBuilt = true;
        }

        // Walk the fields in place: the rows of a long recording are most of the work.
        size_t column = 0;
        size_t start = tag.size() + 1;
        while (column < out.series.size())
        {
            std::string_view field;
            bool missing = start > row.size();
            if (!missing)
            {
                const size_t comma = row.find(',', start);
                const size_t stop = comma == std::string_view::npos ? row.size() : comma;
                field = row.substr(start, stop - start);
                // An empty field after a final comma is no field of a data row.
                missing = comma == std::string_view::npos && field.empty() && start == row.size();
                start = stop + 1;
            }
            double number = 0;
            if (missing || !ParseStorageNumber(field, number))
                number = 0;
            float value = static_cast<float>(number);
            if (!std::isfinite(value))
                value = 0;  // beyond a float: no number
            if (value != 0.0f)
                allZero[column] = false;
            out.series[column].AddValue(value);
            ++column;
        }
    }

    std::vector<PlotSeries> kept;
    for (size_t j = 0; j < out.series.size(); ++j)
    {
        PlotSeries& column = out.series[j];
        const bool noName = column.m_name.empty() || column.m_name == wxS("0");
        const bool noUnit = column.m_unit.empty() || column.m_unit == wxS("0");
        if (noName && noUnit && allZero[j])
            continue;
        if (column.m_name == wxS("Time"))
            out.xSeries = std::move(column);
        else
            kept.push_back(std::move(column));
    }
    out.series = std::move(kept);
    return !out.series.empty();
}
