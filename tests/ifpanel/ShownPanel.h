#pragma once

// What the designer shows of one language, as text, for the property that a Write and a
// fresh read of what it wrote show every language as before (used by tests and the fuzz
// target).

#include <string>
#include <vector>

#include "IFPanelSections.h"
#include "LanguageHolding.h"

namespace shownpanel
{
// First whether the language takes edits of its own and of the shared cells, then one entry
// per cell of the first `pageCount` pages: "not read", or the kind, a string window's count
// and the line that the cell gives for the language.
inline std::vector<std::string> Shown(const IFPanelSections& sections, const IFCellArray& cells, int language,
                                      int pageCount)
{
    std::vector<std::string> shown;
    shown.push_back(std::string(IFOwnEditRefusal(sections, language).empty() ? "own edits" : "no own edits") +
                    (IFSharedEditRefusal(sections, language).empty() ? ", shared edits" : ", no shared edits"));
    for (int loc = 0; loc < pageCount * IFLocation::kPerPage && loc < IFLocation::kCells; ++loc)
    {
        const IFControl& c = *cells[static_cast<std::size_t>(loc)];
        if (IFShowsUnread(sections.GetLastRead(), language, loc, c))
        {
            shown.push_back("not read");
            continue;
        }
        std::string entry = std::to_string(c.GetKind());
        if (c.GetKind() == IFControlKind::StringWindow)
            entry += " of " + std::to_string(c.GetWindowCount());
        shown.push_back(entry + " " + sections.ComposeLine(c, language, loc));
    }
    return shown;
}
}  // namespace shownpanel
