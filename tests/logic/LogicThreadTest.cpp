// The simulation thread with a real toolkit thread: start, events to both pages, forcing
// from another thread, detaching, stopping in every state. Also run under ThreadSanitizer.
// No display: the events are queued to plain event handlers that the test pumps.

#include <chrono>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "document/BackupDocument.h"
#include "document/SectionData.h"
#include "logic/Logic.h"

namespace {

const wxEventType kChanged = wxNewEventType();

// A page stand-in: records "name=value" of every change its events bring, and counts the
// events.
class EventLog : public wxEvtHandler
{
public:
    EventLog() { Bind(wxEventTypeTag<wxCommandEvent>(kChanged), &EventLog::OnChanged, this); }

    bool Has(const std::string& event) const
    {
        return std::find(m_events.begin(), m_events.end(), event) != m_events.end();
    }

    std::vector<std::string> m_events;
    int m_notices = 0;
    bool m_idsAreZero = true;

private:
    void OnChanged(wxCommandEvent& event)
    {
        ++m_notices;
        for (const SignalChange& change : Logic::TakeChanges(event))
            m_events.push_back(change.name + "=" + std::to_string(change.value));
        m_idsAreZero = m_idsAreZero && event.GetId() == 0;
    }
};

// Handles every queued event, as the GUI thread's event loop would. (A handler's own
// ProcessPendingEvents must not be called when it has none: it then keeps its queue locked.)
void Pump()
{
    wxAppConsole::GetInstance()->ProcessPendingEvents();  // a console application here
}

// Pumps until `done` holds; false after 20 s.
template <typename Done>
bool PumpUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        Pump();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion " << cond.ToUTF8().data() << " " << msg.ToUTF8().data() << " in "
                  << func.ToUTF8().data() << " at " << file.ToUTF8().data() << ":" << line;
}

class SectionOf : public SectionData
{
public:
    explicit SectionOf(std::vector<std::string> lines) { m_lines = std::move(lines); }
};

