// Arbitrary bytes as program text: the lexer's runs must cover the text exactly, and
// colouring it line by line (as the control does while the user types) must give the
// same styles as colouring it whole. The block indentation must keep every line's text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BlockIndent.h"
#include "RobotKeywords.h"
#include "RobotLexer.h"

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
    return 0;
}
