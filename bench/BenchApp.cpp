// The main window opening a large backup file: reading, hashing and building the tree,
// and the file watch's checksum of the same file. Needs a display: run under xvfb-run
// (xvfb-run -a build/bench/bench_app).
#include <benchmark/benchmark.h>

#include "BenchToolkit.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>

#include "BackupDocument.h"
#include "MainFrame.h"
#include "Preferences.h"
#include "UserPrompt.h"

namespace
{
// Set once in main and checked at the top of every benchmark, so that no benchmark touches
// g_frame, which stays null when there is no display.
bool g_haveDisplay = false;
MainFrame* g_frame = nullptr;
wxString g_file;

// About 1,000,000 lines / 40 MB in 5,000 sections: every other one a program, the rest
// of every other kind.
std::string BigFile()
{
    // The 18 non-program kinds; entries with %d take the section number from snprintf, and the
    // others ignore it. Odd sections index (section / 2) % 18, so section 1 gives ".TRANS" and
    // section 3 gives ".JOINTS".
    static const char* keywords[] = {
        ".TRANS", ".JOINTS", ".REALS", ".STRINGS", ".INTEGER", ".AUXDATA", ".SYSDATA", ".ROBOTDATA",
        ".ZLOGIC_DATA", ".INTER_PANEL_P%d", ".AWDATA%d", ".STORAGE", ".CBSDATA", ".ERR%dLOG",
        ".CONDITION", ".OPE_INFO%d", ".SIG_COMMENT", ".MYDATA%d"};
    std::string s = "VQ_1234567890 system\r\nSV_1234567890 servo\r\n";
    // 42u << 20 is 44,040,192 bytes, above the roughly 40 MB generated, so appending never grows
    // the buffer.
    s.reserve(42u << 20);
    char line[128];
    for (int section = 0; section < 5000; ++section)
    {
        // Even sections are programs whose title comment carries section % 7; for example, section
        // 10 gives ";cell 3".
        if (section % 2 == 0)
            snprintf(line, sizeof line, ".PROGRAM prog%d(a,b) ;cell %d", section, section % 7);
        else
            snprintf(line, sizeof line, keywords[(section / 2) % 18], section);
        s += line;
        s += "\r\n";
        // With the title and ".END", each section has 200 lines, so 5,000 sections give 1,000,000
        // lines.
        for (int i = 0; i < 198; ++i)
        {
            snprintf(line, sizeof line, "  POINT p%d = TRANS(%d.000,%d.500,-12.250,0,90,0)", i, i, section);
            s += line;
            s += "\r\n";
        }
        s += ".END\r\n";
    }
    return s;
}

void BM_OpenFileThroughFrame(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state)
    {
        // Each iteration opens the same path again, so the timing covers reading, hashing and
        // building the tree every time.
        g_frame->OpenFile(g_file);
        benchmark::DoNotOptimize(g_frame->m_tree->GetCount());
    }
    // Read after the loop, so these counters describe the last opening.
    state.counters["sections"] = static_cast<double>(g_frame->m_document->m_sections.size());
    state.counters["tree items"] = g_frame->m_tree->GetCount();
    // Bytes counted as iterations times the size of the file on disk; for example, 5 iterations of
    // a 40 MB file give 200 MB.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(wxFileName::GetSize(g_file).GetValue()));
}
BENCHMARK(BM_OpenFileThroughFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FileWatchChecksum(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(g_frame->FileCrc32(g_file));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(wxFileName::GetSize(g_file).GetValue()));
}
BENCHMARK(BM_FileWatchChecksum)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildTree(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state)
        g_frame->BuildTree();
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_haveDisplay = benchkit::StartToolkit(argv[0]);
    // The private directory is made only when the toolkit started, because the generated file and
    // the frame are used only then.
    const wxString dir = g_haveDisplay ? benchkit::MakePrivateIniDir() : wxString();
    if (g_haveDisplay)
    {
        {
            g_file = dir + wxS("/big.vq");
            // The inner scope closes the stream, so every byte is on disk before any benchmark
            // opens the file.
            std::ofstream out(static_cast<const char*>(g_file.fn_str()), std::ios::binary);
            out << BigFile();
        }
        // Opening again asks whether to save the file already open: never.
        UserPrompt::SetHandler([](const wxString&, const wxString&, long, wxWindow*) { return wxNO; });
        g_frame = new MainFrame(nullptr, wxID_ANY, wxS("bench"));
        g_frame->Show();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_haveDisplay)
    {
        // Destroy defers deleting a top-level window until idle time, so ProcessIdle runs that
        // deletion before the directory is removed and the toolkit ends.
        g_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
        benchkit::EndToolkit();
    }
    return 0;
}
