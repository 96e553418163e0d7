#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

// A text of lines of `lineLength` positions each (the last may be shorter); a page holds
// `perPage` whole lines.
std::string Pages(int length, int lineLength, int perPage)
{
    auto nextLine = [=](int pos) { return std::min(length, (pos / lineLength + 1) * lineLength); };
    auto fit = [=](int start) {
        int pos = start;
        for (int i = 0; i < perPage && pos < length; ++i)
            pos = nextLine(pos);
        return pos;
    };
    std::ostringstream out;
    for (const PageRange& p : Paginate(length, fit, nextLine))
        out << p.first << '-' << p.last << (p.overfull ? "!" : "") << ' ';
    return out.str();
}

TEST(PrintLayout, Pagination)
{
    EXPECT_EQ(Pages(0, 10, 5), "0--1 ");
    EXPECT_EQ(Pages(30, 10, 5), "0-29 ");
    EXPECT_EQ(Pages(50, 10, 5), "0-49 ");
    EXPECT_EQ(Pages(51, 10, 5), "0-49 50-50 ");  // a last line of one character on its own page
    EXPECT_EQ(Pages(120, 10, 5), "0-49 50-99 100-119 ");
    // Not even one line fits: every line still gets a page, and the loop ends.
    EXPECT_EQ(Pages(25, 10, 0), "0-9! 10-19! 20-24! ");
}

TEST(PrintLayout, PaginationSurvivesAWrongFit)
{
    auto nextLine = [](int pos) { return pos + 3; };
    const auto backwards = Paginate(7, [](int start) { return start - 1; }, nextLine);
    ASSERT_EQ(backwards.size(), 3u);
    EXPECT_EQ(backwards.back().last, 6);
    const auto pastEnd = Paginate(7, [](int) { return 100; }, [](int) { return 100; });
    ASSERT_EQ(pastEnd.size(), 1u);
    EXPECT_EQ(pastEnd.back().last, 6);
}

TEST(PrintLayout, Footer)
{
    EXPECT_EQ(PageFooterText(2, 7), wxS("Page 2 of 7"));
}
}
