/*
 * Splits a byte stream into plain text and CSI control sequences, keeping the parser state across
 * Feed calls so a sequence split between buffers continues in the next call. Bytes outside
 * sequences gather into text. Inside a CSI only the first parameter's number is kept, capped at
 * kMaxCount, and m_plain drops to false for private markers or intermediate bytes. Text gathered
 * before a sequence's final byte is flushed first, so the handler sees text and sequences in
 * stream order.
 */
#include "EscapeParser.h"

void EscapeParser::StartCsi()
{
    m_state = State::Csi;
    m_count = 0;
    m_firstParameter = true;
    m_plain = true;
}

void EscapeParser::Feed(const char* data, std::size_t size, Handler& handler)
{
    // Local to the call and flushed at its end, so text never waits for the next Feed.
    std::string text;
    auto flush = [&] {
        if (!text.empty())
        {
            handler.Text(text);
            text.clear();
        }
    };
    for (std::size_t i = 0; i < size; ++i)
    {
        const auto b = static_cast<unsigned char>(data[i]);
        if (m_state == State::Ground)
        {
            if (b == 0x1B)
            {
                m_state = State::Escape;
                m_length = 0;
            }
            else
                text += data[i];
            continue;
        }
        // An ESC inside a sequence drops it and starts a new one.
        if (b == 0x1B)
        {
            m_state = State::Escape;
            m_length = 0;
            continue;
        }
        if (b < 0x20)
        {
            text += data[i];  // executed where it stands, the sequence goes on
            continue;
        }
        // DEL or any higher byte, or more than kMaxSequence bytes since the ESC, ends the
        // sequence; the byte goes to the text unless it is DEL.
        if (b >= 0x7F || ++m_length > kMaxSequence)
        {
            m_state = State::Ground;
            if (b != 0x7F)
                text += data[i];
            continue;
        }
        switch (m_state)
        {
        case State::Escape:
            // ESC [ starts a CSI; bytes 0x20 to 0x2F wait for a final byte; anything else ends a
            // two-byte escape.
            if (b == '[')
                StartCsi();
            else if (b < 0x30)
                m_state = State::EscapeIntermediate;
            else
                m_state = State::Ground;  // a two-byte sequence none of which acts here
            break;
        case State::EscapeIntermediate:
            if (b >= 0x30)
                m_state = State::Ground;
            break;
        case State::Csi:
            if (b >= '0' && b <= '9')
            {
                if (m_firstParameter)
                {
                    // Only the first parameter counts: "12;5H" reports 12 with the final byte 'H'.
                    m_count = m_count * 10 + (b - '0');
                    if (m_count > kMaxCount)
                        m_count = kMaxCount;
                }
            }
            else if (b == ';')
                m_firstParameter = false;
            else if (b >= 0x3A && b <= 0x3F)
                m_plain = false;
            else if (b < 0x30)
            {
                m_plain = false;
                m_state = State::CsiIntermediate;
            }
            else
            {
                // Any final byte flushes the text first, keeping stream order.
                flush();
                m_state = State::Ground;
                handler.ControlSequence(static_cast<char>(b), m_count, m_plain);
            }
            break;
        case State::CsiIntermediate:
            // A final byte after intermediates is always reported as not plain.
            if (b >= 0x40)
            {
                flush();
                m_state = State::Ground;
                handler.ControlSequence(static_cast<char>(b), m_count, false);
            }
            else if (b >= 0x30)
                m_plain = false;  // parameters after intermediates: malformed, ignored
            break;
        case State::Ground:
            break;
        }
    }
    flush();
}