class LogicThread : public ::testing::Test
{
protected:
    // wxQueueEvent needs an application object; a console one needs no display.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(wxInitialize());
        wxSetAssertHandler(&FailOnAssert);
    }
    static void TearDownTestSuite() { wxUninitialize(); }

    template <typename T>
    std::unique_ptr<Logic> Make()
    {
        auto logic = std::make_unique<T>(kChanged);
        logic->SetDiagnosticStreams(m_out, m_err);
        return logic;
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(LogicThread, RunsReportsToBothPagesInOrderAndStops)
{
    const SectionOf section({".PROGRAM lsqpg()", "LSQ STR,&X0001", "LSQ OUT,&Y0001", ".END"});
    EventLog view, io;
    auto logic = Make<ZLogic>();
    ASSERT_EQ(logic->Create(), wxTHREAD_NO_ERROR);
    EXPECT_TRUE(logic->LoadProgram(&section));
    logic->SetViewHandler(&view);
    logic->SetIOHandler(&io);
    EXPECT_EQ(logic->GetViewHandler(), &view);
    EXPECT_EQ(logic->GetIOHandler(), &io);
    ASSERT_EQ(logic->Run(), wxTHREAD_NO_ERROR);

    ASSERT_TRUE(PumpUntil([&] { return view.Has("V0000=1") && io.Has("V0000=1"); }));
    logic->ForceSignal("X0001", 1);  // from this thread while the simulation runs
    ASSERT_TRUE(PumpUntil([&] { return io.Has("Y0001=1"); }));
    logic->Stop();
    logic.reset();
    Pump();

    const std::vector<std::string> expected{"V0000=1", "X0001=1", "Y0001=1"};
    EXPECT_EQ(view.m_events, expected);
    EXPECT_EQ(io.m_events, expected);
    EXPECT_TRUE(view.m_idsAreZero);

    // Every cycle says how long it sleeps: the rest of 100 ms, at least 10 ms.
    std::istringstream out(m_out.str());
    std::string line;
    int cycles = 0;
    const std::regex sleeping("Sleeping for: ([0-9]+)");
    while (std::getline(out, line)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, sleeping)) << line;
        const int ms = std::stoi(match[1]);
        EXPECT_GE(ms, 10);
        EXPECT_LE(ms, 100);
        ++cycles;
    }
    EXPECT_GE(cycles, 1);
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(LogicThread, ADetachedPageGetsNoFurtherEvent)
{
    const SectionOf section({".PROGRAM spg()", "SOUT 1001 = 1", "SOUT 1002 = -3", ".END"});
    EventLog view, io;
    auto logic = Make<SLogic>();
    ASSERT_EQ(logic->Create(), wxTHREAD_NO_ERROR);
    logic->LoadProgram(&section);
    logic->SetViewHandler(&view);
    logic->SetIOHandler(&io);
    ASSERT_EQ(logic->Run(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(PumpUntil([&] { return view.Has("1002=1") && io.Has("1002=1"); }));

    logic->SetViewHandler(nullptr);
    logic->ForceSignal("1", 1);
    ASSERT_TRUE(PumpUntil([&] { return io.Has("1001=1"); }));
    logic->Stop();
    Pump();
    EXPECT_EQ(view.m_events, std::vector<std::string>{"1002=1"});
    EXPECT_EQ(io.m_events, (std::vector<std::string>{"1002=1", "1=1", "1001=1"}));
}

// The launch's restart, twice in a row, with a program whose outputs change on every scan:
// pages detached (a notice still queued to one brings nothing), the old thread stopped and
// deleted before the next one starts; the old pages hear nothing more.
TEST_F(LogicThread, RestartingTwiceLeavesNoEventFromTheOldThread)
{
    const SectionOf section({".PROGRAM spg()", "SOUT 1001 = -1001", "SOUT 2301 = -2301", ".END"});
    std::unique_ptr<EventLog> oldView;
    std::unique_ptr<Logic> running;
    for (int round = 0; round < 3; ++round)
    {
        auto view = std::make_unique<EventLog>();
        if (running)
        {
            running->SetViewHandler(nullptr);
            running->SetIOHandler(nullptr);
            running->Stop();
            running.reset();
            const size_t heard = oldView->m_events.size();
            Pump();
            EXPECT_EQ(oldView->m_events.size(), heard) << "round " << round;
        }
        running = Make<SLogic>();
        ASSERT_EQ(running->Create(), wxTHREAD_NO_ERROR);
        running->LoadProgram(&section);
        running->SetViewHandler(view.get());
        ASSERT_EQ(running->Run(), wxTHREAD_NO_ERROR);
        ASSERT_TRUE(PumpUntil([&] { return view->Has("1001=0"); }));
        oldView = std::move(view);
    }
    running->SetViewHandler(nullptr);
    running->Stop();
}

// However many scans pass while the receiver is busy, it finds one notice that brings each
// changed signal once, with its current value, in the order of its first change.
TEST_F(LogicThread, ABusyReceiverFindsOneNoticeWithTheLatestValues)
{
    const SectionOf section({".PROGRAM spg()", "SOUT 1001 = -1001", "SOUT 1002 = 5", ".END"});
    EventLog view, io;
    auto logic = Make<SLogic>();
    logic->LoadProgram(&section);
    logic->SetViewHandler(&view);
    logic->SetIOHandler(&io);
    for (int scan = 1; scan <= 10; ++scan)
    {
        if (scan == 4)
            logic->ForceSignal("5", 1);
        ASSERT_TRUE(logic->ScanOnce());
    }
    Pump();
    const std::vector<std::string> merged{"1001=0", "5=1", "1002=1"};
    EXPECT_EQ(view.m_notices, 1);
    EXPECT_EQ(view.m_events, merged);
    EXPECT_EQ(io.m_notices, 1);
    EXPECT_EQ(io.m_events, merged);

    // Taken: the next scan's change comes with a notice of its own.
    logic->ScanOnce();
    Pump();
    EXPECT_EQ(view.m_notices, 2);
    EXPECT_EQ(view.m_events.back(), "1001=1");

    // Detached with a notice queued: it brings nothing.
    logic->ScanOnce();
    logic->SetViewHandler(nullptr);
    Pump();
    EXPECT_EQ(view.m_notices, 3);
    EXPECT_EQ(view.m_events.size(), 4u);
    EXPECT_EQ(io.m_events.size(), 5u);
}

// The same with the real thread: a receiver that does not look for a second finds at most
// the one notice queued (and one more arriving while it handles that).
TEST_F(LogicThread, ABusyReceiverHasAtMostOneNoticeQueued)
{
    const SectionOf section({".PROGRAM spg()", "SOUT 1001 = -1001", "SOUT 2301 = -2301", ".END"});
    EventLog view;
    auto logic = Make<SLogic>();
    ASSERT_EQ(logic->Create(), wxTHREAD_NO_ERROR);
    logic->LoadProgram(&section);
    logic->SetViewHandler(&view);
    ASSERT_EQ(logic->Run(), wxTHREAD_NO_ERROR);
    for (int round = 0; round < 3; ++round)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));  // about six scans
        const int before = view.m_notices;
        const size_t events = view.m_events.size();
        Pump();
        EXPECT_GE(view.m_notices - before, 1) << round;
        EXPECT_LE(view.m_notices - before, 2) << round;
        EXPECT_LE(view.m_events.size() - events, 4u) << round;
    }
    logic->SetViewHandler(nullptr);
    logic->Stop();
}

