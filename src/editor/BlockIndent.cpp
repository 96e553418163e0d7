#include "BlockIndent.h"

namespace
{
bool Contains(const std::string& s, const char* needle) { return s.find(needle) != std::string::npos; }

// The first piece of `s` split at blank, '(', ')', ';', CR and LF. A tab is no
// separator, so a line indented with tabs has no recognised first word.
std::string FirstToken(const std::string& s)
{
    static const char separators[] = " ();\r\n";
    std::size_t begin = s.find_first_not_of(separators);
    if (begin == std::string::npos)
        return std::string();
    std::size_t stop = s.find_first_of(separators, begin);
    return s.substr(begin, stop == std::string::npos ? std::string::npos : stop - begin);
}
}

std::string ReduceForBlocks(const std::string& line)
{
    std::string y = line.substr(0, line.find(';'));
    for (;;)
    {
        std::size_t open = y.find('"');
        if (open == std::string::npos)
            break;
        std::size_t close = y.find('"', open + 1);
        if (close == std::string::npos)
            break;
        y.erase(open, close - open + 1);
    }
    if (y.find(':') != std::string::npos)
        return std::string();
    for (char& c : y)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return y;
}

std::vector<int> ComputeBlockLevels(const std::vector<std::string>& lines)
{
    std::vector<int> levels;
    levels.reserve(lines.size());
    int level = 0;  // L: the level of the current line
    int next = 0;   // N: the level of the line after it
    for (const std::string& line : lines)
    {
        level = next;
        const std::string y = ReduceForBlocks(line);
        const std::string t = FirstToken(y);
        if (Contains(y, "CALL ") || Contains(y, "SCALL ") || t == "PRINT" || t == "TYPE" ||
            Contains(y, "ENDKILL"))
        {
            next = level;
        }
        else if (Contains(y, "ELSEIF"))
        {
            next = level;
            --level;
        }
        else if ((t == "IF" && !Contains(y, " GOTO")) || t == "FOR" || (t == "WHILE" && Contains(y, " DO")) ||
                 t == "DO" || Contains(y, "CASE"))
        {
            next = level + 1;
        }
        else if (Contains(y, "IFELSE"))
        {
            next = level;
        }
        else if (t == "ELSE")
        {
            next = level;
            --level;
        }
        else if (t == "END" || t == "UNTIL")
        {
            --level;
            next = level;
        }
        levels.push_back(level);
    }
    return levels;
}

std::string IndentLine(const std::string& line, int columns)
{
    std::size_t body = line.find_first_not_of(" \t");
    // A blank line stays as it is: indenting it would turn a line that is never written
    // into a line of blanks that is.
    if (body == std::string::npos)
        return line;
    std::string out(columns > 0 ? std::size_t(columns) : 0, ' ');
    out.append(line, body, std::string::npos);
    return out;
}

std::vector<std::string> IndentBlocks(const std::vector<std::string>& lines, int unit)
{
    const std::vector<int> levels = ComputeBlockLevels(lines);
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.push_back(IndentLine(lines[i], levels[i] * unit));
    return out;
}
