// Feeds arbitrary bytes, split into lines, to the logic-line compiler and checks that what
// it emits is instruction lines that never push the interpreter's stack past its bound
// (lines of odd shapes may leave it unbalanced; the interpreter copes with that).
#include "LogicLineCompiler.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace
{
void CheckStackUse(const LogicLineCompiler& compiler)
{
    // Only loads push: STR/STRN add an entry, ANDS/ORS join two; the other instructions
    // replace or consume the top.
    int depth = 0;
    for (const std::string& line : compiler.LsqLines())
    {
        const std::string mnemonic = line.substr(4, line.find(',') - 4);
        if (!LogicLineCompiler::IsInstruction(mnemonic))
            __builtin_trap();
        if (mnemonic == "STR" || mnemonic == "STRN")
            ++depth;
        else if ((mnemonic == "ANDS" || mnemonic == "ORS") && depth > 0)
            --depth;
        if (depth > LogicLineCompiler::kMaxStackDepth)
            __builtin_trap();
    }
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
