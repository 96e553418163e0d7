// Benchmarks of the program editor.
//
// The lexer and indentation benchmarks need no display. The page benchmark opens a real
// edit page and needs one; run the program under Xvfb to include it:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_editor
// Without a display the page benchmark reports an error and the others run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BlockIndent.h"
#include "RobotKeywords.h"
#include "RobotLexer.h"

#ifdef ROVENTA_BENCH_GUI
// The control's header must come first (see StyledTextCtrl.h).
#include "StyledTextCtrl.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <wx/dcps.h>
#include <wx/filename.h>

#include "EditPanel.h"
#include "Preferences.h"
#include "Printing.h"
#include "SectionData.h"
#include "SectionKind.h"
#include "BenchToolkit.h"
#endif

namespace
{
constexpr int kProgramLines = 20000;

// A program body of `count` lines with blocks, motions, comments, strings and numbers.
std::vector<std::string> ProgramLines(int count)
{
    static const char* const pattern[] = {
        "IF SIG(1001) THEN",
        "LMOVE #p[1] ;approach the pallet",
        "SPEED 100 ALWAYS",
        "FOR i = 1 TO 10",
        "JAPPRO pick, 150.5",
        "PRINT \"count=\", i, \"  done\"",
        "SWAIT 1002, -1003",
        "END",
        "CALL sub_place(3)",
        "x = &h1F + 1.5e-3 * y",
        "ELSE",
        "TWAIT 0.2",
        "END",
        "; ---- next cycle ----",
        "CASE mode OF",
        "VALUE 1:",
        "SIGNAL 2001, -2002",
        "END",
    };
    std::vector<std::string> lines;
    lines.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        lines.emplace_back(pattern[i % (sizeof(pattern) / sizeof(pattern[0]))]);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

RobotLexer MakeLexer()
{
    RobotLexer lexer;
    lexer.SetKeywords(0, RobotKeywordList);
    lexer.SetKeywords(1, MotionKeywordList);
    lexer.SetKeywords(2, OperatorKeywordList);
    return lexer;
}

void BM_LexerRuns20000Lines(benchmark::State& state)
{
    const std::string text = Joined(IndentBlocks(ProgramLines(kProgramLines), 3));
    const RobotLexer lexer = MakeLexer();
    for (auto _ : state)
        benchmark::DoNotOptimize(lexer.Colourise(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LexerRuns20000Lines)->Unit(benchmark::kMillisecond);

void BM_LexerStyleBytes20000Lines(benchmark::State& state)
{
    const std::string text = Joined(IndentBlocks(ProgramLines(kProgramLines), 3));
    const RobotLexer lexer = MakeLexer();
    std::vector<char> styles(text.size());
    for (auto _ : state)
    {
        lexer.ColouriseInto(text.data(), text.size(), 0, text.size(), 0, styles.data());
        benchmark::DoNotOptimize(styles.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LexerStyleBytes20000Lines)->Unit(benchmark::kMillisecond);

void BM_BlockIndent20000Lines(benchmark::State& state)
{
    const std::vector<std::string> lines = ProgramLines(kProgramLines);
    for (auto _ : state)
        benchmark::DoNotOptimize(IndentBlocks(lines, 3));
}
BENCHMARK(BM_BlockIndent20000Lines)->Unit(benchmark::kMillisecond);

#ifdef ROVENTA_BENCH_GUI
bool g_haveDisplay = false;
wxFrame* g_parent = nullptr;

// Creating the page, decoding, indenting and colouring a 20,000-line program section.
void BM_OpenProgramPage20000Lines(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    SectionData section;
    section.m_kind = SectionKind::Program;
    section.m_lines.push_back(".PROGRAM bench()");
    for (const std::string& line : ProgramLines(kProgramLines))
        section.m_lines.push_back(line);
    section.m_lines.push_back(".END");
    for (auto _ : state)
    {
        auto* page = new wxEditPanel(g_parent, nullptr);
        page->LoadSection(&section);
        benchmark::DoNotOptimize(page->GetTextCtrl()->GetEndStyled());
        state.PauseTiming();
        page->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenProgramPage20000Lines)->Unit(benchmark::kMillisecond);

// Printing a 25,000-line program page: paginating it once (argument 0: only that) and
// drawing every page on the PostScript context (argument 1), as the toolkit's printer
// drives a printout, asking for the page range before every page (goal: under 2 s).
void BM_PrintProgram25000Lines(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    SectionData section;
    section.m_kind = SectionKind::Program;
    section.m_lines.push_back(".PROGRAM bench()");
    for (const std::string& line : ProgramLines(25000))
        section.m_lines.push_back(line);
    section.m_lines.push_back(".END");
    auto* page = new wxEditPanel(g_parent, nullptr);
    page->LoadSection(&section);
    const wxString file = wxFileName::CreateTempFileName(wxS("roventa-print"));
    int pages = 0;
    for (auto _ : state)
    {
        wxPrinting printout(page->GetTextCtrl(), wxS(".PROGRAM bench()"), 40.0f);
        printout.PageSetup(false);
        wxPrintData data = printout.GetPrintData();
        data.SetFilename(file);
        data.SetPrintMode(wxPRINT_MODE_FILE);
        wxPostScriptDC dc(data);
        printout.SetDC(&dc);
        const wxSize ppi = dc.GetPPI();
        printout.SetPPIScreen(ppi.x, ppi.y);
        printout.SetPPIPrinter(ppi.x, ppi.y);
        int w = 0, h = 0;
        dc.GetSize(&w, &h);
        printout.SetPageSizePixels(w, h);
        printout.SetPaperRectPixels(wxRect(0, 0, w, h));
        dc.GetSizeMM(&w, &h);
        printout.SetPageSizeMM(w, h);
        printout.OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        pages = maxPage;
        if (state.range(0) == 0)
            continue;
        printout.OnBeginPrinting();
        dc.StartDoc(wxS("bench"));
        printout.OnBeginDocument(from, to);
        for (int p = from; p <= to; ++p)
        {
            // The toolkit asks for the range again before each page.
            printout.GetPageInfo(&minPage, &maxPage, &from, &to);
            dc.StartPage();
            printout.OnPrintPage(p);
            dc.EndPage();
        }
        printout.OnEndDocument();
        dc.EndDoc();
        printout.OnEndPrinting();
    }
    state.counters["pages"] = pages;
    wxRemoveFile(file);
    page->Destroy();
}
BENCHMARK(BM_PrintProgram25000Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#endif
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
#ifdef ROVENTA_BENCH_GUI
    g_haveDisplay = benchkit::StartToolkit(argv[0]);
    if (g_haveDisplay)
    {
        // The page reads "initial.ini" when it is created; keep it out of the user's files.
        Preferences::SetDefaultIniPath(wxS("/dev/null"));
        g_parent = new wxFrame(nullptr, wxID_ANY, wxS("bench"), wxDefaultPosition, wxSize(900, 700));
    }
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef ROVENTA_BENCH_GUI
    if (g_haveDisplay)
    {
        g_parent->Destroy();
        benchkit::EndToolkit();
    }
#endif
    return 0;
}
