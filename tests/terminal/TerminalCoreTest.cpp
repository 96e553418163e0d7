// The window-free terminal: stream scanning (telnet commands, transfer blocks), escape
// sequences into the screen model, the screen's table of cases, IO monitor lines, keys.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "EscapeParser.h"
#include "FakeController.h"
#include "IoMonitor.h"
#include "LinkScanner.h"
#include "RobotLink.h"
#include "TerminalKeys.h"
#include "TerminalScreen.h"

namespace
{
// Records the scanner's events as lines: "T:<text>", "B:<block>", "DROP".
class ScanRecorder : public LinkScanner::Handler
{
public:
    void Text(const std::string& text) override
    {
        if (!lines.empty() && lines.back().rfind("T:", 0) == 0)
            lines.back() += Escaped(text);  // pieces of one text run join
        else
            lines.push_back("T:" + Escaped(text));
    }
    void Block(const std::string& block) override { lines.push_back("B:" + Escaped(block)); }
    void BlockDropped() override { lines.push_back("DROP"); }
    std::vector<std::string> lines;
};

std::vector<std::string> Scan(const std::string& stream)
{
    LinkScanner scanner;
    ScanRecorder recorder;
    scanner.Feed(stream.data(), stream.size(), recorder);
    return recorder.lines;
}

// The same stream cut at every position must read the same, except for the CR LF that
// marks text before a block in the same receive.
std::vector<std::string> ScanSplit(const std::string& stream, std::size_t cut)
{
    LinkScanner scanner;
    ScanRecorder recorder;
    scanner.Feed(stream.data(), cut, recorder);
    scanner.Feed(stream.data() + cut, stream.size() - cut, recorder);
    return recorder.lines;
}

std::string B(const char* bytes, std::size_t size) { return std::string(bytes, size); }
}

TEST(LinkScanner, TelnetCommandsAreTakenOutAsTheProtocolDefinesThem)
{
    struct Case
    {
        std::string stream;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"plain text", {"T:plain text"}},
        {B("\xFF\xFD\x18login:", 9), {"T:login:"}},                    // DO TERMINAL-TYPE
        {B("\xFF\xFD\x01" "ABC", 6), {"T:ABC"}},                       // DO ECHO: the 01 ends it
        {B("\xFF\xFB\x01\xFF\xFB\x03ok", 8), {"T:ok"}},                // WILL ECHO, WILL SGA
        {B("a\xFF\xFF" "b", 4), {"T:a\\xFFb"}},                        // IAC IAC is data
        {B("\xFF\xFA\x18\x01\xFF\xF0" "x", 7), {"T:x"}},               // SB TTYPE SEND IAC SE
        {B("\xFF\xFA\x18\xFF\xFF\x01\xFF\xF0" "y", 9), {"T:y"}},       // IAC IAC inside SB
        {B("\xFF\xF1" "z", 3), {"T:z"}},                               // NOP: two bytes
        {B("\xFF\xFB\x05" "q", 4), {"T:q"}},                           // an option byte 05 is no ENQ
        {B("\xFF\xFD\x18", 3), {}},                                    // only commands: no text
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scan(c.stream), c.lines) << Escaped(c.stream);
}

TEST(LinkScanner, BlocksAreCutOutRawAndTextAroundThemIsKept)
{
    const std::string block = B("\x05\x02" "D\xFF\x1A\r\n", 7);
    EXPECT_EQ(Scan("AB" + block + "\x17" "after"),
              (std::vector<std::string>{"T:AB\\x0D\\x0A", "B:\\x05\\x02D\\xFF\\x1A\\x0D\\x0A", "T:after"}));
    // A block first: no CR LF; two blocks in a row.
    EXPECT_EQ(Scan(B("\x05\x02" "C\x17\x05\x02" "E\x17", 8)),
              (std::vector<std::string>{"B:\\x05\\x02C", "B:\\x05\\x02E"}));
}

TEST(LinkScanner, AStreamSplitAnywhereReadsTheSame)
{
    const std::string stream =
        B("\xFF\xFD\x18" "Hi\xFF\xFF!\xFF\xFA\x18\x01\xFF\xF0", 13) + B("\x05\x02" "Bname\x17" "ok\x05\x02" "D\xFF\xFF\x17", 16) + "end";
    const std::vector<std::string> whole = Scan(stream);
    for (std::size_t cut = 0; cut <= stream.size(); ++cut)
    {
        std::vector<std::string> split = ScanSplit(stream, cut);
        // Text before a block gets CR LF only when both stood in the same receive.
        for (auto& line : split)
            if (line == "T:ok")
                line = "T:ok\\x0D\\x0A";
        std::vector<std::string> expected = whole;
        for (auto& line : expected)
            if (line.rfind("T:Hi", 0) == 0)
                line = "T:Hi\\xFF!";
        for (auto& line : split)
            if (line.rfind("T:Hi", 0) == 0)
                line = "T:Hi\\xFF!";
        EXPECT_EQ(split, expected) << "cut at " << cut;
    }
}

