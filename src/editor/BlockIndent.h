#pragma once

#include <string>
#include <vector>

// Block indentation of robot-language text, as the edit page applies it when it opens a
// section. Window-free: works on display text as UTF-8; only ASCII bytes take part in
// the rules, so any other byte passes through unchanged.
//
// Each line gets a level; IF ... THEN, FOR, WHILE ... DO, DO and CASE open a block,
// END and UNTIL close one, ELSE and ELSEIF stand one level out. Levels are not clamped:
// a surplus END gives the following lines negative levels, shown at column 0.

// What the rules look at: the line cut at its first ';', quoted runs "..." removed (a
// lone quote stays), empty when a ':' remains (labels), turned to upper case.
std::string ReduceForBlocks(const std::string& line);

// The level of each line, in order (may be negative).
std::vector<int> ComputeBlockLevels(const std::vector<std::string>& lines);

// `line` with its leading blanks and tabs replaced by `columns` blanks (none when
// `columns` is 0 or less). A line of nothing but blanks and tabs is returned unchanged.
std::string IndentLine(const std::string& line, int columns);

// Every line re-indented to level * `unit` columns.
std::vector<std::string> IndentBlocks(const std::vector<std::string>& lines, int unit);
