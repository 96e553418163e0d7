// The connection thread against a controller of our own on 127.0.0.1: the handshake bytes,
// keys, output, loads and saves byte for byte, refused opens, a reset in the middle of a
// save, a block without its end, ends of every kind and stopping at any moment. Run under
// ThreadSanitizer too (label "thread"). No display: the events go to a plain handler that
// the test pumps.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "FakeController.h"
#include "LinkScanner.h"
#include "RobotThread.h"
#include "TerminalTestFiles.h"

namespace
{
// Event types made at run time, distinct from the types of any other handler.
const wxEventType kOutput = wxNewEventType();
const wxEventType kLost = wxNewEventType();

// A page stand-in: takes the output of the thread it follows when told that some waits,
// and counts the lost events. Like the page, it follows no thread once it has let it go.
class PageLog : public wxEvtHandler
{
public:
    PageLog()
    {
        // Records the serial of every output event and counts those whose id is not 0.
        Bind(wxEventTypeTag<wxCommandEvent>(kOutput), [this](wxCommandEvent& e) {
            Take(e);
            idsAreZero = idsAreZero && e.GetId() == 0;
        });
        // A lost event also takes the waiting output, so text sent just before the link ended is
        // not missed.
        Bind(wxEventTypeTag<wxCommandEvent>(kLost), [this](wxCommandEvent& e) {
            ++lost;
            Take(e);
        });
    }
    void Follow(wxRobotThread* thread) { link = thread; }
    bool Shows(const std::string& text) const { return output.find(text) != std::string::npos; }

    wxRobotThread* link = nullptr;
    std::string output;
    int lost = 0;
    std::vector<int> serials;
    bool idsAreZero = true;

private:
    // Output is pulled only when the event carries the serial of the thread being followed. Events
    // from any other thread, or arriving while nothing is followed, are only recorded.
    void Take(const wxCommandEvent& e)
    {
        serials.push_back(e.GetInt());
        if (link && e.GetInt() == link->Serial())
            output += link->TakeOutput();
    }
};

// Handlers run here on the test thread, when the queued events are processed.
void Pump()
{
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}

// Checks every 2 ms and returns false at the time limit. Calls whose condition is always false
// serve as a fixed stretch of pumping, which lets late events show up.
template <typename Done>
bool PumpUntil(Done done, int timeoutMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        Pump();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Names that start with '.' are skipped, which leaves out "." and "..".
int CountFiles(const std::string& dir)
{
    int count = 0;
    if (DIR* d = opendir(dir.c_str()))
    {
        while (dirent* entry = readdir(d))
            if (entry->d_name[0] != '.')
                ++count;
        closedir(d);
    }
    return count;
}

class LinkThreadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // wx is set up once for the whole suite.
        ASSERT_TRUE(wxInitialize());
        wxLog::SetActiveTarget(new wxLogStderr);  // "Send Failed!" lands on stderr here
    }
    static void TearDownTestSuite()
    {
        // SetActiveTarget returns the previous target, which is deleted here.
        delete wxLog::SetActiveTarget(nullptr);
        wxUninitialize();
    }

    // Port 0 means the fake controller could not listen, so every test stops here.
    void SetUp() override { ASSERT_NE(controller.Port(), 0); }
    // The thread is stopped before the page lets it go and before it is destroyed. The final pump
    // then delivers any queued events to a page that follows nothing.
    void TearDown() override
    {
        if (thread)
            thread->Stop();
        page.Follow(nullptr);
        thread.reset();
        Pump();
    }

    // Starts a thread to the fake controller.
    void Start(const wxString& host = wxS("127.0.0.1"), std::uint16_t port = 0)
    {
        // A port of 0 means the fake controller's own port.
        thread = std::make_unique<wxRobotThread>(&page, host, kOutput, kLost, port ? port : controller.Port());
        page.Follow(thread.get());
        ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
        ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    }
    void Online()
    {
        std::string error;
        ASSERT_TRUE(controller.Handshake("\xFF\xFD\x18login: ", &error)) << error;
        // The text part of the greeting must reach the page as output.
        ASSERT_TRUE(PumpUntil([&] { return page.Shows("login: "); }));
    }

    FakeController controller;
    PageLog page;
    std::unique_ptr<wxRobotThread> thread;
    TerminalTempDir dir;
};
}

