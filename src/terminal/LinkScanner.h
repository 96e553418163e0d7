#pragma once

#include <cstddef>
#include <string>

// Cuts the byte stream received from a controller into what it means: output text for the
// terminal, with the telnet commands taken out, and file-transfer request blocks.
//
// Telnet commands are parsed as the telnet protocol defines them: IAC IAC is one data byte
// 0xFF; IAC WILL/WONT/DO/DONT take one option byte; IAC SB ... IAC SE is a subnegotiation
// (cut off after kMaxSubnegotiation bytes); any other IAC command is two bytes. A transfer
// block starts at an ENQ (0x05) met in plain text and ends at the next ETB (0x17); its bytes
// in between are raw (0xFF included) and the ETB is not part of it. Bytes may arrive split
// at any point: the scanner keeps its state between calls.
class LinkScanner
{
public:
    static constexpr std::size_t kMaxBlock = 64 * 1024;
    static constexpr std::size_t kMaxSubnegotiation = 4096;

    class Handler
    {
    public:
        virtual ~Handler() = default;
        // Plain output, never empty.
        virtual void Text(const std::string& text) = 0;
        // One complete block: ENQ first, up to but not including its ETB.
        virtual void Block(const std::string& block) = 0;
        // A block grew past kMaxBlock; it is dropped, and so is the rest up to its ETB.
        virtual void BlockDropped() = 0;
    };

    // Scans `size` bytes in stream order, calling `handler` in the same order. Text that
    // stood before an ENQ in this call is followed by CR LF, so the transfer's own notices
    // start on a line of their own.
    void Feed(const char* data, std::size_t size, Handler& handler);

    // True while a block has begun and its ETB has not arrived.
    bool BlockPending() const { return m_state == State::Block || m_state == State::SkipBlock; }
    // Forgets a pending block (one that waited too long for its ETB) and goes back to
    // plain text. True when there was one.
    bool DropPendingBlock();

private:
    enum class State { Data, Iac, Option, Sub, SubIac, Block, SkipBlock };

    State m_state = State::Data;
    std::size_t m_subBytes = 0;
    std::string m_block;
};
