/*
 * Turns the "LSQ" instruction lines of a program section into a ladder grid: rungs made of rows,
 * and rows made of cells. Load splits each line into tokens, normalises the operands and passes
 * the mnemonic to Step, which adds cells or rewires links at the current rung and row (m_rung,
 * m_row). m_open counts the blocks opened by loading instructions; START, the outputs, the boxes,
 * ORS and ANDS close them again. Rung, Row, Cell and Append grow the grid on demand and charge
 * each new rung, row and cell to m_cells, checked against kMaxCells. A bad or oversized step
 * throws Stop; Load catches it, keeps its message and returns false, and the grid keeps what the
 * earlier lines built.
 */
#include "LadderProgram.h"

#include <algorithm>

namespace
{
// Operand text as the ladder shows it: without its "&"; a hexadecimal constant "^H00FF"
// becomes "00FFh" (the third operand keeps any "^H").
std::string Operand(const std::vector<std::string>& tokens, std::size_t index, bool hex)
{
    // A missing operand gives an empty string, so instructions with fewer operands still get three
    // values.
    if (index >= tokens.size())
        return std::string();
    std::string value = tokens[index];
    if (!value.empty() && value[0] == '&')
        value.erase(0, 1);
    // The "h" suffix is added only when the text starts with "^H" and hex is set, so for example
    // "&^H0A" becomes "0Ah".
    if (hex && value.compare(0, 2, "^H") == 0)
        value = value.substr(2) + "h";
    return value;
}

// BLANK and LINE cells only join other cells, so NextFreeColumn and the right-join scans may place
// elements over them.
bool IsConnector(int type)
{
    return type == LadderElementType::BLANK || type == LadderElementType::LINE;
}

LadderCell MakeCell(int type, int link = LadderLink::NONE, std::string operand1 = std::string())
{
    LadderCell cell;
    cell.m_type = type;
    cell.m_link = link;
    cell.m_operand1 = std::move(operand1);
    return cell;
}

// Types of the one-row boxes, with their width in cells.
struct BoxKind
{
    const char* mnemonic;
    int type;
    int width;
};
// Box width counts the cells the box covers at the row's end; Step places a box so that it ends in
// the last column.
const BoxKind kBoxes[] = {
    {"TMR", LadderElementType::TMR, 3},     {"MOVE", LadderElementType::MOVE, 3},
    {"WMOVE", LadderElementType::WMOVE, 3}, {"MOV", LadderElementType::MOV, 3},
    {"WMOV", LadderElementType::WMOV, 3},   {"MOVR", LadderElementType::MOVR, 3},
    {"WMOVR", LadderElementType::WMOVR, 3}, {"WBCD", LadderElementType::WBCD, 3},
    {"WBIN", LadderElementType::WBIN, 3},   {"WUP", LadderElementType::WUP, 3},
    {"WDOWN", LadderElementType::WDOWN, 3}, {"USC", LadderElementType::USC, 2},
    {"WBRST", LadderElementType::WBRST, 3},
};

// The order must follow the element types from CMPEQ upward, because Step adds the index found
// here to CMPEQ.
const char* const kCompares[] = {"CMPEQ", "CMPNEQ", "CMPGT", "CMPGE", "CMPST", "CMPSE"};
}  // namespace

// Thrown by UsageError and TooLarge to abandon the current line from any depth inside Step; only
// Load catches it.
struct LadderProgram::Stop
{
    std::string message;
};