TEST_F(LogicThread, StopWhileALongScanRuns)
{
    std::vector<std::string> lines{".PROGRAM lsqpg()"};
    for (int i = 0; i < 50000; ++i)
        lines.push_back(i % 3 == 2 ? "LSQ OUT,&Y" + std::to_string(1000 + i % 7) : "LSQ STR,&X0001");
    lines.push_back(".END");
    const SectionOf section(lines);
    for (int round = 0; round < 3; ++round) {
        EventLog view;
        auto logic = Make<ZLogic>();
        ASSERT_EQ(logic->Create(), wxTHREAD_NO_ERROR);
        logic->LoadProgram(&section);
        logic->SetViewHandler(&view);
        ASSERT_EQ(logic->Run(), wxTHREAD_NO_ERROR);
        if (round > 0) {
            ASSERT_TRUE(PumpUntil([&] { return !view.m_events.empty(); }));
        }
        logic->ForceSignal("X0001", round % 2);
        logic->SetViewHandler(nullptr);
        logic->Stop();
        logic.reset();
    }
}

TEST_F(LogicThread, StopAndDeleteAtOnceInEveryState)
{
    const SectionOf section({".PROGRAM lsqpg()", "LSQ FST", "LSQ OUT,&Y0001", ".END"});
    for (int round = 0; round < 10; ++round) {
        auto logic = Make<ZLogic>();
        ASSERT_EQ(logic->Create(), wxTHREAD_NO_ERROR);
        logic->LoadProgram(&section);
        ASSERT_EQ(logic->Run(), wxTHREAD_NO_ERROR);
        logic->Stop();
    }
    {
        auto created = Make<ZLogic>();  // created, never run: stopping runs it out
        ASSERT_EQ(created->Create(), wxTHREAD_NO_ERROR);
        created->Stop();
        created->Stop();
    }
    {
        auto never = Make<SLogic>();  // never created: nothing to wait for
        never->Stop();
    }
    {
        auto dropped = Make<SLogic>();  // running, deleted without Stop: the destructor stops it
        ASSERT_EQ(dropped->Run(), wxTHREAD_NO_ERROR);
    }
    {
        EventLog view;
        auto deleted = Make<ZLogic>();  // the toolkit's Delete wakes and ends it too
        deleted->LoadProgram(&section);
        deleted->SetViewHandler(&view);
        ASSERT_EQ(deleted->Run(), wxTHREAD_NO_ERROR);
        ASSERT_TRUE(PumpUntil([&] { return view.Has("Y0001=1"); }));
        deleted->SetViewHandler(nullptr);
        EXPECT_EQ(deleted->Delete(), wxTHREAD_NO_ERROR);
    }
}

