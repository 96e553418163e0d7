#pragma once

#include <string>
#include <string_view>

// Which program a double-click in the edit page names. Window-free; works on the UTF-8
// text of one line, so every offset is a position of the styled-text control relative to
// the start of the line.
//
// The line is split into tokens at blanks, tabs, ':', ',', ';', '(', ')', CR and LF (a ';'
// is only a delimiter here, so a commented-out call still navigates). The first token is
// the command word; "MC" before it is skipped, and so is a task number (decimal digits,
// optionally signed) after PCEX or PCEXECUTE. The token after the command word is the
// program name when the command word is one of CALL, EXEC, EXECUTE, PRI, PRIME, STEP,
// MSTEP, ONE, JUMP, SJUMP, PCEX, PCEXECUTE, WHICHTASK (any case).

struct ProgramOperand
{
    std::string name;  // as written in the text; empty when the line names no program
    int start = 0;     // byte offset of the name in the line
    int end = 0;       // byte offset just after it
};

// The program operand of `line`, wherever the caret is.
ProgramOperand FindProgramOperand(std::string_view line);

// The program to open for a double-click that left the caret at byte offset `caret` of
// `line`: the operand's name when the caret stands on it (from its first character to
// just after its last), otherwise an empty string.
std::string ProgramNameAt(std::string_view line, int caret);

// True when `word` is one of the command words above (any case).
bool IsProgramCommandWord(std::string_view word);