bool LadderProgram::Load(const std::vector<std::string>& lines)
{
    m_rungs.clear();
    m_error.clear();
    m_cells = 0;
    m_rung = 0;
    // No row is open yet: an AND before any loading instruction fails the m_row check.
    m_row = -1;
    m_open = 0;
    m_rungClosed = true;
    m_line = 0;

    std::vector<std::string> tokens;
    // The section's first and last lines are never read as instructions; with fewer than three
    // lines nothing is laid out and Load returns true.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
    {
        // Clamped so that a huge line index cannot overflow the int used in the messages.
        m_line = static_cast<int>(std::min<std::size_t>(i, 2147483647));
        tokens.clear();
        SplitLine(lines[i], tokens);
        // Lines of other kinds, and an LSQ line without a mnemonic, are skipped without an error.
        if (tokens.size() < 2 || tokens[0] != "LSQ")
            continue;
        m_mnemonic = tokens[1];
        try
        {
            Step(m_mnemonic, Operand(tokens, 2, true), Operand(tokens, 3, true),
                 Operand(tokens, 4, false));
        }
        catch (const Stop& stop)
        {
            // Grid, m_rung and m_row keep whatever state the failing step left.
            m_error = stop.message;
            return false;
        }
    }
    return true;
}

std::size_t LadderProgram::DisplayRowCount() const
{
    std::size_t rows = 0;
    for (const LadderRung& rung : m_rungs)
        rows += rung.size();
    return rows;
}

int LadderProgram::SplitLine(const std::string& line, std::vector<std::string>& tokens)
{
    std::size_t pos = 0;
    while (pos < line.size())
    {
        // Spaces, tabs and commas all separate tokens; runs of separators give no empty tokens, so
        // "LSQ  AND,&X001" yields three tokens.
        const std::size_t end = line.find_first_of(" \t,", pos);
        const std::size_t stop = end == std::string::npos ? line.size() : end;
        if (stop > pos)
            tokens.push_back(line.substr(pos, stop - pos));
        // Tokens are appended to the caller's vector, and the count returned includes any tokens
        // it already held.
        pos = stop + 1;
    }
    return static_cast<int>(tokens.size());
}

int LadderProgram::NextFreeColumn(const LadderRow& row)
{
    // Scans from the right. A linked connector is itself the free column, because the next element
    // takes over its joint; trailing plain connectors are skipped. For example, the row [LINE with
    // RAIL link] left by FST gives 0, so a following AND turns that cell into the contact.
    for (std::size_t i = row.size(); i-- > 0;)
    {
        const LadderCell& cell = row[i];
        if (!IsConnector(cell.m_type))
            return static_cast<int>(i) + 1;
        // The trailing run of unlinked BLANK/LINE cells is overwritable, so the column after the
        // last real element is returned.
        if (cell.m_link != LadderLink::NONE)
            return static_cast<int>(i);
    }
    // Reached only when every cell is an unlinked connector, or the row is empty; the next cell
    // then goes after them.
    return static_cast<int>(row.size());
}

void LadderProgram::UsageError() const
{
    // The two messages differ in one letter, as users have always seen them.
    const bool isAnd = m_mnemonic == "AND" || m_mnemonic == "ANDN";
    throw Stop{"Incorrect Usage of " + m_mnemonic + (isAnd ? " instrution" : " instruction") +
               " at line " + std::to_string(m_line)};
}

void LadderProgram::TooLarge() const
{
    throw Stop{"Ladder diagram too large to show at line " + std::to_string(m_line)};
}

// Every growth path calls this before it allocates, so the limit is checked before the grid grows
// past it.
void LadderProgram::CountCells(std::size_t added)
{
    m_cells += added;
    if (m_cells > kMaxCells)
        TooLarge();
}

LadderRung& LadderProgram::Rung(int rung)
{
    if (rung < 0)
        UsageError();
    // Missing rungs below the index are created too, each charged as one cell.
    while (static_cast<std::size_t>(rung) >= m_rungs.size())
    {
        CountCells(1);
        m_rungs.emplace_back();
    }
    return m_rungs[static_cast<std::size_t>(rung)];
}

LadderRow& LadderProgram::Row(int row)
{
    if (row < 0)
        UsageError();
    LadderRung& rung = Rung(m_rung);
    while (static_cast<std::size_t>(row) >= rung.size())
    {
        CountCells(1);
        rung.emplace_back();
    }
    return rung[static_cast<std::size_t>(row)];
}

