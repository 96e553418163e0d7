// Arbitrary bytes as program text: the lexer's runs must cover the text exactly, and
// colouring it line by line (as the control does while the user types) must give the
// same styles as colouring it whole. The block indentation must keep every line's text.
// The printed form of the text keeps every character, and its rows always end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BlockIndent.h"
#include "PrintLayout.h"
#include "RobotKeywords.h"
#include "RobotLexer.h"
#include "SectionLines.h"

namespace
{
// The characters of `text` read as UTF-8, a byte that is none counting as one.
std::size_t CountCharacters(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const RobotLexer lexer = [] {
        RobotLexer l;
        l.SetKeywords(0, RobotKeywordList);
        l.SetKeywords(1, MotionKeywordList);
        l.SetKeywords(2, OperatorKeywordList);
        return l;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<char> whole(size);
    lexer.ColouriseInto(text.data(), size, 0, size, 0, whole.data());
    std::size_t next = 0;
    for (const StyleRun& run : lexer.Colourise(text))
    {
        if (run.start != next || run.length == 0 || run.style < 0 || run.style > 31)
            std::abort();
        for (std::size_t i = 0; i < run.length; ++i)
            if (whole[run.start + i] != char(run.style))
                std::abort();
        next += run.length;
    }
    if (next != size)
        std::abort();

    std::vector<char> pieces(size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < size)
    {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? size : end + 1;
        lexer.ColouriseInto(text.data(), size, start, end, start ? pieces[start - 1] : 0, pieces.data() + start);
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    if (pieces != whole)
        std::abort();

    const std::vector<std::string> indented = IndentBlocks(lines, 3);
    if (indented.size() != lines.size())
        std::abort();
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const std::size_t a = lines[i].find_first_not_of(" \t");
        const std::size_t b = indented[i].find_first_not_of(" \t");
        const std::string body = a == std::string::npos ? std::string() : lines[i].substr(a);
        const std::string back = b == std::string::npos ? std::string() : indented[i].substr(b);
        if (body != back)
            std::abort();
    }

    // The printed text: a style for every character, tabs to whole columns, no byte lost
    // (every byte gives at least one character), and rows that cover the line.
    wxString printed;
    std::string printedStyles;
    PrintLineText(text.data(), whole.data(), size, 3, printed, printedStyles);
    if (printedStyles.size() != printed.length() || printed.length() < CountCharacters(text))
        std::abort();
    std::vector<int> extents;
    for (std::size_t i = 0; i < printed.length(); ++i)
        extents.push_back(static_cast<int>(i + 1) * (1 + static_cast<int>(printedStyles[i] & 7)));
    const std::vector<int> starts = BreakLine(extents, size > 0 ? data[0] : 0);
    if (starts.empty() || starts[0] != 0)
        std::abort();
    for (std::size_t i = 1; i < starts.size(); ++i)
        if (starts[i] <= starts[i - 1] || starts[i] >= static_cast<int>(printed.length()))
            std::abort();
    if (text.find_first_of("\r\n") == std::string::npos && IsSectionKeywordLine(text) != HoldsSectionKeywordLine(text))
        std::abort();
    if (IsSectionKeywordLine(text) && !IsSectionBoundaryLine(text))
        std::abort();
    return 0;
}
