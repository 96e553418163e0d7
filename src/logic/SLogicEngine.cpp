#include "SLogicEngine.h"

#include <ostream>
#include <sstream>

#include "LogicLineCompiler.h"

namespace {

// Only T, C and V take effect: names are plain bit indices. 100 timers and 100 counters,
// so that their done bits never overlap (2601-2700 and 2701-2800).
const std::vector<LogicArea> kAreas = {
    {'X', 1, 128}, {'Y', 1001, 128}, {'M', 2301, 2048}, {'K', 0, 0},
    {'T', 2601, 100}, {'C', 2701, 100}, {'D', 0, 1}, {'V', 0, 0},
};

} // namespace

SLogicEngine::SLogicEngine()
    : LogicEngine(kAreas)
{
}

int SLogicEngine::ResolveName(std::string_view name) const
{
    bool digits = false;
    const int value = LeadingInt(name, &digits);
    // "-0" is 0; every other negative number names nothing.
    return digits && value >= 0 && value < BitCount ? value : -1;
}

std::string SLogicEngine::IndexToName(int index) const
{
    return std::to_string(index);
}

void SLogicEngine::LoadSection(const std::vector<std::string>& sectionLines, std::ostream& diagnostics)
{
    std::vector<std::string> program;
    std::int32_t lineNumber = 0;
    for (const std::string& line : BodyLines(sectionLines)) {
        ++lineNumber;
        std::ostringstream messages;
        LogicLineCompiler compiler(messages);
        compiler.Tokenize(line);
        compiler.Compile(lineNumber);
        if (!messages.str().empty())
            diagnostics << messages.str() << '\n';
        for (std::string& lsq : compiler.LsqLines())
            program.push_back(std::move(lsq));
    }
    LoadInstructions(std::move(program));
}
