#include "SectionLines.h"

#include <algorithm>
#include <vector>

#include "SectionData.h"

bool IsSectionBoundaryLine(const std::string& line)
{
    static const std::vector<SectionKeyword> keywords = BuildKeywordTable();
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](const SectionKeyword& keyword) { return keyword.Matches(line); });
}

bool HoldsSectionBoundaryLine(const std::string& text)
{
    std::size_t begin = 0;
    while (begin <= text.size())
    {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::size_t stop = end;
        if (stop > begin && text[stop - 1] == '\r')
            --stop;
        if (IsSectionBoundaryLine(text.substr(begin, stop - begin)))
            return true;
        begin = end + 1;
    }
    return false;
}
