#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

// The bytes of an exported program file: the title on the first line, every line of the
// page (given without line ends, indentation as shown), then ".END"; CR LF after each line. The
// text is written in the system code page (Windows-1252), not in the document's encoding.
// A character that the code page cannot hold becomes "_"; `replaced` (optional) receives
// how many did, so that the caller can tell the user.
std::string ExportProgramBytes(const wxString& title, const std::vector<wxString>& lines, int* replaced = nullptr);
