#pragma once

#include <string>
#include <vector>

// The bytes of an exported program file: the title line, every body line, then ".END";
// CR LF after each. The lines are given as bytes already (what Save writes for them),
// without line ends.
std::string ExportProgramBytes(const std::string& title, const std::vector<std::string>& lines);
