// Feeds arbitrary bytes, split into lines, as a program section to both engines' loaders
// (lsqpg() lines decoded as they are, spg() lines through the compiler) and scans each a
// few times with forced inputs: nothing may read or write outside the table or the records.
#include "SLogicEngine.h"
#include "ZLogicEngine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class Counting : public SignalChangeSink
{
public:
    void OnSignalChanged(const std::string& name, int value) override
    {
        if (name.empty() || (value != 0 && value != 1))
            std::abort();
        ++m_events;
    }
    size_t m_events = 0;
};

void Run(LogicEngine& engine, const std::vector<std::string>& section, uint8_t seed)
{
    std::ostringstream messages;
    engine.LoadSection(section, messages);
    Counting sink;
    for (int scan = 0; scan < 4; ++scan)
    {
        engine.SetBit((seed * 131 + scan * 17) % LogicEngine::BitCount, scan & 1);
        engine.SetWordAt((seed * 7 + scan) % LogicEngine::WordCount, uint16_t(seed * 257 + scan));
        engine.Step(&sink);
        engine.TakeDiagnostics();
    }
    if (engine.StepCount() != 4)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const uint8_t seed = size > 0 ? data[0] : 0;
    std::vector<std::string> lsq{".PROGRAM lsqpg()"};
    std::vector<std::string> spg{".PROGRAM spg()"};
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lsq.push_back(text.substr(start, end - start));
        spg.push_back(lsq.back());
        start = end + 1;
    }
    lsq.push_back(".END");
    spg.push_back(".END");

    ZLogicEngine z;
    Run(z, lsq, seed);
    SLogicEngine s;
    Run(s, spg, seed);
    // The compiled spg() lines also run through the other engine's names.
    ZLogicEngine zs;
    zs.LoadInstructions(s.Program());
    Counting sink;
    zs.Step(&sink);
    return 0;
}
