// Reading and writing a large backup file, section lookups by title and writing a large
// signal-comment section. Read+write of the file is reported beside `cat` of the same file
// in the same run, and the peak memory beside the file's size.
#include <benchmark/benchmark.h>

#include "BenchMemory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <unistd.h>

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

// The generated file on disk, written once; removed when the program ends.
const std::string& BigFilePath()
{
    static const std::string path = [] {
        char name[] = "/tmp/roventa-bench-XXXXXX";
        const int fd = mkstemp(name);
        const std::string& text = BigFile();
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            std::abort();
        close(fd);
        static const std::string kept = name;
        std::atexit([] {
            std::remove(kept.c_str());
            std::remove((kept + ".out").c_str());
        });
        return kept;
    }();
    return path;
}

// `cat` of the file into another file: the floor of reading and writing these bytes.
double CatMilliseconds()
{
    const std::string command = "cat '" + BigFilePath() + "' > '" + BigFilePath() + ".out'";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        std::abort();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Reads the file into a document and writes it to another file, as Open and Save do.
void ReadWriteFile(const std::string& path)
{
    BackupDocument doc;
    std::ifstream in(path, std::ios::binary);
    doc.Read(in);
    std::ofstream out(path + ".out", std::ios::binary | std::ios::trunc);
    doc.Write(out);
}

void BM_CatFile(benchmark::State& state)
{
    BigFilePath();
    for (auto _ : state)
    {
        const double ms = CatMilliseconds();
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(BigFile().size()));
}
BENCHMARK(BM_CatFile)->UseManualTime()->Unit(benchmark::kMillisecond);

// Goal: at most 6 times `cat` of the same file (counter x_cat: the best of each, taken in
// turns within this run).
void BM_ReadWriteFile(benchmark::State& state)
{
    const std::string& path = BigFilePath();
    double bestCat = 1e9;
    double bestDoc = 1e9;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        ReadWriteFile(path);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        bestDoc = std::min(bestDoc, ms);
        state.PauseTiming();
        bestCat = std::min(bestCat, CatMilliseconds());
        state.ResumeTiming();
    }
    state.counters["cat_ms"] = bestCat;
    state.counters["x_cat"] = bestDoc / bestCat;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(BigFile().size()));
}
BENCHMARK(BM_ReadWriteFile)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

// The same through memory streams, beside a plain copy of the bytes between two of them.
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

// Goal: the memory that reading the file into a document and writing it out again takes
// at its peak is at most 2.5 times the file (counter x_file). The peak is the process's
// high-water mark, reset just before (Linux: "5" into /proc/self/clear_refs).
void BM_PeakMemory(benchmark::State& state)
{
    const std::string& path = BigFilePath();
    for (auto _ : state)
    {
        // Memory that earlier benchmarks freed goes back to the system first, so that the
        // document's own memory shows in the high-water mark.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = benchkit::StatusKb("VmRSS");
        ReadWriteFile(path);
        const long peak = benchkit::StatusKb("VmHWM");
        const double file = static_cast<double>(BigFile().size()) / 1024.0;
        state.counters["peak_MB"] = static_cast<double>(peak - before) / 1024.0;
        state.counters["file_MB"] = file / 1024.0;
        state.counters["x_file"] = static_cast<double>(peak - before) / file;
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
