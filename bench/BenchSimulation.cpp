// Benchmarks of the simulation's pages.
//
// The ladder layout needs no display. The page benchmarks need one; run under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/bench_simulation
// Goals: layout of a 50,000-line lsqpg() under 100 ms; a rebuild of the visible ladder view
// at 1920x1080 under 16 ms; pages that take the changes of a flicker-heavy program without
// keeping the event loop busy (one notice per scan, busy_max_ms well under 100 ms); and the
// whole main window under a busy spg() (BenchSimulationWindow.cpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "LadderProgram.h"

#ifdef ROVENTA_BENCH_GUI
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>

#include "IOPanel.h"
#include "LadderPanel.h"
#include "Logic.h"
#include "Preferences.h"
#include "ProgramEvents.h"
#include "SectionData.h"
#include "TextPanel.h"
#include "BenchToolkit.h"
#include "BenchSimulationWindow.h"
#endif

namespace
{
// A generated lsqpg() body of about `count` lines: rungs with series and parallel contacts,
// blocks joined with ANDS and ORS, coils, timers and compare boxes.
std::vector<std::string> LadderLines(int count)
{
    std::vector<std::string> lines{".PROGRAM lsqpg()", "LSQ FST", "LSQ START"};
    auto name = [](char area, int n) {
        char text[16];
        std::snprintf(text, sizeof text, "&%c%04x", area, n % 2048);
        return std::string(text);
    };
    for (int i = 0; static_cast<int>(lines.size()) < count; ++i)
    {
        switch (i % 4)
        {
        case 0:
            lines.push_back("LSQ STR," + name('X', i));
            lines.push_back("LSQ AND," + name('X', i + 1));
            lines.push_back("LSQ OR," + name('M', i));
            lines.push_back("LSQ ANDN," + name('X', i + 2));
            lines.push_back("LSQ OUT," + name('Y', i));
            lines.push_back("LSQ OUT," + name('M', i + 1));
            break;
        case 1:
            lines.push_back("LSQ STR," + name('X', i));
            lines.push_back("LSQ STR," + name('X', i + 1));
            lines.push_back("LSQ OR," + name('X', i + 2));
            lines.push_back("LSQ ANDS");
            lines.push_back("LSQ STR," + name('M', i));
            lines.push_back("LSQ AND," + name('M', i + 1));
            lines.push_back("LSQ ORS");
            lines.push_back("LSQ OUT," + name('Y', i));
            break;
        case 2:
            lines.push_back("LSQ STR," + name('X', i));
            lines.push_back("LSQ TMR,&T0001,1.5");
            lines.push_back("LSQ CMPEQ,&D0001,^H0010");
            lines.push_back("LSQ OUT," + name('Y', i));
            break;
        default:
            lines.push_back("LSQ STR," + name('X', i));
            lines.push_back("LSQ STR," + name('X', i + 1));
            lines.push_back("LSQ STR," + name('X', i + 2));
            lines.push_back("LSQ CNTH,&C0001,10");
            break;
        }
    }
    lines.push_back(".END");
    return lines;
}

void BM_LadderLayout50000Lines(benchmark::State& state)
{
    const std::vector<std::string> lines = LadderLines(50000);
    LadderProgram program;
    for (auto _ : state)
    {
        if (!program.Load(lines))
            state.SkipWithError(program.Error().c_str());
        benchmark::DoNotOptimize(program.Grid().data());
    }
    state.counters["display_rows"] = static_cast<double>(program.DisplayRowCount());
}
BENCHMARK(BM_LadderLayout50000Lines)->Unit(benchmark::kMillisecond);

#ifdef ROVENTA_BENCH_GUI

SectionData Section(std::vector<std::string> lines)
{
    SectionData section;
    section.m_lines = std::move(lines);
    return section;
}

// A frame whose client area is `width` x `height`, holding one page.
wxFrame* Frame(int width, int height)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("bench"), wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(width, height);
    frame->Show();
    return frame;
}

void Settle(int ms)
{
    wxStopWatch watch;
    while (watch.Time() < ms)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(1);
    }
}

