// "&Simulate" on the logic programs of a real backup file: the pages it opens, the thread it
// runs, and what a second start, another program and Open do to the running simulation.

#include <wx/stattext.h>
#include <wx/weakref.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "BackupDocument.h"
#include "CommandIds.h"
#include "ContactButton.h"
#include "FrameCommandSupport.h"
#include "IOPanel.h"
#include "logic/BusySpgProgram.h"
#include "LadderPanel.h"
#include "Screenshot.h"
#include "Logic.h"
#include "TextPanel.h"
#include "EditPanel.h"

namespace
{
using namespace framecmd;

const std::string kFile =
    "VQ_1.0\r\n"
    ".PROGRAM spg()\r\nSOUT 1001 = -5\r\nSOUT 1002 = 1001 AND 6\r\n.END\r\n"
    ".PROGRAM lsqpg()\r\nLSQ STRN,&X0001\r\nLSQ OUT,&Y0001\r\n.END\r\n"
    ".PROGRAM numpg()\r\nLSQ STR,&X0001\r\n.END\r\n"
    ".SIG_COMMENT\r\nX0001 \"Start button\"\r\n.END\r\n";

// A busy spg() (every scan changes hundreds of signals) and a small lsqpg().
std::string BusyFile()
{
    return "VQ_1.0\r\n" + BusySpgSection(400) + ".PROGRAM lsqpg()\r\nLSQ STRN,&Y0001\r\nLSQ OUT,&Y0001\r\n.END\r\n";
}

// Ends the test program when the event loop does not come back: a loop that spins for ever
// can fail no assertion.
class Watchdog
{
public:
    Watchdog(const char* what, int seconds) : m_thread([this, what, seconds] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_disarmed; }))
        {
            std::fprintf(stderr, "FAILED: %s: the event loop did not come back within %d s\n", what, seconds);
            std::_Exit(1);
        }
    })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_disarmed = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_disarmed = false;
    std::thread m_thread;
};

