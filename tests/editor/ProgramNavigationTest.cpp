/*
 * Checks that ProgramNameAt returns the name operand of a call-like command only when the caret,
 * given as a byte offset, touches that name, and that FindProgramOperand reports the operand's
 * byte range. Each case writes the caret inline as '|', and the test strips it out to get the
 * offset.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProgramNavigation.h"

namespace
{
// The caret after a double-click stands at the end of the selected word; `at` marks it.
struct Case
{
    const char* line;  // '|' marks the caret and is removed
    const char* name;
};

// The caret counts when it is at either end of the name ("CALL |sub1" and "CALL sub1|" both give
// sub1). A caret on the command word, after the arguments, or past a colon or comma gives an empty
// name.
const Case kCases[] = {
    {"CALL sub1|", "sub1"},
    {"CALL| sub1", ""},
    {"call Sub1|\r\n", "Sub1"},
    {"   CALL sub1|", "sub1"},
    {"CALL   sub1|", "sub1"},
    {"CALL |sub1", "sub1"},
    {"CALL sub1(1,2)|", ""},
    {"CALL sub1|(1,2)", "sub1"},
    {"CALL\tsub1|", "sub1"},
    {"EXEC prog|", "prog"},
    {"EXECUTE prog,-1|", ""},
    {"EXECUTE prog|,-1", "prog"},
    {"PRI prog|", "prog"},
    {"PRIME prog|", "prog"},
    {"STEP prog|", "prog"},
    {"MSTEP prog|", "prog"},
    {"ONE prog|", "prog"},
    {"JUMP prog|", "prog"},
    {"SJUMP prog|", "prog"},
    {"WHICHTASK prog|", "prog"},
    {"MC CALL sub1|", "sub1"},
    {"MC| CALL sub1", ""},
    {"MC CALL| sub1", ""},
    {"MC EXECUTE prog|", "prog"},
    {"PCEXECUTE 2: sub1|", "sub1"},
    {"PCEXECUTE 2|: sub1", ""},
    {"PCEX 1,sub1|", "sub1"},
    {"pcex -1,sub1|", "sub1"},
    {"PCEXECUTE sub1|", "sub1"},
    {"PCEXECUTE 2|", "2"},
    {"MC PCEXECUTE 2: sub1|", "sub1"},
    {"; CALL old|", "old"},
    {"CALLS sub1|", ""},
    {"GOTO sub1|", ""},
    {"CALL|", ""},
    {"MC CALL|", ""},
    {"|", ""},
    {"CALL pr\xC3\xB6g|", "pr\xC3\xB6g"},
};

TEST(ProgramNavigation, NameUnderTheCaret)
{
    for (const Case& c : kCases)
    {
        std::string line = c.line;
        // The index of '|' equals the caret offset in the line once '|' is erased. For example,
        // "CALL sub1|" becomes "CALL sub1" with caret 9.
        const std::size_t caret = line.find('|');
        line.erase(caret, 1);
        EXPECT_EQ(ProgramNameAt(line, static_cast<int>(caret)), c.name) << c.line;
    }
}

TEST(ProgramNavigation, OperandPosition)
{
    // Two spaces and "PCEXECUTE 3: " take 15 bytes, so "main" spans bytes 15 to 19, with the end
    // exclusive.
    const ProgramOperand op = FindProgramOperand("  PCEXECUTE 3: main");
    EXPECT_EQ(op.name, "main");
    EXPECT_EQ(op.start, 15);
    EXPECT_EQ(op.end, 19);
}
}
