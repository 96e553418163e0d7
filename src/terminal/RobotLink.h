#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "TransferSession.h"

// One TCP connection to a robot controller's terminal port, run on a thread of its own
// (Run blocks until the connection ends). It connects, announces the terminal type VT100
// (IAC WILL TERMINAL-TYPE at once, IAC SB TERMINAL-TYPE IS "VT100" IAC SE when the
// controller first sends anything), passes the controller's output on without its telnet
// commands, sends what the page hands over, and serves file-transfer blocks.
//
// Every blocking step (host lookup, connect, receive, send) wakes at once on Stop, so the
// owner can stop and join the thread without freezing. Sends are complete (a partial send
// goes on), never raise SIGPIPE, and a peer that reads nothing for kSendStallSeconds ends
// the link. Receiving pauses while the receiver of the output has no room for more. A
// transfer block without its ETB is dropped after kBlockTimeoutSeconds of reading.
//
// Exit codes of Run: 0 stopped; 2 host not found; 3 no socket; 4 connect refused or timed
// out; 6 closed by the controller or receive failed; 7 and 8 the terminal-type messages
// could not be sent; 9 the handed-over text could not be sent; 10-16 a transfer reply
// could not be sent (TransferSession).
class RobotLink
{
public:
    static constexpr std::uint16_t kControllerPort = 9104;
    static constexpr int kConnectTimeoutSeconds = 15;
    static constexpr int kSendStallSeconds = 30;
    static constexpr int kBlockTimeoutSeconds = 10;
    static constexpr std::size_t kReceiveBytes = 2048;
    static constexpr std::size_t kMaxPendingBytes = 1024 * 1024;

    // What the link reports; called on the link thread.
    class Events
    {
    public:
        virtual ~Events() = default;
        // Controller output (bytes) or a notice for the terminal screen.
        virtual void Output(const std::string& bytes) = 0;
        // The connection ended without a Stop. Called at most once, last.
        virtual void ConnectionLost() = 0;
        // A send failed while the connection was up and nobody had asked it to stop.
        virtual void SendFailed() = 0;
        // A diagnostic for developers.
        virtual void Diagnostic(const std::string& text) = 0;
        // False while the receiver of Output holds all it will take: the link then stops
        // reading the socket (TCP holds the controller back) until ResumeReceiving.
        virtual bool HasRoomForOutput() { return true; }
    };

    explicit RobotLink(std::string host, std::uint16_t port = kControllerPort);
    ~RobotLink();
    RobotLink(const RobotLink&) = delete;
    RobotLink& operator=(const RobotLink&) = delete;

    // The connection's whole life; returns an exit code. Call once.
    int Run(Events& events);

    // Any thread. Asks Run to end and wakes it; nothing is reported after this.
    void Stop();
    // Any thread. True while the socket is connected.
    bool IsConnected() const { return m_connected.load(); }
    // Any thread. Appends bytes to the text waiting to be sent (every key is kept, in
    // order); they leave as soon as the link is online. Beyond kMaxPendingBytes waiting,
    // more text is refused (false).
    bool SendText(const std::string& bytes);
    // Any thread. Grants the next open request in `direction` for `path`, and queues the
    // command that makes the controller ask; the grant takes effect when the command is sent.
    bool RequestTransfer(const std::string& command, TransferDirection direction, const std::string& path);
    // Any thread. The receiver of Output has taken what it held: reading goes on.
    void ResumeReceiving() { Wake(); }
    // Any thread. True while a save from the controller has been opened and not closed.
    bool SaveInProgress() const { return m_saving.load(); }

    // The transfer's millisecond clock (tests). Call before Run.
    void SetClock(std::function<std::uint32_t()> clock) { m_session.SetClock(std::move(clock)); }
    // How long a block may wait for its ETB (tests). Call before Run.
    void SetBlockTimeoutMs(int ms) { m_blockTimeoutMs = ms; }

private:
    class SessionIo;
    class ScanHandler;

    int Connect(Events& events);
    bool SendAll(const std::string& bytes);
    bool WaitWritable(int timeoutMs);
    void DrainWake();
    void Wake();
    bool StopRequested() const { return m_stop.load(); }
    int End(Events& events, int code, bool sendFailure);

    const std::string m_host;
    const std::uint16_t m_port;
    int m_socket = -1;
    int m_wake[2] = {-1, -1};

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_saving{false};

    std::mutex m_pendingMutex;
    std::string m_pending;
    bool m_armPending = false;
    TransferDirection m_armDirection = TransferDirection::Load;
    std::string m_armPath;

    TransferSession m_session;
    int m_blockTimeoutMs = kBlockTimeoutSeconds * 1000;
};