// Lets the running simulation queue events without handling any; false when nothing
// arrived within 5 s.
bool LetEventsQueueUp()
{
    FlushEvents();
    for (int i = 0; i < 500 && !wxTheApp->HasPendingEvents(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A few scans more: the old page queues grew with each.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return wxTheApp->HasPendingEvents();
}

class MainFrameSimulateTest : public FrameCommandTest
{
protected:
    void Simulate(MainFrame* frame, const wxString& program)
    {
        const wxTreeItemId item = TreePath(frame->m_tree, {wxS("ZLogic"), program});
        ASSERT_TRUE(item.IsOk()) << program;
        RunCommand(frame, ID_SIMULATE, {item});
    }

    std::vector<wxString> Captions(MainFrame* frame)
    {
        std::vector<wxString> captions;
        for (size_t i = 0; i < frame->m_notebook->GetPageCount(); ++i)
            captions.push_back(frame->m_notebook->GetPageText(i));
        return captions;
    }
};

TEST_F(MainFrameSimulateTest, SpgOpensTheProgramViewAboveTheIODisplayAndRuns)
{
    MainFrame* frame = OpenBytes(kFile);
    Simulate(frame, wxS("spg()"));
    ASSERT_TRUE(frame->m_logic && frame->m_textPage && frame->m_ioPage);
    EXPECT_EQ(Captions(frame), (std::vector<wxString>{wxS(".PROGRAM spg()"), wxS("IO Display")}));
    EXPECT_TRUE(frame->m_textPage->IsShownOnScreen());
    EXPECT_TRUE(frame->m_ioPage->IsShownOnScreen());
    // The IO display sits in a pane of its own below the program view.
    EXPECT_GT(frame->m_ioPage->GetScreenPosition().y, frame->m_textPage->GetScreenPosition().y);
    EXPECT_TRUE(frame->m_logic->IsRunning());
    EXPECT_EQ(frame->m_logic->GetViewHandler(), frame->m_textPage);
    EXPECT_EQ(frame->m_logic->GetIOHandler(), frame->m_ioPage);

    // -5 conducts while 5 is off: 1001 comes on with the first scan.
    ASSERT_TRUE(WaitFor([&] { return wxIOPanel::IsLit(frame->m_ioPage->FindButton(1001)); }));
    wxCommandEvent click(wxEVT_BUTTON, 6);
    frame->m_ioPage->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(WaitFor([&] { return wxIOPanel::IsLit(frame->m_ioPage->FindButton(1002)); }));
    SaveScreenshot(frame, wxS("simulate-spg"));
}

// Every window of type T among `window` and its descendants.
template <class T>
void FindAll(wxWindow* window, std::vector<T*>& found)
{
    if (auto* t = dynamic_cast<T*>(window))
        found.push_back(t);
    for (wxWindow* child : window->GetChildren())
        FindAll(child, found);
}

TEST_F(MainFrameSimulateTest, SimulatesWhileThePreferenceQuestionIsOpen)
{
    MainFrame* frame = OpenBytes(kFile);
    // Without a preference file each simulation page asks whether to create one while it
    // is being made; the question's event loop hands every window events meanwhile, the
    // new page included, so the page must be whole by then.
    ASSERT_TRUE(wxRemoveFile(m_dir.File(wxS("initial.ini"))));
    for (const wxString program : {wxS("spg()"), wxS("lsqpg()")})
    {
        SCOPED_TRACE(program);
        size_t pagesDuringQuestion = 0;
        DialogResponder::Get().AnswerMessage(wxID_NO);
        DialogResponder::Get().Then([&] {
            std::vector<wxTextPanel*> views;
            std::vector<wxLadderPanel*> ladders;
            FindAll(frame, views);
            FindAll(frame, ladders);
            pagesDuringQuestion = views.size() + ladders.size();
            for (wxTextPanel* view : views)
                EXPECT_NE(view->GetTextCtrl(), nullptr) << "a program view gets events before its text exists";
            for (wxLadderPanel* ladder : ladders)
                EXPECT_NE(ladder->DrawPanel(), nullptr) << "a ladder gets events before its drawing area exists";
            FlushEvents();
        });
        Simulate(frame, program);
        EXPECT_EQ(pagesDuringQuestion, 1u);
        EXPECT_EQ(DialogResponder::Get().Last().caption, wxS("Confirm"));
        ASSERT_TRUE(frame->m_logic);
        EXPECT_TRUE(frame->m_logic->IsRunning());
        if (frame->m_ioPage)
        {
            EXPECT_TRUE(WaitFor([&] { return wxIOPanel::IsLit(frame->m_ioPage->FindButton(1001)); }));
        }
    }
    EXPECT_TRUE(frame->m_ladderPage);
}

TEST_F(MainFrameSimulateTest, SimulatingTwiceLeavesOnePairOfPagesOnTheNewThread)
{
    MainFrame* frame = OpenBytes(kFile);
    Simulate(frame, wxS("spg()"));
    ASSERT_TRUE(WaitFor([&] { return wxIOPanel::IsLit(frame->m_ioPage->FindButton(1001)); }));
    // Input 6 forced on in the first run lights 1002; a new simulation starts with it off.
    // (Comparing the threads' addresses proves nothing: the new one may reuse the old one's.)
    wxCommandEvent click(wxEVT_BUTTON, 6);
    frame->m_ioPage->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(WaitFor([&] { return wxIOPanel::IsLit(frame->m_ioPage->FindButton(1002)); }));
    Simulate(frame, wxS("spg()"));
    ASSERT_TRUE(frame->m_logic);
    EXPECT_EQ(Captions(frame), (std::vector<wxString>{wxS(".PROGRAM spg()"), wxS("IO Display")}));
    EXPECT_EQ(frame->m_logic->GetIOHandler(), frame->m_ioPage);
    ASSERT_TRUE(WaitFor([&] { return wxIOPanel::IsLit(frame->m_ioPage->FindButton(1001)); }));
    EXPECT_FALSE(wxIOPanel::IsLit(frame->m_ioPage->FindButton(1002)));
    EXPECT_FALSE(wxIOPanel::IsLit(frame->m_ioPage->FindButton(6)));

    // Another kind of program replaces both pages by the ladder; no event of the SLogic
    // (decimal names) ever reaches it.
    Simulate(frame, wxS("lsqpg()"));
    EXPECT_EQ(Captions(frame), (std::vector<wxString>{wxS("Ladder Diagram")}));
    ASSERT_TRUE(frame->m_ladderPage);
    EXPECT_FALSE(frame->m_textPage);
    EXPECT_FALSE(frame->m_ioPage);
    wxLadderPanel* ladder = frame->m_ladderPage;
    ASSERT_TRUE(WaitFor([&] { return ladder->GetSignalState(wxS("Y0001")) == 1; }));
    EXPECT_EQ(ladder->GetSignalState(wxS("1001")), -1);
    EXPECT_TRUE(ladder->HasTallRows());
    ASSERT_FALSE(ladder->Elements().empty());
    EXPECT_EQ(ladder->Elements()[0]->GetComment(), wxS("Start button"));
    SaveScreenshot(frame, wxS("simulate-lsqpg"));

    // A section that is no simulated program stops the simulation and starts nothing.
    Simulate(frame, wxS("numpg()"));
    EXPECT_FALSE(frame->m_logic);
    EXPECT_TRUE(Captions(frame).empty());
}

TEST_F(MainFrameSimulateTest, OpenAndClosingPagesDuringASimulation)
{
    MainFrame* frame = OpenBytes(kFile);
    Simulate(frame, wxS("lsqpg()"));
    ASSERT_TRUE(frame->m_logic);

    // Closing the ladder page leaves the thread running without it.
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->m_notebook->GetId());
    close.SetSelection(0);
    close.SetEventObject(frame->m_notebook);
    frame->m_notebook->GetEventHandler()->ProcessEvent(close);
    frame->m_notebook->DeletePage(0);
    EXPECT_FALSE(frame->m_ladderPage);
    ASSERT_TRUE(frame->m_logic);
    EXPECT_FALSE(frame->m_logic->GetViewHandler());
    EXPECT_TRUE(frame->m_logic->IsRunning());

    Simulate(frame, wxS("spg()"));
    ASSERT_TRUE(WaitFor([&] { return wxIOPanel::IsLit(frame->m_ioPage->FindButton(1001)); }));
    // Open stops the simulation before the document is replaced.
    const wxString other = m_dir.Write(wxS("other.vq"), kFile);
    Dialogs().AnswerMessage(wxID_NO);  // do not save the file already open
    frame->OpenFile(other);
    FlushEvents();
    EXPECT_FALSE(frame->m_logic);
    EXPECT_FALSE(frame->m_textPage);
    EXPECT_FALSE(frame->m_ioPage);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);

    // And closing the window with a simulation running ends it first.
    Simulate(frame, wxS("lsqpg()"));
    ASSERT_TRUE(frame->m_logic);
    frame->Close(true);
    FlushEvents();
}
// New throws the document away like Open does: the simulation of one of its programs
// ends with its pages.
TEST_F(MainFrameSimulateTest, NewStopsTheSimulationWithItsPages)
{
    MainFrame* frame = OpenBytes(kFile);
    Simulate(frame, wxS("lsqpg()"));
    ASSERT_TRUE(frame->m_logic);
    Dialogs().AnswerMessage(wxID_YES);
    RunCommand(frame, ID_NEW);
    FlushEvents();
    EXPECT_TRUE(frame->m_document && frame->m_document->m_sections.empty());
    EXPECT_FALSE(frame->m_logic) << "the thread of a program that is gone still runs";
    EXPECT_FALSE(frame->m_ladderPage);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
}

