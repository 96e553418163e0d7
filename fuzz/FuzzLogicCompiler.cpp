// Feeds arbitrary bytes, split into lines, to the logic-line compiler and checks that what
// it emits is instruction lines that keep the interpreter's stack balanced and bounded.
#include "LogicLineCompiler.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace
{
void CheckStackUse(const LogicLineCompiler& compiler)
{
    int depth = 0;
    for (const std::string& line : compiler.LsqLines())
    {
        const std::string mnemonic = line.substr(4, line.find(',') - 4);
        int needs = 0;
        int pushes = 0;
        int pops = 0;
        if (mnemonic == "STR" || mnemonic == "STRN")
            pushes = 1;
        else if (mnemonic == "AND" || mnemonic == "ANDN" || mnemonic == "OR" || mnemonic == "ORN")
            needs = 1, pushes = 1, pops = 1;
        else if (mnemonic == "ANDS" || mnemonic == "ORS")
            needs = 2, pops = 1;
        else if (mnemonic == "NOT")
            needs = 1;
        else if (mnemonic == "OUT" || mnemonic == "TMR")
            needs = 1, pops = 1;
        else if (mnemonic == "CNTH")
            needs = 3, pops = 3;
        else
            __builtin_trap();
        if (depth < needs || depth + pushes > LogicLineCompiler::kMaxStackDepth)
            __builtin_trap();
        depth += pushes - pops;
    }
    if (depth != 0)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream diagnostics;
    std::int32_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        LogicLineCompiler compiler(diagnostics);
        compiler.Tokenize(text.substr(start, end - start));
        compiler.Compile(++lineNumber);
        CheckStackUse(compiler);
        start = end + 1;
    }
    return 0;
}
