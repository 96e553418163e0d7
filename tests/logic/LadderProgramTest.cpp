/*
 * Checks LadderProgram by loading LSQ instruction sections and comparing a compact text form of
 * the resulting grid, and the error text, with expected strings. Section wraps semicolon-separated
 * instructions in a ".PROGRAM lsqpg()" header and an ".END" line. The Describe overloads turn
 * cells, rows and rungs into that text, shortening runs of equal cells. Three parameterised suites
 * cover layouts, block starts and usage errors through one shared test body. The plain tests cover
 * SplitLine, NextFreeColumn, sections without instructions, and the column and cell bounds.
 */
#include "LadderProgram.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Maps a numeric element type to its mnemonic. A value missing from the table, such as 20 or 31,
// becomes "?20" or "?31", so it still shows up distinctly in the compared text.
std::string TypeName(int type)
{
    // Built once on first call; the numbers are the element type values the grid stores in m_type.
    static const std::map<int, std::string> names = {
        {0, "BLANK"}, {1, "STR"},    {2, "STRN"},   {3, "OUT"},    {4, "SET"},   {5, "RST"},
        {6, "LINE"},  {7, "NOT"},    {8, "TMR"},    {9, "TMRS"},   {10, "CNTH"}, {11, "PTS"},
        {12, "NTS"},  {13, "MOVE"},  {14, "WMOVE"}, {15, "MOV"},   {16, "WMOV"}, {17, "MOVR"},
        {18, "WMOVR"}, {19, "WBMOV"}, {21, "WBCD"}, {22, "WBIN"},  {23, "WBSRL"}, {24, "WUP"},
        {25, "WDOWN"}, {26, "WBRST"}, {27, "USC"},  {28, "FLK"},   {29, "START"}, {30, "EMPTY"},
        {40, "CMPEQ"}, {41, "CMPNEQ"}, {42, "CMPGT"}, {43, "CMPGE"}, {44, "CMPST"}, {45, "CMPSE"}};
    const auto it = names.find(type);
    return it == names.end() ? "?" + std::to_string(type) : it->second;
}

// A cell as TYPE(operands)<link><f for the block start>.
std::string Describe(const LadderCell& cell)
{
    std::string text = TypeName(cell.m_type);
    std::string operands = cell.m_operand1;
    // The second operand is written whenever a third exists, even if it is empty, so the third
    // keeps its place: "D0001", "" and "X" give "D0001,,X".
    if (!cell.m_operand2.empty() || !cell.m_operand3.empty())
        operands += "," + cell.m_operand2;
    if (!cell.m_operand3.empty())
        operands += "," + cell.m_operand3;
    if (!operands.empty())
        text += "(" + operands + ")";
    // A link value of 0 adds nothing; any other value is appended as its number, as in
    // "STR(X0001)4f".
    if (cell.m_link != 0)
        text += std::to_string(cell.m_link);
    // "f" comes after the link number, so a block start with link 1 reads "...1f".
    if (cell.m_blockStart)
        text += "f";
    return text;
}

// Rows separated by " | ", rungs by " || "; runs of equal cells as "CELL*n".
std::string Describe(const LadderGrid& grid)
{
    std::string text;
    // The grid holds rungs, each rung holds rows, and each row holds cells.
    for (std::size_t r = 0; r < grid.size(); ++r)
    {
        if (r)
            text += " || ";
        for (std::size_t i = 0; i < grid[r].size(); ++i)
        {
            if (i)
                text += " | ";
            const LadderRow& row = grid[r][i];
            // k advances by the length of the run just written, not by one cell.
            for (std::size_t k = 0; k < row.size();)
            {
                const std::string cell = Describe(row[k]);
                std::size_t n = 1;
                // Cells count as equal when their rendered text matches, so ten LINE cells after a
                // contact give "STR(X0001)1f LINE*10".
                while (k + n < row.size() && Describe(row[k + n]) == cell)
                    ++n;
                // A blank separates runs within a row, and "*n" is added only for runs longer than
                // one.
                text += (k ? " " : "") + cell + (n > 1 ? "*" + std::to_string(n) : "");
                k += n;
            }
        }
    }
    return text;
}

// Builds the lines Load expects. For example, "LSQ FST; LSQ START" gives ".PROGRAM lsqpg()", "LSQ
// FST", "LSQ START", ".END". Each piece loses only its leading blanks.
std::vector<std::string> Section(const std::string& body)
{
    std::vector<std::string> lines{".PROGRAM lsqpg()"};
    std::istringstream in(body);
    std::string line;
    while (std::getline(in, line, ';'))
        lines.push_back(line.substr(line.find_first_not_of(' ') == std::string::npos
                                        ? line.size()
                                        : line.find_first_not_of(' ')));
    lines.push_back(".END");
    return lines;
}

