// The whole program under a busy ".PROGRAM spg()": the main window simulates it with the
// program view and the IO display open, for 60 s of scans, in a process of its own (this
// program started again with --simulation-child), so that the end of that process can be
// timed. The window is shown with the file open first; Simulate then runs from the event
// loop as the menu command does, so its own time is measured with the rest. The child
// reports; the benchmark in the parent turns its report into counters (times from Simulate):
//   simulate_ms       how long the Simulate command itself held the event loop
//   rss_growth_mb     largest resident size after the first 5 s minus the size at 5 s
//                     (goal: at most 10 MB)
//   worst_answer_ms   longest wait of an event posted to the event loop, or the age of
//                     one still unanswered, from the one queued behind Simulate on (goal:
//                     under 100 ms throughout); when it came (worst_answer_at_s) and the
//                     worst after the first 5 s
//   worst_answer_pages_open_ms  the same, of the events posted once Simulate had
//                     returned, that is with both pages open
//   close_to_exit_ms  from the request to close the window to the end of the process
//                     (goal: under 1 s); exited = 0 when it had to be killed
// Run under xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/bench_simulation.
#include "BenchSimulationWindow.h"

#include <benchmark/benchmark.h>

#include "BenchMemory.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/filename.h>

#include "BackupDocument.h"
#include "BenchToolkit.h"
#include "BusySpgProgram.h"
#include "MainFrame.h"
#include "Preferences.h"
#include "RoventaApp.h"
#include "SectionData.h"

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kShowMilliseconds = 1000;  // the window shown and painted before Simulate
constexpr int kRunSeconds = 60;
constexpr int kSettleSeconds = 5;
constexpr int kKillAfterCloseSeconds = 20;

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// The child: the main window of the real program, driven only through its own operations.
class ChildApp : public wxApp
{
public:
    explicit ChildApp(wxString file) : m_file(std::move(file)) {}

    bool OnInit() override
    {
        MainFrame* frame = RoventaApp::CreateMainFrame();
        frame->SetSize(0, 0, 1600, 1100);
        frame->Show(true);
        SetTopWindow(frame);
        frame->OpenFile(m_file);
        SectionData* program = frame->m_document ? frame->m_document->FindSectionExact(".PROGRAM spg()") : nullptr;
        if (!program)
        {
            std::printf("error no program\n");
            return false;
        }
        m_frame = frame;
        m_program = program;
        m_monitor = std::thread([this] { Monitor(); });
        return true;
    }

    int OnExit() override
    {
        m_stop = true;
        if (m_monitor.joinable())
            m_monitor.join();
        return wxApp::OnExit();
    }

private:
    // Off the event loop, so that a loop that never answers is measured too.
    void Monitor()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(kShowMilliseconds));
        const long long start = NowMs();
        // The first probe is queued right behind the command and waits for all of it.
        CallAfter([this] {
            const long long begin = NowMs();
            m_frame->Simulate(m_program);
            m_simulateMs = NowMs() - begin;
            m_simulateEnd = NowMs();
        });
        long rssAt5s = 0, rssMax = 0;
        long long worst = 0;
        long long worstAt = 0;
        long long worstLater = 0;  // of the probes posted after the first 5 s
        long long worstOpen = 0;   // of the probes posted after Simulate returned
        bool closeRequested = false;
        while (!m_stop)
        {
            const long long now = NowMs();
            const long long posted = m_probePosted.load();
            if (posted == 0)
            {
                m_probePosted = now;
                CallAfter([this, start] {
                    const long long answer = NowMs() - m_probePosted.load();
                    if (m_probePosted.load() - start >= kSettleSeconds * 1000 && answer > m_worstLaterAnswer)
                        m_worstLaterAnswer = answer;
                    if (PagesOpenAt(m_probePosted.load()) && answer > m_worstOpenAnswer)
                        m_worstOpenAnswer = answer;
                    if (answer > m_worstAnswer)
                    {
                        m_worstAnswer = answer;
                        m_worstAnswerAt = m_probePosted.load() - start;
                    }
                    m_probePosted = 0;
                });
            }
            else
            {
                if (now - posted > worst)
                {
                    worst = now - posted;
                    worstAt = posted - start;
                }
                if (posted - start >= kSettleSeconds * 1000)
                    worstLater = std::max(worstLater, now - posted);
                if (PagesOpenAt(posted))
                    worstOpen = std::max(worstOpen, now - posted);
            }
            const long rss = benchkit::StatusKb("VmRSS");
            if (now - start >= kSettleSeconds * 1000)
            {
                if (rssAt5s == 0)
                    rssAt5s = rss;
                rssMax = std::max(rssMax, rss);
            }
            if (!closeRequested && now - start >= kRunSeconds * 1000)
            {
                if (m_worstAnswer > worst)
                {
                    worst = m_worstAnswer;
                    worstAt = m_worstAnswerAt;
                }
                worstLater = std::max(worstLater, m_worstLaterAnswer.load());
                worstOpen = std::max(worstOpen, m_worstOpenAnswer.load());
                std::printf("simulate_ms %lld\nrss_at_5s_kb %ld\nrss_max_kb %ld\nworst_answer_ms %lld\n"
                            "worst_answer_at_ms %lld\nworst_answer_after_5s_ms %lld\n"
                            "worst_answer_pages_open_ms %lld\n",
                            m_simulateMs.load(), rssAt5s, rssMax, worst, worstAt, worstLater, worstOpen);
                std::printf("close_requested_ms %lld\n", NowMs());
                std::fflush(stdout);
                closeRequested = true;
                CallAfter([this] { m_frame->Close(true); });
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    bool PagesOpenAt(long long posted) const
    {
        const long long end = m_simulateEnd.load();
        return end != 0 && posted >= end;
    }

    wxString m_file;
    MainFrame* m_frame = nullptr;
    SectionData* m_program = nullptr;
    std::thread m_monitor;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_probePosted{0};
    std::atomic<long long> m_worstAnswer{0};
    std::atomic<long long> m_worstAnswerAt{0};
    std::atomic<long long> m_worstLaterAnswer{0};
    std::atomic<long long> m_simulateMs{-1};
    std::atomic<long long> m_simulateEnd{0};
    std::atomic<long long> m_worstOpenAnswer{0};
};

std::map<std::string, long long> ReadReport(const std::string& path)
{
    std::map<std::string, long long> report;
    // The simulation thread writes its "Sleeping for: " lines into the same stream.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string key;
        long long value = 0;
        if (fields >> key >> value && key.find(':') == std::string::npos)
            report[key] = value;
    }
    return report;
}

