// The effect of each decoded instruction on the stack and the signal table, and the
// once-per-scan update of timers, counters, clocks and flickers.

#include "LogicEngine.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace {

// The word written as a decimal number of at least 4 digits; its first four digits as BCD.
uint16_t ToBcd(uint16_t value)
{
    // A five-digit value loses its last digit: 12345 keeps 1234 and gives 0x1234, while 987 gives
    // 0x0987.
    unsigned digits = value >= 10000 ? value / 10 : value;
    uint16_t result = 0;
    for (int shift = 0; shift < 16; shift += 4) {
        result = uint16_t(result | ((digits % 10) << shift));
        digits /= 10;
    }
    return result;
}

// The four 4-bit fields, highest first, read as decimal digits up to the first field
// above 9.
uint16_t FromBcd(uint16_t value)
{
    unsigned result = 0;
    // 0x0987 gives 987. 0x12A4 stops at A and gives 12, the digits read so far.
    for (int shift = 12; shift >= 0; shift -= 4) {
        const unsigned digit = (value >> shift) & 0xF;
        if (digit > 9)
            break;
        result = result * 10 + digit;
    }
    return uint16_t(result);
}

template <typename T>
void SaturatingIncrement(T& value, T by = 1)
{
    // The comparison against max - by comes first so the sum never wraps, and a value at the
    // maximum stays there.
    value = value > std::numeric_limits<T>::max() - by ? std::numeric_limits<T>::max() : T(value + by);
}

} // namespace

