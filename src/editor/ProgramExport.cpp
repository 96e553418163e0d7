/*
 * Builds an exported program as one byte string: the title, each line, then .END, each ending with
 * CR LF.
 */
#include "ProgramExport.h"

std::string ExportProgramBytes(const std::string& title, const std::vector<std::string>& lines)
{
    // The title's CR LF plus ".END" and its CR LF make 8 bytes, so the string is allocated once.
    std::size_t size = title.size() + 8;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    out += title;
    out += "\r\n";
    for (const std::string& line : lines)
    {
        out += line;
        out += "\r\n";
    }
    out += ".END\r\n";
    return out;
}