LadderCell& LadderProgram::Cell(int row, int column)
{
    if (column < 0)
        UsageError();
    if (column >= kMaxColumns)
        TooLarge();
    LadderRow& cells = Row(row);
    // Gaps are filled with default cells, and each one is counted: writing column 5 of a two-cell
    // row charges 4.
    if (static_cast<std::size_t>(column) >= cells.size())
    {
        CountCells(static_cast<std::size_t>(column) + 1 - cells.size());
        cells.resize(static_cast<std::size_t>(column) + 1);
    }
    return cells[static_cast<std::size_t>(column)];
}

void LadderProgram::Append(int row, const LadderCell& cell)
{
    LadderRow& cells = Row(row);
    // Append checks the column limit itself because push_back bypasses Cell's check.
    if (cells.size() >= static_cast<std::size_t>(kMaxColumns))
        TooLarge();
    CountCells(1);
    cells.push_back(cell);
}

void LadderProgram::PadRow(int row, int length, int type)
{
    // Row is looked up again on each pass because Append may reallocate the rung's rows.
    while (static_cast<int>(Row(row).size()) < length)
        Append(row, MakeCell(type));
}

void LadderProgram::OpenRung()
{
    // Calls made while a rung is open keep adding rows to that same rung.
    if (!m_rungClosed)
        return;
    CountCells(1);
    m_rungs.emplace_back();
    m_rung = static_cast<int>(m_rungs.size()) - 1;
    m_rungClosed = false;
}

