#pragma once

// A ".PROGRAM spg()" whose outputs change on every scan, as a backup file's text: 128 outputs
// that invert themselves (SOUT n = -n), then `lines` lines over them
// (SOUT <1001 + i % 128> = <1 + i % 128> AND <1 + 5i % 128> OR -<1 + 3i % 128>).
// Shared by the tests and the benchmarks of the simulation under load.

#include <string>

inline std::string BusySpgSection(int lines)
{
    std::string s = ".PROGRAM spg()\r\n";
    for (int n = 1; n <= 128; ++n)
        s += "SOUT " + std::to_string(n) + " = -" + std::to_string(n) + "\r\n";
    for (int i = 0; i < lines; ++i)
        s += "SOUT " + std::to_string(1001 + i % 128) + " = " + std::to_string(1 + i % 128) + " AND " +
             std::to_string(1 + (5 * i) % 128) + " OR -" + std::to_string(1 + (3 * i) % 128) + "\r\n";
    return s + ".END\r\n";
}
