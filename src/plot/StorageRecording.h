#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "PlotSeries.h"

class TextConverter;

// A data-storage recording read from the lines of a ".STORAGE" section: one series per
// recorded column, the time column apart as the x series.
struct StorageRecording
{
    std::vector<PlotSeries> series;  // the y series in column order
    PlotSeries xSeries;              // empty when the recording has no time column
    // Columns beyond kMaxStorageColumns that would have been y series: not named "Time", and
    // with a name or unit or a value other than 0 (the rule that drops a column).
    std::size_t columnsLeftOut = 0;
};

// Columns beyond this many are not read (a header row is outside input).
constexpr std::size_t kMaxStorageColumns = 1024;

// Reads the rows of a data-storage section: `lines` are the section's raw lines, the
// keyword line first. Rows are the lines after it; a last line beginning with ".END"
// closes the section and is no row, so a section without ".END" keeps its last row. A CR
// at the end of a row is not part of it.
// Rows by their first field: "UNIT" (units), "COMMENT" (names), a field beginning with
// "DATA" (one value per column); other rows are ignored. Header rows are decoded with
// `codec`, the encoding of the file that holds them (each row as a line: under encoding 0
// a row of valid UTF-8 as UTF-8), and their texts trimmed. Columns named "Time" (column 0 without a name or with
// the unit "[s]") become the x series, the last one winning; columns without name and unit
// whose values are all 0 are dropped.
// Returns false, with `out` holding whatever was read, when a data row comes before any
// unit or comment row, or when no y series is left.
bool ReadStorageRecording(const std::vector<std::string>& lines, const TextConverter& codec, StorageRecording& out);

// The comma-separated fields of a row. An empty field between commas counts; an empty
// field after a final comma counts only with `keepTrailingEmpty`. An empty row has none.
std::vector<std::string_view> SplitStorageFields(std::string_view row, bool keepTrailingEmpty);

// True when the whole field is one finite decimal number (a point as the decimal
// separator, white space allowed before it, nothing after it); the number is in `value`.
bool ParseStorageNumber(std::string_view field, double& value);
