#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RobotKeywords.h"
#include "RobotLexer.h"

namespace
{
RobotLexer MakeLexer(bool typeSuffixes = true)
{
    RobotLexer lexer(typeSuffixes);
    lexer.SetKeywords(0, RobotKeywordList);
    lexer.SetKeywords(1, MotionKeywordList);
    lexer.SetKeywords(2, OperatorKeywordList);
    return lexer;
}

std::string Styles(const std::string& text, bool typeSuffixes = true)
{
    return StyleRunsToString(MakeLexer(typeSuffixes).Colourise(text));
}

// Letters per byte: '.' default, c comment, n number, k keyword, s string,
// p preprocessor, o operator, i identifier, d date, u unterminated, m motion keyword.
struct Case
{
    const char* text;
    const char* styles;
};

const Case kCases[] = {
    // A motion word, then a comment that takes its line end; the next line starts afresh.
    {"LMOVE a ;approach\r\nX", "mmmmm.i.ccccccccccci"},
    // An apostrophe starts no comment.
    {"IF x THEN 'note", "kk.i.kkkk..iiii"},
    // "rem" in any case turns the rest of the line into a comment; "remote" does not.
    {"REM this is\r\nx", "ccccccccccccci"},
    {"Rem", "ccc"},
    {"rem\nx", "cccci"},
    {"remote", "iiiiii"},
    // Identifiers are looked up in lower case.
    {"CALL Call call", "kkkk.kkkk.kkkk"},
    // '/' ends an identifier, '$' starts none, '#' after text opens a file number/date;
    // '.' continues an identifier.
    {"point/x $cha w.inching #dest", "kkkkkoi..iii.kkkkkkkkk.ddddd"},
    {"#dest", "ppppp"},
    {"  #define x\r\nY", "..pppppppppppi"},
    // Numbers.
    {"SPEED 100 ALWAYS", "kkkkk.nnn.iiiiii"},
    {"a=1.5e+3 b=&hff c=12abc d=&o17", "ionnnnnn.ionnnn.ionnnnn.ionnnn"},
    {".5 a.b", "nn.iii"},
    // File numbers and dates.
    {"PRINT #1,x", "kkkkk.nnoi"},
    {"CLOSE #12\r\n", "iiiii.nnn.."},
    {"X #1234\r\nY", "i.uuuuuuui"},
    {"X #12x#y", "i.dddddi"},
    {"X #12x", "i.dddd"},
    {"X #12", "i.sss"},  // still open at the very end: stored as 100 % 32
    // Strings.
    {"A=\"ab\"\"cd\"", "iossssssss"},
    {"A=\"abc\r\nB", "iouuuuuui"},
    {"\"x\"c y", "ssss.i"},
    // Type suffixes belong to the identifier; the lookup drops them.
    {"x$ = 1", "ii.o.n"},
    {"sin!(1)", "kkkkono"},
    // Brackets, operators, bytes above 0x80.
    {"[x] y", "iii.i"},
    {"a<=b", "iooi"},
    {"\xC3\x84" "BC = 1", "iiii.o.n"},
    {"IF a THEN\r\n  LMOVE p1", "kk.i.kkkk....mmmmm.ii"},
    {"", ""},
};

TEST(RobotLexer, StylesEachByteAsTheTableSays)
{
    for (const Case& c : kCases)
        EXPECT_EQ(Styles(c.text), c.styles) << "text: " << c.text;
}

TEST(RobotLexer, WithoutTypeSuffixesTheSuffixIsNotTaken)
{
    EXPECT_EQ(Styles("x$ = 1", false), "i..o.n");
    EXPECT_EQ(Styles("sin!(1)", false), "kkkoono");
}

TEST(RobotLexer, RunsCarryByteOffsetsAndMergeNeighbours)
{
    const std::vector<StyleRun> expected = {{0, 5, 10}, {5, 1, 0}, {6, 1, 7}, {7, 1, 0}, {8, 2, 6}};
    EXPECT_EQ(MakeLexer().Colourise("LMOVE a ()"), expected);
}

TEST(RobotLexer, ColoursOnlyTheAskedRangeAndDropsCommentStateAtALineStart)
{
    const std::string text = "A ;x\r\nLMOVE p\r\nB";
    const RobotLexer lexer = MakeLexer();
    // The second line alone, started in comment state as after the first line.
    const auto runs = lexer.Colourise(text.data(), text.size(), 6, 15, RobotStyle::Comment);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().start, 6u);
    EXPECT_EQ(runs.back().start + runs.back().length, 15u);
    EXPECT_EQ(StyleRunsToString(runs), "mmmmm.i..");
}