TEST(LinkScanner, ABlockWithoutItsEndIsBounded)
{
    LinkScanner scanner;
    ScanRecorder recorder;
    const std::string start = B("\x05\x02" "D", 3);
    scanner.Feed(start.data(), start.size(), recorder);
    const std::string filler(LinkScanner::kMaxBlock + 10, 'x');
    scanner.Feed(filler.data(), filler.size(), recorder);
    EXPECT_EQ(recorder.lines, std::vector<std::string>{"DROP"});
    const std::string rest = B("yy\x17" "shown", 8);
    scanner.Feed(rest.data(), rest.size(), recorder);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"DROP", "T:shown"}));

    // A pending block can be dropped (the link does this after its time limit).
    scanner.Feed(start.data(), start.size(), recorder);
    EXPECT_TRUE(scanner.BlockPending());
    EXPECT_TRUE(scanner.DropPendingBlock());
    scanner.Feed("later", 5, recorder);
    EXPECT_EQ(recorder.lines.back(), "T:shownlater");  // text runs join in the recorder
}

TEST(LinkScanner, AnEndlessSubnegotiationIsCutOff)
{
    // The option byte counts: it and the q's fill the limit, the byte after it is text.
    std::string stream = B("\xFF\xFA\x18", 3) + std::string(LinkScanner::kMaxSubnegotiation + 1, 'q') + "visible";
    EXPECT_EQ(Scan(stream), std::vector<std::string>{"T:qvisible"});
}

