#pragma once

#include <string>
#include <string_view>
#include <vector>

// The terminal's text: a buffer of lines of controller bytes with a cursor, and the window
// of visible rows over it. The buffer always holds the cursor's line; a line feed on the
// last line of the scroll-back (kScrollBackScreens screens) keeps the first screen, drops the
// second, moves the rest up by one screen and empties what follows, so the buffer stays
// below kScrollBackScreens screens whatever the controller sends, also after the window
// has been made smaller. Lines stop at kMaxColumns bytes.
class TerminalScreen
{
public:
    static constexpr int kScrollBackScreens = 21;
    static constexpr int kMaxColumns = 1024;
    static constexpr int kMaxRows = 1000;

    struct ScrollSettings
    {
        int position = 0;
        int thumbSize = 1;
        int range = 1;
        int pageSize = 0;
    };

    TerminalScreen();

    // Writes text at the cursor: CR LF is a line feed (also split between two calls), a
    // lone LF starts a new line at column 0, a backspace moves left and blanks the byte
    // there; every other byte overwrites the line at the cursor (padding with spaces).
    void AppendText(std::string_view text);
    // Column -= n, not below 0.
    void CursorLeft(int n);
    // Column += n, at most kMaxColumns.
    void CursorRight(int n);
    // Line -= n, not below 0; column 0. The top line stays.
    void CursorUp(int n);
    // Replaces the cursor line from the cursor on by one space; nothing beyond its end.
    void EraseToEndOfLine();

    // The window's rows (1 to kMaxRows): the buffer then holds at least that many lines,
    // and the cursor's line is shown on the bottom row (or the first screen is shown when
    // the cursor is on it).
    void SetVisibleRows(int rows);
    // Adds lines until the buffer holds top line + rows lines (before painting).
    void FillVisible();
    // Sets the top line (0 to lines - rows); true when it changed.
    bool SetTopLine(int top);
    // Moves the view the least that shows the cursor's line (after a cursor up as far as
    // line 0, the view follows it there).
    void ShowCursorLine();

    int VisibleRows() const { return m_rows; }
    int TopLine() const { return m_topLine; }
    int CursorLine() const { return m_cursorLine; }
    int CursorColumn() const { return m_cursorColumn; }
    const std::vector<std::string>& Lines() const { return m_lines; }
    // Line `index`, or an empty line beyond the buffer.
    const std::string& Line(int index) const;
    ScrollSettings Scroll() const;

private:
    void Write(std::string_view piece);
    void NewLine();
    void Backspace();

    std::vector<std::string> m_lines;
    int m_topLine = 0;
    int m_cursorLine = 0;
    int m_cursorColumn = 0;
    int m_rows = 1;
    bool m_pendingCr = false;
};
