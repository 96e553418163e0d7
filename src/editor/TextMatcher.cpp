/*
 * Finds a search text in UTF-8 bytes and reports hits as byte ranges. The constructor turns the
 * needle into UTF-8 and folds it when case is ignored. FindAll then either folds the text's ASCII
 * letters on the fly, for an ASCII needle, or folds a copy of the text with FoldCaseUtf8, which
 * keeps every byte length so hit offsets fit the original. Search finds each next candidate,
 * filtering sixteen starts at a time with SSE2 where available and confirming with EqualAt, and
 * FindAll filters hits by whole word on the unfolded text.
 */
#include "TextMatcher.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
inline bool IsAsciiWordByte(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

inline unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Lower-case partner of a code point from U+0080 to U+07FF, or the code point itself.
// Only pairs inside that range, so the UTF-8 length of a character never changes.
unsigned FoldTwoByte(unsigned cp)
{
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 0x20;
    if (cp >= 0x100 && cp <= 0x17F)
    {
        if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F)
            return cp;  // dotted/dotless i, kra, 'n, long s: their partners are ASCII or absent
        if (cp == 0x178)
            return 0xFF;
        // In most of U+0100 to U+017F the even code point is the capital and the next odd one its
        // small letter (U+0100 to U+0101); in these two stretches the odd one is the capital
        // (U+0139 to U+013A).
        const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (oddUpper)
            return (cp & 1) ? cp + 1 : cp;
        return (cp & 1) ? cp : cp + 1;
    }
    if (cp == 0x386)
        return 0x3AC;
    if (cp >= 0x388 && cp <= 0x38A)
        return cp + 0x25;
    if (cp == 0x38C)
        return 0x3CC;
    if (cp == 0x38E || cp == 0x38F)
        return cp + 0x3F;
    if ((cp >= 0x391 && cp <= 0x3A1) || (cp >= 0x3A3 && cp <= 0x3AB))
        return cp + 0x20;
    if (cp == 0x3C2)
        return 0x3C3;  // final sigma
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 0x50;
    if (cp >= 0x410 && cp <= 0x42F)
        return cp + 0x20;
    if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) || (cp >= 0x4D0 && cp <= 0x52F))
        return (cp & 1) ? cp : cp + 1;
    if (cp == 0x4C0)
        return 0x4CF;
    if (cp >= 0x4C1 && cp <= 0x4CE)
        return (cp & 1) ? cp + 1 : cp;
    if (cp >= 0x531 && cp <= 0x556)
        return cp + 0x30;
    return cp;
}
}

