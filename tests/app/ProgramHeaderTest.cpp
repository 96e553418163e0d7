/*
 * Tests the helpers behind a program's keyword line. MakeProgramHeader rewrites typed text in
 * place into a ".PROGRAM" line and returns true. CheckProgramName sorts a name into acceptable,
 * holding a control character, or holding characters the file cannot store, and ProgramNameMessage
 * gives text only for the two problems. ProgramName takes the name back out of a line. Each table
 * row pairs an input with the result expected.
 */
#include <gtest/gtest.h>

#include "ProgramHeader.h"

// With a parameter list, the name and list are lowered and the space before ";" is dropped:
// "Main(A,b) ;Start" gives ".PROGRAM main(a,b);Start". Without one, the case is kept and "()" is
// added: "Pick" gives ".PROGRAM Pick()". Text after the list that is not a comment is dropped, as
// "junk" is.
TEST(MakeProgramHeader, TypedNamesBecomeKeywordLines)
{
    const struct
    {
        const char* typed;
        const char* line;
    } cases[] = {
        {"Main(A,b) ;Start", ".PROGRAM main(a,b);Start"},
        {".PROGRAM Pick(X)", ".PROGRAM pick(x)"},
        {"Pick", ".PROGRAM Pick()"},
        {"pick ;note", ".PROGRAM pick ;note()"},
        {".program pick", ".PROGRAM .program pick()"},
        {"a(1) b(2)", ".PROGRAM a(1) b(2)"},
        {"abc(x) junk", ".PROGRAM abc(x)"},
        {"", ".PROGRAM ()"},
        {"  Pick  ", ".PROGRAM Pick  ()"},
        {"  Pick(A)  ", ".PROGRAM pick(a)"},
        {"pick(a)   ;X", ".PROGRAM pick(a);X"},
        // The name takes the longest text: a comment holding parentheses becomes part of it.
        {"X(A) ;C(D)", ".PROGRAM x(a) ;c(d)"},
        {"a(b)c)", ".PROGRAM a(b)c)"},
        {"a(b", ".PROGRAM a(b()"},
        {"a)b(", ".PROGRAM a)b(()"},
        {".PROGRAM(A)", ".PROGRAM (a)"},
        {"xPROGRAM  Go(1)", ".PROGRAM go(1)"},
        {"(PROGRAM)", ".PROGRAM (program)"},
        {"PROGRAM x(a)", ".PROGRAM program x(a)"},
        {".PROGRAM   Pick", ".PROGRAM Pick()"},
    };
    for (const auto& c : cases)
    {
        wxString text = wxString::FromUTF8(c.typed);
        EXPECT_TRUE(MakeProgramHeader(text));
        EXPECT_EQ(text.utf8_string(), c.line) << "typed: " << c.typed;
    }
}

// Twenty thousand repeats of "( ) " make an 80000-character text. Only the prefix is checked, so a
// slow search shows as a long run rather than as a failure.
TEST(MakeProgramHeader, LongTextsStayFast)
{
    wxString text;
    for (int i = 0; i < 20000; ++i)
        text += wxS("( ) ");
    MakeProgramHeader(text);
    EXPECT_TRUE(text.StartsWith(wxS(".PROGRAM ")));
}

// Besides C0 characters and DEL, the C1 character U+0085 and the line separator U+2028 are refused
// as control characters.
TEST(CheckProgramName, RefusesControlCharactersAndCharactersTheFileCannotHold)
{
    const struct
    {
        const wchar_t* typed;
        ProgramNameProblem problem;
    } cases[] = {
        {L"pick(a)", ProgramNameProblem::Ok},
        {L"caf\u00e9 \u20acuro", ProgramNameProblem::Ok},
        {L"pick\n.END", ProgramNameProblem::ControlCharacter},
        {L"pick\r", ProgramNameProblem::ControlCharacter},
        {L"a\tb", ProgramNameProblem::ControlCharacter},
        {L"a\x7f", ProgramNameProblem::ControlCharacter},
        {L"a\u0085b", ProgramNameProblem::ControlCharacter},
        {L"a\u2028b", ProgramNameProblem::ControlCharacter},
        {L"\u65e5\u672c(a)", ProgramNameProblem::NotEncodable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckProgramName(wxString(c.typed)), c.problem) << wxString(c.typed).utf8_string();
    EXPECT_TRUE(ProgramNameMessage(ProgramNameProblem::Ok).empty());
    EXPECT_FALSE(ProgramNameMessage(ProgramNameProblem::ControlCharacter).empty());
    EXPECT_FALSE(ProgramNameMessage(ProgramNameProblem::NotEncodable).empty());
}

// The name runs from after ".PROGRAM" and its spaces up to "(", with trailing spaces trimmed, or
// to the end when there is no "(". So ".PROGRAM ()" has an empty name.
TEST(ProgramName, IsTheTextBeforeTheParameterList)
{
    EXPECT_EQ(ProgramName(".PROGRAM pick(a) ;x"), "pick");
    EXPECT_EQ(ProgramName(".PROGRAM pick ;note()"), "pick ;note");
    EXPECT_EQ(ProgramName(".PROGRAM   main  (x)"), "main");
    EXPECT_EQ(ProgramName(".PROGRAM"), "");
    EXPECT_EQ(ProgramName(".PROGRAM ()"), "");
    EXPECT_EQ(ProgramName(".PROGRAM plain"), "plain");
}
