#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The controller's IO monitor lines: a signal range and 32 signal states in eight blocks
// of four, e.g. "  32- 1  xxxx  xxxx  oooo  xxxx  xxxx  xxxx  xxxx  xxox" or
// "&X001F-0000  XXXX  ...". The states are 'x'/'0' off, 'o'/'1' on, 'X' and 'O' dedicated.

// One group of the strip as a monitor line sets it.
struct IoGroupUpdate
{
    int group = 0;                    // 0 X / below 1000, 1 Y / below 2000, 2 M / below 3000, 3 K
    std::vector<std::string> labels;  // 32, from the highest signal down
    std::string states;               // 32 state characters, in label order
    int mode = 4;                     // 4 decimal labels, 5 letter and hexadecimal labels
};

// What one piece of output asks of the strip, in order.
struct IoMonitorAction
{
    bool hide = false;       // the controller's prompt: hide the strip, clear every state
    IoGroupUpdate update;    // when !hide
};

// A monitor line found in `text` at or after `from`: the range, the 32 states, and where
// the match ends. False when there is none.
struct IoMonitorMatch
{
    std::string range;
    std::string states;
    std::size_t end = 0;
};
bool FindIoMonitorLine(std::string_view text, std::size_t from, IoMonitorMatch& match);

// The group, labels and mode for a matched line; false when the range names no group
// (a decimal range from 3000 up, another area letter).
bool IoGroupFromMatch(const IoMonitorMatch& match, IoGroupUpdate& update);

// Reads monitor output piece by piece. Complete lines are read as they end, so a monitor
// line split between two pieces is still found; a ">" anywhere (the prompt, which ends no
// line) hides the strip. A line longer than kMaxLine is dropped.
class IoMonitorReader
{
public:
    static constexpr std::size_t kMaxLine = 4096;

    std::vector<IoMonitorAction> Feed(std::string_view text);
    void Reset() { m_partial.clear(); }

private:
    void ReadLine(std::string_view line, std::vector<IoMonitorAction>& actions);

    std::string m_partial;
};
