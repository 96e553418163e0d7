#pragma once

#include <string>

// Lines that the backup reader takes as the bounds of a section, window-free.

// True when the reader would take `line` (bytes, no line end) as a keyword line that
// opens a section, or as an ".END" line.
bool IsSectionBoundaryLine(const std::string& line);

// True when the reader would take `line` as a keyword line that opens a section.
bool IsSectionKeywordLine(const std::string& line);

// True when a line of `text` (lines end at LF, a CR before it is no part of the line)
// opens a section: the text holds sections of a backup file.
bool HoldsSectionKeywordLine(const std::string& text);
