/*
 * Implements the table side of the logic engine: construction from the area list, program loading,
 * the scan step with its change reports, signal access by name or operand, and the text helpers
 * used to read instruction operands. LoadInstructions decodes each line once and keeps that line's
 * diagnostics aside. Each Step then runs Scan over the decoded code, then UpdateTimers, then
 * ReportChanges, in that order. Diagnostics from scans and from by-name access collect in
 * m_diagnostics until TakeDiagnostics hands them out. Instructions, record updates and the
 * external Set calls all write the one signal table that ReportChanges compares against its last
 * report.
 */
#include "LogicEngine.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

LogicEngine::LogicEngine(const std::vector<LogicArea>& areas)
    : m_areas(areas)
{
    // A missing area gives base 0 and count 0, so UpdateTimers then writes no timer or counter
    // bits at all.
    m_timerBase = AreaBase('T');
    m_counterBase = AreaBase('C');
    // The clamp keeps the record loops inside the MaxRecords-entry arrays, and a negative size
    // counts as 0.
    m_timerCount = std::clamp(AreaSize('T'), 0, MaxRecords);
    m_counterCount = std::clamp(AreaSize('C'), 0, MaxRecords);
    // The fixed and clock bits need at least four bits of area V: base and base + 1 for the fixed
    // 1 and 0, base + 2 and base + 3 for the two clocks. Otherwise both stay -1 and UpdateTimers
    // returns before touching them.
    if (AreaSize('V') > 3) {
        m_fixedBit = AreaBase('V');
        m_clockBit = AreaBase('V') + 2;
    }
    // A freshly built engine gets the same all-zero table and records that a later Reset gives.
    Reset();
}

LogicEngine::~LogicEngine() = default;

int LogicEngine::NameToIndex(std::string_view name, std::string& messages) const
{
    const int index = ResolveName(name);
    if (index < 0) {
        messages += "Invalid Signal Number: ";
        messages += name;
        messages += '\n';
    }
    return index;
}

int LogicEngine::AreaBase(char letter) const
{
    // When the list holds the same letter twice, the first area wins.
    for (const LogicArea& area : m_areas)
        if (area.letter == letter)
            return area.base;
    return 0;
}

int LogicEngine::AreaSize(char letter) const
{
    for (const LogicArea& area : m_areas)
        if (area.letter == letter)
            return area.size;
    return 0;
}

std::vector<std::string> LogicEngine::BodyLines(const std::vector<std::string>& sectionLines)
{
    // With fewer than two lines there is only a keyword line. For example, {"KEY", "A", ".END"}
    // gives {"A"}, {"KEY", "A"} gives {"A"}, and {"KEY", ".END"} gives nothing.
    if (sectionLines.size() < 2)
        return {};
    auto end = sectionLines.end();
    // The test is a prefix test, so any last line that begins with ".END" is dropped.
    if (StartsWith(sectionLines.back(), ".END"))
        --end;
    return std::vector<std::string>(sectionLines.begin() + 1, end);
}

void LogicEngine::LoadInstructions(std::vector<std::string> lines)
{
    m_program = std::move(lines);
    m_code.clear();
    m_code.reserve(m_program.size());
    // Entry 0 stays empty so that a message index of 0 can mean that a line has no diagnostics.
    m_messages.assign(1, std::string());
    // Edge memories and flicker slots belong to the old program's lines, so they are emptied
    // before the new lines are decoded.
    m_edgeMemory.clear();
    m_flickers.clear();
    std::string messages;
    for (const std::string& line : m_program) {
        messages.clear();
        // messages is cleared for each line, so each stored entry holds exactly that line's
        // diagnostics. Scan replays the entry every time the line runs, not only now.
        LogicInstruction in = Decode(line, messages);
        if (!messages.empty()) {
            in.message = uint32_t(m_messages.size());
            m_messages.push_back(messages);
        }
        m_code.push_back(in);
    }
    // A new program runs from its first line until a START instruction moves m_startLine.
    m_stack.Clear();
    m_startLine = 0;
}

void LogicEngine::Reset()
{
    // m_previous is zeroed together with the signals, so the next ReportChanges sees no difference
    // for bits cleared here and does not report them.
    m_signals.fill(0);
    m_previous.fill(0);
    m_counters.fill(LogicCounter());
    m_timers.fill(LogicTimer());
    m_clocks.fill(LogicClock());
}

void LogicEngine::Step(SignalChangeSink* sink)
{
    // UpdateTimers runs after the scan, so record results reach the program on the next scan.
    // ReportChanges comes last and sees both the scan's writes and the record bits.
    Scan();
    UpdateTimers();
    ReportChanges(sink);
    ++m_steps;
}

void LogicEngine::Scan()
{
    m_stack.Clear();
    const int count = int(m_code.size());
    for (int i = m_startLine; i < count; ++i) {
        const LogicInstruction& in = m_code[i];
        // A line's diagnostics are appended before its effect each time it runs, so such a line
        // repeats its message on every scan.
        if (in.message)
            m_diagnostics += m_messages[in.message];
        Execute(in, i);
    }
}