TEST(RobotLexer, AStringStateCarriesIntoTheRange)
{
    const std::string text = "ab\"xd";
    const auto runs = MakeLexer().Colourise(text.data(), text.size(), 0, text.size(), RobotStyle::String);
    EXPECT_EQ(StyleRunsToString(runs), "sssii");
}

TEST(RobotLexer, LineByLineColouringEqualsWholeText)
{
    // What the control does while the user types: it colours from a line start with the
    // style of the byte before it.
    const std::string text =
        "IF a THEN ;c\r\n  x=\"open\r\nREM note\nPRINT #1,\"a\"\"b\"\r\n#pre\r\n"
        "y=&h1F+1.5e-3 #12x#\r\nCALL sub$\r\n[z] #1234\r\nw.inching rem";
    const RobotLexer lexer = MakeLexer();
    std::vector<char> whole(text.size());
    lexer.ColouriseInto(text.data(), text.size(), 0, text.size(), 0, whole.data());
    EXPECT_EQ(StyleRunsToString(lexer.Colourise(text)), [&] {
        std::string s;
        for (char c : whole)
            s += ".cnkspoidumxy"[int(c)];
        return s;
    }());

    std::vector<char> pieces(text.size());
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        int init = start == 0 ? 0 : pieces[start - 1];
        lexer.ColouriseInto(text.data(), text.size(), start, end, init, pieces.data() + start);
        start = end;
    }
    EXPECT_EQ(pieces, whole);
}

TEST(RobotLexer, ArbitraryBytesAndHugeLinesAreCoveredExactly)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    const RobotLexer lexer = MakeLexer();
    for (int round = 0; round < 200; ++round)
    {
        std::string text(std::size_t(round * 37 % 500), '\0');
        for (char& c : text)
            c = char(byte(random));
        const auto runs = lexer.Colourise(text);
        std::size_t next = 0;
        for (const StyleRun& run : runs)
        {
            ASSERT_EQ(run.start, next);
            ASSERT_GT(run.length, 0u);
            ASSERT_GE(run.style, 0);
            ASSERT_LT(run.style, 32);
            next += run.length;
        }
        ASSERT_EQ(next, text.size());
    }

    std::string huge(1 << 20, 'a');
    huge.insert(0, "CALL ");
    huge += " ;\"";
    const auto runs = lexer.Colourise(huge);
    EXPECT_EQ(StyleRunsToString(runs), "kkkk." + std::string(1 << 20, 'i') + ".cc");
}

TEST(RobotLexer, BadRangesGiveNoRuns)
{
    const RobotLexer lexer = MakeLexer();
    const std::string text = "abc";
    EXPECT_TRUE(lexer.Colourise(text.data(), text.size(), 3, 3, 0).empty());
    EXPECT_TRUE(lexer.Colourise(text.data(), text.size(), 5, 2, 0).empty());
    EXPECT_TRUE(lexer.Colourise(nullptr, 0, 0, 10, 0).empty());
    // An end past the text is clamped.
    EXPECT_EQ(StyleRunsToString(lexer.Colourise(text.data(), text.size(), 0, 99, 0)), "iii");
}

TEST(RobotKeywords, ListsHoldTheirWords)
{
    RobotLexer lexer;
    lexer.SetKeywords(0, RobotKeywordList);
    lexer.SetKeywords(1, MotionKeywordList);
    EXPECT_EQ(lexer.Classify("swait"), RobotStyle::Keyword);
    EXPECT_EQ(lexer.Classify("svalue"), RobotStyle::Keyword);
    EXPECT_EQ(lexer.Classify("#dest"), RobotStyle::Keyword);
    EXPECT_EQ(lexer.Classify("tdraw"), RobotStyle::Keyword2);
    EXPECT_EQ(lexer.Classify("cvjmove"), RobotStyle::Keyword2);
    EXPECT_EQ(lexer.Classify("lmove2"), RobotStyle::Identifier);
    EXPECT_EQ(RobotStyleForeground[1].g, 142);
}
}
