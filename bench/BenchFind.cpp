// "Whole File" Find All of a word in a 40 MB backup file, beside `grep -c` of the same word
// on the same file (timed as a subprocess). The goal is at most twice grep's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <wx/filename.h>

#include "BackupDocument.h"
#include "FindEngine.h"
#include "Preferences.h"

namespace
{
// About 1,000,000 lines / 40 MB in 5,000 program sections. "hotspot" stands in 1 line of
// 100, "TRANS" in about 3 of 4.
const std::string& BigFile()
{
    static const std::string text = [] {
        std::string s = "VQ_1234567890 system\r\nSV_1234567890 servo\r\n";
        s.reserve(42u << 20);
        char line[160];
        for (int section = 0; section < 5000; ++section)
        {
            snprintf(line, sizeof line, ".PROGRAM prog%d()\r\n", section);
            s += line;
            for (int i = 0; i < 198; ++i)
            {
                if (i % 100 == 7)
                    snprintf(line, sizeof line, "  CALL hotspot%d ; check the %d-th weld spot\r\n", i, section);
                else if (i % 4 == 0)
                    snprintf(line, sizeof line, "  LMOVE p%d ; approach position %d of the cycle\r\n", i, section);
                else
                    snprintf(line, sizeof line, "  POINT p%d = TRANS(%d.000,%d.500,-12.250,0,90,0)\r\n", i, i, section);
                s += line;
            }
            s += ".END\r\n";
        }
        return s;
    }();
    return text;
}

struct Fixture
{
    wxString dir;
    std::string path;
    BackupDocument doc;
    std::unique_ptr<Preferences> prefs;

    Fixture()
    {
        dir = wxFileName::CreateTempFileName(wxS("roventa-bench-find"));
        wxRemoveFile(dir);
        wxFileName::Mkdir(dir);
        path = (dir + wxS("/big.pg")).utf8_string();
        std::ofstream(path, std::ios::binary) << BigFile();
        const wxString ini = dir + wxS("/initial.ini");
        std::ofstream(ini.utf8_string(), std::ios::binary) << "[ENCODE] 0";
        prefs = std::make_unique<Preferences>(ini);
        std::istringstream in(BigFile());
        doc.Read(in);
    }
    ~Fixture() { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

const char* const kWords[] = {"hotspot", "TRANS"};

// The find dialog lists at most this many hits (wxFindDlg::MaxListedResults) and asks
// for one more to know that there are more.
constexpr std::size_t kListLimit = 20001;

// Search plus the list lines, as "Find All" makes them.
void BM_FindAllWholeFile(benchmark::State& state)
{
    Fixture& f = Shared();
    const char* word = kWords[state.range(0)];
    const FindOptions options{state.range(1) != 0, false};
    std::size_t hits = 0;
    for (auto _ : state)
    {
        const TextMatcher matcher(wxString::FromUTF8(word), options);
        const std::vector<FindResult> results = SearchWholeFile(&f.doc, *f.prefs, matcher, OpenPageText());
        const std::vector<FindAllEntry> lines = BuildFindAllLines(results, *f.prefs, EditorLineText(), kListLimit);
        hits = results.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetLabel(std::string(word) + (options.matchCase ? " case" : " nocase"));
    state.counters["hits"] = static_cast<double>(hits);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(BigFile().size()));
}
BENCHMARK(BM_FindAllWholeFile)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// `grep -c [-i] word file` in a subprocess; the file is in the page cache after the first run.
void BM_GrepCount(benchmark::State& state)
{
    Fixture& f = Shared();
    const char* word = kWords[state.range(0)];
    const bool matchCase = state.range(1) != 0;
    const std::string command =
        std::string("grep -c ") + (matchCase ? "" : "-i ") + word + " '" + f.path + "' > /dev/null";
    for (auto _ : state)
    {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("grep failed");
    }
    state.SetLabel(std::string(word) + (matchCase ? " case" : " nocase"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(BigFile().size()));
}
BENCHMARK(BM_GrepCount)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
}
namespace
{
// The search alone, without the list lines.
void BM_SearchOnly(benchmark::State& state)
{
    Fixture& f = Shared();
    const char* word = kWords[state.range(0)];
    const FindOptions options{state.range(1) != 0, false};
    for (auto _ : state)
    {
        const TextMatcher matcher(wxString::FromUTF8(word), options);
        benchmark::DoNotOptimize(SearchWholeFile(&f.doc, *f.prefs, matcher, OpenPageText()).size());
    }
    state.SetLabel(std::string(word) + (options.matchCase ? " case" : " nocase"));
}
BENCHMARK(BM_SearchOnly)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}
namespace
{
// The list lines alone, for hits found beforehand.
void BM_FindAllLinesOnly(benchmark::State& state)
{
    Fixture& f = Shared();
    const TextMatcher matcher(wxString::FromUTF8(kWords[state.range(0)]), FindOptions{});
    const std::vector<FindResult> results = SearchWholeFile(&f.doc, *f.prefs, matcher, OpenPageText());
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildFindAllLines(results, *f.prefs, EditorLineText(), kListLimit).size());
    state.counters["hits"] = static_cast<double>(results.size());
}
BENCHMARK(BM_FindAllLinesOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}
namespace
{
// The floor of any search over the stored lines: touching every byte of every line once.
void BM_TouchEveryLine(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
    {
        unsigned sum = 0;
        for (const SectionData* section : f.doc.m_sections)
            for (const std::string& line : section->m_lines)
                for (unsigned char c : line)
                    sum += c;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TouchEveryLine)->Unit(benchmark::kMillisecond);
}
namespace
{
// The check that every Find Next and Find All makes before it uses its hits: the
// fingerprint of what a Whole File search reads. Goal: no more than a search for a rare
// word (BM_SearchOnly/0).
void BM_WholeFileStamp(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(WholeFileStamp(&f.doc, OpenPageText()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(BigFile().size()));
}
BENCHMARK(BM_WholeFileStamp)->Unit(benchmark::kMillisecond);
}
