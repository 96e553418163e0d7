/*
 * Records each whole run of decimal digits in program text, plain or after a lone "-", as an
 * occurrence; Find searches for any name under the same boundary rule.
 */
#include "SignalTextIndex.h"

namespace
{
bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool Joins(wchar_t c)
{
    return IsDigit(c) || c == L'-';
}
}  // namespace

void SignalTextIndex::Clear()
{
    m_occurrences.clear();
}

void SignalTextIndex::Build(const std::wstring& text)
{
    Clear();
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n)
    {
        if (!IsDigit(text[i]))
        {
            ++i;
            continue;
        }
        const std::size_t a = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        const std::size_t b = i;
        // A run followed by "-" is skipped, and so is a run whose "-" follows a digit or "-": in
        // "12-3" neither number is recorded.
        if (b < n && text[b] == L'-')
            continue;  // followed by "-": part of something longer
        const long number = Number(text.substr(a, b - a));
        if (a == 0 || text[a - 1] != L'-')
            m_occurrences.push_back({a, b - a, number, false});
        else if (a == 1 || !Joins(text[a - 2]))
            m_occurrences.push_back({a - 1, b - a + 1, number, true});
    }
}

long SignalTextIndex::Find(const std::wstring& text, const std::wstring& name, std::size_t start)
{
    if (name.empty())
        return -1;
    std::size_t from = start;
    while (from <= text.size())
    {
        const std::size_t p = text.find(name, from);
        if (p == std::wstring::npos)
            return -1;
        const std::size_t end = p + name.size();
        if ((p > 0 && Joins(text[p - 1])) || (end < text.size() && Joins(text[end])))
        {
            // Searching resumes after a rejected match: "1" in "12 1" is rejected at 0 and found
            // at 3.
            from = end;
            continue;
        }
        return static_cast<long>(p);
    }
    return -1;
}
