#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

// The colouring of robot-language text: a Basic-style lexer whose comments start at ';'.
// Window-free: it reads UTF-8 bytes and returns style runs over byte offsets, which the
// edit page's adapter hands to the styled-text control.
//
// Every byte of the range gets exactly one style. Bytes from 0x80 up count as letters,
// so a multi-byte character never splits a word.
namespace RobotStyle
{
enum : int
{
    Default = 0,       // white space and bytes that start no token
    Comment = 1,       // ';' (or the word "rem") to the end of the line, line end included
    Number = 2,        // 12, 1.5e+3, &hff, &o17, and a short file number such as #1
    Keyword = 3,       // identifier of keyword set 0
    String = 4,        // "text", quotes included
    Preprocessor = 5,  // a line whose first visible byte is '#'
    Operator = 6,      // one operator byte
    Identifier = 7,    // identifier of no keyword set
    Date = 8,          // '#' followed by more than a file number, to the closing '#'
    StringEol = 9,     // a string or date that reaches the end of its line
    Keyword2 = 10,     // identifier of keyword set 1
    Keyword3 = 11,     // identifier of keyword set 2
    Keyword4 = 12,     // identifier of keyword set 3
    FileNumber = 100,  // internal: '#' and digits; stored as 100 % 32 when left open at the end
};
// Styles are stored in 5 bits: a state is stored as state % 32.
constexpr int kStyleMask = 31;
}

// One stretch of bytes in one style: [start, start + length) of the whole text.
struct StyleRun
{
    std::size_t start;
    std::size_t length;
    int style;

    bool operator==(const StyleRun& o) const
    {
        return start == o.start && length == o.length && style == o.style;
    }
};

class RobotLexer
{
public:
    // `typeSuffixes`: a type character ('%', '&', '@', '!', '#', '$') right after an
    // identifier belongs to it (true, the edit page's lexer); false leaves it out.
    explicit RobotLexer(bool typeSuffixes = true);

    // Replaces keyword set `set` (0 to 3) with the blank-separated `words`. Words are
    // compared with identifiers turned to lower case. Other set numbers are ignored.
    void SetKeywords(int set, const std::string& words);

    // Colours the bytes [start, end) of `text` (the whole text, `length` bytes) and
    // returns runs that cover the range exactly, in order, adjacent runs of one style
    // merged, styles already reduced to 5 bits. `start` should be the start of a line
    // and `initState` the style of the byte before it (0 at the start of the text);
    // comments, preprocessor lines and unterminated strings never carry over a line end.
    // The byte at `end`, if any, is read as look-ahead only. Out-of-range arguments are
    // clamped; an empty range gives no runs.
    std::vector<StyleRun> Colourise(const char* text, std::size_t length, std::size_t start,
                                    std::size_t end, int initState) const;
    std::vector<StyleRun> Colourise(const std::string& text) const
    {
        return Colourise(text.data(), text.size(), 0, text.size(), RobotStyle::Default);
    }

    // The same colouring written as one style byte per text byte into `styles`
    // (end - start bytes), for callers that hand a style buffer to the control.
    void ColouriseInto(const char* text, std::size_t length, std::size_t start, std::size_t end,
                       int initState, char* styles) const;

    // The keyword set that `lowered` belongs to as a style (3, 10, 11, 12), or 7.
    int Classify(const std::string& lowered) const;

private:
    template <typename Sink>
    void Run(const char* text, std::size_t length, std::size_t start, std::size_t end,
             int initState, Sink& sink) const;

    bool m_typeSuffixes;
    std::unordered_set<std::string> m_keywords[4];
};

// Expands runs into one character per byte (tests and diagnostics):
// '.' 0, 'c' 1, 'n' 2, 'k' 3, 's' 4, 'p' 5, 'o' 6, 'i' 7, 'd' 8, 'u' 9, 'm' 10,
// 'x' 11, 'y' 12, '?' any other style.
std::string StyleRunsToString(const std::vector<StyleRun>& runs);
