/*
 * Decides whether a line bounds a section by matching it against a keyword table that is built
 * once, on first use, and shared by all three tests. A line that ends a section counts as a
 * boundary but not as a keyword line. HoldsSectionKeywordLine applies the keyword-line test to
 * each line of a text.
 */
#include "SectionLines.h"

#include <algorithm>
#include <vector>

#include "SectionData.h"
#include "SectionKind.h"

namespace
{
const std::vector<SectionKeyword>& Keywords()
{
    static const std::vector<SectionKeyword> keywords = BuildKeywordTable();
    return keywords;
}
}  // namespace

bool IsSectionBoundaryLine(const std::string& line)
{
    return std::any_of(Keywords().begin(), Keywords().end(),
                       [&](const SectionKeyword& keyword) { return keyword.Matches(line); });
}

bool IsSectionKeywordLine(const std::string& line)
{
    // The reader tries the keywords in order: the first that matches decides.
    for (const SectionKeyword& keyword : Keywords())
    {
        if (keyword.Matches(line))
            return keyword.kind != SectionKind::End;
    }
    return false;
}

bool HoldsSectionKeywordLine(const std::string& text)
{
    std::size_t begin = 0;
    // begin <= size also checks the empty line after a final LF, and treats an empty text as one
    // empty line.
    while (begin <= text.size())
    {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::size_t stop = end;
        // Only one CR right before the LF is dropped: A\r\nB checks A and then B.
        if (stop > begin && text[stop - 1] == '\r')
            --stop;
        if (IsSectionKeywordLine(text.substr(begin, stop - begin)))
            return true;
        begin = end + 1;
    }
    return false;
}