void FoldCaseUtf8(std::string& text)
{
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        // Other non-ASCII bytes, lead bytes of longer sequences and stray continuation bytes, are
        // left as they are, so the byte length never changes.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
        {
            text[i] = static_cast<char>(FoldAscii(c));
        }
        else if (c >= 0xC2 && c <= 0xDF && i + 1 < n &&
                 (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
        {
            // Only a two-byte sequence is folded: it is decoded, folded to a code point that also
            // needs two bytes, and written back in place, and ++i skips its second byte. Example:
            // C3 89 decodes to U+00C9 and is written back as C3 A9.
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            const unsigned folded = FoldTwoByte(cp);
            text[i] = static_cast<char>(0xC0 | (folded >> 6));
            text[i + 1] = static_cast<char>(0x80 | (folded & 0x3F));
            ++i;
        }
    }
}

int Utf8Column(std::string_view text, std::size_t bytes)
{
    if (bytes > text.size())
        bytes = text.size();
    int column = 0;
    // Counts the bytes that are not UTF-8 continuation bytes among the first bytes, clamped to the
    // text, so a two-byte character counts once.
    for (std::size_t i = 0; i < bytes; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++column;
    return column;
}

TextMatcher::TextMatcher(const wxString& needle, const FindOptions& options)
    : m_options(options), m_ascii(true)
{
    // The needle is kept as UTF-8 bytes, folded when case is ignored; m_ascii records whether
    // every byte is below 0x80, which FindAll and MayMatchBytes use to choose how to fold.
    const wxScopedCharBuffer utf8 = needle.utf8_str();
    m_needle.assign(utf8.data(), utf8.length());
    for (char c : m_needle)
        if (static_cast<unsigned char>(c) >= 0x80)
            m_ascii = false;
    if (!m_options.matchCase)
        FoldCaseUtf8(m_needle);
}

bool TextMatcher::EqualAt(const char* p, bool foldAscii) const
{
    const std::size_t m = m_needle.size();
    // p must hold at least the needle's length in bytes; with foldAscii only the text byte is
    // folded, because the needle was folded when it was built.
    if (!foldAscii)
        return std::memcmp(p, m_needle.data(), m) == 0;
    for (std::size_t k = 0; k < m; ++k)
        if (FoldAscii(static_cast<unsigned char>(p[k])) != static_cast<unsigned char>(m_needle[k]))
            return false;
    return true;
}

std::size_t TextMatcher::Search(std::string_view text, std::size_t from, bool foldAscii) const
{
    const std::size_t m = m_needle.size();
    const std::size_t n = text.size();
    // An empty needle, a shorter text or a from past the last possible start finds nothing; the
    // test from > n - m runs only after n >= m is known, so it cannot wrap.
    if (m == 0 || n < m || from > n - m)
        return std::string_view::npos;
    const char* s = text.data();
    const std::size_t lastStart = n - m;  // the last position where a hit may start
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixteen candidate starts at once: the needle's first and last byte must both be in
    // place (letters compared with bit 0x20 set when folding), then the whole needle.
    if (lastStart - i + 1 >= 16)
    {
        const auto isLetter = [](char c) { return c >= 'a' && c <= 'z'; };
        const __m128i first = _mm_set1_epi8(m_needle[0]);
        const __m128i last = _mm_set1_epi8(m_needle[m - 1]);
        // When the needle byte is a small letter, OR-ing 0x20 into each text byte lets only that
        // letter or its capital compare equal; for any other needle byte nothing is OR-ed.
        const __m128i orFirst = _mm_set1_epi8(foldAscii && isLetter(m_needle[0]) ? 0x20 : 0);
        const __m128i orLast = _mm_set1_epi8(foldAscii && isLetter(m_needle[m - 1]) ? 0x20 : 0);
        unsigned skip = 0;  // low bits of the final, overlapping block that were looked at already
        for (;;)
        {
            const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), orFirst);
            // This load reads up to byte i + m + 14, which stays below n because i never exceeds
            // lastStart - 15.
            const __m128i b =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + m - 1)), orLast);
            // Bit k is set when candidate start i + k has both bytes in place; ctz walks the bits
            // from the lowest, so the earliest hit is returned first.
            unsigned mask = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
            mask &= ~((1u << skip) - 1u);
            while (mask != 0)
            {
                const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
                if (EqualAt(s + i + bit, foldAscii))
                    return i + bit;
                mask &= mask - 1;
            }
            // The SSE2 path always ends here or with a hit; the code after it serves only fewer
            // than 16 candidates, or builds without SSE2.
            if (i + 16 > lastStart)
                return std::string_view::npos;
            // Example: with lastStart 40, blocks start at 0 and 16, then the final block starts at
            // 25 with skip 7, covering 25 to 40 with 25 to 31 masked out.
            if (i + 32 > lastStart + 1)
            {
                const std::size_t final = lastStart + 1 - 16;
                skip = static_cast<unsigned>(i + 16 - final);
                i = final;
            }
            else
            {
                i += 16;
            }
        }
    }
#endif
    if (!foldAscii)
    {
        // Without folding, the standard find does the rest from i.
        const std::size_t at = text.find(m_needle, i);
        return at;
    }
    for (; i <= lastStart; ++i)
        if (EqualAt(s + i, true))
            return i;
    return std::string_view::npos;
}

bool TextMatcher::IsWholeWord(std::string_view text, std::size_t start, std::size_t end) const
{
    // Only ASCII letters, digits and '_' count as word bytes, tested on the original text; a byte
    // from 0x80 up next to the hit does not stop a whole-word match.
    if (start > 0 && IsAsciiWordByte(static_cast<unsigned char>(text[start - 1])))
        return false;
    if (end < text.size() && IsAsciiWordByte(static_cast<unsigned char>(text[end])))
        return false;
    return true;
}

void TextMatcher::FindAll(std::string_view text, std::vector<std::pair<int, int>>& hits) const
{
    // Hits are appended to hits, which is not cleared first.
    if (m_needle.empty() || text.size() < m_needle.size())
        return;
    // An ASCII search text folds the text's ASCII letters on the fly; any other needs the
    // text folded first (the fold keeps every length, so positions stay the same).
    std::string folded;
    std::string_view haystack = text;
    const bool foldAscii = !m_options.matchCase && m_ascii;
    if (!m_options.matchCase && !m_ascii)
    {
        folded.assign(text.data(), text.size());
        FoldCaseUtf8(folded);
        haystack = folded;
    }
    std::size_t from = 0;
    for (;;)
    {
        const std::size_t at = Search(haystack, from, foldAscii);
        if (at == std::string_view::npos)
            break;
        const std::size_t end = at + m_needle.size();
        if (!m_options.wholeWord || IsWholeWord(text, at, end))
            hits.emplace_back(static_cast<int>(at), static_cast<int>(end));
        // The search resumes after the candidate even when the whole-word test drops it, so hits
        // never overlap: aa in aaa gives one hit at 0.
        from = end;
    }
}

bool TextMatcher::MayMatchBytes(std::string_view bytes) const
{
    // A non-ASCII needle cannot be checked without folding the bytes, so any non-empty one answers
    // true; an empty needle answers false. Whole words are not considered, so true only means a
    // hit is possible.
    if (m_needle.empty() || !m_ascii)
        return !m_needle.empty();
    return Search(bytes, 0, !m_options.matchCase) != std::string_view::npos;
}