namespace
{
// The page's use of the parser, without the window: text to the screen, the four cursor
// sequences to the screen's operations.
class ScreenDriver : public EscapeParser::Handler
{
public:
    explicit ScreenDriver(TerminalScreen& screen) : m_screen(screen) {}
    void Text(const std::string& text) override { m_screen.AppendText(text); }
    void ControlSequence(char command, int count, bool plain) override
    {
        sequences.push_back(std::string(1, command) + std::to_string(count) + (plain ? "" : "!"));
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
    std::vector<std::string> sequences;

private:
    TerminalScreen& m_screen;
};

struct ScreenResult
{
    std::vector<std::string> lines;  // up to the last non-empty line
    int line;
    int column;
};

ScreenResult RunScreen(const std::string& output, int rows = 10, std::size_t cut = std::string::npos)
{
    TerminalScreen screen;
    screen.SetVisibleRows(rows);
    EscapeParser parser;
    ScreenDriver driver(screen);
    if (cut == std::string::npos)
        parser.Feed(output.data(), output.size(), driver);
    else
    {
        parser.Feed(output.data(), cut, driver);
        parser.Feed(output.data() + cut, output.size() - cut, driver);
    }
    std::vector<std::string> lines = screen.Lines();
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return {lines, screen.CursorLine(), screen.CursorColumn()};
}
}

TEST(TerminalScreen, TableOfCases)
{
    using L = std::vector<std::string>;
    struct Case
    {
        const char* what;
        std::string output;
        L lines;
        int line;
        int column;
    };
    const Case cases[] = {
        {"CR LF", "AB\r\nXY", {"AB", "XY"}, 1, 2},
        {"left and overwrite", "ABCDEFGH\x1B[6Dxy", {"ABxyEFGH"}, 0, 4},
        {"two backspaces", "ABC\b\b", {"A  "}, 0, 1},
        {"backspace then a letter", "ABC\b\bZ", {"AZ "}, 0, 2},
        {"right past the end", "AB\x1B[5CZ", {"AB     Z"}, 0, 8},
        {"backspace at column 0", "\bA", {"A"}, 0, 1},
        {"erase to end of line", "ABCDEF\x1B[4D\x1B[K", {"AB "}, 0, 2},
        {"erase beyond the end", "AB\x1B[3C\x1B[K", {"AB"}, 0, 5},
        {"lone CR is a character", "A\rB", {"A\rB"}, 0, 3},
        {"up goes to column 0", "A\nB\nC\x1B[2Ax", {"x", "B", "C"}, 0, 1},
        {"up clamps at 0", "A\x1B[99Ax", {"x"}, 0, 1},
        {"no digits: count 0", "ABC\x1B[Dx", {"ABCx"}, 0, 4},
        {"Part example", "ABC\x1B[2Dxy", {"Axy"}, 0, 3},
        {"capitals after a sequence are text", "AB\x1B[KXYZ", {"ABXYZ"}, 0, 5},
        {"unknown sequences do nothing", "A\x1B[2JB\x1B[1;5HC\x1B(BD", {"ABCD"}, 0, 4},
        {"private marker does not act", "ABC\x1B[?2D!", {"ABC!"}, 0, 4},
        {"huge count is clamped", "AB\x1B[99999999999999999999DZ", {"ZB"}, 0, 1},
        {"huge right stops at the line limit", "\x1B[99999999CZ", {}, 0, TerminalScreen::kMaxColumns},
        {"C0 inside a sequence still acts", "AB\x1B[\n1Dx", {"AB", "x"}, 1, 1},
    };
    for (const Case& c : cases)
    {
        const ScreenResult r = RunScreen(c.output);
        EXPECT_EQ(r.lines, c.lines) << c.what;
        EXPECT_EQ(r.line, c.line) << c.what;
        EXPECT_EQ(r.column, c.column) << c.what;
        // A sequence split between two receives is joined: every cut reads the same.
        for (std::size_t cut = 0; cut <= c.output.size(); ++cut)
        {
            const ScreenResult s = RunScreen(c.output, 10, cut);
            EXPECT_EQ(s.lines, r.lines) << c.what << " cut at " << cut;
            EXPECT_EQ(s.column, r.column) << c.what << " cut at " << cut;
        }
    }
}

TEST(TerminalScreen, ScrollBackKeepsTheFirstScreenAndDropsTheSecond)
{
    TerminalScreen screen;
    screen.SetVisibleRows(10);
    for (int i = 0; i < 209; ++i)
        screen.AppendText("L" + std::to_string(i) + "\n");
    screen.AppendText("L209");
    ASSERT_EQ(screen.CursorLine(), 209);
    EXPECT_EQ(screen.TopLine(), 200);
    screen.AppendText("\n");
    EXPECT_EQ(screen.CursorLine(), 200);
    EXPECT_EQ(screen.TopLine(), 191);
    EXPECT_EQ(screen.Line(9), "L9");     // first screen kept
    EXPECT_EQ(screen.Line(10), "L20");   // second screen dropped
    EXPECT_EQ(screen.Line(199), "L209");
    for (int i = 200; i < 210; ++i)
        EXPECT_EQ(screen.Line(i), "") << i;
    EXPECT_LE(screen.Lines().size(), 210u);
}

TEST(TerminalScreen, StaysBoundedAfterTheWindowShrinks)
{
    TerminalScreen screen;
    screen.SetVisibleRows(40);
    for (int i = 0; i < 700; ++i)
        screen.AppendText("line\n");
    screen.SetVisibleRows(3);
    for (int i = 0; i < 10000; ++i)
    {
        screen.AppendText("x\n");
        ASSERT_LE(screen.Lines().size(), static_cast<size_t>(21 * 40)) << i;
    }
    EXPECT_LE(screen.Lines().size(), static_cast<size_t>(21 * 3));
    EXPECT_LT(screen.CursorLine(), 21 * 3);
    EXPECT_EQ(screen.TopLine(), screen.CursorLine() - 2);
}

TEST(TerminalScreen, ALineFeedBringsAScrolledBackUserToTheCursor)
{
    TerminalScreen screen;
    screen.SetVisibleRows(5);
    for (int i = 0; i < 30; ++i)
        screen.AppendText("x\n");
    EXPECT_TRUE(screen.SetTopLine(0));
    screen.AppendText("y\n");
    EXPECT_EQ(screen.TopLine(), screen.CursorLine() - 4);
    const TerminalScreen::ScrollSettings s = screen.Scroll();
    EXPECT_EQ(s.position, screen.TopLine());
    EXPECT_EQ(s.thumbSize, 5);
    EXPECT_EQ(s.pageSize, 4);
    EXPECT_EQ(s.range, static_cast<int>(screen.Lines().size()));
}

TEST(TerminalScreen, ACrLfSplitBetweenTwoPiecesIsOneLineFeed)
{
    TerminalScreen screen;
    screen.AppendText("AB\r");
    screen.AppendText("\nCD\r");
    screen.AppendText("E");
    EXPECT_EQ(screen.Line(0), "AB");
    EXPECT_EQ(screen.Line(1), "CD\rE");
}

TEST(IoMonitor, LinesBecomeGroupsOfCells)
{
    const std::string states = "xxxx  xxxx  oooo  xxxx  XXXX  OOOO  0101  1x0o";
    struct Case
    {
        std::string line;
        bool found;
        int group;
        std::string first;
        std::string last;
        int mode;
    };
    const Case cases[] = {
        {"  32- 1  " + states, true, 0, "  32", "   1", 4},
        {"&X001F-0000  " + states, true, 0, "X001F", "X0000", 5},
        {"1032-1001 " + states, true, 1, "1032", "1001", 4},
        {"2032-2001 " + states, true, 2, "2032", "2001", 4},
        {"&K003F-0020  " + states, true, 3, "K003F", "K0020", 5},
        {"&Y001F-0000  " + states, true, 1, "Y001F", "Y0000", 5},
        {"3032-3001 " + states, false, 0, "", "", 0},
        {"  16- 1  " + states, true, 0, "  16", "4294967281", 4},  // below zero: unsigned
        {"  32- 1  xxxx  xxxx  xxxx", false, 0, "", "", 0},          // fewer than eight blocks
    };
    for (const Case& c : cases)
    {
        IoMonitorMatch match;
        const bool found = FindIoMonitorLine(c.line, 0, match);
        IoGroupUpdate update;
        const bool grouped = found && IoGroupFromMatch(match, update);
        EXPECT_EQ(grouped, c.found) << c.line;
        if (!grouped || !c.found)
            continue;
        EXPECT_EQ(update.group, c.group) << c.line;
        ASSERT_EQ(update.labels.size(), 32u);
        EXPECT_EQ(update.labels.front(), c.first) << c.line;
        EXPECT_EQ(update.labels.back(), c.last) << c.line;
        EXPECT_EQ(update.states, "xxxxxxxxooooxxxxXXXXOOOO01011x0o") << c.line;
        EXPECT_EQ(update.mode, c.mode) << c.line;
    }
}

TEST(IoMonitor, ReaderJoinsSplitLinesTakesEveryLineAndHidesOnThePrompt)
{
    const std::string states = "xxxx  xxxx  oooo  xxxx  xxxx  xxxx  xxxx  xxxo";
    IoMonitorReader reader;
    std::vector<IoMonitorAction> actions = reader.Feed("  32- 1  " + states.substr(0, 10));
    EXPECT_TRUE(actions.empty());
    actions = reader.Feed(states.substr(10) + "\r\n1032-1001 " + states + "\r\n");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].update.group, 0);
    EXPECT_EQ(actions[1].update.group, 1);
    actions = reader.Feed("10>");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_TRUE(actions[0].hide);
    // An endless line without a line end stays bounded and is dropped.
    for (int i = 0; i < 100; ++i)
        reader.Feed(std::string(1000, 'x'));
    EXPECT_TRUE(reader.Feed("\n").empty());
}

