/*
 * A scripted TCP peer for the tests, written on the POSIX sockets API. The constructor binds a
 * loopback listener to port 0 and reads back the port the system chose; Accept then takes one
 * connection into m_socket. Read, ReadQuiet, WaitClosed, Send and Flood work on that socket, and
 * each wait in them is bounded by a poll timeout. Handshake, RunLoad, RunSave and CloseTransfer
 * build protocol exchanges out of Send, Read and Block. They stop at the first reply that differs
 * and hand a readable message back through Fail. Both descriptors are -1 when closed, and every
 * I/O loop ends once m_socket is -1.
 */
#include "FakeController.h"

#include <cerrno>
#include <chrono>
#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

// Turns the time left into a poll timeout, clamped at 0. Once the deadline has passed, poll then
// returns at once instead of getting a negative value, which would make it wait without a limit.
int Left(Clock::time_point deadline)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return ms < 0 ? 0 : static_cast<int>(ms);
}

// error may be null. The result is always false, so a caller can write return Fail(...).
bool Fail(std::string* error, const std::string& what)
{
    if (error)
        *error = what;
    return false;
}
}

// Lengths are given explicitly because the terminal-type bytes include a zero byte, which would
// end a construction from a plain C string.
const std::string FakeController::kOfferTerminalType("\xFF\xFB\x18", 3);
const std::string FakeController::kTerminalType("\xFF\xFA\x18\x00VT100\xFF\xF0", 11);

