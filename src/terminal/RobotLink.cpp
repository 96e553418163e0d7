/*
 * Runs one controller connection on the link thread. Run connects, offers a terminal type, then
 * polls the socket and a wake pipe, sends queued keys and transfer commands, and passes received
 * bytes through LinkScanner. Text goes to Events, and blocks go to m_session through ScanHandler,
 * which answers over SendAll via SessionIo. Other threads touch only m_pending and the arm fields,
 * under m_pendingMutex, plus Stop, and they wake the loop through the pipe. Once connecting
 * starts, every return goes through End, which abandons any transfer, closes the socket and
 * reports the cause unless a stop was requested.
 */
#include "RobotLink.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LinkScanner.h"

namespace
{
using Clock = std::chrono::steady_clock;

const std::string kOfferTerminalType("\xFF\xFB\x18", 3);
const std::string kTerminalType("\xFF\xFA\x18\x00VT100\xFF\xF0", 11);

// A host lookup that the stop can abandon: the lookup runs on a helper thread that owns
// its share of the result, so the link thread need not wait for a slow name server.
class HostLookup
{
public:
    // The host's first IPv4 address, or false when it has none or the stop flag was set.
    static bool Resolve(const std::string& host, const std::atomic<bool>& stop, in_addr& address)
    {
        if (inet_pton(AF_INET, host.c_str(), &address) == 1)
            return true;
        // The state is shared with the helper thread, so it stays alive when Resolve returns early
        // on a stop and the detached thread finishes later.
        auto state = std::make_shared<State>();
        std::thread([state, host] {
            addrinfo hints{};
            hints.ai_family = AF_INET;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* list = nullptr;
            bool found = false;
            in_addr result{};
            if (!host.empty() && getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0 && list)
            {
                result = reinterpret_cast<sockaddr_in*>(list->ai_addr)->sin_addr;
                found = true;
            }
            if (list)
                freeaddrinfo(list);
            std::lock_guard<std::mutex> lock(state->mutex);
            state->done = true;
            state->found = found;
            state->address = result;
            state->changed.notify_all();
        }).detach();
        std::unique_lock<std::mutex> lock(state->mutex);
        // The stop flag is checked every 50 ms, so a stop ends the wait even while the lookup
        // keeps running.
        while (!state->done && !stop.load())
            state->changed.wait_for(lock, std::chrono::milliseconds(50));
        if (!state->done || !state->found)
            return false;
        address = state->address;
        return true;
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool found = false;
        in_addr address{};
    };
};

int MillisecondsLeft(Clock::time_point deadline)
{
    // Clamped at zero, so a passed deadline reads as no time left rather than as a negative poll
    // timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}
}

class RobotLink::SessionIo : public TransferSession::Io
{
public:
    SessionIo(RobotLink& link, Events& events) : m_link(link), m_events(events) {}
    bool Send(const std::string& bytes) override { return m_link.SendAll(bytes); }
    void Notice(const std::string& text) override
    {
        if (!m_link.StopRequested())
            m_events.Output(text);
    }
    void Diagnostic(const std::string& text) override { m_events.Diagnostic(text); }

private:
    RobotLink& m_link;
    Events& m_events;
};

class RobotLink::ScanHandler : public LinkScanner::Handler
{
public:
    ScanHandler(RobotLink& link, Events& events, SessionIo& io) : m_link(link), m_events(events), m_io(io) {}

    void Text(const std::string& text) override
    {
        if (!m_link.StopRequested())
            m_events.Output(text);
    }
    void Block(const std::string& block) override
    {
        // m_blocks counts completed blocks, so Run can tell that a new block began within the same
        // read.
        ++m_blocks;
        // The first non-zero code from the session is kept, and later blocks in the same read are
        // not handled; Run ends the connection with that code once Feed returns.
        if (m_code == 0)
            m_code = m_link.m_session.HandleBlock(block, m_io);
        m_link.m_saving = m_link.m_session.SaveInProgress();
    }
    void BlockDropped() override
    {
        m_io.Notice("\nTRANSFER BLOCK DROPPED: the controller sent a block longer than 64 KB.\n");
        m_link.m_session.Abandon(m_io, "a transfer block was too long");
        m_link.m_saving = false;
        m_events.Diagnostic("\nTransfer block longer than the limit dropped");
    }

