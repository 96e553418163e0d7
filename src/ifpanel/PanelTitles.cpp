#include "PanelTitles.h"

#include <wx/translation.h>

#include "IFPanelSections.h"
#include "Preferences.h"
#include "PropertyValues.h"
#include "SectionData.h"
#include "TextCodec.h"

namespace
{
const char* const kUntitled = "\"\",0";
const char* const kEnd = ".END";

// The bytes between the quotes of the title of 0-based `page`; empty without one.
std::string TitleBytes(const SectionData& section, int page)
{
    const std::size_t n = static_cast<std::size_t>(page) + 1;
    if (page < 0 || n >= section.m_lines.size() || section.m_lines[n] == kEnd)
        return std::string();
    const std::string& line = section.m_lines[n];
    // No byte of a title's character is a double quote in the encodings the file may use.
    const std::size_t close = line.find('"', 1);
    if (line.empty() || line[0] != '"' || close == std::string::npos)
        return std::string();
    return line.substr(1, close - 1);
}
}  // namespace

std::vector<std::string> IFPageTitles::NewSectionLines(int language)
{
    std::vector<std::string> lines;
    if (language < 0 || language >= kIFLanguages)
        return lines;
    lines.emplace_back(IFSectionKey::kTitle[language]);
    for (int page = 0; page < kPages; ++page)
        lines.emplace_back(kUntitled);
    lines.emplace_back(kEnd);
    return lines;
}

std::string IFPageTitles::PageLine(const std::string& titleBytes)
{
    if (titleBytes.empty())
        return kUntitled;
    return "\"" + titleBytes + "\",1";
}

std::string IFPageTitles::EncodeTitle(const Preferences& prefs, const wxString& title, const SectionData* section,
                                      int page)
{
    const std::string was = section ? TitleBytes(*section, page) : std::string();
    if (prefs.GetEncoding() != 0)
    {
        bool lossless = true;
        return prefs.EditedTextToBytes(was, title, &lossless);
    }
    // The page's line keeps the form it was read in. A code-page line is refused what the
    // code page lacks (TitleRefusal); should such a title get here, UTF-8 keeps it.
    const LineForm form = LineFormOf(was);
    bool lossless = true;
    const std::string bytes = EncodeInLineForm(title, form, &lossless);
    return lossless && prefs.BytesToText(bytes) == title ? bytes : title.utf8_string();
}

wxString IFPageTitles::TitleRefusal(const Preferences& prefs, const wxString& title, const SectionData* section,
                                    int page)
{
    const wxString refusal = LineCharMessage(_("Page title"), title);
    if (!refusal.empty())
        return refusal;
    // The characters of the title left as they were keep their bytes (EncodeTitle).
    const std::string was = section ? TitleBytes(*section, page) : std::string();
    return UnwritableTextMessage(prefs, _("Page title"), title, LineFormOf(was), {was});
}

bool IFPageTitles::SetPageLine(SectionData& section, int page, const std::string& line)
{
    if (page < 0 || page >= kPages || section.m_lines.empty())
        return false;
    std::vector<std::string>& lines = section.m_lines;
    const bool closed = lines.size() >= 2 && lines.back() == kEnd;
    // Body lines are those between the keyword line and ".END".
    size_t body = lines.size() - 1 - (closed ? 1 : 0);
    while (body < static_cast<size_t>(page) + 1)
    {
        lines.insert(closed ? lines.end() - 1 : lines.end(), kUntitled);
        ++body;
    }
    lines[page + 1] = line;
    return true;
}
