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
    for (const auto& c : cases)
        EXPECT_EQ(IsSectionBoundaryLine(c.line), c.bound) << c.line;
}

TEST(SectionLines, TextHoldingSections)
{
    EXPECT_TRUE(HoldsSectionBoundaryLine(".PROGRAM dropped()\r\nA=1\r\n.END\r\n"));
    EXPECT_TRUE(HoldsSectionBoundaryLine("A=1\n.END"));
    EXPECT_FALSE(HoldsSectionBoundaryLine("LMOVE p1\r\n  .END\r\n"));
    EXPECT_FALSE(HoldsSectionBoundaryLine(""));
}
}  // namespace
