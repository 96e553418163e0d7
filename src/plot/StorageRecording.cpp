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

// A field of a header row already decoded to UTF-8.
wxString HeaderText(std::string_view field)
{
    wxString text = wxString::FromUTF8(field.data(), field.size());
    text.Trim(true).Trim(false);
    return text;
}

PlotSeries MakeColumn(size_t j, const std::vector<std::string_view>& units,
                      const std::vector<std::string_view>& names)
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
    return column;
}

bool HasNoNameAndUnit(const PlotSeries& column)
{
    return (column.m_name.empty() || column.m_name == wxS("0")) && (column.m_unit.empty() || column.m_unit == wxS("0"));
}

// The columns beyond kMaxStorageColumns: how many would be y series by their header
// texts alone, and those without name and unit, which are y series only when one of their
// values is not 0.
struct LeftOutColumns
{
    size_t named = 0;
    std::vector<size_t> blank;  // column numbers, ascending
};

// Makes the columns from the header rows at the first data row.
void BuildColumns(std::string_view unitBytes, bool hasUnitRow, std::string_view commentBytes, const TextConverter& codec,
                  std::vector<PlotSeries>& series, LeftOutColumns& leftOut)
{
    // Rows are decoded whole, then split: a comma is one byte that no double-byte
    // character of these encodings holds.
    const std::string unitRow = codec.BytesToText(std::string(unitBytes)).utf8_string();
    const std::string commentRow = codec.BytesToText(std::string(commentBytes)).utf8_string();
    const std::vector<std::string_view> units =
        hasUnitRow ? SplitStorageFields(unitRow, false) : std::vector<std::string_view>();
    const std::vector<std::string_view> names = SplitStorageFields(commentRow, true);
    size_t columns = std::max(units.size(), names.size());
    columns = columns > 0 ? columns - 1 : 0;
    const size_t read = std::min(columns, kMaxStorageColumns);
    series.reserve(read);
    for (size_t j = 0; j < read; ++j)
        series.push_back(MakeColumn(j, units, names));
    for (size_t j = read; j < columns; ++j)
    {
        const PlotSeries column = MakeColumn(j, units, names);
        if (HasNoNameAndUnit(column))
            leftOut.blank.push_back(j);
        else if (column.m_name != wxS("Time"))
            ++leftOut.named;
    }
}

// The value of a data field as a series takes it: 0 for a field that is no number.
float FieldValue(std::string_view field, bool missing)
{
    double number = 0;
    if (missing || !ParseStorageNumber(field, number))
        number = 0;
    const float value = static_cast<float>(number);
    return std::isfinite(value) ? value : 0.0f;  // beyond a float: no number
}

// Walks the fields of a data row in place: the rows of a long recording are most of the work.
class DataFields
{
public:
    DataFields(std::string_view row, size_t tagSize) : m_row(row), m_start(tagSize + 1) {}
    bool AtEnd() const { return m_start > m_row.size(); }
    float Next()
    {
        std::string_view field;
        bool missing = AtEnd();
        if (!missing)
        {
            const size_t comma = m_row.find(',', m_start);
            const size_t stop = comma == std::string_view::npos ? m_row.size() : comma;
            field = m_row.substr(m_start, stop - m_start);
            // An empty field after a final comma is no field of a data row.
            missing = comma == std::string_view::npos && field.empty() && m_start == m_row.size();
            m_start = stop + 1;
        }
        return FieldValue(field, missing);
    }

private:
    std::string_view m_row;
    size_t m_start;
};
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

bool ReadStorageRecording(const std::vector<std::string>& lines, const TextConverter& codec, StorageRecording& out)
{
    out = StorageRecording();
    size_t end = lines.size();
    if (end > 1 && StartsWith(lines[end - 1], ".END"))
        --end;

    const std::string* unitLine = nullptr;
    const std::string* commentLine = nullptr;
    bool columnsBuilt = false;
    std::vector<bool> allZero;
    std::vector<size_t> blankLeft;    // left-out columns without name and unit
    std::vector<bool> blankSeries;    // ... with a value other than 0
    size_t blankShown = 0;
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
            LeftOutColumns leftOut;
            BuildColumns(unitRow, unitLine != nullptr, commentLine ? RowOf(*commentLine) : unitRow, codec,
                         out.series, leftOut);
            out.columnsLeftOut = leftOut.named;
            blankLeft = std::move(leftOut.blank);
            blankSeries.assign(blankLeft.size(), false);
            for (PlotSeries& column : out.series)
                column.m_values.reserve(end - i);
            allZero.assign(out.series.size(), true);
            columnsBuilt = true;
        }

        DataFields fields(row, tag.size());
        for (size_t column = 0; column < out.series.size(); ++column)
        {
            const float value = fields.Next();
            if (value != 0.0f)
                allZero[column] = false;
            out.series[column].AddValue(value);
        }
        // A left-out column without name and unit would be a series once a value is not 0.
        size_t column = out.series.size();
        for (size_t k = 0; k < blankLeft.size() && blankShown < blankLeft.size() && !fields.AtEnd(); ++k)
        {
            for (; column < blankLeft[k] && !fields.AtEnd(); ++column)
                fields.Next();
            if (fields.AtEnd())
                break;
            ++column;
            if (fields.Next() != 0.0f && !blankSeries[k])
            {
                blankSeries[k] = true;
                ++blankShown;
                ++out.columnsLeftOut;
            }
        }
    }

    std::vector<PlotSeries> kept;
    for (size_t j = 0; j < out.series.size(); ++j)
    {
        PlotSeries& column = out.series[j];
        if (HasNoNameAndUnit(column) && allZero[j])
            continue;
        if (column.m_name == wxS("Time"))
            out.xSeries = std::move(column);
        else
            kept.push_back(std::move(column));
    }
    out.series = std::move(kept);
    return !out.series.empty();
}
