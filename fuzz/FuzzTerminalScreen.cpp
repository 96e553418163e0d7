// Arbitrary controller output through the escape-sequence parser into the screen model,
// cut into two receives and with the window's rows taken from the input: the screen must
// stay within its bounds (lines, columns, cursor, top line) whatever arrives, and the view
// brought to the cursor must show it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "EscapeParser.h"
#include "TerminalScreen.h"

namespace
{
class Driver : public EscapeParser::Handler
{
public:
    explicit Driver(TerminalScreen& screen) : m_screen(screen) {}
    void Text(const std::string& text) override
    {
        if (text.empty())
            std::abort();
        m_screen.AppendText(text);
    }
    void ControlSequence(char command, int count, bool plain) override
    {
        if (count < 0 || count > EscapeParser::kMaxCount)
            std::abort();
        if (!plain)
            return;
        switch (command)
        {
        case 'D': m_screen.CursorLeft(count); break;
        case 'C': m_screen.CursorRight(count); break;
        case 'A': m_screen.CursorUp(count); break;
        case 'K': m_screen.EraseToEndOfLine(); break;
        default: break;
        }
    }

private:
    TerminalScreen& m_screen;
};

void Check(const TerminalScreen& screen, int maxRows)
{
    const auto& lines = screen.Lines();
    if (lines.empty() || screen.CursorLine() < 0 || static_cast<size_t>(screen.CursorLine()) >= lines.size())
        std::abort();
    if (screen.CursorColumn() < 0 || screen.CursorColumn() > TerminalScreen::kMaxColumns || screen.TopLine() < 0)
        std::abort();
    if (lines.size() > static_cast<size_t>(TerminalScreen::kScrollBackScreens * maxRows + maxRows))
        std::abort();
    for (const std::string& line : lines)
        if (line.size() > static_cast<size_t>(TerminalScreen::kMaxColumns))
            std::abort();
}

// What the page does after each piece of output: the view goes to the cursor's line.
void ShowCursor(TerminalScreen& screen, int maxRows)
{
    screen.ShowCursorLine();
    if (screen.CursorLine() < screen.TopLine() || screen.CursorLine() >= screen.TopLine() + screen.VisibleRows())
        std::abort();
    screen.FillVisible();
    Check(screen, maxRows);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int rows = 1 + data[0] % 12;
    const int smaller = 1 + data[1] % rows;
    const char* text = reinterpret_cast<const char*>(data + 2);
    size -= 2;
    const size_t cut = size ? (data[0] * 131u + data[1]) % (size + 1) : 0;

    TerminalScreen screen;
    screen.SetVisibleRows(rows);
    EscapeParser parser;
    Driver driver(screen);
    parser.Feed(text, cut, driver);
    Check(screen, rows);
    ShowCursor(screen, rows);
    screen.SetVisibleRows(smaller);  // the window was made smaller in between
    screen.FillVisible();
    parser.Feed(text + cut, size - cut, driver);
    Check(screen, rows);
    ShowCursor(screen, rows);
    screen.SetTopLine(static_cast<int>(size));
    screen.FillVisible();
    Check(screen, rows);
    return 0;
}
