/*
 * Finds the program name that a line passes to a call-like command, and whether a caret offset
 * falls on it. Tokenize splits the line into byte ranges at delimiters. FindProgramOperand picks
 * the command token, skipping a leading MC, and the token after it, skipping a PCEX task number.
 * ProgramNameAt checks the caret against that range. Offsets are bytes within the line, and
 * nothing is kept between calls.
 */
#include "ProgramNavigation.h"

#include <vector>

namespace
{
struct Token
{
    std::size_t start;
    std::size_t end;
};

bool IsDelimiter(char c)
{
    return c == ' ' || c == '\t' || c == ':' || c == ',' || c == ';' || c == '(' || c == ')' || c == '\r' || c == '\n';
}

std::vector<Token> Tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    // Runs of delimiters are skipped, so no token is empty; each token is a [start, end) byte
    // range.
    while (i < line.size())
    {
        while (i < line.size() && IsDelimiter(line[i]))
            ++i;
        if (i == line.size())
            break;
        const std::size_t start = i;
        while (i < line.size() && !IsDelimiter(line[i]))
            ++i;
        tokens.push_back({start, i});
    }
    return tokens;
}

bool EqualsNoCase(std::string_view a, const char* b)
{
    std::size_t i = 0;
    // b must already be upper case: only a's a-z is folded, so call and Call both match CALL, and
    // the lengths must be equal too.
    for (; i < a.size() && b[i] != '\0'; ++i)
    {
        char c = a[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != b[i])
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

bool IsTaskNumber(std::string_view token)
{
    std::size_t i = 0;
    // One optional sign, then at least one digit: -3 and 12 qualify, and a lone + does not.
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    if (i == token.size())
        return false;
    for (; i < token.size(); ++i)
        if (token[i] < '0' || token[i] > '9')
            return false;
    return true;
}
}

bool IsProgramCommandWord(std::string_view word)
{
    static const char* const words[] = {"CALL", "EXEC", "EXECUTE", "PRI",  "PRIME",     "STEP",     "MSTEP",
                                        "ONE",  "JUMP", "SJUMP",   "PCEX", "PCEXECUTE", "WHICHTASK"};
    for (const char* w : words)
        if (EqualsNoCase(word, w))
            return true;
    return false;
}

ProgramOperand FindProgramOperand(std::string_view line)
{
    const std::vector<Token> tokens = Tokenize(line);
    auto text = [&](std::size_t i) { return line.substr(tokens[i].start, tokens[i].end - tokens[i].start); };
    std::size_t command = 0;
    // MC counts only on lines of three or more tokens: mc call sub1 gives sub1, while MC CALL
    // alone names nothing.
    if (tokens.size() >= 3 && EqualsNoCase(text(0), "MC"))
        command = 1;
    std::size_t operand = command + 1;
    // PCEX 2 main gives main and PCEX main gives main; with nothing after the number, as in PCEX
    // 2, the number itself is the operand.
    if (operand < tokens.size() && (EqualsNoCase(text(command), "PCEX") || EqualsNoCase(text(command), "PCEXECUTE")) &&
        IsTaskNumber(text(operand)) && operand + 1 < tokens.size())
    {
        ++operand;
    }
    ProgramOperand result;
    if (operand >= tokens.size() || !IsProgramCommandWord(text(command)))
        return result;
    result.name = std::string(text(operand));
    result.start = static_cast<int>(tokens[operand].start);
    result.end = static_cast<int>(tokens[operand].end);
    return result;
}

std::string ProgramNameAt(std::string_view line, int caret)
{
    const ProgramOperand operand = FindProgramOperand(line);
    // Both ends are inclusive: for CALL sub1 the name spans 5 to 9, and a caret at 5 through 9
    // returns sub1.
    if (operand.name.empty() || caret < operand.start || caret > operand.end)
        return std::string();
    return operand.name;
}
