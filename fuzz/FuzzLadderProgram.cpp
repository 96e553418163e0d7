// Feeds arbitrary bytes, split into lines, as a ".PROGRAM lsqpg()" section to the ladder
// layout: it must stop with a message or finish, keep its grid within its bounds, and
// give every cell a known type and link.
#include "LadderProgram.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines{".PROGRAM lsqpg()"};
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(".END");

    LadderProgram program;
    const bool complete = program.Load(lines);
    if (complete != program.Error().empty())
        __builtin_trap();
    std::size_t cells = 0;
    for (const LadderRung& rung : program.Grid())
    {
        cells += 1;
        for (const LadderRow& row : rung)
        {
            cells += row.size() + 1;
            if (row.size() > static_cast<std::size_t>(LadderProgram::kMaxColumns))
                __builtin_trap();
            for (const LadderCell& cell : row)
            {
                const int t = cell.m_type;
                if (t < 0 || t > 45 || t == 20 || (t > 30 && t < 40) || cell.m_link < 0 || cell.m_link > 4)
                    __builtin_trap();
            }
        }
    }
    if (cells > LadderProgram::kMaxCells)
        __builtin_trap();
    return 0;
}
