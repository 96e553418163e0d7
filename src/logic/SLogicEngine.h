#pragma once

#include "LogicEngine.h"

// The engine of ".PROGRAM spg()" programs: logic lines compiled into LSQ instruction lines
// when loaded, signals named by their decimal bit index (1 to 128 inputs, 1001 to 1128
// outputs, ...). 100 timers report their done bits at 2601 to 2700 and 100 counters at
// 2701 to 2800. No clocks, no flicker, no fixed bits.
class SLogicEngine : public LogicEngine
{
public:
    SLogicEngine();

    // The leading decimal integer (white space, sign, digits); -1 without digits, negative
    // or beyond the table.
    int ResolveName(std::string_view name) const override;
    // The index in decimal, without leading zeros.
    std::string IndexToName(int index) const override;
    // Compiles each line between the keyword line and ".END" (numbered from 1) with a fresh
    // LogicLineCompiler and loads the instruction lines it yields; a line that does not
    // compile yields none, and the compiler's message goes to `diagnostics` with a line end.
    void LoadSection(const std::vector<std::string>& sectionLines, std::ostream& diagnostics) override;
};
