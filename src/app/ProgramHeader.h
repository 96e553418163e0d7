#pragma once

#include <string>

#include <wx/string.h>

// Turns a program name typed by the user into a program keyword line, in place, and
// returns true. The text is read as the expression
//     (.PROGRAM)?[ ]*(.*)(\(.*\))[ ]*(;.*)?
// under POSIX leftmost-longest rules: the line becomes ".PROGRAM " + name + argument
// list (both in lower case) + comment (as typed); whatever follows the match is dropped.
// A text without an argument list becomes ".PROGRAM " + the text after its leading
// keyword and spaces + "()". Every text yields a line; the function never fails.
// The caller refuses texts with control characters first (see CheckProgramName).
bool MakeProgramHeader(wxString& text);

// Why a typed program name cannot be used; Ok when it can.
enum class ProgramNameProblem
{
    Ok,
    ControlCharacter,  // a line break, a tab or another control character
    NotEncodable       // a character the system code page cannot hold
};

// Checks a typed name (before MakeProgramHeader): control characters (C0, DEL, C1,
// the Unicode line and paragraph separators) and characters outside the system code page
// are refused.
ProgramNameProblem CheckProgramName(const wxString& typed);

// The message shown for a refused name; empty for Ok.
wxString ProgramNameMessage(ProgramNameProblem problem);

// The name of a program keyword line: the bytes after ".PROGRAM" and its blanks up to the
// first "(" (the whole rest without one), trailing blanks removed. Programs with equal
// names are the same program to the controller and to the section tree.
std::string ProgramName(const std::string& keywordLine);
// The same for a keyword line as display text: names compared as the user sees them.
wxString ProgramNameText(const wxString& keywordLine);