// grid is the expected Describe text of the loaded grid. error is the expected Error text, and an
// empty error also means Load must return true.
struct LayoutCase
{
    const char* program;  // instruction lines separated by ";"
    const char* grid;
    const char* error;
};

class LadderLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(LadderLayoutTest, LaysTheProgramOut)
{
    const LayoutCase& c = GetParam();
    LadderProgram program;
    // The grid and error are compared even when Load fails, so each expectation also pins how much
    // was laid out before the failure.
    const bool complete = program.Load(Section(c.program));
    EXPECT_EQ(Describe(program.Grid()), c.grid) << c.program;
    EXPECT_EQ(program.Error(), c.error) << c.program;
    // Load's result must be true exactly when no error text is expected.
    EXPECT_EQ(complete, std::string(c.error).empty()) << c.program;
}

// For example, in the first case FST lays one row: a LINE with link 1 marked as block start, nine
// more LINE cells, then START. The last case holds only lines that give no ladder element, so its
// grid is empty without an error.
INSTANTIATE_TEST_SUITE_P(
    Programs, LadderLayoutTest,
    ::testing::Values(
        LayoutCase{"LSQ FST; LSQ START", "LINE1f LINE*9 START", ""},
        LayoutCase{"LSQ STR,&X0001; LSQ AND,&X0002; LSQ OUT,&Y0001; LSQ OUT,&Y0002",
                   "STR(X0001)1f STR(X0002) LINE*8 LINE4 OUT(Y0001) | BLANK*10 LINE3 OUT(Y0002)", ""},
        LayoutCase{"LSQ STR,&X0001; LSQ OUT,&Y0001; LSQ AND,&X0002; LSQ OUT,&Y0002",
                   "STR(X0001)4f LINE*10 OUT(Y0001) | STR(X0002)3 LINE*10 OUT(Y0002)", ""},
        LayoutCase{"LSQ STR,&X0001; LSQ OR,&X0002; LSQ ANDN,&X0003; LSQ OUT,&Y0001",
                   "STR(X0001)4f STRN(X0003)4 LINE*9 OUT(Y0001) | STR(X0002)3 BLANK3", ""},
        LayoutCase{"LSQ STR,&X0001; LSQ STR,&X0002; LSQ AND,&X0003; LSQ ORS; LSQ OUT,&Y0001",
                   "STR(X0001)1f LINE LINE4 LINE*8 OUT(Y0001) | STR(X0002)1 STR(X0003) BLANK3", ""},
        LayoutCase{"LSQ STR,&X0001; LSQ STR,&X0002; LSQ OR,&X0003; LSQ ANDS; LSQ OUT,&Y0001",
                   "STR(X0001)1f STR(X0002)4 LINE4 LINE*8 OUT(Y0001) | BLANK STR(X0003)3 BLANK3", ""},
        LayoutCase{"LSQ STR,&X0001; LSQ STR,&X0002; LSQ STR,&X0003; LSQ CNTH,&C001,10",
                   "STR(X0001)1f LINE*8 CNTH(C001,10) | STR(X0002)1f LINE*8 | STR(X0003)1f LINE*8", ""},
        LayoutCase{"LSQ STR,&X0001; LSQ OUT,&Y0001; LSQ TMR,&T001,2.0",
                   "STR(X0001)1f LINE*7 LINE4 LINE*2 OUT(Y0001) | BLANK*8 LINE3 TMR(T001,2.0)", ""},
        LayoutCase{"LSQ CMPEQ,&D0001,^H0010; LSQ OUT,&Y0001",
                   "CMPEQ(D0001,0010h)1f EMPTY*2 LINE*8 OUT(Y0001)", ""},
        LayoutCase{"LSQ STR,&X0001; LSQ MOV,^H00FF,&D0010", "STR(X0001)1f LINE*8 MOV(00FFh,D0010)", ""},
        LayoutCase{"LSQ STR,&x000a; LSQ OUT,&Y0001", "STR(x000a)1f LINE*10 OUT(Y0001)", ""},
        // Each loading instruction opens a rung after an output; START ends the start-up rung.
        LayoutCase{"LSQ FST; LSQ START; LSQ STR,&X0001; LSQ SET,&M0001; LSQ STRN,&X0002; LSQ RST,&M0001",
                   "LINE1f LINE*9 START || STR(X0001)1f LINE*10 SET(M0001) || "
                   "STRN(X0002)1f LINE*10 RST(M0001)",
                   ""},
        // The third operand keeps "^H"; a flicker box covers two columns.
        LayoutCase{"LSQ STR,&X0001; LSQ WBMOV,&D0001,^H0002,^H0003", "STR(X0001)1f LINE*7 WBMOV(D0001,0002h,^H0003)", ""},
        LayoutCase{"LSQ FLK,1.0; LSQ PTS; LSQ OUT,&Y0001", "FLK(1.0)1f EMPTY PTS LINE*8 OUT(Y0001)", ""},
        LayoutCase{"LSQ STR,&X0001; LSQ STR,&X0002; LSQ TMRS,&T0001,3.0",
                   "STR(X0001)1f LINE*8 TMRS(T0001,3.0) | STR(X0002)1f LINE*8", ""},
        // A coil on a row that already reaches the last column replaces that cell.
        LayoutCase{"LSQ STR,&X0001; LSQ AND,&X2; LSQ AND,&X3; LSQ AND,&X4; LSQ AND,&X5; LSQ AND,&X6; "
                   "LSQ AND,&X7; LSQ AND,&X8; LSQ AND,&X9; LSQ AND,&X10; LSQ AND,&X11; LSQ AND,&X12; "
                   "LSQ AND,&X13; LSQ OUT,&Y0001",
                   "STR(X0001)1f STR(X2) STR(X3) STR(X4) STR(X5) STR(X6) STR(X7) STR(X8) STR(X9) "
                   "STR(X10) STR(X11) OUT(Y0001) STR(X13) LINE",
                   ""},
        // Lines that are no instruction lines, and instructions without a ladder element.
        LayoutCase{"LSQ; ; ; comment; lsq STR,&X0001; LSQ BOGUS,&X1; LSQ WBIT", "", ""}));