void LogicEngine::Execute(const LogicInstruction& in, int line)
{
    BoolStack& s = m_stack;
    switch (in.op) {
    case LogicOp::Skip:
    case LogicOp::Unsupported:
        break;
    case LogicOp::Str: s.Push(uint8_t(GetBit(in.a))); break;
    case LogicOp::Strn: s.Push(uint8_t(GetBit(in.a))); s.Not(); break;
    case LogicOp::Fst: s.Push(1); break;
    case LogicOp::Start:
        // Later scans start after this line, so the lines up to the START only run in scans before
        // it executes.
        m_startLine = line + 1;
        s.Pop();
        break;
    case LogicOp::Out: SetBit(in.a, s.Pop()); break;
    case LogicOp::Rst: if (s.Pop()) SetBit(in.a, 0); break;
    case LogicOp::Set: if (s.Pop()) SetBit(in.a, 1); break;
    case LogicOp::Pts:
    case LogicOp::Nts: {
        int8_t& memory = m_edgeMemory[in.a];
        const bool rising = in.op == LogicOp::Pts;
        // The memory is seeded with the level opposite the edge's target, so the first execution
        // already pulses if the input sits at that target. For example, a PTS whose input is 1 on
        // its first run pushes 1.
        if (memory < 0)
            memory = rising ? 0 : 1;
        const uint8_t v = s.Pop();
        // The result is 1 for one scan per edge: with memory 0 and v 1, a PTS pushes 1 and stores
        // 1, so the next scan with v still 1 pushes 0.
        s.Push(rising ? (v == 1 && memory == 0) : (v == 0 && memory == 1));
        memory = int8_t(v);
        break;
    }
    case LogicOp::And: s.Push(uint8_t(GetBit(in.a))); s.And(); break;
    case LogicOp::Andn: s.Push(uint8_t(GetBit(in.a))); s.Not(); s.And(); break;
    case LogicOp::Or: s.Push(uint8_t(GetBit(in.a))); s.Or(); break;
    case LogicOp::Orn: s.Push(uint8_t(GetBit(in.a))); s.Not(); s.Or(); break;
    case LogicOp::Ors: s.Or(); break;
    case LogicOp::Ands: s.And(); break;
    case LogicOp::Not: s.Not(); break;
    case LogicOp::Tmr:
    case LogicOp::Tmrs: {
        // A preset taken from a word is that word's integer value, used as seconds like the
        // constant.
        const float preset = in.flag ? float(GetWordAt(in.b)) : in.real;
        // TMRS has its reset on top, above the enable. Both pops happen before the record check,
        // so an out-of-range record still consumes its operands.
        const uint8_t reset = in.op == LogicOp::Tmrs ? s.Pop() : 0;
        const uint8_t enable = s.Pop();
        if (in.a < 0)
            break;
        LogicTimer& timer = m_timers[in.a];
        timer.preset = preset;
        timer.enable = enable;
        // Only TMRS sets retentive and nothing here clears it, so a record once driven by TMRS
        // stays retentive until Reset.
        if (in.op == LogicOp::Tmrs) {
            timer.retentive = 1;
            timer.reset = reset;
        }
        break;
    }
    case LogicOp::Cnth: {
        const uint32_t preset = in.flag ? GetWordAt(in.b) : in.c;
        // Reset is on top, then direction (1 = down), then the count input. They are popped before
        // the record check so the stack stays balanced.
        const uint8_t reset = s.Pop();
        const uint8_t down = s.Pop();
        const uint8_t input = s.Pop();
        if (in.a < 0)
            break;
        LogicCounter& counter = m_counters[in.a];
        counter.preset = preset;
        counter.reset = reset;
        counter.down = down;
        counter.input = input;
        break;
    }
    case LogicOp::Move: if (s.Pop()) WriteByte(in.b, ReadByte(in.a)); break;
    case LogicOp::WordMove: if (s.Pop()) SetWordAt(in.b, GetWordAt(in.a)); break;
    case LogicOp::ByteConst: if (s.Pop()) WriteByte(in.b, uint8_t(in.c)); break;
    case LogicOp::WordConst: if (s.Pop()) SetWordAt(in.b, uint16_t(in.c)); break;
    case LogicOp::BlockMove:
        // Word by word, ascending: a destination that overlaps the source above it repeats
        // the first words. The block ends at the end of the table.
        if (s.Pop() && in.b >= 0)
            for (int k = 0; k < int(in.c) && in.b + k < WordCount && (in.a < 0 || in.a + k < WordCount); ++k)
                m_signals[in.b + k] = in.a < 0 ? 0 : m_signals[in.a + k];
        break;
    case LogicOp::CmpEq: s.Push(GetWordAt(in.a) == GetWordAt(in.b)); break;
    case LogicOp::CmpNeq: s.Push(GetWordAt(in.a) != GetWordAt(in.b)); break;
    case LogicOp::CmpGt: s.Push(GetWordAt(in.a) > GetWordAt(in.b)); break;
    case LogicOp::CmpGe: s.Push(GetWordAt(in.a) >= GetWordAt(in.b)); break;
    case LogicOp::CmpSt: s.Push(GetWordAt(in.a) < GetWordAt(in.b)); break;
    case LogicOp::CmpSe: s.Push(GetWordAt(in.a) <= GetWordAt(in.b)); break;
    case LogicOp::Bcd: if (s.Pop()) SetWordAt(in.b, ToBcd(GetWordAt(in.a))); break;
    case LogicOp::Bin: if (s.Pop()) SetWordAt(in.b, FromBcd(GetWordAt(in.a))); break;
    case LogicOp::Shift: {
        // The enable is on top and the direction below it, where 1 shifts left.
        const uint8_t enable = s.Pop();
        const uint8_t left = s.Pop();
        if (!enable || in.a < 0)
            break;
        const unsigned word = m_signals[in.a];
        // A count of 16 or more clears the word, since such a shift would leave nothing of a
        // 16-bit value. Example: 0x8001 shifted left by 1 gives 0x0002.
        m_signals[in.a] = in.c >= 16 ? 0 : uint16_t(left ? word << in.c : word >> in.c);
        break;
    }
    case LogicOp::BlockUp:
    case LogicOp::BlockDown: {
        if (!s.Pop() || in.a < 0 || in.c == 0)
            break;
        const int w = in.a;
        // The block is cut at the end of the table.
        const int n = std::min<int>(int(in.c), WordCount - w);
        if (in.op == LogicOp::BlockUp) {
            // With a = 10 and c = 3, BlockUp copies word 11 to 12 and word 10 to 11, then clears
            // word 10. BlockDown copies 11 to 10 and 12 to 11, then clears 12. Each loop runs in
            // the direction that reads a word before overwriting it.
            for (int j = w + n - 1; j > w; --j)
                m_signals[j] = m_signals[j - 1];
            m_signals[w] = 0;
        } else {
            for (int j = w; j < w + n - 1; ++j)
                m_signals[j] = m_signals[j + 1];
            m_signals[w + n - 1] = 0;
        }
        break;
    }
    case LogicOp::BitReset:
        if (s.Pop() && in.a >= 0)
            SetBit(in.a + GetWordAt(in.b), 0);
        break;
    case LogicOp::Clock:
        // Clock numbers 1 and 2 select records 0 and 1. An incomplete line has a = -1 and changes
        // nothing.
        if (s.Pop() && in.a > 0) {
            LogicClock& clock = m_clocks[in.a - 1];
            clock.onPasses = in.b;
            clock.offPasses = int(in.c);
            // With no on time, UpdateTimers never switches the clock on, so its bit is cleared at
            // once.
            if (clock.onPasses == 0 && m_clockBit >= 0)
                SetBit(m_clockBit + in.a - 1, 0);
        }
        break;
    case LogicOp::Flicker: {
        FlickerSlot& slot = m_flickers[in.a];
        // The period is taken only on the first execution, and later runs of the line keep the
        // running record. The pushed state is the one UpdateTimers last set.
        if (!slot.created) {
            slot.created = true;
            slot.record = LogicFlicker();
            slot.record.period = in.real;
        }
        s.Push(slot.record.state);
        break;
    }
    }
}