// Closing the window while a busy simulation has events queued for its pages: the thread
// ends, the window goes, and the event loop keeps answering.
TEST_F(MainFrameSimulateTest, ClosingWithEventsQueuedEndsSimulationAndWindow)
{
    MainFrame* frame = OpenBytes(BusyFile());
    Simulate(frame, wxS("spg()"));
    ASSERT_TRUE(frame->m_logic && frame->m_textPage && frame->m_ioPage);
    ASSERT_TRUE(LetEventsQueueUp());
    wxWeakRef<wxWindow> window(frame);
    wxWeakRef<wxWindow> ioPage(frame->m_ioPage);
    const Watchdog watchdog("closing with events queued", 20);
    frame->Close(true);
    EXPECT_FALSE(frame->m_logic);
    ASSERT_TRUE(WaitFor([&] { return !window && !ioPage; }));
    bool answered = false;
    wxTheApp->CallAfter([&answered] { answered = true; });
    EXPECT_TRUE(WaitFor([&] { return answered; }));
}

// Open, New and Simulate again, each with events queued for the busy simulation's pages:
// the old pages and thread are gone and the event loop keeps answering.
TEST_F(MainFrameSimulateTest, OpenNewAndSimulateAgainWithEventsQueued)
{
    const std::vector<std::string> actions{"open", "new", "simulate again", "another program"};
    for (const std::string& action : actions)
    {
        SCOPED_TRACE(action);
        MainFrame* frame = OpenBytes(BusyFile());
        Simulate(frame, wxS("spg()"));
        ASSERT_TRUE(frame->m_logic);
        ASSERT_TRUE(LetEventsQueueUp());
        wxWeakRef<wxWindow> textPage(frame->m_textPage);
        wxWeakRef<wxWindow> ioPage(frame->m_ioPage);
        const Watchdog watchdog(action.c_str(), 20);
        if (action == "open")
        {
            Dialogs().AnswerMessage(wxID_NO);  // do not save the file already open
            frame->OpenFile(m_dir.Write(wxS("other.vq"), BusyFile()));
            EXPECT_FALSE(frame->m_logic);
        }
        else if (action == "new")
        {
            Dialogs().AnswerMessage(wxID_YES);
            RunCommand(frame, ID_NEW);
            EXPECT_FALSE(frame->m_logic);
        }
        else
        {
            Simulate(frame, action == "simulate again" ? wxS("spg()") : wxS("lsqpg()"));
            ASSERT_TRUE(frame->m_logic);
            EXPECT_TRUE(frame->m_logic->IsRunning());
        }
        EXPECT_FALSE(textPage);
        EXPECT_FALSE(ioPage);
        bool answered = false;
        wxTheApp->CallAfter([&answered] { answered = true; });
        EXPECT_TRUE(WaitFor([&] { return answered; }));
        wxWeakRef<wxWindow> window(frame);
        frame->Close(true);
        ASSERT_TRUE(WaitFor([&] { return !window; }));
    }
}

