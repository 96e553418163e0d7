// Benchmarks of data plotting.
//
// Reading recordings and reducing a series to pixels need no display. The redraw and
// trace-drag benchmarks draw a real plot window on a memory surface and need one; run
// the program under Xvfb to include them:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/bench_plot
// Goals: a redraw of a 1,000,000-point series at 1920 pixels wide at most 16 ms, a trace
// drag step at most 8 ms, reading 100,000 rows at most 200 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SeriesGeometry.h"
#include "StorageRecording.h"
#include "TextCodec.h"

#ifdef ROVENTA_BENCH_GUI
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "DataPlotPanel.h"
#include "PlotLayer.h"
#include "Sections.h"
#include "plSignalTrack.h"
#include "plWindow.h"
#include "BenchToolkit.h"
#endif

namespace
{
// A recording of `rows` rows: time and seven measured columns, as a controller writes it.
std::vector<std::string> RecordingLines(int rows)
{
    std::vector<std::string> lines = {".STORAGE", "UNIT,[s],mm,mm,mm,deg,deg,A,r1_motion_step",
                                      "COMMENT,,X,Y,Z,J1,J2,Current,"};
    lines.reserve(rows + 4);
    char row[256];
    for (int i = 0; i < rows; ++i)
    {
        const double t = i * 0.002;
        std::snprintf(row, sizeof row, "DATA%06d,%.3f,%.3f,%.3f,%.3f,%.4f,%.4f,%.3f,%d", i + 1, t,
                      300 + 250 * std::sin(t), 120 * std::cos(t * 0.7), 500 + 20 * std::sin(t * 3), 45 * std::sin(t * 0.9),
                      -30 * std::cos(t * 1.3), 2 + std::sin(t * 40), i / 1000 + 1);
        lines.emplace_back(row);
    }
    lines.emplace_back(".END");
    return lines;
}

struct Series
{
    std::vector<float> xs, ys;
};

Series Wave(int n, unsigned seed = 1)
{
    Series s;
    s.xs.resize(n);
    s.ys.resize(n);
    unsigned state = seed;
    for (int i = 0; i < n; ++i)
    {
        state = state * 1664525u + 1013904223u;
        s.xs[i] = static_cast<float>(i) * 0.001f;
        s.ys[i] = static_cast<float>(std::sin(i * 0.0007) * 100 + ((state >> 8) % 1000) * 0.01);
    }
    return s;
}

PlotView FittedView(const Series& s, int width, int height)
{
    PlotView view;
    view.screenWidth = width;
    view.screenHeight = height;
    view.marginTop = 30;
    view.marginRight = 30;
    view.marginBottom = 50;
    view.marginLeft = 100;
    view.FitBounds(s.xs.front(), s.xs.back(), -110, 110);
    return view;
}

void BM_ReadRecording100000Rows(benchmark::State& state)
{
    const std::vector<std::string> lines = RecordingLines(100000);
    const TextConverter codec(0);
    for (auto _ : state)
    {
        StorageRecording recording;
        ReadStorageRecording(lines, codec, recording);
        benchmark::DoNotOptimize(recording.series.data());
    }
}
BENCHMARK(BM_ReadRecording100000Rows)->Unit(benchmark::kMillisecond);

void BM_ReduceSeries1MPointsTo1920Pixels(benchmark::State& state)
{
    const Series s = Wave(1000000);
    const PlotView view = FittedView(s, 1920, 1080);
    const PixelArea area{100, 30, 1890, 1030};
    SeriesLines lines;
    for (auto _ : state)
    {
        BuildSeriesLines(SeriesPoints{s.xs.data(), s.ys.data(), s.xs.size(), true}, view, area, lines);
        benchmark::DoNotOptimize(lines.points.data());
    }
    state.counters["vertices"] = static_cast<double>(lines.points.size());
}
BENCHMARK(BM_ReduceSeries1MPointsTo1920Pixels)->Unit(benchmark::kMillisecond);

// What the reduction saves: every segment of the same series, clipped.
void BM_AllSegments1MPoints(benchmark::State& state)
{
    const Series s = Wave(1000000);
    const PlotView view = FittedView(s, 1920, 1080);
    const PixelArea area{100, 30, 1890, 1030};
    SeriesLines lines;
    for (auto _ : state)
    {
        BuildAllSegments(SeriesPoints{s.xs.data(), s.ys.data(), s.xs.size(), true}, view, area, lines);
        benchmark::DoNotOptimize(lines.points.data());
    }
    state.counters["vertices"] = static_cast<double>(lines.points.size());
}
BENCHMARK(BM_AllSegments1MPoints)->Unit(benchmark::kMillisecond);

#ifdef ROVENTA_BENCH_GUI
bool g_haveDisplay = false;
wxFrame* g_parent = nullptr;

PlotSeries ToSeries(const std::vector<float>& values, const char* name)
{
    PlotSeries s;
    s.m_name = wxString::FromAscii(name);
    s.m_values.reserve(values.size());
    for (float v : values)
        s.AddValue(v);
    return s;
}

// A plot window as the data plot page fills it: axes, `count` series of `points` points,
// the legend; drawn on a 1920x1080 memory surface.
struct BenchWindow
{
    plWindow* window;
    wxBitmap bitmap{1920, 1080, 24};
    wxMemoryDC dc{bitmap};

