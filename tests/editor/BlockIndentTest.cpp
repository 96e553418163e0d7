/*
 * Runs the block indenter over a table of line lists and checks each result, with three spaces per
 * level and the case's label printed on failure. Further tests pin down the pieces around it:
 * ComputeBlockLevels returns levels that can fall below zero, ReduceForBlocks cuts a line down
 * before keywords are looked for, and a very long line passes through whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockIndent.h"

namespace
{
using Lines = std::vector<std::string>;

// One table row: a label streamed out when the row fails, the lines given to IndentBlocks and the
// lines it must return.
struct Case
{
    const char* what;
    Lines in;
    Lines out;
};

// The rows show the rules: old leading blanks are replaced by three spaces per open level, ELSE,
// ELSEIF and END sit at their opener's level, blank lines stay as they are, and a first word that
// only starts like a keyword (ENDIF, IFELSE, MYCASE) opens or closes nothing.
const Case kCases[] = {
    {"if else end", {"IF A THEN", "B=1", "ELSE", "B=2", "END"},
     {"IF A THEN", "   B=1", "ELSE", "   B=2", "END"}},
    {"lower case", {"if a then", "b", "end"}, {"if a then", "   b", "end"}},
    {"ENDIF is not END", {"IF A THEN", "x", "ENDIF", "y"}, {"IF A THEN", "   x", "   ENDIF", "   y"}},
    {"END with a comment", {"FOR i=1 TO 3", "x", "END;done"}, {"FOR i=1 TO 3", "   x", "END;done"}},
    {"IF with GOTO opens nothing", {"IF A GOTO 10", "x"}, {"IF A GOTO 10", "x"}},
    {"WHILE needs DO", {"WHILE A", "x", "WHILE A DO", "y", "END"},
     {"WHILE A", "x", "WHILE A DO", "   y", "END"}},
    {"DO UNTIL", {"DO", "x", "UNTIL A"}, {"DO", "   x", "UNTIL A"}},
    {"CALL comes first", {"CALL FOR_X", "CALL CASE1", "x"}, {"CALL FOR_X", "CALL CASE1", "x"}},
    {"CASE in strings and comments", {"A=\"CASE\"", "B=1 ;CASE", "MYCASE=1", "C"},
     {"A=\"CASE\"", "B=1 ;CASE", "MYCASE=1", "   C"}},
    {"labels keep the level", {"CASE n OF", "VALUE 1:", "y", "SVALUE 2", "END", "10: IF A THEN", "z"},
     {"CASE n OF", "   VALUE 1:", "   y", "   SVALUE 2", "END", "10: IF A THEN", "z"}},
    {"ELSEIF", {"IF A THEN", "x", "ELSEIF B THEN", "y", "END"},
     {"IF A THEN", "   x", "ELSEIF B THEN", "   y", "END"}},
    {"IFELSE keeps", {"IFELSE x", "y"}, {"IFELSE x", "y"}},
    {"tabs are part of the first word", {"\tIF A THEN", "x", "IF B THEN", "\tx", "END"},
     {"IF A THEN", "x", "IF B THEN", "   x", "END"}},
    {"old indentation is replaced", {"      IF A THEN", "  x", "        END"}, {"IF A THEN", "   x", "END"}},
    {"surplus END", {"END", "IF A THEN", "x", "END", "y"}, {"END", "IF A THEN", "x", "END", "y"}},
    {"nested", {"FOR i=1 TO 2", "IF A THEN", "CALL s", "END", "END"},
     {"FOR i=1 TO 2", "   IF A THEN", "      CALL s", "   END", "END"}},
    {"blank lines stay blank", {"IF A THEN", "", "  ", "x", "END"}, {"IF A THEN", "", "  ", "   x", "END"}},
    {"PRINT and TYPE keep", {"PRINT \"IF\"", "TYPE DO", "x"}, {"PRINT \"IF\"", "TYPE DO", "x"}},
    {"non-ASCII passes", {"IF \xC3\xA4 THEN", "\xE6\x97\xA5=1", "END"}, {"IF \xC3\xA4 THEN", "   \xE6\x97\xA5=1", "END"}},
    {"nothing", {}, {}},
};

TEST(BlockIndent, IndentsBlocksAsTheTableSays)
{
    for (const Case& c : kCases)
        EXPECT_EQ(IndentBlocks(c.in, 3), c.out) << c.what;
}

TEST(BlockIndent, LevelsAreNotClamped)
{
    // Two leading ENDs take the level to -2 before the IF lifts it again; the levels come back
    // raw, and the surplus END row shows IndentBlocks giving a negative level no indent.
    EXPECT_EQ(ComputeBlockLevels({"END", "END", "IF A THEN", "x"}), (std::vector<int>{-1, -2, -2, -1}));
}

TEST(BlockIndent, ReductionCutsCommentsStringsAndLabels)
{
    // The line is upper-cased, a closed string is dropped with both its quotes, and everything
    // from ';' on is cut.
    EXPECT_EQ(ReduceForBlocks("call \"a\" x ;rest"), "CALL  X ");
    // A doubled quote inside a string does not close it; an unclosed string keeps its quote and
    // text.
    EXPECT_EQ(ReduceForBlocks("x=\"a\"\"b\" \"c"), "X= \"C");
    EXPECT_EQ(ReduceForBlocks("PRINT \"a;b\""), "PRINT \"A");
    // A colon outside quotes empties the whole reduction, which is why a labelled line in the
    // table opens no block; the next line shows that a colon inside quotes does not.
    EXPECT_EQ(ReduceForBlocks("lbl: IF"), "");
    EXPECT_EQ(ReduceForBlocks("x=\"a:b\""), "X=");
}

TEST(BlockIndent, LongLinesAreHandled)
{
    // Two hundred thousand characters on one line; it must still get one level of indent and
    // otherwise come back unchanged.
    std::string longLine(200000, 'x');
    const Lines out = IndentBlocks({"IF A THEN", longLine, "END"}, 3);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], "   " + longLine);
}
}
