#include "ProgramExport.h"

#include "TextCodec.h"

namespace
{
void Append(std::string& out, const wxString& text, int& replaced)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        if (!SystemCodePage::CanEncode(static_cast<wchar_t>((*it).GetValue())))
            ++replaced;
    out += SystemCodePage::Encode(text);
    out += "\r\n";
}
}

std::string ExportProgramBytes(const wxString& title, const std::vector<wxString>& lines, int* replaced)
{
    int count = 0;
    std::string out;
    Append(out, title, count);
    for (const wxString& line : lines)
        Append(out, line, count);
    Append(out, wxS(".END"), count);
    if (replaced != nullptr)
        *replaced = count;
    return out;
}
