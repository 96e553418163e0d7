#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <wx/string.h>

// The one definition of "a hit" for every search of the find dialog, whether it looks at
// an editor page's text or at a section's stored lines: both are searched as UTF-8
// display text, so a hit has the same extent in either, measured in UTF-8 bytes (the
// positions of the styled-text control).
//
// Without "Match Case" letters compare case-folded: ASCII letters and the two-byte UTF-8
// letters of Latin-1, Latin Extended-A, Greek, Cyrillic and Armenian. The fold never maps
// a non-ASCII character to ASCII, so an ASCII search text only ever matches ASCII text.
// With "Match Whole Word" a hit counts only when neither the byte before nor the byte
// after it is an ASCII letter, digit or '_' (bytes from 0x80 up never count as letters).
// The search goes on after the end of every hit, counted or not, so hits never overlap.
// An empty search text finds nothing.

struct FindOptions
{
    bool matchCase = false;
    bool wholeWord = false;
};

class TextMatcher
{
public:
    TextMatcher(const wxString& needle, const FindOptions& options);

    bool IsEmpty() const { return m_needle.empty(); }
    // True when the search text is ASCII only (no byte from 0x80 up).
    bool IsAscii() const { return m_ascii; }
    // The search text as UTF-8 bytes (case-folded without "Match Case").
    const std::string& Needle() const { return m_needle; }
    const FindOptions& Options() const { return m_options; }

    // Appends every counted hit in the UTF-8 text, in order, as [start, end) byte offsets.
    void FindAll(std::string_view text, std::vector<std::pair<int, int>>& hits) const;

    // For an ASCII search text only: true when `bytes` (any ASCII-compatible single-byte
    // or UTF-8 encoding) may hold a counted hit. Exact for pure ASCII bytes; for other
    // bytes it may say yes where decoding finds nothing, never no where it finds one.
    bool MayMatchBytes(std::string_view bytes) const;

private:
    // Next occurrence of the needle at or after `from`, or npos. With `foldAscii` the
    // text's ASCII letters are compared folded (the needle is folded already).
    std::size_t Search(std::string_view text, std::size_t from, bool foldAscii) const;
    bool EqualAt(const char* p, bool foldAscii) const;
    bool IsWholeWord(std::string_view text, std::size_t start, std::size_t end) const;

    std::string m_needle;
    FindOptions m_options;
    bool m_ascii;
};

// Folds the case of UTF-8 text in place (see TextMatcher); the length never changes.
void FoldCaseUtf8(std::string& text);

// Number of characters in the first `bytes` bytes of UTF-8 text.
int Utf8Column(std::string_view text, std::size_t bytes);