    int m_code = 0;
    int m_blocks = 0;

private:
    RobotLink& m_link;
    Events& m_events;
    SessionIo& m_io;
};

RobotLink::RobotLink(std::string host, std::uint16_t port) : m_host(std::move(host)), m_port(port)
{
    // Both ends are non-blocking, so Wake never blocks on a full pipe and DrainWake stops when the
    // pipe is empty. Without the pipe, each poll watches the socket alone, and a stop is seen when
    // a poll times out.
    if (pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0)
        m_wake[0] = m_wake[1] = -1;
}

RobotLink::~RobotLink()
{
    if (m_socket >= 0)
        close(m_socket);
    for (int fd : m_wake)
        if (fd >= 0)
            close(fd);
}

void RobotLink::Stop()
{
    m_stop = true;
    // Clearing m_connected makes SendAll give up at its next check.
    m_connected = false;
    Wake();
}

void RobotLink::Wake()
{
    if (m_wake[1] >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(m_wake[1], &byte, 1);  // a full pipe is awake already
    }
}

void RobotLink::DrainWake()
{
    char buffer[64];
    // Reads until the pipe is empty, so several Wake calls wake poll only once.
    while (m_wake[0] >= 0 && read(m_wake[0], buffer, sizeof buffer) > 0)
    {
    }
}

bool RobotLink::SendText(const std::string& bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        // All or nothing: bytes that would push the queue past kMaxPendingBytes are refused whole,
        // and the caller gets false.
        if (m_pending.size() + bytes.size() > kMaxPendingBytes)
            return false;
        m_pending += bytes;
    }
    Wake();
    return true;
}

bool RobotLink::RequestTransfer(const std::string& command, TransferDirection direction, const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        if (m_pending.size() + command.size() > kMaxPendingBytes)
            return false;
        m_pending += command;
        // The command and the arming are queued under one lock, so Run arms the session before it
        // sends the command. A second request before Run takes them replaces the direction and
        // path.
        m_armPending = true;
        m_armDirection = direction;
        m_armPath = path;
    }
    Wake();
    return true;
}

bool RobotLink::WaitWritable(int timeoutMs)
{
    pollfd fds[2] = {{m_socket, POLLOUT, 0}, {m_wake[0], POLLIN, 0}};
    const int ready = poll(fds, m_wake[0] >= 0 ? 2 : 1, timeoutMs);
    // An interrupted poll counts as still writable, so SendAll tries again; any other poll error
    // ends the send. A timeout also returns true, and SendAll then finds no time left.
    if (ready < 0)
        return errno == EINTR;
    if (fds[1].revents & POLLIN)
        DrainWake();
    return !StopRequested();
}

bool RobotLink::SendAll(const std::string& bytes)
{
    std::size_t sent = 0;
    // The deadline is renewed whenever bytes go out, so a send fails only after kSendStallSeconds
    // without progress, however long it takes in total.
    auto deadline = Clock::now() + std::chrono::seconds(kSendStallSeconds);
    while (sent < bytes.size())
    {
        if (StopRequested() || !m_connected)
            return false;
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; MSG_DONTWAIT
        // leaves the waiting to poll, where a stop can interrupt it.
        const ssize_t n = send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
        {
            sent += static_cast<std::size_t>(n);
            deadline = Clock::now() + std::chrono::seconds(kSendStallSeconds);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            const int left = MillisecondsLeft(deadline);
            if (left == 0 || !WaitWritable(left))
                return false;
            continue;
        }
        return false;
    }
    return true;
}

int RobotLink::End(Events& events, int code, bool sendFailure)
{
    // exchange tells whether this call ended a live connection; only then is the write side shut
    // down before the close.
    const bool wasConnected = m_connected.exchange(false);
    SessionIo io(*this, events);
    m_session.Abandon(io, "the connection ended before the transfer was complete");
    m_saving = false;
    if (m_socket >= 0)
    {
        if (wasConnected)
            shutdown(m_socket, SHUT_WR);
        close(m_socket);
        m_socket = -1;
    }
    // Code 0 or a requested stop ends silently. Otherwise codes 1-5, the connect failures, add an
    // UNABLE TO CONNECT notice, and every failure reports ConnectionLost.
    if (code == 0 || StopRequested())
        return code;
    if (sendFailure)
        events.SendFailed();
    if (code >= 1 && code <= 5)
        events.Output("\nUNABLE TO CONNECT!");
    events.ConnectionLost();
    return code;
}