TEST_F(LinkThreadTest, HandshakeBytesAndTextHandedOverEarlyWaitsForIt)
{
    Start();
    const std::string early = "early";
    // The text is handed over before the thread has even connected.
    thread->SendText(early.data(), early.size());
    ASSERT_TRUE(controller.Accept());
    EXPECT_EQ(Escaped(controller.Read(3)), Escaped(FakeController::kOfferTerminalType));
    // 150 ms of silence shows that the thread holds back both the terminal type and the early text
    // until the controller answers.
    EXPECT_EQ(controller.ReadQuiet(150), "");  // nothing more until the controller speaks
    ASSERT_TRUE(controller.Send("\xFF\xFD\x18"));
    EXPECT_EQ(Escaped(controller.Read(11)), Escaped(FakeController::kTerminalType));
    // The early text leaves only after the terminal type.
    EXPECT_EQ(controller.Read(5), early);
    EXPECT_TRUE(thread->IsConnected());
}

TEST_F(LinkThreadTest, EveryKeyArrivesInOrder)
{
    Start(wxS("localhost"));  // a name, looked up on the side
    Online();
    std::string expected;
    // 500 keys go to the thread in one burst, and the controller must read them in the order they
    // were given.
    for (int i = 0; i < 500; ++i)
    {
        const std::string key(1, static_cast<char>('a' + i % 26));
        thread->SendText(key.data(), key.size());  // many keys within one pass of the thread
        expected += key;
    }
    EXPECT_EQ(controller.Read(expected.size()), expected);
}

TEST_F(LinkThreadTest, OutputComesWithoutTelnetCommandsAndWithItsEscapes)
{
    Start();
    Online();
    // The length is given because the string holds 0xFF bytes. The expectation shows the leading
    // commands removed and the doubled 0xFF reduced to one byte, while the escape sequence passes
    // through unchanged.
    ASSERT_TRUE(controller.Send(std::string("\xFF\xFB\x01\xFF\xFB\x03" "abc\xFF\xFF\x1B[2Ddef\r\n", 20)));
    ASSERT_TRUE(PumpUntil([&] { return page.Shows("def\r\n"); }));
    EXPECT_NE(page.output.find("abc\xFF\x1B[2Ddef\r\n"), std::string::npos) << Escaped(page.output);
    EXPECT_TRUE(page.idsAreZero);
    // Every output event carries the serial of the running thread.
    for (int serial : page.serials)
        EXPECT_EQ(serial, thread->Serial());
}

TEST_F(LinkThreadTest, LoadSendsTheChosenFileByteForByte)
{
    const std::string file = dir.File("load.vq");
    // Three full 499-byte chunks and a 17-byte last one, so RunLoad also has to handle a short
    // chunk before the end-of-file reply.
    const std::string bytes = AwkwardBytes(3 * 499 + 17, true);
    WriteBytes(file, bytes);
    Start();
    Online();
    thread->RequestTransfer("load dummy.vq\r\n", file, TransferDirection::Load);
    // The command text reaches the controller first: 15 bytes.
    EXPECT_EQ(controller.Read(15), "load dummy.vq\r\n");
    std::string received, error;
    ASSERT_TRUE(controller.RunLoad(received, &error, bytes.size())) << error;
    EXPECT_EQ(received, bytes);
    EXPECT_TRUE(PumpUntil([&] { return page.Shows("File load time: "); }));
}

TEST_F(LinkThreadTest, SaveStoresTheControllerFileByteForByte)
{
    const std::string target = dir.File("save.vq");
    // The target is filled beforehand, so the check shows it was replaced as a whole.
    WriteBytes(target, "previous");
    const std::string bytes = AwkwardBytes(5000);
    Start();
    Online();
    thread->RequestTransfer("save dummy.vq\r\n", target, TransferDirection::Save);
    EXPECT_EQ(controller.Read(15), "save dummy.vq\r\n");
    std::string error;
    // With a block size of 450, the 5000 bytes go as eleven full blocks and one of 50 bytes.
    ASSERT_TRUE(controller.RunSave(bytes, 450, &error)) << error;
    EXPECT_EQ(ReadBytes(target), bytes);
    // Only the target is left in the directory.
    EXPECT_EQ(CountFiles(dir.Path()), 1);  // no temporary file left
    EXPECT_TRUE(PumpUntil([&] { return page.Shows("File load time: "); }));
}

