/*
 * Finds IO monitor lines in controller output and turns each one into a strip update.
 * IoMonitorReader::Feed cuts the stream into lines and keeps an unfinished line in m_partial
 * between calls. ReadLine turns a line containing '>' into a hide action. For any other line it
 * calls FindIoMonitorLine again and again from the end of the last match, and IoGroupFromMatch
 * derives the group, labels and mode from each match's range.
 */
#include "IoMonitor.h"

#include <cstdio>

namespace
{
bool IsRangeChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == 'X' || c == 'M' || c == 'Y' || c == 'K';
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool IsState(char c)
{
    return c == 'X' || c == 'O' || c == 'x' || c == 'o' || c == '0' || c == '1';
}

// Eight blocks of four states, two spaces between blocks, at `pos`.
bool StatesAt(std::string_view text, std::size_t pos, std::string& states)
{
    // 46 characters: 32 states and seven two-space gaps.
    constexpr std::size_t kLength = 8 * 4 + 7 * 2;
    if (pos + kLength > text.size())
        return false;
    states.clear();
    for (std::size_t block = 0; block < 8; ++block)
    {
        const std::size_t at = pos + block * 6;
        for (std::size_t i = 0; i < 4; ++i)
        {
            if (!IsState(text[at + i]))
                return false;
            states += text[at + i];
        }
        // The last block needs no gap after it, so a line may end right after the 32nd state.
        if (block < 7 && (text[at + 4] != ' ' || text[at + 5] != ' '))
            return false;
    }
    return true;
}
}

// From each start at or after `from`, looks for optional '&' characters, range characters, a '-',
// spaces, a hexadecimal number and then the 46-character state field.
bool FindIoMonitorLine(std::string_view text, std::size_t from, IoMonitorMatch& match)
{
    std::size_t start = from;
    while (start < text.size())
    {
        std::size_t pos = start;
        while (pos < text.size() && text[pos] == '&')
            ++pos;
        while (pos < text.size() && IsRangeChar(text[pos]))
            ++pos;
        if (pos >= text.size() || text[pos] != '-')
        {
            // Every start inside this run ends at the same place: go past it.
            start = pos > start ? pos : start + 1;
            continue;
        }
        std::size_t after = pos + 1;
        while (after < text.size() && text[after] == ' ')
            ++after;
        std::size_t hexEnd = after;
        while (hexEnd < text.size() && IsHex(text[hexEnd]))
            ++hexEnd;
        // The number may give back digits to the states (as a backtracking match would).
        for (std::size_t end = hexEnd + 1; end-- > after;)
        {
            // The longest number is tried first. Since '0' and '1' are both hex digits and states,
            // a shorter number can hand its last digits to the first block: "- 10110  ..." is
            // tried as number 10110 and, if the states do not fit, as 1 followed by block "0110".
            std::size_t states = end;
            while (states < text.size() && text[states] == ' ')
                ++states;
            if (StatesAt(text, states, match.states))
            {
                // The range keeps the '-' and the number, e.g. "32- 1"; IoGroupFromMatch reads
                // only its start.
                match.range = std::string(text.substr(start, end - start));
                match.end = states + 46;
                return true;
            }
        }
        start += 1;
    }
    return false;
}

bool IoGroupFromMatch(const IoMonitorMatch& match, IoGroupUpdate& update)
{
    const std::string& range = match.range;
    update.labels.clear();
    update.states = match.states.substr(0, 32);
    char label[32];
    if (!range.empty() && range[0] == '&')
    {
        const char area = range.size() > 1 ? range[1] : '\0';
        unsigned highest = 0;
        // Up to four uppercase hex digits after the area letter give the highest signal, e.g.
        // "&X001F" gives 31 and labels X001F down to X0000.
        for (std::size_t i = 2; i < range.size() && i < 6 && IsHex(range[i]); ++i)
            highest = highest * 16 + (range[i] <= '9' ? range[i] - '0' : range[i] - 'A' + 10);
        switch (area)
        {
        case 'X': update.group = 0; break;
        case 'Y': update.group = 1; break;
        case 'M': update.group = 2; break;
        case 'K': update.group = 3; break;
        default: return false;
        }
        for (unsigned i = 0; i < 32; ++i)
        {
            std::snprintf(label, sizeof label, "%c%04X", area, highest - i);
            update.labels.emplace_back(label);
        }
        update.mode = 5;
        return true;
    }
    std::size_t i = 0;
    // Only the first four characters are read, spaces and then decimal digits, so "  32" gives 32
    // and "1032-..." gives 1032.
    while (i < range.size() && i < 4 && range[i] == ' ')
        ++i;
    unsigned highest = 0;
    for (; i < range.size() && i < 4 && range[i] >= '0' && range[i] <= '9'; ++i)
        highest = highest * 10 + (range[i] - '0');
    // The highest signal picks the group: 1032 falls in group 1, labelled 1032 down to 1001.
    if (highest < 1000)
        update.group = 0;
    else if (highest < 2000)
        update.group = 1;
    else if (highest < 3000)
        update.group = 2;
    else
        return false;
    for (unsigned k = 0; k < 32; ++k)
    {
        std::snprintf(label, sizeof label, "%4u", highest - k);  // below 0 wraps, as unsigned
        update.labels.emplace_back(label);
    }
    update.mode = 4;
    return true;
}

// Each newline completes a line. It is read directly when nothing was held over; otherwise it is
// joined to m_partial, and both are dropped when together they exceed kMaxLine.
std::vector<IoMonitorAction> IoMonitorReader::Feed(std::string_view text)
{
    std::vector<IoMonitorAction> actions;
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start))
    {
        if (m_partial.empty())
            ReadLine(text.substr(start, lf - start), actions);
        else
        {
            if (m_partial.size() + (lf - start) <= kMaxLine)
            {
                m_partial.append(text.substr(start, lf - start));
                ReadLine(m_partial, actions);
            }
            m_partial.clear();
        }
        start = lf + 1;
    }
    // The unfinished tail is held for the next call unless it contains '>', which gives a hide
    // action at once and discards held text, or unless it would pass kMaxLine, which also discards
    // it.
    const std::string_view rest = text.substr(start);
    if (rest.find('>') != std::string_view::npos)
    {
        m_partial.clear();
        actions.push_back(IoMonitorAction{true, {}});
    }
    else if (m_partial.size() + rest.size() <= kMaxLine)
        m_partial.append(rest);
    else
        m_partial.clear();
    return actions;
}

void IoMonitorReader::ReadLine(std::string_view line, std::vector<IoMonitorAction>& actions)
{
    if (line.find('>') != std::string_view::npos)
    {
        actions.push_back(IoMonitorAction{true, {}});
        return;
    }
    IoMonitorMatch match;
    std::size_t from = 0;
    // One line may hold several monitor groups; a match whose range names no group is skipped.
    while (FindIoMonitorLine(line, from, match))
    {
        IoMonitorAction action;
        if (IoGroupFromMatch(match, action.update))
            actions.push_back(std::move(action));
        from = match.end;
    }
}
