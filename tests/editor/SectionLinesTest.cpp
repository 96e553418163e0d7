/*
 * Checks three predicates on dot-keyword lines. IsSectionBoundaryLine accepts a known keyword only
 * when it begins at the first byte, and text may follow it. IsSectionKeywordLine accepts only
 * keywords that open a section, so ".END" does not count. HoldsSectionKeywordLine finds such an
 * opening line anywhere in a text with either line ending.
 */
#include <gtest/gtest.h>

#include <string>

#include "SectionLines.h"

namespace
{
TEST(SectionLines, LinesTheReaderTakesAsSectionBounds)
{
    const struct
    {
        const char* line;
        bool bound;
    } cases[] = {
        {".END", true},          {".END extra", true},     {".PROGRAM typed()", true}, {".TRANS", true},
        {".SIG_COMMENT", true},  {".ANY LOG", true},       {".INTER_PANEL_P", true},   {" .END", false},
        {"\t.PROGRAM a()", false}, {"END", false},         {"x .END", false},          {".unknown", false},
        {"", false},
    };
    // A leading space or tab, a missing dot, or an unknown keyword each rejects the line; so does
    // an empty line.
    for (const auto& c : cases)
        EXPECT_EQ(IsSectionBoundaryLine(c.line), c.bound) << c.line;
}

TEST(SectionLines, KeywordLinesOpenSections)
{
    EXPECT_TRUE(IsSectionKeywordLine(".PROGRAM a()"));
    EXPECT_TRUE(IsSectionKeywordLine(".TRANS"));
    EXPECT_FALSE(IsSectionKeywordLine(".END"));
    EXPECT_FALSE(IsSectionKeywordLine(".ENDLOG"));  // ".END" comes first in the table
    EXPECT_FALSE(IsSectionKeywordLine(" .PROGRAM a()"));
}

TEST(SectionLines, TextHoldingSections)
{
    EXPECT_TRUE(HoldsSectionKeywordLine(".PROGRAM dropped()\r\nA=1\r\n.END\r\n"));
    EXPECT_TRUE(HoldsSectionKeywordLine("A=1\n.TRANS\nB=2"));
    EXPECT_FALSE(HoldsSectionKeywordLine("A=1\n.END"));  // an end alone opens nothing
    // The indented ".PROGRAM" is not at a line start, so this text holds no opening line.
    EXPECT_FALSE(HoldsSectionKeywordLine("LMOVE p1\r\n  .PROGRAM a()\r\n"));
    EXPECT_FALSE(HoldsSectionKeywordLine(""));
}
}  // namespace
