#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Where the signal numbers of a program text stand: every whole-number occurrence of a
// decimal name n (no digit or "-" right before or after it) and of its negation "-n" (no
// digit or "-" before the "-", none after the digits), in text order. Offsets and lengths
// count characters of the text. Window-free.
class SignalTextIndex
{
public:
    // One occurrence, plain or negated (the range then covers the "-"), and the signal
    // number it shows: the value of its digits, or -1 for digits that no signal name is
    // written as (leading zeros, more than nine digits).
    struct Occurrence
    {
        std::size_t start;
        std::size_t length;
        long number;
        bool negated;
    };

    void Build(const std::wstring& text);
    void Clear();

    // Every occurrence, in text order.
    const std::vector<Occurrence>& Occurrences() const { return m_occurrences; }

    // The first whole-number occurrence of `name` (any text) at or after `start`, or -1.
    static long Find(const std::wstring& text, const std::wstring& name, std::size_t start);

    // The signal number that `name` is written as (decimal digits, no leading zero, at most
    // nine digits), or -1.
    template <typename Char>
    static long Number(const std::basic_string<Char>& name)
    {
        if (name.empty() || name.size() > 9 || (name.size() > 1 && name[0] == Char('0')))
            return -1;
        long number = 0;
        for (Char c : name)
        {
            if (c < Char('0') || c > Char('9'))
                return -1;
            number = number * 10 + (c - Char('0'));
        }
        return number;
    }

private:
    std::vector<Occurrence> m_occurrences;
};