// The backslash itself is escaped too, so the text reads back without ambiguity; for example, byte
// 0x17 becomes "\x17".
std::string Escaped(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes)
    {
        if (c >= 32 && c < 127 && c != '\\')
            out += static_cast<char>(c);
        else
        {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

FakeController::FakeController()
{
    // With port 0 the system picks a free port, and getsockname reads it back. On any failure
    // m_port stays 0, which the tests' SetUp checks.
    m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listen, 4) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
}

FakeController::~FakeController()
{
    // The connection is closed before the listener.
    Close();
    StopListening();
}

void FakeController::StopListening()
{
    if (m_listen >= 0)
        close(m_listen);
    m_listen = -1;
}

bool FakeController::Accept(int timeoutMs)
{
    // poll returns 1 when a connection is waiting on the listener. Any other result, including a
    // timeout, gives false.
    pollfd fd{m_listen, POLLIN, 0};
    if (m_listen < 0 || poll(&fd, 1, timeoutMs) != 1)
        return false;
    m_socket = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    const int on = 1;
    // TCP_NODELAY sends each short scripted reply at once instead of holding it to join later
    // bytes.
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return m_socket >= 0;
}

// One deadline covers all the passes of the loop. Each recv asks only for what is still missing,
// so no bytes beyond count are consumed and the surplus is left for the next Read.
std::string FakeController::Read(std::size_t count, int timeoutMs)
{
    std::string bytes;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    while (bytes.size() < count && m_socket >= 0)
    {
        pollfd fd{m_socket, POLLIN, 0};
        if (poll(&fd, 1, Left(deadline)) != 1)
            break;
        const std::size_t want = std::min(sizeof buffer, count - bytes.size());
        const ssize_t n = recv(m_socket, buffer, want, 0);
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// Each poll gets the full quietMs again, so the total time has no limit while data keeps coming.
std::string FakeController::ReadQuiet(int quietMs)
{
    std::string bytes;
    char buffer[4096];
    while (m_socket >= 0)
    {
        pollfd fd{m_socket, POLLIN, 0};
        if (poll(&fd, 1, quietMs) != 1)
            break;
        const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// Incoming data is read and thrown away. recv returning 0 (end of stream) or an error counts as
// closed; a timeout gives false.
bool FakeController::WaitClosed(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    while (m_socket >= 0)
    {
        pollfd fd{m_socket, POLLIN, 0};
        if (poll(&fd, 1, Left(deadline)) != 1)
            return false;
        const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return true;
    }
    return true;
}

bool FakeController::Send(const std::string& bytes)
{
    std::size_t sent = 0;
    while (m_socket >= 0 && sent < bytes.size())
    {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
        // SIGPIPE.
        const ssize_t n = send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return sent == bytes.size();
}

bool FakeController::Flood(const std::string& piece, std::uint64_t total, std::atomic<std::uint64_t>& sent)
{
    std::uint64_t done = 0;
    while (m_socket >= 0 && done < total && !piece.empty())
    {
        // at continues inside the piece after a partial send. Example: with a 100-byte piece and
        // total 250, the sends cover 100, 100 and then 50 bytes, the last one stopping at the
        // total.
        const std::size_t at = done % piece.size();
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size() - at, total - done));
        const ssize_t n = send(m_socket, piece.data() + at, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::uint64_t>(n);
        // Published after every send, so a watching thread sees progress as it happens.
        sent = done;
    }
    return done == total;
}

// The steps run in the order the thread is expected to speak: its offer first, then the greeting,
// then the terminal-type reply.
bool FakeController::Handshake(const std::string& greeting, std::string* error)
{
    if (!Accept())
        return Fail(error, "no connection");
    const std::string offer = Read(3);
    if (offer != kOfferTerminalType)
        return Fail(error, "offer " + Escaped(offer));
    if (!Send(greeting))
        return Fail(error, "greeting not sent");
    const std::string type = Read(11);
    if (type != kTerminalType)
        return Fail(error, "terminal type " + Escaped(type));
    return true;
}

void FakeController::Close(bool reset)
{
    if (m_socket < 0)
        return;
    if (reset)
    {
        // A linger time of 0 makes close discard unsent data and end the connection with a reset.
        linger hard{1, 0};
        setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    close(m_socket);
    m_socket = -1;
}

std::string FakeController::NumberedLines(std::size_t bytes)
{
    std::string lines;
    lines.reserve(bytes);
    char line[96];
    for (int i = 0; lines.size() + 80 <= bytes; ++i)
    {
        std::snprintf(line, sizeof line, "%08d %-69s\r\n", i, "output of a controller that sends as fast as it can");
        lines += line;
    }
    return lines;
}

std::string FakeController::Block(char letter, const std::string& data)
{
    return std::string("\x05\x02", 2) + letter + data + "\x17";
}

bool FakeController::RunLoad(std::string& received, std::string* error, std::size_t expectedSize)
{
    // The literal is split because "A" is a hex digit and would otherwise extend the \x02 escape.
    // The reply is 8 bytes: STX, six characters, ETB.
    const std::string accepted("\x02" "A    0\x17");
    if (!Send(Block('A', "dummy.vq")))
        return Fail(error, "'A' not sent");
    const std::string reply = Read(8);
    if (reply != accepted)
        return Fail(error, "'A' reply " + Escaped(reply));
    received.clear();
    for (int chunk = 0; chunk < 1000000; ++chunk)
    {
        if (!Send(Block('C')))
            return Fail(error, "'C' not sent");
        const std::string head = Read(7);
        if (head != std::string("\x02" "C    0"))
            return Fail(error, "'C' reply " + Escaped(head));
        // The data may hold any byte (ETB too): the size says where the reply ends.
        const std::size_t left = expectedSize == std::string::npos ? 499 : expectedSize - received.size();
        if (left == 0)
        {
            const std::string end = Read(2);
            if (end != std::string("\x1A\x17"))
                return Fail(error, "end-of-file reply " + Escaped(end));
            break;
        }
        const std::size_t size = std::min<std::size_t>(499, left);
        // One byte more than the data is read, for the closing ETB.
        const std::string data = Read(size + 1);
        if (data.size() != size + 1 || data.back() != '\x17')
            return Fail(error, "chunk " + Escaped(data));
        received += data.substr(0, size);
    }
    return CloseTransfer(error);
}

bool FakeController::RunSave(const std::string& data, std::size_t blockSize, std::string* error)
{
    if (!Send(Block('B', "dummy.vq")))
        return Fail(error, "'B' not sent");
    const std::string reply = Read(8);
    if (reply != std::string("\x02" "B    0\x17"))
        return Fail(error, "'B' reply " + Escaped(reply));
    // The last block may be shorter than blockSize. Empty data sends no 'D' block at all.
    for (std::size_t at = 0; at < data.size(); at += blockSize)
        if (!Send(Block('D', data.substr(at, blockSize))))
            return Fail(error, "'D' not sent");
    return CloseTransfer(error);
}

bool FakeController::CloseTransfer(std::string* error)
{
    if (!Send(Block('E')))
        return Fail(error, "'E' not sent");
    const std::string closed = Read(8);
    if (closed != std::string("\x02" "E    0\x17"))
        return Fail(error, "'E' reply " + Escaped(closed));
    return true;
}
