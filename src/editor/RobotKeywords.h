#pragma once

#include <cstdint>

// The word lists and colours of the robot-language colouring. Window-free: plain data
// that the edit page hands to the lexer and applies to the text control.

// Keyword set 0: statements, functions and parameters (coloured as style 3).
// Blank-separated, lower case; a few words appear twice, which is harmless.
extern const char* const RobotKeywordList;
// Keyword set 1: motion instructions (coloured as style 10).
extern const char* const MotionKeywordList;
// Keyword set 2: operators (style 11). The lexer looks up identifiers only, so no word
// of this set can ever match; it is kept because the set belongs to the language.
extern const char* const OperatorKeywordList;

struct RgbColour
{
    std::uint8_t r, g, b;
};

// The number of styles the edit page colours (0 to 18).
constexpr int kRobotStyleCount = 19;
// Foreground colour of each style 0..18; every style's background is white.
extern const RgbColour RobotStyleForeground[kRobotStyleCount];
constexpr RgbColour RobotStyleBackground{255, 255, 255};