    BenchWindow(int count, int points)
    {
        window = new plWindow(g_parent, wxID_ANY, wxDefaultPosition, wxSize(1920, 1080));
        window->SetClientSize(1920, 1080);
        window->SetMargins(30, 30, 50, 100);
        window->AddLayer(new plScaleX(wxS("Time([s])")), false);
        window->AddLayer(new plScaleY(wxS("Y")), false);
        const wxColour colours[] = {*wxRED, *wxBLACK, *wxBLUE, *wxCYAN, *wxGREEN, *wxYELLOW, *wxLIGHT_GREY};
        for (int k = 0; k < count; ++k)
        {
            const Series s = Wave(points, k + 1);
            auto* layer = new PlotLayer(ToSeries(s.xs, "x"), ToSeries(s.ys, "series"));
            layer->SetPen(wxPen(colours[k % 7], 2, wxPENSTYLE_SOLID));
            window->AddLayer(layer, false);
        }
        window->AddLayer(new plInfoLegend(wxRect(700, 20, 40, 40), wxTRANSPARENT_BRUSH), false);
        window->Fit();
        window->SetScreenSize(1920, 1080);
    }
    ~BenchWindow() { window->Destroy(); }
};

void BM_Redraw1MPointSeries1920Wide(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    BenchWindow bench(1, 1000000);
    for (auto _ : state)
    {
        bench.window->DrawPlotLayers(bench.dc);
        bench.window->DrawInfoLayers(bench.dc);
    }
}
BENCHMARK(BM_Redraw1MPointSeries1920Wide)->Unit(benchmark::kMillisecond);

void BM_RedrawEight100kPointSeries(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    BenchWindow bench(8, 100000);
    for (auto _ : state)
    {
        bench.window->DrawPlotLayers(bench.dc);
        bench.window->DrawInfoLayers(bench.dc);
    }
}
BENCHMARK(BM_RedrawEight100kPointSeries)->Unit(benchmark::kMillisecond);

// The floor of a redraw: background, axes and legend around a two-point series.
void BM_RedrawAxesAndLegendOnly(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    BenchWindow bench(1, 2);
    for (auto _ : state)
    {
        bench.window->DrawPlotLayers(bench.dc);
        bench.window->DrawInfoLayers(bench.dc);
    }
}
BENCHMARK(BM_RedrawAxesAndLegendOnly)->Unit(benchmark::kMillisecond);

// One motion of a trace drag over a 1M-point series: the two columns the trace leaves and
// enters are copied back from the kept picture, then the info layers are drawn.
void BM_TraceDragStep1MPoints(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    BenchWindow bench(1, 1000000);
    wxBitmap kept(1920, 1080, 24);
    wxMemoryDC keptDC(kept);
    bench.window->DrawPlotLayers(keptDC);
    bench.window->AddTrace(wxPoint(600, 300));
    auto* trace = static_cast<plSignalTrack*>(bench.window->GetLayerByName(wxS("Trace0")));
    trace->UpdateReference();
    int step = 0;
    for (auto _ : state)
    {
        const wxRect before = trace->GetDirtyRect(*bench.window).Intersect(wxRect(0, 0, 1920, 1080));
        trace->Move(wxPoint(step++ % 400, 0));
        const wxRect after = trace->GetDirtyRect(*bench.window).Intersect(wxRect(0, 0, 1920, 1080));
        for (const wxRect& r : {before, after})
            bench.dc.Blit(r.x, r.y, r.width, r.height, &keptDC, r.x, r.y);
        bench.window->DrawInfoLayers(bench.dc);
    }
}
BENCHMARK(BM_TraceDragStep1MPoints)->Unit(benchmark::kMillisecond);

// The "Plot" page made from a 100,000-row section: reading, copies into layers, first fit.
void BM_PlotPage100000Rows(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    StorageData section;
    section.m_lines = RecordingLines(100000);
    const TextConverter codec(0);
    for (auto _ : state)
    {
        auto* page = new wxDataPlotPanel(g_parent, nullptr, 0);
        page->SetSize(1600, 900);
        if (!page->LoadStorage(&section, codec))
            state.SkipWithError("no recording");
        page->Destroy();
    }
}
BENCHMARK(BM_PlotPage100000Rows)->Unit(benchmark::kMillisecond);

#endif
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
#ifdef ROVENTA_BENCH_GUI
    g_haveDisplay = benchkit::StartToolkit(argv[0]);
    if (g_haveDisplay)
        g_parent = new wxFrame(nullptr, wxID_ANY, wxS("bench"), wxDefaultPosition, wxSize(1920, 1080));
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
