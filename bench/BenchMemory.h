#pragma once

// The process's own memory figures, for the benchmarks that measure memory.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace benchkit
{
// One figure of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when missing.
inline long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::atol(line.c_str() + length + 1);
    return 0;
}
}  // namespace benchkit
