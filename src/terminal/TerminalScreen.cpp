/*
 * Keeps the terminal's line buffer, cursor and view. AppendText cuts controller text at line
 * feeds, backspaces and CR LF pairs, and hands each run between them to Write, which overwrites
 * the cursor line up to kMaxColumns. NewLine grows the buffer until the scroll-back limit, then
 * folds the lines back by a screen. The cursor and view methods only clamp positions over the
 * buffer, and Scroll reports the view as scroll-bar settings.
 */
#include "TerminalScreen.h"

#include <algorithm>

namespace
{
// Line returns a reference, so an index outside the buffer needs a string that outlives the call.
const std::string kEmpty;
}

TerminalScreen::TerminalScreen() : m_lines(1) {}

const std::string& TerminalScreen::Line(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_lines.size() ? m_lines[index] : kEmpty;
}

void TerminalScreen::AppendText(std::string_view text)
{
    // A CR held back from the last piece: if this piece starts with LF, the pair is a line feed
    // handled below; otherwise the CR is written as an ordinary byte.
    if (m_pendingCr)
    {
        m_pendingCr = false;
        if (text.empty() || text.front() != '\n')
            Write("\r");
    }
    size_t start = 0;
    while (start < text.size())
    {
        size_t stop = start;
        // A run stops at LF, backspace, or a CR that ends the piece or precedes LF; any other CR
        // stays in the run. Example: "ab\r\ncd" writes "ab", feeds a line, then writes "cd".
        while (stop < text.size() && text[stop] != '\n' && text[stop] != '\b' &&
               !(text[stop] == '\r' && (stop + 1 == text.size() || text[stop + 1] == '\n')))
            ++stop;
        Write(text.substr(start, stop - start));
        if (stop == text.size())
            break;
        if (text[stop] == '\r')
        {
            if (stop + 1 == text.size())
            {
                m_pendingCr = true;  // its LF may come with the next piece
                break;
            }
            ++stop;  // CR LF: the LF below
        }
        if (text[stop] == '\n')
        {
            NewLine();
            // NewLine keeps the column, so the line feed resets it here.
            m_cursorColumn = 0;
        }
        else
            Backspace();
        start = stop + 1;
    }
}

void TerminalScreen::Write(std::string_view piece)
{
    // The column can reach kMaxColumns (through CursorRight); text is then dropped until the next
    // line feed.
    if (piece.empty() || m_cursorColumn >= kMaxColumns)
        return;
    // Example: at column 1020, a 10-byte piece keeps only 4 bytes, and the column becomes 1024.
    const size_t room = static_cast<size_t>(kMaxColumns - m_cursorColumn);
    if (piece.size() > room)
        piece = piece.substr(0, room);
    std::string& line = m_lines[m_cursorLine];
    const size_t end = m_cursorColumn + piece.size();
    // Example: line "ab", column 5, piece "x": the line is padded to "ab    " and becomes "ab
    // x".
    if (line.size() < end)
        line.resize(end, ' ');
    line.replace(m_cursorColumn, piece.size(), piece);
    m_cursorColumn = static_cast<int>(end);
}

void TerminalScreen::Backspace()
{
    if (m_cursorColumn == 0)
        return;
    --m_cursorColumn;
    std::string& line = m_lines[m_cursorLine];
    // Past the line's stored end, the cursor only moves.
    if (static_cast<size_t>(m_cursorColumn) < line.size())
        line[m_cursorColumn] = ' ';
}

void TerminalScreen::NewLine()
{
    const int rows = m_rows;
    const int last = kScrollBackScreens * rows - 1;
    if (m_cursorLine >= last)
    {
        // Keep the first screen; the line after the cursor becomes line 20 screens in.
        const int keep = (kScrollBackScreens - 1) * rows;
        const int shift = m_cursorLine + 1 - keep;
        for (int i = rows; i < keep; ++i)
        {
            const int from = i + shift;
            if (from < static_cast<int>(m_lines.size()))
                m_lines[i].swap(m_lines[from]);
            else
                m_lines[i].clear();
        }
        // Cuts a buffer that outgrew 21 screens of the current rows (after a shrink), but never
        // below keep + 1, so the cursor's line still exists.
        m_lines.resize(std::max<size_t>(keep + 1, std::min<size_t>(m_lines.size(), kScrollBackScreens * rows)));
        for (size_t i = keep; i < m_lines.size(); ++i)
            m_lines[i].clear();
        const int moved = m_cursorLine - keep;
        m_cursorLine = keep;
        m_topLine = std::max(0, m_topLine - moved);
        return;
    }
    ++m_cursorLine;
    // After the first screen, the view follows the cursor so that its line is the bottom row.
    if (m_cursorLine > rows - 1)
        m_topLine = m_cursorLine - rows + 1;
    // The buffer grows one line at a time, so it always holds the cursor's line.
    if (static_cast<size_t>(m_cursorLine) >= m_lines.size())
        m_lines.resize(m_cursorLine + 1);
}

void TerminalScreen::CursorLeft(int n)
{
    // A negative count counts as 0, so it never moves the cursor the other way.
    m_cursorColumn = std::max(0, m_cursorColumn - std::max(0, n));
}

void TerminalScreen::CursorRight(int n)
{
    // The count is clamped before the addition, so the sum cannot overflow an int.
    m_cursorColumn = std::min(kMaxColumns, m_cursorColumn + std::clamp(n, 0, kMaxColumns));
}

void TerminalScreen::CursorUp(int n)
{
    m_cursorLine = std::max(0, m_cursorLine - std::max(0, n));
    m_cursorColumn = 0;
}

void TerminalScreen::EraseToEndOfLine()
{
    std::string& line = m_lines[m_cursorLine];
    if (static_cast<size_t>(m_cursorColumn) >= line.size())
        return;
    // Example: line "hello", column 2, becomes "he ".
    line.resize(m_cursorColumn);
    line += ' ';
}

void TerminalScreen::SetVisibleRows(int rows)
{
    m_rows = std::clamp(rows, 1, kMaxRows);
    if (m_lines.size() < static_cast<size_t>(m_rows))
        m_lines.resize(m_rows);
    // The cursor's line at the bottom row; a window grown so far that the cursor fits on
    // the first screen shows the first screen rather than empty rows.
    m_topLine = std::max(0, m_cursorLine - m_rows + 1);
}

void TerminalScreen::FillVisible()
{
    const size_t needed = static_cast<size_t>(m_topLine) + m_rows;
    if (m_lines.size() < needed)
        m_lines.resize(needed);
}

bool TerminalScreen::SetTopLine(int top)
{
    // The upper bound is 0 when the buffer is shorter than a screen. Example: 30 lines and 24 rows
    // allow 0 to 6.
    top = std::clamp(top, 0, std::max(0, static_cast<int>(m_lines.size()) - m_rows));
    if (top == m_topLine)
        return false;
    m_topLine = top;
    return true;
}

void TerminalScreen::ShowCursorLine()
{
    if (m_cursorLine < m_topLine)
        m_topLine = m_cursorLine;
    else if (m_cursorLine > m_topLine + m_rows - 1)
        m_topLine = m_cursorLine - m_rows + 1;
}

TerminalScreen::ScrollSettings TerminalScreen::Scroll() const
{
    ScrollSettings s;
    s.position = m_topLine;
    s.thumbSize = m_rows;
    s.range = static_cast<int>(m_lines.size());
    s.pageSize = m_rows - 1;
    return s;
}
