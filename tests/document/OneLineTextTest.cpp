/*
 * Checks the helpers that take pasted text into a one-line field. TakeOneLine keeps the first line
 * and as much of it as the room allows. FirstControlChar finds the characters such a field
 * refuses. OneLineTakeMessage tells the user what was left out. Each row gives the pasted text,
 * the room left and the expected result.
 */
#include <gtest/gtest.h>

#include "OneLineText.h"

namespace
{
// npos as the room lets the whole first line be taken.
const std::size_t kNoLimit = wxString::npos;
}

TEST(TakeOneLine, TakesTheFirstLineAndWhatFitsOfIt)
{
    // lineLength is the length of the whole first line, even when it is cut, so the message can
    // report it. CR, LF and CRLF each end a line. laterLinesLeft is set only when text other than
    // line breaks follows the first break, so '\r\n\r\n ' counts but '\r\n\r\n\n' does not. A room
    // of 0 takes nothing and marks a non-empty first line as cut.
    const struct
    {
        const wchar_t* pasted;
        std::size_t room;
        const wchar_t* takes;
        std::size_t lineLength;
        bool cut;
        bool laterLinesLeft;
    } rows[] = {
        {L"Shifted", kNoLimit, L"Shifted", 7, false, false},
        {L"Shifted\n", kNoLimit, L"Shifted", 7, false, false},
        {L"Shifted\r\n", kNoLimit, L"Shifted", 7, false, false},
        {L"Shifted\r", kNoLimit, L"Shifted", 7, false, false},
        {L"Shifted\r\n\r\n\n", kNoLimit, L"Shifted", 7, false, false},
        {L"T1\r\nT2", kNoLimit, L"T1", 2, false, true},
        {L"T1\nT2\n", kNoLimit, L"T1", 2, false, true},
        {L"T1\rT2", kNoLimit, L"T1", 2, false, true},
        {L"T1\r\n\r\n ", kNoLimit, L"T1", 2, false, true},  // a blank is text, not a line end
        {L"\nT2", kNoLimit, L"", 0, false, true},
        {L"\r\n", kNoLimit, L"", 0, false, false},
        {L"", kNoLimit, L"", 0, false, false},
        {L"HO\tME", kNoLimit, L"HO\tME", 5, false, false},  // a tab is refused at Ok, not here
        {L"0123456789AB", 10, L"0123456789", 12, true, false},
        {L"0123456789AB\r\n", 4, L"0123", 12, true, false},
        {L"0123456789\r\nAB", 10, L"0123456789", 10, false, true},
        {L"0123456789AB\nCD", 3, L"012", 12, true, true},
        {L"abc", 0, L"", 3, true, false},
        {L"\nabc", 0, L"", 0, false, true},
    };
    for (const auto& row : rows)
    {
        // Names the failing row by its pasted text.
        SCOPED_TRACE(wxString(row.pasted).utf8_string());
        const OneLineTake take = TakeOneLine(row.pasted, row.room);
        EXPECT_EQ(take.text, wxString(row.takes));
        EXPECT_EQ(take.lineLength, row.lineLength);
        EXPECT_EQ(take.cut, row.cut);
        EXPECT_EQ(take.laterLinesLeft, row.laterLinesLeft);
    }
}

TEST(FirstControlChar, FindsC0AndDelButNotC1)
{
    // Control characters are the C0 range and DEL, and npos means none was found. C1 characters,
    // code-page letters and the line separator U+2028 are not reported.
    const struct
    {
        wxString text;
        std::size_t at;
    } rows[] = {
        {wxS("Main"), wxString::npos},
        {wxString(), wxString::npos},
        {wxS("ab\r\ncd"), 2},
        {wxS("Shifted\n"), 7},
        {wxS("HO\tME"), 2},
        {wxString(L"a\0b", 3), 1},
        {wxS("\x1f"), 0},
        {wxString(L"a\x7f"), 1},
        {wxString(L"a\x80\x85\x9f b\xe9\x20ac"), wxString::npos},  // code-page characters
        {wxString(L"x\x2028y"), wxString::npos},
        {wxS(" ~"), wxString::npos},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FirstControlChar(row.text), row.at) << row.text.utf8_string();
}

TEST(OneLineTakeMessage, SaysWhatWasNotTaken)
{
    // The message starts with the field name given, says 'pasted' or 'dropped' as the bool asks,
    // and reports the field's limit rather than the room. When a line is both cut and followed by
    // more lines, the cut sentence comes first and the line-break sentence follows after a
    // newline. A trailing break alone, or text that fits, gives an empty message.
    const struct
    {
        const wchar_t* pasted;
        std::size_t room;
        std::size_t limit;
        bool dropped;
        const char* message;
    } rows[] = {
        {L"Shifted\r\n", kNoLimit, 0, false, ""},
        {L"0123\n", 6, 10, false, ""},
        {L"T1\r\nT2", kNoLimit, 0, false,
         "Page title holds one line: the pasted text after its first line break was not taken."},
        {L"T1\r\nT2", kNoLimit, 0, true,
         "Page title holds one line: the dropped text after its first line break was not taken."},
        {L"0123456789AB", 4, 10, false,
         "Page title keeps at most 10 characters: only the first 4 of the 12 pasted characters were taken."},
        {L"0123456789AB", 0, 10, true,
         "Page title keeps at most 10 characters: the 12 dropped characters were not taken."},
        {L"0123456789AB\r\n", 4, 10, false,
         "Page title keeps at most 10 characters: only the first 4 of the 12 pasted characters were taken."},
        {L"0123456789AB\nCD", 4, 10, false,
         "Page title keeps at most 10 characters: only the first 4 of the 12 pasted characters were taken.\n"
         "Page title holds one line: the pasted text after its first line break was not taken."},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(wxString(row.pasted).utf8_string());
        EXPECT_EQ(OneLineTakeMessage(wxS("Page title"), TakeOneLine(row.pasted, row.room), row.limit, row.dropped)
                      .utf8_string(),
                  row.message);
    }
}
