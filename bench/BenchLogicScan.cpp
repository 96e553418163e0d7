// One scan cycle (program pass, timers, change report with names) of generated programs:
// stack-balanced lsqpg() instruction lists of 1k to 50k lines and spg() logic lines of 500
// to 5,000 lines, with about 1% of the inputs changing before each scan.

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "SLogicEngine.h"
#include "ZLogicEngine.h"

namespace {

std::string Hex4(int n)
{
    char text[8];
    // The value is masked to 16 bits and printed as four uppercase hex digits; for example, 300
    // gives "012C".
    std::snprintf(text, sizeof text, "%04X", n & 0xFFFF);
    return text;
}

// Rungs of the kinds a controller program holds; each leaves the stack as it found it.
std::vector<std::string> LsqProgram(int lines)
{
    // A fixed seed makes each size produce the same program on every run, so timings stay
    // comparable.
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto x = [&] { return "&X" + Hex4(pick(2048)); };
    auto m = [&] { return "&M" + Hex4(pick(2048)); };
    auto d = [&] { return "&D" + Hex4(pick(2048)); };
    std::vector<std::string> p{".PROGRAM lsqpg()"};
    // Rungs are appended whole, so the body can overshoot `lines` by up to five; for example, 998
    // body lines plus a six-line rung end at 1,004.
    while (int(p.size()) - 1 < lines) {
        switch (pick(8)) {
        case 0:
        case 1:
            // Cases 0 and 1 share this rung, so it is picked about 2 times in 8.
            p.insert(p.end(), {"LSQ STR," + x(), "LSQ AND," + x(), "LSQ OR," + m(), "LSQ ANDN," + x(),
                               "LSQ OUT,&Y" + Hex4(pick(2048))});
            break;
        case 2:
            p.insert(p.end(), {"LSQ STR," + x(), "LSQ OR," + x(), "LSQ STRN," + m(), "LSQ ORN," + x(),
                               "LSQ ANDS", "LSQ OUT," + m()});
            break;
        case 3:
            // Timer numbers stay within 0 to 255, and counter numbers in case 4 do the same.
            p.insert(p.end(), {"LSQ STR," + x(), "LSQ TMR,&T" + Hex4(pick(256)) + ",1.5"});
            break;
        case 4:
            p.insert(p.end(), {"LSQ STR," + x(), "LSQ STR," + x(), "LSQ STR," + x(),
                               "LSQ CNTH,&C" + Hex4(pick(256)) + ",10"});
            break;
        case 5:
            p.insert(p.end(), {"LSQ CMPGT," + d() + "," + d(), "LSQ OUT," + m()});
            break;
        case 6:
            p.insert(p.end(), {"LSQ STR," + x(), "LSQ WMOV,^H" + Hex4(pick(65536)) + "," + d()});
            break;
        default:
            p.insert(p.end(), {"LSQ STR," + x(), "LSQ PTS", "LSQ SET," + m(), "LSQ STR," + x(),
                               "LSQ RST," + m()});
            break;
        }
    }
    p.push_back(".END");
    return p;
}

std::vector<std::string> SpgProgram(int lines)
{
    std::mt19937 rng(54321);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    // Input numbers run from 1 to 128, the same range that BM_SpgScan flips.
    auto in = [&] { return std::to_string(1 + pick(128)); };
    std::vector<std::string> p{".PROGRAM spg()"};
    // Each case adds exactly one line, so the body ends with exactly `lines` lines.
    while (int(p.size()) - 1 < lines) {
        switch (pick(4)) {
        case 0:
            p.push_back("STIM " + std::to_string(2601 + pick(100)) + " = " + in() + " AND -" + in() + " , 1.5");
            break;
        case 1:
            p.push_back("SCNT " + std::to_string(2701 + pick(100)) + " = " + in() + " , " + in() + " , " + in() +
                        " , 10");
            break;
        default:
            // Outputs fall in 1001 to 1128, and the trailing term falls in 2301 to 2600.
            p.push_back("SOUT " + std::to_string(1001 + pick(128)) + " = ( " + in() + " OR " + in() + " ) AND NOT ( " +
                        in() + " OR -" + in() + " ) OR " + std::to_string(2301 + pick(300)));
            break;
        }
    }
    p.push_back(".END");
    return p;
}

class CountingSink : public SignalChangeSink
{
public:
    // Summing name lengths and values keeps each report's work observable; the total is passed to
    // DoNotOptimize after the loop.
    void OnSignalChanged(const std::string& name, int value) override { m_count += name.size() + value; }
    size_t m_count = 0;
};

// Scans with `changes` of the inputs first..first+inputs-1 flipped before each scan.
void RunScans(benchmark::State& state, LogicEngine& engine, int firstInput, int inputs)
{
    std::mt19937 rng(7);
    // One percent of the range, at least one: 2048 inputs give 20 flips, and 128 inputs give 1.
    const int changes = std::max(1, inputs / 100);
    CountingSink sink;
    engine.Step(&sink);  // the first scan reports everything; measure the steady state
    for (auto _ : state) {
        // Flips happen outside the timing. The same bit can be drawn twice in one round, which
        // flips it back.
        state.PauseTiming();
        for (int i = 0; i < changes; ++i) {
            const int bit = firstInput + int(rng() % unsigned(inputs));
            engine.SetBit(bit, !engine.GetBit(bit));
        }
        state.ResumeTiming();
        engine.Step(&sink);
        // Diagnostics are drained on every scan and timed with it, so they do not pile up across
        // iterations.
        engine.TakeDiagnostics();
    }
    benchmark::DoNotOptimize(sink.m_count);
    state.counters["lines"] = double(engine.Program().size());
    // Items are counted as iterations times the loaded program size, giving a rate in lines per
    // second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(engine.Program().size()));
}

void BM_LsqScan(benchmark::State& state)
{
    ZLogicEngine engine;
    std::ostringstream messages;
    engine.LoadSection(LsqProgram(int(state.range(0))), messages);
    // Inputs 0 to 2047 match the &X operands that LsqProgram draws with pick(2048).
    RunScans(state, engine, 0, 2048);
}
BENCHMARK(BM_LsqScan)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_SpgScan(benchmark::State& state)
{
    SLogicEngine engine;
    std::ostringstream messages;
    engine.LoadSection(SpgProgram(int(state.range(0))), messages);
    RunScans(state, engine, 1, 128);
}
BENCHMARK(BM_SpgScan)->Arg(500)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Loading: decoding (lsqpg) and compiling (spg) once per simulation start.
void BM_LsqLoad(benchmark::State& state)
{
    // The program is generated once. Each iteration builds a fresh engine and loads it, while all
    // iterations share one messages stream.
    const auto program = LsqProgram(int(state.range(0)));
    std::ostringstream messages;
    for (auto _ : state) {
        ZLogicEngine engine;
        engine.LoadSection(program, messages);
        benchmark::DoNotOptimize(engine.Program().data());
    }
}
BENCHMARK(BM_LsqLoad)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SpgLoad(benchmark::State& state)
{
    const auto program = SpgProgram(int(state.range(0)));
    std::ostringstream messages;
    for (auto _ : state) {
        SLogicEngine engine;
        engine.LoadSection(program, messages);
        benchmark::DoNotOptimize(engine.Program().data());
    }
}
BENCHMARK(BM_SpgLoad)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