TEST(TerminalKeys, KeyTable)
{
    const int S = wxMOD_SHIFT;
    const int C = wxMOD_CONTROL;
    const int A = wxMOD_ALT;
    // A key as the page gets it: its key-down code and modifiers, then the character that the
    // keyboard layout gives for it (0 for none); the page sends the key-down's bytes and the
    // character's. AltGr is neither Ctrl nor Alt: its characters come with no modifier here.
    struct Case
    {
        int code;
        wchar_t typed;
        int modifiers;
        bool caps;
        std::string bytes;
    };
    const Case cases[] = {
        // US layout.
        {WXK_RETURN, '\r', 0, false, "\r\n"}, {WXK_BACK, '\b', 0, false, "\x08"}, {WXK_LEFT, 0, 0, false, "\x14"},
        {WXK_RIGHT, 0, 0, false, "\x12"},     {WXK_UP, 0, 0, false, "\x0C"},      {WXK_DOWN, 0, 0, false, "\x0E"},
        {'A', 'a', 0, false, "a"},            {'A', 'A', S, false, "A"},          {'A', 'A', 0, true, "A"},
        {'A', 'a', S, true, "A"},             {'2', '@', S, false, "@"},          {'2', '2', 0, false, "2"},
        {'`', '~', S, false, "~"},            {'/', '?', S, false, "?"},          {'\'', '"', S, false, "\""},
        {' ', ' ', 0, false, " "},            {WXK_DELETE, 0x7F, 0, false, "\x7F"}, {WXK_TAB, '\t', 0, false, ""},
        {WXK_ESCAPE, 0x1B, 0, false, ""},     {WXK_F1, 0, 0, false, ""},          {WXK_HOME, 0, 0, false, ""},
        {WXK_NUMPAD0, 0, 0, false, ""},  // Num Lock off: Insert
        // A chord with Ctrl or Alt sends nothing, with Shift and Caps Lock too, whatever the key.
        {'C', 0x03, C, false, ""},            {'V', 0x16, C, false, ""},          {'Z', 0x1A, C, true, ""},
        {'A', 0x01, C | S, false, ""},        {'1', '1', C, false, ""},           {'.', '.', C, false, ""},
        {'/', '?', C | S, false, ""},         {' ', ' ', C, false, ""},           {WXK_RETURN, '\r', C, false, ""},
        {WXK_BACK, '\b', C, false, ""},       {WXK_LEFT, 0, C, false, ""},        {WXK_UP, 0, C, false, ""},
        {WXK_DELETE, 0x7F, C, false, ""},     {'F', 'f', A, false, ""},           {'2', '@', A | S, false, ""},
        {';', ';', A, false, ""},             {WXK_RETURN, '\r', A, false, ""},   {WXK_DOWN, 0, A, false, ""},
        {'Q', 'q', C | A, false, ""},
        // Modifiers the table does not know change nothing.
        {'Q', 'q', wxMOD_META, false, "q"},
        // German layout: Shift and AltGr characters, a dead key
        // composed with Space (^) and with a letter (ê, outside ASCII), umlauts.
        {'2', '"', S, false, "\""},           {'8', '[', 0, false, "["},          {'9', ']', 0, false, "]"},
        {'0', '=', S, false, "="},            {'Q', '@', 0, false, "@"},          {'7', '{', 0, false, "{"},
        {'0', '}', 0, false, "}"},            {L'\u00DF', '\\', 0, false, "\\"},  {'<', '|', 0, false, "|"},
        {'+', '~', 0, false, "~"},            {'7', '/', S, false, "/"},          {',', ';', S, false, ";"},
        {'.', ':', S, false, ":"},
        {' ', '^', 0, false, "^"},            {'E', L'\u00EA', 0, false, ""},     {L'\u00E4', L'\u00E4', 0, false, ""},
        {'2', L'\u00B2', 0, false, ""},       {'E', L'\u20AC', 0, false, ""},     {L'\u00E4', L'\u00C4', 0, true, ""},
        // French layout: the digit row gives & é " ' ( - è _ ç à, Shift gives the digits
        // (Caps Lock leaves them alone).
        {'1', '&', 0, false, "&"},            {'2', L'\u00E9', 0, false, ""},     {'3', '"', 0, false, "\""},
        {'4', '\'', 0, false, "'"},           {'5', '(', 0, false, "("},          {'6', '-', 0, false, "-"},
        {'8', '_', 0, false, "_"},            {'9', L'\u00E7', 0, false, ""},     {'0', L'\u00E0', 0, false, ""},
        {'1', '1', S, false, "1"},            {'0', '0', S, false, "0"},          {'1', '&', 0, true, "&"},
        {'A', 'a', 0, false, "a"},            {'Q', 'q', 0, true, "Q"},
        // Japanese layout.
        {'2', '"', S, false, "\""},           {'7', '\'', S, false, "'"},         {'-', '=', S, false, "="},
        {'@', '@', 0, false, "@"},            {'[', '[', 0, false, "["},          {':', '*', S, false, "*"},
        // The keypad with Num Lock on gives what the layout gives (a German comma), off none.
        {WXK_NUMPAD1, '1', 0, false, "1"},    {WXK_NUMPAD_DIVIDE, '/', 0, false, "/"},
        {WXK_NUMPAD_DECIMAL, ',', 0, false, ","}, {WXK_NUMPAD_END, 0, 0, false, ""},
        // Real Ctrl and Alt keep a layout's characters chords.
        {'8', '[', C | A, false, ""},         {'2', '"', C | S, false, ""},
        // Control characters typed without a modifier send nothing.
        {WXK_NONE, 0x03, 0, false, ""},       {WXK_NONE, 0x1F, 0, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Escaped(TerminalLineKeyBytes(c.code, c.modifiers) + TerminalCharBytes(c.typed, c.modifiers, c.caps)),
                  Escaped(c.bytes))
            << "key " << c.code << ", character " << static_cast<int>(c.typed) << ", modifiers " << c.modifiers
            << (c.caps ? ", Caps Lock" : "");
}

TEST(RobotLink, TextWaitingToBeSentIsBoundedAndNeverCut)
{
    RobotLink link("127.0.0.1", 1);  // never run
    EXPECT_TRUE(link.SendText(std::string(RobotLink::kMaxPendingBytes - 1, 'k')));
    EXPECT_FALSE(link.SendText("xy"));  // refused whole
    EXPECT_TRUE(link.SendText("z"));
    EXPECT_FALSE(link.RequestTransfer("load dummy.vq\r\n", TransferDirection::Load, "/tmp/x"));
    EXPECT_FALSE(link.IsConnected());
}
