#include <gtest/gtest.h>

#include "ProgramExport.h"

namespace
{
TEST(ProgramExport, Bytes)
{
    int replaced = -1;
    EXPECT_EQ(ExportProgramBytes(wxS(".PROGRAM main()"), {wxS("A=1"), wxS("   B=2")}, &replaced),
              ".PROGRAM main()\r\nA=1\r\n   B=2\r\n.END\r\n");
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(ExportProgramBytes(wxS(".PROGRAM e()"), {wxString()}), ".PROGRAM e()\r\n\r\n.END\r\n");
    // Windows-1252 holds é and €; the arrow and the CJK character become "_", each counted.
    EXPECT_EQ(ExportProgramBytes(wxString::FromUTF8(".PROGRAM caf\xC3\xA9()"),
                                 {wxString::FromUTF8("x=\xE2\x82\xAC \xE2\x86\x92 \xE8\xA1\xA8")}, &replaced),
              ".PROGRAM caf\xE9()\r\nx=\x80 _ _\r\n.END\r\n");
    EXPECT_EQ(replaced, 2);
}
}