// Returns 0 when connected or when a stop came while connecting, 2 when the host cannot be
// resolved, 3 when no socket is made, and 4 when the connection fails or outlasts
// kConnectTimeoutSeconds.
int RobotLink::Connect(Events& events)
{
    in_addr address{};
    if (!HostLookup::Resolve(m_host, m_stop, address))
    {
        events.Diagnostic("\nUnable to Resolve Host!");
        return 2;
    }
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (m_socket < 0)
    {
        events.Diagnostic("\nSocket Creation Failed!");
        return 3;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(m_port);
    peer.sin_addr = address;
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0)
    {
        if (errno != EINPROGRESS)
            return 4;
        // The socket is non-blocking, so the connect completes in the background while this loop
        // polls for writability, the wake pipe and the deadline.
        const auto deadline = Clock::now() + std::chrono::seconds(kConnectTimeoutSeconds);
        for (;;)
        {
            if (StopRequested())
                return 0;
            const int left = MillisecondsLeft(deadline);
            if (left == 0)
                return 4;
            pollfd fds[2] = {{m_socket, POLLOUT, 0}, {m_wake[0], POLLIN, 0}};
            const int ready = poll(fds, m_wake[0] >= 0 ? 2 : 1, left);
            if (ready < 0 && errno != EINTR)
                return 4;
            if (ready > 0 && (fds[1].revents & POLLIN))
                DrainWake();
            // Any event on the socket, an error or a hangup included, ends the wait; SO_ERROR
            // below decides whether the connection was made.
            if (ready > 0 && fds[0].revents)
                break;
        }
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return 4;
    }
    const int on = 1;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // keys leave one by one
    return 0;
}

int RobotLink::Run(Events& events)
{
    SessionIo io(*this, events);
    ScanHandler handler(*this, events, io);
    LinkScanner scanner;
    Clock::time_point blockStart{};

    if (StopRequested())
        return 0;
    if (const int code = Connect(events); code != 0 || StopRequested())
    {
        if (code == 4)
            events.Diagnostic("\nConnection refused or timed out");
        // A stop during connecting is passed on as code 0, so End reports nothing.
        return End(events, StopRequested() ? 0 : code, false);
    }
    m_connected = true;
    events.Diagnostic("\nState: 1");
    // A failure here is code 7. A failed terminal-type send is 8, a failed key send is 9, and a
    // recv failure or a closed peer is 6.
    if (!SendAll(kOfferTerminalType))
        return End(events, 7, true);

    bool online = false;  // the terminal type has been sent
    char buffer[kReceiveBytes];
    for (;;)
    {
        if (StopRequested())
            return End(events, 0, false);

        // While the output waits for the window, the socket is not read (a negative fd is
        // skipped by poll): keys still leave and a stop still wakes the link.
        const bool receiving = events.HasRoomForOutput();
        pollfd fds[2] = {{receiving ? m_socket : -1, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // The 50 ms timeout bounds how long a stop or the block timeout waits when nothing else
        // wakes the loop.
        const int ready = poll(fds, m_wake[0] >= 0 ? 2 : 1, 50);
        if (ready < 0 && errno != EINTR)
            return End(events, 6, false);
        if (ready > 0 && (fds[1].revents & POLLIN))
            DrainWake();
        if (StopRequested())
            return End(events, 0, false);

        ssize_t received = 0;
        if (ready > 0 && fds[0].revents)
        {
            received = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (received == 0 || (received < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                return End(events, 6, false);
            if (received < 0)
                received = 0;
        }

        // The terminal type goes out once the first bytes from the controller arrive, and queued
        // keys are held until then.
        if (!online && received > 0)
        {
            events.Diagnostic("Sending Terminal Type...\n");
            if (!SendAll(kTerminalType))
                return End(events, 8, true);
            online = true;
            events.Diagnostic("\nState: 3");
        }

        if (online)
        {
            std::string text;
            bool arm = false;
            TransferDirection direction = TransferDirection::Load;
            std::string path;
            {
                std::lock_guard<std::mutex> lock(m_pendingMutex);
                text.swap(m_pending);
                arm = m_armPending;
                m_armPending = false;
                direction = m_armDirection;
                path.swap(m_armPath);
            }
            if (arm)
                m_session.Arm(direction, path);
            if (!text.empty() && !SendAll(text))
                return End(events, 9, true);
        }

        if (received > 0)
        {
            const bool wasPending = scanner.BlockPending();
            const int blocks = handler.m_blocks;
            scanner.Feed(buffer, static_cast<std::size_t>(received), handler);
            // A non-zero code from the session ends the connection right after this read.
            if (handler.m_code != 0)
                return End(events, handler.m_code, true);
            // The timer restarts when a block begins in this read, or when one ended and another
            // began within it, so each block is timed from its own start.
            if (scanner.BlockPending() && (!wasPending || handler.m_blocks != blocks))
                blockStart = Clock::now();
        }
        if (!receiving)
            blockStart = Clock::now();  // a block cannot end while nothing is read
        // A block whose ETB has not come within m_blockTimeoutMs of reading time is dropped, the
        // transfer is abandoned, and the loop goes on.
        if (scanner.BlockPending() && Clock::now() - blockStart > std::chrono::milliseconds(m_blockTimeoutMs))
        {
            scanner.DropPendingBlock();
            io.Notice("\nINCOMPLETE TRANSFER BLOCK DROPPED: the controller did not end it in time.\n");
            m_session.Abandon(io, "a transfer block did not end");
            m_saving = false;
            events.Diagnostic("\nTransfer block without its end dropped");
        }
    }
}
