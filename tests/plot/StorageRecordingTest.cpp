// Rows of a data-storage section -> series, as tables.

#include <gtest/gtest.h>

#include "StorageRecording.h"
#include "TextCodec.h"

namespace
{
// The default encoding: valid UTF-8 as UTF-8, other rows through the system code page.
const TextConverter& DefaultCodec()
{
    // Static, so one converter with encoding 0 serves every test in the file.
    static const TextConverter codec(0);
    return codec;
}

// Puts the rows between the section tag and the end tag. With closed false the end tag is left
// out, so the section runs to the end of the rows.
std::vector<std::string> Section(std::vector<std::string> rows, bool closed = true)
{
    rows.insert(rows.begin(), ".STORAGE");
    if (closed)
        rows.push_back(".END");
    return rows;
}

// "name[unit]=v1 v2 ..." per series, the x series first ("-" when it is empty).
std::string Describe(const StorageRecording& r)
{
    // %g drops trailing zeros, so 0.1 prints as "0.1" and 2.0 as "2".
    auto one = [](const PlotSeries& s) {
        std::string text = s.m_name.utf8_string() + "[" + s.m_unit.utf8_string() + "]=";
        for (size_t i = 0; i < s.m_values.size(); ++i)
        {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%s%g", i ? " " : "", s.m_values[i]);
            text += buf;
        }
        return text;
    };
    // The x part is "-" only when the x series has neither values nor a name.
    std::string text = r.xSeries.HasValues() || !r.xSeries.m_name.empty() ? one(r.xSeries) : "-";
    for (const PlotSeries& s : r.series)
        text += " | " + one(s);
    return text;
}

// expected is compared even when ok is false, which shows what the reader left in the recording
// after failing; for example, "no series left" still holds a filled Time series.
struct Case
{
    const char* what;
    std::vector<std::string> rows;
    bool closed;
    bool ok;
    const char* expected;
};

class RecordingTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(RecordingTable, ReadsRows)
{
    const Case& c = GetParam();
    StorageRecording r;
    EXPECT_EQ(ReadStorageRecording(Section(c.rows, c.closed), DefaultCodec(), r), c.ok) << c.what;
    EXPECT_EQ(Describe(r), c.expected) << c.what;
}

// Each case is one section. The expected string lists the x series first and then the y series in
// column order.
const Case kCases[] = {
    {"the example", {"UNIT,[s],mm,deg", "COMMENT,,X,Y", "DATA1,0.0,1,2", "DATA2,0.1,3,4"}, true, true,
     "Time[[s]]=0 0.1 | X[mm]=1 3 | Y[deg]=2 4"},
    {"no comment row: names are the units", {"UNIT,[s],mm,r1_motion_step,r1_current_step", "DATA,1,2,3,4"}, true,
     true, "Time[[s]]=1 | mm[mm]=2 | Motion Step[Step]=3 | Current Step[Step]=4"},
    {"data before any header row", {"DATA1,1,2", "UNIT,[s],mm", "DATA2,1,2"}, true, false, "-"},
    {"no series left", {"UNIT,[s]", "DATA1,1"}, true, false, "Time[[s]]=1"},
    {"header rows only", {"UNIT,[s],mm", "COMMENT,,X"}, true, false, "-"},
    {"the row before .END is data", {"UNIT,[s],mm", "DATA1,0,5", "DATA2,1,6"}, true, true,
     "Time[[s]]=0 1 | mm[mm]=5 6"},
    {"without .END the last row is still data", {"UNIT,[s],mm", "DATA1,0,5", "DATA2,1,6"}, false, true,
     "Time[[s]]=0 1 | mm[mm]=5 6"},
    {"CR at row ends", {"UNIT,[s],mm\r", "COMMENT,,X\r", "DATA1,0,5\r", "DATA2,1,6\r"}, true, true,
     "Time[[s]]=0 1 | X[mm]=5 6"},
    {"bad and missing fields give 0",
     {"UNIT,[s],a,b,c,d,e,f", "DATA,0, 1.5,12.5 ,x,,1e400", "DATA,1,+2,-3,0x10,nan,inf,1e-2"}, true, true,
     "Time[[s]]=0 1 | a[a]=1.5 2 | b[b]=0 -3 | c[c]=0 0 | d[d]=0 0 | e[e]=0 0 | f[f]=0 0.01"},
    {"columns of zeros without name and unit are dropped",
     {"UNIT,[s],0,mm,", "COMMENT,,0,,", "DATA,0,0,0,0", "DATA,1,0,0,0"}, true, true, "Time[[s]]=0 1 | [mm]=0 0"},
    {"a named zero column with a value stays", {"UNIT,[s],0", "COMMENT,,0", "DATA,0,0", "DATA,1,7"}, true, true,
     "Time[[s]]=0 1 | 0[0]=0 7"},
    {"comment row ending with a comma adds a column", {"UNIT,[s],mm", "COMMENT,,X,", "DATA,0,1,2"}, true, true,
     "Time[[s]]=0 | X[mm]=1 | []=2"},
    {"two Time columns: the last is x", {"UNIT,[s],mm,v", "COMMENT,,Time,V", "DATA,1,2,3"}, true, true,
     "Time[mm]=2 | V[v]=3"},
    {"no time column", {"UNIT,mm,deg", "COMMENT,A,B", "DATA,1,2"}, true, true, "- | A[mm]=1 | B[deg]=2"},
    {"tags with case and blanks are not tags", {"UNIT,[s],mm", "data1,5,5", " UNIT,x,y", "DATA9,1,2"}, true,
     true, "Time[[s]]=1 | mm[mm]=2"},
    {"later header rows change nothing", {"UNIT,[s],mm", "DATA,0,1", "COMMENT,,Z", "UNIT,a,b", "DATA,1,2"}, true,
     true, "Time[[s]]=0 1 | mm[mm]=1 2"},
    {"a later header row before data replaces", {"UNIT,[s],mm", "UNIT,[s],cm", "DATA,0,1"}, true, true,
     "Time[[s]]=0 | cm[cm]=1"},
    {"extra fields ignored, short rows padded", {"UNIT,[s],mm", "DATA,0,1,99,98", "DATA,1"}, true, true,
     "Time[[s]]=0 1 | mm[mm]=1 0"},
    {"header texts trimmed", {"UNIT, [s] , mm ", "COMMENT, , Arm X ", "DATA,0,1"}, true, true,
     "Time[[s]]=0 | Arm X[mm]=1"},
    {"empty rows and other rows skipped", {"", "HELLO,1,2", "UNIT,[s],mm", "", "DATA,3,4"}, true, true,
     "Time[[s]]=3 | mm[mm]=4"},
};

// Each Case becomes its own test instance, named by its index under the Rows prefix.
INSTANTIATE_TEST_SUITE_P(Rows, RecordingTable, ::testing::ValuesIn(kCases));

// Repeated values at the extremes must not disturb the minimum or the maximum.
TEST(StorageRecording, MinimumAndMaximum)
{
    PlotSeries s;
    for (float v : {3.f, 1.f, 1.f, 5.f, 5.f})
        s.AddValue(v);
    EXPECT_EQ(s.m_min, 1.f);
    EXPECT_EQ(s.m_max, 5.f);
}

TEST(StorageRecording, LatinOneHeaderBytesSurvive)
{
    StorageRecording r;
    // Header bytes that are not valid UTF-8 still come out as text. The expectations are given as
    // UTF-8 bytes that the converted names and units must equal.
    ASSERT_TRUE(ReadStorageRecording(Section({"UNIT,[s],\xb0", "COMMENT,,Winkel \xe4", "DATA,0,1"}), DefaultCodec(), r));
    EXPECT_EQ(r.series[0].m_name, wxString::FromUTF8("Winkel \xc3\xa4"));
    EXPECT_EQ(r.series[0].m_unit, wxString::FromUTF8("\xc2\xb0"));
}

// Names and units are decoded with the file's encoding, a row at a time: CP932 and GBK
// names, a lone lead byte before a comma, and under encoding 0 a UTF-8 row beside a
// Windows-1252 row.
TEST(StorageRecording, HeaderRowsAreReadInTheFilesEncoding)
{
    // Each case passes its encoding number to TextConverter. Names and units are joined with "|"
    // in series order and compared as UTF-8.
    const struct
    {
        int encoding;
        std::vector<std::string> rows;
        const char* names;  // UTF-8, "|" between the y series' names
        const char* units;
    } cases[] = {
        {27, {"UNIT,[s],mm,\x83\x58\x83\x65\x83\x62\x83\x76", "COMMENT,,\x95\x5C\x8E\xA6\x88\xCA\x92\x75,\xFA\x4A\x81", "DATA,0,1,2"},
         "\xE8\xA1\xA8\xE7\xA4\xBA\xE4\xBD\x8D\xE7\xBD\xAE|\xE2\x85\xA0\xC2\x81",
         "mm|\xE3\x82\xB9\xE3\x83\x86\xE3\x83\x83\xE3\x83\x97"},
        {28, {"UNIT,[s],\xC3\xD7", "COMMENT,,\xCE\xBB\xD6\xC3", "DATA,0,1"},
         "\xE4\xBD\x8D\xE7\xBD\xAE", "\xE7\xB1\xB3"},
        {0, {"UNIT,[s],\xC2\xB0", "COMMENT,,Winkel \xE4", "DATA,0,1"}, "Winkel \xC3\xA4", "\xC2\xB0"},
    };
    for (const auto& c : cases)
    {
        const TextConverter codec(c.encoding);
        StorageRecording r;
        ASSERT_TRUE(ReadStorageRecording(Section(c.rows), codec, r)) << c.encoding;
        std::string names, units;
        for (const PlotSeries& s : r.series)
        {
            names += (names.empty() ? "" : "|") + s.m_name.utf8_string();
            units += (units.empty() ? "" : "|") + s.m_unit.utf8_string();
        }
        EXPECT_EQ(names, c.names) << c.encoding;
        EXPECT_EQ(units, c.units) << c.encoding;
    }
}

TEST(StorageRecording, ColumnsAreBounded)
{
    // The rows have time plus kMaxStorageColumns + 10 more columns, which is kMaxStorageColumns +
    // 11 in all. kMaxStorageColumns columns are read, time included, so 11 are counted as left
    // out.
    std::string unit = "UNIT,[s]";
    std::string data = "DATA,0";
    for (size_t i = 0; i < kMaxStorageColumns + 10; ++i)
    {
        unit += ",u";
        data += ",1";
    }
    StorageRecording r;
    ASSERT_TRUE(ReadStorageRecording(Section({unit, data}), DefaultCodec(), r));
    EXPECT_EQ(r.columnsLeftOut, 11u);
    EXPECT_EQ(r.series.size() + 1, kMaxStorageColumns);
}

TEST(StorageRecording, LeftOutColumnsCountOnlyWhatWouldBeASeries)
{
    // Time and kMaxStorageColumns - 1 named series fill the columns that are read; the
    // header rows then name `extra` columns more.
    struct
    {
        const char* what;
        const char* unitTail;
        const char* commentTail;
        const char* dataTail;
        std::size_t leftOut;
    } cases[] = {
        {"comment row ending with a comma", "", ",", "", 0},
        {"comment row ending with a comma, data rows longer", "", ",", ",7", 1},
        {"blank columns of zeros", "", ",,,", ",0,0,0", 0},
        {"the third blank column has a value", "", ",,,", ",0,,2.5", 1},
        {"two named columns and a blank one", ",mm,deg,", ",A,B,", ",0,0,0", 2},
        {"a column named 0 with unit 0", ",0", ",0", ",0", 0},
        {"a later Time column is no y series", ",s", ",Time", ",3", 0},
    };
    for (const auto& c : cases)
    {
        // Each case starts with exactly kMaxStorageColumns columns: time plus kMaxStorageColumns -
        // 1 columns named S. The tails then add columns, and only those that would have become a y
        // series under the table's rules count as left out.
        std::string unit = "UNIT,[s]", names = "COMMENT,", data = "DATA,0";
        for (std::size_t i = 1; i < kMaxStorageColumns; ++i)
        {
            unit += ",u";
            names += ",S";
            data += ",1";
        }
        StorageRecording r;
        // The data row is given twice, so every case has two data rows.
        ASSERT_TRUE(ReadStorageRecording(
            Section({unit + c.unitTail, names + c.commentTail, data + c.dataTail, data + c.dataTail}), DefaultCodec(), r))
            << c.what;
        EXPECT_EQ(r.series.size(), kMaxStorageColumns - 1) << c.what;
        EXPECT_EQ(r.columnsLeftOut, c.leftOut) << c.what;
    }
}

TEST(StorageRecording, NumberFields)
{
    struct
    {
        const char* field;
        bool ok;
        double value;
    } cases[] = {{"1", true, 1},      {"  -2.5", true, -2.5}, {"\t3e2", true, 300}, {"+4", true, 4},
                 {"4 ", false, 0},    {"", false, 0},         {"x", false, 0},      {"1,5", false, 0},
                 {"+-1", false, 0},   {"nan", false, 0},      {"-inf", false, 0},   {"1e999", false, 0},
                 {".5", true, 0.5},   {"5.", true, 5},        {"0x10", false, 0}};
    for (const auto& c : cases)
    {
        double v = 0;
        EXPECT_EQ(ParseStorageNumber(c.field, v), c.ok) << c.field;
        if (c.ok)
        {
            EXPECT_EQ(v, c.value) << c.field;
        }
    }
}

TEST(StorageRecording, Fields)
{
    // The second argument decides whether a trailing comma adds an empty last field. Empty fields
    // between commas are always kept, and an empty row gives no fields at all.
    EXPECT_EQ(SplitStorageFields("", true).size(), 0u);
    EXPECT_EQ(SplitStorageFields("a,,b", false).size(), 3u);
    EXPECT_EQ(SplitStorageFields("a,b,", false).size(), 2u);
    EXPECT_EQ(SplitStorageFields("a,b,", true).size(), 3u);
}
}  // namespace
