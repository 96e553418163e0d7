/*
 * Colours robot-language bytes with one forward state machine, Run, which both public calls share.
 * Colourise feeds it a RunSink that builds merged StyleRun records, and ColouriseInto feeds it a
 * ByteSink that writes one style byte per text byte. SetKeywords fills the four keyword sets that
 * Classify consults when an identifier ends, so keywords only show once the sets are loaded. The
 * only state that crosses from one call to the next is the style passed in as initState; comment,
 * preprocessor and StringEol are dropped there because those states end with their line.
 */
#include "RobotLexer.h"

#include <algorithm>
#include <cstring>

namespace
{
using Byte = unsigned char;

bool IsDigit(Byte c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(Byte c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Bytes from 0x80 up are letters here, so every byte of a multi-byte UTF-8 character stays inside
// one identifier.
bool IsWordStart(Byte c) { return c >= 0x80 || IsAsciiLetter(c) || c == '_'; }
// Digits and '.' may continue a word but not start one, so a.b is one identifier while .5 reaches
// the number test instead.
bool IsWordChar(Byte c) { return c >= 0x80 || IsAsciiLetter(c) || IsDigit(c) || c == '.' || c == '_'; }
bool IsNumberChar(Byte c)
{
    // Signs and 'e' belong to numbers so that 1.5e+3 is one token; hex letters are admitted
    // separately by the Number case.
    return c < 0x80 && (IsDigit(c) || c == 'e' || c == 'E' || c == '.' || c == '-' || c == '+');
}
bool IsHexLetter(Byte c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsTypeChar(Byte c) { return c == '%' || c == '&' || c == '@' || c == '!' || c == '#' || c == '$'; }
bool IsOperator(Byte c)
{
    // The NUL test is needed because strchr also finds the string's terminating NUL, which would
    // make byte 0 an operator.
    return c != 0 && std::strchr("%^&*()-+=|{}[]:;<>,/?!.~\\", c) != nullptr;
}
// Blank plus tab, LF, VT, FF and CR.
bool IsSpace(Byte c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
Byte Lower(Byte c) { return (c >= 'A' && c <= 'Z') ? Byte(c - 'A' + 'a') : c; }

// Collects the style of each range of bytes as runs, merging neighbours of one style.
struct RunSink
{
    std::vector<StyleRun>& runs;
    void Colour(std::size_t from, std::size_t to, int style)
    {
        // Empty ranges are dropped; a range that starts exactly where the last run ends, with the
        // same 5-bit style, extends that run instead of adding one.
        if (to <= from)
            return;
        style &= RobotStyle::kStyleMask;
        if (!runs.empty() && runs.back().style == style && runs.back().start + runs.back().length == from)
            runs.back().length += to - from;
        else
            runs.push_back({from, to - from, style});
    }
};

struct ByteSink
{
    // Points at the style byte of text offset base; offsets from Run are absolute, so from - base
    // indexes the buffer.
    char* styles;
    std::size_t base;
    void Colour(std::size_t from, std::size_t to, int style)
    {
        if (to > from)
            std::memset(styles + (from - base), style & RobotStyle::kStyleMask, to - from);
    }
};
}

RobotLexer::RobotLexer(bool typeSuffixes) : m_typeSuffixes(typeSuffixes) {}

// Words are stored as given, split at IsSpace bytes; since Classify looks up lowered identifiers,
// a listed word with an upper-case letter never matches. Duplicates collapse in the set.
void RobotLexer::SetKeywords(int set, const std::string& words)
{
    if (set < 0 || set > 3)
        return;
    auto& list = m_keywords[set];
    list.clear();
    std::size_t i = 0;
    while (i < words.size())
    {
        while (i < words.size() && IsSpace(Byte(words[i])))
            ++i;
        std::size_t j = i;
        while (j < words.size() && !IsSpace(Byte(words[j])))
            ++j;
        if (j > i)
            list.insert(words.substr(i, j - i));
        i = j;
    }
}

int RobotLexer::Classify(const std::string& lowered) const
{
    static const int styles[4] = {RobotStyle::Keyword, RobotStyle::Keyword2, RobotStyle::Keyword3,
                                  RobotStyle::Keyword4};
    // Sets are tried in order 0 to 3, so a word listed in two sets takes the style of the lower
    // set.
    for (int set = 0; set < 4; ++set)
        if (!m_keywords[set].empty() && m_keywords[set].count(lowered))
            return styles[set];
    return RobotStyle::Identifier;
}

// One forward pass with one byte of look-ahead. `pos` is the current byte; a "move"
// advances it inside the range only, so nothing outside [start, end) is ever coloured.
template <typename Sink>
void RobotLexer::Run(const char* text, std::size_t length, std::size_t start, std::size_t end,
                     int initState, Sink& sink) const
{
    // Past the whole text, reads return a blank, which ends any word, number or look-ahead test.
    auto at = [&](std::size_t i) -> Byte { return i < length ? Byte(text[i]) : Byte(' '); };
    auto isLineEnd = [&](std::size_t i) {
        Byte c = at(i);
        // A CR counts only when no LF follows, so a CRLF pair ends at its LF and both bytes land
        // in the token that runs to the line end.
        return c == '\n' || (c == '\r' && (i + 1 >= length || text[i + 1] != '\n'));
    };

    int state = initState;
    // These three states close at their line end, and start is taken to be a line start, so they
    // never carry into the range.
    if (state == RobotStyle::StringEol || state == RobotStyle::Comment || state == RobotStyle::Preprocessor)
        state = RobotStyle::Default;
    // Count of non-blank bytes seen so far on the current line; 0 means a '#' here is the first
    // visible byte and opens a preprocessor line.
    int visible = 0;
    // Digits after a '#' while in FileNumber; a fourth digit turns the token into a Date.
    int fileDigits = 0;
    std::size_t tokenStart = start;
    std::size_t pos = start;

    auto moveOn = [&] {
        if (pos < end)
            ++pos;
    };
    // Colours [tokenStart, pos) in the token's state and starts state `next` at pos.
    auto setState = [&](int next) {
        sink.Colour(tokenStart, pos, state);
        tokenStart = pos;
        state = next;
    };
    // The identifier [tokenStart, pos) has ended at pos: take a type suffix and ']',
    // then decide what it is. Returns true when it ended (false: it became a comment).
    auto finishIdentifier = [&]() -> bool {
        bool suffix = false;
        // At most one type byte and then one ']' are taken, each only inside the range.
        if (m_typeSuffixes && pos < end && IsTypeChar(at(pos)))
        {
            moveOn();
            suffix = true;
        }
        if (pos < end && at(pos) == ']')
            moveOn();
        char word[100];
        // Words longer than 99 bytes are looked up by their first 99 bytes only, lowered with
        // ASCII folding.
        std::size_t n = std::min<std::size_t>(pos - tokenStart, sizeof(word) - 1);
        for (std::size_t i = 0; i < n; ++i)
            word[i] = char(Lower(Byte(text[tokenStart + i])));
        // The suffix is the last copied byte, so it is left out of the lookup: abc$ is looked up
        // as abc while its run still covers four bytes.
        if (suffix && n > 0)
            --n;
        std::string lowered(word, n);
        // On rem the state becomes Comment without colouring, so tokenStart stays at the r and the
        // word itself is coloured as part of the comment.
        if (lowered == "rem")
        {
            state = RobotStyle::Comment;
            return false;
        }
        // setState colours the word in the style Classify gives, then reopens Default at pos for
        // the byte after it.
        state = Classify(lowered);
        setState(RobotStyle::Default);
        return true;
    };

    while (pos < end)
    {
        Byte c = at(pos);
        switch (state)
        {
        // An operator token is always the single byte the Default test opened it on; it closes at
        // the next byte.
        case RobotStyle::Operator:
            setState(RobotStyle::Default);
            break;
        case RobotStyle::Identifier:
            // "rem" turns the rest of its line into a comment; when the word stands right
            // before the line end, that line end closes the comment at once instead of
            // letting it run over the next line.
            if (!IsWordChar(c) && !finishIdentifier() && pos < end && isLineEnd(pos))
            {
                visible = 0;
                moveOn();
                setState(RobotStyle::Default);
            }
            break;
        case RobotStyle::Number:
            // A leading &h or &o and hex letters keep the number going, so &hff is one Number; any
            // other byte, a blank included, closes it.
            if (!IsNumberChar(c) && !IsHexLetter(c))
                setState(RobotStyle::Default);
            break;
        case RobotStyle::String:
            if (c == '"')
            {
                // A doubled quote stands for one quote: the first is stepped over here and the
                // bottom step passes the second, so the string goes on.
                if (at(pos + 1) == '"')
                    moveOn();
                else
                {
                    // A c right after the closing quote, in either case, belongs to the string, as
                    // in "a"c.
                    if (Lower(at(pos + 1)) == 'c')
                        moveOn();
                    moveOn();
                    setState(RobotStyle::Default);
                }
            }
            else if (isLineEnd(pos))
            {
                visible = 0;
                // A string cut by its line end is recoloured as StringEol, line end included, by
                // the setState after the move.
                state = RobotStyle::StringEol;
                moveOn();
                setState(RobotStyle::Default);
            }
            break;
        case RobotStyle::Comment:
        case RobotStyle::Preprocessor:
            if (isLineEnd(pos))
            {
                visible = 0;
                moveOn();
                setState(RobotStyle::Default);
            }
            break;
        case RobotStyle::FileNumber:
            if (IsDigit(c))
            {
                // Example: #12 is still a FileNumber, while #1234 becomes a Date at its fourth
                // digit.
                if (++fileDigits > 3)
                    state = RobotStyle::Date;
            }
            else if (c == '\r' || c == '\n' || c == ',')
            {
                // A line end or comma closes it before that byte, and the '#' with its digits is
                // coloured as Number.
                state = RobotStyle::Number;
                setState(RobotStyle::Default);
            }
            else if (c == '#')
            {
                // A second '#' makes it a date closed by that '#', which is included.
                state = RobotStyle::Date;
                moveOn();
                setState(RobotStyle::Default);
            }
            else
                state = RobotStyle::Date;
            // Leaving FileNumber resets the digit count for the next '#'.
            if (state != RobotStyle::FileNumber)
                fileDigits = 0;
            break;
        case RobotStyle::Date:
            // A date runs to its closing '#' or, unclosed, ends at the line end as StringEol like
            // a string.
            if (isLineEnd(pos))
            {
                visible = 0;
                state = RobotStyle::StringEol;
                moveOn();
                setState(RobotStyle::Default);
            }
            else if (c == '#')
            {
                moveOn();
                setState(RobotStyle::Default);
            }
            break;
        default:
            break;
        }
        // A move may have reached the end of the range; what follows there is not ours.
        if (pos >= end)
            break;

        c = at(pos);
        if (state == RobotStyle::Default)
        {
            // Only in Default does the current byte open a token; setState colours what lay before
            // it (blanks stay Default) and tokenStart moves to this byte.
            if (c == ';')
                setState(RobotStyle::Comment);
            else if (c == '"')
                setState(RobotStyle::String);
            else if (c == '#' && visible == 0)
                setState(RobotStyle::Preprocessor);
            else if (c == '#')
            {
                setState(RobotStyle::FileNumber);
                fileDigits = 0;
            }
            else if (c == '&' && (Lower(at(pos + 1)) == 'h' || Lower(at(pos + 1)) == 'o'))
            {
                // The '&' is stepped over here and the bottom step passes the h or o, so the
                // letter is never tested as a number byte.
                setState(RobotStyle::Number);
                moveOn();
            }
            else if (IsDigit(c) || (c == '.' && IsDigit(at(pos + 1))))
                setState(RobotStyle::Number);
            else if (IsWordStart(c) || c == '[')
                setState(RobotStyle::Identifier);
            else if (IsOperator(c))
                setState(RobotStyle::Operator);
        }
        if (pos >= end)
            break;

        c = at(pos);
        // visible is updated for the byte at pos before the step: a line end resets it, and line
        // ends are blanks, so the next line starts counting from 0.
        if (isLineEnd(pos))
            visible = 0;
        if (!IsSpace(c))
            ++visible;
        // This step needs no end check: both breaks above already left the loop when pos reached
        // end.
        ++pos;
    }

    // An identifier still open at the range end is finished only when the look-ahead byte at end
    // cannot extend it; pos = end keeps finishIdentifier from taking a suffix or ']' beyond the
    // range.
    if (state == RobotStyle::Identifier && !IsWordChar(at(end)))
    {
        pos = end;
        finishIdentifier();
    }
    pos = end;
    // Colours whatever token is still open, in its current state masked to 5 bits; an empty tail
    // adds nothing.
    sink.Colour(tokenStart, end, state);
}

std::vector<StyleRun> RobotLexer::Colourise(const char* text, std::size_t length, std::size_t start,
                                            std::size_t end, int initState) const
{
    std::vector<StyleRun> runs;
    // end is clamped to the text, and start is checked only against it, so a start past the end
    // gives no runs.
    end = std::min(end, length);
    if (text == nullptr || start >= end)
        return runs;
    RunSink sink{runs};
    Run(text, length, start, end, initState, sink);
    return runs;
}

void RobotLexer::ColouriseInto(const char* text, std::size_t length, std::size_t start,
                               std::size_t end, int initState, char* styles) const
{
    end = std::min(end, length);
    if (text == nullptr || styles == nullptr || start >= end)
        return;
    // base = start makes styles[0] the style of the byte at start.
    ByteSink sink{styles, start};
    Run(text, length, start, end, initState, sink);
}

std::string StyleRunsToString(const std::vector<StyleRun>& runs)
{
    // Indexed by style number 0 to 12; the sinks have already masked every style to 5 bits.
    static const char letters[] = ".cnkspoidumxy";
    std::string out;
    for (const StyleRun& run : runs)
        out.append(run.length, run.style >= 0 && run.style <= 12 ? letters[run.style] : '?');
    return out;
}