void BM_LadderRebuildView1920x1080(benchmark::State& state)
{
    if (!g_haveDisplay)
        return state.SkipWithError("no display: run under xvfb-run");
    wxFrame* frame = Frame(1920, 1080);
    auto* page = new wxLadderPanel(frame, wxID_ANY);
    frame->SendSizeEvent();
    const SectionData program = Section(LadderLines(50000));
    page->LoadProgram(&program);
    Settle(200);
    // Each step scrolls a page further, so every window shows another element; with
    // `paint` the step includes painting the new view.
    const bool paint = state.range(0) != 0;
    int top = 0;
    for (auto _ : state)
    {
        top = (top + page->GetVisibleRows()) % 20000;
        page->ScrollToRow(top);
        if (paint)
            page->DrawPanel()->Update();
        state.PauseTiming();
        wxTheApp->Yield(true);
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(page->Elements().size());
    state.counters["rows"] = page->GetVisibleRows();
    frame->Destroy();
    Settle(50);
}
BENCHMARK(BM_LadderRebuildView1920x1080)->Arg(0)->Arg(1)->ArgName("paint")->Unit(benchmark::kMillisecond);

void BM_ProgramViewFirstColouring5000Lines(benchmark::State& state)
{
    if (!g_haveDisplay)
        return state.SkipWithError("no display: run under xvfb-run");
    std::vector<std::string> lines{".PROGRAM spg()"};
    for (int i = 0; i < 5000; ++i)
    {
        const int n = i % 2900;
        lines.push_back("SOUT " + std::to_string(1001 + i % 128) + " = " + std::to_string(n) + " AND -" +
                        std::to_string(n + 1) + " OR ( " + std::to_string(n + 2) + " AND -" + std::to_string(n + 3) +
                        " ) ; line " + std::to_string(i));
    }
    lines.push_back(".END");
    const SectionData program = Section(lines);
    wxFrame* frame = Frame(1200, 800);
    for (auto _ : state)
    {
        auto* page = new wxTextPanel(frame, wxID_ANY);
        page->Load(&program);
        state.PauseTiming();
        page->Destroy();
        Settle(20);
        state.ResumeTiming();
    }
    frame->Destroy();
    Settle(50);
}
BENCHMARK(BM_ProgramViewFirstColouring5000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

// How many change events a page handles per second, taken straight from its handler:
// `names` cycle, each event inverting its signal.
void HandleChanges(benchmark::State& state, wxWindow* page, const std::vector<wxString>& names)
{
    std::vector<wxCommandEvent> events;
    for (int value = 0; value < 2; ++value)
        for (const wxString& name : names)
        {
            wxCommandEvent event(wxEVT_SIGNAL_CHANGED, 0);
            event.SetString(name);
            event.SetInt(1 - value);
            events.push_back(event);
        }
    size_t i = 0;
    for (auto _ : state)
    {
        page->GetEventHandler()->ProcessEvent(events[i]);
        i = (i + 1) % events.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_LadderHandlesChangeEvents(benchmark::State& state)
{
    if (!g_haveDisplay)
        return state.SkipWithError("no display: run under xvfb-run");
    std::vector<std::string> lines{".PROGRAM lsqpg()"};
    std::vector<wxString> names;
    for (int i = 0; i < 2048; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "Y%04x", i);
        lines.push_back(std::string("LSQ STRN,&") + name);
        lines.push_back(std::string("LSQ OUT,&") + name);
        names.push_back(wxString::FromAscii(name));
    }
    lines.push_back(".END");
    const SectionData program = Section(lines);
    wxFrame* frame = Frame(1920, 1080);
    auto* page = new wxLadderPanel(frame, wxID_ANY);
    frame->SendSizeEvent();
    page->LoadProgram(&program);
    Settle(200);
    // Half the events name signals on screen, half signals that are not.
    names.resize(40);
    for (int i = 0; i < 40; ++i)
        names.push_back(wxString::Format(wxS("Y%04x"), 2000 + i));
    HandleChanges(state, page, names);
    frame->Destroy();
    Settle(50);
}
BENCHMARK(BM_LadderHandlesChangeEvents);

void BM_IODisplayHandlesChangeEvents(benchmark::State& state)
{
    if (!g_haveDisplay)
        return state.SkipWithError("no display: run under xvfb-run");
    wxFrame* frame = Frame(1000, 760);
    auto* page = new wxIOPanel(frame, wxID_ANY);
    frame->SendSizeEvent();
    page->BuildLayout();
    Settle(200);
    // Every button's signal, and as many signals without a button.
    std::vector<wxString> names;
    for (int n = 1; n <= 3000; ++n)
        if (page->FindButton(n))
            names.push_back(wxString::Format(wxS("%d"), n));
    for (int n = 0; n < 742; ++n)
        names.push_back(wxString::Format(wxS("%d"), 5000 + n));
    HandleChanges(state, page, names);
    Settle(100);
    frame->Destroy();
    Settle(50);
}
BENCHMARK(BM_IODisplayHandlesChangeEvents);

// Runs `logic` for 10 s with `page` as the receiver of its changes (`io`: as its IO
// handler), pumping the event loop as the program's main loop would. Reports the notices
// handled per second, the longest stretch the loop was busy at once and the share of the
// time it was busy: the page's cost per scan, however many changes a scan makes.
void AbsorbFor10Seconds(benchmark::State& state, Logic* logic, wxWindow* page, bool io,
                        const SectionData& program)
{
    long long notices = 0;
    page->Bind(wxEVT_SIGNAL_CHANGED, [&notices](wxCommandEvent& event) {
        ++notices;
        event.Skip();
    });
    logic->Create();
    std::ostringstream quiet;
    logic->SetDiagnosticStreams(quiet, quiet);
    logic->LoadProgram(&program);
    if (io)
        logic->SetIOHandler(page);
    else
        logic->SetViewHandler(page);
    long busyMax = 0;
    long busyTotal = 0;
    wxStopWatch watch;
    logic->Run();
    for (auto _ : state)
    {
        while (watch.Time() < 10000)
        {
            const long start = watch.Time();
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            const long busy = watch.Time() - start;
            busyMax = std::max(busyMax, busy);
            busyTotal += busy;
            wxMilliSleep(1);
        }
    }
    logic->SetViewHandler(nullptr);
    logic->SetIOHandler(nullptr);
    logic->Stop();
    state.counters["notices_per_s"] = static_cast<double>(notices) / 10.0;
    state.counters["busy_max_ms"] = static_cast<double>(busyMax);
    state.counters["busy_share"] = static_cast<double>(busyTotal) / 10000.0;
    delete logic;
}

// 2,048 outputs that invert themselves on every scan: 20,480 changes per second.
void BM_LadderAbsorbsFlicker10s(benchmark::State& state)
{
    if (!g_haveDisplay)
        return state.SkipWithError("no display: run under xvfb-run");
    std::vector<std::string> lines{".PROGRAM lsqpg()"};
    for (int i = 0; i < 2048; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "&Y%04x", i);
        lines.push_back(std::string("LSQ STRN,") + name);
        lines.push_back(std::string("LSQ OUT,") + name);
    }
    lines.push_back(".END");
    const SectionData program = Section(lines);
    wxFrame* frame = Frame(1920, 1080);
    auto* page = new wxLadderPanel(frame, wxID_ANY);
    frame->SendSizeEvent();
    page->LoadProgram(&program);
    Settle(200);
    auto* logic = new ZLogic(wxEVT_SIGNAL_CHANGED);
    page->SetLogic(logic);
    AbsorbFor10Seconds(state, logic, page, false, program);
    page->SetLogic(nullptr);
    frame->Destroy();
    Settle(50);
}
BENCHMARK(BM_LadderAbsorbsFlicker10s)->Unit(benchmark::kSecond)->Iterations(1);

// The signal of every button (742), and 1,348 more, invert themselves on every scan:
// 20,900 changes per second, 7,420 of them on buttons.
void BM_IODisplayAbsorbsFlicker10s(benchmark::State& state)
{
    if (!g_haveDisplay)
        return state.SkipWithError("no display: run under xvfb-run");
    wxFrame* frame = Frame(1000, 760);
    auto* page = new wxIOPanel(frame, wxID_ANY);
    frame->SendSizeEvent();
    page->BuildLayout();
    std::vector<std::string> lines{".PROGRAM spg()"};
    for (int n = 1; n <= 4348; ++n)
        if (page->FindButton(n) || n > 3000)
            lines.push_back("SOUT " + std::to_string(n) + " = -" + std::to_string(n));
    lines.push_back(".END");
    const SectionData program = Section(lines);
    Settle(200);
    auto* logic = new SLogic(wxEVT_SIGNAL_CHANGED);
    page->SetLogic(logic);
    AbsorbFor10Seconds(state, logic, page, true, program);
    page->SetLogic(nullptr);
    frame->Destroy();
    Settle(50);
}
BENCHMARK(BM_IODisplayAbsorbsFlicker10s)->Unit(benchmark::kSecond)->Iterations(1);

#endif
}  // namespace

int main(int argc, char** argv)
{
#ifdef ROVENTA_BENCH_GUI
    if (argc > 1 && std::strcmp(argv[1], kSimulationChildFlag) == 0)
        return RunSimulationChild(argc, argv);
    g_programPath = argv[0];
#endif
    benchmark::Initialize(&argc, argv);
#ifdef ROVENTA_BENCH_GUI
    g_haveDisplay = benchkit::StartToolkit(argv[0]);
    // The pages read "initial.ini" when they are created; keep it out of the user's files.
    if (g_haveDisplay)
        Preferences::SetDefaultIniPath(wxS("/dev/null"));
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef ROVENTA_BENCH_GUI
    if (g_haveDisplay)
    {
        benchkit::EndToolkit();
    }
#endif
    return 0;
}
