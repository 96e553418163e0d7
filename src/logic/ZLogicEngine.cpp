/*
 * Maps LSQ signal names to flat signal indices and back through one table of areas laid end to
 * end, and hands a section's body lines to the base engine's instruction loader. ResolveName and
 * IndexToName both work through AreaBase and AreaSize of a letter, so that table fixes both
 * directions.
 */
#include "ZLogicEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Letter, base index, size; each base is the previous base plus its size, so D ends at 39936,
// where V starts. D's 32768 bits are 2048 words of 16 bits.
const std::vector<LogicArea> kAreas = {
    {'X', 0, 2048},   {'Y', 2048, 2048}, {'M', 4096, 2048}, {'K', 6144, 512},
    {'T', 6656, 256}, {'C', 6912, 256},  {'D', 7168, 32768}, {'V', 39936, 256},
};

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

ZLogicEngine::ZLogicEngine()
    : LogicEngine(kAreas)
{
}

int ZLogicEngine::ResolveName(std::string_view name) const
{
    const size_t pos = name.find_first_of("XxYyMmKkTtCcDdVv");
    if (pos == std::string_view::npos)
        return -1;
    const char letter = char(name[pos] & ~0x20);  // upper case
    // Capped well beyond every area, so that long digit runs cannot overflow.
    constexpr uint64_t cap = uint64_t(1) << 40;
    uint64_t number = 0;
    for (size_t i = pos + 1; i < name.size(); ++i) {
        const int digit = HexDigit(name[i]);
        if (digit >= 0)
            number = std::min(number * 16 + uint64_t(digit), cap);
    }
    // Example: "D0002" gives 2, times 16 is bit 32, so the index is 7168 + 32 = 7200; "X1F" gives
    // 31, index 31.
    const bool words = letter == 'D' || name.find_first_of("Ww") != std::string_view::npos;
    const uint64_t offset = words ? number * 16 : number;
    if (offset >= uint64_t(AreaSize(letter)))
        return -1;
    return AreaBase(letter) + int(offset);
}

std::string ZLogicEngine::IndexToName(int index) const
{
    // Areas in the order of their letters' character codes.
    static const char kOrder[] = "CDKMTVXY";
    for (const char* letter = kOrder; *letter; ++letter) {
        const int base = AreaBase(*letter);
        if (index >= base && index < base + AreaSize(*letter)) {
            char text[16];
            std::snprintf(text, sizeof text, "%c%04x", *letter, unsigned(index - base));
            return text;
        }
    }
    return "0";
}

void ZLogicEngine::LoadSection(const std::vector<std::string>& sectionLines, std::ostream&)
{
    LoadInstructions(BodyLines(sectionLines));
}
