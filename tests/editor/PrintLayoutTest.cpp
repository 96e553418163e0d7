#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "PrintLayout.h"

namespace
{
TEST(PrintLayout, LogicalPageOfLetterPaper)
{
    LogicalPage portrait = ComputeLogicalPage(215, 279, 12, 12, 12, 12, 40.0f, false);
    EXPECT_EQ(portrait.width, 763);
    EXPECT_EQ(portrait.height, 1018);
    LogicalPage landscape = ComputeLogicalPage(215, 279, 12, 12, 12, 12, 40.0f, true);
    EXPECT_EQ(landscape.width, 1018);
    EXPECT_EQ(landscape.height, 763);
    // Margins wider than the paper give a usable page, not a division by zero.
    LogicalPage silly = ComputeLogicalPage(20, 30, 12, 12, 12, 12, 40.0f, false);
    EXPECT_GE(silly.width, 1);
    EXPECT_GE(silly.height, 1);
}

TEST(PrintLayout, TextStaysBetweenHeaderAndFooter)
{
    for (int textHeight : {0, 10, 14, 20, 40})
        for (int height : {30, 200, 1018})
        {
            const PageFrame f = ComputePageFrame(763, height, textHeight);
            EXPECT_GT(f.headerLineY, textHeight - 1) << height << " " << textHeight;
            EXPECT_GT(f.bodyTop, f.headerLineY);
            EXPECT_LT(f.bodyTop, f.bodyBottom);
            if (height > 2 * textHeight + 30)
            {
                EXPECT_LT(f.bodyBottom, f.footerLineY);
                EXPECT_GT(f.footerTextY, f.footerLineY);
                EXPECT_LE(f.footerTextY + textHeight, height);
            }
        }
}

// Rows of a line whose characters are each `charWidth` wide, broken at `width`.
std::string Rows(int characters, int charWidth, int width)
{
    std::vector<int> extents;
    for (int i = 1; i <= characters; ++i)
        extents.push_back(i * charWidth);
    std::ostringstream out;
    for (int start : BreakLine(extents, width))
        out << start << ' ';
    return out.str();
}

TEST(PrintLayout, LinesWiderThanThePageWrapAndEveryRowHoldsACharacter)
{
    EXPECT_EQ(Rows(0, 10, 100), "0 ");     // an empty line is one row
    EXPECT_EQ(Rows(10, 10, 100), "0 ");    // exactly as wide as the page
    EXPECT_EQ(Rows(11, 10, 100), "0 10 ");
    EXPECT_EQ(Rows(25, 10, 100), "0 10 20 ");
    // Characters wider than the page: one on each row, none lost, and the loop ends.
    EXPECT_EQ(Rows(3, 500, 100), "0 1 2 ");
    EXPECT_EQ(Rows(3, 10, 0), "0 1 2 ");
}

TEST(PrintLayout, PagesOfRows)
{
    EXPECT_EQ(RowsPerPage(980, 14), 70);
    EXPECT_EQ(RowsPerPage(100, 181), 1);  // never no row at all
    EXPECT_EQ(RowsPerPage(100, 0), 1);
    EXPECT_EQ(PageCount(0, 70), 1);       // an empty text prints its title
    EXPECT_EQ(PageCount(70, 70), 1);
    EXPECT_EQ(PageCount(71, 70), 2);
    EXPECT_EQ(PageCount(5, 0), 5);
}

TEST(PrintLayout, PrintTextShowsEveryCharacter)
{
    struct Case
    {
        std::string bytes;
        wxString text;
        std::string styles;  // one digit per printed character
    };
    const Case cases[] = {
        {"A=1", wxS("A=1"), "012"},
        {"\tB", wxS("   B"), "0001"},                     // tab to column 3
        {"ab\tc", wxS("ab c"), "0123"},
        {"x\x01y\x7F", wxS("x^Ay^?"), "011233"},          // control characters shown
        {"\xC3\xA9=\xE9", wxString::FromUTF8("\xC3\xA9=\xC3\xA9"), "023"},  // UTF-8, and a byte that is not
        {"", wxString(), ""},
    };
    for (const Case& c : cases)
    {
        std::string styles;
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            styles += static_cast<char>(i);
        wxString text;
        std::string textStyles;
        PrintLineText(c.bytes.data(), styles.data(), c.bytes.size(), 3, text, textStyles);
        EXPECT_EQ(text, c.text) << c.bytes;
        std::string digits;
        for (char s : textStyles)
            digits += static_cast<char>('0' + s);
        EXPECT_EQ(digits, c.styles) << c.bytes;
    }
}

TEST(PrintLayout, Footer)
{
    EXPECT_EQ(PageFooterText(2, 7), wxS("Page 2 of 7"));
}
}