void LadderProgram::Step(const std::string& op, const std::string& o1, const std::string& o2,
                         const std::string& o3)
{
    const int cols = kColumns;
    auto rowCount = [this]() { return static_cast<int>(Rung(m_rung).size()); };
    auto rowLength = [this](int row) { return static_cast<int>(Row(row).size()); };
    auto hasBlockStart = [this](int row) {
        const LadderRung& rung = Rung(m_rung);
        return !rung[static_cast<std::size_t>(row)].empty() &&
               rung[static_cast<std::size_t>(row)][0].m_blockStart;
    };
    auto blankToLine = [this](int row, int column) {
        LadderCell& cell = Cell(row, column);
        if (cell.m_type == LadderElementType::BLANK)
            cell.m_type = LadderElementType::LINE;
    };
    // A row opened by a loading instruction: its first cell carries the block start, so
    // that ANDS and ORS pair the blocks that the program's stack pairs.
    auto openRow = [this](LadderCell first) {
        // Rung(m_rung) is called before indexing so that m_rung is known to exist even when no
        // rung was just created.
        OpenRung();
        Rung(m_rung);
        CountCells(1);
        m_rungs[static_cast<std::size_t>(m_rung)].emplace_back();
        m_row = static_cast<int>(m_rungs[static_cast<std::size_t>(m_rung)].size()) - 1;
        first.m_blockStart = true;
        Append(m_row, first);
        ++m_open;
    };

    if (op == "FST")
    {
        openRow(MakeCell(LadderElementType::LINE, LadderLink::RAIL));
    }
    else if (op == "START")
    {
        // START closes one block and ends the rung, placing the START cell after a LINE run that
        // reaches cols-2.
        if (m_open > 0)
            --m_open;
        // If the row is already longer than cols-2, nothing is padded and START simply goes after
        // the last cell.
        PadRow(m_row, cols - 2, LadderElementType::LINE);
        Append(m_row, MakeCell(LadderElementType::START));
        m_rungClosed = true;
    }
    else if (op == "STR" || op == "STRN")
    {
        openRow(MakeCell(op == "STR" ? LadderElementType::STR : LadderElementType::STRN,
                         LadderLink::RAIL, o1));
    }
    else if (op == "AND" || op == "ANDN")
    {
        // An AND straight after a closed rung reopens one block, so the output that follows still
        // finds m_open above zero.
        if (m_rungClosed && m_open < 1)
            ++m_open;
        if (m_row < 0)
            UsageError();
        int c = 0;
        if (!Row(m_row).empty())
        {
            c = NextFreeColumn(Row(m_row));
        }
        else
        {
            // An empty row (below an output): the contact hangs from the row above.
            const LadderRow& above = Row(m_row - 1);
            // The search starts one cell before the end of the upper row, skipping that row's last
            // cell. If nothing is found, c stays 0.
            for (int i = static_cast<int>(above.size()) - 2; i >= 0; --i)
            {
                const LadderCell& cell = above[static_cast<std::size_t>(i)];
                if (cell.m_link != LadderLink::NONE)
                {
                    c = i;
                    break;
                }
                if (!IsConnector(cell.m_type))
                {
                    c = i + 1;
                    break;
                }
            }
            // The new row gets END at c and the upper cell gets BEGIN, or THROUGH if a branch
            // already passed down through it.
            Cell(m_row, c).m_link = LadderLink::END;
            LadderCell& upper = Cell(m_row - 1, c);
            upper.m_link = (upper.m_link == LadderLink::END || upper.m_link == LadderLink::THROUGH)
                               ? LadderLink::THROUGH
                               : LadderLink::BEGIN;
        }
        LadderCell& cell = Cell(m_row, c);
        cell.m_operand1 = o1;
        cell.m_type = op == "AND" ? LadderElementType::STR : LadderElementType::STRN;
    }
    else if (op == "NOT" || op == "PTS" || op == "NTS")
    {
        // Only the type is set; these modifiers take no operand and go into the next free column.
        const int c = NextFreeColumn(Row(m_row));
        Cell(m_row, c).m_type = op == "NOT"   ? LadderElementType::NOT
                                : op == "PTS" ? LadderElementType::PTS
                                              : LadderElementType::NTS;
    }
    else if (op == "OUT" || op == "SET" || op == "RST")
    {
        const int type = op == "OUT"   ? LadderElementType::OUT
                         : op == "SET" ? LadderElementType::SET
                                       : LadderElementType::RST;
        // With the row non-empty and a block open, the coil ends this row. Otherwise it goes on an
        // empty row below and is tied back to row 0's output.
        if (!Row(m_row).empty() && m_open > 0)
        {
            // The coil closes the current row in the last column.
            const int c = NextFreeColumn(Row(m_row));
            Cell(m_row, c).m_type = LadderElementType::LINE;
            PadRow(m_row, cols - 1, LadderElementType::LINE);
            LadderCell& coil = Cell(m_row, cols - 1);
            coil.m_operand1 = o1;
            coil.m_type = type;
        }
        else
        {
            // A further coil in parallel with the rung's previous output.
            const int k = rowLength(0) - 2;
            // k is the column just before row 0's last cell, so the branch drops from beside the
            // first coil.
            Cell(0, k).m_link = LadderLink::BEGIN;
            for (int i = 1; i < m_row; ++i)
                Cell(i, k).m_link = LadderLink::THROUGH;
            LadderCell& coil = Cell(m_row, cols - 1);
            coil.m_operand1 = o1;
            coil.m_type = type;
            Cell(m_row, k).m_link = LadderLink::END;
            for (int j = k; j < rowLength(m_row) - 1; ++j)
                Cell(m_row, j).m_type = LadderElementType::LINE;
        }
        if (m_open > 0)
            --m_open;
        // The next output or box of this rung lands on the row below, and a new loading
        // instruction starts a fresh rung.
        ++m_row;
        m_rungClosed = true;
    }
    else if (op == "CNTH")
    {
        // CNTH spans three rows and takes two open blocks along with its own.
        if (m_open > 1)
            m_open -= 2;
        m_rungClosed = true;
        if (m_row < 2)
            UsageError();
        // m_row steps back to the first of the three rows, because the box is drawn there.
        m_row -= 2;
        for (int j = 0; j <= cols - 4; ++j)
            for (int x = m_row; x <= m_row + 2; ++x)
                blankToLine(x, j);
        LadderCell& box = Cell(m_row, cols - 3);
        box.m_operand1 = o1;
        box.m_operand2 = o2;
        box.m_type = LadderElementType::CNTH;
        box.m_link = LadderLink::NONE;
        // m_row is restored, so later instructions continue from the third row.
        m_row += 2;
    }
    else if (op == "WBMOV")
    {
        if (m_open > 0)
            --m_open;
        m_rungClosed = true;
        // WBMOV occupies the last four columns of the row.
        PadRow(m_row, cols - 4, LadderElementType::LINE);
        LadderCell box = MakeCell(LadderElementType::WBMOV, LadderLink::NONE, o1);
        box.m_operand2 = o2;
        box.m_operand3 = o3;
        Append(m_row, box);
        ++m_row;
    }
    else if (std::find(std::begin(kCompares), std::end(kCompares), op) != std::end(kCompares) ||
             op == "FLK")
    {
        const auto compare = std::find(std::begin(kCompares), std::end(kCompares), op);
        const bool isFlicker = op == "FLK";
        // FLK and the compares open a row, like STR. "CMPGT", at index 2, becomes CMPEQ + 2.
        LadderCell box = MakeCell(
            isFlicker ? LadderElementType::FLK
                      : LadderElementType::CMPEQ + static_cast<int>(compare - std::begin(kCompares)),
            LadderLink::RAIL, o1);
        box.m_operand2 = o2;
        openRow(box);
        // EMPTY cells reserve the box's remaining width; they are not connectors, so later
        // contacts go to the right of them, and the panel draws nothing for them.
        for (int i = 0; i < (isFlicker ? 1 : 2); ++i)
            Append(m_row, MakeCell(LadderElementType::EMPTY));
    }
    else if (const BoxKind* kind = [&op]() -> const BoxKind* {
                 for (const BoxKind& b : kBoxes)
                     if (op == b.mnemonic)
                         return &b;
                 return nullptr;
             }())
    {
        const int w = kind->width;
        if (m_open > 0)
            --m_open;
        m_rungClosed = true;
        LadderCell box = MakeCell(kind->type, LadderLink::NONE, o1);
        box.m_operand2 = o2;
        box.m_operand3 = o3;
        // Row 0 holds the rung's first output, so any later row is a parallel branch.
        if (m_row != 0)
        {
            // In parallel with the rung's previous output.
            PadRow(m_row, cols - w, LadderElementType::BLANK);
            Append(m_row, box);
            LadderCell& joint = Cell(m_row, cols - w - 1);
            joint.m_operand1.clear();
            joint.m_type = LadderElementType::LINE;
            joint.m_link = LadderLink::END;
            Cell(0, cols - w - 1).m_link = LadderLink::BEGIN;
            for (int i = 1; i < m_row; ++i)
                Cell(i, cols - w - 1).m_link = LadderLink::THROUGH;
        }
        else
        {
            // On the first row, the gap before the box becomes wire and the box is appended right
            // after it.
            for (int j = 0; j <= cols - w - 1; ++j)
                blankToLine(0, j);
            Append(0, box);
        }
        ++m_row;
    }
    else if (op == "TMRS" || op == "WBSRL")
    {
        // Like CNTH but spanning two rows, so it takes two open blocks.
        if (m_open > 1)
            m_open -= 2;
        m_rungClosed = true;
        if (m_row < 1)
            UsageError();
        // The box is put on the upper row. Unlike CNTH, m_row is not moved back down.
        --m_row;
        for (int j = 0; j <= cols - 4; ++j)
            for (int x = m_row; x <= m_row + 1; ++x)
                blankToLine(x, j);
        LadderCell box = MakeCell(op == "TMRS" ? LadderElementType::TMRS : LadderElementType::WBSRL,
                                  LadderLink::NONE, o1);
        box.m_operand2 = o2;
        Append(m_row, box);
    }
    else if (op == "OR" || op == "ORN")
    {
        // c is taken from the current row; the OR contact's branch rejoins at that column.
        const int c = NextFreeColumn(Row(m_row));
        const int n = rowCount();
        // The OR contact always starts a new row at the bottom of the rung, n = row count.
        LadderCell& first = Cell(n, 0);
        first.m_operand1 = o1;
        first.m_type = op == "OR" ? LadderElementType::STR : LadderElementType::STRN;
        first.m_link = LadderLink::END;
        for (int j = 1; j < c; ++j)
        {
            LadderCell& cell = Cell(n, j);
            cell.Reset();
            cell.m_type = LadderElementType::LINE;
        }
        Cell(n, c).m_link = LadderLink::END;
        // Left rail down to the new row.
        for (int i = n - 1; i >= 1; --i)
            Cell(i, 0).m_link = LadderLink::THROUGH;
        Cell(0, 0).m_link = LadderLink::BEGIN;
        // Right join up to the first row that reaches past the branch.
        for (int i = n - 1; i >= 0; --i)
        {
            // The join stops at the first lower row that already has a non-blank cell just left of
            // c, because that row carries the wire itself.
            if (i != 0 && rowLength(i) >= c && Cell(i, c - 1).m_type != LadderElementType::BLANK)
                break;
            // Links are set only if row 0 reaches column c with a non-blank cell; otherwise the
            // walk adds nothing.
            if (rowLength(0) >= c && Cell(0, c - 1).m_type != LadderElementType::BLANK)
                Cell(i, c).m_link = i == 0 ? LadderLink::BEGIN : LadderLink::THROUGH;
        }
        // An END or THROUGH already on the row above means a branch runs through it, so that cell
        // becomes THROUGH.
        LadderCell& above = Cell(n - 1, c);
        above.m_link = (above.m_link == LadderLink::END || above.m_link == LadderLink::THROUGH)
                           ? LadderLink::THROUGH
                           : LadderLink::BEGIN;
    }
    else if (op == "ORS")
    {
        if (m_open > 0)
            --m_open;
        const int last = rowCount() - 1;
        if (m_row < 1)
            UsageError();
        Row(m_row);
        // b is the nearest row above with a block start, or 0 if there is none; ORS merges the
        // current block into b's.
        int b = 0;
        for (int i = m_row - 1; i >= 0; --i)
        {
            if (hasBlockStart(i))
            {
                b = i;
                break;
            }
        }
        // Both branches rejoin at the larger of their free columns, so the shorter one is extended
        // with wire.
        const int c = std::max(NextFreeColumn(Row(b)), NextFreeColumn(Row(m_row)));
        // The block start is cleared because this row now belongs to b's block, so a later ORS or
        // ANDS pairs past it.
        Cell(m_row, 0).m_blockStart = false;
        for (int j = c - 1; j >= 0; --j)
        {
            LadderCell& cell = Cell(b, j);
            if (cell.m_type != LadderElementType::BLANK)
                break;
            cell.m_type = LadderElementType::LINE;
        }
        // If a lower row already rejoins at c, this row's joint passes through instead of ending
        // there.
        if (m_row < last && Cell(last, c).m_link == LadderLink::END)
            Cell(m_row, c).m_link = LadderLink::THROUGH;
        else
            Cell(m_row, c).m_link = LadderLink::END;
        for (int j = 0; j < c; ++j)
            blankToLine(m_row, j);
        LadderCell& above = Cell(m_row - 1, c);
        above.m_link = above.m_link == LadderLink::END ? LadderLink::THROUGH : LadderLink::BEGIN;
        for (int i = m_row - 1; i >= b; --i)
        {
            if (i != 0 && rowLength(i) >= c && Cell(i, c - 1).m_type != LadderElementType::BLANK)
                break;
            Cell(i, c).m_link = i == 0 ? LadderLink::BEGIN : LadderLink::THROUGH;
        }
        // After the merge the current row follows the count of open blocks; with blocks at rows 0
        // and 1, m_open drops to 1 and m_row becomes 0.
        m_row = m_open - 1;
    }
    else if (op == "ANDS")
    {
        if (m_open > 0)
            --m_open;
        LadderRung& rung = Rung(m_rung);
        // s is the lowest row with a block start and p the one above it; ANDS chains s's block
        // after p's block.
        int s = -1;
        int p = -1;
        for (int i = static_cast<int>(rung.size()) - 1; i >= 0; --i)
        {
            if (!hasBlockStart(i))
                continue;
            if (s < 0)
            {
                s = i;
            }
            else
            {
                p = i;
                break;
            }
        }
        // With fewer than two blocks, ANDS only closes one block and leaves the grid as it is.
        if (s < 0 || p < 0)
            return;
        const LadderRung moved(rung.begin() + s, rung.end());
        // Each moved row and its cells are uncharged, because Cell charges them again when they
        // are rewritten.
        for (const LadderRow& row : moved)
            m_cells -= row.size() + 1;
        rung.erase(rung.begin() + s, rung.end());
        // Moved rows start at the widest free column of p's block. With p = 0 ending after a
        // contact in column 0, the moved block starts at column 1 of row 0.
        int m = 0;
        for (int i = p; i < s; ++i)
            m = std::max(m, NextFreeColumn(Row(i)));
        const int movedRows = static_cast<int>(moved.size());
        for (int i = 0; i < movedRows; ++i)
        {
            const LadderRow& row = moved[static_cast<std::size_t>(i)];
            for (std::size_t k = 0; k < row.size(); ++k)
            {
                // A moved row would run past the last column, so the whole step fails.
                if (static_cast<std::size_t>(m) + k >= static_cast<std::size_t>(kMaxColumns))
                    TooLarge();
                const LadderCell& from = row[k];
                LadderCell& to = Cell(p + i, m + static_cast<int>(k));
                to.m_operand1 = from.m_operand1;
                to.m_operand2 = from.m_operand2;
                to.m_operand3 = from.m_operand3;
                to.m_type = from.m_type;
                // Block starts are not copied, and links are redrawn: the first moved row opens
                // the join, the last row closes it except in its first column, and rows between
                // pass through.
                if (from.m_link == LadderLink::NONE)
                    to.m_link = LadderLink::NONE;
                else if (i == 0)
                    to.m_link = LadderLink::BEGIN;
                else if (i == movedRows - 1 && k != 0)
                    to.m_link = LadderLink::END;
                else
                    to.m_link = LadderLink::THROUGH;
            }
        }
        // After the move, the rung's top row cannot pass a link through from above, and its bottom
        // row cannot pass one on below.
        const int lastRow = rowCount() - 1;
        for (LadderCell& cell : Row(0))
            if (cell.m_link == LadderLink::THROUGH)
                cell.m_link = LadderLink::BEGIN;
        for (LadderCell& cell : Row(lastRow))
            if (cell.m_link == LadderLink::THROUGH)
                cell.m_link = LadderLink::END;
        // Blank cells in column 0 at the bottom of the rung carry no rail; if row 1 is such a
        // cell, row 0 goes back to a plain rail link.
        for (int i = lastRow; i >= 0; --i)
        {
            if (Cell(i, 0).m_type == LadderElementType::BLANK &&
                (i == lastRow || Cell(i + 1, 0).m_type == LadderElementType::BLANK))
            {
                Cell(i, 0).m_link = LadderLink::NONE;
                if (i == 1)
                    Cell(0, 0).m_link = LadderLink::RAIL;
            }
        }
        // Later instructions continue on the row where the chained block now lies.
        m_row = p;
    }
}
