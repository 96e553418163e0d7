// Reading and writing a large backup file, section lookups by title and writing a large
// signal-comment section. Read+write is reported beside a plain byte copy of the same data.
#include <benchmark/benchmark.h>

#include <cstring>
#include <sstream>
#include <sys/resource.h>

#include "BackupDocument.h"

namespace
{
// About 1,000,000 lines / 40 MB in 5,000 sections of every kind.
const std::string& BigFile()
{
    static const std::string text = [] {
        static const char* keywords[] = {
            ".PROGRAM prog%d()", ".TRANS", ".JOINTS", ".REALS", ".STRINGS", ".INTEGER", ".AUXDATA",
            ".SYSDATA", ".ROBOTDATA", ".ZLOGIC_DATA", ".INTER_PANEL_P", ".AWDATA", ".STORAGE",
            ".CBSDATA", ".ERRLOG", ".CONDITION", ".OPE_INFO", ".SIG_COMMENT", ".MYDATA%d"};
        std::string s = "VQ_1234567890 system\r\nSV_1234567890 servo\r\n";
        s.reserve(42u << 20);
        char line[128];
        for (int section = 0; section < 5000; ++section)
        {
            snprintf(line, sizeof line, keywords[section % 19], section);
            s += line;
            s += "\r\n";
            const bool sig = std::strcmp(keywords[section % 19], ".SIG_COMMENT") == 0;
            for (int i = 0; i < 198; ++i)
            {
                if (sig)
                    snprintf(line, sizeof line, "X%d   \"comment number %d of the section\"", i, i);
                else
                    snprintf(line, sizeof line, "  POINT p%d = TRANS(%d.000,%d.500,-12.250,0,90,0)", i, i, section);
                s += line;
                s += "\r\n";
            }
            s += ".END\r\n";
        }
        return s;
    }();
    return text;
}

void BM_PlainCopy(benchmark::State& state)
{
    const std::string& text = BigFile();
    for (auto _ : state)
    {
        std::istringstream in(text);
        std::ostringstream out;
        out << in.rdbuf();
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

void BM_ReadWrite(benchmark::State& state)
{
    const std::string& text = BigFile();
    for (auto _ : state)
    {
        BackupDocument doc;
        std::istringstream in(text);
        doc.Read(in);
        std::ostringstream out;
        doc.Write(out);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadWrite)->Unit(benchmark::kMillisecond);

// Peak memory of holding the read document, against the file's size. Runs first in its
// own process when asked: --benchmark_filter=BM_PeakMemory
void BM_PeakMemory(benchmark::State& state)
{
    const std::string& text = BigFile();
    for (auto _ : state)
    {
        std::istringstream in(text);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        BackupDocument doc;
        doc.Read(in);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        state.counters["doc_MB"] = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024.0;
        state.counters["file_MB"] = static_cast<double>(text.size()) / (1 << 20);
    }
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FindSectionByTitle(benchmark::State& state)
{
    BackupDocument doc;
    std::istringstream in(BigFile());
    doc.Read(in);
    for (auto _ : state)
    {
        for (int i = 0; i < 1000; ++i)
        {
            const int n = (i * 37) % 5000;
            const wxString title = n % 19 == 0 ? wxString::Format(wxS(".PROGRAM prog%d()"), n)
                                               : wxString(wxS(".MYDATA4997"));
            benchmark::DoNotOptimize(doc.FindSectionByTitle(title, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FindSectionByTitle)->Unit(benchmark::kMillisecond);

void BM_WriteSigComments(benchmark::State& state)
{
    SigCommentData section;
    section.m_lines.push_back(".SIG_COMMENT");
    section.m_lines.push_back("CLEAR_COMMENT");
    const char* areas = "XYMKTCDV";
    for (int i = 0; i < 20000; ++i)
        section.m_lines.push_back(std::string(1, areas[i % 8]) + std::to_string(i) + "   \"signal comment\"");
    section.m_lines.push_back(".END");
    for (auto _ : state)
    {
        SigCommentData copy(section);
        std::ostringstream out;
        copy.Write(out);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_WriteSigComments)->Unit(benchmark::kMillisecond);
}