void LogicEngine::UpdateTimers()
{
    for (int n = 0; n < m_counterCount; ++n) {
        LogicCounter& c = m_counters[n];
        // Reset wins and clears the edge latch, so an input still high when the reset ends counts
        // once on the next pass.
        if (c.reset) {
            c.count = 0;
            c.edge = 0;
        } else if (c.input && !c.edge) {
            c.edge = 1;
            if (c.down) {
                if (c.count > 0)
                    --c.count;
            } else {
                SaturatingIncrement(c.count);
            }
        } else if (!c.input) {
            c.edge = 0;
        }
        // A preset of 0 never sets done. With preset 3, done turns on at the third counted edge.
        c.done = c.preset != 0 && c.count >= c.preset;
        SetBit(m_counterBase + n, c.done);
    }

    for (int n = 0; n < m_timerCount; ++n) {
        LogicTimer& t = m_timers[n];
        // Elapsed time grows only on enabled passes after started was set by an earlier enabled
        // pass. Only Reset clears started, so the first enabled pass after Reset adds nothing. A
        // disabled, non-retentive timer restarts from 0.
        if (t.enable && t.started)
            SaturatingIncrement(t.elapsed, uint32_t(ScanPeriodMs));
        else if (!t.retentive)
            t.elapsed = 0;
        if (t.enable)
            t.started = 1;
        // The preset is a 32-bit real; its product is formed in single precision so that
        // presets such as 0.1 s give exactly 100 ms.
        const float limit = t.preset * 1000.0f;
        // A preset of 0.5 gives a 500 ms limit, reached after five counted passes. A preset of 0
        // never sets done, and a retentive timer keeps done once set.
        if (t.preset != 0 && double(t.elapsed) >= double(limit))
            t.done = 1;
        else if (!t.retentive)
            t.done = 0;
        // This comes after the done test, so a retentive timer with reset held stays at elapsed 0
        // and done 0 even while enabled.
        if (t.retentive && t.reset) {
            t.elapsed = 0;
            t.done = 0;
        }
        SetBit(m_timerBase + n, t.done);
    }

    if (m_clockBit < 0)
        return;

    for (int k = 0; k < 2; ++k) {
        LogicClock& c = m_clocks[k];
        SaturatingIncrement(c.counter);
        // The first switch leaves counter at 0, which cannot meet the second test's onPasses of at
        // least 1. In steady state the bit is on for onPasses passes and off for offPasses passes;
        // with on 2 and off 3, it turns off two passes after turning on.
        if (c.onPasses > 0 && c.state == 0 && c.counter >= c.offPasses) {
            c.counter = 0;
            c.state = 1;
        }
        if (c.offPasses > 0 && c.state == 1 && c.counter >= c.onPasses) {
            c.counter = 0;
            c.state = 0;
        }
        SetBit(m_clockBit + k, c.state);
    }

    for (FlickerSlot& slot : m_flickers) {
        LogicFlicker& f = slot.record;
        // The negated test also skips a NaN period, for which period > 0 is false.
        if (!slot.created || !(f.period > 0))
            continue;
        // This is half the period in passes: a 1.0 s period gives 1000 / 2 / 100 = 5, so the state
        // toggles every five passes.
        const float half = f.period * 1000.0f / 2.0f / float(ScanPeriodMs);
        // The clamp before the conversion keeps very long periods from overflowing int.
        const int halfPasses = half >= float(INT_MAX) ? INT_MAX : int(half);
        SaturatingIncrement(f.counter);
        if (f.counter >= halfPasses) {
            f.counter = 0;
            f.state ^= 1;
        }
    }

    // After every update, V0000 reads 1 and V0001 reads 0. The early return above also guards
    // these writes, because m_fixedBit is set only together with m_clockBit.
    SetBit(m_fixedBit, 1);
    SetBit(m_fixedBit + 1, 0);
}
