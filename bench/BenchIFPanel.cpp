// The interface-panel designer repainting a full page of controls at 1920 x 1080 (cells
// of about 176 pixels); goal under 16 ms. Needs a display: run under xvfb-run
// (xvfb-run -a build/bench/bench_ifpanel).
#include <benchmark/benchmark.h>

#include "BenchToolkit.h"

#include <fstream>
#include <sstream>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include "BackupDocument.h"
#include "ColourPicker.h"
#include "IFPanel.h"
#include "Preferences.h"
#include "UserPrompt.h"

namespace
{
bool g_haveDisplay = false;
unsigned g_painted = 0;  // which of the watched windows painted since the last Refresh
const unsigned kAllPainted = 0xF;
wxFrame* g_frame = nullptr;
wxIFPanel* g_designer = nullptr;
BackupDocument g_document;

// A first page of the "P / P+" series with a control in every one of its 28 cells.
std::string FullPage()
{
    const char* lines[] = {
        "%d,1,\"  Lamp\",\"  Ready\",\" \",\" \",10,9,4,3,1001,0",
        "%d,1,\"  Lamp\",\"  Alarm\",\" \",\" \",10,9,2,3,1002,-1",
        "%d,2,\"  Start\",\"  Cycle\",\" \",\" \",10,4,3,2001,-1",
        "%d,3,\"  Reset\",\"   Lamp\",\" \",\" \",10,4,6,0,0,2002,1003,0",
        "%d,4,1,\"  Mode\",\"  Auto\",\" \",\" \",10,4,3,2003,2004,-1",
        "%d,4,2,\"  Door\",\"  Lock\",\" \",\" \",10,3,13,2005,2006,-1",
        "%d,5,1,\"  Speed\",\"  L/M/H\",\" \",\" \",10,3,4,5,2007,2008,2009,0",
        "%d,6,\"  Count\",\"  Set\",10,9,4,1,-1,1010,8,1,2,-1,100.000000,-2.500000,0",
        "%d,7,\"  Parts\",\"  Done\",10,9,3,1,0,1020,16,2",
        "%d,8,\"cnt\",\"  Var\",\" Display\",10,9,5,2,-1",
        "%d,10,\"  Home\",\" Command\",\"   Push\",\"  Button\",10,4,3,7,\"HOME\",0",
        "%d,9,1,1,12",
        "%d,5,2,\"  Feed\",\"  3 Pos\",\" \",\" \",10,3,4,11,2010,2011,2012,0",
        "%d,12,unknown",
    };
    std::string s = ".INTER_PANEL_P\r\n";
    char line[200];
    for (int cell = 0; cell < 28; ++cell)
    {
        snprintf(line, sizeof line, lines[cell % 14], cell);
        s += line;
        s += "\r\n";
    }
    return s + ".END\r\n";
}

void BM_FullPageRepaint(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    // Only the toolkit's events, as the running program's loop would do between frames.
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (auto _ : state)
    {
        // Until the page, its cells and its pickers have all been painted again.
        g_painted = 0;
        g_designer->Refresh(true);
        while (g_painted != kAllPainted && loop.Dispatch())
        {
        }
    }
    state.counters["cell"] = g_designer->GetCell(0)->GetSize().x;
}
BENCHMARK(BM_FullPageRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 28 cells drawn into one bitmap: the cells' own painting without the window system.
void BM_PageCellsDraw(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const wxSize cell = g_designer->GetCell(0)->GetSize();
    wxBitmap bitmap(cell.x * 7, cell.y * 4, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
    {
        for (int n = 0; n < 28; ++n)
        {
            dc.SetDeviceOrigin((n % 7) * cell.x, (n / 7) * cell.y);
            g_designer->GetCell(n)->Draw(dc, cell);
        }
    }
}
BENCHMARK(BM_PageCellsDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_haveDisplay = benchkit::StartToolkit(argv[0]);
    const wxString dir = g_haveDisplay ? benchkit::MakePrivateIniDir() : wxString();
    if (g_haveDisplay)
    {
        UserPrompt::SetHandler([](const wxString&, const wxString&, long, wxWindow*) { return wxOK; });
        std::istringstream in(FullPage());
        g_document.Read(in);
        g_frame = new wxFrame(nullptr, wxID_ANY, wxS("bench"), wxPoint(0, 0), wxSize(1920, 1080));
        g_frame->SetClientSize(1920, 1080);
        g_designer = new wxIFPanel(g_frame, g_frame);
        g_designer->SetSize(g_frame->GetClientSize());
        g_frame->Show();
        g_designer->SetDocument(&g_document);
        // The page itself, its first and last cell and the last picker.
        wxWindow* watched[] = {g_designer, g_designer->GetCell(0), g_designer->GetCell(27), g_designer->GetPicker(15)};
        for (unsigned i = 0; i < 4; ++i)
            watched[i]->Bind(wxEVT_PAINT, [i](wxPaintEvent& e) {
                g_painted |= 1u << i;
                e.Skip();
            });
        while (g_painted != kAllPainted)
            wxTheApp->Yield(true);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_haveDisplay)
    {
        g_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
        benchkit::EndToolkit();
    }
    return 0;
}
