#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "BoolStack.h"
#include "LogicInstruction.h"
#include "LogicRecords.h"

// Receives the bits that changed since the last report, one call per bit.
class SignalChangeSink
{
public:
    virtual ~SignalChangeSink() = default;
    // name: the signal's name as LogicEngine::IndexToName writes it; value: 0 or 1.
    virtual void OnSignalChanged(const std::string& name, int value) = 0;
};

// One signal area: a letter and its range of bit indices.
struct LogicArea
{
    char letter;
    int base;
    int size;
};

// The window-free simulation of a controller's logic program: the signal table of
// 2,512 16-bit words, the program decoded from its LSQ instruction lines, the boolean stack,
// the timer, counter, clock and flicker records, and one scan as an explicit step.
// Simulated time advances ScanPeriodMs per step, whatever the step really took.
// Not thread-safe: the owner serialises every call (Logic holds its mutex around them).
// SLogicEngine and ZLogicEngine supply the naming of signals and the loading of a section.
class LogicEngine
{
public:
    static constexpr int WordCount = 2512;
    static constexpr int BitCount = WordCount * 16;
    static constexpr int MaxRecords = 256;
    static constexpr int ScanPeriodMs = 100;

    virtual ~LogicEngine();
    LogicEngine(const LogicEngine&) = delete;
    LogicEngine& operator=(const LogicEngine&) = delete;

    // --- naming ---
    // The bit index that `name` names, or -1 when it names no signal of the table.
    // Writes nothing.
    virtual int ResolveName(std::string_view name) const = 0;
    // The name of a bit index as change reports carry it.
    virtual std::string IndexToName(int index) const = 0;
    // ResolveName; for an invalid name also appends "Invalid Signal Number: " + name + "\n"
    // to `messages`.
    int NameToIndex(std::string_view name, std::string& messages) const;

    // First bit and number of bits of an area letter; 0 and 0 for an unknown letter.
    int AreaBase(char letter) const;
    int AreaSize(char letter) const;
    // Timer (counter) records in use: the size of area "T" ("C"), at most MaxRecords.
    int TimerCount() const { return m_timerCount; }
    int CounterCount() const { return m_counterCount; }

    // --- loading ---
    // Loads a program section (keyword line first, a closing ".END" line last if present):
    // its lines in between become the program, as the variant reads them. Messages about
    // lines that cannot be read go to `diagnostics`, one per line.
    virtual void LoadSection(const std::vector<std::string>& sectionLines, std::ostream& diagnostics) = 0;
    // Replaces the program by these LSQ instruction lines and decodes them. Clears the stack,
    // the start line, the edge memories and the flicker records; signals and records stay.
    void LoadInstructions(std::vector<std::string> lines);
    // Empties the program.
    void ClearProgram() { LoadInstructions({}); }
    // The instruction lines, in program order.
    const std::vector<std::string>& Program() const { return m_program; }
    // The lines of a section between its keyword line and its closing ".END" line; a section
    // without a ".END" line keeps its last line.
    static std::vector<std::string> BodyLines(const std::vector<std::string>& sectionLines);

    // Sets every signal word, every reported word and every timer, counter and clock record
    // to 0. The program, the stack, the edge memories and the flicker records stay.
    void Reset();

    // --- running ---
    // One scan cycle: Scan, UpdateTimers, then ReportChanges to `sink` (may be null).
    void Step(SignalChangeSink* sink);
    // One pass over the program. The stack starts empty in every pass.
    void Scan();
    // Advances counters, timers and (when area "V" exists) clocks and flickers by one pass,
    // writes their bits and sets V0000 to 1 and V0001 to 0.
    void UpdateTimers();
    // Calls the sink for every bit that differs from the last report, words ascending and
    // bits ascending, then remembers the table as reported.
    void ReportChanges(SignalChangeSink* sink);
    // Number of steps run since construction; simulated time is this times ScanPeriodMs.
    uint64_t StepCount() const { return m_steps; }
    // The diagnostic lines written since the last call ("Unsupported Instruction: ...",
    // "Invalid Signal Number: ..."), emptied by the call.
    std::string TakeDiagnostics();

