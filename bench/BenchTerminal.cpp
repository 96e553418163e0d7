// Benchmarks of the robot terminal.
//
// The screen model and the transfers need no display. The page benchmark feeds a real
// terminal page and needs one; run the program under Xvfb to include it:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_terminal
// Goals: the screen model at least 50 MB/s; a load or save at least half as fast as a plain
// socket copy of the same bytes, as far as the protocol's block size allows (the load moves
// 499 bytes per request and reply, so the plain copy is also measured in that rhythm).
// A flood of 1 GB from a controller that sends as fast as it can, through a connected page
// with its event loop running: peak memory at most 100 MB above the idle page (counter
// peak_MB), the loop answers a queued event within 100 ms all along (loop_ms), and a
// Disconnect in the middle closes the socket within 200 ms (disconnect_ms).
#include <benchmark/benchmark.h>

#include "BenchMemory.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "EscapeParser.h"
#include "FakeController.h"
#include "RobotLink.h"
#include "TerminalScreen.h"

#ifdef ROVENTA_BENCH_GUI
#include <chrono>
#include <cstring>
#include <fstream>

#include <malloc.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include "Terminal.h"

#include "Preferences.h"
#include "TerminalPanel.h"
#include "BenchToolkit.h"
#endif

namespace
{
constexpr std::size_t kStreamBytes = 10 * 1024 * 1024;
constexpr std::size_t kFileBytes = 1024 * 1024;
constexpr std::size_t kReceive = 2048;

// Controller output: numbered lines, each with an escape sequence, CR LF ends.
const std::string& Stream()
{
    static const std::string stream = [] {
        std::string s;
        s.reserve(kStreamBytes + 100);
        for (int i = 0; s.size() < kStreamBytes; ++i)
            s += "LINE " + std::to_string(i) + " \x1B[K  JMOVE #p[" + std::to_string(i % 100) +
                 "] ; approach position\x1B[3D!\r\n";
        s.resize(kStreamBytes);
        return s;
    }();
    return stream;
}

class ScreenDriver : public EscapeParser::Handler
{
public:
    explicit ScreenDriver(TerminalScreen& screen) : m_screen(screen) {}
    void Text(const std::string& text) override { m_screen.AppendText(text); }
    void ControlSequence(char command, int count, bool plain) override
    {
        if (!plain)
            return;
        if (command == 'D')
            m_screen.CursorLeft(count);
        else if (command == 'K')
            m_screen.EraseToEndOfLine();
    }

private:
    TerminalScreen& m_screen;
};

void BM_ScreenModel10MB(benchmark::State& state)
{
    const std::string& stream = Stream();
    for (auto _ : state)
    {
        TerminalScreen screen;
        screen.SetVisibleRows(40);
        EscapeParser parser;
        ScreenDriver driver(screen);
        for (std::size_t at = 0; at < stream.size(); at += kReceive)
            parser.Feed(stream.data() + at, std::min(kReceive, stream.size() - at), driver);
        benchmark::DoNotOptimize(screen.CursorLine());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ScreenModel10MB)->Unit(benchmark::kMillisecond);

// A link to a controller of our own, online, on its own thread.
class Link : public RobotLink::Events
{
public:
    Link() : link("127.0.0.1", controller.Port())
    {
        runner = std::thread([this] { link.Run(*this); });
        ok = controller.Handshake("\xFF\xFD\x18login: ");
    }
    ~Link() override
    {
        link.Stop();
        runner.join();
    }
    void Output(const std::string&) override {}
    void ConnectionLost() override {}
    void SendFailed() override {}
    void Diagnostic(const std::string&) override {}

    FakeController controller;
    RobotLink link;
    std::thread runner;
    bool ok = false;
};

std::string FileBytes()
{
    std::string bytes(kFileBytes, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251 == 0x17 ? 'x' : i % 251);
    return bytes;
}

void BM_Load1MB(benchmark::State& state)
{
    const std::string path = "/tmp/roventa-bench-load.vq";
    const std::string bytes = FileBytes();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    Link link;
    if (!link.ok)
        state.SkipWithError("no link");
    for (auto _ : state)
    {
        link.link.RequestTransfer("load dummy.vq\r\n", TransferDirection::Load, path);
        link.controller.Read(15);
        std::string received, error;
        if (!link.controller.RunLoad(received, &error, bytes.size()) || received != bytes)
            state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    unlink(path.c_str());
}
BENCHMARK(BM_Load1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Save1MB(benchmark::State& state)
{
    const std::string path = "/tmp/roventa-bench-save.vq";
    const std::string bytes = FileBytes();
    Link link;
    if (!link.ok)
        state.SkipWithError("no link");
    for (auto _ : state)
    {
        link.link.RequestTransfer("save dummy.vq\r\n", TransferDirection::Save, path);
        link.controller.Read(15);
        std::string error;
        if (!link.controller.RunSave(bytes, 499, &error))
            state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    unlink(path.c_str());
}
BENCHMARK(BM_Save1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// A connected pair of loopback sockets.
struct SocketPair
{
    SocketPair()
    {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 1);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        a = socket(AF_INET, SOCK_STREAM, 0);
        connect(a, reinterpret_cast<sockaddr*>(&address), sizeof address);
        b = accept(listener, nullptr, nullptr);
        close(listener);
        const int on = 1;
        setsockopt(a, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(b, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~SocketPair()
    {
        close(a);
        close(b);
    }
    int a = -1;
    int b = -1;
};

bool ReadAll(int fd, char* buffer, std::size_t size)
{
    std::size_t got = 0;
    while (got < size)
    {
        const ssize_t n = recv(fd, buffer + got, size - got, 0);
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The same megabyte streamed in one go from one socket to the other.
void BM_PlainCopy1MB(benchmark::State& state)
{
    const std::string bytes = FileBytes();
    SocketPair pair;
    std::string buffer(bytes.size(), '\0');
    for (auto _ : state)
    {
        std::thread writer([&] { send(pair.a, bytes.data(), bytes.size(), MSG_NOSIGNAL); });
        ReadAll(pair.b, buffer.data(), buffer.size());
        writer.join();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainCopy1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same megabyte as the load protocol moves it: a small request, a 499-byte answer.
void BM_PlainCopy1MBIn499ByteReplies(benchmark::State& state)
{
    const std::string bytes = FileBytes();
    SocketPair pair;
    for (auto _ : state)
    {
        std::thread server([&] {
            char request[4];
            for (std::size_t at = 0; at < bytes.size(); at += 499)
            {
                if (!ReadAll(pair.a, request, 4))
                    return;
                send(pair.a, bytes.data() + at, std::min<std::size_t>(499, bytes.size() - at), MSG_NOSIGNAL);
            }
        });
        char chunk[499];
        for (std::size_t at = 0; at < bytes.size(); at += 499)
        {
            send(pair.b, "\x05\x02" "C\x17", 4, MSG_NOSIGNAL);
            ReadAll(pair.b, chunk, std::min<std::size_t>(499, bytes.size() - at));
        }
        server.join();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainCopy1MBIn499ByteReplies)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef ROVENTA_BENCH_GUI
bool g_haveDisplay = false;
wxFrame* g_parent = nullptr;

// The same stream through a real terminal page (output handling and screen), painting the
// page after every 64 receives as the event loop would.
void BM_Page10MB(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::string& stream = Stream();
    for (auto _ : state)
    {
        auto* page = new wxTerminalPanel(g_parent);
        page->SetSize(g_parent->GetClientSize());
        int receives = 0;
        for (std::size_t at = 0; at < stream.size(); at += kReceive)
        {
            page->ProcessOutput(std::string_view(stream.data() + at, std::min(kReceive, stream.size() - at)));
            if (++receives % 64 == 0)
                page->Update();
        }
        state.PauseTiming();
        page->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_Page10MB)->Unit(benchmark::kMillisecond);

constexpr std::uint64_t kFloodBytes = 1024ull * 1024 * 1024;
const std::string kFloodEnd = "END OF THE FLOOD";

// A megabyte of numbered 80-character lines.
const std::string& FloodPiece()
{
    static const std::string piece = FakeController::NumberedLines(1024 * 1024);
    return piece;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A connected page with its event loop running, fed by a controller that floods it. A
// prober thread queues an event to the loop every 10 ms and keeps the longest wait for its
// answer; with `disconnectAt` the controller queues a click on Disconnect once it has sent
// that much, and measures how long its socket stays open after it.
struct FloodRun
{
    double peakMb = 0;
    double loopMs = 0;
    double disconnectMs = -1;
    double seconds = 0;
    std::uint64_t sent = 0;
    bool ok = false;
};

FloodRun RunFlood(std::uint64_t disconnectAt)
{
    using Clock = std::chrono::steady_clock;
    FloodRun run;
    auto* page = new wxTerminalPanel(g_parent);
    page->SetSize(g_parent->GetClientSize());
    FakeController controller;
    page->SetControllerPort(controller.Port());
    page->OpenConnection(wxS("127.0.0.1"));
    if (!controller.Handshake("\xFF\xFD\x18login: "))
    {
        page->Destroy();
        return run;
    }
    for (int i = 0; i < 20; ++i)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    FloodPiece();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long idleKb = benchkit::StatusKb("VmRSS");

    std::atomic<std::uint64_t> sent{0};
    std::atomic<bool> senderDone{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> answered{false};
    std::atomic<double> closedAfterMs{-1};
    const Clock::time_point start = Clock::now();

    wxGUIEventLoop loop;
    wxEvtHandler probe;
    probe.Bind(wxEVT_THREAD, [&](wxThreadEvent&) {
        answered = true;
        bool done = false;
        if (disconnectAt)
            done = senderDone && !page->HasConnection();
        else if (senderDone)
            for (const std::string& line : page->GetTerminal()->Screen().Lines())
                done = done || line == kFloodEnd;
        if (done && !finished.exchange(true))
            loop.ScheduleExit();
    });

    std::thread sender([&] {
        if (!disconnectAt)
        {
            if (controller.Flood(FloodPiece(), kFloodBytes - 64, sent))
                controller.Send("\r\n" + kFloodEnd + "\r\n");
        }
        else if (controller.Flood(FloodPiece(), disconnectAt, sent))
        {
            const auto clicked = Clock::now();
            wxQueueEvent(page, new wxCommandEvent(wxEVT_TOOL, wxTerminalPanel::ID_TOOL_DISCONNECT));
            std::atomic<std::uint64_t> more{0};
            // The socket is closed when a send fails, or (the click came too late) when the
            // page closes it after everything has been sent.
            if (controller.Flood(FloodPiece(), kFloodBytes - disconnectAt, more))
                controller.WaitClosed(120000);
            closedAfterMs = MillisecondsSince(clicked);
            sent += more;
        }
        senderDone = true;
    });
    std::thread prober([&] {
        double longest = 0;
        const auto giveUp = Clock::now() + std::chrono::minutes(5);
        while (!finished && Clock::now() < giveUp)
        {
            answered = false;
            const auto posted = Clock::now();
            wxQueueEvent(&probe, new wxThreadEvent);
            while (!answered && !finished && Clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            longest = std::max(longest, MillisecondsSince(posted));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        run.loopMs = longest;
    });
    loop.Run();
    run.seconds = MillisecondsSince(start) / 1000.0;
    finished = true;
    prober.join();
    if (!senderDone)
        page->CloseConnection();  // a flood that did not end: nothing else unblocks the sender
    sender.join();
    run.peakMb = static_cast<double>(benchkit::StatusKb("VmHWM") - idleKb) / 1024.0;
    run.disconnectMs = closedAfterMs;
    run.sent = sent;
    run.ok = true;
    page->Destroy();
    wxTheApp->ProcessIdle();
    return run;
}

void ReportFlood(benchmark::State& state, const FloodRun& run)
{
    if (!run.ok)
    {
        state.SkipWithError("the page did not connect");
        return;
    }
    state.counters["peak_MB"] = run.peakMb;
    state.counters["loop_ms"] = run.loopMs;
    state.counters["sent_MB"] = static_cast<double>(run.sent) / (1024.0 * 1024.0);
    state.counters["MB_per_s"] = static_cast<double>(run.sent) / (1024.0 * 1024.0) / run.seconds;
    if (run.disconnectMs >= 0)
        state.counters["disconnect_ms"] = run.disconnectMs;
}

// The whole gigabyte until its last line is on the screen.
void BM_PageFlood1GB(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state)
        ReportFlood(state, RunFlood(0));
}
BENCHMARK(BM_PageFlood1GB)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Disconnect clicked when half of the gigabyte has been sent.
void BM_PageFloodDisconnect(benchmark::State& state)
{
    if (!g_haveDisplay)
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state)
        ReportFlood(state, RunFlood(kFloodBytes / 2));
}
BENCHMARK(BM_PageFloodDisconnect)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

#endif
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
#ifdef ROVENTA_BENCH_GUI
    g_haveDisplay = benchkit::StartToolkit(argv[0]);
    if (g_haveDisplay)
    {
        Preferences::SetDefaultIniPath(wxS("/dev/null"));
        g_parent = new wxFrame(nullptr, wxID_ANY, wxS("bench"), wxDefaultPosition, wxSize(900, 700));
        g_parent->Show();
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