// FST, FLK and the compare instructions open blocks like STR: ANDS and ORS pair the same
// blocks as the program's stack does.
INSTANTIATE_TEST_SUITE_P(
    BlockStarts, LadderLayoutTest,
    ::testing::Values(
        LayoutCase{"LSQ STR,&X0; LSQ FLK,1.0; LSQ STR,&X1; LSQ ANDS; LSQ OUT,&Y0",
                   "STR(X0)1f | FLK(1.0)1f EMPTY STR(X1)4 LINE*8 OUT(Y0)", ""},
        LayoutCase{"LSQ STR,&X0; LSQ FLK,1.0; LSQ STR,&X1; LSQ ANDS; LSQ ORS; LSQ OUT,&Y0",
                   "STR(X0)1f LINE*2 LINE4 LINE*7 OUT(Y0) | FLK(1.0)1 EMPTY STR(X1)4 BLANK3", ""},
        LayoutCase{"LSQ CMPGT,&D0001,&D0002; LSQ STR,&X1; LSQ ORS; LSQ OUT,&Y0",
                   "CMPGT(D0001,D0002)1f EMPTY*2 LINE4 LINE*7 OUT(Y0) | STR(X1)1 LINE*2 BLANK3", ""}));

INSTANTIATE_TEST_SUITE_P(
    UsageErrors, LadderLayoutTest,
    ::testing::Values(
        LayoutCase{"LSQ AND,&X0001; LSQ STR,&X0002", "", "Incorrect Usage of AND instrution at line 1"},
        LayoutCase{"LSQ STR,&X0001; LSQ ORS; LSQ STR,&X0002", "STR(X0001)1f",
                   "Incorrect Usage of ORS instruction at line 2"},
        LayoutCase{"LSQ STR,&X0001; LSQ STR,&X0002; LSQ CNTH,&C0001,3", "STR(X0001)1f | STR(X0002)1f",
                   "Incorrect Usage of CNTH instruction at line 3"},
        LayoutCase{"LSQ STR,&X0001; LSQ TMRS,&T0001,3", "STR(X0001)1f",
                   "Incorrect Usage of TMRS instruction at line 2"},
        // Steps that would reach before the first row or column stop like the checks above.
        LayoutCase{"LSQ NOT", "", "Incorrect Usage of NOT instruction at line 1"},
        LayoutCase{"LSQ OUT,&Y0001", "", "Incorrect Usage of OUT instruction at line 1"},
        LayoutCase{"LSQ TMR,&T0001,1.0", "", "Incorrect Usage of TMR instruction at line 1"},
        LayoutCase{"LSQ START", "", "Incorrect Usage of START instruction at line 1"},
        LayoutCase{"LSQ OR,&X0001", "", "Incorrect Usage of OR instruction at line 1"},
        LayoutCase{"LSQ STR,&X0001; LSQ OUT,&Y0001; LSQ OR,&X0002",
                   "STR(X0001)4f LINE*10 OUT(Y0001) | BLANK2 | STR(X0002)3",
                   "Incorrect Usage of OR instruction at line 3"},
        LayoutCase{"LSQ STR,&X0001; LSQ OUT,&Y0001; LSQ ORS; LSQ OUT,&Y0002",
                   "STR(X0001)1f LINE*10 OUT(Y0001) BLANK4 | LINE*12 BLANK3",
                   "Incorrect Usage of OUT instruction at line 4"},
        // An AND right after START extends the start-up row: nothing is out of the grid.
        LayoutCase{"LSQ FST; LSQ START; LSQ AND,&X0001", "LINE1f LINE*9 START STR(X0001)", ""},
        LayoutCase{"LSQ STR,&X0001; LSQ STR,&X0002; LSQ ORS; LSQ ORS", "STR(X0001)1f BLANK4 | STR(X0002)1 BLANK3",
                   "Incorrect Usage of ORS instruction at line 4"}));

