/*
 * Runs a byte-at-a-time state machine whose state lives in m_state, m_subBytes and m_block, so
 * telnet commands and transfer blocks split across Feed calls resume where they stopped. Plain
 * bytes collect in a local string that goes to Text at an ENQ or at the end of the call, so Text
 * and Block calls keep stream order.
 */
#include "LinkScanner.h"

namespace
{
constexpr unsigned char kIac = 0xFF;
constexpr unsigned char kSb = 0xFA;
constexpr unsigned char kSe = 0xF0;
constexpr unsigned char kWill = 0xFB;
constexpr unsigned char kDont = 0xFE;
constexpr char kEnq = 0x05;
constexpr char kEtb = 0x17;
}

void LinkScanner::Feed(const char* data, std::size_t size, Handler& handler)
{
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
    {
        const char c = data[i];
        const auto b = static_cast<unsigned char>(c);
        switch (m_state)
        {
        case State::Data:
            if (b == kIac)
                m_state = State::Iac;
            else if (c == kEnq)
            {
                if (!text.empty())
                {
                    text += "\r\n";
                    handler.Text(text);
                    text.clear();
                }
                m_block.assign(1, kEnq);
                m_state = State::Block;
            }
            else
                text += c;
            break;
        case State::Iac:
            if (b == kIac)
            {
                // IAC IAC is the only way a 0xFF byte reaches the text.
                text += c;
                m_state = State::Data;
            }
            else if (b >= kWill && b <= kDont)
                m_state = State::Option;
            else if (b == kSb)
            {
                m_subBytes = 0;
                m_state = State::Sub;
            }
            else
                m_state = State::Data;
            break;
        // Skips the single option byte that follows WILL, WONT, DO or DONT.
        case State::Option:
            m_state = State::Data;
            break;
        case State::Sub:
            // Bytes inside a subnegotiation are discarded. Past kMaxSubnegotiation the scanner
            // goes back to Data, so the bytes that remain are read as text.
            if (b == kIac)
                m_state = State::SubIac;
            else if (++m_subBytes > kMaxSubnegotiation)
                m_state = State::Data;
            break;
        case State::SubIac:
            // IAC SE ends it; IAC IAC is a data byte inside it; anything else is malformed
            // and counts as subnegotiation data too.
            m_state = b == kSe ? State::Data : State::Sub;
            break;
        case State::Block:
            if (c == kEtb)
            {
                m_state = State::Data;
                std::string block;
                // The swap leaves m_block empty before the handler runs, and block holds the ENQ
                // through the byte before the ETB.
                block.swap(m_block);
                handler.Block(block);
            }
            else if (m_block.size() < kMaxBlock)
                m_block += c;
            else
            {
                // A block holds at most kMaxBlock bytes, ENQ included; the next byte frees it and
                // the scanner skips to its ETB.
                m_block.clear();
                m_block.shrink_to_fit();
                m_state = State::SkipBlock;
                handler.BlockDropped();
            }
            break;
        case State::SkipBlock:
            if (c == kEtb)
                m_state = State::Data;
            break;
        }
    }
    if (!text.empty())
        handler.Text(text);
}

bool LinkScanner::DropPendingBlock()
{
    // Only Block and SkipBlock count as pending; in Data or a telnet state nothing changes.
    if (!BlockPending())
        return false;
    m_block.clear();
    m_block.shrink_to_fit();
    m_state = State::Data;
    return true;
}
