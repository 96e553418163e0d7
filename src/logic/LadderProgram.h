#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a cell of the ladder grid shows. The values are fixed (they travel as plain ints);
// 20 and 31 to 39 are not used.
namespace LadderElementType
{
enum : int
{
    BLANK = 0,  // no instruction: a cell that exists only because the grid grew past it
    STR = 1,    // normally open contact (STR, AND, OR)
    STRN = 2,   // normally closed contact (STRN, ANDN, ORN)
    OUT = 3,
    SET = 4,
    RST = 5,
    LINE = 6,   // horizontal connection
    NOT = 7,
    TMR = 8,
    TMRS = 9,
    CNTH = 10,
    PTS = 11,
    NTS = 12,
    MOVE = 13,
    WMOVE = 14,
    MOV = 15,
    WMOV = 16,
    MOVR = 17,
    WMOVR = 18,
    WBMOV = 19,
    WBCD = 21,
    WBIN = 22,
    WBSRL = 23,
    WUP = 24,
    WDOWN = 25,
    WBRST = 26,
    USC = 27,
    FLK = 28,
    START = 29,
    EMPTY = 30,  // column covered by the wide element before it; nothing is drawn for it
    CMPEQ = 40,
    CMPNEQ = 41,
    CMPGT = 42,
    CMPGE = 43,
    CMPST = 44,
    CMPSE = 45,
};
}

// The vertical connector at the left edge of a cell.
namespace LadderLink
{
enum : int
{
    NONE = 0,
    RAIL = 1,     // short stroke across the symbol band: the left power rail
    THROUGH = 2,  // full height: a vertical line passing through this row
    END = 3,      // top of the cell down to the rung line: a vertical line ends here
    BEGIN = 4,    // rung line down to the bottom: a vertical line starts here
};
}

// One cell of the ladder grid: the operands as written in the program (8-bit, "&" removed,
// "^H00FF" turned into "00FFh"), what it shows and its connector.
struct LadderCell
{
    std::string m_operand1;
    std::string m_operand2;
    std::string m_operand3;
    int m_type = LadderElementType::BLANK;
    int m_link = LadderLink::NONE;
    bool m_blockStart = false;  // first cell of a row that a loading instruction opened

    void Reset() { *this = LadderCell(); }
};

using LadderRow = std::vector<LadderCell>;
using LadderRung = std::vector<LadderRow>;
using LadderGrid = std::vector<LadderRung>;

// Lays the LSQ instruction lines of a ".PROGRAM lsqpg()" section out as ladder rungs: rows
// of cells, 12 columns, wide boxes followed by EMPTY cells where more cells follow them in
// the row. It evaluates nothing. Window-free.
//
// A program that the grid cannot show stops the layout at the offending line with one
// message, and the grid keeps what the lines before built: an instruction that needs rows
// that were never opened, or any step that would reach a row or a column before the first
// one ("Incorrect Usage of AND instrution at line 3", "Incorrect Usage of ORS instruction at
// line 5"), or a grid that would grow past its bounds. Lines are numbered from 1 after the
// keyword line. No text makes the layout read or write outside its grid.
class LadderProgram
{
public:
    static constexpr int kColumns = 12;
    // Bounds of the grid: columns of one row, and cells (and rows) of the whole grid.
    static constexpr int kMaxColumns = 1024;
    static constexpr std::size_t kMaxCells = 2000000;

    // Lays out `lines`, a whole section (keyword line first and closing line last, neither
    // read). Returns true when every line was read; false with Error() set when the layout
    // stopped. Replaces the grid.
    bool Load(const std::vector<std::string>& lines);

    const LadderGrid& Grid() const { return m_rungs; }
    // The message of the line that stopped the last Load; empty when none did.
    const std::string& Error() const { return m_error; }
    // Display rows: every row of every rung, rung after rung.
    std::size_t DisplayRowCount() const;

    // Splits `line` at blanks, tabs and commas, appending the non-empty pieces to
    // `tokens`; returns the number of tokens in `tokens` afterwards.
    static int SplitLine(const std::string& line, std::vector<std::string>& tokens);

    // The column at which the next element of `row` goes: after the last real element, or
    // on the last connector cell (a BLANK or LINE cell with a link) after it; the row's
    // length when there is neither.
    static int NextFreeColumn(const LadderRow& row);

private:
    struct Stop;  // thrown inside Load when a line cannot be laid out

    // The growing accessors: a missing rung, row or cell is appended first. A negative
    // index, or growth past the bounds, stops the layout.
    LadderRung& Rung(int rung);
    LadderRow& Row(int row);
    LadderCell& Cell(int row, int column);
    // Appends `cell` to row `row`, within the bounds.
    void Append(int row, const LadderCell& cell);
    void PadRow(int row, int length, int type);
    void CountCells(std::size_t added);

    void OpenRung();
    void Step(const std::string& mnemonic, const std::string& o1, const std::string& o2,
              const std::string& o3);
    // Stops the layout with the usage message of the current instruction.
    [[noreturn]] void UsageError() const;
    [[noreturn]] void TooLarge() const;

    LadderGrid m_rungs;
    std::string m_error;
    std::size_t m_cells = 0;
    // Layout state of one Load.
    int m_rung = 0;
    int m_row = -1;
    int m_open = 0;           // blocks open on the program's stack as the layout sees them
    bool m_rungClosed = true; // the next loading instruction opens a new rung
    int m_line = 0;
    std::string m_mnemonic;   // of the line being laid out
};
