/*
 * Checks CheckSignalComment, which counts the characters in the quoted comment of a signal line.
 * When there are more than thirty, it returns the byte range of the excess so the editor can mark
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "SignalCommentCheck.h"

namespace
{
TEST(SignalCommentCheck, MarksTheCharactersBeyondThirty)
{
    const std::string thirty(30, 'c');
    const struct
    {
        std::string line;
        bool tooLong;
        // markStart and markEnd are byte offsets into the line, and both are 0 when nothing is
        // marked. With the prefix X1 and a quote taking 4 bytes, thirty characters end at byte 34,
        // so "def" is marked from 34 to 37.
        int length, markStart, markEnd;
    } cases[] = {
        {"X1 \"" + thirty + "\"\r\n", false, 30, 0, 0},
        {"X1 \"" + thirty + "d\"\r\n", true, 31, 34, 35},
        {"X1 \"" + thirty + "def\"", true, 33, 34, 37},
        // Not closed yet: the line end does not count.
        {"X1 \"" + thirty + "\r\n", false, 30, 0, 0},
        {"X1 \"" + thirty + "xy\r\n", true, 32, 34, 36},
        {"\"" + thirty + "xy\"", true, 32, 31, 33},
        {"X1 \"\"", false, 0, 0, 0},
        {"X1 no comment", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        // 31 characters of two bytes each: the mark covers the last character's two bytes.
        {"X1 \"" + [] { std::string s; for (int i = 0; i < 31; ++i) s += "\xC3\xA9"; return s; }() + "\"", true, 31, 64,
         66},
    };
    for (const auto& c : cases)
    {
        const SignalCommentCheck check = CheckSignalComment(c.line);
        EXPECT_EQ(check.tooLong, c.tooLong) << c.line;
        EXPECT_EQ(check.length, c.length) << c.line;
        EXPECT_EQ(check.markStart, c.markStart) << c.line;
        EXPECT_EQ(check.markEnd, c.markEnd) << c.line;
        // Every case must keep the mark inside the line's bytes.
        EXPECT_GE(check.markStart, 0);
        EXPECT_LE(check.markEnd, static_cast<int>(c.line.size()));
    }
}
}