    // --- signal access (no range surprises: indices outside the table read 0, write nothing) ---
    int GetBit(int index) const
    {
        return (index >= 0 && index < BitCount) ? (m_signals[index >> 4] >> (index & 15)) & 1 : 0;
    }
    void SetBit(int index, int value)
    {
        if (index < 0 || index >= BitCount)
            return;
        const uint16_t mask = uint16_t(1u << (index & 15));
        if (value)
            m_signals[index >> 4] |= mask;
        else
            m_signals[index >> 4] &= uint16_t(~mask);
    }
    uint16_t GetWordAt(int word) const { return (word >= 0 && word < WordCount) ? m_signals[word] : 0; }
    void SetWordAt(int word, uint16_t value)
    {
        if (word >= 0 && word < WordCount)
            m_signals[word] = value;
    }
    // By name; an invalid name reads 0, writes nothing and adds its diagnostic.
    int GetSignal(std::string_view name);
    void SetSignal(std::string_view name, int value);
    // Byte and word operands as instructions write them: for a byte, a 5-character signal
    // name and a selector ("L" or "l" = low byte, anything else = high byte); for a word, a
    // 5-character name (further characters are ignored). The word addressed is the one that
    // holds the named bit. Shorter operands read 0 and write nothing.
    uint8_t GetByte(std::string_view operand);
    void SetByte(std::string_view operand, uint8_t value);
    uint16_t GetWord(std::string_view operand);
    void SetWord(std::string_view operand, uint16_t value);

    // --- records (n from 0 to MaxRecords - 1, clocks 0 and 1), for views and tests ---
    const LogicTimer& Timer(int n) const { return m_timers.at(n); }
    const LogicCounter& Counter(int n) const { return m_counters.at(n); }
    const LogicClock& Clock(int n) const { return m_clocks.at(n); }
    LogicTimer& Timer(int n) { return m_timers.at(n); }
    LogicCounter& Counter(int n) { return m_counters.at(n); }
    LogicClock& Clock(int n) { return m_clocks.at(n); }
    int StartLine() const { return m_startLine; }
    const BoolStack& Stack() const { return m_stack; }

    // --- text helpers of the instruction format ---
    static bool StartsWith(std::string_view line, std::string_view prefix);
    // "^", "h" and "H" skipped; a blank or comma ends; hex digits appended; anything else
    // skipped. Stays at 0xFFFFFFFF instead of overflowing.
    static uint32_t ParseHex(std::string_view text);
    // A blank or comma ends; decimal digits appended; anything else skipped. Stays at
    // 0xFFFFFFFF instead of overflowing.
    static uint32_t ParseDecimal(std::string_view text);
    // The leading integer as atoi reads it (white space, sign, digits); clamped to int.
    // `digits`, when given, tells whether there was any digit.
    static int LeadingInt(std::string_view text, bool* digits = nullptr);
    // The leading real number as strtod reads it in the C locale; 0 when there is none;
    // beyond the float range it becomes an infinity.
    static float LeadingReal(std::string_view text);

protected:
    explicit LogicEngine(const std::vector<LogicArea>& areas);

private:
    // Decoding (LogicDecoder.cpp).
    LogicInstruction Decode(const std::string& line, std::string& messages);
    int ByteOperand(std::string_view operand, std::string& messages) const;
    int WordOperand(std::string_view operand, std::string& messages) const;
    int WordIndex(std::string_view name, std::string& messages) const;

    void Execute(const LogicInstruction& in, int line);
    uint8_t ReadByte(int byteOperand) const;
    void WriteByte(int byteOperand, uint8_t value);

    std::array<uint16_t, WordCount> m_signals{};
    std::array<uint16_t, WordCount> m_previous{};
    std::vector<std::string> m_program;
    std::vector<LogicInstruction> m_code;
    std::vector<std::string> m_messages;  // per-line diagnostics; entry 0 unused
    std::array<LogicCounter, MaxRecords> m_counters{};
    std::array<LogicTimer, MaxRecords> m_timers{};
    std::array<LogicClock, 2> m_clocks{};
    std::vector<LogicArea> m_areas;
    std::vector<int8_t> m_edgeMemory;     // per PTS/NTS line; -1 until its first execution
    struct FlickerSlot
    {
        bool created = false;
        LogicFlicker record;
    };
    std::vector<FlickerSlot> m_flickers;  // per FLK line, in line order
    BoolStack m_stack;
    int m_startLine = 0;
    int m_timerBase = 0;
    int m_counterBase = 0;
    int m_timerCount = 0;
    int m_counterCount = 0;
    int m_clockBit = -1;                  // V0002; -1 when there is no area "V"
    int m_fixedBit = -1;                  // V0000
    uint64_t m_steps = 0;
    std::string m_diagnostics;
};
