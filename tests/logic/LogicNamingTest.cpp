// Signal names of both variants, the text helpers of the instruction format, byte and word
// operands and the boolean stack.

#include <cmath>

#include <gtest/gtest.h>

#include "logic/SLogicEngine.h"
#include "logic/ZLogicEngine.h"

namespace {

// Checks how each engine turns signal names into bit indices and back. Z names are an area letter
// and hex digits, read case-insensitively. S names are plain decimal numbers. The file also checks
// the static text parsers, which stop at the first character they cannot use and clamp overflowing
// values. Byte and word access by name and by index is covered, including names and indices
// outside the table, which read 0 and write nothing. The last test covers the fixed-capacity
// BoolStack. Each NameCase pairs a name with its expected index.
struct NameCase
{
    const char* name;
    int index;  // -1: invalid
};

TEST(ZLogicNames, NameToIndex)
{
    // Each hex offset is added to its area base: Y0010 is 2048 + 16 = 2064, and X000a is 10. MW
    // and DW names count words, so MW010 is 4096 + 0x10 * 16 = 4352. Spaces inside the digits and
    // a leading & are skipped. Trailing text, a name with no letter, an unknown letter and an
    // offset past the area all give -1.
    const NameCase cases[] = {
        {"X0000", 0},       {"X000a", 10},      {"x000A", 10},     {"X00 0A", 10},
        {"X07FF", 2047},    {"X0800", -1},      {"Y0010", 2064},   {"y0001", 2049},
        {"M0000", 4096},    {"MW010", 4352},    {"MW07F", 4096 + 0x7F0}, {"MW080", -1},
        {"K01FF", 6655},    {"K0200", -1},      {"T0000", 6656},   {"T00FF", 6911},
        {"T0100", -1},      {"C0000", 6912},    {"D0010", 7424},   {"D07FF", 39920},
        {"D0800", -1},      {"V00FF", 40191},   {"V0100", -1},     {"X0010 abc", -1},
        {"&Y0001", 2049},   {"0001", -1},       {"", -1},          {"Z0001", -1},
        {"X99999999999999999999999999999", -1}, {"DW0001", 7168 + 16},
    };
    ZLogicEngine z;
    for (const NameCase& c : cases)
        EXPECT_EQ(z.ResolveName(c.name), c.index) << c.name;
}

TEST(ZLogicNames, IndexToName)
{
    ZLogicEngine z;
    EXPECT_EQ(z.IndexToName(0), "X0000");
    EXPECT_EQ(z.IndexToName(10), "X000a");
    EXPECT_EQ(z.IndexToName(6656), "T0000");
    EXPECT_EQ(z.IndexToName(39938), "V0002");
    EXPECT_EQ(z.IndexToName(4096 + 0x7FF), "M07ff");
    // D-area bits are named by bit offset: word 1 holds D0010 to D001f.
    EXPECT_EQ(z.IndexToName(7168 + 16), "D0010");
    EXPECT_EQ(z.IndexToName(7168 + 31), "D001f");
    // Indices outside the table, negative ones included, are named "0". Hex digits come out in
    // lower case, as in "X000a".
    EXPECT_EQ(z.IndexToName(40192), "0");
    EXPECT_EQ(z.IndexToName(-1), "0");
}

TEST(SLogicNames, NameToIndexAndBack)
{
    // Leading spaces, a + sign and anything after a comma are accepted, and "-0" gives 0. A
    // negative number, a value past 40191, or a number too long to fit gives -1.
    const NameCase cases[] = {
        {"2605", 2605}, {" 2605", 2605}, {"2605,1.5", 2605}, {"+7", 7},   {"0", 0},
        {"-0", 0},      {"abc", -1},     {"-5", -1},         {"40191", 40191},
        {"40192", -1},  {"99999999999999999999", -1},        {"", -1},    {"-", -1},
    };
    SLogicEngine s;
    for (const NameCase& c : cases)
        EXPECT_EQ(s.ResolveName(c.name), c.index) << c.name;
    EXPECT_EQ(s.IndexToName(5), "5");
    EXPECT_EQ(s.IndexToName(2605), "2605");
}

TEST(LogicNames, InvalidNameMessageHasItsOwnLine)
{
    ZLogicEngine z;
    std::string messages;
    // A message is appended only for an invalid name, each on its own line, and a valid name
    // between them adds nothing.
    EXPECT_EQ(z.NameToIndex("X0800", messages), -1);
    EXPECT_EQ(z.NameToIndex("X0001", messages), 1);
    EXPECT_EQ(z.NameToIndex("0001", messages), -1);
    EXPECT_EQ(messages, "Invalid Signal Number: X0800\nInvalid Signal Number: 0001\n");
}

TEST(LogicNames, AreasAndRecordCounts)
{
    ZLogicEngine z;
    SLogicEngine s;
    EXPECT_EQ(z.TimerCount(), 256);
    EXPECT_EQ(z.CounterCount(), 256);
    EXPECT_EQ(s.TimerCount(), 100);
    EXPECT_EQ(s.CounterCount(), 100);
    EXPECT_EQ(s.AreaBase('T'), 2601);
    EXPECT_EQ(s.AreaBase('C'), 2701);
    EXPECT_EQ(s.AreaSize('V'), 0);
    // The Z V area ends exactly at BitCount, so its last bit is the last bit of the table.
    EXPECT_EQ(z.AreaBase('V') + z.AreaSize('V'), LogicEngine::BitCount);
}

TEST(LogicText, ParseHexAndDecimal)
{
    // ParseHex skips an optional ^H, stops at the first non-hex character and clamps at
    // 0xFFFFFFFF.
    EXPECT_EQ(LogicEngine::ParseHex("^H12"), 0x12u);
    EXPECT_EQ(LogicEngine::ParseHex("^H1234"), 0x1234u);
    EXPECT_EQ(LogicEngine::ParseHex("ab,cd"), 0xABu);
    EXPECT_EQ(LogicEngine::ParseHex("1 2"), 1u);
    EXPECT_EQ(LogicEngine::ParseHex("xyz"), 0u);
    EXPECT_EQ(LogicEngine::ParseHex("FFFFFFFFFFFFFFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(LogicEngine::ParseDecimal("25,&X"), 25u);
    // ParseDecimal passes over the point, so "1.5" gives 15, but a leading space stops it at once
    // and gives 0.
    EXPECT_EQ(LogicEngine::ParseDecimal("1.5"), 15u);
    EXPECT_EQ(LogicEngine::ParseDecimal(" 5"), 0u);
    EXPECT_EQ(LogicEngine::ParseDecimal("99999999999999999999"), 0xFFFFFFFFu);
    // LeadingInt skips leading spaces, takes a sign and clamps to the int range.
    EXPECT_EQ(LogicEngine::LeadingInt(" -4x"), -4);
    EXPECT_EQ(LogicEngine::LeadingInt("x4"), 0);
    EXPECT_EQ(LogicEngine::LeadingInt("99999999999"), 2147483647);
    EXPECT_EQ(LogicEngine::LeadingInt("-99999999999"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(LogicEngine::LeadingReal("1.5,x"), 1.5f);
    EXPECT_FLOAT_EQ(LogicEngine::LeadingReal("abc"), 0.0f);
    EXPECT_TRUE(std::isinf(LogicEngine::LeadingReal("1e999")));
    // 1e300 is finite as a double but infinite as a float, so LeadingReal returns single
    // precision.
    EXPECT_TRUE(std::isinf(LogicEngine::LeadingReal("1e300")));
    EXPECT_TRUE(LogicEngine::StartsWith("LSQ STR,&X", "LSQ STR,"));
    EXPECT_FALSE(LogicEngine::StartsWith("LSQ", "LSQ STR,"));
}

TEST(LogicSignals, ByteAndWordOperands)
{
    ZLogicEngine z;
    z.SetWordAt(1, 0x12AB);  // the word of X0010..X001F
    // Only a 6-character name gives a byte. L or l selects the low byte, and any other sixth
    // character selects the high byte. A 5-character name gives 0.
    EXPECT_EQ(z.GetByte("X0010L"), 0xAB);
    EXPECT_EQ(z.GetByte("X0010l"), 0xAB);
    EXPECT_EQ(z.GetByte("X0010H"), 0x12);
    EXPECT_EQ(z.GetByte("X00100"), 0x12);
    EXPECT_EQ(z.GetByte("X0010x"), 0x12);
    EXPECT_EQ(z.GetByte("X0010L,&Y0020H"), 0xAB);
    EXPECT_EQ(z.GetByte("X0010"), 0);
    EXPECT_EQ(z.GetWord("X0013"), 0x12AB);  // any bit of the word addresses it
    EXPECT_EQ(z.GetWord("X001"), 0);

    z.SetByte("X0010H", 0x34);
    EXPECT_EQ(z.GetWordAt(1), 0x34AB);
    z.SetByte("X0010L", 0xCD);
    EXPECT_EQ(z.GetWordAt(1), 0x34CD);
    // SetWord and GetWord need a 5-character name, and any bit of the word selects the whole word.
    z.SetWord("D001", 0x5555);  // 4 characters: nothing
    z.SetWord("D0001", 0x1234);
    EXPECT_EQ(z.GetWordAt((7168 + 16) / 16), 0x1234);
    EXPECT_EQ(z.TakeDiagnostics(), "");

    // An invalid name reads 0 and writes nothing, X0000 included.
    z.SetWordAt(0, 0x00FF);
    z.SetByte("X0800L", 0x11);
    z.SetWord("X0800", 0x2222);
    z.SetSignal("X0800", 0);
    EXPECT_EQ(z.GetWordAt(0), 0x00FF);
    EXPECT_EQ(z.GetWord("X0800"), 0);
    EXPECT_EQ(z.GetSignal("Q1"), 0);
    // Each of the five failed accesses writes one line, reads and writes alike.
    EXPECT_EQ(z.TakeDiagnostics(),
              "Invalid Signal Number: X0800\nInvalid Signal Number: X0800\nInvalid Signal Number: X0800\n"
              "Invalid Signal Number: X0800\nInvalid Signal Number: Q1\n");
}

TEST(LogicSignals, BitsOutsideTheTable)
{
    SLogicEngine s;
    s.SetBit(-1, 1);
    s.SetBit(LogicEngine::BitCount, 1);
    s.SetWordAt(LogicEngine::WordCount, 1);
    EXPECT_EQ(s.GetBit(-1), 0);
    EXPECT_EQ(s.GetBit(LogicEngine::BitCount), 0);
    EXPECT_EQ(s.GetWordAt(-1), 0);
    for (int w = 0; w < LogicEngine::WordCount; ++w)
        ASSERT_EQ(s.GetWordAt(w), 0) << w;
    s.SetBit(LogicEngine::BitCount - 1, 1);
    // The last bit of the table is bit 15 of the last word, so bits within a word are numbered
    // from the low end.
    EXPECT_EQ(s.GetWordAt(LogicEngine::WordCount - 1), 0x8000);
}

TEST(BoolStackTest, PushPopAndLimits)
{
    BoolStack s;
    EXPECT_EQ(s.Pop(), 0);  // empty: the bottom slot, 0 at first
    s.Push(1);
    s.And();                // fewer than two: nothing
    EXPECT_EQ(s.Size(), 1);
    EXPECT_EQ(s.Pop(), 1);
    EXPECT_EQ(s.Pop(), 1);  // empty again: the bottom slot keeps its last value
    EXPECT_EQ(s.Top(), 1);
    s.Not();                // nothing on an empty stack
    EXPECT_EQ(s.Top(), 1);
    for (int i = 0; i < BoolStack::Capacity; ++i)
        s.Push(0);
    s.Push(1);              // full: dropped
    EXPECT_EQ(s.Size(), BoolStack::Capacity);
    EXPECT_EQ(s.Top(), 0);
    s.Clear();
    EXPECT_EQ(s.Size(), 0);
    // Clear also resets the bottom slot, so Pop on the emptied stack gives 0 again rather than the
    // 1 it held before.
    EXPECT_EQ(s.Pop(), 0);
}

} // namespace