TEST(LadderProgramTest, SplitLineAndNextFreeColumn)
{
    std::vector<std::string> tokens{"kept"};
    // Blanks, tabs and commas all separate tokens, and empty pieces such as the one in ",," add
    // nothing. The result 5 equals the list's final size, the kept entry plus four new tokens.
    EXPECT_EQ(LadderProgram::SplitLine(" LSQ\tSTR,,&X1 , 2 ", tokens), 5);
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "LSQ", "STR", "&X1", "2"}));

    LadderRow row;
    // An empty row gives column 0.
    EXPECT_EQ(LadderProgram::NextFreeColumn(row), 0);
    row.resize(3);  // blanks without links are passed over
    // Three cells that are blank and unlinked give the row's length.
    EXPECT_EQ(LadderProgram::NextFreeColumn(row), 3);
    row[0].m_type = LadderElementType::STR;
    // With a contact in column 0, the next column is 1.
    EXPECT_EQ(LadderProgram::NextFreeColumn(row), 1);
    row[1].m_link = LadderLink::BEGIN;
    // A link on blank column 1 does not move the answer past it.
    EXPECT_EQ(LadderProgram::NextFreeColumn(row), 1);
    row[2].m_type = LadderElementType::EMPTY;
    // An EMPTY cell in column 2 counts as taken, so the answer becomes 3.
    EXPECT_EQ(LadderProgram::NextFreeColumn(row), 3);
}

TEST(LadderProgramTest, NullAndShortSectionsGiveAnEmptyGrid)
{
    LadderProgram program;
    // Neither the empty section nor the header-only section contains any instruction lines.
    EXPECT_TRUE(program.Load({}));
    EXPECT_TRUE(program.Load({".PROGRAM lsqpg()"}));
    // With two lines, the first and last are treated as the header and the closing line, so no
    // instruction is read.
    EXPECT_TRUE(program.Load({"LSQ STR,&X1", "LSQ OUT,&Y1"}));  // keyword and closing lines
    EXPECT_TRUE(program.Grid().empty());
    EXPECT_EQ(program.DisplayRowCount(), 0u);
}

TEST(LadderProgramTest, GrowthStopsAtTheBounds)
{
    // A rung of ever more contacts in series runs into the column bound.
    std::vector<std::string> lines{".PROGRAM lsqpg()", "LSQ STR,&X1"};
    // STR takes column 0, and the AND on line i + 2 would take column i + 1, so the loop runs past
    // the bound.
    for (int i = 0; i < LadderProgram::kMaxColumns + 5; ++i)
        lines.push_back("LSQ AND,&X2");
    lines.push_back(".END");
    LadderProgram program;
    EXPECT_FALSE(program.Load(lines));
    // Line kMaxColumns + 1 holds the AND that would take column kMaxColumns, one past the last
    // column the row may hold.
    EXPECT_EQ(program.Error(), "Ladder diagram too large to show at line " +
                                   std::to_string(LadderProgram::kMaxColumns + 1));
    // The row keeps the kMaxColumns cells laid out before the error.
    EXPECT_EQ(program.Grid()[0][0].size(), static_cast<std::size_t>(LadderProgram::kMaxColumns));

    // Blocks joined in series again and again copy wide rows: the cell bound holds.
    lines.assign({".PROGRAM lsqpg()", "LSQ STR,&X1"});
    // A thousand contacts in series make one very wide row before the blocks start.
    for (int i = 0; i < 1000; ++i)
        lines.push_back("LSQ AND,&X1");
    // Each round opens a three-row block (STR, then two ORs) and joins it in series with ANDS,
    // which copies the wide rows again and again.
    for (int i = 0; i < 5000; ++i)
    {
        lines.push_back("LSQ STR,&X2");
        lines.push_back("LSQ OR,&X3");
        lines.push_back("LSQ OR,&X4");
        lines.push_back("LSQ ANDS");
    }
    lines.push_back(".END");
    const bool complete = program.Load(lines);
    std::size_t cells = 0;
    for (const LadderRung& rung : program.Grid())
        for (const LadderRow& row : rung)
            cells += row.size() + 1;
    EXPECT_LE(cells, LadderProgram::kMaxCells);
    // The load may either finish within the bound or stop early, but if it stops, the error must
    // be the "too large" one.
    if (!complete)
    {
        EXPECT_NE(program.Error().find("too large"), std::string::npos);
    }
}
}  // namespace
