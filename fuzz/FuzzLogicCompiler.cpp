// Feeds arbitrary bytes, split into lines, to the logic-line compiler and checks that what
// it emits is instruction lines that never push the interpreter's stack past its bound
// (lines of odd shapes may leave it unbalanced; the interpreter copes with that). For a
// SOUT or STIM line whose expression is well formed, the emitted lines must also compute
// the expression's value, as an evaluator written apart from the compiler reads it, and
// leave the stack as they found it.
#include "LogicLineCompiler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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

// A signal's value in one of a few input patterns picked by `salt`.
bool SignalValue(long long number, unsigned salt)
{
    return ((static_cast<unsigned long long>(number) * 0x9E3779B97F4A7C15ull + salt) >> 63) != 0;
}

// An operand's value: its leading integer as atoi reads it, limited to +-2147483647; a
// negative number is the inverse of the signal of its magnitude.
bool OperandValue(const std::string& text, unsigned salt)
{
    const long long n = std::clamp(std::strtoll(text.c_str(), nullptr, 10), -2147483647LL,
                                   2147483647LL);
    return n < 0 ? !SignalValue(-n, salt) : SignalValue(n, salt);
}

// The value of tokens first..last as an expression of operands, AND and OR (equal rank,
// left to right), NOT before an operand or "(", and parentheses: 0 or 1, or -1 when the
// tokens are no such expression.
int Reference(const std::vector<std::string>& tokens, std::size_t first, std::size_t last,
              unsigned salt)
{
    struct Group
    {
        bool value = false;
        std::string op;       // before the next term; empty before the first
        bool negated = false;  // an odd number of NOTs stood before its "("
    };
    std::vector<Group> groups(1);
    auto take = [&](bool term) {
        Group& g = groups.back();
        g.value = g.op.empty() ? term : g.op == "AND" ? (g.value && term) : (g.value || term);
        g.op.clear();
    };
    bool expectTerm = true;
    bool negate = false;
    for (std::size_t i = first; i <= last; ++i)
    {
        const std::string& t = tokens[i];
        if (expectTerm)
        {
            if (t == "NOT")
                negate = !negate;
            else if (t == "(")
            {
                groups.push_back(Group{false, "", negate});
                negate = false;
            }
            else if (t == ")" || t == "AND" || t == "OR")
                return -1;
            else
            {
                take(OperandValue(t, salt) != negate);
                negate = false;
                expectTerm = false;
            }
        }
        else if (t == "AND" || t == "OR")
        {
            groups.back().op = t;
            expectTerm = true;
        }
        else if (t == ")" && groups.size() > 1)
        {
            const Group closed = groups.back();
            groups.pop_back();
            take(closed.value != closed.negated);
        }
        else
            return -1;
    }
    return expectTerm || groups.size() != 1 ? -1 : groups.back().value;
}

// Runs the compiled lines of a SOUT or STIM line over a stack that holds one entry
// already; traps unless they leave that entry and hand `expected` to OUT or TMR.
void CheckValue(const LogicLineCompiler& compiler, bool expected, unsigned salt)
{
    std::vector<bool> stack{true};
    auto pop = [&]() {
        if (stack.empty())
            __builtin_trap();
        const bool v = stack.back();
        stack.pop_back();
        return v;
    };
    int results = 0;
    for (const std::string& line : compiler.LsqLines())
    {
        const std::size_t comma = line.find(',');
        const std::string mnemonic = line.substr(4, comma - 4);
        const bool operand =
            comma != std::string::npos && line[comma + 1] == '&' &&
            OperandValue(line.substr(comma + 2), salt);
        const bool inverted = mnemonic.back() == 'N';
        if (mnemonic == "STR" || mnemonic == "STRN")
            stack.push_back(operand != inverted);
        else if (mnemonic == "AND" || mnemonic == "ANDN")
            stack.push_back(pop() && (operand != inverted));
        else if (mnemonic == "OR" || mnemonic == "ORN")
            stack.push_back(pop() || (operand != inverted));
        else if (mnemonic == "ANDS" || mnemonic == "ORS")
        {
            const bool b = pop();
            const bool a = pop();
            stack.push_back(mnemonic == "ANDS" ? (a && b) : (a || b));
        }
        else if (mnemonic == "NOT")
            stack.push_back(!pop());
        else if (mnemonic == "OUT" || mnemonic == "TMR")
        {
            if (pop() != expected)
                __builtin_trap();
            ++results;
        }
        else
            __builtin_trap();
    }
    if (results != 1 || stack != std::vector<bool>{true})
        __builtin_trap();
}

void CheckFunction(const LogicLineCompiler& compiler)
{
    const std::vector<std::string>& tokens = compiler.m_tokens;
    if (compiler.m_output.empty() || tokens.size() < 4)
        return;
    std::size_t last = tokens.size() - 1;
    if (compiler.m_type == LogicLineType::TIMER)
        last = static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), ",") - tokens.begin()) - 1;
    else if (compiler.m_type != LogicLineType::END)
        return;
    if (last < 3)
        return;
    for (unsigned salt : {0u, 0x5bd1e995u, 0xdeadbeefu})
    {
        const int expected = Reference(tokens, 3, last, salt);
        if (expected < 0)
            return;
        CheckValue(compiler, expected == 1, salt);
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
        CheckFunction(compiler);
        start = end + 1;
    }
    return 0;
}
