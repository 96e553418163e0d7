#pragma once

#include "LogicEngine.h"

// The engine of ".PROGRAM lsqpg()" programs: LSQ instruction lines taken over unchanged,
// signals named by an area letter and hexadecimal digits (X0000..X07FF, Y, M, K0000..K01FF,
// T and C 0000..00FF, D0000..D07FF counting words, V0000..V00FF), 256 timers and counters,
// two clocks and the fixed bits V0000 and V0001.
class ZLogicEngine : public LogicEngine
{
public:
    ZLogicEngine();

    // The first of "XxYyMmKkTtCcDdVv" selects the area; every hexadecimal digit after it
    // is appended to the number, other characters are skipped. "D", or a "W" anywhere in
    // the name, makes the number count 16-bit words. -1 without an area letter or beyond
    // the area.
    int ResolveName(std::string_view name) const override;
    // The area letter and the offset in lower-case hexadecimal, at least 4 digits
    // (X000a, V0002; D-area bits by bit offset); "0" outside every area.
    std::string IndexToName(int index) const override;
    void LoadSection(const std::vector<std::string>& sectionLines, std::ostream& diagnostics) override;
};
