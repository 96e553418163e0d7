#pragma once

// A controller of our own for the tests: a TCP listener on 127.0.0.1 (a port of the
// system's choosing) that accepts one link and is scripted step by step from the test's
// thread. Every wait has a time limit, so a test never hangs on it.

#include <atomic>
#include <cstdint>
#include <string>

class FakeController
{
public:
    static const std::string kOfferTerminalType;  // FF FB 18
    static const std::string kTerminalType;       // FF FA 18 00 "VT100" FF F0

    FakeController();
    ~FakeController();
    FakeController(const FakeController&) = delete;
    FakeController& operator=(const FakeController&) = delete;

    std::uint16_t Port() const { return m_port; }

    // Waits for the link to connect; false after `timeoutMs`.
    bool Accept(int timeoutMs = 5000);
    // Reads exactly `count` bytes; fewer when the time ran out or the link closed.
    std::string Read(std::size_t count, int timeoutMs = 5000);
    // Reads what arrives until nothing more comes for `quietMs`.
    std::string ReadQuiet(int quietMs = 200);
    // True when the link has closed its side (a read returns end of stream) within the time.
    bool WaitClosed(int timeoutMs = 5000);
    bool Send(const std::string& bytes);
    // Sends `piece` again and again, `total` bytes in all (the last piece cut short), as
    // fast as the link takes them; `sent` counts what the socket has accepted so far (for
    // another thread to watch). False when the link closed first. Blocks: run it on a
    // thread of its own and touch the controller from nowhere else meanwhile.
    bool Flood(const std::string& piece, std::uint64_t total, std::atomic<std::uint64_t>& sent);
    // Accepts, takes the terminal-type offer, sends `greeting` and takes the terminal type.
    // False (with the bytes in `error`) when anything differs.
    bool Handshake(const std::string& greeting, std::string* error = nullptr);
    // Closes the connection normally, or with a reset (RST) when `reset`.
    void Close(bool reset = false);
    // Stops listening (connects are then refused).
    void StopListening();

    // Output of a controller printing a long log: 80-character lines (78 and CR LF), each
    // starting with its number in eight digits from 0; `bytes` rounded down to whole lines.
    static std::string NumberedLines(std::size_t bytes);
    // A request block: ENQ STX letter data ETB.
    static std::string Block(char letter, const std::string& data = std::string());
    // The 'A' and 'C' side of a load: opens, asks for chunks until the end-of-file reply
    // and closes. Returns the bytes received, or sets `error`.
    bool RunLoad(std::string& received, std::string* error = nullptr, std::size_t expectedSize = std::string::npos);
    // The 'B' and 'D' side of a save, `data` in blocks of `blockSize`, then 'E'. False with
    // `error` when a reply differs.
    bool RunSave(const std::string& data, std::size_t blockSize = 400, std::string* error = nullptr);

private:
    // Sends 'E' and expects the close reply.
    bool CloseTransfer(std::string* error);

    int m_listen = -1;
    int m_socket = -1;
    std::uint16_t m_port = 0;
};

// Bytes as readable text for failure messages: printable bytes as they are, others \xNN.
std::string Escaped(const std::string& bytes);
