// Malformed programs, values at their limits and program loading. The malformed table is
// also what the AddressSanitizer and UBSan build runs: nothing here may read or write
// outside the table or the records, or overflow.

#include <climits>
#include <cstdint>
#include <sstream>

#include <gtest/gtest.h>

#include "logic/SLogicEngine.h"
#include "logic/ZLogicEngine.h"

namespace {

// Runs the malformed-program table, block operations at the end of the word table, counters,
// timers and clocks at their numeric limits, timer preset rounding, repeated diagnostics and
// program loading against both engines. Each table entry says which engine it targets and gives
// the exact text TakeDiagnostics must return after every scan of that line. MakeEngine builds a
// fresh engine of either kind behind the shared LogicEngine interface. Quiet gives Step a change
// sink to call. Most tests follow the same order: load lines, set signals or records, step, then
// read signals, words or diagnostics.
struct MalformedLine
{
    bool z;                   // the engine it is written for
    std::string line;
    std::string diagnostics;  // what each scan of it writes
};

// 200 digits is more than any standard integer type holds, so the entries using it check that
// signal numbers and presets this long are rejected or clamped rather than overflowing.
const std::string kBigDigits(200, '9');

const std::vector<MalformedLine>& MalformedLines()
{
    // A function-local static, so the table is built once and shared by both tests that read it.
    // An empty expected string means the line must run without any diagnostic, even where its
    // operand is plainly missing, as in "LSQ STR,". The entry built with an explicit length of 13
    // keeps the bytes after its embedded zero byte in the line.
    static const std::vector<MalformedLine> lines = {
        {true, "", "Unsupported Instruction: \n"},
        {true, "LSQ", "Unsupported Instruction: LSQ\n"},
        {true, "LSQ str,&X0001", "Unsupported Instruction: LSQ str,&X0001\n"},
        {true, "lsq STR,&X0001", "Unsupported Instruction: lsq STR,&X0001\n"},
        {true, "LSQ STR,", ""},
        {true, "LSQ STR,&", "Invalid Signal Number: \n"},
        {true, "LSQ OUT", ""},
        {true, "LSQ OUT,&X" + kBigDigits, "Invalid Signal Number: X" + kBigDigits + "\n"},
        {true, "LSQ STR,&" + kBigDigits, "Invalid Signal Number: " + kBigDigits + "\n"},
        {true, std::string("LSQ STR,&X\0\xff" "1", 13), ""},
        {true, "LSQ TMR,&T0001", ""},
        {true, "LSQ TMR,&T0001,1e999", ""},
        {true, "LSQ TMR,&T0001,-1e999", ""},
        {true, "LSQ TMRS,&T00FF,nan", ""},
        {true, "LSQ TMR,&T0100,1", "Invalid Signal Number: T0100\n"},
        {true, "LSQ TMR,&T0001,&", ""},
        {true, "LSQ CNTH,&C00FF," + kBigDigits, ""},
        {true, "LSQ CNTH,&C00FF,&D07FF", ""},
        {true, "LSQ CNTH,&V0000,1", ""},
        {true, "LSQ WBMOV,&D07FF,&D07FE,99", ""},
        {true, "LSQ WBMOV,&D07FE,&D07FF,99", ""},
        {true, "LSQ WBMOV,&QQQQQQ,&D07FF,99", "Invalid Signal Number: QQQQQQ\n"},
        {true, "LSQ WUP,&V00FF,99", ""},
        {true, "LSQ WDOWN,&V00F0,99", ""},
        {true, "LSQ WUP,&D0001,", ""},
        {true, "LSQ WDOWN,&D0001,-9", ""},
        {true, "LSQ WBRST,&V00FF,&D07FF", ""},
        {true, "LSQ WBSRL,&D0001,-5", ""},
        {true, "LSQ WBSRL,&D0001,99", ""},
        {true, "LSQ MOV,^HFFFFFFFFFFFF,&D0001L", ""},
        {true, "LSQ MOV,", ""},
        {true, "LSQ WMOVR,99999999,&D0001", ""},
        {true, "LSQ MOVE,&X0010,&Y", ""},
        {true, "LSQ CMPEQ,&", ""},
        {true, "LSQ CMPEQ,&&", "Invalid Signal Number: &\nInvalid Signal Number: \n"},
        {true, "LSQ WBCD,&V00FF,&V00FF", ""},
        {true, "LSQ USC,3,005,005", ""},
        {true, "LSQ USC,1", ""},
        {true, "LSQ USC,", ""},
        {true, "LSQ USC,2,999,999", ""},
        {true, "LSQ FLK,", ""},
        {true, "LSQ FLK,1e30", ""},
        {true, "LSQ FLK,-1", ""},
        {true, "LSQ FLK,nan", ""},
        {true, "LSQ PTS", ""},
        {true, "LSQ NTS", ""},
        {true, "LSQ START", ""},
        {false, "LSQ OUT,&-5", "Invalid Signal Number: -5\n"},
        {false, "LSQ OUT,&40192", "Invalid Signal Number: 40192\n"},
        {false, "LSQ STR,&X0001", "Invalid Signal Number: X0001\n"},
        {false, "LSQ TMR,&2600,1", ""},
        {false, "LSQ TMR,&2801,1", ""},
        {false, "LSQ CNTH,&2801,5", ""},
        {false, "LSQ WBMOV,&40190,&40180,99", ""},
        {false, "LSQ WUP,&40191,99", ""},
        {false, "LSQ WBRST,&40191,&40176", ""},
        {false, "LSQ USC,1,000,001", ""},
        {false, "LSQ FLK,0.1", ""},
    };
    return lines;
}

// True selects ZLogicEngine and false SLogicEngine, so a table entry's flag picks the engine whose
// syntax it was written for.
std::unique_ptr<LogicEngine> MakeEngine(bool z)
{
    if (z)
        return std::make_unique<ZLogicEngine>();
    return std::make_unique<SLogicEngine>();
}

// Step needs a sink to report signal changes to. This one counts the reports, and the count is not
// read by these tests.
class Quiet : public SignalChangeSink
{
public:
    void OnSignalChanged(const std::string&, int) override { ++m_count; }
    int m_count = 0;
};

TEST(LogicMalformed, EachLineAloneWritesItsDiagnosticsAndStaysInBounds)
{
    for (const MalformedLine& m : MalformedLines()) {
        auto e = MakeEngine(m.z);
        // Every word set, so that reads past the end would be caught and writes show.
        for (int w = 0; w < LogicEngine::WordCount; ++w)
            e->SetWordAt(w, 0xFFFF);
        // The malformed line comes fourth, after three FST lines, so it is not the first line of
        // the program.
        e->LoadInstructions({"LSQ FST", "LSQ FST", "LSQ FST", m.line});
        Quiet sink;
        for (int scan = 0; scan < 3; ++scan) {
            e->Step(&sink);
            // TakeDiagnostics empties the buffer, so an entry with text must report it again on
            // each of the three scans, not only the first.
            EXPECT_EQ(e->TakeDiagnostics(), m.diagnostics) << "line: " << m.line;
        }
    }
}

// Every table line, each after an FST, goes into one program for each engine, so each engine also
// parses the other engine's syntax. After 20 scans with diagnostics drained, the test only checks
// that scans were counted. The point is that the run finishes cleanly under the sanitizers.
TEST(LogicMalformed, EveryLineInEveryEngineTogether)
{
    for (bool z : {true, false}) {
        auto e = MakeEngine(z);
        std::vector<std::string> program;
        for (const MalformedLine& m : MalformedLines()) {
            program.push_back("LSQ FST");
            program.push_back(m.line);
        }
        e->LoadInstructions(program);
        e->SetWord("D07FF", 0xFFFF);
        Quiet sink;
        for (int scan = 0; scan < 20; ++scan) {
            e->Step(&sink);
            e->TakeDiagnostics();
        }
        EXPECT_GT(e->StepCount(), 0u);
    }
}

TEST(LogicMalformed, BlocksStopAtTheEndOfTheTable)
{
    ZLogicEngine z;
    z.SetWordAt(LogicEngine::WordCount - 2, 0x1111);
    z.SetWordAt(LogicEngine::WordCount - 1, 0x2222);
    z.LoadInstructions({"LSQ FST", "LSQ WUP,&V00F0,99"});  // V00F0: the last word
    // WUP with a count of 99, starting at the last word: only that word changes, here to 0, and
    // the word before keeps 0x1111. The shift is cut at the table end.
    z.Step(nullptr);
    EXPECT_EQ(z.GetWordAt(LogicEngine::WordCount - 1), 0);
    EXPECT_EQ(z.GetWordAt(LogicEngine::WordCount - 2), 0x1111);

    z.SetWordAt(LogicEngine::WordCount - 1, 0x3333);
    z.LoadInstructions({"LSQ FST", "LSQ WBMOV,&V00E0,&V00F0,99"});
    z.Step(nullptr);
    // WBMOV of 99 words from V00E0 to V00F0: the last word receives 0x1111, the value of the word
    // before it, and the copy stops there.
    EXPECT_EQ(z.GetWordAt(LogicEngine::WordCount - 1), 0x1111);

    // The bit of WBRST beyond the table: nothing happens.
    z.SetWordAt(LogicEngine::WordCount - 1, 0xFFFF);
    z.SetWord("D0001", 0x0001);
    z.LoadInstructions({"LSQ FST", "LSQ WBRST,&V00FF,&D0001"});
    z.Step(nullptr);
    EXPECT_EQ(z.GetWordAt(LogicEngine::WordCount - 1), 0xFFFF);
}

TEST(LogicLimits, CountsAndClocksSaturate)
{
    ZLogicEngine z;
    z.LoadInstructions({"LSQ STR,&X0001", "LSQ STR,&X0000", "LSQ STR,&X0000",
                        "LSQ CNTH,&C0001,99999999999999"});
    // The count starts one below the maximum, so the first pulse reaches UINT32_MAX and the next
    // two must leave it there instead of wrapping to 0.
    z.Counter(1).count = UINT32_MAX - 1;
    // Each pulse is one scan with X0001 on and one with it off, so every pair of scans gives one
    // rising edge.
    for (int pulse = 0; pulse < 3; ++pulse) {
        z.SetSignal("X0001", 1);
        z.Step(nullptr);
        z.SetSignal("X0001", 0);
        z.Step(nullptr);
    }
    EXPECT_EQ(z.Counter(1).count, UINT32_MAX);
    // The 14-digit preset does not fit in 32 bits and is clamped to UINT32_MAX.
    EXPECT_EQ(z.Counter(1).preset, UINT32_MAX);
    EXPECT_EQ(z.GetSignal("C0001"), 1);

    z.LoadInstructions({"LSQ FST", "LSQ TMR,&T0002,1e30", "LSQ FLK,1e30"});
    z.Step(nullptr);
    // Elapsed time is placed 50 below the maximum and the clock counter one below INT_MAX. Three
    // more scans must leave both at their maximum, with T0002 and V0002 still off.
    z.Timer(2).elapsed = UINT32_MAX - 50;
    z.Clock(0).counter = INT_MAX - 1;
    for (int scan = 0; scan < 3; ++scan)
        z.Step(nullptr);
    EXPECT_EQ(z.Timer(2).elapsed, UINT32_MAX);
    EXPECT_EQ(z.GetSignal("T0002"), 0);
    EXPECT_EQ(z.Clock(0).counter, INT_MAX);
    EXPECT_EQ(z.GetSignal("V0002"), 0);
}

TEST(LogicLimits, TimerPresetsCountInWholeScans)
{
    // 0.1 s and 1.1 s as single-precision presets still mean 1 and 11 scans.
    ZLogicEngine z;
    z.LoadInstructions({"LSQ FST", "LSQ TMR,&T0000,0.1", "LSQ FST", "LSQ TMR,&T0001,1.1"});
    z.Step(nullptr);  // the first enabled update only starts them
    z.Step(nullptr);
    EXPECT_EQ(z.GetSignal("T0000"), 1);
    // T0001 stays off for the ten scans checked here and is on after them. Counting from scan 2,
    // where T0000 already fires after 1 scan, it has run 11 scans in all.
    for (int scan = 0; scan < 10; ++scan) {
        EXPECT_EQ(z.GetSignal("T0001"), 0);
        z.Step(nullptr);
    }
    EXPECT_EQ(z.GetSignal("T0001"), 1);
}

TEST(LogicDiagnostics, UnsupportedLinesAreReportedInEveryScanThatRunsThem)
{
    ZLogicEngine z;
    z.LoadInstructions({"LSQ bogus", "LSQ FST", "LSQ START", "LSQ xyz"});
    // The first scan runs every line, so both unsupported lines are reported. START, at index 2,
    // then sets the start line to 3, the line after it.
    z.Step(nullptr);
    EXPECT_EQ(z.TakeDiagnostics(), "Unsupported Instruction: LSQ bogus\nUnsupported Instruction: LSQ xyz\n");
    z.Step(nullptr);
    EXPECT_EQ(z.TakeDiagnostics(), "Unsupported Instruction: LSQ xyz\n");
    EXPECT_EQ(z.StartLine(), 3);
}

TEST(LogicLoading, ZLogicTakesTheLinesBetweenKeywordAndEnd)
{
    ZLogicEngine z;
    std::ostringstream messages;
    // The ".PROGRAM" header and ".END" are dropped, and only the lines between them become the
    // program.
    z.LoadSection({".PROGRAM lsqpg()", "LSQ STR,&X0001", "LSQ OUT,&Y0001", ".END"}, messages);
    EXPECT_EQ(z.Program(), (std::vector<std::string>{"LSQ STR,&X0001", "LSQ OUT,&Y0001"}));
    // A section that the file ended before its ".END" keeps its last line.
    z.LoadSection({".PROGRAM lsqpg()", "LSQ STR,&X0001", "LSQ OUT,&Y0001"}, messages);
    EXPECT_EQ(z.Program(), (std::vector<std::string>{"LSQ STR,&X0001", "LSQ OUT,&Y0001"}));
    // A header alone or an empty section gives an empty program. None of these loads writes a
    // message.
    z.LoadSection({".PROGRAM lsqpg()"}, messages);
    EXPECT_TRUE(z.Program().empty());
    z.LoadSection({}, messages);
    EXPECT_TRUE(z.Program().empty());
    EXPECT_EQ(messages.str(), "");
}

TEST(LogicLoading, SLogicCompilesEachLineAndReportsLinesThatDoNotCompile)
{
    SLogicEngine s;
    std::ostringstream messages;
    s.LoadSection({".PROGRAM spg()", ".END"}, messages);
    EXPECT_TRUE(s.Program().empty());

    s.LoadSection({".PROGRAM spg()", "SCNT 2701 = 10 , 11 , 12 , 5", "STIM 2601 = 1", "; a comment",
                   "SOUT 1001 = 1", ".END"},
                  messages);
    EXPECT_EQ(s.Program(), (std::vector<std::string>{"LSQ STR,&10", "LSQ OR,&11", "LSQ STR,&11",
                                                      "LSQ STR,&12", "LSQ CNTH,&2701,5",
                                                      "LSQ STR,&1", "LSQ OUT,&1001"}));
    EXPECT_EQ(messages.str(), "Invalid STMR Syntax at line: 2\n");
}

TEST(LogicLoading, ReloadingStartsAFreshProgramButKeepsTheSignals)
{
    ZLogicEngine z;
    z.LoadInstructions({"LSQ FST", "LSQ OUT,&M0001", "LSQ FST", "LSQ START", "LSQ STR,&X0001", "LSQ PTS",
                        "LSQ OUT,&Y0001"});
    z.SetSignal("X0001", 1);
    // In this first scan the M0001 output runs and Y0001 follows the rising edge of X0001. START
    // at index 3 sets the start line to 4.
    z.Step(nullptr);
    EXPECT_EQ(z.StartLine(), 4);
    EXPECT_EQ(z.GetSignal("Y0001"), 1);

    // Loading a new program resets the start line to 0 and the edge memory, while the signal
    // values stay, M0001 included.
    z.LoadInstructions({"LSQ STR,&X0001", "LSQ PTS", "LSQ OUT,&Y0002"});
    EXPECT_EQ(z.StartLine(), 0);
    z.Step(nullptr);
    EXPECT_EQ(z.GetSignal("Y0002"), 1);  // a fresh edge memory sees the rising edge again
    EXPECT_EQ(z.GetSignal("M0001"), 1);

    // Reset does the opposite: it clears the signals and keeps the loaded program.
    z.Reset();
    EXPECT_EQ(z.GetSignal("M0001"), 0);
    EXPECT_EQ(z.Program().size(), 3u);
}

} // namespace
