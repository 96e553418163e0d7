#pragma once

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

// Reads leading decimal digits after optional blanks and sign, as atoi and strtol do,
// clamped to int: a text without digits reads 0 and a huge number never overflows.
inline int ParseLeadingInt(const std::string& text)
{
    errno = 0;
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    return static_cast<int>(value);
}
