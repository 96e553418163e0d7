#pragma once

#include <array>
#include <cstdint>

// The interpreter's boolean stack: at most 32 entries of 0 or 1.
// A push onto a full stack is dropped. A pop or top of an empty stack gives the value last
// stored in the bottom slot (0 after Clear), so a malformed program never fails on it.
class BoolStack
{
public:
    static constexpr int Capacity = 32;

    BoolStack() { Clear(); }

    // Empties the stack and zeroes every slot.
    void Clear()
    {
        m_buffer.fill(0);
        m_top = -1;
    }

    void Push(uint8_t value)
    {
        if (m_top + 1 < Capacity)
            m_buffer[++m_top] = value;
    }

    uint8_t Pop() { return m_top < 0 ? m_buffer[0] : m_buffer[m_top--]; }

    uint8_t Top() const { return m_top < 0 ? m_buffer[0] : m_buffer[m_top]; }

    // Inverts the top; nothing on an empty stack.
    void Not()
    {
        if (m_top >= 0)
            m_buffer[m_top] ^= 1;
    }

    // Replace the two top entries by their AND (OR); nothing with fewer than two.
    void And()
    {
        if (m_top >= 1) {
            m_buffer[m_top - 1] &= m_buffer[m_top];
            --m_top;
        }
    }

    void Or()
    {
        if (m_top >= 1) {
            m_buffer[m_top - 1] |= m_buffer[m_top];
            --m_top;
        }
    }

    int Size() const { return m_top + 1; }

private:
    std::array<uint8_t, Capacity> m_buffer;
    int m_top = -1;
};