void BM_MainWindowSimulatesBusySpg60s(benchmark::State& state)
{
    if (!g_haveDisplay)
        return state.SkipWithError("no display: run under xvfb-run");
    const wxString dir = benchkit::MakePrivateIniDir();
    const std::string backup = std::string(dir.fn_str()) + "/busy.vq";
    const std::string report = std::string(dir.fn_str()) + "/report.txt";
    std::ofstream(backup, std::ios::binary) << "VQ_1.0\r\n" << BusySpgSection(5000);

    for (auto _ : state)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::string self = g_programPath;
        std::string flag = kSimulationChildFlag;
        std::string ini = std::string(dir.fn_str()) + "/initial.ini";
        char* argv[] = {self.data(), flag.data(), const_cast<char*>(backup.c_str()), ini.data(), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ) != 0)
            return state.SkipWithError("cannot start the child");
        posix_spawn_file_actions_destroy(&actions);

        int status = 0;
        bool exited = false;
        long long exitMs = 0;
        const long long deadline = NowMs() + kShowMilliseconds + (kRunSeconds + 60) * 1000LL;
        long long killAt = 0;
        while (!exited)
        {
            const pid_t done = waitpid(child, &status, WNOHANG);
            if (done == child)
            {
                exitMs = NowMs();
                exited = true;
                break;
            }
            const auto seen = ReadReport(report);
            const auto close = seen.find("close_requested_ms");
            if (close != seen.end() && killAt == 0)
                killAt = close->second + kKillAfterCloseSeconds * 1000LL;
            if ((killAt && NowMs() > killAt) || NowMs() > deadline)
            {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto seen = ReadReport(report);
        auto value = [&seen](const char* key) {
            const auto it = seen.find(key);
            return it == seen.end() ? -1.0 : static_cast<double>(it->second);
        };
        state.counters["simulate_ms"] = value("simulate_ms");
        state.counters["rss_at_5s_mb"] = value("rss_at_5s_kb") / 1024.0;
        state.counters["rss_growth_mb"] = (value("rss_max_kb") - value("rss_at_5s_kb")) / 1024.0;
        state.counters["worst_answer_ms"] = value("worst_answer_ms");
        state.counters["worst_answer_at_s"] = value("worst_answer_at_ms") / 1000.0;
        state.counters["worst_answer_after_5s_ms"] = value("worst_answer_after_5s_ms");
        state.counters["worst_answer_pages_open_ms"] = value("worst_answer_pages_open_ms");
        state.counters["exited"] = exited && WIFEXITED(status) ? 1 : 0;
        state.counters["close_to_exit_ms"] =
            exited && seen.count("close_requested_ms") ? static_cast<double>(exitMs - seen.at("close_requested_ms"))
                                                       : -1.0;
    }
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}
BENCHMARK(BM_MainWindowSimulatesBusySpg60s)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
}  // namespace

std::string g_programPath;
bool g_haveDisplay = false;

int RunSimulationChild(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    // As the program itself runs: toolkit assertions off.
    wxSetAssertHandler(nullptr);
    Preferences::SetDefaultIniPath(wxString::FromUTF8(argv[3]));
    wxApp::SetInstance(new ChildApp(wxString::FromUTF8(argv[2])));
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}