void LogicEngine::ReportChanges(SignalChangeSink* sink)
{
    for (int w = 0; w < WordCount; ++w) {
        const uint16_t now = m_signals[w];
        // The XOR leaves a 1 for each bit that changed, and unchanged words are skipped.
        const uint16_t diff = uint16_t(now ^ m_previous[w]);
        if (diff == 0)
            continue;
        // The word counts as reported even without a sink, so changes made during a step with a
        // null sink are never reported later.
        m_previous[w] = now;
        if (!sink)
            continue;
        for (int b = 0; b < 16; ++b)
            if ((diff >> b) & 1)
                sink->OnSignalChanged(IndexToName(w * 16 + b), (now >> b) & 1);
    }
}

std::string LogicEngine::TakeDiagnostics()
{
    std::string out;
    out.swap(m_diagnostics);
    return out;
}

int LogicEngine::GetSignal(std::string_view name)
{
    // An invalid name resolves to -1, which GetBit reads as 0.
    return GetBit(NameToIndex(name, m_diagnostics));
}

void LogicEngine::SetSignal(std::string_view name, int value)
{
    SetBit(NameToIndex(name, m_diagnostics), value);
}

uint8_t LogicEngine::GetByte(std::string_view operand)
{
    return ReadByte(ByteOperand(operand, m_diagnostics));
}

void LogicEngine::SetByte(std::string_view operand, uint8_t value)
{
    WriteByte(ByteOperand(operand, m_diagnostics), value);
}

uint16_t LogicEngine::GetWord(std::string_view operand)
{
    return GetWordAt(WordOperand(operand, m_diagnostics));
}

void LogicEngine::SetWord(std::string_view operand, uint16_t value)
{
    SetWordAt(WordOperand(operand, m_diagnostics), value);
}

uint8_t LogicEngine::ReadByte(int byteOperand) const
{
    // A negative operand stands for an operand that names no signal.
    if (byteOperand < 0)
        return 0;
    // A byte operand is word * 2, plus 1 for the high byte. For example, 7 reads the high byte of
    // word 3.
    const uint16_t word = GetWordAt(byteOperand >> 1);
    return uint8_t((byteOperand & 1) ? word >> 8 : word & 0xFF);
}

void LogicEngine::WriteByte(int byteOperand, uint8_t value)
{
    if (byteOperand < 0)
        return;
    const int word = byteOperand >> 1;
    const uint16_t old = GetWordAt(word);
    // Only the addressed half changes: writing 0xAB to operand 7 while word 3 holds 0x1234 leaves
    // 0xAB34.
    SetWordAt(word, (byteOperand & 1) ? uint16_t((old & 0x00FF) | (value << 8))
                                      : uint16_t((old & 0xFF00) | value));
}

// ---------------------------------------------------------------------------------------
// Text helpers

bool LogicEngine::StartsWith(std::string_view line, std::string_view prefix)
{
    return line.size() >= prefix.size() && line.compare(0, prefix.size(), prefix) == 0;
}

uint32_t LogicEngine::ParseHex(std::string_view text)
{
    uint64_t value = 0;
    for (char ch : text) {
        // For example, "^1Fh,2" skips "^", reads 1 and F, skips "h" and stops at the comma, giving
        // 0x1F.
        if (ch == ' ' || ch == ',')
            break;
        int digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            continue;  // "^", "h", "H" and anything else are skipped
        // The 64-bit accumulator never exceeds 0xFFFFFFFF * 16 + 15 before the clamp, so it cannot
        // wrap.
        value = std::min<uint64_t>(value * 16 + digit, UINT32_MAX);
    }
    return uint32_t(value);
}

uint32_t LogicEngine::ParseDecimal(std::string_view text)
{
    uint64_t value = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == ',')
            break;
        // Non-digits inside the number are skipped rather than ending it: "12a3" gives 123.
        if (ch >= '0' && ch <= '9')
            value = std::min<uint64_t>(value * 10 + (ch - '0'), UINT32_MAX);
    }
    return uint32_t(value);
}

int LogicEngine::LeadingInt(std::string_view text, bool* digits)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    if (digits)
        *digits = i < text.size() && text[i] >= '0' && text[i] <= '9';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(INT_MAX) + 1);
    if (negative)
        return int(-value);
    return int(std::min<int64_t>(value, INT_MAX));
}

float LogicEngine::LeadingReal(std::string_view text)
{
    const std::string copy(text);  // strtod needs a terminated string
    const double value = std::strtod(copy.c_str(), nullptr);
    // A NaN is tested first because every comparison with it is false.
    if (std::isnan(value))
        return NAN;
    // A double beyond the float range becomes an infinity of the same sign instead of being
    // converted.
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return float(value);
}
