#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

class Preferences;
class SectionData;

// The page-title sections of the interface panels (window-free): one per language, its
// keyword line, eight page lines and ".END". A page line is a double quote, the title's
// bytes, a double quote, "," and 1, or "\"\",0" for a page without a title.
namespace IFPageTitles
{
constexpr int kPages = 8;

// The lines of a new title section of `language` (0-2): keyword line, eight untitled pages,
// ".END".
std::vector<std::string> NewSectionLines(int language);

// The line of a page titled `titleBytes`; "\"\",0" for an empty title.
std::string PageLine(const std::string& titleBytes);

// Encodes a typed title for 0-based `page` of `section` (may be null). Under the default
// encoding the page's line keeps the form it was read in (LineForm): a title line read as
// UTF-8 with bytes above 7F takes UTF-8, a code-page line the code page, and an ASCII or
// untitled line the code page when it holds the title, else UTF-8. Under an encoding of its
// own, the characters left as they were of the page's title keep their bytes (CP932 reads
// FA 4A and 87 54 both as "Ⅰ").
std::string EncodeTitle(const Preferences& prefs, const wxString& title, const SectionData* section,
                        int page = -1);

// The "Control Setting" message that refuses a typed title the title line of `page` of
// `section` (may be null) cannot carry (a comma, a double quote, a control character such as
// a line break or a tab, a character the file's encoding cannot write, or under the default
// encoding one that a code-page line cannot hold); empty when it can. Only a changed title
// is asked about: one left as the file holds it is kept as it is.
wxString TitleRefusal(const Preferences& prefs, const wxString& title, const SectionData* section = nullptr,
                      int page = -1);

// Replaces the line of 0-based `page` (line page + 1). A section too short for the page
// first gets untitled page lines before its ".END" (or at its end when it has none), so
// neither its keyword line nor ".END" is ever overwritten. False for a page outside 0-7
// or a section without a keyword line.
bool SetPageLine(SectionData& section, int page, const std::string& line);
}