TEST_F(LogicThread, ScanOnceDrivesPagesWithoutTheThread)
{
    const SectionOf section({".PROGRAM spg()", "SOUT 1001 = 1 AND 2", "STIM 2601 = 1001 , 0.2", ".END"});
    EventLog view;
    auto logic = Make<SLogic>();
    logic->LoadProgram(&section);
    logic->SetViewHandler(&view);
    logic->ForceSignal("1", 1);
    logic->ForceSignal("2", 1);
    for (int scan = 0; scan < 4; ++scan)
        EXPECT_TRUE(logic->ScanOnce());
    Pump();
    EXPECT_EQ(view.m_events, (std::vector<std::string>{"1=1", "2=1", "1001=1", "2601=1"}));
    EXPECT_EQ(m_out.str(), "");  // only the thread's loop sleeps

    logic->ForceSignal("X0001", 1);
    logic->ForceSignal("-5", 1);
    EXPECT_EQ(m_err.str(), "Invalid Signal Number: X0001\nInvalid Signal Number: -5\n");
    EXPECT_FALSE(logic->LoadProgram(nullptr));
    logic->ScanOnce();
    Pump();
    EXPECT_EQ(view.m_events.size(), 4u);
}

TEST_F(LogicThread, LoadMessagesAndScanDiagnosticsGoToTheErrorStream)
{
    const SectionOf spg({".PROGRAM spg()", "SCNT 2701 = 1 , 2", ".END"});
    auto s = Make<SLogic>();
    EXPECT_TRUE(s->LoadProgram(&spg));
    EXPECT_EQ(m_err.str(), "Invalid SCNT syntax at line: 1\n");

    m_err.str("");
    const SectionOf lsq({".PROGRAM lsqpg()", "LSQ FST", "LSQ OUT,&X0800", "LSQ BOGUS", ".END"});
    auto z = Make<ZLogic>();
    z->LoadProgram(&lsq);
    z->ScanOnce();
    EXPECT_EQ(m_err.str(), "Invalid Signal Number: X0800\nUnsupported Instruction: LSQ BOGUS\n");
}

} // namespace

TEST_F(LogicThread, RunsTheLogicProgramsOfARealBackupFile)
{
    std::istringstream file(
        "VQ_1.0\r\n.PROGRAM lsqpg()\r\nLSQ STR,&X0001\r\nLSQ OUT,&Y0002\r\n.END\r\n"
        ".PROGRAM spg()\r\nSOUT 1001 = 1 AND -2 ; run lamp\r\n.END\r\n");
    BackupDocument doc;
    doc.Read(file);

    EventLog zview, sview;
    auto z = Make<ZLogic>();
    ASSERT_TRUE(z->LoadProgram(doc.FindSectionExact(".PROGRAM lsqpg()")));
    z->SetViewHandler(&zview);
    z->ForceSignal("X0001", 1);
    z->ScanOnce();
    auto s = Make<SLogic>();
    ASSERT_TRUE(s->LoadProgram(doc.FindSectionExact(".PROGRAM spg()")));
    s->SetViewHandler(&sview);
    s->ForceSignal("1", 1);
    s->ScanOnce();
    Pump();
    // V0000 is the always-on bit that every ZLogic scan sets.
    EXPECT_EQ(zview.m_events, (std::vector<std::string>{"X0001=1", "Y0002=1", "V0000=1"}));
    EXPECT_EQ(sview.m_events, (std::vector<std::string>{"1=1", "1001=1"}));
    EXPECT_EQ(m_err.str(), "");
}