TEST_F(LinkThreadTest, OpensTheUserDidNotAskForAreRefusedAndTheLinkGoesOn)
{
    const std::string victim = dir.File("victim.vq");
    WriteBytes(victim, "keep");
    Start();
    Online();
    // Neither open was asked for through RequestTransfer, so both are refused and the status is in
    // the reply.
    ASSERT_TRUE(controller.Send(FakeController::Block('B', victim)));
    EXPECT_EQ(controller.Read(8), std::string("\x02" "B-1070\x17"));
    ASSERT_TRUE(controller.Send(FakeController::Block('A', "/etc/passwd")));
    EXPECT_EQ(controller.Read(8), std::string("\x02" "A-1046\x17"));
    // One grant, one open: a second open request is refused again.
    thread->RequestTransfer("load dummy.vq\r\n", victim, TransferDirection::Load);
    controller.Read(15);
    ASSERT_TRUE(controller.Send(FakeController::Block('A', "x")));
    EXPECT_EQ(controller.Read(8), std::string("\x02" "A    0\x17"));
    ASSERT_TRUE(controller.Send(FakeController::Block('A', "x")));
    EXPECT_EQ(controller.Read(8), std::string("\x02" "A-1046\x17"));
    // The refused opens left the file untouched, and keys still go through.
    EXPECT_EQ(ReadBytes(victim), "keep");
    const std::string key = "k";
    thread->SendText(key.data(), key.size());
    EXPECT_EQ(controller.Read(1), "k");
    EXPECT_TRUE(thread->IsConnected());
}

TEST_F(LinkThreadTest, AResetInTheMiddleOfASaveLeavesThePreviousFile)
{
    const std::string target = dir.File("save.vq");
    WriteBytes(target, "previous");
    Start();
    Online();
    thread->RequestTransfer("save dummy.vq\r\n", target, TransferDirection::Save);
    controller.Read(15);
    ASSERT_TRUE(controller.Send(FakeController::Block('B', "dummy.vq")));
    ASSERT_EQ(controller.Read(8), std::string("\x02" "B    0\x17"));
    ASSERT_TRUE(controller.Send(FakeController::Block('D', "half of it")));
    // The test waits until the thread reports the save in progress, so that the reset falls inside
    // the save.
    ASSERT_TRUE(PumpUntil([&] { return thread->SaveInProgress(); }));
    controller.Close(true);
    ASSERT_TRUE(PumpUntil([&] { return page.lost == 1; }));
    EXPECT_TRUE(page.Shows("FILE NOT SAVED")) << Escaped(page.output);
    EXPECT_EQ(ReadBytes(target), "previous");
    EXPECT_EQ(CountFiles(dir.Path()), 1);
    EXPECT_FALSE(thread->IsConnected());
    // 100 ms more of pumping gives a second lost event the time to show if there were one.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(page.lost, 1);
}

TEST_F(LinkThreadTest, ABlockWithoutItsEndIsDroppedAfterItsTimeAndOutputGoesOn)
{
    const std::string target = dir.File("save.vq");
    WriteBytes(target, "previous");
    // The thread is built by hand here, so that the block timeout is set before Create and Run.
    thread = std::make_unique<wxRobotThread>(&page, wxS("127.0.0.1"), kOutput, kLost, controller.Port());
    page.Follow(thread.get());
    thread->SetBlockTimeoutMs(300);
    ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    Online();
    thread->RequestTransfer("save dummy.vq\r\n", target, TransferDirection::Save);
    controller.Read(15);
    ASSERT_TRUE(controller.Send(FakeController::Block('B')));
    ASSERT_EQ(controller.Read(8), std::string("\x02" "B    0\x17"));
    // Nine bytes: a block start with no ETB after it.
    ASSERT_TRUE(controller.Send(std::string("\x05\x02" "Dno end", 9)));
    ASSERT_TRUE(PumpUntil([&] { return page.Shows("FILE NOT SAVED"); }));
    EXPECT_TRUE(page.Shows("INCOMPLETE TRANSFER BLOCK DROPPED"));
    ASSERT_TRUE(controller.Send("still here"));
    EXPECT_TRUE(PumpUntil([&] { return page.Shows("still here"); }));
    EXPECT_EQ(ReadBytes(target), "previous");
    EXPECT_TRUE(thread->IsConnected());

    // With no transfer going on, a dropped block is said on the screen too: one that does
    // not end in time, and one that grows past the limit.
    page.output.clear();
    ASSERT_TRUE(controller.Send(std::string("\x05\x02" "Cno end", 9)));
    EXPECT_TRUE(PumpUntil([&] { return page.Shows("INCOMPLETE TRANSFER BLOCK DROPPED"); }));
    // A block 10 bytes over kMaxBlock, with ordinary output after it that must still reach the
    // page.
    ASSERT_TRUE(controller.Send("\x05\x02" "D" + std::string(LinkScanner::kMaxBlock + 10, 'x') + "\x17" "after"));
    EXPECT_TRUE(PumpUntil([&] { return page.Shows("after"); })) << Escaped(page.output);
    EXPECT_TRUE(page.Shows("TRANSFER BLOCK DROPPED: the controller sent a block longer than 64 KB."))
        << Escaped(page.output);
}