// The new program view is the page shown, also when an edit page was selected before.
TEST_F(MainFrameSimulateTest, SimulateSelectsTheNewProgramViewOverAnEditPage)
{
    MainFrame* frame = OpenBytes(kFile);
    frame->OpenEditPage(frame->m_document->FindSectionExact(".PROGRAM numpg()"));
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 1u);
    ASSERT_TRUE(dynamic_cast<wxEditPanel*>(frame->m_notebook->GetPage(0)));
    wxWindow* edit = frame->m_notebook->GetPage(0);
    FlushEvents();
    ASSERT_TRUE(edit->IsShownOnScreen());

    Simulate(frame, wxS("spg()"));
    ASSERT_TRUE(frame->m_textPage);
    EXPECT_EQ(frame->m_notebook->GetSelection(), frame->m_notebook->GetPageIndex(frame->m_textPage));
    EXPECT_TRUE(frame->m_textPage->IsShownOnScreen());
    EXPECT_FALSE(edit->IsShownOnScreen());
    EXPECT_TRUE(frame->m_ioPage->IsShownOnScreen());
    // The IO display has a pane of its own below the program.
    EXPECT_GT(frame->m_ioPage->GetScreenPosition().y, frame->m_textPage->GetScreenPosition().y);
}
}  // namespace
