#pragma once

#include <cstddef>
#include <string>

// Splits controller output into plain text and escape sequences, as ECMA-48 defines them:
// ESC '[' parameter bytes (0x30-0x3F), intermediate bytes (0x20-0x2F), a final byte
// (0x40-0x7E) for a control sequence; ESC, intermediates and a final byte (0x30-0x7E) for
// the others. C0 controls inside a sequence stay in the text; ESC restarts a sequence; a
// byte at or above 0x80 cancels it and is text. A sequence split between two calls is
// joined. The first parameter is read as a decimal count clamped to kMaxCount (0 when
// absent); a sequence longer than kMaxSequence bytes is abandoned.
class EscapeParser
{
public:
    static constexpr int kMaxCount = 9999;
    static constexpr std::size_t kMaxSequence = 256;

    class Handler
    {
    public:
        virtual ~Handler() = default;
        // Plain text (never empty), control characters included.
        virtual void Text(const std::string& text) = 0;
        // A complete control sequence. `plain` is false when it had a private marker
        // ("<=>?"), a ':' or intermediate bytes; `count` is its first parameter.
        virtual void ControlSequence(char finalByte, int count, bool plain) = 0;
    };

    void Feed(const char* data, std::size_t size, Handler& handler);
    // Forgets a sequence in progress.
    void Reset() { m_state = State::Ground; }

private:
    enum class State { Ground, Escape, EscapeIntermediate, Csi, CsiIntermediate };

    void StartCsi();

    State m_state = State::Ground;
    int m_count = 0;
    bool m_firstParameter = true;
    bool m_plain = true;
    std::size_t m_length = 0;
};
