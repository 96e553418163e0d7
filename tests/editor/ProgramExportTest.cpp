#include <gtest/gtest.h>

#include "ProgramExport.h"

namespace
{
TEST(ProgramExport, Bytes)
{
    EXPECT_EQ(ExportProgramBytes(".PROGRAM main()", {"A=1", "   B=2"}), ".PROGRAM main()\r\nA=1\r\n   B=2\r\n.END\r\n");
    EXPECT_EQ(ExportProgramBytes(".PROGRAM e()", {std::string()}), ".PROGRAM e()\r\n\r\n.END\r\n");
    EXPECT_EQ(ExportProgramBytes(".PROGRAM e()", {}), ".PROGRAM e()\r\n.END\r\n");
    // Bytes go as they are: a NUL, CP932 bytes, a lone lead byte.
    const std::string line("; nul \0 \x95\x5C\x81", 11);
    EXPECT_EQ(ExportProgramBytes(".PROGRAM \xFA\x4A()", {line}), ".PROGRAM \xFA\x4A()\r\n" + line + "\r\n.END\r\n");
}
}