TEST_F(LinkThreadTest, AControllerThatClosesAtOnceIsReportedOnce)
{
    Start();
    ASSERT_TRUE(controller.Accept());
    controller.Close();
    ASSERT_TRUE(PumpUntil([&] { return page.lost == 1; }));
    // The test waits for exit code 6 and checks that no connect failure is reported.
    ASSERT_TRUE(PumpUntil([&] { return thread->ExitCodeValue() == 6; }));
    EXPECT_FALSE(page.Shows("UNABLE TO CONNECT"));
}

TEST_F(LinkThreadTest, ARefusedConnectOrUnknownHostSaysUnableToConnect)
{
    // With the listener closed, the connect is refused.
    controller.StopListening();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return page.lost == 1; }));
    EXPECT_EQ(page.output, "\nUNABLE TO CONNECT!");
    // Exit code 4 here, and 2 for the empty host name below.
    EXPECT_EQ(thread->ExitCodeValue(), 4);
    thread->Stop();

    PageLog other;
    // An empty host name. The longer time limit leaves room for the failing lookup.
    wxRobotThread unknown(&other, wxString(), kOutput, kLost, controller.Port());  // no name server asked
    other.Follow(&unknown);
    ASSERT_EQ(unknown.Create(), wxTHREAD_NO_ERROR);
    ASSERT_EQ(unknown.Run(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(PumpUntil([&] { return other.lost == 1; }, 20000));
    EXPECT_EQ(other.output, "\nUNABLE TO CONNECT!");
    EXPECT_EQ(unknown.ExitCodeValue(), 2);
    unknown.Stop();
}

TEST_F(LinkThreadTest, StopDuringATransferReportsNothingAndJoinsAtOnce)
{
    const std::string file = dir.File("big.vq");
    WriteBytes(file, AwkwardBytes(200000, true));
    const std::string target = dir.File("save.vq");
    WriteBytes(target, "previous");
    // The same stop is checked during a load and during a save.
    for (bool save : {false, true})
    {
        PageLog log;
        FakeController peer;
        auto link = std::make_unique<wxRobotThread>(&log, wxS("127.0.0.1"), kOutput, kLost, peer.Port());
        log.Follow(link.get());
        ASSERT_EQ(link->Create(), wxTHREAD_NO_ERROR);
        ASSERT_EQ(link->Run(), wxTHREAD_NO_ERROR);
        // Handshake is run with the greeting "x".
        ASSERT_TRUE(peer.Handshake("x"));
        if (save)
        {
            link->RequestTransfer("save dummy.vq\r\n", target, TransferDirection::Save);
            peer.Read(15);
            peer.Send(FakeController::Block('B'));
            peer.Read(8);
            // Fifty 400-byte 'D' blocks keep the save busy.
            for (int i = 0; i < 50; ++i)
                peer.Send(FakeController::Block('D', std::string(400, 'd')));
        }
        else
        {
            link->RequestTransfer("load dummy.vq\r\n", file, TransferDirection::Load);
            peer.Read(15);
            peer.Send(FakeController::Block('A'));
            peer.Read(8);
            for (int i = 0; i < 50; ++i)
                peer.Send(FakeController::Block('C'));  // replies pile up unread
        }
        Pump();
        // Stop and destruction together must finish within two seconds.
        const auto start = std::chrono::steady_clock::now();
        link->Stop();
        log.Follow(nullptr);
        link.reset();  // the page deletes its thread at once
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        // The serial count is taken after the stop; any event arriving later would raise it.
        const size_t before = log.serials.size();
        PumpUntil([] { return false; }, 100);
        EXPECT_EQ(log.lost, 0);
        EXPECT_EQ(log.serials.size(), before);  // no event after the stop
        EXPECT_EQ(ReadBytes(target), "previous");
    }
}

TEST_F(LinkThreadTest, StopBeforeTheControllerAnswersOrBeforeRunning)
{
    Start();
    ASSERT_TRUE(controller.Accept());  // connected, but the controller says nothing
    const auto start = std::chrono::steady_clock::now();
    // The thread is stopped while the handshake is still waiting. This must finish within a second
    // and close the socket, and it must report no loss.
    thread->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(controller.WaitClosed());
    EXPECT_EQ(page.lost, 0);

    // Stop must also return, without reporting anything, for a thread that was created but never
    // run and for one never created.
    wxRobotThread created(&page, wxS("127.0.0.1"), kOutput, kLost, controller.Port());
    ASSERT_EQ(created.Create(), wxTHREAD_NO_ERROR);
    created.Stop();  // created, never run
    wxRobotThread never(&page, wxS("127.0.0.1"), kOutput, kLost, controller.Port());
    never.Stop();  // never created
    Pump();
    EXPECT_EQ(page.lost, 0);
}

TEST_F(LinkThreadTest, DisconnectCancelsAConnectThatHangs)
{
    // A listener whose queue is full and that never accepts: the next connect waits for an
    // answer that does not come, as with a controller that is switched off.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i)
    {
        // Non-blocking, so these connects do not hold up the test thread while they fill the
        // queue.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    Start(wxS("127.0.0.1"), ntohs(address.sin_port));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // time for a connect that would succeed
    // This is read before Stop. The skip comes only after the descriptors are closed.
    const bool connected = thread->IsConnected();
    const auto start = std::chrono::steady_clock::now();
    thread->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    Pump();
    EXPECT_EQ(page.lost, 0);
    EXPECT_EQ(page.output, "");
    for (int fd : fillers)
        close(fd);
    close(listener);
    if (connected)
        GTEST_SKIP() << "this kernel accepted the connect despite the full queue";
}

TEST_F(LinkThreadTest, ALargeHandOverLeavesCompleteWhileTheControllerReadsLate)
{
    Start();
    Online();
    // 10 bytes under kMaxPendingBytes, so the whole hand-over is accepted at once.
    std::string big(RobotLink::kMaxPendingBytes - 10, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(thread->SendText(big.data(), big.size()));
    // The controller reads nothing for a while: the socket fills and the sends go on later.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string received = controller.Read(big.size(), 10000);
    EXPECT_EQ(received.size(), big.size());
    EXPECT_TRUE(received == big);
    EXPECT_TRUE(thread->IsConnected());
}

TEST_F(LinkThreadTest, AFloodIsHeldBackWhileNobodyTakesTheOutputAndArrivesWhole)
{
    Start();
    Online();
    page.Follow(nullptr);  // told that output waits, but takes none
    page.output.clear();
    // 64 KiB holds 819 whole lines, so the piece is 65520 bytes. The 32 MiB total is not a
    // multiple of that, so the last piece is cut short.
    const std::string piece = FakeController::NumberedLines(64 * 1024);
    const std::uint64_t total = 32ull * 1024 * 1024;
    std::atomic<std::uint64_t> sent{0};
    std::thread sender([&] { controller.Flood(piece, total, sent); });

    // The link reads one batch and then nothing: TCP holds the controller back.
    std::uint64_t last = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop pumps 300 ms at a time. It stops when sent has not grown since the last round, when
    // everything has been sent, or after 20 s.
    for (;;)
    {
        PumpUntil([] { return false; }, 300);
        if (sent == last || sent == total || std::chrono::steady_clock::now() > deadline)
            break;
        last = sent;
    }
    // Less than half sent shows that TCP flow control held the sender back.
    EXPECT_LT(sent.load(), total / 2) << "the link went on reading what nobody took";
    const std::string key = "k";
    thread->SendText(key.data(), key.size());
    EXPECT_EQ(controller.Read(1), key);  // keys still leave

    // Taken, everything arrives, in order and complete.
    page.Follow(thread.get());
    EXPECT_TRUE(PumpUntil([&] {
        // TakeOutput is also called directly here, so output does not depend on an event arriving
        // for it.
        page.output += thread->TakeOutput();
        return page.output.size() >= total;
    }, 60000));
    sender.join();
    ASSERT_EQ(page.output.size(), total);
    // Each piece is compared in turn, the last one only up to the total.
    for (std::size_t at = 0; at < total; at += piece.size())
    {
        const std::size_t size = std::min<std::size_t>(piece.size(), total - at);
        ASSERT_EQ(page.output.compare(at, size, piece, 0, size), 0) << "at " << at;
    }
}
